#pragma once
// How a line edit shows its text, as drawn.
#include <QImage>
#include <QLineEdit>

namespace tormuna::testing {

// Whether the box shows its text from the first letter: it is drawn the same
// with its cursor put before that letter. Looked at without the focus, where
// no cursor blinks; the cursor is put back afterwards.
inline bool ShowsItsStart(QLineEdit* box) {
    const QImage shown = box->grab().toImage();
    const int cursor = box->cursorPosition();
    box->setCursorPosition(0);
    const QImage fromStart = box->grab().toImage();
    box->setCursorPosition(cursor);
    return shown == fromStart;
}

} // namespace tormuna::testing

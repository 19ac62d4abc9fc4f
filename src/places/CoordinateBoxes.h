#pragma once
// The degree, minute and letter boxes of one coordinate in the two editors.
#include "common/Array.h"
#include "common/Coordinate.h"
#include "common/Ints.h"
#include "platform/widgets/FormControls.h"

#include <QObject>

#include <array>
#include <string>

namespace tormuna {

class CoordinateBoxes : public QObject {
public:
    // Places the three boxes on window, 495 by 330 twips each, at the given
    // lefts and top; text, where given, is the colour of their texts.
    CoordinateBoxes(QWidget* window, CoordinateKind kind, const std::array<int, 3>& lefts, int top,
                    const QColor& text = QColor());

    // 0 degrees, 1 minutes, 2 letter.
    TextBox* operator()(Int16 index) const { return boxes_(index); }

    // Shows a stored coordinate as the chart reads it: 28N5 is 28 degrees 50
    // minutes; minutes in two digits.
    void Show(const std::string& stored);
    // Empty boxes and the first letter of the kind (N, or E).
    void Clear();
    // Whether the boxes hold what Show(stored) puts in them, a minute typed
    // with one digit counting as the same minute with two: a coordinate
    // shown and left alone is no change.
    bool Shows(const std::string& stored) const;
    // The stored text of what is typed, the letter in capitals and the
    // minutes in two digits; an error naming boxName and the accepted form
    // when it does not read as meant.
    std::string Checked(const std::string& boxName) const;

    // Where Enter in the letter box moves the focus.
    void SetNextFocus(QWidget* next) { next_ = next; }

    // The letter box keeps one of the kind's two letters, in capitals.
    void Box_Change(Int16 Index);
    // Enter moves to the next box.
    void Box_KeyPress(Int16 Index, Int16 KeyAscii);

private:
    CoordinateKind kind_;
    Array<TextBox*, 0, 2> boxes_{};
    QWidget* next_ = nullptr;
};

} // namespace tormuna

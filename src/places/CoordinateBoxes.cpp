/*
 * Builds and runs the degree, minute and letter boxes of one coordinate. The constructor places
 * the boxes and wires them. Show and Clear fill the boxes. Shows compares them with a stored text,
 * and Checked turns them into the text to store. Enter moves the focus box by box, then to the
 * widget given by SetNextFocus. The letter box is held to one of the kind's two capitals each time
 * its text changes.
 */
#include "places/CoordinateBoxes.h"

#include "places/PlacesForms.h"

namespace tormuna {

namespace {

constexpr Int16 KeyEnter = 13;

// The two letters of a kind, the first the one a new record starts with.
std::array<QString, 2> Letters(CoordinateKind kind) {
    // Any kind other than Latitude, ZoneMeridian included, gets E and W.
    if (kind == CoordinateKind::Latitude) return {QStringLiteral("N"), QStringLiteral("S")};
    return {QStringLiteral("E"), QStringLiteral("W")};
}

} // namespace

CoordinateBoxes::CoordinateBoxes(QWidget* window, CoordinateKind kind, const std::array<int, 3>& lefts,
                                 int top, const QColor& text)
    : QObject(window), kind_(kind) {
    // Latitude degrees take two characters and every other kind three; minutes take two and the
    // letter one.
    const int lengths[] = {kind == CoordinateKind::Latitude ? 2 : 3, 2, 1};
    for (Int16 i = 0; i <= 2; ++i) {
        TextBox* box = MakeTextBox(window, lengths[i], TwipRect(lefts[i], top, 495, 330));
        PaintEditorBox(box, text);
        boxes_(i) = box;
        // Each box reports Enter to Box_KeyPress with its own index, so the three boxes share one
        // handler.
        WatchBox(
            box, [window] { SelectActiveText(window); }, [this, i] { Box_KeyPress(i, KeyEnter); });
    }
    // Only the letter box is watched for changes, which is why Box_Change ignores the other
    // indexes.
    connect(boxes_(2), &QLineEdit::textChanged, this, [this] { Box_Change(2); });
}

void CoordinateBoxes::Show(const std::string& stored) {
    const CoordinateParts parts = ShownCoordinate(stored);
    boxes_(0)->SetText(parts.Deg);
    boxes_(1)->SetText(parts.Min);
    boxes_(2)->SetText(parts.Dir);
}

void CoordinateBoxes::Clear() {
    boxes_(0)->SetText("");
    boxes_(1)->SetText("");
    boxes_(2)->SetText(Letters(kind_)[0].toStdString());
}

bool CoordinateBoxes::Shows(const std::string& stored) const {
    const CoordinateParts shown = ShownCoordinate(stored);
    // The stored text is split and rejoined before comparing, so an older stored form such as 28N5
    // still counts as what the boxes show.
    return JoinCoordinate(boxes_(0)->Text(), boxes_(2)->Text(), boxes_(1)->Text()) ==
           JoinCoordinate(shown.Deg, shown.Dir, shown.Min);
}

std::string CoordinateBoxes::Checked(const std::string& boxName) const {
    return CheckedBoxes(boxName, kind_, boxes_(0)->Text(), boxes_(2)->Text(), boxes_(1)->Text());
}

void CoordinateBoxes::Box_Change(Int16 Index) {
    if (Index != 2) return;
    const auto letters = Letters(kind_);
    const QString t = boxes_(2)->text().toUpper();
    // A lower-case s becomes S. Any other text, an empty box included, becomes the first letter, N
    // for latitude or E otherwise.
    const QString letter = t == letters[0] || t == letters[1] ? t : letters[0];
    // Writing only on a difference keeps the change this write causes from setting the text again.
    if (letter != boxes_(2)->text()) boxes_(2)->setText(letter);
}

void CoordinateBoxes::Box_KeyPress(Int16 Index, Int16 KeyAscii) {
    if (KeyAscii != KeyEnter) return;
    if (Index < 2)
        boxes_(Index + 1)->setFocus();
    else if (next_)
        next_->setFocus();
}

} // namespace tormuna

#pragma once
// What the three places windows share: their text boxes, geometry in twips,
// the coordinate texts of the boxes, message boxes and the error boundary.
#include "session/Session.h"
#include "engine/TextFunctions.h"
#include "platform/core/Prompter.h"

#include <QColor>
#include <QLineEdit>
#include <QRect>

#include <functional>
#include <string>

class QPushButton;
class QLabel;

namespace tormuna {

class TableRecordset;

// The windows are laid out in twips at 15 twips a pixel.
QRect TwipRect(int left, int top, int width, int height);
QSize TwipSize(int width, int height);
// Grows a fixed-size window so that every control lies inside it: the
// original's buttons sat below its client area, reachable only by keys.
void FitToControls(QWidget* window);
void SetBackground(QWidget* w, const QColor& colour);

// A text box whose maximum length limits typing only: a text set by the
// program (a stored name longer than the box allows) is shown whole and so
// saved back unchanged. Texts are UTF-8.
class TextBox : public QLineEdit {
public:
    explicit TextBox(QWidget* parent, int maxLength = 0);
    int MaxLength() const { return maxLength_; }
    std::string Text() const { return text().toStdString(); }
    // A long name set by the program shows from its start.
    void SetText(const std::string& t) {
        setText(QString::fromStdString(t));
        setCursorPosition(0);
    }

private:
    int maxLength_;
};

// The controls of the windows, placed in twips.
TextBox* MakeTextBox(QWidget* parent, int maxLength, QRect where);
QLabel* MakeLabel(QWidget* parent, const char* text, QRect where);
QPushButton* MakeButton(QWidget* parent, const char* text, QRect where);
// The editors' yellow boxes, with the box text colour of the time-zone editor where given.
void PaintEditorBox(TextBox* box, const QColor& text = QColor());

// The stored form of a coordinate: the degree, letter and minute texts joined unchanged.
std::string JoinCoordinate(const std::string& deg, const std::string& letter, const std::string& min);

struct CoordinateParts {
    std::string Deg;
    std::string Min;
    std::string Dir;
};

// How the editors show a stored coordinate: read as the chart reads it (28N5
// is 28 degrees 50 minutes), degrees and minutes as plain numbers, minutes in
// two digits.
CoordinateParts ShownCoordinate(const std::string& stored);

// The search window's split: the leading digits, the character after them,
// and the rest as stored. A text of digits only is all degrees.
CoordinateParts SplitCoordinate(const std::string& stored);

// Whether a name holds nothing but blanks.
bool TrimmedBlank(const std::string& name);

// The stored text of a coordinate typed into its degree, letter and minute
// boxes, the letter in capitals. A text that does not read as meant is an
// error whose message names the box and the accepted form.
std::string CheckedBoxes(const std::string& box, CoordinateKind kind, const std::string& deg,
                         const std::string& letter, const std::string& min);

// A message box through the session's prompter. Without one nothing is shown
// and a question gets its cautious answer (Cancel, or No).
Prompter::Answer Ask(Session& s, const std::string& text, Prompter::Buttons buttons = Prompter::Buttons::Ok,
                     Prompter::Icon icon = Prompter::Icon::None);

// The question before a zone is deleted, naming the current zone of the
// recordset and how many places go with it.
std::string ZoneDeleteQuestion(TableRecordset& countries);
// Deletes the current zone of the recordset and all its places in one
// transaction: both go, or neither does.
void DeleteZoneWithPlaces(Session& s, TableRecordset& countries);

// The message of a failed write: the database's error number, a line break
// and the description.
std::string NumberedError(const std::exception& e);

// Tells the windows that list the zones that a zone was added, changed or deleted.
void ZonesChanged(Session& s);

// Runs an event handler; an error it does not handle is shown and the
// window stays usable.
void RunHandler(Session& s, const std::function<void()>& handler);

// The first step of the editors' Add, Find and moves: when there is
// something to save, "Save Changes?" with Yes, No and Cancel.
enum class SavePromptResult { GoOn, Saved, Cancelled };
SavePromptResult SavePrompt(Session& s, bool changed, const std::function<void()>& save);

// Calls onFocus when the box gets the focus (after the click that gave it)
// and onEnter when Enter is pressed in it; Enter goes no further.
void WatchBox(QLineEdit* box, std::function<void()> onFocus, std::function<void()> onEnter = {});

// Selects the whole text of the window's active text box.
void SelectActiveText(QWidget* window);

// Sets the fields of a new or edited row and writes it; a refused write is
// undone and rethrown.
void WriteRow(TableRecordset& rs, bool isNew, const std::function<void()>& setFields);

// The shared recordsets; an error when the places file is not open.
TableRecordset& PlacesTable(Session& s);
TableRecordset& CountriesTable(Session& s);

} // namespace tormuna

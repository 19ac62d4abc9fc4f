#pragma once
// The controls of the fixed-size windows, placed in pixels from twips, and
// the small behaviours their boxes share.
#include "platform/widgets/Twips.h"

#include <QColor>
#include <QLineEdit>

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

class QEvent;

namespace tormuna {

// Texts between the program (UTF-8) and the widgets.
inline std::string S(const QString& q) {
    return q.toStdString();
}
inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Grows a fixed-size window so that every control lies inside it: buttons
// laid out below the client area would be reachable only by keys.
void FitToControls(QWidget* window);
void SetBackground(QWidget* w, const QColor& colour);
// The colour of a label's or a frame's text.
void SetTextColour(QWidget* w, const QColor& colour);

// A text box whose maximum length limits typing only: a text set by the
// program (a stored name longer than the box allows) is shown whole and so
// saved back unchanged. Texts are UTF-8.
//
// A name longer than the box shows its start, as a person reads it, when the
// program sets it and when the user leaves the box.
class TextBox : public QLineEdit {
public:
    explicit TextBox(QWidget* parent, int maxLength = 0);
    std::string Text() const { return text().toStdString(); }
    void SetText(const std::string& t) {
        setText(QString::fromStdString(t));
        setCursorPosition(0);
    }

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

TextBox* MakeTextBox(QWidget* parent, int maxLength, QRect where);
QLabel* MakeLabel(QWidget* parent, const char* text, QRect where);
QPushButton* MakeButton(QWidget* parent, const char* text, QRect where);
// A plain line edit; a maximum length above 0 limits every text, typed or set.
QLineEdit* MakeLineEdit(QWidget* parent, int maxLength, QRect where);
QComboBox* MakeComboBox(QWidget* parent, QRect where);

// Calls onFocus when the box gets the focus (after the click that gave it)
// and onEnter when Enter is pressed in it; Enter goes no further.
void WatchBox(QLineEdit* box, std::function<void()> onFocus, std::function<void()> onEnter = {});

// Selects the whole text of the window's active text box.
void SelectActiveText(QWidget* window);

// Whether a focus change moves between the controls of one window. Opening a
// menu (by the mouse or by Alt), a drop-down or another window leaves no box,
// and the focus coming back from one is no new visit.
bool BetweenControls(Qt::FocusReason reason);

// Whether a focus event brings the focus back to the box that had it when its
// window was left (a message box came up, the user went to another window):
// the caret then stays where the user was typing, and the next letter is
// added to the text rather than put in its place. The window keeps which box
// that was, so that any other box the program gives the focus meanwhile, one
// message after another, is a new visit.
bool FocusComesBack(QWidget* box, const QEvent* event);

// Selects the whole text with the cursor at its start: a text longer than
// the box shows its beginning, and typing still replaces it all.
//
// Qt selects the whole text of a box that Tab, Shift+Tab or an access key
// reaches with the cursor after the last letter, which shows a long text's
// end. A box that selects its text on focus does so as the focus comes,
// before Qt's handling, which keeps a selection it finds; and again once a
// click's press, which places the cursor, is over.
void SelectWholeText(QLineEdit* box);
// Shows the text from its beginning: wholly selected while the box has the
// focus, else with the cursor before the first letter.
void ShowFromStart(QLineEdit* box);

// After Qt's handling of the focus: a whole text that Qt selected is
// selected again from its end back to its start.
void KeepWholeSelectionFromStart(QLineEdit* box);

} // namespace tormuna

#include "platform/widgets/FormControls.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QValidator>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace tormuna {

namespace {

// Refuses typed text beyond the box's length; the program's own texts are
// never validated.
class LengthValidator : public QValidator {
public:
    LengthValidator(int max, QObject* parent) : QValidator(parent), max_(max) {}
    State validate(QString& input, int&) const override {
        return input.size() <= max_ ? Acceptable : Invalid;
    }

private:
    int max_;
};

class BoxEvents : public QObject {
public:
    BoxEvents(QLineEdit* box, std::function<void()> onFocus, std::function<void()> onEnter)
        : QObject(box), onFocus_(std::move(onFocus)), onEnter_(std::move(onEnter)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (FocusComesBack(qobject_cast<QWidget*>(parent()), event)) return false;
        if (event->type() == QEvent::FocusIn && onFocus_) {
            // Before Qt's own handling of the focus, which keeps it.
            if (auto* box = qobject_cast<QLineEdit*>(parent())) SelectWholeText(box);
            // After the mouse press that gave the focus, which would undo a selection.
            QPointer<QObject> self(this);
            QTimer::singleShot(0, this, [this, self] {
                if (self) onFocus_();
            });
        } else if (event->type() == QEvent::KeyPress && onEnter_) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                onEnter_();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> onFocus_;
    std::function<void()> onEnter_;
};

} // namespace

void FitToControls(QWidget* window) {
    QRect all;
    for (QObject* child : window->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) all |= w->geometry();
    const int margin = TwipsToPixels(120);
    window->setFixedSize(std::max(window->width(), all.right() + margin),
                         std::max(window->height(), all.bottom() + margin));
}

void SetBackground(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void SetTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

TextBox::TextBox(QWidget* parent, int maxLength) : QLineEdit(parent) {
    if (maxLength > 0) setValidator(new LengthValidator(maxLength, this));
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (BetweenControls(event->reason())) ShowFromStart(this);
}

TextBox* MakeTextBox(QWidget* parent, int maxLength, QRect where) {
    auto* box = new TextBox(parent, maxLength);
    box->setGeometry(where);
    return box;
}

QLabel* MakeLabel(QWidget* parent, const char* text, QRect where) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(where);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* text, QRect where) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setGeometry(where);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* MakeLineEdit(QWidget* parent, int maxLength, QRect where) {
    auto* box = new QLineEdit(parent);
    if (maxLength > 0) box->setMaxLength(maxLength);
    box->setGeometry(where);
    return box;
}

QComboBox* MakeComboBox(QWidget* parent, QRect where) {
    auto* box = new QComboBox(parent);
    box->setGeometry(where);
    return box;
}

void WatchBox(QLineEdit* box, std::function<void()> onFocus, std::function<void()> onEnter) {
    box->installEventFilter(new BoxEvents(box, std::move(onFocus), std::move(onEnter)));
}

void SelectActiveText(QWidget* window) {
    if (auto* box = qobject_cast<QLineEdit*>(window->focusWidget())) SelectWholeText(box);
}

bool BetweenControls(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

namespace {

// The box that had the focus when its window was left, kept on the window.
// The program giving the focus while the window is inactive, to that box or
// another, ends the note: the box it gives the focus is a new visit.
class LeftWith : public QObject {
public:
    static QPointer<QWidget>& Of(QWidget* window) {
        auto* note = window->findChild<LeftWith*>(Name, Qt::FindDirectChildrenOnly);
        if (!note) note = new LeftWith(window);
        note->Follow(window);
        return note->box_;
    }

private:
    explicit LeftWith(QWidget* window) : QObject(window) { setObjectName(Name); }
    // The window's handle is made when it is first shown and again when it is recreated.
    void Follow(QWidget* window) {
        QWindow* handle = window->windowHandle();
        if (handle == followed_) return;
        followed_ = handle;
        if (!handle) return;
        connect(handle, &QWindow::focusObjectChanged, this, [this, window] {
            if (!window->isActiveWindow()) box_ = nullptr;
        });
    }

    static constexpr const char* Name = "tormuna-focus-left-with";
    QPointer<QWidget> box_;
    QPointer<QWindow> followed_;
};

} // namespace

bool FocusComesBack(QWidget* box, const QEvent* event) {
    if (!box || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)) return false;
    const bool withWindow = !BetweenControls(static_cast<const QFocusEvent*>(event)->reason());
    QPointer<QWidget>& left = LeftWith::Of(box->window());
    if (event->type() == QEvent::FocusOut) {
        if (withWindow)
            left = box;
        else if (left == box)
            left = nullptr;
        return false;
    }
    const bool back = withWindow && left == box;
    // Any other box that comes in ends the note: the window is in use again.
    // The box left keeps it until it is left, so that every watcher of it
    // sees the same return.
    if (!back) left = nullptr;
    return back;
}

void SelectWholeText(QLineEdit* box) {
    const int length = static_cast<int>(box->text().size());
    box->setSelection(length, -length);
}

void KeepWholeSelectionFromStart(QLineEdit* box) {
    if (box->hasSelectedText() && box->selectedText() == box->text()) SelectWholeText(box);
}

void ShowFromStart(QLineEdit* box) {
    if (box->hasFocus())
        SelectWholeText(box);
    else
        box->setCursorPosition(0);
}

} // namespace tormuna

#include "places/PlacesForms.h"

#include "platform/db/DataFiles.h"

#include "platform/db/TableRecordset.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QValidator>
#include <QWidget>

#include <cctype>

namespace tormuna {

namespace {

constexpr int TwipsPerPixel = 15;

int Px(int twips) {
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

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

std::string MinuteText(const Value& min) {
    std::string t = NumberText(min.Num());
    return t.size() == 1 ? "0" + t : t;
}

class BoxEvents : public QObject {
public:
    BoxEvents(QLineEdit* box, std::function<void()> onFocus, std::function<void()> onEnter)
        : QObject(box), onFocus_(std::move(onFocus)), onEnter_(std::move(onEnter)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && onFocus_) {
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

QRect TwipRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

QSize TwipSize(int width, int height) {
    return QSize(Px(width), Px(height));
}

void FitToControls(QWidget* window) {
    QRect all;
    for (QObject* child : window->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) all |= w->geometry();
    const int margin = Px(120);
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

TextBox::TextBox(QWidget* parent, int maxLength) : QLineEdit(parent), maxLength_(maxLength) {
    if (maxLength > 0) setValidator(new LengthValidator(maxLength, this));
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

void PaintEditorBox(TextBox* box, const QColor& text) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 192));
    if (text.isValid()) p.setColor(QPalette::Text, text);
    box->setPalette(p);
}

std::string JoinCoordinate(const std::string& deg, const std::string& letter, const std::string& min) {
    return deg + letter + min;
}

CoordinateParts ShownCoordinate(const std::string& stored) {
    Value deg, min, dir;
    ParseDegMinDir(Value(stored), deg, min, dir);
    CoordinateParts p;
    p.Deg = deg.IsEmpty() ? std::string() : NumberText(deg.Num());
    p.Min = MinuteText(min);
    p.Dir = dir.Text();
    return p;
}

CoordinateParts SplitCoordinate(const std::string& stored) {
    std::size_t i = 0;
    while (i < stored.size() && std::isdigit(static_cast<unsigned char>(stored[i])))
        ++i;
    CoordinateParts p;
    p.Deg = stored.substr(0, i);
    if (i < stored.size()) {
        // One character, which in UTF-8 may take several bytes.
        std::size_t n = 1;
        while (i + n < stored.size() && (static_cast<unsigned char>(stored[i + n]) & 0xC0) == 0x80)
            ++n;
        p.Dir = stored.substr(i, n);
        p.Min = stored.substr(i + n);
    }
    return p;
}

bool TrimmedBlank(const std::string& name) {
    return name.find_first_not_of(" \t") == std::string::npos;
}

std::string CheckedBoxes(const std::string& box, CoordinateKind kind, const std::string& deg,
                         const std::string& letter, const std::string& min) {
    const std::string typed = JoinCoordinate(deg, letter, min);
    if (const auto checked = CoordinateText::Read(typed, kind)) return checked->Text();
    std::string shown;
    for (const std::string* part : {&deg, &min, &letter})
        if (!part->empty()) shown += (shown.empty() ? "" : " ") + *part;
    const std::string what = shown.empty() ? box + " is empty." : box + " \"" + shown + "\" can't be saved.";
    throw Error(what + " Enter " + CoordinateForm(kind) + ".");
}

Prompter::Answer Ask(Session& s, const std::string& text, Prompter::Buttons buttons, Prompter::Icon icon) {
    if (s.Prompt) return icon == Prompter::Icon::None ? s.Prompt->Show(text, buttons)
                                                      : s.Prompt->ShowWithIcon(text, buttons, icon);
    switch (buttons) {
    case Prompter::Buttons::Ok:
        return Prompter::Answer::Ok;
    case Prompter::Buttons::YesNo:
        return Prompter::Answer::No;
    default:
        return Prompter::Answer::Cancel;
    }
}

std::string ZoneDeleteQuestion(TableRecordset& countries) {
    const DbValue id = countries.Field("Country ID");
    const long long places =
        countries.Db()
            .OpenQuery("SELECT count(*) FROM Places WHERE \"Country ID\" = ?", {id})
            .Row(0)[0]
            .Integer();
    const std::string zone = countries.Field("Country").Text() + " [" + countries.Field("Zone").Text() + "]";
    if (places == 0) return "Are you sure to delete the time zone " + zone + "? It has no places.";
    return "Are you sure to delete the time zone " + zone + " and its " + std::to_string(places) +
           (places == 1 ? " place?" : " places?");
}

void DeleteZoneWithPlaces(Session& s, TableRecordset& countries) {
    const DbValue id = countries.Field("Country ID");
    Database& db = countries.Db();
    db.InTransaction([&] {
        db.Execute("DELETE FROM Places WHERE \"Country ID\" = ?", {id});
        countries.Delete();
    });
    ZonesChanged(s);
}

std::string NumberedError(const std::exception& e) {
    if (const auto* db = dynamic_cast<const DatabaseError*>(&e))
        return "Error " + std::to_string(db->Code()) + "\r\n" + e.what();
    return e.what();
}

void ZonesChanged(Session& s) {
    // A copy: a listener may close a window, which stops its listening.
    const auto lists = s.Hooks.ZoneLists;
    for (const auto& [window, refresh] : lists)
        if (refresh) refresh();
}

void RunHandler(Session& s, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        Ask(s, e.what());
    }
}

SavePromptResult SavePrompt(Session& s, bool changed, const std::function<void()>& save) {
    if (!changed) return SavePromptResult::GoOn;
    switch (Ask(s, "Save Changes?", Prompter::Buttons::YesNoCancel)) {
    case Prompter::Answer::Yes:
        save();
        return SavePromptResult::Saved;
    case Prompter::Answer::No:
        return SavePromptResult::GoOn;
    default:
        return SavePromptResult::Cancelled;
    }
}

void WatchBox(QLineEdit* box, std::function<void()> onFocus, std::function<void()> onEnter) {
    box->installEventFilter(new BoxEvents(box, std::move(onFocus), std::move(onEnter)));
}

void SelectActiveText(QWidget* window) {
    if (auto* box = qobject_cast<QLineEdit*>(window->focusWidget())) box->setSelection(0, box->text().size());
}

void WriteRow(TableRecordset& rs, bool isNew, const std::function<void()>& setFields) {
    try {
        if (isNew)
            rs.AddNew();
        else
            rs.Edit();
        setFields();
        rs.Update();
    } catch (...) {
        rs.CancelUpdate();
        throw;
    }
}

TableRecordset& PlacesTable(Session& s) {
    if (!s.Files || !s.Files->PlacesRecordset) throw Error("The places file is not open.");
    return *s.Files->PlacesRecordset;
}

TableRecordset& CountriesTable(Session& s) {
    if (!s.Files || !s.Files->CountriesRecordset) throw Error("The places file is not open.");
    return *s.Files->CountriesRecordset;
}

} // namespace tormuna

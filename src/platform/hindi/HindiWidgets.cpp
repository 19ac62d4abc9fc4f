/*
 * Shows stored texts in Qt widgets the way the drawing surfaces draw them. SetStoredFont resolves
 * the font request once and keeps two dynamic properties on the widget: whether its texts are
 * Hindi codes, and whether they are read as Unicode. DisplayText, SetStoredText and AddStoredItem
 * read those properties back to choose the conversion. SetStoredFont must therefore come first: on
 * a widget it never saw, both properties read false and stored texts are taken as UTF-8.
 */
#include "platform/hindi/HindiWidgets.h"

#include "common/Error.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace tormuna {
namespace {
constexpr const char* kCodesProperty = "tormunaHindiCodes";
constexpr const char* kConvertProperty = "tormunaConvertCodes";
} // namespace

void SetStoredFont(QWidget* widget, const FontRequest& request) {
    const ResolvedFont resolved = ResolveFont(request);
    widget->setFont(resolved.font);
    widget->setProperty(kCodesProperty, resolved.codes);
    widget->setProperty(kConvertProperty, resolved.convertCodes);
    // A combo box shows its list in the font of its view.
    if (auto* box = qobject_cast<QComboBox*>(widget); box && box->view()) box->view()->setFont(resolved.font);
}

bool ShowsHindiCodes(const QWidget* widget) {
    return widget->property(kConvertProperty).toBool();
}

QString DisplayText(const QWidget* widget, std::string_view stored) {
    // TextToDraw is steered only by the two flags, so the default font member is enough here.
    ResolvedFont font;
    font.codes = widget->property(kCodesProperty).toBool();
    font.convertCodes = ShowsHindiCodes(widget);
    return TextToDraw(font, stored);
}

std::string BoxLineBreaks(std::string_view stored) {
    std::string out;
    out.reserve(stored.size());
    // Drops a carriage return only where a line feed follows it: "a\r\nb" becomes "a\nb", a lone
    // \r stays, and "\r\r\n" keeps one \r before its \n.
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (!(stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n')) out += stored[i];
    return out;
}

void SetStoredText(QWidget* widget, std::string_view stored) {
    const QString text = DisplayText(widget, stored);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(widget))
        rich->setPlainText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        plain->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setTextFormat(Qt::PlainText); // stored texts are never markup
        label->setText(text);
    } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
        // A non-editable box can only select an item whose text matches, while an editable one
        // takes any text.
        if (box->isEditable())
            box->setEditText(text);
        else
            box->setCurrentText(text);
    } else
        throw Error("Cannot show a text in a widget of class " +
                    std::string(widget->metaObject()->className()));
}

void AddStoredItem(QComboBox* box, std::string_view stored) {
    box->addItem(DisplayText(box, stored));
}

void AddStoredItem(QListWidget* list, std::string_view stored) {
    list->addItem(DisplayText(list, stored));
}

} // namespace tormuna

#pragma once
// Text widgets that show stored texts the way the drawing surfaces do: the
// widget's font is resolved once, and its texts are converted by that font.
#include "platform/hindi/HindiFont.h"

#include <string>
#include <string_view>

class QComboBox;
class QListWidget;
class QWidget;

namespace tormuna {

// Sets the widget's font and remembers whether its texts are Hindi codes,
// and whether they are read as Unicode.
void SetStoredFont(QWidget* widget, const FontRequest& request);

// Whether the font last set with SetStoredFont converts Hindi codes.
bool ShowsHindiCodes(const QWidget* widget);

// The text to show in the widget for a text in its font's encoding (UTF-8,
// or Hindi codes).
QString DisplayText(const QWidget* widget, std::string_view stored);

// Sets the text of a QLineEdit, QTextEdit, QPlainTextEdit, QLabel or the
// edit text of a QComboBox; other widgets throw tormuna::Error.
void SetStoredText(QWidget* widget, std::string_view stored);

// A stored text's carriage return and line feed pairs as the line feeds
// alone at which the text boxes break lines; other bytes stay.
std::string BoxLineBreaks(std::string_view stored);

void AddStoredItem(QComboBox* box, std::string_view stored);
void AddStoredItem(QListWidget* list, std::string_view stored);

} // namespace tormuna

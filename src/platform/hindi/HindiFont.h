#pragma once
// Drawing the texts stored in the codes of "Sulekh" and "FS Hindi" where
// those fonts are not installed: the codes are read as Unicode Devanagari
// and drawn with a Devanagari font. Used by the drawing surfaces and, via
// HindiWidgets.h, by the text widgets.
#include <QFont>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <string_view>

class QPaintDevice;

namespace tormuna {

// A font as the program names it.
struct FontRequest {
    QString family;
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The font to draw with. Texts are UTF-8, except those meant for a Hindi
// display font, which are in its 8-bit codes (codes): drawn with the font
// itself where it is installed, else read as Unicode Devanagari and drawn
// with a Devanagari font (convertCodes).
struct ResolvedFont {
    QFont font;
    bool codes = false;
    bool convertCodes = false;
};

// Devanagari in our fonts is drawn this much smaller than the point size the
// texts ask of the legacy fonts, whose glyphs fill less of the em: at 14 pt
// the body lines of the pages are 310 twips apart, and a full-size Noto or
// Lohit line (matras above, conjuncts below) would not fit between them.
inline constexpr double kDevanagariSizeRatio = 0.85;

// ...and condensed to this percentage of its width: the pages' columns were
// laid out for the legacy fonts' narrow figures and letters, and a full-width
// date and planet name would run into each other in a 1,250-twip dasha column.
inline constexpr int kDevanagariStretch = 80;

// Noto Sans Devanagari, else Lohit Devanagari; empty when neither is installed.
QString DevanagariFamily();

// Resolves a request against the installed fonts: a Hindi code font that is
// installed is used as it is, with its codes; one that is not becomes the
// Devanagari family at kDevanagariSizeRatio of the size and kDevanagariStretch
// of the width, with conversion.
ResolvedFont ResolveFont(const FontRequest& request);
// The same with the question "is this family installed?" answered by the caller.
ResolvedFont ResolveFont(const FontRequest& request, const std::function<bool(const QString&)>& installed);

// The text to draw in the resolved font: its Hindi codes read as Unicode, or
// the UTF-8 text as it is.
QString TextToDraw(const ResolvedFont& font, std::string_view stored);

// The families a font of family draws with: the family, the installed face
// it stands for where it is an alias ("Arial"), then the family of the
// program's own Hindi (its bold one for a bold font), so that Devanagari
// typed into a Latin font is drawn in that family rather than whatever face
// the system falls back to, and the Latin in the family's own face. Qt gives
// each script's stretch of a text, with the blanks, digits and joiners inside
// it, to the first listed family that writes that script, so our family
// shapes a Devanagari word whole, and measuring and drawing agree.
QStringList FamiliesWithDevanagari(const QString& family, bool bold);

// Whether a message of Qt's is its note that a Latin face has no Devanagari
// tables, for a face that was given the Devanagari family after it: Qt goes
// on to that family, so the note tells of no fault.
bool IsDevanagariFallbackNote(const QString& message);

// Leaves those notes out of Qt's messages from now on, and passes every
// other message on to the handler there was; installed once however often
// it is called. Every program that draws Devanagari calls it at its start:
// scripts take whatever is written on standard error for a failure.
void LeaveOutDevanagariFallbackNotes();

// The same for every font of the desktop's family, the boxes' font wherever a
// window names none: called once at start-up, before the first window.
void AddDevanagariToDesktopFont();

// Width and height of a drawn text in twips on the device: the widest line,
// and the line height times the number of lines.
QSizeF MeasureTwips(const ResolvedFont& font, const QString& drawn, const QPaintDevice& device);

} // namespace tormuna

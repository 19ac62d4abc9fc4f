#pragma once
// What the pages and charts keep between calls: the report options, the text
// style, where pages go and the print settings.
#include "common/Array.h"
#include "common/Ints.h"
#include "common/Value.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

class QPrinter;

namespace tormuna {

class Picture;

// How a chart is drawn; the values are the chart-style combo's indexes.
enum class ChartStyle : std::uint8_t {
    NorthIndian = 0,
    SouthIndian = 1,
};

// The style the chart-style combo's index stands for: 1 is South Indian, any
// other index (none chosen included) North Indian.
inline ChartStyle ChartStyleFromIndex(int comboIndex) {
    return comboIndex == 1 ? ChartStyle::SouthIndian : ChartStyle::NorthIndian;
}

struct ReportOptions {
    tormuna::ChartStyle ChartStyle = tormuna::ChartStyle::NorthIndian;
    Int16 ChartMode = 0; // 1 Zorvath birth chart on the planet pages, 0 annual chart
    std::string ReportKind;
    Int16 VarshaYear = 0;
    Value VarshaYears;
    // Sign, hours and minutes of the war-time correction, as the particulars show it.
    Array<Value, 0, 2> WarTimeCorr{};
};

// The shared text style of every page and chart.
struct TextStyle {
    bool HindiOutput = false;
    std::string TextFont;
    std::string EngFont;
    Int16 TextFontSize = 0;
    Int16 ChartFontSize = 0;
    Int16 LineGap = 0;
    // The codes at which the Hindi display fonts draw these signs.
    std::string ColonGlyph;
    std::string DashGlyph;
    std::string OpenParenGlyph;
    std::string CloseParenGlyph;
    std::string PlusGlyph;
};

// What the pages are being drawn for.
enum class PrintingMode : std::uint8_t {
    Screen,     // the preview on screen
    Report,     // report pages for the printer
    Dictionary, // dictionary topics for the printer
};

// The width of a page as it is drawn, and of the canvases that show one.
inline constexpr Int16 kPageWidthTwips = 11600;
// The height of the page canvas, the tallest sheet the pages are drawn on.
inline constexpr Int16 kPageHeightTwips = 16500;

// Where pages go and how they are scaled.
struct PrintState {
    PrintingMode PrintMode = PrintingMode::Screen;
    bool PagePending = false;
    double Scale = 0;
    Int16 PageWidth = 0;
    // While above 0: body text that would pass this y goes on to a new sheet
    // (see KeepOnSheet); 0 leaves the page as tall as its text.
    double BodyBottom = 0;
};

// The print settings that the page frame and the chart drawers read.
struct PrintSettings {
    Int16 LeftMargin = 0; // twips
    Int16 TopMargin = 0;  // twips
    bool BorderOn = false;
    std::string BorderFile;
    double FooterTop = 0; // inches
    // 0 the page number, 1 owner name, 2 owner address, 3 owner phones.
    Array<std::string, 0, 3> FooterLines{};
};

// The report and print state held for the whole session.
struct ReportState {
    TextStyle Style;
    PrintState Print;
    PrintSettings Settings;
    // The preview's hidden picture box: the border picture loaded last.
    std::shared_ptr<Picture> HiddenPicture;
    // The border files whose failure the user has been told of.
    std::set<std::string> BorderFailuresTold;
    // Why the settings file could not be read, as the user was last told;
    // empty once it is read.
    std::string SettingsProblemTold;
    // The printer chosen in the printer set-up, kept for the session; made on first use.
    std::shared_ptr<QPrinter> Printer;
    // The page key of each entry of the preview's page list.
    Array<std::string, 0, 30> PageKeys{};
};

} // namespace tormuna

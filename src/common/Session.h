#pragma once
#include "common/Array.h"
#include "common/Value.h"
#include "common/WindowModels.h"

#include <cstdint>
#include <memory>
#include <string>

class QPrinter;

namespace tormuna {

class DataFiles;

using Int16 = std::int16_t;
using Int32 = std::int32_t;

// One person's birth data, as the generators fill it from the inputs and
// from the chosen place and time-zone rows.
struct BirthRecord {
    std::string Name;
    std::string PlaceName;
    std::string Country;
    std::string Sex; // "Male" or "Female"
    Int16 Day = 0;
    Int16 Month = 0;
    Int32 Year = 0;
    Int16 Hour = 0;
    Int16 Minute = 0;
    Int16 Second = 0;
    Int16 LatDeg = 0;
    Int16 LatMin = 0;
    std::string LatDir; // only "S" is south
    Int16 LonDeg = 0;
    Int16 LonMin = 0;
    std::string LonDir; // only "W" is west
    // Hours to add to the clock time to reach the zone's standard time.
    Value ClockCorrection;
    Value ZoneHours;       // ZoneMeridianDeg / 15, east positive
    Value ZoneMeridianDeg; // east positive; any letter but "E" is west
    Value ZoneDeg;
    Value ZoneMin;
    Value ZoneDir;
};

// Ayanamsa choices (the position in the ayanamsa list); any other value is Lahiri.
enum : Int16 { AyanamsaLahiri = 0, AyanamsaKP = 1, AyanamsaRaman = 2 };

// The chart that one run of CalcHoroscope leaves behind, with the engine's
// working values that several of its routines share.
struct ChartState {
    // Slot 1 the ayanamsa in use, 2..13 the bodies at birth, 15..26 one hour later.
    Array<double, 0, 26> PlanetLong{};
    Array<double, 0, 12> BhavMadhya{};
    Array<double, 0, 12> BhavSandhi{};
    // VargaSign(p, c): sign of engine body p in chart c; chart 0 is a work chart.
    Array2<Int16, 0, 13, 0, 7> VargaSign{};

    double Latitude = 0;
    double Longitude = 0;
    double ZoneMeridian = 0;
    double DayFraction = 0;
    double JulianCenturies = 0;
    double LocalSiderealTime = 0;
    double Obliquity = 0;
    double Ayanamsa = 0;
    Int16 SecondPass = 0;

    double SunX = 0;
    double SunY = 0;
    Array<double, 0, 4> JupiterPert{};
    Array<double, 0, 4> SaturnPert{};
    Array<double, 0, 4> PanchangFrac{};
    double Pi = 0;
    double DegToRad = 0;

    // Sixteen divisional charts (traditional body order) and friendship.
    Array2<Int16, 0, 16, 0, 10> ShodasaVarga{};
    Array<std::string, 0, 16> ShodasaVargaNames{};
    double DegInSign = 0;
    Array3<std::string, 0, 9, 0, 9, 0, 3> Maitri{};

    bool operator==(const ChartState&) const = default;
};

// The fixed vocabulary refilled by every run of CalcHoroscope.
struct LookupTables {
    Array<std::string, 0, 12> SignKeys{};
    Array<Int16, 0, 12> SignLord{};
    Array<std::string, 0, 12> SignAyana{};
    Array<std::string, 0, 12> SignGola{};
    Array<std::string, 0, 12> SignRitu{};
    Array2<std::string, 0, 12, 0, 3> SignAttributes{};
    Array<std::string, 0, 3> SignAttributeHeaders{};

    Array<std::string, 0, 27> NakshatraKeys{};
    Array<std::string, 0, 27> NakshatraGana{};
    Array<std::string, 0, 27> NakshatraYunja{};
    Array<std::string, 0, 27> NakshatraNadi{};
    Array<std::string, 0, 27> NakshatraYoni{};
    Array2<std::string, 0, 27, 0, 4> PadaVarga{};
    Array<Int16, 0, 8> NakshatraLord{};

    Array<std::string, 0, 14> TithiKeys{};
    Array<std::string, 0, 27> YogaKeys{};
    Array<std::string, 0, 7> WeekdayNames{};

    Array<std::string, 0, 8> DashaLordKeys{};
    Array<Int16, 0, 8> DashaYears{};

    Array<std::string, 0, 13> PlanetKeys{};
    Array<std::string, 0, 13> PlanetNameKeys{};
    Array<Int16, 0, 13> TraditionalOrder{};

    Array<std::string, 0, 7> VargaNameKeys{};
    Array2<std::string, 0, 12, 0, 10> GhataChakra{};
    Array<std::string, 0, 10> GhataChakraHeaders{};

    bool operator==(const LookupTables&) const = default;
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

// Where pages go and how they are scaled.
struct PrintState {
    std::uint8_t PrintMode = 0; // 0 screen, 1 report printing, 2 dictionary printing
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

// What the chart drawers record for the prediction pages and the judgements.
struct ZorvathChartState {
    Array<std::string, 0, 15> PlanetSlotKeys{};
    Array<Value, 0, 15> PlanetSlotHouse{};
    Array<Value, 0, 12> ChartEntryKey{};
    Array<Value, 0, 12> ChartEntryHouse{};
    Value ChartEntryCount;
    std::string LagnaSignKey;
    Int16 AnalysisItemNo = 0;
};

class Picture;
class Prompter;
class Clock;

// What CalcHoroscope needs of the open dictionary data file: its first step
// selects the indexes of three tables there and fails when the file is not open.
class ChartTextTables {
public:
    virtual ~ChartTextTables() = default;
    // Selects "ID" on Dictionary, "Code" on Predictions, "PrimaryKey" on Varshphal;
    // throws when the file or a table is not open.
    virtual void SelectCalcIndexes() = 0;
};

// The program-wide state, created once by main() and handed by reference to
// every window and procedure that needs it.
struct Session {
    BirthRecord Birth;

    // Calculation options.
    Int16 AyanamsaIndex = 0;
    bool TrueRahu = false;
    Array<Value, 0, 2> WarTimeCorr{};

    // Report options.
    Int16 ChartStyle = 0; // 0 North Indian, 1 South Indian
    Int16 ChartMode = 0;  // 1 Zorvath birth chart on the planet pages, 0 annual chart
    std::string ReportKind;
    bool ShowSecondName = false;
    Int16 VarshaYear = 0;
    Value VarshaYears;
    Value VarshaFrom;
    double YoginiStartYear = 0;

    ChartState Chart;
    LookupTables Tables;

    // The open dictionary file as CalcHoroscope sees it; null until the files are open.
    ChartTextTables* TextTables = nullptr;
    // The three data files and their recordsets, open from start-up to the end.
    std::shared_ptr<DataFiles> Files;

    TextStyle Style;
    PrintState Print;
    PrintSettings Settings;
    ZorvathChartState Zorvath;
    // The preview's hidden picture box: the border picture loaded last.
    std::shared_ptr<Picture> HiddenPicture;
    // The printer chosen in the printer set-up, kept for the session; made on first use.
    std::shared_ptr<QPrinter> Printer;
    // Message boxes; null shows nothing.
    Prompter* Prompt = nullptr;
    // Today's date; null is the system clock.
    const Clock* Time = nullptr;

    // The page key of each entry of the preview's page list.
    Array<std::string, 0, 30> PageKeys{};
    PreviewModel Preview;
    HoroscopeInputs Horoscope;
    MainWindowInputs Main;
    WindowHooks Hooks;

    // Touching a horoscope form control loads the form first.
    void EnsureHoroscopeFormLoaded() {
        if (Horoscope.Loaded) return;
        Horoscope.Loaded = true;
        if (Hooks.LoadHoroscopeForm) Hooks.LoadHoroscopeForm(*this);
    }
};

} // namespace tormuna

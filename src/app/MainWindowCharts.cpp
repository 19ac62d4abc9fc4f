// The chart windows of the hover menu and the annual chart window.
#include "app/MainWindow.h"

#include "common/BoundId.h"
#include "common/Checked.h"
#include "engine/Horoscope.h"
#include "output/Dictionary.h"
#include "output/PageStyle.h"
#include "output/SettingsStore.h"
#include "output/WorkCharts.h"
#include "output/windows/ChartWindow.h"
#include "platform/core/Prompter.h"
#include "platform/widgets/ErrorBoundary.h"
#include "report/Generator.h"
#include "report/PageLists.h"
#include "report/ReportPage.h"
#include "rules/ZorvathChart.h"

#include <cmath>

namespace tormuna {

// Returns true only when the native is ready and both the time zone and the place are chosen; only
// then are the birth charts computed into the session for the callers to draw.
bool MainWindow::ComputeNativeChart() {
    // Refused before the hand-over: the form's load computes a default chart
    // of its own, which must never stand in for the native's.
    if (!NativeReady()) return false;
    // The native's inputs are copied before Person(0) is read, so the check sees what the main
    // window currently holds.
    CopyInputsToHoroscopeForm();
    const PersonInputs& native = s_.Horoscope.Person(0);
    // Either missing value gives the same message, which names both.
    if (!IsChosen(native.ZoneId) || !IsChosen(native.PlaceId)) {
        Tell(s_, "Choose a time zone and a birth place.");
        return false;
    }
    ComputeBirthCharts(s_);
    return true;
}

// Computes the native chart first and leaves the canvas untouched if that fails. Hindi picks
// Sulekh at size 14; every other language picks Arial at size 10.
bool MainWindow::ChartWindowPrelude(Surface& canvas) {
    if (!ComputeNativeChart()) return false;
    if (cmbLanguage->currentText() == "Hindi") {
        canvas.SetFontName("Sulekh");
        canvas.SetFontSize(14);
    } else {
        canvas.SetFontName("Arial");
        canvas.SetFontSize(10);
    }
    return true;
}

// Common path of the four hover charts. title is called only after the prelude has succeeded, so
// it is never evaluated for a refused chart. A null workChartStep draws chart chartNo exactly as
// computed.
void MainWindow::ShowChartWindow(const std::string& caption, Int16 chartNo,
                                 const std::function<std::string()>& title, bool showLagna,
                                 void (*workChartStep)(ChartData&)) {
    ChartWindow window(this);
    // The window exists before the prelude because the prelude sets its canvas font; on refusal it
    // is destroyed without being shown.
    if (!ChartWindowPrelude(window.ChartCanvas())) return;
    window.setWindowTitle(QString::fromStdString(caption));
    if (workChartStep) workChartStep(s_);
    DrawChart(s_, window.ChartCanvas(), chartNo, title(), showLagna, ChartPosition::Left);
    ShowKundli(window);
}

void MainWindow::lblLagna_Click() {
    ShowChartWindow(
        "Lagna Kundli", 1, [this] { return DictText(s_, "_LAGNAKUNDLI"); }, true, nullptr);
}

void MainWindow::lblChandra_Click() {
    // Chart 0 is drawn only after BuildChandraChart has worked on the session data.
    ShowChartWindow(
        "Chandra Kundli", 0, [this] { return DictText(s_, "_CHANDRAKUNDLI"); }, false, BuildChandraChart);
}

void MainWindow::lblNavmansh_Click() {
    // The title comes from the divisional-chart name key of chart 4, the same number that is
    // drawn.
    ShowChartWindow(
        "Navmansha Kundli", 4, [this] { return DictText(s_, s_.Tables.VargaNameKeys(4)); }, true, nullptr);
}

void MainWindow::lblNirnaya_Click() {
    ShowChartWindow(
        "Nirnaya Bhav Chalit Kundli", 0,
        [this] { return DictText(s_, "_NIRAYANA") + " " + DictText(s_, "_BHAVACHALIT"); }, false,
        PlaceBhavChalit);
}

void MainWindow::lblVKundli_Click() {
    // Both checks come before the window is built, so a refused year never creates one.
    if (!NativeReady()) return;
    // The year is checked before the hand-over: the form's load draws an
    // annual chart of the same year.
    if (!AnnualYearAvailable(s_.Main.VFrom, NativeBirthYear())) return;

    ChartWindow window(this);
    Surface& canvas = window.ChartCanvas();
    // The window is shown only when every drawing step succeeded.
    if (DrawAnnualChartWindow(window, canvas)) ShowKundli(window);
}

bool MainWindow::DrawAnnualChartWindow(ChartWindow& window, Surface& canvas) {
    if (!ChartWindowPrelude(canvas)) return false;
    // Chart 0 as the report's chart page leaves it, whose ascendant places
    // the annual chart's house numbers.
    PlaceBhavChalit(s_);
    const std::string year = s_.Horoscope.VFrom;
    // The numeric value of the year text is kept unrounded for the window title below; the session
    // takes it rounded to Int16.
    const double yearNumber = LeadingNumber(year);
    s_.VarshaYear = RoundToInt<Int16>(yearNumber, "first annual year");
    s_.VarshaYears = s_.Horoscope.VYears;
    LoadBirthRecord(s_, 0);
    s_.ChartStyle = ChartStyleFromIndex(s_.Horoscope.ChartingIndex);
    SetTextStyle(s_, "Sulekh");
    DrawShortPlanetTable(s_, canvas, 1);
    DrawZorvathChart(s_, canvas, 1, DictText(s_, "_ZORVATH"), false, ChartPosition::Left);

    // A non-empty refusal is shown as it stands, and the window is then dropped unshown.
    const AnnualYear annualYear = AnnualYearOfLife(s_, s_.VarshaYear, s_.Birth.Year);
    if (!annualYear.Refusal.empty()) {
        Tell(s_, annualYear.Refusal);
        return false;
    }
    // The title uses the integer part of the year number, while the chart's own caption carries
    // the year text as typed.
    window.setWindowTitle(
        QString::fromStdString("VarshaPhal Kundli for " + Value(std::trunc(yearNumber)).Text()));
    canvas.Cls();
    DrawVarshaphalChart(s_, annualYear.Age, canvas, 0, DictText(s_, "_KUNDLI") + " " + year, false,
                        ChartPosition::Left, ShownPagePlanet(s_), s_.Horoscope.VGraha);
    return true;
}

} // namespace tormuna

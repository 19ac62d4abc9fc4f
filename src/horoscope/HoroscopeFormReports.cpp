// The horoscope form's combined report ("&Both") and annual-chart report
// ("&Varsha Phal").
#include "common/BoundId.h"
#include "engine/Keys.h"
#include "horoscope/HoroscopeForm.h"
#include "horoscope/HoroscopeFormSteps.h"
#include "output/PageStyle.h"
#include "platform/widgets/ErrorBoundary.h"
#include "report/Generator.h"
#include "report/PageLists.h"
#include "report/PreviewWindow.h"

#include <QComboBox>

namespace tormuna {

// Both reports load the record from this form's zone and place boxes, so
// those are the ones that must be chosen.
bool HoroscopeForm::StoreInputsWithOwnPlace() {
    StoreInputs();
    FillPlanetKeys(s_.Tables);
    const PersonInputs& own = s_.Horoscope.Person(0);
    if (IsChosen(own.ZoneId) && IsChosen(own.PlaceId)) return true;
    tormuna::Tell(s_, "Choose a time zone and a birth place.");
    return false;
}

void HoroscopeForm::cmdBoth_Click() {
    if (!StoreInputsWithOwnPlace()) return;
    const PersonInputs& own = s_.Horoscope.Person(0);
    const MainWindowInputs& main = s_.Main;
    // The annual pages count the year of life from this form's birth date.
    if (!SetReportYears(s_, main.VFrom, main.VYears, own.DOB)) return;

    PreviewWindow preview(s_, this);
    preview.Actions = PreviewMenus;
    preview.BirthDate = own.DOB;
    s_.Preview.EnsureLoaded();
    s_.Print.PrintMode = PrintingMode::Screen;
    FillYearList(s_.Preview, s_);
    s_.Preview.PageList.Clear();
    BuildPageList(s_, CombinedPageRows(s_.Tables));
    s_.ChartMode = 0;

    // Name, zone and place are this form's; the birth moment and its options
    // are what the main window shows.
    BirthPanel panel;
    panel.Person = own;
    panel.Person.DOB = main.DOB;
    panel.Person.TOB = main.TOB;
    for (int k = 0; k <= 2; ++k)
        panel.Person.WTC[k] = main.WTC[k];
    panel.AyanamsaIndex = cmbAyanamsa->findText(QString::fromStdString(main.Ayanamsa), Qt::MatchExactly);
    panel.SexText = main.Sex;
    LoadBirthRecord(s_, panel);
    s_.ChartStyle = ChartStyleFromIndex(s_.Horoscope.ChartingIndex);
    SetTextStyle(s_, "Sulekh");

    ShowAnnualReport(preview);
}

// The annual and combined reports open on their first page and first year,
// with both lists in view.
void HoroscopeForm::ShowAnnualReport(PreviewWindow& preview) {
    SelectFirstPageAndYear(s_, preview);
    s_.Print.PrintMode = PrintingMode::Report;
    s_.Preview.PageList.Visible = true;
    s_.Preview.YearList.Visible = true;
    preview.RefreshLists();
    ShowPreview(preview);
}

void HoroscopeForm::cmdVarshaPhal_Click() {
    s_.ChartMode = 0;
    GenerateVarshaphal();
}

void HoroscopeForm::GenerateVarshaphal() {
    if (!StoreInputsWithOwnPlace()) return;
    const std::string& birthDate = s_.Horoscope.Person(0).DOB;
    if (!SetReportYears(s_, s_.Horoscope.VFrom, s_.Horoscope.VYears, birthDate)) return;

    PreviewWindow preview(s_, this);
    preview.Actions = PreviewMenus;
    preview.BirthDate = birthDate;
    s_.Preview.EnsureLoaded();
    s_.Print.PrintMode = PrintingMode::Report;
    FillYearList(s_.Preview, s_);
    s_.Preview.PageList.Clear();
    BuildPageList(s_, AnnualPageRows(s_.Tables));
    LoadBirthRecord(s_, 0);
    s_.ChartStyle = ChartStyleFromIndex(s_.Horoscope.ChartingIndex);
    SetTextStyle(s_, "Sulekh");

    ShowAnnualReport(preview);
}

} // namespace tormuna

// The lower half of the horoscope form: the prediction and remedy of the
// chosen planet for its house in the native's Zorvath chart (left) and in
// the annual chart of the chosen year (right).
#include "common/BoundId.h"
#include "common/Checked.h"
#include "engine/Keys.h"
#include "horoscope/HoroscopeForm.h"
#include "horoscope/HoroscopeFormSteps.h"
#include "horoscope/InputBoxes.h"
#include "output/Dictionary.h"
#include "output/PageStyle.h"
#include "platform/hindi/HindiWidgets.h"
#include "platform/surface/PainterSurface.h"
#include "report/Generator.h"
#include "report/PageLists.h"
#include "report/PreviewWindow.h"
#include "rules/RulesTexts.h"
#include "rules/ZorvathChart.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>
#include <cctype>

namespace tormuna {

namespace {

// The preview's list while the form shows its planet texts.
std::vector<PageRow> PlanetTextPageRows(const Session& s) {
    std::vector<PageRow> rows{
        {"Basic Details", "Basic"},
        {"Nirayana Longitudes and Lagna/Rasi/Asc Kundli, Moon/Chandra Kundli, Navamsa Kundli, Bhav Chalit",
         "Nirayana"},
        {"Vimsottari Mahadasa", "VimsMaha"},
        {"Vimsottari Pratyantar Dasa", "VimsPratya"},
        {"Bhawishya Based on Zorvath", "Zorvath"},
    };
    for (int p = 2; p <= 10; ++p) {
        const std::string& key = s.Tables.PlanetKeys(p);
        rows.push_back({"Varsha Phal According to " + key, key});
    }
    return rows;
}

} // namespace

void HoroscopeForm::cmbGraha_Click() {
    FillPlanetKeys(s_.Tables);
    StoreInputs();
    const PersonInputs& own = s_.Horoscope.Person(0);
    if (!IsChosen(own.ZoneId) || !IsChosen(own.PlaceId)) return;

    s_.Print.PrintMode = PrintingMode::Screen;
    // The preview is loaded but not shown: its canvas only serves the chart's record.
    PreviewWindow preview(s_, this);
    preview.Actions = PreviewMenus;
    preview.BirthDate = s_.Horoscope.Person(0).DOB;
    s_.Preview.EnsureLoaded();
    SetAnnualYears(s_, s_.Horoscope.VFrom, s_.Horoscope.VYears);
    FillYearList(s_.Preview, s_);
    if (!tbMode0->isChecked()) {
        s_.Preview.PageList.Clear();
        BuildPageList(s_, PlanetTextPageRows(s_));
    }

    try {
        Int16 day = 0, month = 0;
        Int32 year = 0;
        ParseBirthDate(own.DOB, day, month, year);
        const long age = Today(s_).Year - static_cast<long>(year);
        // A birth yet to come is warned of; its text then follows its chart,
        // which the form shows beside it, as for any other native.
        if (age < 0)
            Tell("Age of the native looks like to be around " + std::to_string(age) +
                 " years.\r\nSince predictions are general depending upon the planetary position, they "
                 "might not suit this native.");
        LoadBirthRecord(s_, 0);
    } catch (...) {
        // An earlier native's text would pass for this one's.
        ShowNoText(txtHGraha, "");
        throw;
    }
    s_.ChartStyle = ChartStyleFromIndex(s_.Horoscope.ChartingIndex);
    SetTextStyle(s_, "Sulekh");

    SelectFirstPageAndYear(s_, preview);
    s_.Preview.PageList.Visible = false;
    s_.Preview.YearList.Visible = false;
    ImageSurface& pic = preview.PreviewPic();
    DrawPageFrame(s_, pic, false);
    auto y = RoundToInt<Int16>(pic.CurrentY(), "print position");
    const std::string planet = cmbGraha->currentText().toStdString();
    PrintHeading(s_,
                 DictText(s_, "General Predictions") + " " + s_.Style.OpenParenGlyph + DictText(s_, planet) +
                     s_.Style.CloseParenGlyph,
                 pic, y);
    SetPlanetTextFont(txtHGraha);
    ShowPlanetHouseText(txtHGraha, planet, ZorvathPlacement(s_));
}

void HoroscopeForm::cmbGraha_GotFocus() {
    cmbVYear_Click();
    cmbGraha_Click();
}

void HoroscopeForm::cmbVGraha_Click() {
    try {
        tbMode_Click(0);
    } catch (...) {
        ShowNoText(txtVGraha, "");
        throw;
    }
    ShowAnnualText();
}

void HoroscopeForm::ShowAnnualText() {
    SetPlanetTextFont(txtVGraha);
    // Without the annual chart there is no annual text, and the box says why.
    if (!annual_) {
        ShowNoText(txtVGraha, noAnnualReason_);
        return;
    }
    ShowPlanetHouseText(txtVGraha, cmbVGraha->currentText().toStdString(), *annual_);
}

void HoroscopeForm::SetPlanetTextFont(QPlainTextEdit* box) {
    const bool hindi = s_.Style.HindiOutput;
    SetStoredFont(
        box, FontRequest{QString::fromStdString(hindi ? "FS Hindi" : s_.Style.EngFont), hindi ? 13.0 : 12.0});
}

void HoroscopeForm::ShowPlanetHouseText(QPlainTextEdit* box, const std::string& planet,
                                        const ChartPlacement& chart) {
    const int house = chart.HouseOf(planet);
    if (house == 0) return;
    box->setPlaceholderText({});
    std::string key = planet + std::to_string(house);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    box->setPlainText(QString::fromStdString(key));
    const std::string text = GetPredictionText(s_, key);
    if (!text.empty()) SetStoredText(box, BoxLineBreaks(text));
}

void HoroscopeForm::ShowNoText(QPlainTextEdit* box, const std::string& reason) {
    box->clear();
    box->setPlaceholderText(QString::fromStdString(reason));
}

} // namespace tormuna

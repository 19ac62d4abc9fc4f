// The upper half of the horoscope form: the native's Zorvath chart and the
// annual chart of the chosen year side by side, with the short planet table
// between them; and the wiring of the form's report and display commands.
#include "common/BoundId.h"
#include "common/Checked.h"
#include "horoscope/HoroscopeForm.h"
#include "horoscope/HoroscopeFormSteps.h"
#include "horoscope/InputBoxes.h"
#include "output/Dictionary.h"
#include "output/PageStyle.h"
#include "output/windows/CanvasView.h"
#include "platform/surface/PainterSurface.h"
#include "platform/widgets/FormControls.h"
#include "report/Generator.h"
#include "report/PageLists.h"
#include "rules/ZorvathChart.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace tormuna {

namespace {

constexpr double ScreenDpi = 96;

// Runs a handler when a box gets or loses the focus by the user's doing.
// The focus coming back from a message box is no new visit: a handler that
// shows a message would otherwise show it again and again.
class FocusHook : public QObject {
public:
    FocusHook(QWidget* box, QEvent::Type type, std::function<void()> handler)
        : QObject(box), box_(box), type_(type), handler_(std::move(handler)) {}

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != type_) return false;
        if (!BetweenControls(static_cast<QFocusEvent*>(e)->reason())) return false;
        QPointer<QWidget> box = box_;
        QTimer::singleShot(0, box_, [box, h = handler_] {
            if (box) h();
        });
        return false;
    }

private:
    QWidget* box_;
    QEvent::Type type_;
    std::function<void()> handler_;
};

void OnFocus(QWidget* box, QEvent::Type type, std::function<void()> handler) {
    box->installEventFilter(new FocusHook(box, type, std::move(handler)));
}

} // namespace

void HoroscopeForm::BuildCanvasesAndCommands() {
    previewPic_ = std::make_unique<ImageSurface>(12075, kPageHeightTwips, ScreenDpi);
    previewPicView_ = new CanvasView(*previewPic_, demoPic);
    chartCanvas_ = std::make_unique<ImageSurface>(kPageWidthTwips, kPageHeightTwips, ScreenDpi);
    chartView_ = new CanvasView(*chartCanvas_, picChart);

    auto handle = [this](void (HoroscopeForm::*handler)()) {
        return [this, handler] { Handle([this, handler] { (this->*handler)(); }); };
    };
    connect(cmdBoth, &QPushButton::clicked, this, handle(&HoroscopeForm::cmdBoth_Click));
    connect(cmdVarsha, &QPushButton::clicked, this, handle(&HoroscopeForm::cmdVarshaPhal_Click));
    connect(tbMode0, &QRadioButton::clicked, this, [this] { Handle([this] { tbMode_Click(0); }); });
    connect(cmbVYear, &QComboBox::activated, this, handle(&HoroscopeForm::cmbVYear_Click));
    connect(cmbGraha, &QComboBox::activated, this, handle(&HoroscopeForm::cmbGraha_Click));
    connect(cmbVGraha, &QComboBox::activated, this, handle(&HoroscopeForm::cmbVGraha_Click));

    BoxBehaviour years;
    years.OnEnter = handle(&HoroscopeForm::cmbVYear_Click);
    WatchInput(cmbVYear, years);
    OnFocus(cmbVYear, QEvent::FocusIn, handle(&HoroscopeForm::cmbVYear_GotFocus));
    OnFocus(cmbGraha, QEvent::FocusIn, handle(&HoroscopeForm::cmbGraha_GotFocus));
    OnFocus(txtYoginiFrom, QEvent::FocusOut, handle(&HoroscopeForm::txtYoginiFrom_LostFocus));
}

ImageSurface& HoroscopeForm::PreviewPic() {
    return *previewPic_;
}

ImageSurface& HoroscopeForm::ChartCanvas() {
    return *chartCanvas_;
}

void HoroscopeForm::tbMode_Click(int) {
    // Cleared by every run: the planet texts rebuild the preview's list only then.
    tbMode0->setAutoExclusive(false);
    tbMode0->setChecked(false);
    StoreInputs();
    // The native's chart needs the native's zone and place alone.
    const PersonInputs& native = s_.Horoscope.Person(0);
    if (!IsChosen(native.ZoneId) || !IsChosen(native.PlaceId)) return;

    const auto repaint = [this] {
        previewPicView_->update();
        chartView_->update();
    };
    // Nothing of an earlier chart stays on screen when this one cannot be computed.
    ImageSurface& pic = PreviewPic();
    pic.Cls();
    ChartCanvas().Cls();
    annual_.reset();
    noAnnualReason_.clear();
    repaint();

    LoadBirthRecord(s_, 0);
    s_.ChartStyle = ChartStyleFromIndex(s_.Horoscope.ChartingIndex);
    SetTextStyle(s_, "Sulekh");

    pic.SetFontName(s_.Style.TextFont);
    pic.SetFontSize(s_.Style.TextFontSize);
    pic.Cls();
    ChartCanvas().Cls();
    DrawShortPlanetTable(s_, ChartCanvas(), 1);
    DrawZorvathChart(s_, pic, 1, DictText(s_, "_ZORVATH"), false, ChartPosition::Left);
    repaint();

    const std::string year = cmbVYear->currentText().toStdString();
    // An empty year box counts as the year 0, before any birth.
    const AnnualYear annualYear = AnnualYearOfLife(s_, LeadingWhole(year), s_.Birth.Year);
    if (!annualYear.Refusal.empty()) {
        noAnnualReason_ = annualYear.Refusal;
        Tell(noAnnualReason_);
        return;
    }
    annual_ = DrawVarshaphalChart(s_, annualYear.Age, pic, 1, DictText(s_, "_KUNDLI") + " " + year, false,
                                  ChartPosition::Right, ShownPagePlanet(s_), s_.Horoscope.VGraha);
    repaint();
}

void HoroscopeForm::cmbVYear_Click() {
    // The annual text's own redraw is this one.
    cmbVGraha_Click();
}

// Neither chart nor text of an earlier native stays when this one's cannot be shown.
void HoroscopeForm::ClearDisplay() {
    PreviewPic().Cls();
    ChartCanvas().Cls();
    previewPicView_->update();
    chartView_->update();
    annual_.reset();
    noAnnualReason_.clear();
    ShowNoText(txtHGraha, "");
    ShowNoText(txtVGraha, "");
}

void HoroscopeForm::cmbVYear_GotFocus() {
    const std::string first = s_.Main.VFrom;
    const long from = LeadingWhole(first);
    const long last = LeadingWhole(txtVYears->text().toStdString()) - 1;
    cmbVYear->clear();
    for (long i = 0; i <= last; ++i)
        cmbVYear->addItem(QString::number(from + i));
    // A first year that is not listed leaves the box without a choice: no year.
    ChooseText(cmbVYear, first);
}

void HoroscopeForm::txtYoginiFrom_LostFocus() {
    const auto text = CheckedDateText(txtYoginiFrom->text().toStdString());
    txtYoginiFrom->setText(QString::fromStdString(text ? *text : TodayText(s_)));
}

} // namespace tormuna

/*
 * Runs a modal Qt dialog for the horoscope and annual-chart reports. The birth data arrives from
 * the main window into hidden, parked boxes, and the visible part holds the report commands, the
 * planet choosers and their texts. Every control change copies all inputs into the session's
 * Horoscope model through StoreInputs. Each event goes through Handle, which does nothing once the
 * form is closing and within one outer handler drops repeated messages. The constructor builds the
 * widgets, then Form_Load opens the data, fills the lists, stores the inputs and draws the
 * defaults. The done method ends the form and clears Loaded once.
 */
#include "horoscope/HoroscopeForm.h"

#include "common/BoundId.h"
#include "common/Checked.h"
#include "common/Dates.h"
#include "engine/Keys.h"
#include "horoscope/HoroscopeFormSteps.h"
#include "horoscope/InputBoxes.h"
#include "output/PageStyle.h"
#include "output/SettingsStore.h"
#include "output/windows/PrinterSetup.h"
#include "places/PlaceEditor.h"
#include "places/TimeZoneEditor.h"
#include "platform/db/DataFiles.h"
#include "platform/db/PlacesQueries.h"
#include "platform/installation/InstallationIni.h"
#include "platform/surface/PainterSurface.h"
#include "platform/surface/PrinterChoice.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/FormControls.h"
#include "report/Generator.h"
#include "report/PageLists.h"
#include "report/PreviewWindow.h"
#include "rules/ZorvathChart.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

#include <algorithm>
#include <cstdlib>

namespace tormuna {

namespace {

const QColor FormColour(218, 221, 102);
const QColor BandColour(Qt::red);

// The parked boxes are filled by the hand-over and never seen: neither the
// keyboard nor a mnemonic may reach them, while code still sets them.
void Park(QWidget* w) {
    // Children get NoFocus too, because hiding the parent alone would still leave their focus
    // policies set for when they are shown.
    w->hide();
    w->setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : w->findChildren<QWidget*>())
        child->setFocusPolicy(Qt::NoFocus);
}

} // namespace

// The build order matters. BuildParkedInputs creates the panels and boxes that the watchers and
// stores connect to, cmdHoro must exist before its connect, and parking by position runs after
// every widget is placed.
HoroscopeForm::HoroscopeForm(Session& s, DataFileLocations where, std::filesystem::path settingsFile,
                             QWidget* owner)
    : QDialog(owner), s_(s), where_(std::move(where)), settingsFile_(std::move(settingsFile)) {
    // By default the preview is shown modally; the member can be replaced.
    ShowPreview = [](PreviewWindow& preview) { preview.exec(); };
    setWindowTitle("Tormuna (Effective Remedies through Zorvath)");
    SetBackground(this, FormColour);
    BuildMenuAndClient();
    BuildParkedInputs();
    BuildChartFrame();
    BuildPlanetChoosers();
    connect(cmdHoro, &QPushButton::clicked, this, [this] { Handle([this] { cmdHoro_Click(); }); });
    BuildCanvasesAndCommands();
    ParkAndSetTabOrder();
    WatchInputBoxes();
    StoreEveryChange();
    FollowZoneLists();
}

void HoroscopeForm::BuildMenuAndClient() {
    Menu = new QMenuBar(this);
    QMenu* file = Menu->addMenu("&File  ");
    file->addAction("Edit User &Data", this, [this] { Handle([this] { mnuFileExit_Click(); }); });
    file->addSeparator();
    file->addAction("Time Zones  ", this, [this] { Handle([this] { mnuLatLong_Click(); }); });
    file->addAction("Places", this, [this] { Handle([this] { mnuPlace_Click(); }); });
    file->addSeparator();
    file->addAction("Printer Set&up...", this, [this] { Handle([this] { mnuFilePageSetup_Click(); }); });
    file->addSeparator();
    file->addAction("E&xit", this, [this] { Handle([this] { mnu_Exit_Click(); }); });
    Menu->addAction("H&elp  ", this, [this] { Handle([this] { mnuHelp_Click(); }); });

    // The client starts under the menu bar, and the minimum size counts both.
    const int menuHeight = Menu->sizeHint().height();
    Client = new QWidget(this);
    Client->setGeometry(0, menuHeight, TwipRect(0, 0, 12465, 8055).width(),
                        TwipRect(0, 0, 12465, 8055).height());
    setMinimumSize(Client->width(), Client->height() + menuHeight);
}

// The birth-data panels and options, filled by the hand-over and never seen.
void HoroscopeForm::BuildParkedInputs() {
    // The negative tops put the panels above the client's top, and that is what parks them. Panel
    // 0 spans -5400 to -2880 and panel 1 spans -2700 to -180.
    BuildPanel(0, -5400);
    BuildPanel(1, -2700);
    // Never seen, so it owns no Alt key.
    tbMode0 = new QRadioButton("Horoscope", Client);
    tbMode0->setGeometry(TwipRect(9000, -5400, 1500, 300));
    fraOptions = new QGroupBox(" Options ", Client);
    fraOptions->setGeometry(TwipRect(9000, -5040, 3000, 1200));
    MakeLabel(fraOptions, "Charting", TwipRect(60, 240, 1100, 300));
    cmbCharting = MakeComboBox(fraOptions, TwipRect(1200, 240, 1680, 315));
    MakeLabel(fraOptions, "Yogini Pratyantar From ", TwipRect(60, 600, 1100, 300));
    txtYoginiFrom = MakeLineEdit(fraOptions, 18, TwipRect(1200, 600, 1680, 315));
    frameVarshPhal = new QGroupBox(Client);
    frameVarshPhal->setGeometry(TwipRect(9000, -3720, 3000, 2400));
    const char* captions[] = {"Ayanamsa", "Language", "Rahu/Ketu", "Varshphal from", "For"};
    for (int k = 0; k < 5; ++k)
        MakeLabel(frameVarshPhal, captions[k], TwipRect(60, 240 + 400 * k, 1100, 300));
    cmbAyanamsa = MakeComboBox(frameVarshPhal, TwipRect(1200, 240, 1680, 315));
    cmbLanguage = MakeComboBox(frameVarshPhal, TwipRect(1200, 640, 1680, 315));
    RahuKetu = MakeComboBox(frameVarshPhal, TwipRect(1200, 1040, 1680, 315));
    RahuKetu->addItems({"True", "Mean"});
    // The combo box starts with no Rahu/Ketu choice selected.
    RahuKetu->setCurrentIndex(-1);
    txtVFrom = MakeLineEdit(frameVarshPhal, 4, TwipRect(1200, 1440, 800, 315));
    txtVYears = MakeLineEdit(frameVarshPhal, 4, TwipRect(1200, 1840, 500, 315));
    MakeLabel(frameVarshPhal, "Yrs.", TwipRect(1800, 1840, 500, 300));
}

// The visible part: the two charts' places, the frame of the three report
// commands between them.
void HoroscopeForm::BuildChartFrame() {
    demoPic = new QWidget(Client);
    demoPic->setGeometry(TwipRect(0, 0, 12015, 3975));
    fraHoroscope = new QGroupBox(" Horoscope", Client);
    // Grown to the right for three buttons as wide as "Varsha Phal" needs.
    fraHoroscope->setGeometry(TwipRect(4440, 120, 3600, 885));
    cmdHoro = MakeButton(fraHoroscope, "&HoroScope", TwipRect(105, 300, 1125, 435));
    cmdVarsha = MakeButton(fraHoroscope, "&Varsha Phal", TwipRect(1245, 300, 1125, 435));
    cmdBoth = MakeButton(fraHoroscope, "&Both", TwipRect(2385, 300, 1125, 435));
    picChart = new QWidget(Client);
    picChart->setGeometry(TwipRect(4560, 1080, 3135, 2895));
}

// The planet choosers of the birth and the annual chart, the year chooser,
// and the text boxes under them.
void HoroscopeForm::BuildPlanetChoosers() {
    // A coloured band behind each planet chooser, its caption in two lines left of the box.
    auto band = [this](const char* text, QRect where, QRect caption) {
        auto* shape = new QWidget(Client);
        shape->setGeometry(where);
        SetBackground(shape, BandColour);
        QLabel* label = MakeLabel(Client, text, caption);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        QFont small = label->font();
        small.setPointSizeF(7.5);
        label->setFont(small);
    };
    band("Select Graha for HoroScope", TwipRect(0, 3960, 6255, 495), TwipRect(120, 3960, 1290, 495));
    band("Select Graha for VarshPhal", TwipRect(6120, 3960, 6345, 495), TwipRect(6240, 3960, 1290, 495));
    // This one list fills both planet choosers in the same order.
    const std::initializer_list<const char*> planets = {"GURU",  "RAVI", "CHANDRA", "SHUKRA", "MANGAL",
                                                        "BUDHA", "SANI", "RAHU",    "KETU"};
    cmbGraha = MakeComboBox(Client, TwipRect(1440, 4080, 1575, 315));
    FillList(cmbGraha, planets);
    cmbVGraha = MakeComboBox(Client, TwipRect(7560, 4080, 1575, 315));
    FillList(cmbVGraha, planets);
    cmbVYear = MakeComboBox(Client, TwipRect(9720, 4080, 1215, 315));
    txtHGraha = new QPlainTextEdit(Client);
    txtHGraha->setGeometry(TwipRect(0, 4440, 6135, 3375));
    txtVGraha = new QPlainTextEdit(Client);
    txtVGraha->setGeometry(TwipRect(6120, 4440, 5895, 3375));
    for (QPlainTextEdit* t : {txtHGraha, txtVGraha}) {
        t->setReadOnly(true);
        // Read by clicking into it; Tab passes it by.
        t->setFocusPolicy(Qt::ClickFocus);
    }
    cmbGraha->setToolTip("Select Graha for VarshaPhal");
    cmbVGraha->setToolTip("Select Graha for VarshaPhal");
    cmbVYear->setToolTip("Select Appropiat Year for VarshPhal");
}

// Everything placed above the client's top is parked; Tab goes round the
// commands and choosers, and the form opens maximised on the first command.
void HoroscopeForm::ParkAndSetTabOrder() {
    // Only the client's direct children are tested, and those with a negative y are parked.
    for (QWidget* w : Client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->y() < 0) Park(w);
    setTabOrder(cmdHoro, cmdVarsha);
    setTabOrder(cmdVarsha, cmdBoth);
    setTabOrder(cmdBoth, cmbGraha);
    setTabOrder(cmbGraha, cmbVGraha);
    setTabOrder(cmbVGraha, cmbVYear);
    cmdHoro->setFocus();
    // The window state is widened with the maximised flag, so the other flags stay as they are.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void HoroscopeForm::WatchInputBoxes() {
    for (int i = 0; i <= 1; ++i) {
        // The name box gets the selecting behaviour but no lost-focus check.
        WatchInput(txtName(i), SelectingBox());
        // The index is captured, so each panel's date box checks its own person.
        WatchInput(txtDOB(i), SelectingBox([this, i] { Handle([=, this] { txtDOB_LostFocus(i); }); }));
        WatchInput(txtTOB(i), SelectingBox([this, i] { Handle([=, this] { txtTOB_LostFocus(i); }); }));
        WatchInput(cmbSex(i));
        for (QWidget* w :
             {static_cast<QWidget*>(Panel(i)->cmbZones), static_cast<QWidget*>(Panel(i)->cmbPlaces)})
            WatchInput(w);
    }
    for (int j = 0; j <= 5; ++j)
        WatchInput(cmbWTC(j));
    for (QWidget* w : {static_cast<QWidget*>(cmbAyanamsa), static_cast<QWidget*>(cmbCharting),
                       static_cast<QWidget*>(cmbLanguage), static_cast<QWidget*>(RahuKetu),
                       static_cast<QWidget*>(cmbGraha), static_cast<QWidget*>(tbMode0),
                       static_cast<QWidget*>(txtYoginiFrom)})
        WatchInput(w);
    WatchInput(txtVFrom, SelectingBox([this] { Handle([this] { txtVFrom_LostFocus(); }); }));
    // One character per visit: every key moves the focus on.
    BoxBehaviour years = SelectingBox([this] { Handle([this] { txtVYears_LostFocus(); }); });
    // Enter does not move on here; each edited character already does.
    years.EnterToTab = false;
    WatchInput(txtVYears, years);
    // The textEdited signal fires on user edits only, so the setText("1") of the lost-focus check
    // does not move the focus again.
    connect(txtVYears, &QLineEdit::textEdited, this, [this] { focusNextChild(); });
}

// The model follows every control.
void HoroscopeForm::StoreEveryChange() {
    // Any change stores every input, not just the one that changed.
    auto store = [this] { StoreInputs(); };
    for (int i = 0; i <= 1; ++i) {
        for (QLineEdit* e : {txtName(i), txtDOB(i), txtTOB(i)})
            connect(e, &QLineEdit::textChanged, this, store);
        connect(cmbSex(i), &QComboBox::currentIndexChanged, this, store);
        Panel(i)->Changed = store;
    }
    for (int j = 0; j <= 5; ++j)
        connect(cmbWTC(j), &QComboBox::currentIndexChanged, this, store);
    // The box cmbVGraha is watched because StoreInputs reads its text into VGraha.
    for (QComboBox* c : {cmbAyanamsa, cmbCharting, cmbVGraha})
        connect(c, &QComboBox::currentIndexChanged, this, store);
    for (QLineEdit* e : {txtVFrom, txtVYears})
        connect(e, &QLineEdit::textChanged, this, store);
    connect(tbMode0, &QRadioButton::toggled, this, store);
}

// A zone deleted in a places window is offered no longer.
void HoroscopeForm::FollowZoneLists() {
    // The hook is keyed by this form and removed in the destructor. It marks the lists stale
    // before rereading, so a reread that cannot run yet is still owed.
    s_.Hooks.ZoneLists[this] = [this] {
        zoneListsStale_ = true;
        ReadZoneListsAgain();
    };
}

void HoroscopeForm::ReadZoneListsAgain() {
    // Before Form_Load sets the record source its SQL is empty, so nothing is reread and the stale
    // flag stays set.
    if (!zoneListsStale_ || Zones.GetRecordSource().Sql.empty()) return;
    ZonePlacePanel::RereadZones(Zones, {Panel(0), Panel(1)});
    zoneListsStale_ = false;
}

// The panels' boxes listen to the zone list, which goes with the form's members.
HoroscopeForm::~HoroscopeForm() {
    // The hook goes first, so no zone change reaches a form being destroyed.
    s_.Hooks.ZoneLists.erase(this);
    delete Panel(0);
    delete Panel(1);
}

void HoroscopeForm::BuildPanel(int i, int top) {
    const char* captions[] = {
        "Name", "Sex", "Birth Date", "Birth Time", "Time Zone", "Birth Place", "War/Summer Time Correction"};
    // The first person's labels start at 120 twips and the second's at 4620, with the boxes 1400
    // further right.
    const int left = 120 + 4500 * i;
    for (int k = 0; k < 7; ++k)
        MakeLabel(Client, captions[k], TwipRect(left, top + 360 * k, 1300, 300));
    const int x = left + 1400;
    txtName(i) = MakeLineEdit(Client, 0, TwipRect(x, top, 2900, 315));
    cmbSex(i) = MakeComboBox(Client, TwipRect(x, top + 360, 1200, 315));
    txtDOB(i) = MakeLineEdit(Client, 18, TwipRect(x, top + 720, 1600, 315));
    txtTOB(i) = MakeLineEdit(Client, 11, TwipRect(x, top + 1080, 1600, 315));
    Panel(i) = new ZonePlacePanel(s_, Client, Zones);
    Panel(i)->cmbZones->setGeometry(TwipRect(x, top + 1440, 2900, 315));
    Panel(i)->cmbPlaces->setGeometry(TwipRect(x, top + 1800, 2500, 315));
    Panel(i)->cmdNewLatLong->setGeometry(TwipRect(x + 2550, top + 1800, 350, 315));
    Panel(i)->txtLatLong->setGeometry(TwipRect(x, top + 2520, 1600, 315));
    // The three correction boxes of person i are 3i to 3i + 2: sign, hours and minutes, filled in
    // Form_Load with +/-, 0..23 and 0..59.
    for (int k = 0; k <= 2; ++k)
        cmbWTC(3 * i + k) = MakeComboBox(Client, TwipRect(x + 700 * k, top + 2160, 650, 315));
    if (i == 1) {
        // Nothing fills the second person but the defaults: only its zone and place take a choice.
        for (QWidget* w : {static_cast<QWidget*>(txtName(1)), static_cast<QWidget*>(txtDOB(1)),
                           static_cast<QWidget*>(txtTOB(1)), static_cast<QWidget*>(cmbSex(1)),
                           static_cast<QWidget*>(cmbWTC(3)), static_cast<QWidget*>(cmbWTC(4)),
                           static_cast<QWidget*>(cmbWTC(5)), static_cast<QWidget*>(Panel(1)->txtLatLong),
                           static_cast<QWidget*>(Panel(1)->cmdNewLatLong)})
            w->setEnabled(false);
    }
}

// A closing form runs no handler: its checks would show messages about a
// window that is going, and touch it after it has gone.
void HoroscopeForm::Handle(const std::function<void()>& handler) {
    if (closing_) return;
    // The message set is emptied only by the outermost handler, so nested handlers share it.
    if (handlerDepth_ == 0) told_.clear();
    // The guard lowers the depth again even when the handler throws.
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(handlerDepth_);
    RunHandler(s_, handler);
}

void HoroscopeForm::Tell(const std::string& message) {
    // While the defaults are drawn, no message is shown.
    if (drawingDefaults_) return;
    // Inside a handler a message already shown is dropped; outside one every message is shown.
    if (handlerDepth_ > 0 && !told_.insert(message).second) return;
    tormuna::Tell(s_, message);
}

void HoroscopeForm::keyPressEvent(QKeyEvent* event) {
    // Escape does not close the form; its menus and the window's close button do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Every other key gets the dialog's usual handling.
    QDialog::keyPressEvent(event);
}

// Both persons are copied in full, including the disabled boxes of the second.
void HoroscopeForm::StoreInputs() {
    auto& h = s_.Horoscope;
    for (int i = 0; i <= 1; ++i) {
        auto& p = h.Person(i);
        p.Name = S(txtName(i)->text());
        p.DOB = S(txtDOB(i)->text());
        p.TOB = S(txtTOB(i)->text());
        p.ZoneId = Panel(i)->ZoneId();
        p.PlaceId = Panel(i)->PlaceId();
        p.SexIndex = cmbSex(i)->currentIndex();
        for (int k = 0; k <= 2; ++k)
            p.WTC[k] = S(cmbWTC(3 * i + k)->currentText());
    }
    h.AyanamsaIndex = cmbAyanamsa->currentIndex();
    h.ChartingIndex = cmbCharting->currentIndex();
    h.VFrom = S(txtVFrom->text());
    h.VYears = S(txtVYears->text());
    h.HoroscopeModeSelected = tbMode0->isChecked();
    h.VGraha = S(cmbVGraha->currentText());
}

// A count of 0 or less leaves the list empty; otherwise it holds first, first + 1, and so on.
void HoroscopeForm::FillYears(long first, long count) {
    cmbVYear->clear();
    for (long k = 0; k < count; ++k)
        cmbVYear->addItem(QString::number(first + k));
}

void HoroscopeForm::Form_Load() {
    const MainWindowInputs& main = s_.Main;
    // The first load opens the data files, and a later load only reopens their recordsets.
    if (!s_.Files)
        OpenDataFiles(s_, where_, s_.Prompt);
    else
        s_.Files->ReopenRecordsets();
    Zones.SetDatabase(s_.Files->PlacesDatabase);
    // From here on the record source is set, so ReadZoneListsAgain can reread.
    Zones.SetRecordSource(ZoneListQuery());
    Zones.Refresh();

    // The second person starts on India, when the zones have it.
    const std::string india = ZoneListTextOf(s_, "India");

    txtYoginiFrom->setText("15-Jul-2006");
    // The year list follows the main window's annual range, with its first year chosen.
    FillYears(LeadingWhole(main.VFrom), LeadingWhole(main.VYears));
    ChooseText(cmbVYear, main.VFrom);

    const std::string year = std::to_string(Today(s_).Year);
    for (int i = 0; i <= 1; ++i) {
        ZonePlacePanel& panel = *Panel(i);
        // The zone text is set before Bind and the place text after it; person 0 takes the main
        // window's zone.
        panel.SetZoneTextQuietly(i == 0 ? main.ZoneText : india);
        panel.Bind();
        panel.SetPlaceTextQuietly("Delhi");
        txtName(i)->clear();
        txtDOB(i)->setText(QString::fromStdString(TodayText(s_)));
        txtTOB(i)->setText(QString::fromStdString(NowText(s_)));
        FillList(cmbSex(i), {"Male", "Female"}, i);
        FillList(cmbWTC(3 * i), {"+", "-"});
        FillNumbers(cmbWTC(3 * i + 1), 0, 23);
        FillNumbers(cmbWTC(3 * i + 2), 0, 59);
    }
    txtVFrom->setText(QString::fromStdString(year));
    txtVYears->setText("1");
    FillList(cmbAyanamsa, {"N.C.Lahiri", "K.P.", "B.V. Raman"});
    ChooseText(cmbAyanamsa, main.Ayanamsa);
    FillList(cmbCharting, {"North Indian", "South Indian"});
    FillList(cmbLanguage, {"Hindi"});
    ChooseText(cmbLanguage, main.Language);

    // The namespace Tell is used here, so neither the defaults silence nor the handler's repeat
    // check applies.
    if (const std::string problem = ReloadStartUpSettings(s_, settingsFile_, where_.ProgramDir);
        !problem.empty())
        tormuna::Tell(s_, problem + "; the print settings in use are kept.", Prompter::Icon::Exclamation);
    // The model is stored and marked loaded before the default draws, which read it.
    StoreInputs();
    s_.Horoscope.Loaded = true;
    DrawDefaults();
}

// The charts and planet texts of the upper half from the load's defaults;
// a failure there leaves the form usable, and no message interrupts.
void HoroscopeForm::DrawDefaults() {
    // The draws are handled one by one rather than in a single handler, and the flag silences the
    // form's messages for all three.
    drawingDefaults_ = true;
    Handle([this] { tbMode_Click(0); });
    Handle([this] { cmbGraha_Click(); });
    Handle([this] { cmbVGraha_Click(); });
    drawingDefaults_ = false;
}

void HoroscopeForm::ShowOnScreen() {
    Handle([this] {
        // The texts are corrected first, so the year list is built from sensible values.
        CheckAnnualYears();
        FillYears(LeadingWhole(S(txtVFrom->text())), LeadingWhole(S(txtVYears->text())));
        ChooseText(cmbVYear, S(txtVFrom->text()));
        StoreInputs();
        const PersonInputs& native = s_.Horoscope.Person(0);
        // Without the native's zone and place, the display is emptied and one message is given.
        if (!IsChosen(native.ZoneId) || !IsChosen(native.PlaceId)) {
            ClearDisplay();
            Tell("Choose a time zone and a birth place.");
            return;
        }
        // The missing-year message comes before the charts, which may give their own.
        SayYearsWithoutAnnualChart();
        // The first failure is the one message; what stays on screen is the native's or nothing.
        try {
            // Either failure empties the display and passes the error on to Handle.
            cmbGraha_Click();
            cmbVGraha_Click();
        } catch (...) {
            ClearDisplay();
            throw;
        }
    });
}

// Handed-over annual years that are no sensible whole numbers are said to be so,
// in one message, and replaced as the boxes themselves replace them.
void HoroscopeForm::CheckAnnualYears() {
    // Both problems are joined by CRLF into one message.
    std::string message;
    const std::string from = S(txtVFrom->text());
    if (!SensibleFirstYear(from)) {
        const std::string year = std::to_string(Today(s_).Year);
        message = "The first year \"" + from + "\" is not a whole number from 1901 to 9999: the year " +
                  year + " is used.";
        txtVFrom->setText(QString::fromStdString(year));
    }
    const std::string years = S(txtVYears->text());
    if (!SensibleYearCount(years)) {
        if (!message.empty()) message += "\r\n";
        message +=
            "The number of years \"" + years + "\" is not a whole number of at least 1: one year is used.";
        txtVYears->setText("1");
    }
    if (!message.empty()) Tell(message);
}

// The first year's message, if any, comes with its chart; a later year of
// the list that the annual-chart table lacks is said before it is chosen.
void HoroscopeForm::SayYearsWithoutAnnualChart() {
    const auto born = ReadDateText(S(txtDOB(0)->text()));
    if (!born) return; // the date's own message comes with the chart
    const long first = LeadingWhole(S(txtVFrom->text()));
    // When the first year already lacks a chart, its message comes with the chart, so nothing is
    // said here. For example, with first year 2024, 3 years and no table entry for 2026, the first
    // check is empty and the second returns the message.
    if (!MissingAnnualChart(s_, first, 1, born->Year).empty()) return;
    const std::string missing = MissingAnnualChart(s_, first, LeadingWhole(S(txtVYears->text())), born->Year);
    if (!missing.empty()) Tell(missing);
}

void HoroscopeForm::cmdHoro_Click() {
    // Mode 1 and kind "H" make GenerateHoroscope rebuild the horoscope page list.
    s_.ChartMode = 1;
    s_.ReportKind = "H";
    StoreInputs();
    const auto& native = s_.Horoscope.Person(0);
    // An empty preview would tell the user nothing.
    if (!IsChosen(s_.Main.ZoneId) || !IsChosen(s_.Main.PlaceId) || !IsChosen(native.ZoneId) ||
        !IsChosen(native.PlaceId)) {
        tormuna::Tell(s_, "Choose a time zone and a birth place.");
        return;
    }
    // The preview lives on the stack, so ShowPreview must finish with it before this method
    // returns.
    PreviewWindow preview(s_, this);
    preview.Actions = PreviewMenus;
    preview.BirthDate = s_.Horoscope.Person(0).DOB;
    GenerateHoroscope(preview);
    // GenerateHoroscope leaves the print mode at Screen, and the preview then runs in Report mode.
    s_.Print.PrintMode = PrintingMode::Report;
    s_.Preview.PageList.Visible = true;
    s_.Preview.YearList.Visible = false;
    preview.RefreshLists();
    ShowPreview(preview);
}

void HoroscopeForm::GenerateHoroscope(PreviewWindow& preview) {
    s_.ChartMode = 1;
    FillPlanetKeys(s_.Tables);
    // Without the main window's zone and place, nothing is generated.
    if (!IsChosen(s_.Main.ZoneId) || !IsChosen(s_.Main.PlaceId)) return;

    s_.Preview.EnsureLoaded();
    s_.Print.PrintMode = PrintingMode::Screen;
    // The annual range comes from the stored texts before the year list is filled from it.
    SetAnnualYears(s_, s_.Horoscope.VFrom, s_.Horoscope.VYears);
    FillYearList(s_.Preview, s_);
    if (s_.ReportKind == "H") {
        s_.Preview.PageList.Clear();
        BuildPageList(s_, HoroscopePageRows(s_.Tables));
    }
    // The native's birth record and the styles are loaded before the first page is picked, which
    // draws it.
    LoadBirthRecord(s_, 0);
    s_.ChartStyle = ChartStyleFromIndex(s_.Horoscope.ChartingIndex);
    SetTextStyle(s_, "Sulekh");

    SelectFirstPageAndYear(s_, preview);
}

// The box gets the focus back after the message, unless the form went meanwhile.
void HoroscopeForm::Refuse(const std::string& message, QWidget* box) {
    // The QPointer becomes null when the box is destroyed while the message is up.
    const QPointer<QWidget> stay = box;
    tormuna::Tell(s_, message);
    if (stay && !closing_) stay->setFocus();
}

void HoroscopeForm::txtDOB_LostFocus(int Index) {
    // A box losing the focus to a closing form is not checked.
    if (closing_) return;
    const auto text = CheckedDateText(S(txtDOB(Index)->text()));
    if (!text) {
        Refuse("Invalid Date", txtDOB(Index));
        return;
    }
    // A valid text is replaced by the text that CheckedDateText returns.
    txtDOB(Index)->setText(QString::fromStdString(*text));
}

void HoroscopeForm::txtTOB_LostFocus(int Index) {
    if (closing_) return;
    const auto text = CheckedTimeText(S(txtTOB(Index)->text()));
    if (!text) {
        Refuse("Invalid Time", txtTOB(Index));
        return;
    }
    txtTOB(Index)->setText(QString::fromStdString(*text));
}

void HoroscopeForm::txtVFrom_LostFocus() {
    // A first year of 1900 or less becomes this year, and the year list then shows it.
    if (LeadingWhole(S(txtVFrom->text())) <= 1900) txtVFrom->setText(QString::number(Today(s_).Year));
    ChooseText(cmbVYear, S(txtVFrom->text()));
}

void HoroscopeForm::txtVYears_LostFocus() {
    // Fewer than one year becomes 1, and the year list is rebuilt from the first year.
    if (LeadingWhole(S(txtVYears->text())) < 1) txtVYears->setText("1");
    const long first = LeadingWhole(S(txtVFrom->text()));
    FillYears(first, LeadingWhole(S(txtVYears->text())));
}

void HoroscopeForm::mnuFileExit_Click() {
    // Both Edit User Data and Exit close the form as rejected.
    done(QDialog::Rejected);
}

void HoroscopeForm::mnuHelp_Click() {
    // Help does nothing when no About handler is set.
    if (ShowAbout) ShowAbout();
}

void HoroscopeForm::mnu_Exit_Click() {
    done(QDialog::Rejected);
}

void HoroscopeForm::mnuLatLong_Click() {
    // The editor gets the hook map, so a zone change there runs FollowZoneLists' hook.
    TimeZoneEditor::ShowModal({s_, s_, s_.Hooks.ZoneLists}, this);
}

void HoroscopeForm::mnuPlace_Click() {
    PlaceEditor::ShowModal({s_, s_, s_.Hooks.ZoneLists}, this);
}

void HoroscopeForm::mnuFilePageSetup_Click() {
    // The choice is the session's: every later print starts from it.
    PrinterSetupDialog(SessionPrinter(s_.Printer), this, "Page Setup", "&OK");
}

void HoroscopeForm::done(int result) {
    // Hiding the window takes the focus from its box, which queues that box's check.
    closing_ = true;
    QDialog::done(result);
    // A second done only reaches the dialog; Loaded is cleared and Unloaded runs once.
    if (unloaded_) return;
    unloaded_ = true;
    s_.Horoscope.Loaded = false;
    if (Unloaded) Unloaded();
}

} // namespace tormuna

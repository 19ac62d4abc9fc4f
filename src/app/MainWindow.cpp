#include "app/MainWindow.h"

#include "app/AboutBox.h"
#include "app/BirthDataFileMenu.h"
#include "app/ExitConfirmation.h"
#include "app/MainWindowPrint.h"
#include "app/ShellWindows.h"
#include "common/BoundId.h"
#include "common/Dates.h"
#include "horoscope/HoroscopeForm.h"
#include "horoscope/InputBoxes.h"
#include "output/Dictionary.h"
#include "output/SettingsStore.h"
#include "output/windows/ChartWindow.h"
#include "output/windows/MasterSettings.h"
#include "places/PlaceSearch.h"
#include "platform/core/Prompter.h"
#include "platform/db/DataFiles.h"
#include "platform/db/PlacesQueries.h"
#include "platform/files/ScratchSweep.h"
#include "platform/hindi/HindiCodec.h"
#include "platform/hindi/HindiWidgets.h"
#include "platform/installation/InstallationIni.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/FormControls.h"
#include "report/Generator.h"
#include "report/PreviewWindow.h"
#include "rules/ChartObservations.h"
#include "rules/RulesTexts.h"
#include "rules/ZorvathChart.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSettings>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>

namespace tormuna {

namespace {

// A box is left for another box of its window. The focus going to another
// window (a dialog, the calendar, another program) comes back to the box, which
// is checked when it is left in its window; a message and a calendar then
// would stand over the window the user went to.
bool LeftInItsWindow(const QWidget* box) {
    const QWidget* at = QApplication::focusWidget();
    return at && at != box && !box->isAncestorOf(at) && at->window() == box->window();
}

const QColor WindowColour(235, 0, 0);
const QColor ChartLabelColour(218, 221, 102);
const QColor FooterBarColour(215, 200, 25);
constexpr int FooterStart = -5760;

QLabel* HoverLabel(QWidget* parent, const char* text, QRect where) {
    QLabel* label = MakeLabel(parent, text, where);
    QFont font("Arial");
    font.setPointSizeF(11.25);
    label->setFont(font);
    SetTextColour(label, QColor(0, 0, 255));
    label->setCursor(Qt::PointingHandCursor);
    // Kept at its full width, so that the pointer reaches the unfolded chart
    // commands without crossing the window's background, which folds them.
    label->setMouseTracking(true);
    return label;
}

// Wider than at design: on its coloured band the longest command keeps
// some room after its last letter.
QLabel* ChartLabel(QWidget* parent, const char* text, int top) {
    QLabel* label = MakeLabel(parent, text, TwipRect(1680, top, 1680, 255));
    QFont font("Arial");
    font.setPointSizeF(8.25);
    label->setFont(font);
    SetBackground(label, ChartLabelColour);
    label->setCursor(Qt::PointingHandCursor);
    label->hide();
    return label;
}

// The birth-data boxes stand in one column; their captions end just left
// of it.
constexpr int BoxLeft = 3720;
constexpr int CaptionRight = BoxLeft - 90;

// A caption that ends at right and is as wide as its text.
QLabel* Caption(QWidget* parent, const char* text, int right, int top) {
    QLabel* l = MakeLabel(parent, text, TwipRect(0, top, 0, 315));
    SetTextColour(l, Qt::white);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int width = l->sizeHint().width() + 2;
    const QRect at = TwipRect(right, top, 0, 315);
    l->setGeometry(at.x() - width, at.y(), width, at.height());
    return l;
}

void Underline(QLabel* label, bool on) {
    QFont f = label->font();
    f.setUnderline(on);
    label->setFont(f);
}

void SetHeadingColour(QLineEdit* box) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, QColor(255, 0, 0));
    box->setPalette(pal);
}

// The text panel's body box: its text scrolls below the heading box that
// lies over its top, never under it.
class PanelBody : public QPlainTextEdit {
public:
    explicit PanelBody(QWidget* parent) : QPlainTextEdit(parent) {
        // The strip under the heading is the box's own white, not the window's red.
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
        connect(this, &QPlainTextEdit::textChanged, this, [this] { HideLeadingBlankLines(); });
    }
    void KeepClearOf(const QWidget* heading) {
        const int covered = heading->geometry().bottom() + 1 - geometry().top() - frameWidth();
        setViewportMargins(0, std::max(covered, 0), 0, 0);
    }

private:
    // The texts begin with blank lines that make room for a heading over
    // them; the heading has a strip of its own, so they are not drawn.
    void HideLeadingBlankLines() {
        bool changed = false;
        bool leading = true;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            const bool hide = leading && b.text().isEmpty() && b.next().isValid();
            leading = hide;
            if (b.isVisible() != hide) continue;
            b.setVisible(!hide);
            changed = true;
        }
        if (!changed) return;
        document()->markContentsDirty(0, document()->characterCount());
        viewport()->update();
    }
};

} // namespace

DateCombo::DateCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}

void DateCombo::showPopup() {
    if (DropDown) DropDown();
}

MainWindow::MainWindow(Session& s, DataFileLocations where, QWidget* parent)
    : QMainWindow(parent), s_(s), where_(std::move(where)), settingsFile_(UserSettingsFile()) {
    BuildHelpers();
    BuildClientAndMenus();
    BuildHoverMenu();
    BuildBirthDataBoxes();
    BuildOptionFrame();
    BuildCalendar();
    SetInputTabOrder();
    BuildTextPanel();
    BuildLinksAndFooter();
    ConnectCommands();
    WatchInputBoxes();
    StoreEveryChange();
    FollowZoneLists();
}

// The windows it shows, the helpers that hold its file and shell commands,
// and what the horoscope form asks of it.
void MainWindow::BuildHelpers() {
    EndProgram = [] { QApplication::exit(0); };
    ShowHoroscopeForm = [](HoroscopeForm& form) { form.exec(); };
    ShowKundli = [](ChartWindow& window) { window.exec(); };
    ShowPreview = [](PreviewWindow& preview) { preview.exec(); };
    horoscope_ = std::make_unique<HoroscopeFormHost>(s_, where_, settingsFile_, this);
    fileMenu_ = std::make_unique<BirthDataFileMenu>(s_, *this);
    shell_ = std::make_unique<ShellWindows>(s_, where_, this);
    horoscope_->MainWindow = {[this] { TakeBackTheKeyboard(); }, [this] { ShowExitConfirmationModal(); }};
    horoscope_->ShowAbout = [this] {
        QWidget* over = QApplication::activeWindow() ? QApplication::activeWindow() : this;
        auto* about = new AboutBox(where_, over);
        about->setAttribute(Qt::WA_DeleteOnClose);
        about->setWindowModality(Qt::ApplicationModal);
        about->show();
    };
}

// The preview and the form have just closed, and the window manager may
// leave its focus on either, or on nothing: the window asks for it once
// their modal loops have ended.
void MainWindow::TakeBackTheKeyboard() {
    txtName(0)->setFocus();
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
        txtName(0)->setFocus();
    });
}

void MainWindow::BuildClientAndMenus() {
    setWindowTitle("Tormuna (Effective Remedies through Zorvath)");
    Client = new QWidget(this);
    setCentralWidget(Client);
    SetBackground(Client, WindowColour);
    Client->setMouseTracking(true);
    Client->installEventFilter(this);
    Client->setMinimumSize(TwipSize(11880, 8190));
    BuildMenus();
}

void MainWindow::BuildHoverMenu() {
    lblKundli = HoverLabel(Client, "Kundli", TwipRect(960, 1800, 1500, 300));
    lblPrediction = HoverLabel(Client, "Prediction", TwipRect(705, 2160, 1500, 300));
    lblPlanet = HoverLabel(Client, "Planet Information", TwipRect(315, 2520, 2000, 300));
    lblPrint = HoverLabel(Client, "Print", TwipRect(975, 2880, 1500, 300));
    lblDic = HoverLabel(Client, "Zorvath Dictonary", TwipRect(270, 3240, 2000, 300));
    for (QLabel* l : {lblKundli, lblPrediction, lblPlanet, lblPrint, lblDic})
        l->installEventFilter(this);
    lblLagna = ChartLabel(Client, "  Lagna Kundli", 1440);
    lblNavmansh = ChartLabel(Client, "  Navmansha Kundli", 1680);
    lblChandra = ChartLabel(Client, "  Chandra Kundli", 1920);
    lblNirnaya = ChartLabel(Client, "  Nirnaya Bhav Chalit", 2160);
    lblVKundli = ChartLabel(Client, "  Varsha Kundli", 2400);
    for (QLabel* l : {lblLagna, lblNavmansh, lblChandra, lblNirnaya, lblVKundli})
        l->installEventFilter(this);
}

// The native's birth data.
void MainWindow::BuildBirthDataBoxes() {
    Caption(Client, "Name", CaptionRight, 1080);
    txtName(0) = MakeLineEdit(Client, 0, TwipRect(BoxLeft, 1080, 2295, 315));
    Caption(Client, "Sex", CaptionRight, 1440);
    cmbSex(0) = MakeComboBox(Client, TwipRect(BoxLeft, 1440, 1200, 315));
    Caption(Client, "Time Zone", CaptionRight, 1800);
    Caption(Client, "Birth Place", CaptionRight, 2160);
    Panel(0) = new ZonePlacePanel(s_, Client, Zones);
    Panel(0)->cmbZones->setGeometry(TwipRect(BoxLeft, 1800, 2295, 315));
    Panel(0)->cmbPlaces->setGeometry(TwipRect(BoxLeft, 2160, 1935, 315));
    Panel(0)->cmdNewLatLong->setGeometry(TwipRect(BoxLeft + 1980, 2160, 315, 315));
    Caption(Client, "Birth Date", CaptionRight, 2520);
    txtDOB(0) = new DateCombo(Client);
    txtDOB(0)->setGeometry(TwipRect(BoxLeft, 2520, 2295, 315));
    txtDOB(0)->lineEdit()->setMaxLength(18);
    Caption(Client, "Birth Time", CaptionRight, 2880);
    txtTOB(0) = MakeLineEdit(Client, 11, TwipRect(BoxLeft, 2880, 2295, 315));
    Caption(Client, "Lat./Long.", CaptionRight, 3240);
    Panel(0)->txtLatLong->setGeometry(TwipRect(BoxLeft, 3240, 2295, 315));
    Caption(Client, "War/Summer Time", CaptionRight, 3600);
    for (int k = 0; k <= 2; ++k)
        cmbWTC(k) = MakeComboBox(Client, TwipRect(BoxLeft + 780 * k, 3600, 735, 315));
    Caption(Client, "Ayanamsa", CaptionRight, 3960);
    cmbAyanamsa = MakeComboBox(Client, TwipRect(BoxLeft, 3960, 2295, 315));
    Caption(Client, "Rahu/Ketu", CaptionRight, 4320);
    RahuKetu = MakeComboBox(Client, TwipRect(BoxLeft, 4320, 2295, 315));
    RahuKetu->addItems({"True", "Mean"});
}

// The option frame: language, grammar, annual years, print option; and the
// Proceed button under it.
void MainWindow::BuildOptionFrame() {
    const int frameLeft = 240, frameTop = 4680;
    // The rows stand below the frame's title.
    const int rowsDown = 75;
    auto* options = new QGroupBox("&Option :", Client);
    options->setGeometry(TwipRect(frameLeft, frameTop, BoxLeft + 2295 + 150 - frameLeft, 1770 + rowsDown));
    SetTextColour(options, Qt::white);
    // Inside the frame, boxes and captions keep the window's columns.
    auto rowTop = [&](int top) { return top + rowsDown - frameTop; };
    auto inFrame = [&](int left, int top, int width) {
        return TwipRect(left - frameLeft, rowTop(top), width, 315);
    };
    const int frameCaptionRight = CaptionRight - frameLeft;
    Caption(options, "Language", frameCaptionRight, rowTop(4920));
    cmbLanguage = MakeComboBox(options, inFrame(BoxLeft, 4920, 2295));
    Caption(options, "Zorvath Grammar", frameCaptionRight, rowTop(5280));
    cmbGrammar = MakeComboBox(options, inFrame(BoxLeft, 5280, 2295));
    Caption(options, "Varshphal Prediction", frameCaptionRight, rowTop(5640));
    QLabel* fromLabel = MakeLabel(options, "From", inFrame(BoxLeft, 5640, 480));
    txtVFrom = MakeLineEdit(options, 4, inFrame(BoxLeft + 510, 5640, 600));
    QLabel* forLabel = MakeLabel(options, "For", inFrame(BoxLeft + 1170, 5640, 330));
    txtVYears = MakeLineEdit(options, 4, inFrame(BoxLeft + 1530, 5640, 420));
    QLabel* yrs = MakeLabel(options, "Yrs.", inFrame(BoxLeft + 2010, 5640, 360));
    for (QLabel* l : {fromLabel, forLabel, yrs})
        SetTextColour(l, Qt::white);
    Caption(options, "Print Option", frameCaptionRight, rowTop(6000));
    cmbPrint = MakeComboBox(options, inFrame(BoxLeft, 6000, 2295));
    cmbPrint->addItems({"HoroScope", "Varsha Phal", "Both"});
    CmdProceed = MakeButton(Client, "&Proceed", TwipRect(BoxLeft, 6570, 1335, 435));
    CmdProceed->setAutoDefault(true);
}

// A calendar as large as a whole month needs, under the date box. It is
// a pop-up: Escape or a click elsewhere closes it and leaves the date alone.
void MainWindow::BuildCalendar() {
    calDOB = new QCalendarWidget(Client);
    calDOB->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    calDOB->setToolTip("Select Date for Date of Birth.");
    calDOB->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calDOB->setDateRange(QDate(FirstBoxDate.Year, FirstBoxDate.Month, FirstBoxDate.Day),
                         QDate(LastBoxDate.Year, LastBoxDate.Month, LastBoxDate.Day));
    calDOB->resize(calDOB->sizeHint());
    calDOB->hide();
}

void MainWindow::SetInputTabOrder() {
    QWidget* order[] = {txtName(0), cmbSex(0),   Panel(0)->cmbZones, Panel(0)->cmbPlaces,
                        txtDOB(0),  txtTOB(0),   cmbWTC(0),          cmbWTC(1),
                        cmbWTC(2),  cmbAyanamsa, RahuKetu,           cmbLanguage,
                        cmbGrammar, txtVFrom,    txtVYears,          cmbPrint,
                        CmdProceed};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MainWindow::BuildTextPanel() {
    auto* body = new PanelBody(Client);
    txtPanel = body;
    txtPanel->setGeometry(TwipRect(6480, 1440, 5175, 4125));
    txtPanel->setFocusPolicy(Qt::ClickFocus);
    txtHeading = new QLineEdit(Client);
    txtHeading->setGeometry(TwipRect(6530, 1500, 4815, 615));
    txtHeading->setReadOnly(true);
    txtHeading->setAlignment(Qt::AlignCenter);
    txtHeading->setFocusPolicy(Qt::NoFocus);
    txtHeading->setFrame(false);
    body->KeepClearOf(txtHeading);
}

// The maker's links, and the footer that scrolls along its bar.
void MainWindow::BuildLinksAndFooter() {
    auto link = [this](const char* caption, const QString& address, int top) {
        QLabel* l = MakeLabel(Client, caption, TwipRect(6480, top, 1100, 300));
        SetTextColour(l, Qt::white);
        QLabel* target = new QLabel(address, Client);
        target->setTextFormat(Qt::PlainText); // the installation's text, shown as written
        target->setGeometry(TwipRect(7600, top, 4000, 300));
        QFont font("Arial");
        font.setPointSizeF(9.75);
        font.setUnderline(true);
        target->setFont(font);
        SetTextColour(target, QColor(0, 0, 192));
        return target;
    };
    lblWebsite = link("  Website : ", shell_->Links.Web, 6000);
    lblMail = link("e-mail    : ", shell_->Links.Mail, 6360);
    for (QLabel* l : {lblWebsite, lblMail}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    shpFooterBar = new QFrame(Client);
    SetBackground(shpFooterBar, FooterBarColour);
    shpFooterBar->setGeometry(TwipRect(0, 7440, 11880, 495));
    lblFooter = new QLabel(InstallationText(where_, "Footer", "Tormuna - Effective Remedies through Zorvath"),
                           Client);
    lblFooter->setTextFormat(Qt::PlainText);
    QFont footerFont("Arial");
    footerFont.setPointSizeF(11.25);
    footerFont.setBold(true);
    lblFooter->setFont(footerFont);
    SetTextColour(lblFooter, QColor(128, 0, 128));
    lblFooter->adjustSize();
    lblFooter->move(footerLeft_ / 15, TwipRect(0, 7560, 0, 0).y());
    tmrFooter = new QTimer(this);
    tmrFooter->setInterval(80);
    connect(tmrFooter, &QTimer::timeout, this, [this] { tmrFooter_Timer(); });
}

void MainWindow::ConnectCommands() {
    connect(CmdProceed, &QPushButton::clicked, this, [this] { Handle([this] { CmdProceed_Click(); }); });
    connect(cmbLanguage, &QComboBox::activated, this, [this] { Handle([this] { cmbLanguage_Click(); }); });
    connect(cmbGrammar, &QComboBox::activated, this, [this] { Handle([this] { cmbGrammar_Click(); }); });
    txtDOB(0)->DropDown = [this] { Handle([this] { txtDOB_DropDown(); }); };
    // A click on a day, or Enter on the day chosen with the arrow keys.
    for (auto chosen : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        connect(calDOB, chosen, this, [this](const QDate& d) { Handle([this, d] { calDOB_Click(d); }); });
}

void MainWindow::WatchInputBoxes() {
    WatchInput(txtName(0), SelectingBox());
    // The checks run once the focus change is over: a box that has the focus
    // back by then (a command refused its text) was not left.
    WatchInput(txtDOB(0), SelectingBox([this] {
                   if (LeftInItsWindow(txtDOB(0))) Handle([this] { txtDOB_LostFocus(); });
               }));
    WatchInput(txtTOB(0), SelectingBox([this] {
                   if (LeftInItsWindow(txtTOB(0))) Handle([this] { txtTOB_LostFocus(); });
               }));
    WatchInput(Panel(0)->txtLatLong, SelectingBox());
    for (QWidget* w :
         {static_cast<QWidget*>(cmbAyanamsa), static_cast<QWidget*>(cmbLanguage),
          static_cast<QWidget*>(RahuKetu), static_cast<QWidget*>(cmbSex(0)), static_cast<QWidget*>(cmbWTC(0)),
          static_cast<QWidget*>(cmbWTC(1)), static_cast<QWidget*>(cmbWTC(2)),
          static_cast<QWidget*>(Panel(0)->cmbZones), static_cast<QWidget*>(Panel(0)->cmbPlaces)})
        WatchInput(w);
    BoxBehaviour from = SelectingBox();
    WatchInput(txtVFrom, from);
    BoxBehaviour years = SelectingBox();
    years.OnEnter = [this] { CmdProceed->setFocus(); };
    WatchInput(txtVYears, years);
}

// The session's model of the window follows every control.
void MainWindow::StoreEveryChange() {
    auto store = [this] { StoreInputs(); };
    for (QLineEdit* e : {txtName(0), txtTOB(0), txtVFrom, txtVYears, Panel(0)->txtLatLong})
        connect(e, &QLineEdit::textChanged, this, store);
    connect(txtDOB(0), &QComboBox::editTextChanged, this, store);
    for (QComboBox* c :
         {cmbSex(0), cmbWTC(0), cmbWTC(1), cmbWTC(2), cmbAyanamsa, RahuKetu, cmbLanguage, cmbPrint})
        connect(c, &QComboBox::currentIndexChanged, this, store);
    Panel(0)->Changed = store;
}

// A zone deleted in a places window is offered no longer.
void MainWindow::FollowZoneLists() {
    s_.Hooks.ZoneLists[this] = [this] {
        zoneListsStale_ = true;
        ReadZoneListsAgain();
    };
}

void MainWindow::ReadZoneListsAgain() {
    if (!zoneListsStale_ || Zones.GetRecordSource().Sql.empty()) return;
    ZonePlacePanel::RereadZones(Zones, {Panel(0)});
    zoneListsStale_ = false;
}

MainWindow::~MainWindow() {
    s_.Hooks.ZoneLists.erase(this);
    // The panel's boxes listen to the zone list, a member of this window.
    delete Panel(0);
}

void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File  ");
    file->addAction("New", QKeySequence("Ctrl+N"), this, [this] { Handle([this] { mnuFile_New_Click(); }); });
    file->addAction("Open", QKeySequence("Ctrl+O"), this,
                    [this] { Handle([this] { mnuFile_Open_Click(); }); });
    file->addSeparator();
    file->addAction("Save", QKeySequence("Ctrl+S"), this,
                    [this] { Handle([this] { mnuFile_Save_Click(); }); });
    file->addAction("Save &As", this, [this] { Handle([this] { mnuFile_SaveAs_Click(); }); });
    file->addSeparator();
    file->addAction("Printer Set&up", this, [this] { Handle([this] { mnuFile_PrintSetup_Click(); }); });
    file->addSeparator();
    file->addAction("E&xit", this, [this] { Handle([this] { mnuFiel_Exit_Click(); }); });
    QMenu* setting = menuBar()->addMenu("&Setting  ");
    setting->addAction("Time Zone", this, [this] { Handle([this] { mnuSetting_Time_Click(); }); });
    setting->addAction("Place", this, [this] { Handle([this] { mnuSetting_Place_Click(); }); });
    setting->addSeparator();
    setting->addAction("Master Setting", this, [this] { Handle([this] { mnuFile_Setting_Click(); }); });
    menuBar()->addAction("&Help", this, [this] { Handle([this] { mnuHelp_Click(); }); });
    // Alt+O belongs to the option frame.
    menuBar()->addAction("                   O&ther Products/Services", this,
                         [this] { Handle([this] { mnuOps_Click(); }); });
}

void MainWindow::Handle(const std::function<void()>& handler) {
    RunHandler(s_, handler);
}

void MainWindow::StoreInputs() {
    MainWindowInputs& m = s_.Main;
    m.ZoneId = Panel(0)->ZoneId();
    m.PlaceId = Panel(0)->PlaceId();
    m.RahuKetu = S(RahuKetu->currentText());
    m.Name = S(txtName(0)->text());
    m.DOB = S(txtDOB(0)->currentText());
    m.TOB = S(txtTOB(0)->text());
    m.LatLong = S(Panel(0)->txtLatLong->text());
    m.ZoneText = S(Panel(0)->cmbZones->Text());
    m.PlaceText = S(Panel(0)->cmbPlaces->Text());
    m.Sex = S(cmbSex(0)->currentText());
    for (int k = 0; k <= 2; ++k)
        m.WTC[k] = S(cmbWTC(k)->currentText());
    m.Ayanamsa = S(cmbAyanamsa->currentText());
    m.Language = S(cmbLanguage->currentText());
    m.VFrom = S(txtVFrom->text());
    m.VYears = S(txtVYears->text());
    m.Print = S(cmbPrint->currentText());
}

void MainWindow::Form_Load() {
    // What saves of earlier versions left when killed is cleared once a
    // start, not at every save of the settings; only in a temporary folder
    // that passes the check: for TMPDIR="." Qt's would be the working folder.
    try {
        RemoveOldScratchFolders(WritableTemporaryFolder(), QApplication::applicationName().toStdString());
    } catch (const Error&) {
        // Told when a print needs the folder.
    }
    if (!s_.Files) OpenDataFiles(s_, where_, s_.Prompt);
    // Said now, not after the user has typed a new place in vain.
    if (const std::string problem = PlacesSaveProblem(s_.Files->PlacesPath()); !problem.empty())
        Tell(s_, "New or changed places and time zones cannot be saved: " + problem + ".");
    Zones.SetDatabase(s_.Files->PlacesDatabase);
    Zones.SetRecordSource(ZoneListQuery());
    Zones.Refresh();

    // Start on India and Delhi; zones without India start with no zone.
    ZonePlacePanel& panel = *Panel(0);
    if (const std::string india = ZoneListTextOf(s_, "India"); !india.empty())
        panel.SetZoneTextQuietly(india);
    // The place list holds the zone's places from the start, so that the
    // place's name finds the place of that zone.
    panel.Bind();
    panel.SetPlaceTextQuietly("Delhi");

    txtName(0)->clear();
    txtDOB(0)->setEditText(Q(TodayText(s_)));
    txtTOB(0)->setText(Q(NowText(s_)));
    txtVFrom->setText(QString::number(Today(s_).Year));
    txtVYears->setText("1");
    FillList(cmbSex(0), {"Male", "Female"});
    FillList(cmbWTC(0), {"+", "-"});
    FillNumbers(cmbWTC(1), 0, 23);
    FillNumbers(cmbWTC(2), 0, 59);
    FillList(cmbAyanamsa, {"N.C.Lahiri", "K.P.", "B.V. Raman"});
    FillList(cmbLanguage, {"Hindi"});
    cmbLanguage_Click();

    std::string settingsProblem;
    ReadStartUpSettings(s_, *OpenPrintSettings(settingsFile_, &settingsProblem), where_.ProgramDir);
    s_.SettingsProblemTold = settingsProblem;
    if (!settingsProblem.empty())
        Tell(s_, settingsProblem + "; the default print settings are used.", Prompter::Icon::Exclamation);

    // The settings window loads hidden and gives its Rahu/Ketu choice.
    settings_ = std::make_unique<MasterSettings>(s_, s_.Main, settingsFile_, this);
    ChooseText(RahuKetu, S(settings_->cmbRahuKetu->currentText()));
    ChooseText(cmbPrint, "HoroScope");

    SetStoredFont(cmbGrammar, FontRequest{"FS Hindi", 11});
    cmbGrammar->clear();
    for (int n = 1; n <= 24; ++n)
        AddStoredItem(cmbGrammar, DictText(s_, std::to_string(n)));
    AddStoredItem(cmbGrammar, ObservationsItem());
    cmbGrammar->setCurrentIndex(0);
    cmbGrammar_Click();

    // The introduction, over the first topic.
    cmbLanguage_Click();
    txtHeading->move(TwipRect(6530, 1500, 0, 0).topLeft());
    StoreInputs();
    tmrFooter->start();
}

// ---- the text panel ----

void MainWindow::cmbLanguage_Click() {
    s_.Files->DictionaryRecordset->Index("ID");
    TableRecordset& dec = *s_.Files->DecRecordset;
    // An empty introduction table leaves the panel empty.
    const bool hasIntro = dec.HasCurrentRow();
    if (cmbLanguage->currentText() == "Hindi") {
        SetStoredFont(txtPanel, FontRequest{"Sulekh", 15});
        SetStoredText(txtPanel,
                      BoxLineBreaks("\r\n\r\n" + (hasIntro ? StoredHindiToCodes(dec.Field("dec_h").Text())
                                                           : std::string())));
        SetStoredFont(txtHeading, FontRequest{"Sulekh", 18, true});
        s_.Style.HindiOutput = true;
    } else {
        SetStoredFont(txtPanel, FontRequest{"Arial", 11});
        SetStoredText(txtPanel,
                      BoxLineBreaks("\r\n\r\n\r\n" + (hasIntro ? dec.Field("dec_e").Text() : std::string())));
        SetStoredFont(txtHeading, FontRequest{"Arial", 14, true});
        s_.Style.HindiOutput = false;
    }
    SetHeadingColour(txtHeading);
    SetStoredText(txtHeading, DictText(s_, "DIS"));
}

void MainWindow::cmbGrammar_Click() {
    cmbGrammar_Change();
}

void MainWindow::cmbGrammar_Change() {
    s_.Files->DictionaryRecordset->Index("ID");
    if (cmbLanguage->currentText() != "Hindi") {
        SetStoredFont(txtPanel, FontRequest{"Arial", 10});
        SetStoredFont(txtHeading, FontRequest{"Arial", 14, true});
        SetHeadingColour(txtHeading);
        s_.Style.HindiOutput = false;
        return;
    }
    SetStoredFont(txtPanel, FontRequest{"FS Hindi", 13});
    s_.Style.HindiOutput = true;
    const int n = cmbGrammar->currentIndex() + 1;
    std::string heading;
    if (n >= 1 && n <= 24) {
        SetStoredText(txtPanel, BoxLineBreaks("\r\n\r\n\r\n" + GetGrammarText(s_, std::to_string(n))));
        heading = DictText(s_, std::to_string(n));
    } else {
        observations_ = "\r\n\r\n";
        ObservationNo = 1;
        SetStoredText(txtPanel, BoxLineBreaks(observations_));
        ShowChartObservations();
        heading = ObservationsHeading();
    }
    SetStoredFont(txtHeading, FontRequest{"FS Hindi", 15, true});
    SetHeadingColour(txtHeading);
    SetStoredText(txtHeading, heading);
}

// ---- hand-over and Proceed ----

void MainWindow::CopyInputsToHoroscopeForm() {
    StoreInputs();
    HoroscopeForm& form = horoscope_->Touch();
    // The zone's places are read before the form changes: a places file that
    // another program holds stops the hand-over with the form as it was.
    form.ReadZoneListsAgain();
    ZonePlacePanel& to = *form.Panel(0);
    const QString zone = Panel(0)->cmbZones->Text();
    ZonePlacePanel::PlaceList places = to.ReadPlaces(to.cmbZones->BoundValueOf(zone));
    UseChosenNode();
    form.txtName(0)->setText(txtName(0)->text());
    form.txtDOB(0)->setText(txtDOB(0)->currentText());
    form.txtTOB(0)->setText(txtTOB(0)->text());
    form.txtVFrom->setText(txtVFrom->text());
    form.txtVYears->setText(txtVYears->text());
    ChooseText(form.cmbAyanamsa, S(cmbAyanamsa->currentText()));
    ChooseText(form.cmbLanguage, S(cmbLanguage->currentText()));
    // The place goes by its id: two places of a zone may share a name.
    to.Show(zone, std::move(places), Panel(0)->cmbPlaces->BoundText(), Panel(0)->cmbPlaces->Text());
    ChooseText(form.cmbSex(0), S(cmbSex(0)->currentText()));
    for (int k = 0; k <= 2; ++k)
        ChooseText(form.cmbWTC(k), S(cmbWTC(k)->currentText()));
    form.StoreInputs();
}

void MainWindow::UseChosenNode() {
    // The horoscope form's load reads the stored setting; the box is what the user chose.
    s_.TrueRahu = RahuKetu->currentText() == "True";
}

bool MainWindow::NativeReady() {
    if (!DateAndTimeReady()) return false;
    StoreInputs();
    if (!IsChosen(s_.Main.ZoneId) || !IsChosen(s_.Main.PlaceId)) {
        Tell(s_, "Choose a time zone and a birth place.");
        return false;
    }
    return ChoicesReady();
}

bool MainWindow::ChoicesReady() {
    // A birth-data file may leave these lists without a choice.
    std::string missing;
    if (cmbWTC(0)->currentIndex() < 0 || cmbWTC(1)->currentIndex() < 0 || cmbWTC(2)->currentIndex() < 0)
        missing = "Choose the war/summer time correction.";
    else if (cmbAyanamsa->currentIndex() < 0)
        missing = "Choose an ayanamsa.";
    if (missing.empty()) return true;
    Tell(s_, missing);
    return false;
}

bool MainWindow::AnnualYearIsNumber(const std::string& yearText, int birthYear) {
    if (YearNumberIn(yearText, 0, 9999)) return true;
    Tell(s_, "The year \"" + yearText + "\" is not a whole number: " + AnnualYearsHeld(s_, birthYear));
    return false;
}

bool MainWindow::AnnualYearAvailable(const std::string& yearText, int birthYear) {
    if (!AnnualYearIsNumber(yearText, birthYear)) return false;
    const std::string missing = MissingAnnualChart(s_, std::stoi(yearText), 1, birthYear);
    if (missing.empty()) return true;
    Tell(s_, missing);
    return false;
}

int MainWindow::NativeBirthYear() const {
    Int16 day = 0, month = 0;
    Int32 year = 0;
    ParseBirthDate(s_.Main.DOB, day, month, year);
    return year;
}

bool MainWindow::DateAndTimeReady() {
    if (!ReadDateText(S(txtDOB(0)->currentText()))) {
        RefuseDate();
        txtDOB(0)->setFocus();
        return false;
    }
    if (!ReadTimeText(S(txtTOB(0)->text()))) {
        RefuseTime();
        txtTOB(0)->setFocus();
        return false;
    }
    return true;
}

void MainWindow::RefuseDate() {
    const QScopedValueRollback refusing(refusingDate_, true);
    Tell(s_, "Invalid Date");
}

void MainWindow::RefuseTime() {
    const QScopedValueRollback refusing(refusingTime_, true);
    Tell(s_, "Invalid Time");
}

void MainWindow::CmdProceed_Click() {
    // Without a readable date and time, a zone and a place the form could
    // only open empty.
    if (!NativeReady()) return;
    CopyInputsToHoroscopeForm();
    QPointer<HoroscopeForm> form = horoscope_->Form();
    if (!form) return;
    // The form's load drew its charts from its own defaults, before the hand-over.
    form->ShowOnScreen();
    ShowHoroscopeForm(*form);
}

void MainWindow::lblPrediction_Click() {
    CmdProceed_Click();
}

// ---- the date box and its calendar ----

void MainWindow::txtDOB_DropDown() {
    txtDOB_Click();
}

void MainWindow::txtDOB_Click() {
    // Escape gives the focus back to the date box, whose text the user may then correct.
    txtDOB(0)->setFocus();
    calDOB_GotFocus();
    calDOB->move(Client->mapToGlobal(TwipRect(3720, 2760, 0, 0).topLeft()));
    calDOB->show();
    calDOB->raise();
    calDOB->setFocus(Qt::PopupFocusReason);
}

void MainWindow::calDOB_GotFocus() {
    // The date in the box, so that a look at the calendar costs nothing.
    const auto typed = ReadDateText(S(txtDOB(0)->currentText()));
    const CalendarDate shown = typed ? *typed : Today(s_);
    calDOB->setSelectedDate(QDate(shown.Year, shown.Month, shown.Day));
}

void MainWindow::calDOB_Click(const QDate& day) {
    txtDOB(0)->setEditText("");
    txtDOB(0)->setEditText(Q(LongDateText({day.year(), day.month(), day.day()})));
    calDOB->hide();
    txtDOB_LostFocus();
}

void MainWindow::txtDOB_LostFocus() {
    // Opening the calendar is no leaving of the box: its date is checked
    // when a day is chosen or the focus goes elsewhere.
    if (calDOB->isVisible() || refusingDate_) return;
    const auto text = CheckedDateText(S(txtDOB(0)->currentText()));
    if (!text) {
        RefuseDate();
        txtDOB_Click();
        return;
    }
    txtDOB(0)->setEditText(Q(*text));
}

void MainWindow::txtTOB_LostFocus() {
    if (refusingTime_) return;
    const auto text = CheckedTimeText(S(txtTOB(0)->text()));
    if (!text) {
        RefuseTime();
        txtTOB(0)->setFocus();
        return;
    }
    txtTOB(0)->setText(Q(*text));
}

// ---- the hover menu ----

void MainWindow::ShowChartLabels(bool on) {
    for (QLabel* l : {lblLagna, lblNavmansh, lblChandra, lblNirnaya, lblVKundli}) {
        l->setVisible(on);
        if (on) l->raise();
    }
}

void MainWindow::lblKundli_MouseMove() {
    Underline(lblKundli, true);
    ShowChartLabels(true);
}

void MainWindow::lblPrediction_MouseMove() {
    Underline(lblPrediction, true);
    ShowChartLabels(false);
}

void MainWindow::lblPlanet_MouseMove() {
    Underline(lblPlanet, true);
    ShowChartLabels(false);
}

void MainWindow::lblPrint_MouseMove() {
    Underline(lblPrint, true);
}

void MainWindow::lblDic_MouseMove() {
    Underline(lblDic, true);
}

void MainWindow::Form_MouseMove() {
    for (QLabel* l : {lblKundli, lblPrint, lblPrediction, lblPlanet, lblDic})
        Underline(l, false);
    ShowChartLabels(false);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        // A move over a label or a box reaches the window too; only its own
        // background counts as the window's.
        const auto* move = static_cast<QMouseEvent*>(event);
        if (watched == Client && !Client->childAt(move->position().toPoint())) Form_MouseMove();
        if (watched == lblKundli) lblKundli_MouseMove();
        if (watched == lblPrediction) lblPrediction_MouseMove();
        if (watched == lblPlanet) lblPlanet_MouseMove();
        if (watched == lblPrint) lblPrint_MouseMove();
        if (watched == lblDic) lblDic_MouseMove();
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblPrediction) Handle([this] { lblPrediction_Click(); });
        if (watched == lblPrint) Handle([this] { lblPrint_Click(); });
        if (watched == lblDic) Handle([this] { lblDic_Click(); });
        if (watched == lblLagna) Handle([this] { lblLagna_Click(); });
        if (watched == lblChandra) Handle([this] { lblChandra_Click(); });
        if (watched == lblNavmansh) Handle([this] { lblNavmansh_Click(); });
        if (watched == lblNirnaya) Handle([this] { lblNirnaya_Click(); });
        if (watched == lblVKundli) Handle([this] { lblVKundli_Click(); });
        if (watched == lblWebsite) Handle([this] { lblWebsite_Click(); });
        if (watched == lblMail) Handle([this] { lblMail_Click(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- footer, size, closing ----

void MainWindow::tmrFooter_Timer() {
    const int widthTwips = Client->width() * 15;
    if (footerLeft_ <= FooterStart) footerLeft_ = widthTwips;
    footerLeft_ -= 20;
    lblFooter->move(footerLeft_ / 15, lblFooter->y());
}

void MainWindow::Form_Resize() {
    shpFooterBar->resize(Client->width(), shpFooterBar->height());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    Handle([this] { Form_Unload(); });
}

void MainWindow::Form_Unload() {
    if (!logOut_) {
        logOut_ = new ExitConfirmation(this);
        logOut_->setAttribute(Qt::WA_DeleteOnClose);
        logOut_->EndProgram = [this] {
            if (EndProgram) EndProgram();
        };
    }
    logOut_->show();
    logOut_->raise();
    // Alt+Y, Alt+N and Enter belong to the confirmation while it is open.
    logOut_->activateWindow();
    logOut_->cmdYes->setFocus(Qt::ActiveWindowFocusReason);
}

void MainWindow::ShowExitConfirmationModal() {
    ExitConfirmation confirm(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this);
    confirm.EndProgram = [this] {
        if (EndProgram) EndProgram();
    };
    confirm.exec();
}

ExitConfirmation* MainWindow::LogOut() const {
    return logOut_.data();
}

void MainWindow::mnuFiel_Exit_Click() {
    Form_Unload();
}

void MainWindow::mnuSetting_Time_Click() {
    PlaceSearch::ShowModal({s_, s_, s_.Hooks.ZoneLists}, this, PlaceSearch::Mode::Countries);
    ReadZoneListsAgain();
}

void MainWindow::mnuSetting_Place_Click() {
    PlaceSearch::ShowModal({s_, s_, s_.Hooks.ZoneLists}, this, PlaceSearch::Mode::Places);
    ReadZoneListsAgain();
}

void MainWindow::mnuFile_Setting_Click() {
    if (!settings_) settings_ = std::make_unique<MasterSettings>(s_, s_.Main, settingsFile_, this);
    settings_->exec();
    settings_.reset();
    ChooseText(RahuKetu, s_.Main.RahuKetu);
}

// ---- birth-data files, help and links ----

void MainWindow::mnuFile_New_Click() {
    fileMenu_->mnuFile_New_Click();
}

void MainWindow::mnuFile_Open_Click() {
    fileMenu_->mnuFile_Open_Click();
}

void MainWindow::mnuFile_Save_Click() {
    fileMenu_->mnuFile_Save_Click();
}

void MainWindow::mnuFile_SaveAs_Click() {
    fileMenu_->mnuFile_SaveAs_Click();
}

void MainWindow::mnuFile_PrintSetup_Click() {
    fileMenu_->mnuFile_PrintSetup_Click();
}

void MainWindow::mnuHelp_Click() {
    shell_->mnuHelp_Click();
}

void MainWindow::mnuOps_Click() {
    shell_->mnuOps_Click();
}

void MainWindow::lblWebsite_Click() {
    shell_->lblWebsite_Click();
}

void MainWindow::lblMail_Click() {
    shell_->lblMail_Click();
}

} // namespace tormuna

#pragma once
// The main window: the native's birth data, the hover menu of chart and
// report commands, the text panel with the introduction and the grammar
// topics, and the menus that open the other windows.
#include "common/Array.h"
#include "engine/ChartPlacement.h"
#include "horoscope/HoroscopeFormHost.h"
#include "horoscope/ZonePlacePanel.h"
#include "platform/db/DataControl.h"
#include "platform/db/DataFiles.h"
#include "session/Session.h"

#include <QComboBox>
#include <QMainWindow>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCalendarWidget;
class QDate;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTimer;

namespace tormuna {

class BirthDataFileMenu;
class ChartWindow;
class ExitConfirmation;
class HoroscopeForm;
class ShellWindows;
class MasterSettings;
class PreviewWindow;
class Surface;

// The birth-date box: typed into, with a drop-down button that opens the calendar.
class DateCombo : public QComboBox {
public:
    explicit DateCombo(QWidget* parent = nullptr);
    void showPopup() override;
    std::function<void()> DropDown;
};

class MainWindow : public QMainWindow {
public:
    MainWindow(Session& s, DataFileLocations where, QWidget* parent = nullptr);
    ~MainWindow() override;

    void Form_Load();

    // The native's inputs into the horoscope form, loading it first.
    void CopyInputsToHoroscopeForm();
    void CmdProceed_Click();
    void lblPrediction_Click();

    // The chart, print and dictionary commands of the hover menu.
    void lblLagna_Click();
    void lblChandra_Click();
    void lblNavmansh_Click();
    void lblNirnaya_Click();
    void lblVKundli_Click();
    void lblPrint_Click();
    void lblDic_Click();
    // Computes the native's chart and shows one chart of it in the chart window.
    void ShowChartWindow(const std::string& caption, Int16 chartNo, const std::function<std::string()>& title,
                         bool showLagna, void (*workChartStep)(ChartData&));
    // The numbered observations on the native's chart into the text panel.
    void ShowChartObservations();

    void cmbLanguage_Click();
    void cmbGrammar_Click();
    void cmbGrammar_Change();

    void txtDOB_DropDown();
    void txtDOB_Click();
    void calDOB_GotFocus();
    void calDOB_Click(const QDate& day);
    void txtDOB_LostFocus();
    void txtTOB_LostFocus();

    void lblKundli_MouseMove();
    void lblPrediction_MouseMove();
    void lblPlanet_MouseMove();
    void lblPrint_MouseMove();
    void lblDic_MouseMove();
    void Form_MouseMove();

    void tmrFooter_Timer();
    void Form_Resize();
    // Every attempt to close the window shows the exit confirmation instead.
    void Form_Unload();

    void mnuFiel_Exit_Click();
    void mnuSetting_Time_Click();
    void mnuSetting_Place_Click();
    void mnuFile_Setting_Click();
    void mnuFile_New_Click();
    void mnuFile_Open_Click();
    void mnuFile_Save_Click();
    void mnuFile_SaveAs_Click();
    void mnuFile_PrintSetup_Click();
    void mnuHelp_Click();
    void mnuOps_Click();
    void lblWebsite_Click();
    void lblMail_Click();

    // The controls into the session's model of the window.
    void StoreInputs();

    HoroscopeFormHost& FormHost() { return *horoscope_; }
    BirthDataFileMenu& FileMenu() { return *fileMenu_; }
    ShellWindows& Shell() { return *shell_; }
    // The modeless exit confirmation while it is open.
    ExitConfirmation* LogOut() const;

    // Shows the horoscope form modally (exec by default).
    std::function<void(HoroscopeForm&)> ShowHoroscopeForm;
    // What the confirmation's "Yes" does (quits the application by default).
    std::function<void()> EndProgram;
    // Shows a chart window modally (exec by default).
    std::function<void(ChartWindow&)> ShowKundli;
    // Shows the preview modally (exec by default).
    std::function<void(PreviewWindow&)> ShowPreview;

    QWidget* Client;
    QLabel* lblKundli;
    QLabel* lblPrediction;
    QLabel* lblPlanet;
    QLabel* lblPrint;
    QLabel* lblDic;
    QLabel* lblLagna;
    QLabel* lblNavmansh;
    QLabel* lblChandra;
    QLabel* lblNirnaya;
    QLabel* lblVKundli;

    Array<QLineEdit*, 0, 0> txtName;
    Array<DateCombo*, 0, 0> txtDOB;
    QCalendarWidget* calDOB;
    Array<QLineEdit*, 0, 0> txtTOB;
    Array<QComboBox*, 0, 0> cmbSex;
    Array<QComboBox*, 0, 2> cmbWTC;
    Array<ZonePlacePanel*, 0, 0> Panel;
    DataControl Zones;
    QComboBox* cmbAyanamsa;
    QComboBox* RahuKetu;
    QComboBox* cmbLanguage;
    QComboBox* cmbGrammar;
    QComboBox* cmbPrint;
    QLineEdit* txtVFrom;
    QLineEdit* txtVYears;
    QPushButton* CmdProceed;
    QPlainTextEdit* txtPanel;
    QLineEdit* txtHeading;
    QFrame* shpFooterBar;
    QLabel* lblFooter;
    QTimer* tmrFooter;
    QLabel* lblWebsite; // the maker's web page
    QLabel* lblMail;    // the maker's enquiry mail

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Handle(const std::function<void()>& handler);
    // The constructor's steps, called in this order: the order of creation is
    // the default Tab order, and the order of connection the order in which
    // a signal's handlers run.
    void BuildHelpers();
    void BuildClientAndMenus();
    void BuildMenus();
    void BuildHoverMenu();
    void BuildBirthDataBoxes();
    void BuildOptionFrame();
    void BuildCalendar();
    void SetInputTabOrder();
    void BuildTextPanel();
    void BuildLinksAndFooter();
    void ConnectCommands();
    void WatchInputBoxes();
    void StoreEveryChange();
    void FollowZoneLists();
    // Reads the zone and place lists again when a places window changed them
    // and they could not be read then.
    void ReadZoneListsAgain();
    void ShowChartLabels(bool on);
    void ShowExitConfirmationModal();
    // After the preview's Edit Data: the window active, its name box focused.
    void TakeBackTheKeyboard();
    // Hand-over, engine and generator: the native's chart; false when there
    // is no chart at all.
    bool ComputeNativeChart();
    // The native's chart, and the canvas in the font of the chosen language.
    bool ChartWindowPrelude(Surface& canvas);
    // The annual chart window's drawing; false when there is nothing to show.
    bool DrawAnnualChartWindow(ChartWindow& window, Surface& canvas);
    // The native's chart needs a readable birth date and time, a zone, a
    // place, the war-time correction and the ayanamsa; false, after saying
    // which is missing, without them.
    bool NativeReady();
    bool ChoicesReady();
    // The date and time boxes read as a date and a time; false, after one
    // message and with the focus back in the box, when one does not. The
    // calendar stays shut and the box keeps its text.
    bool DateAndTimeReady();
    // "Invalid Date" or "Invalid Time", once: the box losing the focus to the
    // message is no second mistake.
    void RefuseDate();
    void RefuseTime();
    // Whether the first annual year is a number at all; says so when not.
    bool AnnualYearIsNumber(const std::string& yearText, int birthYear);
    // The Rahu/Ketu box decides the node of every chart computed from here.
    void UseChosenNode();
    // Whether the annual-chart table holds the year; says which years it
    // holds when not.
    bool AnnualYearAvailable(const std::string& yearText, int birthYear);
    // The year of the native's birth date as the main window holds it.
    int NativeBirthYear() const;
    void AppendChartObservations(const ChartPlacement& birth);
    void AppendObservations(const std::vector<std::string>& sentences);

    Session& s_;
    DataFileLocations where_;
    std::filesystem::path settingsFile_;
    std::unique_ptr<HoroscopeFormHost> horoscope_;
    std::unique_ptr<MasterSettings> settings_;
    std::unique_ptr<BirthDataFileMenu> fileMenu_;
    std::unique_ptr<ShellWindows> shell_;
    QPointer<ExitConfirmation> logOut_;
    int footerLeft_ = -5760; // twips
    Int16 ObservationNo = 0;
    // A date or time message is up: the check that a change of focus queued
    // meanwhile would say the same again.
    bool zoneListsStale_ = false;
    bool refusingDate_ = false;
    bool refusingTime_ = false;
    std::string observations_;
};

} // namespace tormuna

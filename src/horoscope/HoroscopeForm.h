#pragma once
// The horoscope form: one set of birth data (filled by the main window's
// hand-over, its boxes parked above the visible area), the report commands
// and the form's own charts and planet texts.
#include "common/Array.h"
#include "engine/ChartPlacement.h"
#include "horoscope/ZonePlacePanel.h"
#include "platform/db/DataControl.h"
#include "platform/db/DataFiles.h"
#include "report/PreviewWindow.h"
#include "session/Session.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tormuna {

class ImageSurface;
class PreviewWindow;

class HoroscopeForm : public QDialog {
public:
    // settingsFile: the settings file the load reads, the main window's.
    HoroscopeForm(Session& s, DataFileLocations where, std::filesystem::path settingsFile,
                  QWidget* owner = nullptr);
    ~HoroscopeForm() override;

    void Form_Load();
    void mnuHelp_Click();
    // After the hand-over: the year list and the on-screen charts and planet
    // texts of the native, or one message saying what stands in the way.
    void ShowOnScreen();

    void cmdHoro_Click();
    // The horoscope report into the preview's lists, the chart computed and
    // the first page drawn on the preview's canvas; shows nothing.
    void GenerateHoroscope(PreviewWindow& preview);

    // The combined and the annual-chart reports.
    void cmdBoth_Click();
    void cmdVarshaPhal_Click();
    void GenerateVarshaphal();

    // The on-screen Zorvath and annual charts and the planet texts below them.
    void tbMode_Click(int Index);
    void cmbVYear_Click();
    void cmbVYear_GotFocus();
    void cmbGraha_Click();
    void cmbGraha_GotFocus();
    void cmbVGraha_Click();
    ImageSurface& PreviewPic();
    ImageSurface& ChartCanvas();

    void txtDOB_LostFocus(int Index);
    void txtTOB_LostFocus(int Index);
    void txtVFrom_LostFocus();
    void txtVYears_LostFocus();
    void txtYoginiFrom_LostFocus();

    void mnuFileExit_Click();
    void mnuLatLong_Click();
    void mnuPlace_Click();
    void mnuFilePageSetup_Click();
    void mnu_Exit_Click();

    // The controls into the session's model of the form.
    void StoreInputs();

    // Shows the report modally (exec by default).
    std::function<void(PreviewWindow&)> ShowPreview;
    // The menus of every preview this form opens.
    PreviewActions PreviewMenus;
    // The Help menu: the About box of the program.
    std::function<void()> ShowAbout;
    // Runs once when the form is closed: it is then unloaded.
    std::function<void()> Unloaded;

    QMenuBar* Menu;
    QWidget* Client;

    // The two persons' panels (parked above the visible area).
    Array<QLineEdit*, 0, 1> txtName;
    Array<QLineEdit*, 0, 1> txtDOB;
    Array<QLineEdit*, 0, 1> txtTOB;
    Array<QComboBox*, 0, 1> cmbSex;
    Array<QComboBox*, 0, 5> cmbWTC; // 3i sign, 3i + 1 hours, 3i + 2 minutes
    Array<ZonePlacePanel*, 0, 1> Panel;
    DataControl Zones;

    QRadioButton* tbMode0;
    QGroupBox* fraOptions;
    QComboBox* cmbCharting;
    QLineEdit* txtYoginiFrom;
    QGroupBox* frameVarshPhal;
    QComboBox* cmbAyanamsa;
    QComboBox* cmbLanguage;
    QComboBox* RahuKetu;
    QLineEdit* txtVFrom;
    QLineEdit* txtVYears;

    // The visible part.
    QWidget* demoPic;
    QGroupBox* fraHoroscope;
    QPushButton* cmdHoro;
    QPushButton* cmdVarsha;
    QPushButton* cmdBoth;
    QWidget* picChart;
    QComboBox* cmbVYear;
    QComboBox* cmbGraha;
    QComboBox* cmbVGraha;
    QPlainTextEdit* txtHGraha;
    QPlainTextEdit* txtVGraha;

    // Closing unloads the form.
    void done(int result) override;

    // Reads the zone and place lists again when a places window changed them
    // and they could not be read then.
    void ReadZoneListsAgain();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool StoreInputsWithOwnPlace();
    void ShowAnnualReport(PreviewWindow& preview);
    void Handle(const std::function<void()>& handler);
    void FillYears(long first, long count);
    // The constructor's steps, called in this order: the order of creation is
    // the default Tab order, and the order of connection the order in which
    // a signal's handlers run.
    void BuildMenuAndClient();
    void BuildParkedInputs();
    void BuildPanel(int i, int top);
    void BuildChartFrame();
    void BuildPlanetChoosers();
    void BuildCanvasesAndCommands();
    void ParkAndSetTabOrder();
    void WatchInputBoxes();
    void StoreEveryChange();
    void FollowZoneLists();
    // The prediction and remedy of the planet in its house of chart.
    void ShowPlanetHouseText(QPlainTextEdit* box, const std::string& planet, const ChartPlacement& chart);
    void SetPlanetTextFont(QPlainTextEdit* box);
    // An empty text box that says why it is empty.
    void ShowNoText(QPlainTextEdit* box, const std::string& reason);
    void Refuse(const std::string& message, QWidget* box);
    void DrawDefaults();
    void ShowAnnualText();
    void ClearDisplay();
    void CheckAnnualYears();
    void SayYearsWithoutAnnualChart();
    // A message shown once in one action of the user, however many redraws it causes.
    void Tell(const std::string& message);

    Session& s_;
    DataFileLocations where_;
    std::filesystem::path settingsFile_;
    bool unloaded_ = false;
    bool zoneListsStale_ = false;
    // Set from the moment the form starts to close.
    bool closing_ = false;
    // While the load draws from its defaults: no message about a birth the
    // user never gave.
    bool drawingDefaults_ = false;
    // The annual chart of the chosen year, while it is on screen.
    std::optional<ChartPlacement> annual_;
    // Why there is none, while there is none.
    std::string noAnnualReason_;
    int handlerDepth_ = 0;
    std::set<std::string> told_;
    std::unique_ptr<ImageSurface> previewPic_;
    std::unique_ptr<ImageSurface> chartCanvas_;
    QWidget* previewPicView_ = nullptr;
    QWidget* chartView_ = nullptr;
};

} // namespace tormuna

#pragma once
// "Master Settings": the margins, the border picture, the owner's footer
// lines and the Rahu/Ketu choice, kept in the per-user settings store.
#include "output/ReportSession.h"
#include "output/SettingsStore.h"
#include "output/windows/WindowModels.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tormuna {

class MasterSettings : public QDialog {
    Q_OBJECT
public:
    // settingsFile: where OK saves the nine keys. Closing leaves the Rahu/Ketu
    // choice in main.
    MasterSettings(ReportSession& s, MainWindowInputs& main, std::filesystem::path settingsFile,
                   QWidget* parent = nullptr);
    ~MasterSettings() override;

    // The open-file dialog of "&Change": given the filter, the chosen file,
    // or nothing when cancelled.
    std::function<std::optional<std::string>(QWidget* owner, const QString& filter)> OpenFileDialog;

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdChangeBorder_Click();
    void txtLMargin_LostFocus();
    void txtTMargin_LostFocus();
    void txtFooterTop_LostFocus();
    void Form_Unload();

    QGroupBox* fraFooter;
    QGroupBox* fraBorder;
    QGroupBox* fraRahuKetu;
    QGroupBox* fraSample1;
    QLineEdit* txtName;
    QLineEdit* txtAddr;
    QLineEdit* txtPhones;
    QComboBox* cmbRahuKetu;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLineEdit* txtLMargin;
    QLineEdit* txtTMargin;
    QLineEdit* txtFooterTop;
    QLabel* picBorder;
    QLineEdit* txtPicture;
    QCheckBox* chkPrint;
    QPushButton* cmdChangeBorder;
    QLabel* lblMarginsNote;

    static const char* const BorderFilter;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void Guard(const std::function<void()>& handler);
    // The limits of the margins and footer top on the session's paper.
    PrintLimits Limits() const;
    // Tells the allowed range of a box whose value was replaced.
    void OutOfRange(const std::string& what, double lo, double hi, const std::string& paper = {});
    // The range checks; true when the box held a value in range.
    bool CheckMargin(QLineEdit* box, double inForceTwips, double lo, double hi, const std::string& what);
    bool CheckLeftMargin();
    bool CheckTopMargin();
    bool CheckFooterTop();

    ReportSession& s_;
    MainWindowInputs& main_;
    std::filesystem::path settingsFile_;
    bool unloaded_ = false;
};

} // namespace tormuna

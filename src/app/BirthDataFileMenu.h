#pragma once
// The main window's File menu: the native's inputs saved to and read back
// from birth-data files, and the printer set-up.
#include "app/BirthDataFile.h"

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace tormuna {

struct Session;
class MainWindow;

class BirthDataFileMenu {
public:
    BirthDataFileMenu(Session& s, MainWindow& main);

    void mnuFile_New_Click();
    void mnuFile_Open_Click();
    void mnuFile_Save_Click();
    void mnuFile_SaveAs_Click();
    void mnuFile_PrintSetup_Click();

    // The main window's boxes as the file keeps them, and back.
    BirthDataFields Fields() const;
    void Apply(const BirthDataFields& f);

    // The full path of the file last saved or opened; empty after New.
    QString CurrentFileName;

    struct DialogRequest {
        QString Title;
        QString FileName; // the name offered
        QString Filter;   // the file dialog's filters, the first chosen, separated by ";;"
    };
    // The file dialogs; an empty result is a cancel.
    std::function<QString(QWidget* owner, const DialogRequest&)> SaveDialog;
    std::function<QString(QWidget* owner, const DialogRequest&)> OpenDialog;
    // The printer set-up dialog on the session's printer, which keeps what
    // the user chooses; false when cancelled.
    std::function<bool(QPrinter& printer, QWidget* owner)> PrinterSetup;

private:
    // The folder of the file last saved or opened; at first the user's documents.
    QString StartFolder() const;
    BirthDataLists Lists() const;
    // Whether the places file holds a place of that id, in any zone.
    bool PlaceExists(const std::string& id);
    // Keeps the ids of a file that the places file does not hold, and says so.
    void KeepUnknownIds(const BirthDataFields& f, const QString& path);

    Session& s_;
    MainWindow& main_;
    QString lastDialogName_;
    // Ids read from a file and not found in the places file: saved again as
    // they were until the user chooses a zone or place of their own.
    std::string keptZoneId_;
    std::string keptPlaceId_;
    bool watchingChoices_ = false;
    // Whether the places file holds the place of the file last opened, in any zone.
    bool placeFound_ = false;
};

} // namespace tormuna

#include "app/BirthDataFileMenu.h"

#include "app/MainWindow.h"
#include "output/windows/PrinterSetup.h"
#include "platform/db/DataFiles.h"
#include "platform/db/TableRecordset.h"
#include "platform/files/SaveFile.h"
#include "platform/surface/PrinterChoice.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/FileDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTextBoundaryFinder>

#include <charconv>
#include <climits>

namespace tormuna {

namespace {

const char* const Filter = "Zorvath Data Files (*.ZVB)";
// A file is saved under the name typed, with no extension: Open offers every
// file too, so that one just saved can be found.
const char* const OpenFilters = "Zorvath Data Files (*.ZVB);;All Files (*)";

// The row of a list whose bound column holds the id; -1 for none.
long RowOfId(const QueryResult& rows, const char* idColumn, const std::string& id) {
    const int column = rows.FieldIndex(idColumn);
    if (column < 0 || id.empty()) return -1;
    for (long r = 0; r < rows.RecordCount(); ++r)
        if (rows.Row(r)[static_cast<std::size_t>(column)].Text() == id) return r;
    return -1;
}

std::string CellText(const QueryResult& rows, long row, const char* column) {
    return rows.Row(row)[static_cast<std::size_t>(rows.FieldIndex(column))].Text();
}

// The file dialog greys Save, with no reason given, for a name longer than the
// system allows; the suggestion is cut at a whole letter to fit in NAME_MAX bytes.
QString FittingFileName(const QString& name) {
    if (name.toUtf8().size() <= NAME_MAX) return name;
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, name);
    qsizetype fits = 0;
    for (qsizetype at = letters.toNextBoundary(); at > 0; at = letters.toNextBoundary()) {
        if (name.left(at).toUtf8().size() > NAME_MAX) break;
        fits = at;
    }
    return name.left(fits);
}

} // namespace

BirthDataFileMenu::BirthDataFileMenu(Session& s, MainWindow& main) : s_(s), main_(main) {
    // Names are used as typed: no extension is added.
    SaveDialog = [](QWidget* owner, const DialogRequest& r) {
        return AskFileName(owner, FileDialogMode::Save, r.Title, r.FileName, r.Filter);
    };
    OpenDialog = [](QWidget* owner, const DialogRequest& r) {
        return AskFileName(owner, FileDialogMode::Open, r.Title, r.FileName, r.Filter);
    };
    PrinterSetup = [](QPrinter& printer, QWidget* owner) {
        return PrinterSetupDialog(printer, owner, "Page Setup", "&OK");
    };
}

void BirthDataFileMenu::mnuFile_New_Click() {
    CurrentFileName.clear();
    main_.setWindowTitle("...New");
}

void BirthDataFileMenu::mnuFile_Save_Click() {
    QString target = CurrentFileName;
    if (target.isEmpty()) {
        target = SaveDialog(
            &main_,
            {"Save", QDir(StartFolder()).filePath(FittingFileName(main_.txtName(0)->text())), Filter});
        if (target.isEmpty()) return;
    }
    try {
        WriteBirthDataFile(target.toStdString(), Fields());
    } catch (const UnconfirmedWrite& e) {
        // The file holds the new bytes: it is the current file, with a warning.
        Tell(s_, e.what());
    } catch (const std::exception& e) {
        Tell(s_, std::string("Error Saving File\r\n") + e.what());
        return;
    }
    CurrentFileName = QFileInfo(target).absoluteFilePath();
    // Only a folder that took the file is offered again: a failed save into
    // /proc must not bring the next dialog back there.
    lastDialogName_ = CurrentFileName;
    main_.setWindowTitle(CurrentFileName);
}

void BirthDataFileMenu::mnuFile_SaveAs_Click() {
    const QString previous = CurrentFileName;
    CurrentFileName.clear();
    mnuFile_Save_Click();
    if (CurrentFileName.isEmpty()) CurrentFileName = previous;
}

void BirthDataFileMenu::mnuFile_Open_Click() {
    const QString path = OpenDialog(
        &main_, {"Open", lastDialogName_.isEmpty() ? StartFolder() : lastDialogName_, OpenFilters});
    if (path.isEmpty()) return;
    BirthDataFields f;
    // The whole file is read before any box changes: a bad file changes nothing.
    try {
        f = ReadBirthDataFile(path.toStdString(), Lists());
    } catch (const std::exception& e) {
        Tell(s_, std::string("Error Opening File\r\n") + e.what());
        return;
    }
    Apply(f);
    CurrentFileName = QFileInfo(path).absoluteFilePath();
    lastDialogName_ = CurrentFileName;
    main_.setWindowTitle(CurrentFileName);
    KeepUnknownIds(f, CurrentFileName);
}

void BirthDataFileMenu::KeepUnknownIds(const BirthDataFields& f, const QString& path) {
    ZonePlacePanel& panel = *main_.Panel(0);
    if (!watchingChoices_) {
        watchingChoices_ = true;
        QObject::connect(panel.cmbZones, &DBCombo::Change, &main_, [this] {
            keptZoneId_.clear();
            keptPlaceId_.clear();
        });
        QObject::connect(panel.cmbPlaces, &DBCombo::Change, &main_, [this] { keptPlaceId_.clear(); });
    }
    keptZoneId_ = panel.cmbZones->BoundText().IsNull() ? f.ZoneId : std::string();
    const bool placeUnchosen = panel.cmbPlaces->BoundText().IsNull();
    // A place of another zone than the file's is never saved with that zone.
    const bool otherZone = placeUnchosen && placeFound_ && keptZoneId_.empty();
    keptPlaceId_ = placeUnchosen && !otherZone ? f.PlaceId : std::string();
    if (otherZone)
        Tell(s_, "The place (id " + f.PlaceId + ") of " + path.toStdString() +
                     " is not a place of the time zone " + panel.cmbZones->Text().toStdString() +
                     "; choose the birth place.");
    const bool zoneMissing = !keptZoneId_.empty();
    const bool placeMissing = placeUnchosen && !placeFound_ && !f.PlaceId.empty();
    if (!zoneMissing && !placeMissing) return;
    std::string what;
    if (zoneMissing && placeMissing)
        what = "The time zone (id " + keptZoneId_ + ") and the place (id " + keptPlaceId_ + ")";
    else if (zoneMissing)
        what = "The time zone (id " + keptZoneId_ + ")";
    else
        what = "The place (id " + keptPlaceId_ + ")";
    const std::string places = s_.Files ? s_.Files->PlacesPath().string() : std::string("the places file");
    Tell(s_, what + " of " + path.toStdString() + " cannot be found in the places file " + places +
                 ". Saving keeps the file's ids until you choose " +
                 (zoneMissing ? "a time zone and place" : "a place") + ".");
}

void BirthDataFileMenu::mnuFile_PrintSetup_Click() {
    // A cancel is the user's choice and needs no word; a failure must be
    // told, or the user prints believing the choice was taken.
    try {
        PrinterSetup(SessionPrinter(s_.Printer), &main_);
    } catch (const std::exception& e) {
        Tell(s_, std::string("Printer Setup failed\r\n") + e.what(), Prompter::Icon::Exclamation);
    }
}

// Never the program's own folder, which an installed program cannot write.
QString BirthDataFileMenu::StartFolder() const {
    if (!lastDialogName_.isEmpty()) return QFileInfo(lastDialogName_).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

BirthDataLists BirthDataFileMenu::Lists() const {
    BirthDataLists l;
    l.Sex = main_.cmbSex(0)->count();
    for (int k = 0; k <= 2; ++k)
        l.WTC[k] = main_.cmbWTC(k)->count();
    l.Ayanamsa = main_.cmbAyanamsa->count();
    l.Language = main_.cmbLanguage->count();
    return l;
}

BirthDataFields BirthDataFileMenu::Fields() const {
    BirthDataFields f;
    f.Name = main_.txtName(0)->text().toStdString();
    f.DOB = main_.txtDOB(0)->currentText().toStdString();
    f.TOB = main_.txtTOB(0)->text().toStdString();
    f.Sex = main_.cmbSex(0)->currentIndex();
    f.ZoneId = main_.Panel(0)->cmbZones->BoundText().Text();
    f.PlaceId = main_.Panel(0)->cmbPlaces->BoundText().Text();
    if (f.ZoneId.empty()) f.ZoneId = keptZoneId_;
    if (f.PlaceId.empty()) f.PlaceId = keptPlaceId_;
    for (int k = 0; k <= 2; ++k)
        f.WTC[k] = main_.cmbWTC(k)->currentIndex();
    f.Ayanamsa = main_.cmbAyanamsa->currentIndex();
    f.Language = main_.cmbLanguage->currentIndex();
    f.VFrom = main_.txtVFrom->text().toStdString();
    f.VYears = main_.txtVYears->text().toStdString();
    return f;
}

void BirthDataFileMenu::Apply(const BirthDataFields& f) {
    // The zone's places are read before any box changes: a places file that
    // another program holds changes nothing, and the same Open tried again
    // does all of it. An id that is no longer in the places file leaves no
    // zone or no place chosen.
    ZonePlacePanel& panel = *main_.Panel(0);
    const QueryResult& zones = main_.Zones.Recordset();
    const long zoneRow = RowOfId(zones, "Country ID", f.ZoneId);
    const QString zoneText =
        zoneRow < 0 ? QString() : QString::fromStdString(CellText(zones, zoneRow, "CountryDesc"));
    ZonePlacePanel::PlaceList places = panel.ReadPlaces(panel.cmbZones->BoundValueOf(zoneText));
    // By its id: two places of a zone may share a name.
    const long placeRow = RowOfId(places.Rows, "Place ID", f.PlaceId);
    const DbValue placeId =
        placeRow < 0
            ? DbValue()
            : places.Rows.Row(placeRow)[static_cast<std::size_t>(places.Rows.FieldIndex("Place ID"))];
    placeFound_ = placeRow >= 0 || PlaceExists(f.PlaceId);

    auto q = [](const std::string& t) { return QString::fromStdString(t); };
    main_.txtName(0)->setText(q(f.Name));
    // Date and time are checked when the user next leaves their boxes.
    main_.txtDOB(0)->setEditText(q(f.DOB));
    main_.txtTOB(0)->setText(q(f.TOB));
    main_.cmbSex(0)->setCurrentIndex(f.Sex);
    panel.Show(zoneText, std::move(places), placeId);
    for (int k = 0; k <= 2; ++k)
        main_.cmbWTC(k)->setCurrentIndex(f.WTC[k]);
    main_.cmbAyanamsa->setCurrentIndex(f.Ayanamsa);
    main_.cmbLanguage->setCurrentIndex(f.Language);
    main_.cmbLanguage_Click();
    main_.txtVFrom->setText(q(f.VFrom));
    main_.txtVYears->setText(q(f.VYears));
    main_.StoreInputs();
}

bool BirthDataFileMenu::PlaceExists(const std::string& id) {
    long long number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    if (error != std::errc() || end != id.data() + id.size()) return false;
    TableRecordset& places = PlacesTable(s_);
    places.Index("PrimaryKey");
    places.Seek("=", {DbValue(number)});
    return !places.NoMatch();
}

} // namespace tormuna

/*
 * Shared helpers of the places windows. A stored coordinate is split into box texts, and typed
 * boxes are checked back into a stored text. They also word the delete question, delete a zone
 * with its places, give the save prompt, and write a row that is cancelled if the write fails.
 * Each zone write ends in ZonesChanged, which re-reads the registered zone lists.
 */
#include "places/PlacesForms.h"

#include "platform/db/TableRecordset.h"

namespace tormuna {

namespace {

// Pads a one-digit minute to two digits: 5 gives "05", while 50 stays "50".
std::string MinuteText(const Value& min) {
    std::string t = NumberText(min.Num());
    return t.size() == 1 ? "0" + t : t;
}

} // namespace

void PaintEditorBox(TextBox* box, const QColor& text) {
    QPalette p = box->palette();
    // The base is always pale yellow. The default QColor() is invalid, so without a given colour
    // the text keeps its own.
    p.setColor(QPalette::Base, QColor(255, 255, 192));
    if (text.isValid()) p.setColor(QPalette::Text, text);
    box->setPalette(p);
}

CoordinateParts ShownCoordinate(const std::string& stored) {
    Value deg, min, dir;
    ParseDegMinDir(Value(stored), deg, min, dir);
    CoordinateParts p;
    // Missing degrees stay an empty box rather than a 0.
    p.Deg = deg.IsEmpty() ? std::string() : NumberText(deg.Num());
    p.Min = MinuteText(min);
    p.Dir = dir.Text();
    return p;
}

bool TrimmedBlank(const std::string& name) {
    // Only spaces and tabs count as blank, so an empty name is blank too.
    return name.find_first_not_of(" \t") == std::string::npos;
}

std::string CheckedBoxes(const std::string& box, CoordinateKind kind, const std::string& deg,
                         const std::string& letter, const std::string& min) {
    const std::string typed = JoinCoordinate(deg, letter, min);
    if (const auto checked = CoordinateText::Read(typed, kind)) return checked->Text();
    std::string shown;
    // On refusal the filled parts are shown in box order: degrees, minutes, letter. So 75, an
    // empty minute box and X give "Longitude "75 X" can't be saved."; with all three empty the
    // message says "is empty" instead.
    for (const std::string* part : {&deg, &min, &letter})
        if (!part->empty()) shown += (shown.empty() ? "" : " ") + *part;
    const std::string what = shown.empty() ? box + " is empty." : box + " \"" + shown + "\" can't be saved.";
    throw Error(what + " Enter " + CoordinateForm(kind) + ".");
}

std::string ZoneDeleteQuestion(TableRecordset& countries) {
    const DbValue id = countries.Field("Country ID");
    const long long places = countries.Db()
                                 .OpenQuery("SELECT count(*) FROM Places WHERE \"Country ID\" = ?", {id})
                                 .Row(0)[0]
                                 .Integer();
    const std::string zone = ZoneListText(countries);
    if (places == 0) return "Are you sure to delete the time zone " + zone + "? It has no places.";
    return "Are you sure to delete the time zone " + zone + " and its " + std::to_string(places) +
           (places == 1 ? " place?" : " places?");
}

void DeleteZoneWithPlaces(const ZoneListRefreshers& zoneLists, TableRecordset& countries) {
    // The id is read while the zone is still current. The places go first, and the lists are
    // re-read only after the transaction has returned.
    const DbValue id = countries.Field("Country ID");
    Database& db = countries.Db();
    db.InTransaction([&] {
        db.Execute("DELETE FROM Places WHERE \"Country ID\" = ?", {id});
        countries.Delete();
    });
    ZonesChanged(zoneLists);
}

std::string NumberedError(const std::exception& e) {
    // Only database errors carry a number; any other exception gives its message alone.
    if (const auto* db = dynamic_cast<const DatabaseError*>(&e))
        return "Error " + std::to_string(db->Code()) + "\r\n" + e.what();
    return e.what();
}

void ZonesChanged(const ZoneListRefreshers& zoneLists) {
    // A copy: a listener may close a window, which stops its listening.
    const auto lists = zoneLists;
    // The write is saved whatever a list meets (another program's lock): a
    // window whose lists could not be read again reads them once its places
    // window has closed, and says then what stops it.
    for (const auto& [window, refresh] : lists)
        if (refresh) try {
                refresh();
            } catch (const std::exception&) {
            }
}

SavePromptResult SavePrompt(const Services& s, bool changed, const std::function<void()>& save) {
    // An unchanged record goes on without a question. A save that throws leaves by its exception,
    // so Saved means the write went through. Any answer but Yes or No cancels.
    if (!changed) return SavePromptResult::GoOn;
    switch (Ask(s, "Save Changes?", Prompter::Buttons::YesNoCancel)) {
    case Prompter::Answer::Yes:
        save();
        return SavePromptResult::Saved;
    case Prompter::Answer::No:
        return SavePromptResult::GoOn;
    default:
        return SavePromptResult::Cancelled;
    }
}

void WriteRow(TableRecordset& rs, bool isNew, const std::function<void()>& setFields) {
    const SaveAttempt saving(rs.Db());
    try {
        if (isNew)
            rs.AddNew();
        else
            rs.Edit();
        setFields();
        rs.Update();
    } catch (...) {
        rs.CancelUpdate();
        throw;
    }
}

} // namespace tormuna

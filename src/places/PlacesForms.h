#pragma once
// What the three places windows share: the coordinate texts of their boxes,
// the save prompt, and the writes that touch zones and places together.
#include "common/Coordinate.h"
#include "places/PlacesContext.h"
#include "platform/db/DataFiles.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/FormControls.h"

#include <QColor>

#include <functional>
#include <string>

namespace tormuna {

class TableRecordset;

// The editors' yellow boxes, with the box text colour of the time-zone editor where given.
void PaintEditorBox(TextBox* box, const QColor& text = QColor());

struct CoordinateParts {
    std::string Deg;
    std::string Min;
    std::string Dir;
};

// How the editors show a stored coordinate: read as the chart reads it (28N5
// is 28 degrees 50 minutes), degrees and minutes as plain numbers, minutes in
// two digits.
CoordinateParts ShownCoordinate(const std::string& stored);

// Whether a name holds nothing but blanks.
bool TrimmedBlank(const std::string& name);

// The stored text of a coordinate typed into its degree, letter and minute
// boxes (JoinCoordinate), the letter in capitals. A text that does not read as meant is an
// error whose message names the box and the accepted form.
std::string CheckedBoxes(const std::string& box, CoordinateKind kind, const std::string& deg,
                         const std::string& letter, const std::string& min);

// The question before a zone is deleted, naming the current zone of the
// recordset and how many places go with it.
std::string ZoneDeleteQuestion(TableRecordset& countries);
// Deletes the current zone of the recordset and all its places in one
// transaction: both go, or neither does.
void DeleteZoneWithPlaces(const ZoneListRefreshers& zoneLists, TableRecordset& countries);

// The message of a failed write: the database's error number, a line break
// and the description.
std::string NumberedError(const std::exception& e);

// Tells the windows that list the zones and their places that a zone or a
// place was added, changed or deleted. A window that cannot read its lists
// again keeps them to be read later: the write stays reported as saved.
void ZonesChanged(const ZoneListRefreshers& zoneLists);

// The first step of the editors' Add, Find and moves: when there is
// something to save, "Save Changes?" with Yes, No and Cancel.
enum class SavePromptResult { GoOn, Saved, Cancelled };
SavePromptResult SavePrompt(const Services& s, bool changed, const std::function<void()>& save);

// Sets the fields of a new or edited row and writes it; a refused write is
// undone and rethrown.
void WriteRow(TableRecordset& rs, bool isNew, const std::function<void()>& setFields);

} // namespace tormuna

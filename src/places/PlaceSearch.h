#pragma once
// The place and country search window: lists the places or the zones whose
// names begin with the search text; a clicked row can be changed, deleted or
// added again. The caption chooses the mode: "Country..." lists zones,
// anything else places.
#include "common/Array.h"
#include "places/PlacesForms.h"
#include "platform/db/DataControl.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;

namespace tormuna {

class DBGrid;

class PlaceSearch : public QDialog {
public:
    enum class Mode { Places, Countries };

    // Loads the window; the caller then sets the mode and shows it with exec().
    explicit PlaceSearch(PlacesContext s, QWidget* owner = nullptr);
    ~PlaceSearch() override;

    // What the settings menu sets before showing the window: the caption and
    // search label, and for zones the latitude row hidden.
    void SetMode(Mode mode);
    // Shows the window modally in that mode and returns when it is closed.
    static void ShowModal(PlacesContext s, QWidget* owner, Mode mode);

    void Form_Load();
    void takefullfocus();
    void txtSText_Change();
    void grdResults_Click();
    void cmdAdd_Click();
    void cmdModify_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

    DataControl datResults;
    QLabel* lblSText;
    TextBox* txtSText;
    QPushButton* cmdClose;
    DBGrid* grdResults;
    QLabel* lblDiscription;
    TextBox* txtCountry; // the zone's name
    QLabel* lblPlace;
    TextBox* txtPlace;
    QLabel* lblLongitude;
    Array<TextBox*, 0, 2> txtLongitude; // longitude or meridian: degrees, minutes, letter
    QLabel* lblLatitude;
    Array<TextBox*, 0, 2> txtLatitude; // degrees, minutes, letter
    QPushButton* cmdAdd;
    QPushButton* cmdModify;
    QPushButton* cmdDelete;

private:
    bool CountryMode() const;
    std::string LongitudeText() const;
    std::string LatitudeText() const;
    DbValue ZoneIdOf(const std::string& country);
    void ClearBoxes();
    // After a change or a deletion: says so, then a fresh search from the search box.
    void SearchAfresh(const char* done);
    struct PlaceTexts {
        std::string Latitude;
        std::string Longitude;
    };
    // The boxes' place as it is stored; an error when its name or a coordinate is refused.
    PlaceTexts CheckedPlace() const;
    // The zone of the place in the boxes: the clicked place's own while its name is shown.
    DbValue ShownZoneId();
    // The zone row's meridian as stored; an error when the zone has no name or the meridian is refused.
    std::string CheckedZoneMeridian() const;
    // The shown zone, or null after saying that no zone has the typed name.
    DbValue ZoneToSaveIn();
    // Adding, or over the current row; the zone lists follow.
    void WriteZone(TableRecordset& countries, bool adding, const std::string& meridian);
    void WritePlace(TableRecordset& places, bool adding, const DbValue& zone, const PlaceTexts& checked);
    void PlaceLayout();
    void Handle(const std::function<void()>& handler) { RunHandler(s_.Messages, handler); }

    PlacesContext s_;
    // The place that the last grid click showed, by its id; Modify changes no other row.
    std::optional<DbValue> clickedPlace_;
    // Its zone as shown: the name typed over it names another zone.
    DbValue clickedZone_;
    std::string clickedZoneName_;
    // The stored texts of the clicked row's coordinates, to find that row again
    // while the boxes show them.
    std::string clickedLatitude_;
    std::string clickedLongitude_;
};

} // namespace tormuna

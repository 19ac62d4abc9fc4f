/*
 * Builds a fresh places database in a temporary directory before each test, with three zones and
 * six places, and wires it into the context s that the windows are given. SetUp points DataFiles
 * at the database and at recordsets on Places and Countries, and points Services at prompt, so
 * windows read these rows and report into the recorder. The ids returned when rows are added are
 * kept in named fields, and the helpers read rows back as bar-joined text.
 */
#pragma once
// A small places file opened into a session, as the windows find it at run time.
#include "DbFixture.h"
#include "ModalWatch.h"
#include "RecordingPrompter.h"
#include "places/PlacesContext.h"
#include "platform/db/DataFiles.h"
#include "platform/db/TableRecordset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tormuna::testing {

class PlacesSession : public ::testing::Test {
protected:
    void SetUp() override {
        // dir is a member TempDir, so each test gets its own file.
        db = CreateDataFile(dir / "zvbData2.db", 2);
        india = AddZone(*db, "India", "82E30");
        nepal = AddZone(*db, "Nepal", "85E45");
        antarctica = AddZone(*db, "Antarctica", "0E00"); // no places
        delhi = AddPlace(*db, india, "Delhi", "28N37", "77E13");
        agra = AddPlace(*db, india, "Agra", "27N11", "78E01");
        meerut = AddPlace(*db, india, "Meerut", "28N5", "077E42"); // as typed into old files
        lucknow = AddPlace(*db, india, "Lucknow", "26N51", "80E57");
        kathmandu = AddPlace(*db, nepal, "Kathmandu", "27N42", "85E19");
        pokhara = AddPlace(*db, nepal, "Pokhara", "28N14", "83E59");

        auto files = std::make_shared<DataFiles>();
        files->PlacesDatabase = db;
        files->PlacesRecordset = db->OpenRecordset("Places");
        files->CountriesRecordset = db->OpenRecordset("Countries");
        data.Files = files;
        services.Prompt = &prompt;
    }

    TableRecordset& Places() { return *data.Files->PlacesRecordset; }
    TableRecordset& Countries() { return *data.Files->CountriesRecordset; }

    // Makes a zone current, as the callers do before opening the places editor.
    void ChooseZone(std::int64_t id) {
        Countries().Index("PrimaryKey");
        Countries().Seek("=", {DbValue(static_cast<long long>(id))});
        // A failed Seek leaves NoMatch set, which stops the test before it runs with no zone
        // current.
        ASSERT_FALSE(Countries().NoMatch());
    }

    // One row of a table as "name|latitude|longitude|zone" or "country|zone".
    std::string PlaceRow(std::int64_t id) {
        // COALESCE keeps a missing zone id from turning the whole SQL concatenation into NULL.
        auto r =
            db->OpenQuery("SELECT \"PlaceName\" || '|' || \"Latitude\" || '|' || \"Longitude\" || '|' || "
                          "COALESCE(\"Country ID\", '') FROM Places WHERE \"Place ID\" = ?",
                          {DbValue(static_cast<long long>(id))});
        // "(none)" marks a row that does not exist.
        return r.RecordCount() ? r.Row(0)[0].Text() : "(none)";
    }
    std::string ZoneRow(std::int64_t id) {
        auto r =
            db->OpenQuery("SELECT \"Country\" || '|' || \"Zone\" FROM Countries WHERE \"Country ID\" = ?",
                          {DbValue(static_cast<long long>(id))});
        return r.RecordCount() ? r.Row(0)[0].Text() : "(none)";
    }
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> out;
        auto r = db->OpenQuery(sql);
        for (long i = 0; i < r.RecordCount(); ++i)
            out.push_back(r.Row(i)[0].Text());
        return out;
    }
    long Count(const std::string& table) {
        // The table name is joined into the SQL text, so callers pass only the fixed table names.
        return static_cast<long>(db->OpenQuery("SELECT count(*) FROM " + table).Row(0)[0].Integer());
    }

    TempDir dir;
    std::shared_ptr<Database> db;
    DataFileHandles data;
    Services services;
    ZoneListRefreshers zoneLists;
    // s is built from data, services and zoneLists, which are declared above it and so are
    // initialized first.
    PlacesContext s{data, services, zoneLists};
    RecordingPrompter prompt;
    // These hold 0 until SetUp stores the ids the database gave.
    std::int64_t india = 0, nepal = 0, antarctica = 0;
    std::int64_t delhi = 0, agra = 0, meerut = 0, lucknow = 0, kathmandu = 0, pokhara = 0;
};

using Answer = Prompter::Answer;
using Messages = std::vector<std::string>;

} // namespace tormuna::testing

#pragma once
// An empty places file made for each test, which the test fills with the
// zones and places it needs, and the columns the places queries give on it.
#include "DbFixture.h"
#include "platform/db/PlacesQueries.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tormuna::testing {

class PlacesFileTest : public ::testing::Test {
protected:
    void SetUp() override { db = CreateDataFile(dir / "zvbData2.db", 2); }

    // One column of a query's rows, in the query's order.
    std::vector<std::string> Column(const RecordSource& source, int column) {
        auto q = db->OpenQuery(source.Sql, source.Params);
        std::vector<std::string> out;
        for (q.MoveFirst(); !q.Eof(); q.MoveNext())
            out.push_back(q.Field(column).Text());
        return out;
    }

    TempDir dir;
    std::shared_ptr<Database> db;
};

} // namespace tormuna::testing

#include "platform/widgets/DBGrid.h"
#include "DbFixture.h"
#include "platform/db/PlacesQueries.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

TEST(DBGrid, ShowsTheRowsOfItsDataControlAndTheCurrentRowsTexts) {
    TempDir dir;
    auto db = CreateDataFile(dir / "zvbData2.db", 2);
    auto india = AddZone(*db, "India", "82E30");
    AddPlace(*db, india, "Delhi", "28N37", "77E13");
    AddPlace(*db, india, "Dehradun", "30N19", "78E02");
    AddPlace(*db, india, "Agra", "27N11", "78E01");

    DataControl data;
    data.SetDatabase(db);
    DBGrid grid;
    grid.resize(345, 137);
    grid.SetDataSource(&data);
    data.Refresh(); // no record source yet: an empty grid
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.Row(), -1);

    data.SetRecordSource(PlaceNamePrefixQuery("de"));
    data.Refresh();
    ASSERT_EQ(grid.rowCount(), 2);
    ASSERT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), "Latitude");
    EXPECT_EQ(grid.ColumnText(0), "Dehradun");

    grid.show();
    QSignalSpy clicks(&grid, &DBGrid::Click);
    QRect cell = grid.visualRect(grid.model()->index(1, 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.ColumnText(0), "Delhi");
    EXPECT_EQ(grid.ColumnText(1), "28N37");
    EXPECT_EQ(grid.ColumnText(2), "77E13");
    EXPECT_THROW(grid.ColumnText(4), Error);

    // Cells cannot be edited in the grid.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(grid.findChildren<QLineEdit*>().isEmpty());

    db->Execute("DELETE FROM Places WHERE PlaceName = 'Delhi'");
    data.Refresh();
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.ColumnText(0), "Dehradun");
}

} // namespace

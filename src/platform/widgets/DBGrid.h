#pragma once
#include "platform/db/DataControl.h"

#include <QTableWidget>

namespace tormuna {

// A read-only grid of the rows and columns of a data control, with a current
// row whose column texts the window reads.
class DBGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    // The data control is not owned and must outlive the grid.
    void SetDataSource(DataControl* data);

    // The current row, -1 when the grid has none.
    int Row() const { return currentRow(); }
    // The text of a column of the current row; "" when there is no current row.
    QString ColumnText(int column) const;

signals:
    // The user clicked a cell; the clicked row is current by then.
    void Click();

private:
    void Fill();

    DataControl* data_ = nullptr;
    int listenId_ = 0;
};

} // namespace tormuna

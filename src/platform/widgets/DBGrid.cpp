/*
 * A read-only table that mirrors a data control's recordset, with one row selected at a time. Fill
 * rebuilds every cell and header whenever the control notifies, and ColumnText reads one column of
 * the current row as text.
 */
#include "platform/widgets/DBGrid.h"

#include <QHeaderView>

namespace tormuna {

DBGrid::DBGrid(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click makes that row current before Click is raised, so handlers that read ColumnText see
    // it.
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        setCurrentCell(row, column);
        emit Click();
    });
}

DBGrid::~DBGrid() {
    // Ends the subscription whose callback refers to this grid.
    if (data_) data_->StopListening(listenId_);
}

void DBGrid::SetDataSource(DataControl* data) {
    if (data_) data_->StopListening(listenId_);
    data_ = data;
    listenId_ = data_ ? data_->Listen([this] { Fill(); }) : 0;
    Fill();
}

void DBGrid::Fill() {
    // Drops all items and headers before the new shape is set.
    clear();
    if (!data_) {
        setRowCount(0);
        setColumnCount(0);
        return;
    }
    const QueryResult& rows = data_->Recordset();
    setColumnCount(rows.FieldCount());
    setRowCount(static_cast<int>(rows.RecordCount()));
    QStringList headers;
    for (const auto& c : rows.Columns())
        headers << QString::fromStdString(c);
    setHorizontalHeaderLabels(headers);
    for (long r = 0; r < rows.RecordCount(); ++r)
        for (int c = 0; c < rows.FieldCount(); ++c)
            setItem(static_cast<int>(r), c,
                    new QTableWidgetItem(
                        QString::fromStdString(rows.Row(r)[static_cast<std::size_t>(c)].Text())));
    // The first row becomes current after each refill, so ColumnText has a row whenever any exist.
    if (rowCount() > 0) setCurrentCell(0, 0);
}

QString DBGrid::ColumnText(int column) const {
    if (column < 0 || column >= columnCount())
        throw Error("Grid: there is no column " + std::to_string(column));
    int row = currentRow();
    if (row < 0) return {};
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

} // namespace tormuna

#pragma once

#include <memory>

class KXTableGrid;
class KXTableGridRow;

// The table grid's data source and delegate. Rows are counted with the heading rows; a data
// source takes a row with `dequeueReusableRow` (or `createNewRow` when the pool is empty), fills
// its cells and returns it. The optional operations have harmless defaults: no heading rows, no
// fixed columns, columns 50 points wide, no selection report.
class KXTableGridProtocol {
public:
    virtual ~KXTableGridProtocol() = default;

    virtual int numberOfRowsForTableGrid(KXTableGrid& grid) = 0;
    virtual int numberOfColumnsForTableGrid(KXTableGrid& grid) = 0;
    virtual std::shared_ptr<KXTableGridRow> tableGridRowAtIndex(KXTableGrid& grid, int index) = 0;

    virtual int numberOfHeadingRowsForTableGrid(KXTableGrid& grid) {
        (void)grid;
        return 0;
    }
    virtual int numberOfFixedColumnsForTableGrid(KXTableGrid& grid) {
        (void)grid;
        return 0;
    }
    virtual double tableGridWidthForColumn(KXTableGrid& grid, int column) {
        (void)grid;
        (void)column;
        return 50.0;
    }
    // A cell was tapped; `column` is 0 for a heading-view row.
    virtual void tableGridCellSelectedAtIndex(KXTableGrid& grid, int column, int row) {
        (void)grid;
        (void)column;
        (void)row;
    }
};

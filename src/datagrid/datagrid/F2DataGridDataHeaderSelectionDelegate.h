#pragma once

class F2GridView;
class F2TableGridHeaderCell;

// Told when a header cell of a data grid was tapped (sorting by a column, for example).
class F2DataGridDataHeaderSelectionDelegate {
public:
    virtual ~F2DataGridDataHeaderSelectionDelegate() = default;
    virtual void didSelectHeaderCell(F2GridView& grid, F2TableGridHeaderCell& cell) = 0;
};

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/datagrid/gridview/F2GridViewDataSource.h"

class F2GridView;
class F2TableGridHeaderCell;

// A grid data source of 5 rows by 3 columns 100 points wide, with header rows chosen per test:
// `headerWidths[row][column]` (0: no width), cells titled "h<row>.<column>", taken from the
// header view's pool first. Header taps are recorded; `allowSelect` answers the selection ask.
struct TableGridHeaderFixture : F2GridViewDataSource {
    std::optional<std::vector<double>> headerHeights;  // none: the data source has no header rows
    std::vector<std::vector<double>> headerWidths;
    std::vector<std::shared_ptr<F2TableGridHeaderCell>> made;  // cells created (not dequeued)
    std::vector<F2TableGridHeaderCell*> selected;
    bool allowSelect = true;

    std::size_t numberOfRowsForGridView(F2GridView&, std::size_t) override { return 5; }
    std::size_t numberOfColumnsForGridView(F2GridView&, std::size_t) override { return 3; }
    std::shared_ptr<F2GridViewCell> cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                               std::size_t section) override;
    double widthForColumn(F2GridView&, std::size_t) override { return 100; }

    std::optional<std::size_t> numberOfHeaderRows() override;
    std::optional<std::size_t> numberOfHeaderColumnsInRow(std::size_t row) override;
    std::optional<double> heightForHeaderRow(F2GridView&, std::size_t row) override;
    std::optional<double> widthForHeaderColumn(F2GridView&, std::size_t column, std::size_t row) override;
    std::shared_ptr<F2TableGridHeaderCell> cellForHeaderColumn(F2GridView& grid, std::size_t column, std::size_t row) override;
    bool shouldSelectHeaderCell(F2GridView&, F2TableGridHeaderCell&) override { return allowSelect; }
    void didSelectHeaderCell(F2GridView&, F2TableGridHeaderCell& cell) override { selected.push_back(&cell); }
};

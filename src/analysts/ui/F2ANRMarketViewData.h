#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "src/analysts/ui/F2ANRGridViewData.h"
#include "src/datagrid/datasources/GridSortOptions.h"

class F2MarketViewData;

// An analyst grid over one monitor-service grid reply, without copying it: rows marked "fixed"
// (first-cell property "fixed" with a number) show as header rows; group rows (first cell in the
// top group) open sections; sorting keeps every row in its band (within its group, active
// recommendations before inactive ones), handles the "RECOMMENDATION" column (sorted by the
// column after it) and the date columns ("Date", "As of": server order, or reversed ascending).
// The comparison of a numbered and an unnumbered cell is "equal", which is no strict order: the
// sort is a stable merge that stays in bounds whatever the comparison answers. A row outside the
// maps reads the wrapped grid's placeholder cell ("ERROR!"). Main thread. docs/analysts.md.
class F2ANRMarketViewData : public F2ANRGridViewData {
public:
    // One row during a sort.
    struct Cell {
        std::int32_t originalRow = 0;
        std::int32_t section = 0;  // the sort band
        std::shared_ptr<F2GridCellData> cell;
    };
    // Negative: a before b; 0: equal; positive: a after b.
    using Comparator = std::function<int(const Cell& a, const Cell& b)>;

    static std::shared_ptr<F2ANRMarketViewData> create(std::shared_ptr<F2MarketViewData> internal);
    explicit F2ANRMarketViewData(std::shared_ptr<F2MarketViewData> internal);
    ~F2ANRMarketViewData() override;

    // Stores the options and sorts, unless they equal the stored ones and a row map exists.
    void sortWithSortOptions(GridSortOptions options);
    void applySort();
    Comparator comparator() const;
    Comparator dateSortComparator() const;

    bool alwaysSort() const { return alwaysSort_; }
    void setAlwaysSort(bool alwaysSort) { alwaysSort_ = alwaysSort; }
    int recommendationsColumnIndex() const { return recommendationsColumnIndex_; }
    const std::shared_ptr<F2MarketViewData>& internal() const { return internal_; }
    const GridSortOptions& sortOptions() const { return sortOptions_; }
    const std::optional<std::vector<int>>& rowMap() const { return rowMap_; }
    int sortsApplied() const { return sortsApplied_; }

    // F2GridViewData.
    int headerRows() override;
    int headerColumns() override;
    int dataRows() override;
    int dataColumns() override;
    float widthForColumn(unsigned column) override;
    std::shared_ptr<F2GridCellData> dataForHeaderCellAtRow(int row, int column) override;
    std::shared_ptr<F2GridCellData> dataForDataCellAtRow(int row, int column) override;
    unsigned columnsForHeaderRow(unsigned headerRow) override;
    F2GridColumnRange dataColumnRangeForHeaderRow(unsigned headerRow, unsigned column) override;
    std::optional<std::vector<std::size_t>> rowPathForDataRow(int row) override;
    std::optional<int> maximumNewsHeatBars() override;
    std::shared_ptr<platform::ui::Image> imageForImageCellWithText(const std::string& text) override;
    std::optional<std::shared_ptr<F2GridCellData>> dataForDataCellAtIndexPath(const platform::ui::IndexPath& path) override;

    // F2ANRGridViewData.
    int rowNumForFixedRowFromHeaderRowNum(int headerRow) override;
    int headerRowsWithoutFixedRows() override;
    std::shared_ptr<F2GridCellData> dataForDataCellAtFixedRow(int row, int column) override;
    unsigned numberOfSections() override;
    unsigned numberOfRowsForGridView(F2GridView* grid, unsigned section) override;
    bool sectionHasHeaderView(unsigned section) override;
    int rowNumForSection(int section) override;
    int originalRowNumberForRow(int row, int section) override;

    // A stable merge sort that reads only inside the list whatever `compare` answers: an element
    // of the right run goes first only when it compares strictly before the left one.
    static void stableMergeSort(std::vector<Cell>& cells, const Comparator& compare);

private:
    void setupRowMaps();
    // The wrapped grid's placeholder cell ("ERROR!").
    std::shared_ptr<F2GridCellData> placeholder(int column);

    const std::shared_ptr<F2MarketViewData> internal_;
    GridSortOptions sortOptions_;
    std::optional<std::vector<int>> rowMap_;
    std::vector<int> noSortRowMap_;
    std::vector<int> fixedRowMap_;
    // Positions among the rows that are not fixed of the group rows (a fixed group row heads no section).
    std::vector<int> sections_;
    bool alwaysSort_ = false;
    int recommendationsColumnIndex_ = -1;
    int sortsApplied_ = 0;
};

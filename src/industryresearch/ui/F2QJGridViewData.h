#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

#include "src/datagrid/datagrid/F2GridViewData.h"
#include "src/industryresearch/Model/F2QJViewData.h"


// Industry-research grid view data as the data grid reads it: every cell made afresh from the
// kept reply (text with its indentation, number, type, the grid font of its type and the raw size
// of its text), header rows first, every header cell spanning one column. The reply never
// changes, so each cell is read from its JSON and its text measured once, and both are kept: the
// grid asks for every visible cell on every scroll step. Main thread.
class F2QJGridViewData : public F2GridViewData {
public:
    static std::shared_ptr<F2QJGridViewData> create(std::shared_ptr<const F2QJViewData> data);
    explicit F2QJGridViewData(std::shared_ptr<const F2QJViewData> data);

    int headerRows() override;
    int headerColumns() override;
    int dataRows() override;
    int dataColumns() override;
    // 0: the grid measures the column itself.
    float widthForColumn(unsigned column) override;
    std::shared_ptr<F2GridCellData> dataForHeaderCellAtRow(int row, int column) override;
    std::shared_ptr<F2GridCellData> dataForDataCellAtRow(int row, int column) override;
    unsigned columnsForHeaderRow(unsigned headerRow) override;
    F2GridColumnRange dataColumnRangeForHeaderRow(unsigned headerRow, unsigned column) override;

    const std::shared_ptr<const F2QJViewData>& viewData() const { return data_; }

private:
    std::shared_ptr<F2GridCellData> dataForCellAtRow(long long row, long long column) const;
    // What a cell of the reply gives, read once: its values and the size of its text.
    struct KeptCell {
        bool read = false;
        F2QJViewData::CellValues values;
        platform::ui::Size size;
    };
    std::shared_ptr<const F2QJViewData> data_;
    mutable std::vector<KeptCell> cells_;  // by reply row and column
    mutable std::map<int, platform::ui::Font> fonts_;  // the grid font of each cell type, in the current mode
};

#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace platform::ui {
class Image;
}
class F2GridCellData;

// The data columns a header cell spans; `location` is kNotFound when it spans none.
struct F2GridColumnRange {
    static constexpr std::size_t kNotFound = std::numeric_limits<std::size_t>::max();
    std::size_t location = kNotFound;
    std::size_t length = 0;
};

// A server-defined grid as a data grid shows it: header rows and header cells above data rows of
// data columns, each cell an F2GridCellData. Rows and columns count from 0; a header cell is
// addressed by its header row and its index within that row. The optional methods answer "none"
// (not answered) by default.
class F2GridViewData {
public:
    virtual ~F2GridViewData() = default;

    virtual int headerRows() = 0;
    virtual int headerColumns() = 0;
    virtual int dataRows() = 0;
    virtual int dataColumns() = 0;
    // The model's own idea of a column's width; data grids measure their cells instead.
    virtual float widthForColumn(unsigned column) = 0;
    virtual std::shared_ptr<F2GridCellData> dataForHeaderCellAtRow(int row, int column) = 0;
    virtual std::shared_ptr<F2GridCellData> dataForDataCellAtRow(int row, int column) = 0;
    virtual unsigned columnsForHeaderRow(unsigned headerRow) = 0;
    virtual F2GridColumnRange dataColumnRangeForHeaderRow(unsigned headerRow, unsigned column) = 0;

    virtual std::optional<std::vector<std::size_t>> rowPathForDataRow(int /*row*/) { return std::nullopt; }
    virtual std::optional<int> maximumNewsHeatBars() { return std::nullopt; }
    // The picture an image cell names; null when there is none.
    virtual std::shared_ptr<platform::ui::Image> imageForImageCellWithText(const std::string& /*text*/) { return nullptr; }
    // A data cell by grid index path (section, row, column), for models with sections or sorting;
    // none when the model does not resolve paths itself.
    virtual std::optional<std::shared_ptr<F2GridCellData>> dataForDataCellAtIndexPath(const platform::ui::IndexPath& /*path*/) {
        return std::nullopt;
    }
};

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "src/datagrid/datagrid/F2GridViewData.h"

namespace platform {
class Value;
}

// The grid model of the JSON market view data ("viewData": sections of typed columns, header
// rows whose titles span data columns, data rows with typed cells). It keeps the reply's rows
// and cells as they came (sharing the parsed reply, never copying it) and builds an
// F2GridCellData each time a cell is asked for; only the column widths are worked out at
// construction, from the server's "widestCell" hints or, without them, by measuring every cell.
//
// Read by the monitor-service grids, the coverage monitor, analyst recommendations, research and
// portfolios: the interface and the rules of reading are on docs/marketviewdata.md. Immutable
// after construction but for `setMaximumNewsHeatBars`, which its builder sets before handing it
// on, so it may be built on a reply thread and read on the main thread without a lock.
class F2MarketViewData : public F2GridViewData {
public:
    // (the "viewData" object, row limit, column limit, news-heat bars) → model: what the data
    // libraries (monitor-service core, coverage) are handed to build models without measuring
    // text themselves.
    using Maker = std::function<std::shared_ptr<F2MarketViewData>(std::shared_ptr<const platform::Value> viewData,
                                                                  std::uint32_t dataRowLimit, std::uint32_t columnLimit,
                                                                  std::int32_t maximumNewsHeatBars)>;
    static Maker maker();

    // From the whole reply {"viewDataResponse": {"viewData": ...}}; limits of 0 mean none (the
    // row limit applies to each data section, the column limit to each section). Without a reply
    // (or with one that does not read), an empty grid.
    static std::shared_ptr<F2MarketViewData> create(std::shared_ptr<const platform::Value> response = nullptr,
                                                    std::uint32_t dataRowLimit = 0, std::uint32_t columnLimit = 0);
    // From the "viewData" object alone (the form grid replies carry).
    static std::shared_ptr<F2MarketViewData> createWithViewData(std::shared_ptr<const platform::Value> viewData,
                                                                std::uint32_t dataRowLimit = 0,
                                                                std::uint32_t columnLimit = 0);

    F2MarketViewData(std::shared_ptr<const platform::Value> viewData, std::uint32_t dataRowLimit,
                     std::uint32_t columnLimit);
    ~F2MarketViewData() override;
    F2MarketViewData(const F2MarketViewData&) = delete;
    F2MarketViewData& operator=(const F2MarketViewData&) = delete;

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
    // Elements as size_t (−1 wraps); `rowPath` gives them signed.
    std::optional<std::vector<std::size_t>> rowPathForDataRow(int row) override;
    std::optional<int> maximumNewsHeatBars() override { return m_maximumNewsHeatBars; }
    std::shared_ptr<platform::ui::Image> imageForImageCellWithText(const std::string& text) override;

    void setMaximumNewsHeatBars(std::int32_t bars) { m_maximumNewsHeatBars = bars; }
    // The data cell without its font and raw size (nothing measured): for scanning and sorting
    // rows, where only the values, properties and flags count.
    std::shared_ptr<F2GridCellData> unmeasuredDataForDataCellAtRow(int row, int column) const { return cellDataForRow(row, column, false); }
    // The row's path; empty beyond the last row.
    std::vector<std::int64_t> rowPath(int row) const;
    // The grid cell data type of each data column.
    const std::vector<std::int32_t>& columnTypes() const { return m_columnTypes; }
    bool isEmpty() const { return m_dataRows.empty(); }

    // The picture an image cell's text names (docs/marketviewdata.md), by resource name; none for
    // a text the table does not hold. After "RATING_" only one letter or digit names a picture.
    static std::optional<std::string> imageNameForMarketDataGridCellWithText(std::string_view text);
    static std::shared_ptr<platform::ui::Image> imageForMarketDataGridCellWithText(std::string_view text);
    // A path of exactly one element other than −1.
    static bool isTopGroupRow(const std::vector<std::int64_t>& path);
    // The size a cell of that type needs for that text in that font (the path is not used).
    static platform::ui::Size rawSizeForCellDataType(std::int32_t type, const platform::ui::Font& font,
                                                     const std::optional<std::string>& text);
    // The grid cell data type a column type name gives ("TEXT" → 3, ...; unknown → 2).
    static std::int32_t toGridCellDataTypeFromString(std::string_view name);

protected:
    // The data cell of a wrapped row, without bounds surprises: a missing row or cell is the
    // placeholder "ERROR!" of type 3.
    std::shared_ptr<F2GridCellData> cellDataForRow(int row, int column, bool measure = true) const;
    std::shared_ptr<F2GridCellData> headerDataForRow(int row, int column) const;

private:
    void buildInternalRepresentation();
    void clearState();
    void processSection(const platform::Value& section);
    bool generateWidestCellsInfo();
    void calculateColumnWidths();
    std::shared_ptr<F2GridCellData> makeGridCellDataFromJsonModel(const platform::Value* cell, const platform::Value* path,
                                                                   std::int32_t type, bool measure = true) const;

    const std::shared_ptr<const platform::Value> m_viewData;
    const std::uint32_t m_dataRowLimit;
    const std::uint32_t m_columnLimit;
    std::vector<std::vector<const platform::Value*>> m_headerRowCellLists;
    std::vector<std::vector<std::uint32_t>> m_headerRowSpanLists;
    std::vector<const platform::Value*> m_dataRows;
    std::vector<const platform::Value*> m_dataRowPaths;
    std::vector<std::int32_t> m_columnTypes;
    std::vector<double> m_columnWidths;
    std::vector<std::int64_t> m_widestDataCellRowNumInColumns;
    std::int32_t m_maximumNewsHeatBars = 5;
};

#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "src/datagrid/gridview/F2GridViewDataSource.h"

class DataCell;
class F2DataGridDataHeaderSelectionDelegate;
class F2GridCellData;
class F2GridViewData;
class F2MarketDataGridCell;

// The data source of a grid showing a server-defined model (F2GridViewData): it picks a cell
// class per cell from the cell's type, fills it, measures every column once per model (the widest
// cell, at least its header caption, capped by the mode's maximum, plus the paddings) and spreads
// spare room over the columns, sizes rows 20 (top-group rows) or 34 points, builds the header
// cells, and tells a delegate about tapped header cells. The model's own column widths are never
// read. Widths, heights and header captions are cached until the next setData or memory warning.
// Made with `create`. Main thread only.
class F2DataGridDataProvider : public F2GridViewDataSource, public std::enable_shared_from_this<F2DataGridDataProvider> {
public:
    static inline const std::string kNewsHeatImagePrefix = "NEWS_HEAT_";

    static std::shared_ptr<F2DataGridDataProvider> create();
    F2DataGridDataProvider();
    ~F2DataGridDataProvider() override;

    const std::shared_ptr<F2GridViewData>& data() const { return m_data; }
    // Empties every cache and measures the new model's columns.
    virtual void setData(std::shared_ptr<F2GridViewData> data);

    bool enableHeaderSelection() const { return m_enableHeaderSelection; }
    void setEnableHeaderSelection(bool enable) { m_enableHeaderSelection = enable; }
    std::shared_ptr<F2DataGridDataHeaderSelectionDelegate> headerSelectionDelegate() const { return m_headerSelectionDelegate.lock(); }
    void setHeaderSelectionDelegate(std::weak_ptr<F2DataGridDataHeaderSelectionDelegate> delegate) {
        m_headerSelectionDelegate = std::move(delegate);
    }

    // F2GridViewDataSource, all for section 0.
    std::size_t numberOfSectionsInGridView(F2GridView& grid) override;
    std::size_t numberOfRowsForGridView(F2GridView& grid, std::size_t section) override;
    std::size_t numberOfColumnsForGridView(F2GridView& grid, std::size_t section) override;
    std::shared_ptr<F2GridViewCell> cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                               std::size_t section) override;
    double widthForColumn(F2GridView& grid, std::size_t column) override;
    double heightForRow(F2GridView& grid, std::size_t row, std::size_t section) override;
    std::optional<std::size_t> numberOfHeaderRows() override;
    std::optional<std::size_t> numberOfHeaderColumnsInRow(std::size_t headerRow) override;
    std::optional<double> heightForHeaderRow(F2GridView& grid, std::size_t headerRow) override;
    std::optional<double> widthForHeaderColumn(F2GridView& grid, std::size_t headerColumn, std::size_t headerRow) override;
    std::shared_ptr<F2TableGridHeaderCell> cellForHeaderColumn(F2GridView& grid, std::size_t headerColumn,
                                                               std::size_t headerRow) override;
    bool shouldSelectHeaderCell(F2GridView& grid, F2TableGridHeaderCell& cell) override;
    void didSelectHeaderCell(F2GridView& grid, F2TableGridHeaderCell& cell) override;
    bool gridVIewCellShouldSpill(F2GridView& grid, std::size_t row, std::size_t column, std::size_t section) override;

    // The model's sections and rows without asking through a grid (for checking paths).
    virtual std::size_t modelSectionCount();
    virtual std::size_t modelRowCount(std::size_t section);

    // Trimmed and upper-cased caption of a header cell of a type-0 (title) cell, else "".
    std::string formattedStringForHeaderCellAtRow(int row, int column);
    // The measured width of a column, cached.
    float widthForCellAtColumnIndex(int column);
    // Spread over the parent's width (0 without a parent).
    float widthForCellAtColumnIndex(int column, const platform::ui::View* parentView);
    float adjustedWidthForCellAtColumnIndex(int column, float totalAvailableWidth);
    platform::ui::Size sizeForDataCellAtRow(unsigned row, unsigned column);
    // 20 for a row whose first cell is in the top group, else 34; cached.
    float adjustedHeightForDataRow(unsigned row);
    void bustCache();
    void updateCachedValues();
    void didReceiveMemoryWarning();

    static void configureContentPropertiesForMarketDataGridCell(F2MarketDataGridCell& cell, bool isTopGroup,
                                                                const F2GridCellData& data);
    static void configureCellLayoutPropertiesForMarketDataGridCell(F2MarketDataGridCell& cell, unsigned row, unsigned column,
                                                                   unsigned totalNumberOfRows,
                                                                   unsigned totalNumberOfColumns, bool isTopGroup);
    static platform::ui::Color cellTextColorForData(const F2GridCellData& data, bool isTopGroup);
    // 0 left, 1 centre, 2 right.
    static int contentAlignmentForGridCellData(const F2GridCellData* data);
    static int toColumnType(int gridCellType);
    static void configureTypeAndValueForDataCell(const std::shared_ptr<DataCell>& cell, const F2GridCellData& data);

protected:
    // The filled cell of a model row (no section mapping).
    std::shared_ptr<F2GridViewCell> dataCellForModelRow(F2GridView& grid, int row, int column);
    bool hasModelDataColumns() const;
    // The second half of creation; `create` of every subclass calls it.
    void startObservingMemoryWarnings();

private:

    std::shared_ptr<F2GridViewData> m_data;
    bool m_maximumWidthValid = false;
    float m_maximumWidth = 0;
    // NaN where not measured yet.
    std::vector<float> m_rawWidths;
    std::vector<float> m_rawHeights;
    std::map<std::pair<int, int>, std::string> m_headerTitles;
    bool m_enableHeaderSelection = false;
    std::weak_ptr<F2DataGridDataHeaderSelectionDelegate> m_headerSelectionDelegate;
    platform::ObserverToken m_memoryWarningObservation;
};

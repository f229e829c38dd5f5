#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/datagrid/gridview/F2GridViewDataSource.h"
#include "src/datagrid/market/F2MarketsRawData.h"
#include "src/datagrid/market/F2MarketsRawDataDelegate.h"
#include "src/foundation/kxcpplib/viewlib/Column.h"
#include "src/uihelpers/Layout/F2SeeMoreTableSectionHeader.h"

namespace platform {
class ObserverToken;
class Timer;
}
class ColumnComponent;
class DataCell;
class F2GridLink;
class F2GridTextSizes;
class F2MarketCellSizes;
class F2MarketDataSourceDelegate;

// Serves one server-defined market view to a grid: owns the view's loader (F2MarketsRawData),
// keeps the rows as shown, makes a market data cell per value coloured by its sign, gives section
// headers, sizes the columns from their texts and describes the multi-row column header from the
// view's column model, refreshes on a repeating timer and tells its owner when new data is in
// place and which cells changed.
//
// A change of the market-data lock to unlocked refreshes at once (the data the server refused is
// asked for again); the timer stays as its owner set it. While the timer runs it keeps the data
// source alive: owners switch auto-refresh off before they let it go. Main thread only.
class F2MarketDataSource : public F2GridViewDataSource,
                           public F2MarketsRawDataDelegate,
                           public F2SeeMoreTableSectionHeaderDelegate,
                           public std::enable_shared_from_this<F2MarketDataSource> {
public:
    using ChangedCells = F2MarketsRawData::ChangedCells;
    using Parameters = std::map<std::string, std::string>;

    static constexpr double kDefaultAutoRefreshInterval = 20.0;
    static constexpr double kSectionHeaderContentMargin = 10.0;

    // Starts the first load at once.
    static std::shared_ptr<F2MarketDataSource> create(const std::string& viewKey, std::int32_t appId,
                                                      std::weak_ptr<F2MarketDataSourceDelegate> delegate,
                                                      Parameters parameters = {});
    ~F2MarketDataSource() override;

    std::shared_ptr<F2MarketDataSourceDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2MarketDataSourceDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<F2MarketsRawData>& rawData() const { return rawData_; }

    // Loading and refreshing.
    void refreshData();
    void autorefreshData();
    // On: a repeating timer at the interval (the first reload one interval later; no second
    // timer while one runs). Off: the timer stops.
    void setAutoRefreshEnabled(bool enabled);
    bool autoRefreshEnabled() const { return autoRefreshEnabled_; }
    bool isAutoRefreshTimerRunning() const;
    // Takes effect the next time the timer starts.
    void setAutoRefreshInterval(double seconds) { autoRefreshInterval_ = seconds; }
    double autoRefreshInterval() const { return autoRefreshInterval_; }
    // Hands the parameters to the loader and reloads with the old data dropped.
    void setParameters(ParameterList parameters);
    ParameterList parameters() const;
    // The request time of the rows in place; none before the first reply.
    std::optional<platform::Date> lastUpdate() const { return lastUpdate_; }
    std::shared_ptr<ViewData> viewData() const;

    // Re-sorts at once and takes the loader's rows again; neither the caches nor the delegate
    // hear of it (the owner reloads the grid and its header).
    void setSortOptions(GridSortOptions options);
    GridSortOptions sortOptions() const;

    // The one place where shown rows are set.
    virtual void setRows(const F2MarketsRawData::RowLists& rows, const F2MarketsRawData::Sections& sections);
    const F2MarketsRawData::RowLists& rows() const { return rows_; }
    const F2MarketsRawData::Sections& sections() const { return sections_; }

    bool enableSeeMore() const { return enableSeeMore_; }
    void setEnableSeeMore(bool enable) { enableSeeMore_ = enable; }
    float reservedWidthInHeader() const { return reservedWidthInHeader_; }
    void setReservedWidthInHeader(float width) { reservedWidthInHeader_ = width; }

    // Links of a row (one per link text, in order) and of a section (none without a link).
    std::vector<std::shared_ptr<F2GridLink>> linksForCellInSection(F2GridView& grid, std::size_t section,
                                                                   std::size_t row);
    std::shared_ptr<F2GridLink> linkForGridSection(F2GridView& grid, std::size_t section);
    // A "see more" button of section `section` was tapped.
    void didTapSeeMoreButtonInSection(std::size_t section);
    void didTapSeeMoreButtonInSectionHeaderView(F2SeeMoreTableSectionHeader& header) override;

    // The text colour of a value by its type and sign.
    static platform::ui::Color textColorForDataCell(const DataCell& cell);

    // F2MarketsRawDataDelegate
    void marketDataUpdatedDataCells(F2MarketsRawData& rawData, const ChangedCells& changedCells,
                                    platform::Date requestTime) override;
    void marketDataRequestCompeletedWithTimestamp(F2MarketsRawData& rawData, platform::Date timestamp) override;
    void marketDataRequestCachedWithTimestamp(F2MarketsRawData& rawData, platform::Date timestamp) override;
    void marketDataRequestFailedWithError(F2MarketsRawData& rawData, const platform::Error& error) override;

    // F2GridViewDataSource
    std::size_t numberOfSectionsInGridView(F2GridView& grid) override;
    std::size_t numberOfRowsForGridView(F2GridView& grid, std::size_t section) override;
    std::size_t numberOfColumnsForGridView(F2GridView& grid, std::size_t section) override;
    double heightForRow(F2GridView& grid, std::size_t row, std::size_t section) override;
    double widthForColumn(F2GridView& grid, std::size_t column) override;
    std::shared_ptr<F2GridViewCell> cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                               std::size_t section) override;
    void updateCell(F2GridView& grid, F2GridViewCell& cell, const platform::ui::IndexPath& path) override;
    double heightForSectionHeader(F2GridView& grid, std::size_t section) override;
    std::shared_ptr<platform::ui::View> headerViewForSection(F2GridView& grid, std::size_t section) override;
    std::optional<platform::ui::TextAlignment> textAlignmentForColumn(std::size_t column) override;

    // The column header model, from the view's first column model.
    std::optional<std::size_t> numberOfHeaderRows() override;
    std::optional<std::size_t> numberOfHeaderColumnsInRow(std::size_t headerRow) override;
    std::optional<bool> isVisibleHeaderRow(std::size_t headerRow) override;
    std::optional<double> widthForHeaderColumn(F2GridView& grid, std::size_t headerColumn,
                                               std::size_t headerRow) override;
    std::optional<std::string> textForHeaderColumn(std::size_t headerColumn, std::size_t headerRow) override;
    bool isGroupComponentInColumn(std::size_t headerColumn, std::size_t headerRow) override;

    // Column sizing.
    Column::Type typeOfColumn(std::size_t column) const;
    const platform::ui::Font& fontForColumn(std::size_t column) const;
    // Worked out once per column per reply, from the cell sizes kept across replies (only the
    // cells whose text changed are measured again).
    platform::ui::Size adjustedSizeForColumn(std::size_t column);
    platform::ui::Size calculateRealSizeForColumn(std::size_t column) const;
    platform::ui::Size calculateAdjustedSizeForColumn(std::size_t column) const;
    static double headerRealWidthForTitle(const std::string& title);
    double headerRealWidthForColumn(std::size_t column) const;
    double realWidthForHeaderColumn(std::size_t headerColumn, std::size_t headerRow) const;
    void bustCaches();
    void doPostUpdateCalculations();
    float cacheMaxWidth() const { return cacheMaxWidth_; }
    std::uint32_t cacheMaxNumberOfColumns() const { return cacheMaxNumberOfColumns_; }

    struct Passkey;
    F2MarketDataSource(const Passkey&, std::weak_ptr<F2MarketDataSourceDelegate> delegate);

protected:
    // The changed cells of a reply in the layout shown: the loader's own layout here (the list
    // itself, not a copy); a subclass that lays rows out otherwise fills `shown` and answers it.
    virtual const ChangedCells& shownChangedCells(const ChangedCells& changedCells, ChangedCells& shown) const {
        (void)shown;
        return changedCells;
    }
    // The creation steps, for subclasses that set their own fields before the first load.
    void setUp(const std::string& viewKey, std::int32_t appId, Parameters parameters);
    struct Subclass {};
    F2MarketDataSource(Subclass, std::weak_ptr<F2MarketDataSourceDelegate> delegate);

private:
    using Components = std::vector<std::shared_ptr<ColumnComponent>>;

    const Components* firstModelContent() const;
    Components headerRowComponents(std::size_t headerRow) const;
    std::size_t bottomHeaderRow() const;
    void loadingChanged(bool loading);
    void marketDataLockStatusChanged(std::int32_t status);
    const std::string& viewKey() const;
    // headerRealWidthForTitle through a cache of the header font's text sizes.
    double keptHeaderWidthForTitle(const std::string& title) const;

    std::weak_ptr<F2MarketDataSourceDelegate> delegate_;
    std::shared_ptr<F2MarketsRawData> rawData_;
    std::shared_ptr<void> loadingObservation_;
    std::unique_ptr<platform::ObserverToken> lockObservation_;
    std::int32_t lastLockStatus_ = 0;
    std::shared_ptr<platform::Timer> refreshTimer_;
    platform::ui::Font gridFont_;
    platform::ui::Font firstColumnFont_;
    float columnPadding_ = 0;
    F2MarketsRawData::RowLists rows_;
    F2MarketsRawData::Sections sections_;
    std::size_t maxCellsInARow_ = 0;  // the longest row of all sections
    std::unique_ptr<F2MarketCellSizes> cellSizes_;  // of rows_, kept as rows are set
    const ChangedCells* replyChanges_ = nullptr;    // the loader's, while a reply's rows are set
    mutable std::unique_ptr<F2GridTextSizes> headerSizes_;
    bool enableSeeMore_ = true;
    bool autoRefreshEnabled_ = false;
    double autoRefreshInterval_ = kDefaultAutoRefreshInterval;
    std::optional<platform::Date> lastUpdate_;
    float reservedWidthInHeader_ = 0;

    // Column sizing and header caches, cleared at every reply.
    std::map<std::int32_t, platform::ui::Size> cacheAdjustedColSizes_;
    float cacheMaxWidth_ = 0;
    std::uint32_t cacheMaxNumberOfColumns_ = 0;
    Components cacheBottomColumnComponentsForRows_;
    std::map<std::pair<std::size_t, std::size_t>, std::string> cachedHeaderTitles_;
};

struct F2MarketDataSource::Passkey {
private:
    Passkey() = default;
    friend class F2MarketDataSource;
};

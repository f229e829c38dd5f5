#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/View.h"
#include "src/datagrid/gridview/F2GridViewDataSource.h"
#include "src/datagrid/market/F2MarketsRawDataDelegate.h"
#include "src/markets/ui/Widgets/F2MarketDataWidgetGridHeader.h"
#include "src/markets/ui/Widgets/F2MarketWidgetDataSourceDelegate.h"

class F2MarketsRawData;
class Row;
class F2UserContext;
namespace platform {
class ObserverToken;
class Timer;
}  // namespace platform
namespace platform::ui {
class Label;
}

// A market view as strips of tiles: each section of the view is one grid section of one grid row,
// each of its rows one 164 × 68 tile in that row. Refreshes every 20 s while the owner wants it,
// pauses while market data is locked and starts again (with a reload) when the lock is acquired.
// The timer holds the source weakly: a source its owner lets go stops refreshing. Main thread.
class F2MarketWidgetDataSource : public F2GridViewDataSource,
                                 public F2MarketsRawDataDelegate,
                                 public std::enable_shared_from_this<F2MarketWidgetDataSource> {
public:
    using Parameters = std::map<std::string, std::string>;
    static constexpr double kUpdateInterval = 20;
    static constexpr double kSectionHeaderHeight = 20;

    // Asks for the view at once.
    static std::shared_ptr<F2MarketWidgetDataSource> create(const std::string& viewKey, std::uint32_t appId,
                                                            const std::shared_ptr<F2UserContext>& userContext,
                                                            const std::optional<Parameters>& initialParameters);
    struct Passkey;
    explicit F2MarketWidgetDataSource(const Passkey&);
    ~F2MarketWidgetDataSource() override;

    void reloadData();
    bool autoupdatingEnabled() const { return m_autoupdatingEnabled; }
    void setAutoupdatingEnabled(bool enabled);
    bool isTimerRunning() const;

    std::shared_ptr<F2MarketWidgetDataSourceDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2MarketWidgetDataSourceDelegate> delegate) { m_delegate = std::move(delegate); }
    std::string viewKey() const;
    std::uint32_t appId() const;
    // The view's name; none before the view data.
    std::optional<std::string> name() const;
    // The first text of the row the tile shows: the ticker the tile opens.
    std::optional<std::string> parseKeyForCellAtIndexPath(const platform::ui::IndexPath& path) const;
    const std::shared_ptr<F2MarketsRawData>& rawData() const { return m_rawData; }

    // The lock's new status (2: acquired).
    void marketDataStatusChanged(std::int32_t status);

    // --- Grid.
    std::size_t numberOfSectionsInGridView(F2GridView& grid) override;
    std::size_t numberOfRowsForGridView(F2GridView& grid, std::size_t section) override;
    std::size_t numberOfColumnsForGridView(F2GridView& grid, std::size_t section) override;
    double widthForColumn(F2GridView& grid, std::size_t column) override;
    double heightForRow(F2GridView& grid, std::size_t row, std::size_t section) override;
    double heightForSectionHeader(F2GridView& grid, std::size_t section) override;
    std::shared_ptr<platform::ui::View> headerViewForSection(F2GridView& grid, std::size_t section) override;
    std::shared_ptr<F2GridViewCell> cellForRow(F2GridView& grid, std::size_t row, std::size_t column, std::size_t section) override;
    void updateCell(F2GridView& grid, F2GridViewCell& cell, const platform::ui::IndexPath& path) override;

    // --- Raw data.
    void marketDataUpdatedDataCells(F2MarketsRawData& rawData, const std::optional<std::vector<platform::ui::IndexPath>>& changedCells,
                                    platform::Date requestTime) override;
    void marketDataRequestFailedWithError(F2MarketsRawData& rawData, const platform::Error& error) override;

    // Raw changed cells (section, row, cell) as grid paths (section, 0, row), in order.
    static std::vector<platform::ui::IndexPath> gridPathsForChangedCells(const std::vector<platform::ui::IndexPath>& cells);

private:
    void startTimer();
    void stopTimer();
    std::shared_ptr<Row> rowAt(std::size_t section, std::size_t index) const;

    std::weak_ptr<F2UserContext> m_userContext;
    std::shared_ptr<F2MarketsRawData> m_rawData;
    std::shared_ptr<platform::Timer> m_updateTimer;
    bool m_autoupdatingEnabled = false;
    std::weak_ptr<F2MarketWidgetDataSourceDelegate> m_delegate;
    std::shared_ptr<void> m_loadingObservation;
    std::unique_ptr<platform::ObserverToken> m_lockObservation;
};

struct F2MarketWidgetDataSource::Passkey {
private:
    Passkey() = default;
    friend class F2MarketWidgetDataSource;
};

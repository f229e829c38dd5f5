#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testing/gateway/markets/MonitorViews.h"

namespace testgateway {

class ViewServicesWriter;

// The demo market views of the view service (layouts in docs/viewlib.md):
//   - "WEI" on 117: world equity indices in three row groups with section links, rows linked to
//     their security and a command, PRICE, CHANGE, NEGATIVE_CHANGE and TIME cells under a
//     two-row column header;
//   - "MONITOR 1001" on 144: a monitor with a row group, top-group heading rows (row attribute 1),
//     rows outside the group and a DATE column;
//   - "GRID_10K" on 117: 10,000 rows by 20 columns for the grid's benchmarks;
//   - the user's monitors list and its monitors on 144 (MonitorViews).
// Every view request takes one step of the view's walk: some rows move, the others stay, and the
// layout never changes, so a refresh changes some cells only. The walks are seeded, so every run
// gives the same numbers. Not thread-safe: the view service calls it under its own lock.
class MarketViews {
public:
    static constexpr std::int32_t kMarketsApplicationId = 117;
    static constexpr std::int32_t kMonitorsApplicationId = 144;
    static constexpr const char* kWorldIndicesKey = "WEI";
    // World currency rates on 117: eight currencies against the dollar in two row groups.
    static constexpr const char* kCurrencyRatesKey = "FXGN";
    static constexpr const char* kMonitorKey = "MONITOR 1001";
    static constexpr const char* kLargeGridKey = "GRID_10K";
    // The movers of the demo index "ABC Index": its ten members, leaders and laggards.
    static constexpr const char* kIndexMoversKey = "IMOV TICKERLIST:EQUITYINDEX:ABC";
    static constexpr int kLargeGridRows = 10000;
    static constexpr int kLargeGridColumns = 20;

    MarketViews();

    bool serves(std::int32_t applicationId, const std::string& viewKey) const;
    // The reply after "0|" for a parameters request (these views have no parameters).
    void writeParameters(ViewServicesWriter& out, const std::string& viewKey) const;
    // Steps the view's walk and writes the reply after "0|" for a view-and-data request.
    void writeView(ViewServicesWriter& out, const std::string& viewKey, const std::string& user = {});

    // Requests answered so far for the view.
    int steps(const std::string& viewKey) const;
    MonitorViews& monitorViews() { return monitorViews_; }

private:
    struct Quote {
        std::string name;
        std::string ticker;
        double open = 0;
        double last = 0;
        double volatility = 0;
        int seconds = 0;  // time of the last move, seconds after midnight
        bool heading = false;
        double scale = 100.0;  // prices move in steps of 1 / scale
    };

    void stepQuotes(std::vector<Quote>& quotes, std::uint64_t& state, int step);
    void writeWorldIndices(ViewServicesWriter& out) const;
    void writeCurrencyRates(ViewServicesWriter& out) const;
    void writeMonitor(ViewServicesWriter& out) const;
    void writeLargeGrid(ViewServicesWriter& out) const;
    void writeIndexMovers(ViewServicesWriter& out) const;

    MonitorViews monitorViews_;
    std::vector<Quote> indices_;
    std::vector<Quote> monitor_;
    std::vector<double> grid_;
    std::vector<Quote> movers_;
    std::vector<Quote> currencies_;
    std::uint64_t indicesState_ = 0;
    std::uint64_t monitorState_ = 0;
    std::uint64_t gridState_ = 0;
    std::uint64_t moversState_ = 0;
    std::uint64_t currenciesState_ = 0;
    int indicesSteps_ = 0;
    int monitorSteps_ = 0;
    int gridSteps_ = 0;
    int moversSteps_ = 0;
    int currenciesSteps_ = 0;
};

}  // namespace testgateway

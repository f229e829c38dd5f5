#include "testing/gateway/MarketViews.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "testing/gateway/ViewServicesWriter.h"

namespace testgateway {

namespace {

// The view library's column types used here.
constexpr std::int32_t kSecurityColumn = 5;
constexpr std::int32_t kPriceColumn = 4;
constexpr std::int32_t kChangeColumn = 8;
constexpr std::int32_t kNegativeChangeColumn = 9;
constexpr std::int32_t kTimeColumn = 7;
constexpr std::int32_t kDateColumn = 6;
constexpr std::int32_t kMarketViewsVersion = 1;
constexpr int kMarketViewsOpening = 9 * 3600 + 30 * 60;  // the first move is at 09:30:00

std::uint64_t nextRandom(std::uint64_t& state) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
}

std::string formatted(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string clockText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    return text;
}

void leaf(ViewServicesWriter& out, std::int32_t type, const std::string& name) {
    out.boolean(false);
    out.int32(type);
    out.utf(name);
    out.utf(name);
}

void group(ViewServicesWriter& out, const std::string& name, bool hideChildHeaders, std::int32_t children) {
    out.boolean(true);
    out.utf(name);
    out.boolean(hideChildHeaders);
    out.int32(children);
}

// Name, version, no parameters and no arguments.
void header(ViewServicesWriter& out, const std::string& viewKey) {
    out.utf(viewKey);
    out.int32(kMarketViewsVersion);
    out.int32(0);
    out.int32(0);
}

// One table, one column model, one data message follow: the metadata and the start of the message.
void tableMetadata(ViewServicesWriter& out, const std::string& tableKey, const std::string& modelKey) {
    out.int32(1);
    out.utf(tableKey);
    out.utf("");
    out.utf("");  // no links
    out.utf("");
    out.utf(modelKey);
    out.int32(1);
    out.utf(tableKey);
    out.boolean(false);  // full
}

struct RowGroupText {
    std::string name;
    std::string link;
    std::string linkName;
    std::int32_t firstRow;  // 1-based
    std::int32_t rows;
};

void rowGroups(ViewServicesWriter& out, const std::vector<RowGroupText>& groups) {
    out.int32(static_cast<std::int32_t>(groups.size()));
    for (const auto& g : groups) {
        out.utf(g.name);
        out.utf(g.link);
        if (!g.link.empty()) out.utf(g.linkName);
        out.int32(g.firstRow);
        out.int32(g.rows);
    }
}

void rowStart(ViewServicesWriter& out, const std::vector<std::pair<std::string, std::string>>& links,
              std::uint8_t attribute, std::int32_t cells) {
    for (const auto& [name, value] : links) {
        out.utf(name);
        out.utf(value);
    }
    out.utf("");
    out.byte(attribute);
    out.boolean(false);
    out.int32(cells);
}

void cell(ViewServicesWriter& out, const std::string& text, double value) {
    out.utf(text);
    out.real(value);
}

}  // namespace

MarketViews::MarketViews() {
    const std::pair<const char*, const char*> indices[] = {
        {"US Large Cap", "USLC"},   {"US Technology", "USTK"}, {"Canada Composite", "CACO"}, {"Brazil Broad", "BRBR"},
        {"UK 100", "UK100"},        {"Germany 40", "DE40"},    {"France 40", "FR40"},        {"Euro Area 50", "EA50"},
        {"Japan 225", "JP225"},     {"Hong Kong 50", "HK50"},  {"Australia 200", "AU200"},   {"India 50", "IN50"},
    };
    indicesState_ = 0x5745492D64656D6FULL;
    for (const auto& [name, ticker] : indices) {
        Quote quote;
        quote.name = name;
        quote.ticker = std::string(ticker) + " Index";
        quote.open = quote.last = 1000.0 + static_cast<double>(nextRandom(indicesState_) % 3000000) / 100.0;
        quote.volatility = 12.0 + static_cast<double>(nextRandom(indicesState_) % 1000) / 100.0;
        quote.seconds = kMarketViewsOpening;
        indices_.push_back(std::move(quote));
    }

    const struct {
        const char* name;
        bool heading;
    } monitor[] = {
        {"Technology", true}, {"ALPHA US Equity", false}, {"BETA US Equity", false},
        {"Energy", true},     {"GAMMA US Equity", false}, {"DELTA US Equity", false},
        {"CASH US Equity", false},
    };
    monitorState_ = 0x4D4F4E2D31303031ULL;
    for (const auto& entry : monitor) {
        Quote quote;
        quote.name = entry.name;
        quote.ticker = entry.name;
        quote.heading = entry.heading;
        quote.open = quote.last = entry.heading ? 0 : 20.0 + static_cast<double>(nextRandom(monitorState_) % 20000) / 100.0;
        quote.volatility = 3.0 + static_cast<double>(nextRandom(monitorState_) % 200) / 100.0;  // a yield here
        quote.seconds = kMarketViewsOpening;
        monitor_.push_back(std::move(quote));
    }

    moversState_ = 0x494D4F562D414243ULL;
    for (const char* member : {"ABC US Equity", "DEF US Equity", "GHI US Equity", "JKL US Equity", "MNO US Equity",
                               "PQR US Equity", "STU US Equity", "VWX US Equity", "YZA US Equity", "BCD US Equity"}) {
        Quote quote;
        quote.name = member;
        quote.ticker = member;
        quote.open = 20.0 + static_cast<double>(nextRandom(moversState_) % 30000) / 100.0;
        // Every member starts a little away from its open, so there are leaders and laggards at once.
        const double start = static_cast<double>(static_cast<int>(nextRandom(moversState_) % 801) - 400) / 10000.0;
        quote.last = std::round(quote.open * (1.0 + start) * 100.0) / 100.0;
        quote.seconds = kMarketViewsOpening;
        movers_.push_back(std::move(quote));
    }

    currenciesState_ = 0x4658474E2D646D6FULL;
    const std::pair<const char*, double> currencies[] = {{"EUR-USD", 1.0842}, {"GBP-USD", 1.2671}, {"USD-JPY", 151.37},
                                                         {"USD-CHF", 0.9012}, {"AUD-USD", 0.6534}, {"USD-CAD", 1.3588},
                                                         {"USD-CNY", 7.2345}, {"USD-INR", 83.412}};
    for (const auto& [name, rate] : currencies) {
        Quote quote;
        quote.name = name;
        quote.ticker = std::string(name).replace(3, 1, "") + " Curncy";
        quote.open = quote.last = rate;
        quote.scale = 10000.0;
        quote.volatility = 6.0 + static_cast<double>(nextRandom(currenciesState_) % 600) / 100.0;
        quote.seconds = kMarketViewsOpening;
        currencies_.push_back(std::move(quote));
    }

    gridState_ = 0x475249442D31304BULL;
    grid_.resize(static_cast<std::size_t>(kLargeGridRows) * (kLargeGridColumns - 1));
    for (auto& value : grid_) value = 10.0 + static_cast<double>(nextRandom(gridState_) % 100000) / 100.0;
}

bool MarketViews::serves(std::int32_t applicationId, const std::string& viewKey) const {
    if (applicationId == kMarketsApplicationId)
        return viewKey == kWorldIndicesKey || viewKey == kCurrencyRatesKey || viewKey == kLargeGridKey || viewKey == kIndexMoversKey;
    if (applicationId == kMonitorsApplicationId) return viewKey == kMonitorKey || monitorViews_.serves(viewKey);
    return false;
}

void MarketViews::writeParameters(ViewServicesWriter& out, const std::string& viewKey) const { header(out, viewKey); }

int MarketViews::steps(const std::string& viewKey) const {
    if (viewKey == kWorldIndicesKey) return indicesSteps_;
    if (viewKey == kCurrencyRatesKey) return currenciesSteps_;
    if (viewKey == kMonitorKey) return monitorSteps_;
    if (viewKey == kLargeGridKey) return gridSteps_;
    if (viewKey == kIndexMoversKey) return moversSteps_;
    return monitorViews_.steps(viewKey);
}

void MarketViews::stepQuotes(std::vector<Quote>& quotes, std::uint64_t& state, int step) {
    // About half of the rows move at each step, the first included.
    for (auto& quote : quotes) {
        if (quote.heading || nextRandom(state) % 2 == 0) continue;
        const double move = static_cast<double>(static_cast<int>(nextRandom(state) % 1001) - 500) / 100000.0;
        double moved = std::round(quote.last * (1.0 + move) * quote.scale) / quote.scale;
        if (moved == quote.last) moved += 1.0 / quote.scale;
        quote.last = moved;
        quote.volatility = std::round((quote.volatility + static_cast<double>(static_cast<int>(nextRandom(state) % 21) - 10) / 100.0) * 100.0) / 100.0;
        quote.seconds = kMarketViewsOpening + step * 17;
    }
}

void MarketViews::writeView(ViewServicesWriter& out, const std::string& viewKey, const std::string& user) {
    if (monitorViews_.serves(viewKey)) {
        monitorViews_.writeView(out, viewKey, user);
    } else if (viewKey == kIndexMoversKey) {
        stepQuotes(movers_, moversState_, ++moversSteps_);
        writeIndexMovers(out);
    } else if (viewKey == kWorldIndicesKey) {
        stepQuotes(indices_, indicesState_, ++indicesSteps_);
        writeWorldIndices(out);
    } else if (viewKey == kCurrencyRatesKey) {
        stepQuotes(currencies_, currenciesState_, ++currenciesSteps_);
        writeCurrencyRates(out);
    } else if (viewKey == kMonitorKey) {
        stepQuotes(monitor_, monitorState_, ++monitorSteps_);
        writeMonitor(out);
    } else if (viewKey == kLargeGridKey) {
        if (++gridSteps_ > 1) {
            // 2,000 cells move at each step, spread over the grid.
            for (int i = 0; i < 2000; ++i) {
                auto& value = grid_[nextRandom(gridState_) % grid_.size()];
                value = std::round((value + static_cast<double>(static_cast<int>(nextRandom(gridState_) % 201) - 100) / 100.0) * 100.0) / 100.0;
                if (value < 0.01) value = 0.01;
            }
        }
        writeLargeGrid(out);
    }
}

void MarketViews::writeCurrencyRates(ViewServicesWriter& out) const {
    header(out, kCurrencyRatesKey);
    out.int32(1);
    out.utf("FXGN_COLUMNS");
    out.int32(1);
    out.boolean(false);
    out.int32(2);
    group(out, "FX", true, 1);
    leaf(out, kSecurityColumn, "Name");
    group(out, "Market", false, 4);
    leaf(out, kPriceColumn, "Last");
    leaf(out, kChangeColumn, "Net Chg");
    leaf(out, kChangeColumn, "% Chg");
    leaf(out, kTimeColumn, "Time");

    tableMetadata(out, "FXGN", "FXGN_COLUMNS");
    rowGroups(out, {{"Majors", "", "", 1, 4}, {"Commodity and Asia", "", "", 5, 4}});
    out.int32(static_cast<std::int32_t>(currencies_.size()));
    for (const auto& quote : currencies_) {
        rowStart(out, {{"security:" + quote.ticker, ""}}, 0, 5);
        const double change = quote.last - quote.open;
        const double percent = std::round(change / quote.open * 10000.0) / 100.0;
        cell(out, quote.name, 0);
        cell(out, formatted("%.4f", quote.last), quote.last);
        cell(out, formatted("%+.4f", change), change);
        cell(out, formatted("%+.2f%%", percent), percent);
        cell(out, clockText(quote.seconds), quote.seconds);
    }
}

void MarketViews::writeWorldIndices(ViewServicesWriter& out) const {
    header(out, kWorldIndicesKey);
    // Column model: the index name under a group that hides its child header, the market
    // values under "Market", the volatility change under "Risk".
    out.int32(1);
    out.utf("WEI_COLUMNS");
    out.int32(1);
    out.boolean(false);
    out.int32(3);
    group(out, "Index", true, 1);
    leaf(out, kSecurityColumn, "Name");
    group(out, "Market", false, 4);
    leaf(out, kPriceColumn, "Last");
    leaf(out, kChangeColumn, "Net Chg");
    leaf(out, kChangeColumn, "% Chg");
    leaf(out, kTimeColumn, "Time");
    group(out, "Risk", false, 1);
    leaf(out, kNegativeChangeColumn, "Vol Chg");

    tableMetadata(out, "WEI", "WEI_COLUMNS");
    rowGroups(out, {{"Americas", "view:WEI_AMERICAS", "Americas", 1, 4},
                    {"Europe", "view:WEI_EUROPE", "Europe", 5, 4},
                    {"Asia/Pacific", "view:WEI_ASIA", "Asia/Pacific", 9, 4}});
    out.int32(static_cast<std::int32_t>(indices_.size()));
    for (const auto& quote : indices_) {
        rowStart(out, {{"security:" + quote.ticker, ""}, {"cmd:" + quote.ticker + " GP", "Price Chart"}}, 0, 6);
        const double change = std::round((quote.last - quote.open) * 100.0) / 100.0;
        const double percent = std::round(change / quote.open * 10000.0) / 100.0;
        const double volatilityChange = std::round((quote.volatility - 15.0) * 100.0) / 100.0;
        cell(out, quote.name, 0);
        cell(out, formatted("%.2f", quote.last), quote.last);
        cell(out, formatted("%+.2f", change), change);
        // Without "%": the home's tiles add it to the number.
        cell(out, formatted("%+.2f", percent), percent);
        cell(out, clockText(quote.seconds), quote.seconds);
        cell(out, formatted("%+.2f", volatilityChange), volatilityChange);
    }
}

void MarketViews::writeIndexMovers(ViewServicesWriter& out) const {
    header(out, kIndexMoversKey);
    out.int32(1);
    out.utf("IMOV_COLUMNS");
    out.int32(1);
    out.boolean(false);
    out.int32(4);
    leaf(out, kSecurityColumn, "Name");
    leaf(out, kPriceColumn, "Last");
    leaf(out, kChangeColumn, "Net Chg");
    leaf(out, kChangeColumn, "% Chg");

    // The members by their percentage move, best first: the upper half lead, the lower half lag.
    std::vector<const Quote*> ranked;
    for (const auto& quote : movers_) ranked.push_back(&quote);
    const auto percentOf = [](const Quote& q) { return (q.last - q.open) / q.open; };
    std::stable_sort(ranked.begin(), ranked.end(), [&](const Quote* a, const Quote* b) { return percentOf(*a) > percentOf(*b); });
    const auto half = static_cast<std::int32_t>(ranked.size() / 2);
    tableMetadata(out, "IMOV", "IMOV_COLUMNS");
    rowGroups(out, {{"Leaders", "", "", 1, half}, {"Laggards", "", "", half + 1, static_cast<std::int32_t>(ranked.size()) - half}});
    out.int32(static_cast<std::int32_t>(ranked.size()));
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        // Laggards worst first.
        const Quote& quote = static_cast<std::int32_t>(i) < half ? *ranked[i] : *ranked[ranked.size() - 1 - (i - half)];
        rowStart(out, {{"security:" + quote.ticker, ""}}, 0, 4);
        const double change = std::round((quote.last - quote.open) * 100.0) / 100.0;
        const double percent = std::round(change / quote.open * 10000.0) / 100.0;
        cell(out, quote.name, 0);
        cell(out, formatted("%.2f", quote.last), quote.last);
        cell(out, formatted("%+.2f", change), change);
        cell(out, formatted("%+.2f%%", percent), percent);
    }
}

void MarketViews::writeMonitor(ViewServicesWriter& out) const {
    header(out, kMonitorKey);
    out.int32(1);
    out.utf("MONITOR_COLUMNS");
    out.int32(1);
    out.boolean(false);
    out.int32(2);
    group(out, "Security", true, 1);
    leaf(out, kSecurityColumn, "Name");
    group(out, "Quote", false, 4);
    leaf(out, kPriceColumn, "Last");
    leaf(out, kChangeColumn, "Chg");
    leaf(out, kNegativeChangeColumn, "Yield Chg");
    leaf(out, kDateColumn, "Date");

    tableMetadata(out, "MONITOR", "MONITOR_COLUMNS");
    // Six holdings in one group, each industry under a top-group heading row; cash after it.
    rowGroups(out, {{"Holdings", "view:MONITOR 1001 HOLDINGS", "Holdings", 1, 6}});
    out.int32(static_cast<std::int32_t>(monitor_.size()));
    for (const auto& quote : monitor_) {
        if (quote.heading) {
            rowStart(out, {}, 1, 5);
            cell(out, quote.name, 0);
            for (int i = 0; i < 4; ++i) cell(out, "", std::nan(""));
            continue;
        }
        rowStart(out, {{"security:" + quote.ticker, ""}}, 0, 5);
        const double change = std::round((quote.last - quote.open) * 100.0) / 100.0;
        const double yieldChange = std::round((quote.volatility - 4.0) * 100.0) / 100.0;
        cell(out, quote.name, 0);
        cell(out, formatted("%.2f", quote.last), quote.last);
        cell(out, formatted("%+.2f", change), change);
        cell(out, formatted("%+.2f", yieldChange), yieldChange);
        cell(out, "12/17/26", 0);
    }
}

void MarketViews::writeLargeGrid(ViewServicesWriter& out) const {
    out.reserve(static_cast<std::size_t>(kLargeGridRows) * kLargeGridColumns * 20);
    header(out, kLargeGridKey);
    out.int32(1);
    out.utf("GRID_COLUMNS");
    out.int32(1);
    out.boolean(false);
    out.int32(kLargeGridColumns);
    leaf(out, kSecurityColumn, "Security");
    for (int column = 1; column < kLargeGridColumns; ++column) {
        leaf(out, column % 2 ? kPriceColumn : kChangeColumn, "Field " + std::to_string(column));
    }
    tableMetadata(out, "GRID", "GRID_COLUMNS");
    rowGroups(out, {});
    out.int32(kLargeGridRows);
    char name[32];
    for (int row = 0; row < kLargeGridRows; ++row) {
        std::snprintf(name, sizeof name, "SEC%05d Equity", row + 1);
        rowStart(out, {{std::string("security:") + name, ""}}, 0, kLargeGridColumns);
        cell(out, name, 0);
        for (int column = 1; column < kLargeGridColumns; ++column) {
            const double value = grid_[static_cast<std::size_t>(row) * (kLargeGridColumns - 1) + (column - 1)];
            cell(out, formatted("%.2f", value), value);
        }
    }
}

}  // namespace testgateway

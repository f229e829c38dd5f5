#include "testing/gateway/markets/MonitorViews.h"

#include <cmath>
#include <cstdio>

#include "testing/gateway/ViewServicesWriter.h"

namespace testgateway {

namespace {

constexpr std::int32_t kSecurityColumn = 5;
constexpr std::int32_t kPriceColumn = 4;
constexpr std::int32_t kChangeColumn = 8;
constexpr std::int32_t kTimeColumn = 7;
constexpr std::int32_t kTextColumn = 0;
constexpr std::int32_t kVersion = 1;
constexpr int kOpening = 9 * 3600 + 30 * 60;

std::uint64_t nextRandom(std::uint64_t& state) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
}

std::string formatted(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void leaf(ViewServicesWriter& out, std::int32_t type, const std::string& name) {
    out.boolean(false);
    out.int32(type);
    out.utf(name);
    out.utf(name);
}

// Name, version, no parameters, one column model of `columns` leaves (written by the caller).
void header(ViewServicesWriter& out, const std::string& viewKey, const std::string& modelKey, std::int32_t columns) {
    out.utf(viewKey);
    out.int32(kVersion);
    out.int32(0);
    out.int32(0);
    out.int32(1);
    out.utf(modelKey);
    out.int32(1);
    out.boolean(false);
    out.int32(columns);
}

void table(ViewServicesWriter& out, const std::string& tableKey, const std::string& modelKey,
           const std::vector<std::pair<std::string, int>>& groups) {
    out.int32(1);
    out.utf(tableKey);
    out.utf("");
    out.utf("");
    out.utf("");
    out.utf(modelKey);
    out.int32(1);
    out.utf(tableKey);
    out.boolean(false);
    out.int32(static_cast<std::int32_t>(groups.size()));
    std::int32_t first = 1;
    for (const auto& [name, rows] : groups) {
        out.utf(name);
        out.utf("");
        out.int32(first);
        out.int32(rows);
        first += rows;
    }
}

void rowStart(ViewServicesWriter& out, const std::string& linkName, const std::string& linkValue, std::int32_t cells) {
    if (!linkName.empty()) {
        out.utf(linkName);
        out.utf(linkValue);
    }
    out.utf("");
    out.byte(0);
    out.boolean(false);
    out.int32(cells);
}

void cell(ViewServicesWriter& out, const std::string& text, double value) {
    out.utf(text);
    out.real(value);
}

std::string clockText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    return text;
}

}  // namespace

MonitorViews::MonitorViews() {
    usersWithMonitors_.insert("DEMO");
    const auto make = [](const std::string& key, std::uint64_t seed, int rows, const char* prefix,
                         std::vector<std::pair<std::string, int>> groups) {
        Monitor monitor;
        monitor.key = key;
        monitor.state = seed;
        monitor.groups = std::move(groups);
        char name[48];
        for (int row = 0; row < rows; ++row) {
            std::snprintf(name, sizeof name, "%s%04d US Equity", prefix, row + 1);
            monitor.quotes.push_back(newQuote(name, monitor.state));
        }
        return monitor;
    };
    std::vector<std::pair<std::string, int>> globalGroups;
    for (const char* region : {"Americas", "Europe", "Asia/Pacific", "Emerging Markets"}) globalGroups.emplace_back(region, kGlobalRows / kGlobalGroups);
    monitors_.push_back(make(kGlobalKey, 0x474C4F42414C3230ULL, kGlobalRows, "G", std::move(globalGroups)));
    monitors_.push_back(make(kDeskKey, 0x4B4C502D383135ULL, 12, "D", {{"Desk List", 12}}));
    monitors_.back().lid = "LP:815";
    monitors_.push_back(make(kSharedKey, 0x534B4C5034373131ULL, 6, "E", {{"Energy", 6}}));
}

bool MonitorViews::serves(const std::string& viewKey) const {
    if (viewKey == kMonitorsListKey) return true;
    for (const auto& monitor : monitors_)
        if (monitor.key == viewKey) return true;
    return false;
}

int MonitorViews::steps(const std::string& viewKey) const {
    if (viewKey == kMonitorsListKey) return listSteps_;
    for (const auto& monitor : monitors_)
        if (monitor.key == viewKey) return monitor.steps;
    return 0;
}

MonitorViews::Monitor* MonitorViews::find(const std::string& viewKey) {
    for (auto& monitor : monitors_)
        if (monitor.key == viewKey) return &monitor;
    return nullptr;
}

void MonitorViews::writeView(ViewServicesWriter& out, const std::string& viewKey, const std::string& user) {
    if (viewKey == kMonitorsListKey) {
        ++listSteps_;
        writeList(out, user);
        return;
    }
    if (auto* monitor = find(viewKey)) {
        takeAdditions(*monitor);
        step(*monitor);
        writeMonitor(out, *monitor);
    }
}

void MonitorViews::writeList(ViewServicesWriter& out, const std::string& user) const {
    header(out, kMonitorsListKey, "MONITORS_COLUMNS", 1);
    leaf(out, kTextColumn, "Monitor");
    struct Entry {
        const char* title;
        const char* link;
    };
    const Entry mine[] = {{"Tech Holdings", "view:MONITOR 1001"},
                          {"Global 2000", "view:MONITOR TICKERLIST:USR:1"},
                          {"Desk List", "view:KLP 815"},
                          {"Research Notes", "cmd:BRES"}};
    const Entry shared[] = {{"Energy Desk (S)", "view:SKLP 4711"}};
    if (!usersWithMonitors_.count(user)) {
        table(out, "MONITORS", "MONITORS_COLUMNS", {});
        out.int32(0);
        return;
    }
    table(out, "MONITORS", "MONITORS_COLUMNS", {{"My Monitors", 4}, {"Shared", 1}});
    out.int32(5);
    for (const auto& entries : {std::vector<Entry>(std::begin(mine), std::end(mine)), std::vector<Entry>(std::begin(shared), std::end(shared))}) {
        for (const auto& entry : entries) {
            rowStart(out, entry.link, entry.title, 1);
            cell(out, entry.title, 0);
        }
    }
}

MonitorViews::Quote MonitorViews::newQuote(const std::string& name, std::uint64_t& state) {
    Quote quote;
    quote.name = name;
    quote.open = quote.last = 5.0 + static_cast<double>(nextRandom(state) % 50000) / 100.0;
    quote.spread = 0.01 * static_cast<double>(1 + nextRandom(state) % 5);
    quote.volume = static_cast<std::int64_t>(10000 + nextRandom(state) % 5000000);
    quote.seconds = kOpening;
    return quote;
}

void MonitorViews::takeAdditions(Monitor& monitor) {
    if (monitor.lid.empty() || !listAdditions_) return;
    const auto additions = listAdditions_(monitor.lid);
    for (; monitor.added < additions.size(); ++monitor.added) {
        monitor.quotes.push_back(newQuote(additions[monitor.added], monitor.state));
        monitor.groups.back().second += 1;
    }
}

void MonitorViews::step(Monitor& monitor) {
    ++monitor.steps;
    for (auto& quote : monitor.quotes) {
        if (nextRandom(monitor.state) % 2 == 0) continue;
        const double move = static_cast<double>(static_cast<int>(nextRandom(monitor.state) % 1001) - 500) / 100000.0;
        double moved = std::round(quote.last * (1.0 + move) * 100.0) / 100.0;
        if (moved == quote.last) moved += 0.01;
        quote.last = moved;
        quote.volume += static_cast<std::int64_t>(nextRandom(monitor.state) % 5000);
        quote.seconds = kOpening + monitor.steps * 17;
    }
}

void MonitorViews::writeMonitor(ViewServicesWriter& out, const Monitor& monitor) {
    out.reserve(monitor.quotes.size() * 200);
    header(out, monitor.key, "MONITOR_COLUMNS", 8);
    leaf(out, kSecurityColumn, "Name");
    leaf(out, kPriceColumn, "Last");
    leaf(out, kChangeColumn, "Net Chg");
    leaf(out, kChangeColumn, "% Chg");
    leaf(out, kPriceColumn, "Bid");
    leaf(out, kPriceColumn, "Ask");
    leaf(out, kPriceColumn, "Volume");
    leaf(out, kTimeColumn, "Time");
    table(out, "MONITOR", "MONITOR_COLUMNS", monitor.groups);
    out.int32(static_cast<std::int32_t>(monitor.quotes.size()));
    for (const auto& quote : monitor.quotes) {
        rowStart(out, "security:" + quote.name, "", 8);
        const double change = std::round((quote.last - quote.open) * 100.0) / 100.0;
        const double percent = std::round(change / quote.open * 10000.0) / 100.0;
        const double bid = std::round((quote.last - quote.spread) * 100.0) / 100.0;
        const double ask = std::round((quote.last + quote.spread) * 100.0) / 100.0;
        cell(out, quote.name, 0);
        cell(out, formatted("%.2f", quote.last), quote.last);
        cell(out, formatted("%+.2f", change), change);
        cell(out, formatted("%+.2f%%", percent), percent);
        cell(out, formatted("%.2f", bid), bid);
        cell(out, formatted("%.2f", ask), ask);
        cell(out, std::to_string(quote.volume), static_cast<double>(quote.volume));
        cell(out, clockText(quote.seconds), quote.seconds);
    }
}

}  // namespace testgateway

/*
 * Plays the sales statistics service for tests, answering text requests with made-up figures that
 * follow from the team and the period. A request enters through the handler that install()
 * registers; answer() logs it, reads its arguments, applies the scripted fault and builds the
 * reply in a PairWriter. The counts all start in ordersOf(), which derives a team's orders from a
 * hash, so the area rows, team rows and order pages of one period add up with one another. The
 * mutex guards the scripts, the granted users and the request log; the figures are rebuilt for
 * each request and need no lock.
 */
#include "testing/gateway/salesstats/SalesStatsServices.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "testing/gateway/GatewayFrame.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

constexpr int kOrdersPerPage = 20;

struct DemoTeam {
    const char* code;
    const char* city;
    const char* country;
};
struct DemoArea {
    const char* code;
    const char* id;
    std::vector<DemoTeam> teams;
};

// Built once on first use and kept to the end of the program, so the pointers and iterators that
// answer() takes into it stay valid. Its order also settles ties in the sorted replies.
const std::vector<DemoArea>& demoAreas() {
    static const std::vector<DemoArea> areas = {
        {"AMER", "1", {{"NY-1", "New York", "US"}, {"NY-2", "New York", "US"}, {"BOS-1", "Boston", "US"}, {"CHI-1", "Chicago", "US"}}},
        {"EMEA", "2", {{"LON-1", "London", "GB"}, {"LON-2", "London", "GB"}, {"FRA-1", "Frankfurt", "DE"}}},
        {"APAC", "3", {{"TKY-1", "Tokyo", "JP"}, {"HKG-1", "Hong Kong", "HK"}, {"SYD-1", "Sydney", "AU"}}},
        {"LATAM", "4", {{"SAO-1", "Sao Paulo", "BR"}, {"MEX-1", "Mexico City", "MX"}}},
    };
    return areas;
}

// Fixed arithmetic instead of std::hash, whose values may differ between libraries, keeps the
// figures the same on every run. Unsigned products wrap, and the closing shifts carry high bits
// down because callers take remainders of the result.
std::uint64_t salesHash(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    hash ^= hash >> 29;
    hash *= 0xbf58476d1ce4e5b9ull;
    return hash ^ (hash >> 32);
}

// One order's or one sum's counts.
struct Counts {
    long newCount = 0, newCancel = 0, add = 0, addCancel = 0, remove = 0, removeCancel = 0, reloAdd = 0, reloRemove = 0;
    void operator+=(const Counts& o) {
        newCount += o.newCount, newCancel += o.newCancel, add += o.add, addCancel += o.addCancel;
        remove += o.remove, removeCancel += o.removeCancel, reloAdd += o.reloAdd, reloRemove += o.reloRemove;
    }
    // Each cancel undoes its own kind, so a cancelled removal raises the net again. With add 1,
    // addCancel 1 and reloRemove 1 the net is (1 - 1) - 1 = -1. The gross below leaves out cancels
    // and removals and can be zero, so it must be checked before a division.
    long net() const { return (newCount - newCancel) + (add - addCancel) - (remove - removeCancel) + reloAdd - reloRemove; }
    long gross() const { return newCount + add + reloAdd; }
};

struct Order {
    std::string number, customer, rep;
    Counts counts;
};

// Days since 1970-01-01 of a civil date and back (proleptic Gregorian).
long long salesDays(long long y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day last, so the month formula needs no leap case.
    // For 1970-01-01 this gives y 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 +
    // 135080 - 719468 = 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

std::string salesDay(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March as 0, so 10 and 11 are January and February of the next civil
    // year, which is why (m <= 2) is added to the year in the text.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(yoe) + era * 400 + (m <= 2), m, d);
    return text;
}

// The same team and period must give the same list: functions 4, 5 and 2 each call this anew and
// agree only because every value comes from a hash of the code, the period and the index. Nothing
// random or time-based may enter here.
std::vector<Order> ordersOf(const DemoTeam& team, const std::string& period) {
    static const char* const kCustomers[] = {"Harbor Capital",  "Northwind Advisors", "Granite Trust",   "Bluefin Partners", "Cobalt Asset Mgmt",
                                             "Juniper Holdings", "Meridian Bank",      "Atlas Pension",   "Summit Securities", "Orchid Investments"};
    static const char* const kReps[] = {"J. Rivera", "A. Chen", "M. Okafor", "S. Novak", "L. Haddad"};
    const std::string key = std::string(team.code) + "|" + period;
    const std::uint64_t seed = salesHash(key);
    // NY-1 fills three pages of 20, 20 and 5 orders. The other teams get 6 to 17, which fit on one
    // page.
    const int count = std::string(team.code) == "NY-1" ? 45 : 6 + static_cast<int>(seed % 12);
    std::vector<Order> orders;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t h = salesHash(key + "|" + std::to_string(i));
        Order order;
        order.number = std::to_string(400000 + h % 500000);
        order.customer = kCustomers[(h >> 8) % 10];
        order.rep = kReps[(h >> 16) % 5];
        Counts& c = order.counts;
        switch ((h >> 24) % 6) {
            case 0: c.newCount = 1 + static_cast<long>((h >> 32) % 3); break;
            case 1: c.add = 1 + static_cast<long>((h >> 32) % 2); break;
            case 2: c.remove = 1; break;
            case 3: c.newCount = 2, c.newCancel = 1; break;
            case 4: c.reloAdd = 1; break;
            default: c.reloRemove = 1, c.add = 1, c.addCancel = (h >> 40) % 2; break;
        }
        // Matters for case 2 alone, since remove is 0 in the others; the cancelled removal then
        // nets to 0.
        if ((h >> 44) % 9 == 0) c.removeCancel = c.remove;
        orders.push_back(std::move(order));
    }
    return orders;
}

Counts sumOf(const std::vector<Order>& orders) {
    Counts sum;
    for (const auto& order : orders) sum += order.counts;
    return sum;
}

// Collects a reply as "|key|length|value" pieces, the form readArguments() reads: add("PageNum",
// 3) appends "|PageNum|1|3". The length lets a value hold bars, but a key must not.
class PairWriter {
public:
    void add(const std::string& key, const std::string& value) {
        text_ += "|" + key + "|" + std::to_string(value.size()) + "|" + value;
    }
    void add(const std::string& key, long value) { add(key, std::to_string(value)); }
    // Each row of a table repeats the same keys, so a reader tells rows apart by their order in
    // the reply, and the order of these calls is part of the format.
    void counts(const std::string& table, const Counts& c, bool month, bool withNewAdd) {
        if (withNewAdd) {
            add(table + "/NewAddCount", c.newCount + c.add);
            add(table + "/CancelNewAddCount", c.newCancel + c.addCancel);
        }
        add(table + "/NewCount", c.newCount);
        add(table + "/NewCancelCount", c.newCancel);
        add(table + "/AddCount", c.add);
        add(table + "/AddCancelCount", c.addCancel);
        add(table + "/RemoveCount", c.remove);
        add(table + "/RemoveCancelCount", c.removeCancel);
        add(table + "/ReloAddCount", c.reloAdd);
        add(table + "/ReloRemoveCount", c.reloRemove);
        add(table + "/NetCount", c.net());
        add(table + "/GrossCount", c.gross());
        if (month) {
            char percent[32];
            // A gross of zero prints "0.0000" instead of dividing by it. A net of 1 on a gross of
            // 2 prints "50.0000".
            std::snprintf(percent, sizeof percent, "%.4f", c.gross() ? 100.0 * static_cast<double>(c.net()) / static_cast<double>(c.gross()) : 0.0);
            add(table + "/NetPercent", percent);
        }
    }
    std::string text() const { return "0" + text_; }

private:
    std::string text_;
};

double netPercent(const Counts& c) { return c.gross() ? static_cast<double>(c.net()) / static_cast<double>(c.gross()) : 0; }

std::string salesLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Names are stored in lower case and answer() lowers the session's user too, so "STAFF" also
// grants "staff". Both sides must keep doing this.
SalesStatsServices::SalesStatsServices(const Passkey&, std::set<std::string> grantedUsers) {
    for (const auto& user : grantedUsers) granted_.insert(salesLower(user));
}

std::shared_ptr<SalesStatsServices> SalesStatsServices::install(TestGateway& gateway, std::set<std::string> grantedUsers) {
    auto services = std::make_shared<SalesStatsServices>(Passkey{}, std::move(grantedUsers));
    gateway.setServiceHandler(kApplicationId, services,
                              [](SalesStatsServices& self, const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
                                  auto text = self.answer(request.bodyText(), session.user);
                                  if (!text) return std::nullopt;
                                  return Reply::ofText(*text);
                              });
    return services;
}

void SalesStatsServices::setScript(Script script) {
    std::lock_guard lock(salesStatsMutex_);
    script_ = script;
}

void SalesStatsServices::setPrivilegeScript(PrivilegeScript script) {
    std::lock_guard lock(salesStatsMutex_);
    privilegeScript_ = script;
}

std::vector<std::string> SalesStatsServices::requests() const {
    std::lock_guard lock(salesStatsMutex_);
    return requests_;
}

std::size_t SalesStatsServices::privilegeRequests() const {
    std::lock_guard lock(salesStatsMutex_);
    return privilegeRequests_;
}

// In "4|DateType|4|WEEK" the bar at 1 ends the id, the key ends at 10, the length at 12, and the
// value fills 13 to 16. Ids and lengths have one to nine digits, so they fit their integers. One
// bad pair fails the whole body, a trailing bar is accepted, and a repeated key keeps its last
// value. `function` is set once the id reads, even if a later pair fails.
std::optional<std::map<std::string, std::string>> SalesStatsServices::readArguments(const std::string& body, std::int32_t& function) {
    const auto bar = body.find('|');
    if (bar == std::string::npos || bar == 0 || bar > 9) return std::nullopt;
    for (std::size_t i = 0; i < bar; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(body[i]))) return std::nullopt;
    }
    function = static_cast<std::int32_t>(std::strtol(body.substr(0, bar).c_str(), nullptr, 10));
    std::map<std::string, std::string> arguments;
    std::size_t at = bar + 1;
    while (at < body.size()) {
        const auto keyEnd = body.find('|', at);
        if (keyEnd == std::string::npos) return std::nullopt;
        const auto lengthEnd = body.find('|', keyEnd + 1);
        if (lengthEnd == std::string::npos || lengthEnd == keyEnd + 1 || lengthEnd - keyEnd > 10) return std::nullopt;
        const std::string lengthText = body.substr(keyEnd + 1, lengthEnd - keyEnd - 1);
        if (!std::all_of(lengthText.begin(), lengthText.end(), [](unsigned char c) { return std::isdigit(c); })) return std::nullopt;
        const std::size_t length = std::strtoull(lengthText.c_str(), nullptr, 10);
        // Compares with what is left after the bar instead of adding the length to a position, so
        // the sum cannot overflow or reach past the body.
        if (length > body.size() - lengthEnd - 1) return std::nullopt;
        arguments[body.substr(at, keyEnd - at)] = body.substr(lengthEnd + 1, length);
        at = lengthEnd + 1 + length;
        if (at < body.size()) {
            if (body[at] != '|') return std::nullopt;
            ++at;
        }
    }
    return arguments;
}

std::optional<std::string> SalesStatsServices::answer(const std::string& body, const std::string& user) {
    Script script;
    PrivilegeScript privilegeScript;
    bool granted;
    {
        // Logging comes before parsing, so malformed and unanswered bodies appear in requests()
        // too. The copies let the rest run without the lock and hold one script for the whole
        // answer.
        std::lock_guard lock(salesStatsMutex_);
        requests_.push_back(body);
        script = script_;
        privilegeScript = privilegeScript_;
        granted = granted_.count(salesLower(user)) > 0;
    }
    std::int32_t function = 0;
    const auto arguments = readArguments(body, function);
    if (!arguments) return std::string("7|Malformed request|");
    if (function == 6) {
        {
            // A std::mutex must not be locked twice by one thread, so the block above has to end
            // before this one.
            std::lock_guard lock(salesStatsMutex_);
            ++privilegeRequests_;
        }
        switch (privilegeScript) {
            case PrivilegeScript::Silent: return std::nullopt;
            case PrivilegeScript::NoPairs: return std::string("0");
            case PrivilegeScript::Refuse: return std::string("0|RESULT|5|FALSE");
            case PrivilegeScript::Normal: return std::string(granted ? "0|RESULT|4|TRUE" : "0|RESULT|5|FALSE");
        }
    }
    // Checked before the script, so an unknown function is refused even under Silent. The date is
    // checked after it.
    if (function != 4 && function != 5 && function != 2) return std::string("7|Malformed request|");
    if (script == Script::Silent) return std::nullopt;
    if (script == Script::Refusal) return std::string("5|Not permitted|");

    const auto value = [&](const char* key) {
        const auto it = arguments->find(key);
        return it == arguments->end() ? std::string() : it->second;
    };
    const std::string date = value("TransactionDate");
    const std::string type = value("DateType");
    int year = 0, month = 0, day = 0, used = 0;
    // %n stores the characters read and does not count in the result, so 3 means all three numbers
    // were found. Requiring 10 characters refuses "2014-3-1", which takes 8.
    if (std::sscanf(date.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &used) != 3 || used != 10 || month < 1 || month > 12 || day < 1 ||
        day > 31 || (type != "WEEK" && type != "MONTH"))
        return std::string("7|Malformed request|");
    const bool isMonth = type == "MONTH";
    const long long first = salesDays(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // The day before the next month's first ends the month without a table of lengths, and
    // December moves on to January of the next year. MONTH from 2014-02-01 ends on 2014-02-28,
    // WEEK from 2014-03-01 on 2014-03-07.
    const long long last = isMonth ? salesDays(month == 12 ? year + 1 : year, month == 12 ? 1u : static_cast<unsigned>(month + 1), 1) - 1 : first + 6;
    const std::string period = type + date;

    PairWriter reply;
    reply.add("DataLoadedDate", salesDay(std::min(last, first + 2)) + "T08:30:00Z");
    reply.add("StartDate", salesDay(first) + "-04:00");
    reply.add("EndDate", salesDay(last) + "-04:00");
    int pageNumber = 1, totalPages = 1, records = 0;
    if (function == 4) {
        std::vector<std::pair<const DemoArea*, Counts>> rows;
        for (const auto& area : demoAreas()) {
            Counts sum;
            // These are the orders that function 5 sums per team, so this row equals the
            // TeamTotalTable of that reply.
            for (const auto& team : area.teams) sum += sumOf(ordersOf(team, period));
            rows.emplace_back(&area, sum);
        }
        // Highest percentage first; the stable sort leaves equal areas in table order, so replies
        // stay repeatable.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return netPercent(a.second) > netPercent(b.second); });
        Counts total;
        for (const auto& [area, counts] : rows) {
            reply.add("RegionTable/GlobalRegionCode", area->code);
            reply.add("RegionTable/GlobalRegionId", area->id);
            reply.counts("RegionTable", counts, isMonth, true);
            total += counts;
        }
        reply.counts("RegionTotalTable", total, isMonth, true);
        records = static_cast<int>(rows.size());
    } else {
        const std::string regionId = value(function == 5 ? "GlobalRegionIds" : "GlobalRegion");
        // The id is compared as a whole, so a missing one or a list such as "1,2" finds no area.
        const auto area = std::find_if(demoAreas().begin(), demoAreas().end(), [&](const DemoArea& a) { return regionId == a.id; });
        if (area == demoAreas().end()) return std::string("7|Unknown region|");
        if (function == 5) {
            std::vector<std::pair<const DemoTeam*, Counts>> rows;
            for (const auto& team : area->teams) rows.emplace_back(&team, sumOf(ordersOf(team, period)));
            std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return netPercent(a.second) > netPercent(b.second); });
            Counts total;
            for (const auto& [team, counts] : rows) {
                const std::string code = team->code;
                reply.add("TeamTable/GlobalRegionCode", area->code);
                reply.add("TeamTable/SalesRegionCode", code.substr(0, code.find('-')));
                reply.add("TeamTable/SalesTeam", code);
                reply.counts("TeamTable", counts, isMonth, false);
                total += counts;
            }
            reply.counts("TeamTotalTable", total, isMonth, true);
            records = static_cast<int>(rows.size());
        } else {
            const std::string teamCode = value("SalesTeam");
            const auto team = std::find_if(area->teams.begin(), area->teams.end(), [&](const DemoTeam& t) { return teamCode == t.code; });
            if (team == area->teams.end()) return std::string("7|Unknown team|");
            const auto orders = ordersOf(*team, period);
            // Rounds up: (45 + 19) / 20 = 3. The minimum of 1 keeps the range of the clamp below
            // valid.
            totalPages = std::max(1, static_cast<int>((orders.size() + kOrdersPerPage - 1) / kOrdersPerPage));
            // atoi gives 0 for a missing or non-numeric page, which becomes 1, and page 9 of 3
            // becomes 3. Page 3 then covers the orders from 40 up to, but not including, 45.
            pageNumber = std::clamp(std::atoi(value("PageInfo/PageNum").c_str()), 1, totalPages);
            const std::size_t from = static_cast<std::size_t>(pageNumber - 1) * kOrdersPerPage;
            const std::size_t to = std::min(orders.size(), from + kOrdersPerPage);
            for (std::size_t i = from; i < to; ++i) {
                const Order& order = orders[i];
                reply.add("OrderList/OrderNumber", order.number);
                reply.add("OrderList/CustomerName", order.customer);
                reply.add("OrderList/City", team->city);
                reply.add("OrderList/Country", team->country);
                reply.add("OrderList/SalesRep", order.rep);
                reply.counts("OrderList", order.counts, false, false);
            }
            // Sums the rows of this page, so the totals change from page to page.
            Counts total = sumOf(std::vector<Order>(orders.begin() + static_cast<long>(from), orders.begin() + static_cast<long>(to)));
            reply.counts("TotalCounts", total, false, false);
            records = static_cast<int>(to - from);
        }
    }
    reply.add("PageNum", pageNumber);
    // NoPages changes this value alone, and ErrorCode below leaves the rows and the leading "0" of
    // the reply in place.
    reply.add("TotalPages", script == Script::NoPages ? 0 : totalPages);
    reply.add("RecsOnPage", records);
    reply.add("TotalRecs", records);
    reply.add("RspHash", std::to_string(salesHash(period) % 100000));
    reply.add("ErrorCode", script == Script::ErrorCode ? 7 : 0);
    if (script == Script::ErrorCode) reply.add("ErrorMessage", "Statistics are being reloaded");
    return reply.text();
}

}  // namespace testgateway

#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace testgateway {

class ViewServicesWriter;

// The demo monitors of the view service on application 144 (layouts in docs/markets.md):
//   - "Monitors": the user's monitors in two row groups, "My Monitors" ("Tech Holdings",
//     "Global 2000", "Desk List" and a row linked without "view:") and "Shared"
//     ("Energy Desk (S)"); only the users given (the demo user) have any, others an empty list;
//   - "MONITOR TICKERLIST:USR:1": 2,000 securities in four groups of 500, eight columns;
//   - "KLP 815": twelve securities of a desk list, then those added to its list "LP:815" (the
//     list additions given, in order of addition); "SKLP 4711": six of a shared list.
// Each view request takes a seeded walk step: about half the rows move. Not thread-safe: the view
// service calls it under its own lock.
class MonitorViews {
public:
    static constexpr const char* kMonitorsListKey = "Monitors";
    static constexpr const char* kGlobalKey = "MONITOR TICKERLIST:USR:1";
    static constexpr const char* kDeskKey = "KLP 815";
    static constexpr const char* kSharedKey = "SKLP 4711";
    static constexpr int kGlobalRows = 2000;
    static constexpr int kGlobalGroups = 4;

    MonitorViews();

    bool serves(const std::string& viewKey) const;
    void writeView(ViewServicesWriter& out, const std::string& viewKey, const std::string& user);
    int steps(const std::string& viewKey) const;
    // Users whose "Monitors" list holds the demo monitors ("DEMO" from the start).
    void addUserWithMonitors(const std::string& user) { usersWithMonitors_.insert(user); }
    // The securities added to a security list so far ("LP:815"), read at each view request of the
    // monitor showing that list. Called under the view service's lock: it must not call back.
    using ListAdditions = std::function<std::vector<std::string>(const std::string& lid)>;
    void setListAdditions(ListAdditions additions) { listAdditions_ = std::move(additions); }

private:
    struct Quote {
        std::string name;
        double open = 0;
        double last = 0;
        double spread = 0;
        std::int64_t volume = 0;
        int seconds = 0;
    };
    struct Monitor {
        std::string key;
        std::string lid;  // the security list it shows, when it takes additions
        std::size_t added = 0;  // list additions already among the quotes
        std::vector<Quote> quotes;
        std::vector<std::pair<std::string, int>> groups;  // name, rows
        std::uint64_t state = 0;
        int steps = 0;
    };

    void writeList(ViewServicesWriter& out, const std::string& user) const;
    static void writeMonitor(ViewServicesWriter& out, const Monitor& monitor);
    static Quote newQuote(const std::string& name, std::uint64_t& state);
    static void step(Monitor& monitor);
    void takeAdditions(Monitor& monitor);
    Monitor* find(const std::string& viewKey);

    std::vector<Monitor> monitors_;
    std::set<std::string> usersWithMonitors_;
    ListAdditions listAdditions_;
    int listSteps_ = 0;
};

}  // namespace testgateway

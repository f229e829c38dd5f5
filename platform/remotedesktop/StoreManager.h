#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace platform::remotedesktop {

// The kit's stores as far as a session sees them: the recent applications of the store last
// used, each with its unique name ("prefix:name") and whether it runs in the session now.
// Thread-safe.
class StoreManager {
public:
    struct RecentApp {
        std::string uniqueAppName;
        bool running = false;
    };

    static StoreManager& sharedStoreManager();

    std::vector<RecentApp> recentAppList() const;
    void setRecentAppList(std::vector<RecentApp> apps);
    void setRunning(std::size_t index, bool running);
    // A launched application goes to the front of the list (moved there when listed already),
    // not running yet; the list keeps the newest kMaximumRecentApps.
    static constexpr std::size_t kMaximumRecentApps = 10;
    void addRecentApp(const std::string& uniqueAppName);

private:
    mutable std::mutex recentAppsMutex_;
    std::vector<RecentApp> recentApps_;
};

}  // namespace platform::remotedesktop

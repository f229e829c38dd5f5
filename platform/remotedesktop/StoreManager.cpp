#include "platform/remotedesktop/StoreManager.h"

namespace platform::remotedesktop {

StoreManager& StoreManager::sharedStoreManager() {
    static StoreManager manager;
    return manager;
}

std::vector<StoreManager::RecentApp> StoreManager::recentAppList() const {
    std::lock_guard lock(recentAppsMutex_);
    return recentApps_;
}

void StoreManager::setRecentAppList(std::vector<RecentApp> apps) {
    std::lock_guard lock(recentAppsMutex_);
    recentApps_ = std::move(apps);
}

void StoreManager::addRecentApp(const std::string& uniqueAppName) {
    std::lock_guard lock(recentAppsMutex_);
    std::erase_if(recentApps_, [&](const RecentApp& app) { return app.uniqueAppName == uniqueAppName; });
    recentApps_.insert(recentApps_.begin(), RecentApp{uniqueAppName, false});
    if (recentApps_.size() > kMaximumRecentApps) recentApps_.resize(kMaximumRecentApps);
}

void StoreManager::setRunning(std::size_t index, bool running) {
    std::lock_guard lock(recentAppsMutex_);
    if (index < recentApps_.size()) recentApps_[index].running = running;
}

}  // namespace platform::remotedesktop

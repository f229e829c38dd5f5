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

void StoreManager::setRunning(std::size_t index, bool running) {
    std::lock_guard lock(recentAppsMutex_);
    if (index < recentApps_.size()) recentApps_[index].running = running;
}

}  // namespace platform::remotedesktop

#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModelObserver.h"

// The model's observers, held weakly, called in registration order outside the lock (an observer
// may add or remove observers while it is called). Shared with the sender-details callbacks.
class F2SettingsServiceNotificationSettingsModel::ObserverList {
public:
    using Observer = F2SettingsServiceNotificationSettingsModelObserver;

    void add(const std::shared_ptr<Observer>& observer) {
        if (!observer) return;
        std::lock_guard lock(observersMutex_);
        observers_.push_back(observer);
    }
    void remove(const Observer* observer) {
        std::lock_guard lock(observersMutex_);
        std::erase_if(observers_, [observer](const std::weak_ptr<Observer>& w) {
            const auto o = w.lock();
            return !o || o.get() == observer;
        });
    }
    template <class F>
    void forEach(F&& call) const {
        std::vector<std::shared_ptr<Observer>> live;
        {
            std::lock_guard lock(observersMutex_);
            for (const auto& w : observers_) {
                if (auto o = w.lock()) live.push_back(std::move(o));
            }
        }
        for (const auto& o : live) call(*o);
    }

private:
    mutable std::mutex observersMutex_;  // guards observers_
    std::vector<std::weak_ptr<Observer>> observers_;
};

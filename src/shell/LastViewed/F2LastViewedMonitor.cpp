#include "src/shell/LastViewed/F2LastViewedMonitor.h"

#include "platform/dispatch/Queue.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"

std::shared_ptr<F2LastViewedMonitor> F2LastViewedMonitor::create(std::shared_ptr<F2KeyValueStore> keyValueStore) {
    return std::make_shared<F2LastViewedMonitor>(std::move(keyValueStore));
}

F2LastViewedMonitor::F2LastViewedMonitor(std::shared_ptr<F2KeyValueStore> keyValueStore)
    : keyValueStore_(std::move(keyValueStore)) {
    if (!keyValueStore_) return;
    keyValueStore_->setContextToBeServerSynced(kContext, false);
    viewKey_ = keyValueStore_->stringForKey(kViewKey, kContext);
    if (!keyValueStore_->objectForKey(kLastKeyType, kContext).isNull()) {
        lastKeyType_ = keyValueStore_->integerForKey(kLastKeyType, kContext);
    }
}

void F2LastViewedMonitor::setViewKey(const std::string& viewKey) {
    if (viewKey_ && *viewKey_ == viewKey) return;
    viewKey_ = viewKey;
    if (keyValueStore_) keyValueStore_->setObject(platform::Value(viewKey), kViewKey, kContext);
    notify();
}

void F2LastViewedMonitor::setLastKeyType(std::int32_t lastKeyType) {
    if (lastKeyType_ == lastKeyType) return;
    lastKeyType_ = lastKeyType;
    if (keyValueStore_) keyValueStore_->setInteger(lastKeyType, kLastKeyType, kContext);
    notify();
}

void F2LastViewedMonitor::notify() {
    std::weak_ptr<F2LastViewedMonitor> weak = weak_from_this();
    platform::dispatch::Queue::main()->async([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->observers_.performSelector(&F2LastViewedMonitorObserver::lastViewedMonitorDidChange, *self);
    });
}

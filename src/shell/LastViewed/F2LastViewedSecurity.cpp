#include "src/shell/LastViewed/F2LastViewedSecurity.h"

#include "platform/foundation/Object.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"

std::shared_ptr<F2LastViewedSecurity> F2LastViewedSecurity::create(std::shared_ptr<F2KeyValueStore> keyValueStore) {
    return std::make_shared<F2LastViewedSecurity>(std::move(keyValueStore));
}

F2LastViewedSecurity::F2LastViewedSecurity(std::shared_ptr<F2KeyValueStore> keyValueStore)
    : keyValueStore_(std::move(keyValueStore)) {
    if (!keyValueStore_) {
        ticker_ = kDefaultTicker;
        return;
    }
    keyValueStore_->setContextToBeServerSynced(kContext, false);
    if (auto stored = keyValueStore_->stringForKey(kKey, kContext)) {
        ticker_ = *stored;
    } else {
        ticker_ = kDefaultTicker;
        keyValueStore_->setObject(platform::Value(ticker_), kKey, kContext);
    }
}

void F2LastViewedSecurity::setTicker(const std::string& ticker) {
    ticker_ = ticker;
    if (keyValueStore_) keyValueStore_->setObject(platform::Value(ticker_), kKey, kContext);
    for (const auto& observer : observers_.arrayOf<F2LastViewedSecurityObserver>()) {
        observer->lastViewedSecurityDidChange(*this);
    }
}

void F2LastViewedSecurity::addObserver(const std::shared_ptr<platform::Object>& observer) { observers_.addObject(observer); }

void F2LastViewedSecurity::removeObserver(const std::shared_ptr<platform::Object>& observer) {
    observers_.removeObject(observer);
}

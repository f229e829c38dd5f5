/*
 * Loads two strings from the key-value store at construction and writes each one back when it
 * changes. Both setters go through one routine that compares, updates memory, writes the store and
 * then schedules the observers. Observers run later on the main queue, so they see the values held
 * at that time, not those at the moment of the change.
 */
#include "src/company/Management/F2LastViewedCompany.h"

#include <algorithm>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Value.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"

std::shared_ptr<F2LastViewedCompany> F2LastViewedCompany::create(std::shared_ptr<F2KeyValueStore> store) {
    return std::make_shared<F2LastViewedCompany>(std::move(store));
}

F2LastViewedCompany::F2LastViewedCompany(std::shared_ptr<F2KeyValueStore> store) : store_(std::move(store)) {
    // Without a store the object still works in memory, with both fields starting empty.
    if (!store_) return;
    store_->setContextToBeServerSynced(kContext, false);
    kxid_ = store_->stringForKey(kKxidKey, kContext).value_or("");
    parseKey_ = store_->stringForKey(kParseKeyKey, kContext).value_or("");
}

void F2LastViewedCompany::set(std::string& field, const std::string& value, const char* key) {
    // An unchanged value causes no write and no notification.
    if (field == value) return;
    field = value;
    if (store_) store_->setObject(platform::Value(value), key, kContext);
    notify();
}

void F2LastViewedCompany::setKxid(const std::string& kxid) { set(kxid_, kxid, kKxidKey); }
void F2LastViewedCompany::setParseKey(const std::string& parseKey) { set(parseKey_, parseKey, kParseKeyKey); }

void F2LastViewedCompany::addObserver(const std::shared_ptr<F2LastViewedCompanyObserver>& observer) { observers_.push_back(observer); }

void F2LastViewedCompany::removeObserver(const std::shared_ptr<F2LastViewedCompanyObserver>& observer) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const auto& weak) { return weak.expired() || weak.lock() == observer; }),
                     observers_.end());
}

void F2LastViewedCompany::notify() {
    std::weak_ptr<F2LastViewedCompany> weak = weak_from_this();
    // The list is copied, so an observer that adds or removes others during its call cannot
    // disturb the loop; one removed after this point still hears this change if it is alive.
    auto observers = observers_;
    platform::dispatch::Queue::main()->async([weak, observers] {
        auto self = weak.lock();
        if (!self) return;
        for (const auto& observer : observers)
            if (auto live = observer.lock()) live->lastViewedCompanyDidChange(*self);
    });
}

/*
 * Turns the shared-mailbox manager's reports into change notices about one optional owner number.
 * Starting stores the manager weakly, registers this object and runs the first update by hand;
 * every update compares the manager's master value with the stored one and notifies watchers only
 * when they differ.
 */
#include "src/mail/Message/API/F2MessageAccountObserver.h"

namespace {

platform::Value asValue(const std::optional<std::uint32_t>& owner) {
    return owner ? platform::Value(static_cast<std::int64_t>(*owner)) : platform::Value();
}

}  // namespace

std::shared_ptr<F2MessageAccountObserver> F2MessageAccountObserver::initWithNotifications(
    std::weak_ptr<F2MessageNotifications> notifications) {
    return std::make_shared<F2MessageAccountObserver>(std::move(notifications));
}

F2MessageAccountObserver::~F2MessageAccountObserver() {
    // Held weakly by the manager, this observer has expired by now: removing none drops every
    // expired entry, this one included.
    if (const auto manager = sharedMessageManager_.lock()) manager->removeObserver(nullptr);
}

void F2MessageAccountObserver::startObservingSharedMessageManager(const std::shared_ptr<KXASharedMessageManager>& manager) {
    if (!manager) return;
    // Must be set before the first update below, which ignores any manager other than the one held
    // here.
    sharedMessageManager_ = manager;
    manager->addObserver(shared_from_this());
    smsgManagerDataUpdated(*manager);
}

void F2MessageAccountObserver::smsgManagerDataUpdated(KXASharedMessageManager& manager) {
    const auto observed = sharedMessageManager_.lock();
    if (observed.get() != &manager) return;
    const std::uint32_t master = manager.primaryMaster().value;
    // A master of 0 means none. With 7 stored, a report of 7 changes nothing, 9 replaces it, and 0
    // clears it; 0 with nothing stored stays silent.
    std::optional<std::uint32_t> next = primary_;
    if (master != 0 && primary_ != master)
        next = master;
    else if (master == 0 && primary_)
        next.reset();
    if (next == primary_) return;
    // Taken before the overwrite, so that the notice carries both values.
    const platform::Value old = asValue(primary_);
    primary_ = next;
    observable_.didChangeValueForKey(kPrimarySharedMessageAccountKey, old, asValue(primary_));
}

platform::KeyValueObservation F2MessageAccountObserver::observePrimarySharedMessageAccount(Watcher watcher) {
    auto handler = [watcher = std::move(watcher)](const platform::KeyValueChange& change) {
        // An empty std::function would throw when called.
        if (!watcher) return;
        if (change.newValue.isNull())
            watcher(std::nullopt);
        else
            watcher(static_cast<std::uint32_t>(change.newValue.intValue()));
    };
    return observable_.observe(kPrimarySharedMessageAccountKey, std::move(handler));
}

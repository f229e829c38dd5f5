/*
 * Decides when a privilege answer has to be asked for again and serves the last known one
 * meanwhile. A query hops to the main thread, runs the due test there and queues the subclass's
 * request; the answer comes back through onResult or onError. Two mutexes split the state: one for
 * the outstanding request, one for the cached answer and its time. Where both are held, the
 * request mutex is taken first, and new code has to keep that order. The store is read lazily on
 * the first need and written back on the main thread.
 */
#include "src/shell/Privileges/F2PrivilegeChecker.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/shell/User/F2UserContext.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

namespace {

// Earlier than any answer: a user without a stored time is due at once.
constexpr platform::Date kDistantPast{-62135769600.0};

// Runs the block at once when already on the main thread, so such a caller sees its effects on
// return; from other threads the block runs later.
void onMain(std::function<void()> block) {
    if (platform::isMainThread()) {
        block();
    } else {
        platform::dispatch::Queue::main()->async(std::move(block));
    }
}

}  // namespace

// A null user context is accepted: the checker then has neither store nor transport and keeps its
// answers in memory only.
F2PrivilegeChecker::F2PrivilegeChecker(const std::shared_ptr<F2UserContext>& userContext, const std::string& prefix,
                                       std::int32_t intervalInSeconds)
    : F2PrivilegeChecker(userContext, userContext ? userContext->keyValueStore() : nullptr,
                         userContext ? userContext->transport() : nullptr, prefix, intervalInSeconds) {}

F2PrivilegeChecker::F2PrivilegeChecker(std::weak_ptr<F2UserContext> userContext,
                                       std::shared_ptr<F2KeyValueStore> keyValueStore,
                                       std::shared_ptr<TarvoTransport> transport, const std::string& prefix,
                                       std::int32_t intervalInSeconds)
    : enabledKey_(prefix + "Enabled"),
      keyValueContext_(prefix + "KeyValueContext"),
      lastCheckTimeKey_(prefix + "LastCheckTime"),
      intervalInSeconds_(intervalInSeconds),
      userContext_(std::move(userContext)),
      keyValueStore_(std::move(keyValueStore)),
      transport_(transport) {
    // Marks this checker's context as not synced with the server, before anything is read from it
    // or written to it.
    if (keyValueStore_) keyValueStore_->setContextToBeServerSynced(keyValueContext_, false);
}

F2PrivilegeChecker::~F2PrivilegeChecker() = default;  // the transport holds its observers weakly

// Separate from the constructor because shared_from_this() works only once a shared_ptr owns the
// object.
void F2PrivilegeChecker::start() {
    if (auto transport = transport_.lock()) {
        transport->addStateObserver(std::static_pointer_cast<platform::Object>(shared_from_this()));
    }
    startCheck();
}

// Does not wait for the check it starts: the request is only queued, so the value returned is
// normally the one known before it.
bool F2PrivilegeChecker::enabled(bool immediately, bool defaultValue) {
    startCheckImmediately(immediately);
    return settingsEnabled(defaultValue);
}

void F2PrivilegeChecker::startCheckImmediately(bool force) {
    // Both closures hold the checker weakly, so a queued check does not prolong its life and does
    // nothing once it is gone.
    std::weak_ptr<F2PrivilegeChecker> weak =
        std::static_pointer_cast<F2PrivilegeChecker>(shared_from_this());
    onMain([weak, force] {
        auto self = weak.lock();
        if (!self) return;
        // The due test stands first so that it runs for a forced check too and records the request
        // when one is due. With the operands swapped, force would skip that bookkeeping.
        if (self->shouldCheckAndSet() || force) {
            self->requestQueue()->async([weak] {
                if (auto checker = weak.lock()) checker->startPrivCheckRequest();
            });
        }
    });
}

std::shared_ptr<platform::dispatch::Queue> F2PrivilegeChecker::requestQueue() const {
    return platform::dispatch::Queue::global();
}

// The caller must hold requestOutStandingMutex_. A request started 119 seconds ago still blocks;
// at 120 it no longer does.
bool F2PrivilegeChecker::requestOutstandingLocked() const {
    if (!requestOutStanding_) return false;
    // A request that never answered no longer blocks the checks.
    return platform::Date::now().timeIntervalSince(requestStartedAt_) < kRequestExpirySeconds;
}

bool F2PrivilegeChecker::shouldCheckAndSet() {
    // Held over both test and set, so two threads cannot both claim the same due check.
    std::lock_guard requestGuard(requestOutStandingMutex_);
    if (requestOutstandingLocked()) return false;
    const platform::Date now = platform::Date::now();
    // With an interval of 43200, an answer exactly 43200 seconds old is not yet due. lastCheck()
    // takes the cache mutex while the request mutex is held.
    if (now.timeIntervalSince(lastCheck()) > static_cast<double>(intervalInSeconds_)) {
        requestOutStanding_ = true;
        requestStartedAt_ = now;
        return true;
    }
    return false;
}

platform::Date F2PrivilegeChecker::lastCheck() {
    std::lock_guard cacheGuard(cacheMutex_);
    return lastCheckLocked();
}

// The caller must hold cacheMutex_, which is not recursive; this is why lastCheck() is a separate
// locking wrapper.
platform::Date F2PrivilegeChecker::lastCheckLocked() {
    if (lastCheckCache_) return *lastCheckCache_;
    if (keyValueStore_) {
        const platform::Value stored = keyValueStore_->objectForKey(lastCheckTimeKey_, keyValueContext_);
        if (const auto* date = stored.date()) {
            lastCheckCache_ = *date;
            return *date;
        }
    }
    // The missing time is cached as well, so the store is asked for it only once.
    lastCheckCache_ = kDistantPast;
    return kDistantPast;
}

bool F2PrivilegeChecker::settingsEnabled(bool defaultValue) {
    std::lock_guard cacheGuard(cacheMutex_);
    if (enabledCache_) return *enabledCache_;
    if (keyValueStore_) {
        const platform::Value stored = keyValueStore_->objectForKey(enabledKey_, keyValueContext_);
        if (stored.isBool() || stored.isInteger() || stored.isReal()) {
            enabledCache_ = stored.boolValue();
            return *enabledCache_;
        }
    }
    // The default is not cached, so each caller gets its own default until an answer exists.
    return defaultValue;
}

void F2PrivilegeChecker::onResult(bool enabled) {
    {
        std::lock_guard requestGuard(requestOutStandingMutex_);
        // The flag is cleared in its own scope, so this mutex is released before the cache mutex
        // is taken.
        requestOutStanding_ = false;
    }
    {
        std::lock_guard cacheGuard(cacheMutex_);
        enabledCache_ = enabled;
        lastCheckCache_ = platform::Date::now();
    }
    std::weak_ptr<F2PrivilegeChecker> weak =
        std::static_pointer_cast<F2PrivilegeChecker>(shared_from_this());
    onMain([weak] {
        if (auto self = weak.lock()) self->writeCacheToStore();
    });
}

void F2PrivilegeChecker::writeCacheToStore() {
    if (!keyValueStore_) return;
    std::optional<bool> enabled;
    std::optional<platform::Date> when;
    {
        // Copies both values under the lock and writes them after releasing it. An empty value is
        // skipped, leaving what the store holds.
        std::lock_guard cacheGuard(cacheMutex_);
        enabled = enabledCache_;
        when = lastCheckCache_;
    }
    if (enabled) keyValueStore_->setObject(platform::Value(*enabled), enabledKey_, keyValueContext_);
    if (when) keyValueStore_->setObject(platform::Value(*when), lastCheckTimeKey_, keyValueContext_);
}

// Leaves the cached answer and its time alone, so the old answer stays in use and a check that was
// due is due again at the next query.
void F2PrivilegeChecker::onError() {
    std::lock_guard requestGuard(requestOutStandingMutex_);
    requestOutStanding_ = false;
}

void F2PrivilegeChecker::runningStateDidStart() { startCheck(); }

/*
 * Keeps a user's preferences as items of a synced queue and mirrors them in memory by item id.
 * Set-up must run first: it opens the queue, connects the listeners, fills the maps and starts a
 * sync; before it, and after a log-out, reads find nothing and writes return false. Server changes
 * gather until a sync ends and are then reported, while local writes go to the queue, then to the
 * maps, and are reported at once unless the key is in conflict. State and observer lists have
 * separate mutexes, and observers are called with neither held.
 */
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"

#include <json/json.h>

#include <algorithm>
#include <map>
#include <optional>
#include <mutex>
#include <set>
#include <utility>

#include "platform/app/Device.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/MetaData.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoQ/Transaction.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/dataservices/TarvoPref/KXATarvoModeReportingFollower.h"
#include "src/dataservices/TarvoPref/TarvoPrefEnrichment.h"
#include "src/foundation/logging/KXConsole.h"

using TarvoPref::TarvoPrefEnrichment;
using TarvoPref::TarvoPrefPreference;
using TarvoPref::TarvoPrefPreferenceConflict;
using PrefPtr = std::shared_ptr<const TarvoPrefPreference>;
using ConflictPtr = std::shared_ptr<const TarvoPrefPreferenceConflict>;

namespace {

// Metadata of the preference queue (docs/tarvoprefs.md).
constexpr const char* kPrefConflictsMetaKey = "prefConflicts";
// Set once the backfilled items have arrived. It keeps a later set-up from asking again when the
// user simply has no preferences and the queue is empty.
constexpr const char* kPrefBackfilledMetaKey = "prefBackfilled";
// The user's edits go out before the queue's own fetches and acknowledgements (priority 0).
constexpr int kPrefRequestPriority = -10;
constexpr const char* kPrefSetRequest = "setValueForKey";
constexpr const char* kPrefRemoveRequest = "removeValueForKey";
constexpr const char* kPrefBackfillRequest = "backfillPreferences";

// One queue item per (name, flag[, device]); the device's identifier keeps the device-specific
// values of the user's devices apart. Shared by the service (docs/tarvoprefs.md).
std::string prefItemId(const KXATarvoPrefPreferenceKeyPair& key, const std::string& deviceId) {
    // For the name "theme", the shared value is "s:theme" and the value of a device "A1" is
    // "d:A1:theme", so the two never replace each other.
    return key.deviceSpecific ? "d:" + deviceId + ":" + key.name : "s:" + key.name;
}

// The version a device's copy was based on: the server's version it carries, or, for an edit
// the server has not acknowledged, the base the edit recorded.
std::int64_t prefBaseOf(const Json::Value& item) {
    // Version 7 gives 7 whatever the base says; version 0 with base 5 gives 5; an item with
    // neither gives 0.
    if (item["version"].isIntegral() && item["version"].asInt64() > 0) return item["version"].asInt64();
    return item["base"].isIntegral() ? item["base"].asInt64() : 0;
}

// Forwards the transport's running-state events to the manager, for a transport that takes
// observers of the platform's object type.
class PrefTransportObserverAdapter : public platform::Object, public TarvoTransportStateRunningObserver {
public:
    // Held weakly, so a transport that keeps the adapter does not keep the manager alive; events
    // after the manager's end are dropped.
    explicit PrefTransportObserverAdapter(std::weak_ptr<KXATarvoPrefManager> manager) : manager_(std::move(manager)) {}
    void runningStateDidStart() override {
        if (auto manager = manager_.lock()) manager->runningStateDidStart();
    }
    void runningStateDidStop() override {
        if (auto manager = manager_.lock()) manager->runningStateDidStop();
    }

private:
    std::weak_ptr<KXATarvoPrefManager> manager_;
};

}  // namespace

// The state lives apart from the manager so that queue listeners and sender callbacks can hold a
// weak pointer to it and do nothing once it has gone.
struct KXATarvoPrefManager::Impl : std::enable_shared_from_this<KXATarvoPrefManager::Impl> {
    // Weak, because the manager owns this object. Once it has expired, manager observers hear
    // nothing more.
    std::weak_ptr<KXATarvoPrefManager> owner;
    std::shared_ptr<KXATarvoManager> tarvoManager;
    std::string uuid;
    std::string deviceId;
    std::string deviceName;

    mutable std::mutex prefStateMutex;  // guards every field down to the observer lists
    // Null before set-up and after a log-out; the other methods take a null core to mean that
    // there are no preferences to read or write.
    std::shared_ptr<Tarvo::Q::Core> core;
    // Never goes back to false, so a manager that has logged out cannot be set up again; a new one
    // has to be made.
    bool loggedOut = false;
    // Settled by set-up, or later by the sync that reaches backfillSequence. A log-out leaves it
    // as it is, so it tells something only together with a core.
    bool backfilled = false;
    bool populated = false;
    // Set once set-up has told its observers "ready" and how the backfill stands: a sync of the
    // shared queue finishing earlier waits for the sync set-up starts, so nobody hears of a sync
    // before the manager is ready.
    bool announced = false;
    // True from the decision to send until the answer or the failure, so that only one backfill
    // request is under way.
    bool backfillInFlight = false;
    // The next sync's end compares `prefs` with the store and reports what has disappeared.
    bool resetPending = false;
    // The queue position named in the service's answer; the backfill counts as done when the queue
    // has reached it. Absent until a valid answer has come.
    std::optional<std::int64_t> backfillSequence;
    std::map<std::string, PrefPtr> prefs;               // by item id: the preferences this device sees
    std::map<std::string, std::int64_t> baseVersions;   // by item id: the server version last seen
    std::map<std::string, ConflictPtr> conflicts;       // by item id: unresolved conflicts
    std::vector<PrefPtr> collected;                     // server changes awaiting the sync's end

    mutable std::mutex prefObserversMutex;  // guards the three observer lists
    std::map<KXATarvoPrefPreferenceKeyPair, std::vector<std::weak_ptr<KXATPPreferenceObserverInterface>>> keyObservers;
    std::vector<std::pair<std::string, std::weak_ptr<KXATPPreferenceObserverInterface>>> substringObservers;
    std::vector<std::weak_ptr<KXATPManagerObserverInterface>> managerObservers;

    // ---- Observers.
    std::vector<std::shared_ptr<KXATPPreferenceObserverInterface>> observersOf(const KXATarvoPrefPreferenceKeyPair& key) {
        // Returns strong pointers, so the observers stay alive for the calls that the callers make
        // after the lock is released. Observers of the exact key come before those of a substring.
        std::vector<std::shared_ptr<KXATPPreferenceObserverInterface>> result;
        std::set<const KXATPPreferenceObserverInterface*> seen;
        auto take = [&](const std::weak_ptr<KXATPPreferenceObserverInterface>& weak) {
            // An observer registered both for the key and for a matching substring is taken once
            // and hears of a change once.
            if (auto observer = weak.lock(); observer && seen.insert(observer.get()).second) result.push_back(observer);
        };
        std::lock_guard lock(prefObserversMutex);
        if (auto it = keyObservers.find(key); it != keyObservers.end()) {
            for (const auto& weak : it->second) take(weak);
        }
        for (const auto& [substring, weak] : substringObservers) {
            // Only the name is compared, not the device flag: "tarvoq" matches both the shared and
            // the device-specific form of "enable.tarvoq.modeReporting". An empty substring
            // matches every name.
            if (key.name.find(substring) != std::string::npos) take(weak);
        }
        return result;
    }

    void deliverUpdate(const PrefPtr& pref) {
        // The list is a snapshot and the mutex is free again, so an observer may add or remove
        // observers from inside the call. One removed after the snapshot can still get this
        // update.
        for (const auto& observer : observersOf(pref->prefKey())) observer->tarvoPrefPreferenceUpdated(pref);
    }

    void deliverConflict(const ConflictPtr& conflict) {
        for (const auto& observer : observersOf(conflict->prefKey())) observer->tarvoPrefPreferenceConflict(conflict);
    }

    void reportToManagerObservers(const std::function<void(KXATPManagerObserverInterface&, KXATarvoPrefManager&)>& event) {
        // The strong pointer keeps the manager alive until the last observer has returned.
        auto manager = owner.lock();
        if (!manager) return;
        std::vector<std::shared_ptr<KXATPManagerObserverInterface>> observers;
        {
            std::lock_guard lock(prefObserversMutex);
            // Expired entries are cleared out here, so observers that went away without removing
            // themselves do not pile up.
            std::erase_if(managerObservers, [](const auto& weak) { return weak.expired(); });
            for (const auto& weak : managerObservers) {
                if (auto observer = weak.lock()) observers.push_back(observer);
            }
        }
        for (const auto& observer : observers) event(*observer, *manager);
    }

    // ---- Conflicts, kept in the queue's metadata so that they outlive a restart.
    void persistConflictsLocked() {
        if (!core) return;
        Json::Value all(Json::objectValue);
        for (const auto& [id, conflict] : conflicts) {
            Json::Value entry(Json::objectValue);
            entry["local"] = TarvoPrefEnrichment::enrichment(*conflict->local(), deviceId);
            entry["latest"] = TarvoPrefEnrichment::enrichment(*conflict->latest(), deviceId);
            all[id] = entry;
        }
        try {
            // With no conflict left the key is removed instead of storing an empty object; loading
            // treats an absent key as no conflicts.
            if (conflicts.empty()) {
                core->metaData()->remove(kPrefConflictsMetaKey);
            } else {
                core->metaData()->set(kPrefConflictsMetaKey, all);
            }
        } catch (const std::exception& e) {
            // A failed write is only logged: the conflicts stay usable in memory, and the next
            // change of a conflict writes them all again.
            KXLOG_ERROR(KXConsoleCategory::TARVOPREF, "Could not keep the preference conflicts: %s", e.what());
        }
    }

    // Needs the core to be set already and prefStateMutex to be held, as set-up does.
    void loadConflictsLocked() {
        const Json::Value all = core->metaData()->getWithDefault(kPrefConflictsMetaKey, Json::Value(Json::objectValue));
        if (!all.isObject()) return;
        for (const auto& id : all.getMemberNames()) {
            auto local = TarvoPrefEnrichment::preference(all[id]["local"], id, deviceId);
            auto latest = TarvoPrefEnrichment::preference(all[id]["latest"], id, deviceId);
            // A conflict needs both sides; an entry with one that cannot be read is left out.
            if (local && latest) conflicts[id] = std::make_shared<const TarvoPrefPreferenceConflict>(local, latest);
        }
    }

    // ---- Server changes (store listeners, on the thread that applied them).

    // Whether the store no longer holds what a server change put there (`enrichment`, or nothing
    // for an erase). The listeners run after the store's transaction: a local write made in
    // between is already in the store and in `prefs`, and the older server copy must not replace
    // it here or be reported (the service's answer to the write brings its copy again).
    bool storeMovedOnLocked(const std::string& id, const std::string* enrichment) const {
        // Without a core the change is skipped. Before set-up has finished this loses nothing,
        // because set-up reads the whole store in the same locked step that sets the core.
        if (!core) return true;
        std::string held;
        const bool present = core->store()->fetchEnrichment(id, held);
        // For a put, the store has moved on when the item is missing or its text differs from the
        // change; for an erase, when the item is there again.
        return enrichment ? !present || held != *enrichment : present;
    }
    // Takes over an item the server added or changed. Nothing is reported from here: the change
    // goes to `collected`, and observers hear of it when the sync ends.
    void serverPut(const std::string& id, const std::string& enrichment) {
        Json::Value item;
        // The text is parsed before the lock is taken; an item that is unreadable or yields no
        // preference for this device changes nothing.
        if (!TarvoPrefEnrichment::parse(enrichment, item)) return;
        auto pref = TarvoPrefEnrichment::preference(item, id, deviceId);
        if (!pref) return;
        std::lock_guard lock(prefStateMutex);
        if (loggedOut || storeMovedOnLocked(id, &enrichment)) return;
        // This becomes the base version of the next local write. Version 0 means that the server
        // has not given one, so it must not replace a known version.
        if (pref->version() > 0) baseVersions[id] = pref->version();
        const auto old = prefs.find(id);
        // Has to be worked out before `prefs` is overwritten. Only the value counts: when the
        // server returns this device's own "dark" with version 8, the copy and the base version
        // are renewed, but observers hear nothing.
        const bool changed = old == prefs.end() || old->second->prefValue() != pref->prefValue();
        prefs[id] = pref;
        if (auto conflict = conflicts.find(id); conflict != conflicts.end()) {
            // The server moved on again: the conflict now stands against its newest copy.
            conflict->second = std::make_shared<const TarvoPrefPreferenceConflict>(conflict->second->local(), pref);
            persistConflictsLocked();
            // Collected even when the value is the same, since the conflict has changed; the
            // sync's end turns it into a conflict notice.
            collected.push_back(pref);
        } else if (changed) {
            collected.push_back(pref);
        }
    }

    // Takes out an item the server erased. The entry in baseVersions stays, so a later write of
    // the same key still names the last version seen.
    void serverErase(const std::string& id) {
        std::lock_guard lock(prefStateMutex);
        if (loggedOut || storeMovedOnLocked(id, nullptr)) return;
        const auto old = prefs.find(id);
        // An item that `prefs` does not know was never visible here, so its end is not reported.
        if (old == prefs.end()) return;
        // Observers learn of a removal through a preference without a value; it keeps the key and
        // last version of the old one, which must be read before the entry is erased.
        auto removed = std::make_shared<const TarvoPrefPreference>(old->second->prefKey(), std::nullopt, id,
                                                                   platform::Date::now(), std::string(),
                                                                   old->second->version());
        prefs.erase(old);
        if (auto conflict = conflicts.find(id); conflict != conflicts.end()) {
            conflict->second = std::make_shared<const TarvoPrefPreferenceConflict>(conflict->second->local(), removed);
            persistConflictsLocked();
        }
        collected.push_back(removed);
    }

    void serverResync(Tarvo::Q::Store::ResyncReason reason) {
        // Other reasons leave the items in `prefs` to be updated by the ordinary put and erase
        // events.
        if (reason != Tarvo::Q::Store::ResyncReason::Reset) return;
        std::lock_guard lock(prefStateMutex);
        // The reset emptied the metadata; the items come again with the next fetch, and those
        // that do not are gone (settled at the sync's end).
        resetPending = true;
        // The conflicts are still in memory and are written back at once; otherwise a restart
        // would lose them.
        persistConflictsLocked();
    }

    // Settles what a sync brought: it works out all notices under the lock, then delivers them
    // without it, because observers may read or write preferences and those methods take the same
    // mutex.
    void syncComplete() {
        std::vector<PrefPtr> updates;
        std::vector<ConflictPtr> conflictNotices;
        bool firstPopulated = false;
        bool nowBackfilled = false;
        {
            std::lock_guard lock(prefStateMutex);
            // Returning before the announcement leaves `collected` untouched, so the changes are
            // reported by the sync that set-up starts afterwards.
            if (!core || loggedOut || !announced) return;
            if (resetPending) {
                resetPending = false;
                std::vector<std::string> ids;
                // The ids are copied first because the loop below erases from `prefs`. With a, b
                // and c here and only a and c in the store, b is removed and reported as having no
                // value.
                for (const auto& [id, pref] : prefs) ids.push_back(id);
                const auto held = core->store()->hasEnrichment(ids);
                const std::set<std::string> heldSet(held.begin(), held.end());
                for (const auto& id : ids) {
                    if (heldSet.count(id)) continue;
                    // A reference into the map: the removal notice has to be built from it before
                    // the entry is erased.
                    const auto& old = prefs[id];
                    collected.push_back(std::make_shared<const TarvoPrefPreference>(
                        old->prefKey(), std::nullopt, id, platform::Date::now(), std::string(), old->version()));
                    prefs.erase(id);
                }
            }
            // Each key once, with its latest state; a key in conflict hears of the conflict.
            std::map<std::string, PrefPtr> latest;
            // Later entries overwrite earlier ones, so a key that was put and then erased in one
            // sync is reported only as removed.
            for (auto& pref : collected) latest[pref->ID()] = std::move(pref);
            collected.clear();
            for (auto& [id, pref] : latest) {
                if (auto conflict = conflicts.find(id); conflict != conflicts.end()) {
                    conflictNotices.push_back(conflict->second);
                } else {
                    updates.push_back(std::move(pref));
                }
            }
            // True for the first announced sync only, even if it brought no preference, so
            // observers hear of the populated state once.
            if (!populated) firstPopulated = populated = true;
            // If the service named position 40, a sync that ends at 38 leaves the backfill open
            // and one that ends at 40 or later completes it.
            if (!backfilled && backfillSequence && core->sequence() >= *backfillSequence) {
                // Set in memory even if storing the mark fails below, so the observers are still
                // told.
                nowBackfilled = backfilled = true;
                try {
                    core->metaData()->set(kPrefBackfilledMetaKey, 1);
                } catch (const std::exception& e) {
                    KXLOG_ERROR(KXConsoleCategory::TARVOPREF, "Could not mark the preferences backfilled: %s",
                                e.what());
                }
            }
        }
        // Conflicts and updates go out before the manager's own events, so an observer told that a
        // sync is done has already been sent its changes.
        for (const auto& conflict : conflictNotices) deliverConflict(conflict);
        for (const auto& pref : updates) deliverUpdate(pref);
        reportToManagerObservers([](auto& observer, auto& manager) { observer.tarvoPrefManagerHasSynched(manager); });
        if (firstPopulated) {
            reportToManagerObservers(
                [](auto& observer, auto& manager) { observer.tarvoPrefManagerIsPopulated(manager); });
        }
        if (nowBackfilled) {
            reportToManagerObservers(
                [](auto& observer, auto& manager) { observer.tarvoPrefManagerHasBackfilled(manager); });
        }
    }

    // ---- Answers of the preference service.
    void setAnswered(const Json::Value& request, const Json::Value& reply) {
        if (!reply.isObject() || !reply.isMember("error")) return;
        const Json::Value& sent = request[kPrefSetRequest];
        if (!reply["error"].isString() || reply["error"].asString() != "conflict") {
            // The queue asks for the server's state of the item, which replaces the local edit.
            KXLOG_WARN(KXConsoleCategory::TARVOPREF, "Preference service refused a value: %s",
                       reply["error"].isString() ? reply["error"].asString().c_str() : "failure");
            return;
        }
        // The key comes from the request that was sent, as the reply is matched to its item
        // through it; without a name there is no item to put in conflict.
        if (!sent.isObject() || !sent["name"].isString()) return;
        const KXATarvoPrefPreferenceKeyPair key(sent["name"].asString(),
                                                sent["deviceSpecific"].isBool() && sent["deviceSpecific"].asBool());
        const std::string id = prefItemId(key, deviceId);
        auto latest = TarvoPrefEnrichment::preference(reply["latest"], id, deviceId);
        if (!latest) {
            KXLOG_WARN(KXConsoleCategory::TARVOPREF, "Preference conflict without the server's copy");
            return;
        }
        std::optional<std::string> value;
        if (sent["value"].isString()) value = sent["value"].asString();
        // This device's side is rebuilt from the request and not taken from `prefs`, which may
        // have changed since it was sent. Version 0 marks it as not acknowledged, and an absent or
        // unreadable time becomes 0.
        auto local = std::make_shared<const TarvoPrefPreference>(
            key, std::move(value), id, platform::Date{sent["updated"].isNumeric() ? sent["updated"].asDouble() : 0},
            deviceName, 0);
        auto conflict = std::make_shared<const TarvoPrefPreferenceConflict>(local, latest);
        {
            std::lock_guard lock(prefStateMutex);
            if (!core || loggedOut) return;
            // Replaces an earlier conflict of the same key. `prefs` is not touched, because
            // preferenceForKey looks at the conflicts first.
            conflicts[id] = conflict;
            // A late answer must not lower the base: 9 stays 9 when the reply carries 7. An id not
            // seen before starts from 0, so it takes the reply's version.
            if (latest->version() > 0) baseVersions[id] = std::max(baseVersions[id], latest->version());
            persistConflictsLocked();
        }
        KXLOG_INFO(KXConsoleCategory::TARVOPREF, "Preference conflict on a value another device wrote");
        deliverConflict(conflict);
    }

    // ---- Backfill.
    bool sendBackfill() {
        auto sender = tarvoManager->sender();
        if (!sender || !sender->isConnected()) return false;
        {
            std::lock_guard lock(prefStateMutex);
            // The test and the setting of the flag share one lock, so of two threads arriving
            // together only one sends.
            if (backfillInFlight || backfilled || loggedOut) return false;
            backfillInFlight = true;
        }
        // The callbacks may run after the manager has gone, and a strong pointer in them would
        // keep this state alive until the answer.
        std::weak_ptr<Impl> weak = shared_from_this();
        Json::Value request(Json::objectValue);
        request[kPrefBackfillRequest] = Json::Value(Json::objectValue);
        // The device, so the service can give a device it has not met its first device values.
        request[kPrefBackfillRequest]["deviceId"] = deviceId;
        auto callback = sender->createWithCallback(
            KXATarvoPrefManager::kApplicationId, platform::JsonSerialization::writeJsonCpp(request),
            [weak](const Json::Value& reply) {
                if (auto self = weak.lock()) self->backfillAnswered(reply);
            },
            [weak](Tarvo::Sender::Error error) {
                auto self = weak.lock();
                if (!self) return;
                KXLOG_WARN(KXConsoleCategory::TARVOPREF, "Preference backfill failed (%d)", int(error));
                std::lock_guard lock(self->prefStateMutex);
                // With the flag cleared and no sequence recorded, the next start of the transport
                // may send the request again.
                self->backfillInFlight = false;
            });
        callback->sendBackground();
        return true;
    }

    // The answer carries only a queue position, not preferences; those come through the queue like
    // any other server change.
    void backfillAnswered(const Json::Value& reply) {
        const Json::Value& body = reply[kPrefBackfillRequest];
        std::shared_ptr<Tarvo::Q::Core> queue;
        {
            std::lock_guard lock(prefStateMutex);
            backfillInFlight = false;
            // A refusal records no sequence, so runningStateDidStart is free to ask again.
            if (!body.isObject() || !body["seq"].isIntegral()) {
                KXLOG_WARN(KXConsoleCategory::TARVOPREF, "Preference backfill refused");
                return;
            }
            // Recorded before the sync below, whose end compares the queue's position with it.
            backfillSequence = body["seq"].asInt64();
            queue = core;
        }
        // The service put the preferences into the queue before answering: fetch them.
        if (queue) queue->sync();
    }
};

// ---------------------------------------------------------------------------------------------

std::shared_ptr<KXATarvoPrefManager> KXATarvoPrefManager::create(std::shared_ptr<KXATarvoManager> tarvoManager,
                                                                 std::string uuid) {
    // A preference manager can now be handed to a queue owner: the owner's hook must be there.
    KXATarvoModeReportingFollower::install();
    auto manager = std::make_shared<KXATarvoPrefManager>(Passkey(), std::move(tarvoManager), std::move(uuid));
    // Set here and not in the constructor, where no shared pointer to the manager exists yet.
    // Without it no manager observer would be called.
    manager->impl_->owner = manager;
    return manager;
}

KXATarvoPrefManager::KXATarvoPrefManager(const Passkey&, std::shared_ptr<KXATarvoManager> tarvoManager,
                                         std::string uuid)
    : impl_(std::make_shared<Impl>()) {
    impl_->tarvoManager = std::move(tarvoManager);
    impl_->uuid = std::move(uuid);
    // Fixed for the manager's life: the identifier names this device's own items in the queue.
    impl_->deviceId = platform::Device::current().identifierForVendor();
    impl_->deviceName = platform::Device::current().name();
}

KXATarvoPrefManager::~KXATarvoPrefManager() = default;

const std::string& KXATarvoPrefManager::uuid() const { return impl_->uuid; }

const std::string& KXATarvoPrefManager::deviceId() const { return impl_->deviceId; }

// Each call makes a new adapter, and the manager keeps no reference to it, so its life is in the
// caller's hands.
std::shared_ptr<platform::Object> KXATarvoPrefManager::makeTransportObserver() {
    return std::make_shared<PrefTransportObserverAdapter>(weak_from_this());
}

// Opens the preference queue and brings the manager to its ready state. A call when already set up
// or after a log-out does nothing; if the queues are missing or the queue cannot be opened,
// nothing has been changed and it can be called again.
void KXATarvoPrefManager::setupTarvoPref() {
    auto& impl = *impl_;
    {
        std::lock_guard lock(impl.prefStateMutex);
        if (impl.loggedOut || impl.core) return;
    }
    auto queues = impl.tarvoManager ? impl.tarvoManager->manager() : nullptr;
    if (!queues) {
        KXLOG_WARN(KXConsoleCategory::TARVOPREF, "Preferences cannot be set up before the synced queues");
        return;
    }
    std::shared_ptr<Tarvo::Q::Core> core;
    // Stays unset when the queue was open already; the store's present count decides then.
    std::optional<bool> emptyWhenOpened;  // known when this call opened the queue
    try {
        // Whether preference data is there is decided on what the device held when the queue was
        // opened: the queue's first sync starts at once and may land before the decision below.
        core = queues->findOrCreate(static_cast<std::int32_t>(impl.tarvoManager->userUuid()), kQueueName,
                                    [&](const std::shared_ptr<Tarvo::Q::Core>& opened) {
                                        emptyWhenOpened = opened->store()->count() == 0;
                                    });
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::TARVOPREF, "Could not open the preference queue: %s", e.what());
        return;
    }

    // The core's listeners must not own this state: it owns the core, and the two would keep each
    // other alive.
    std::weak_ptr<Impl> weak = impl_;
    const auto& store = core->store();
    // The listeners are connected before the store is listed, so a change that lands after the
    // listing is not missed.
    store->connectOnAddOrUpdate([weak](const std::string& id, const std::string&, const std::string& enrichment) {
        if (auto self = weak.lock()) self->serverPut(id, enrichment);
    });
    store->connectOnErase([weak](const std::string& id, const std::string&) {
        if (auto self = weak.lock()) self->serverErase(id);
    });
    store->connectOnResync([weak](Tarvo::Q::Store::ResyncReason reason) {
        if (auto self = weak.lock()) self->serverResync(reason);
    });
    core->connectOnSyncComplete([weak] {
        if (auto self = weak.lock()) self->syncComplete();
    });
    // The reply is matched with the request that caused it, which setAnswered needs to find the
    // key and the value that were sent.
    core->activity()->connectOnResponse(
        kApplicationId, kPrefSetRequest,
        [weak](const Json::Value& request, const Json::Value& reply) {
            if (auto self = weak.lock()) self->setAnswered(request, reply);
        },
        Tarvo::Q::Activity::kKeepReplies | Tarvo::Q::Activity::kKeepErrors);
    core->activity()->connectOnResponse(
        kApplicationId, kPrefRemoveRequest,
        [](const Json::Value&, const Json::Value& reply) {
            // A refused removal is only logged: no conflict is recorded and observers are not
            // told.
            if (reply.isObject() && reply.isMember("error")) {
                KXLOG_WARN(KXConsoleCategory::TARVOPREF, "Preference service refused a removal");
            }
        },
        0);

    bool needBackfill = false;
    {
        std::lock_guard lock(impl.prefStateMutex);
        // The lock was free while the queue was being opened, so a log-out or another set-up may
        // have come first and must win.
        if (impl.loggedOut || impl.core) return;
        // From here on the store's listeners take effect. They wait for this lock, and so find the
        // maps filled.
        impl.core = core;
        for (auto cursor = store->list(); cursor.next();) {
            Json::Value item;
            if (!TarvoPrefEnrichment::parse(cursor.enrichment(), item)) continue;
            // Recorded for every readable item, even one that yields no preference for this
            // device. For an edit not yet acknowledged this is the base stored with it, so a
            // restart does not lose it.
            impl.baseVersions[cursor.id()] = prefBaseOf(item);
            if (auto pref = TarvoPrefEnrichment::preference(item, cursor.id(), impl.deviceId)) impl.prefs[cursor.id()] = pref;
        }
        impl.loadConflictsLocked();
        std::int64_t mark = 0;
        // A backfill is needed only when the queue held nothing and no mark is stored. Three items
        // without a mark, or an empty queue with one, both mean that the data has been here.
        needBackfill = emptyWhenOpened.value_or(store->count() == 0) &&
                       !core->metaData()->get(kPrefBackfilledMetaKey, mark);
        impl.backfilled = !needBackfill;
    }
    // The maps are filled by now, so observers can read preferences from inside this call.
    impl.reportToManagerObservers([](auto& observer, auto& manager) { observer.tarvoPrefManagerIsReady(manager); });
    if (needBackfill) {
        // False when there was no connection; observers are told so, and are told again when a
        // later attempt succeeds.
        const bool sent = impl.sendBackfill();
        impl.reportToManagerObservers(
            [sent](auto& observer, auto& manager) { observer.tarvoPrefBackfillRequestSent(manager, sent); });
    } else {
        // Nothing was asked for, so observers get false here and the backfilled event right after
        // it, without waiting for a sync.
        impl.reportToManagerObservers(
            [](auto& observer, auto& manager) { observer.tarvoPrefBackfillRequestSent(manager, false); });
        impl.reportToManagerObservers(
            [](auto& observer, auto& manager) { observer.tarvoPrefManagerHasBackfilled(manager); });
    }
    {
        std::lock_guard lock(impl.prefStateMutex);
        // Must follow the reports above, or a sync ending on another thread could be announced
        // ahead of them. The sync below then reports whatever has been collected in the meantime.
        impl.announced = true;
    }
    core->sync();
}

bool KXATarvoPrefManager::isSetUp() const {
    std::lock_guard lock(impl_->prefStateMutex);
    return impl_->core != nullptr;
}

bool KXATarvoPrefManager::hasBackfilled() const {
    std::lock_guard lock(impl_->prefStateMutex);
    // The flag alone is not enough, as it outlives a log-out.
    return impl_->core && impl_->backfilled;
}

void KXATarvoPrefManager::syncQueues() {
    std::shared_ptr<Tarvo::Q::Core> core;
    {
        std::lock_guard lock(impl_->prefStateMutex);
        // Copied under the lock, so a log-out at the same moment cannot take the core away during
        // the call.
        core = impl_->core;
    }
    if (core) core->sync();
}

// Ends this manager's use of the queue. Writes in progress notice it by comparing their core with
// the one held here, and return false.
void KXATarvoPrefManager::userDidLogOut() {
    std::shared_ptr<Tarvo::Q::Core> core;
    {
        std::lock_guard lock(impl_->prefStateMutex);
        impl_->loggedOut = true;
        // Moved out under the lock and disconnected after it, so other methods see no core from
        // this moment on.
        core.swap(impl_->core);
        impl_->prefs.clear();
        // Only the memory is cleared; persistConflictsLocked is not called, so the stored
        // conflicts are not overwritten by an empty set.
        impl_->conflicts.clear();
        impl_->collected.clear();
        impl_->baseVersions.clear();
    }
    if (core) core->disconnect();
    impl_->reportToManagerObservers(
        [](auto& observer, auto& manager) { observer.tarvoPrefManagerUserDidLogOut(manager); });
}

// Catches up when the transport starts running: it sends a backfill request that could not be sent
// or failed before, and syncs the queue.
void KXATarvoPrefManager::runningStateDidStart() {
    bool retryBackfill = false;
    std::shared_ptr<Tarvo::Q::Core> core;
    {
        std::lock_guard lock(impl_->prefStateMutex);
        core = impl_->core;
        // Once a sequence is known the service has answered, and only a sync is needed to complete
        // the backfill, not another request.
        retryBackfill = core && !impl_->backfilled && !impl_->backfillInFlight && !impl_->backfillSequence;
    }
    // sendBackfill checks the flags again under its own lock, so a request started since the test
    // above is not doubled.
    if (retryBackfill && impl_->sendBackfill()) {
        impl_->reportToManagerObservers(
            [](auto& observer, auto& manager) { observer.tarvoPrefBackfillRequestSent(manager, true); });
    }
    if (core) core->sync();
}

// Nothing to do on a stop: the next start syncs the queue and retries an open backfill.
void KXATarvoPrefManager::runningStateDidStop() {}

// ---- Observers.

void KXATarvoPrefManager::addManagerObserver(const std::shared_ptr<KXATPManagerObserverInterface>& observer) {
    if (!observer) return;
    std::lock_guard lock(impl_->prefObserversMutex);
    for (const auto& weak : impl_->managerObservers) {
        // Adding the same observer twice has no effect. An expired entry gives null and so never
        // equals the observer, which is not null here.
        if (weak.lock() == observer) return;
    }
    // Stored weakly: the caller must keep the observer alive for as long as it wants the events.
    impl_->managerObservers.push_back(observer);
}

void KXATarvoPrefManager::removeManagerObserver(const std::shared_ptr<KXATPManagerObserverInterface>& observer) {
    std::lock_guard lock(impl_->prefObserversMutex);
    std::erase_if(impl_->managerObservers, [&](const auto& weak) {
        auto held = weak.lock();
        // Entries whose observer has gone are dropped along with the one asked for.
        return !held || held == observer;
    });
}

void KXATarvoPrefManager::addPreferenceObserver(const std::shared_ptr<KXATPPreferenceObserverInterface>& observer,
                                                const std::string& prefNameSubstring) {
    if (!observer) return;
    std::lock_guard lock(impl_->prefObserversMutex);
    for (const auto& [substring, weak] : impl_->substringObservers) {
        // The same observer may be registered for several substrings; only an identical pair is
        // refused.
        if (substring == prefNameSubstring && weak.lock() == observer) return;
    }
    impl_->substringObservers.emplace_back(prefNameSubstring, observer);
}

void KXATarvoPrefManager::removePreferenceObserver(const std::shared_ptr<KXATPPreferenceObserverInterface>& observer,
                                                   const std::string& prefNameSubstring) {
    std::lock_guard lock(impl_->prefObserversMutex);
    std::erase_if(impl_->substringObservers, [&](const auto& entry) {
        auto held = entry.second.lock();
        // The substring must be the one used when adding: a registration for "theme" is not
        // removed by "the".
        return !held || (held == observer && entry.first == prefNameSubstring);
    });
}

void KXATarvoPrefManager::addPreferenceObserver(const std::shared_ptr<KXATPPreferenceObserverInterface>& observer,
                                                const KXATarvoPrefPreferenceKeyPair& key) {
    if (!observer) return;
    std::lock_guard lock(impl_->prefObserversMutex);
    // Creates the key's list on first use. Name and device flag together make the key, so the
    // shared and the device-specific value are observed separately.
    auto& list = impl_->keyObservers[key];
    std::erase_if(list, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : list) {
        if (weak.lock() == observer) return;
    }
    list.push_back(observer);
}

void KXATarvoPrefManager::removePreferenceObserver(const std::shared_ptr<KXATPPreferenceObserverInterface>& observer,
                                                   const KXATarvoPrefPreferenceKeyPair& key) {
    std::lock_guard lock(impl_->prefObserversMutex);
    auto it = impl_->keyObservers.find(key);
    if (it == impl_->keyObservers.end()) return;
    std::erase_if(it->second, [&](const auto& weak) {
        auto held = weak.lock();
        return !held || held == observer;
    });
    // Empty lists are dropped, so the map holds no keys that nobody observes.
    if (it->second.empty()) impl_->keyObservers.erase(it);
}

// Removes the observer from all its keys and substrings, whatever it was added with; manager
// observers are kept in another list and stay.
void KXATarvoPrefManager::removePreferenceObserver(const std::shared_ptr<KXATPPreferenceObserverInterface>& observer) {
    std::lock_guard lock(impl_->prefObserversMutex);
    for (auto it = impl_->keyObservers.begin(); it != impl_->keyObservers.end();) {
        std::erase_if(it->second, [&](const auto& weak) {
            auto held = weak.lock();
            return !held || held == observer;
        });
        // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
        it = it->second.empty() ? impl_->keyObservers.erase(it) : std::next(it);
    }
    std::erase_if(impl_->substringObservers, [&](const auto& entry) {
        auto held = entry.second.lock();
        return !held || held == observer;
    });
}

// ---- Reading.

std::shared_ptr<const KXATarvoPrefPreference> KXATarvoPrefManager::preferenceForKey(
    const KXATarvoPrefPreferenceKeyPair& key) const {
    const std::string id = prefItemId(key, impl_->deviceId);
    std::lock_guard lock(impl_->prefStateMutex);
    if (!impl_->core) return nullptr;
    // While a key is in conflict its value comes from the conflict's newer() copy, not from
    // `prefs`; valueForPrefKey follows this too.
    if (auto conflict = impl_->conflicts.find(id); conflict != impl_->conflicts.end()) return conflict->second->newer();
    auto it = impl_->prefs.find(id);
    return it == impl_->prefs.end() ? nullptr : it->second;
}

std::optional<std::string> KXATarvoPrefManager::valueForPrefKey(const KXATarvoPrefPreferenceKeyPair& key) const {
    auto pref = preferenceForKey(key);
    if (!pref) return std::nullopt;
    // No value can mean an unknown key or a preference that exists without one, such as the
    // removed side of a conflict; preferenceForKey tells them apart.
    return pref->prefValue();
}

std::optional<std::string> KXATarvoPrefManager::valueForPrefKeyDict(const platform::Value& keyDict) const {
    auto key = KXATarvoPrefPreferenceKeyPair::fromKeyDict(keyDict);
    // A malformed key dictionary reads like an absent preference, without a log line, unlike in
    // the writing methods.
    if (!key) return std::nullopt;
    return valueForPrefKey(*key);
}

std::shared_ptr<const TarvoPref::TarvoPrefPreferenceConflict> KXATarvoPrefManager::conflictForKey(
    const KXATarvoPrefPreferenceKeyPair& key) const {
    const std::string id = prefItemId(key, impl_->deviceId);
    std::lock_guard lock(impl_->prefStateMutex);
    // No check of the core is needed: the conflicts are filled after it is set and cleared at
    // log-out.
    auto it = impl_->conflicts.find(id);
    return it == impl_->conflicts.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<const KXATarvoPrefPreference>> KXATarvoPrefManager::allPreferences() const {
    std::vector<std::shared_ptr<const KXATarvoPrefPreference>> result;
    std::lock_guard lock(impl_->prefStateMutex);
    if (!impl_->core) return result;
    // The order is that of the item ids, so those starting with "d:" come before those starting
    // with "s:".
    for (const auto& [id, pref] : impl_->prefs) {
        auto conflict = impl_->conflicts.find(id);
        result.push_back(conflict == impl_->conflicts.end() ? pref : conflict->second->newer());
    }
    return result;
}

std::vector<KXATarvoPrefPreferenceKeyPair> KXATarvoPrefManager::allPreferenceKeys() const {
    std::vector<KXATarvoPrefPreferenceKeyPair> keys;
    // Goes through allPreferences, which takes the lock and returns a copy, so the keys come in
    // the same order and none are given without a core.
    for (const auto& pref : allPreferences()) keys.push_back(pref->prefKey());
    return keys;
}

// ---- Writing.

namespace {

// Returns whether it warned. The two callers ignore the result and go on with the empty name.
bool prefWarnIfEmpty(const KXATarvoPrefPreferenceKeyPair& key, const char* operation) {
    if (!key.name.empty()) return false;
    KXLOG_WARN(KXConsoleCategory::TARVOPREF, "Empty key is being provided to TarvoPref in %s", operation);
    return true;
}

}  // namespace

// Stores a value and queues the request that sends it. True means that it was stored here or was
// already the current value, not that the service has accepted it; a refusal or a conflict comes
// later through setAnswered.
bool KXATarvoPrefManager::setValueForKey(const KXATarvoPrefPreferenceKeyPair& key, const std::string& value,
                                         bool forceUpdate) {
    auto& impl = *impl_;
    prefWarnIfEmpty(key, "setValueForKey");
    const std::string id = prefItemId(key, impl.deviceId);
    const auto now = platform::Date::now();
    std::shared_ptr<Tarvo::Q::Core> core;
    std::int64_t base = 0;
    bool conflictPending = false;
    {
        std::lock_guard lock(impl.prefStateMutex);
        if (!impl.core) return false;
        core = impl.core;
        auto conflict = impl.conflicts.find(id);
        // A forced write decides the conflict in favour of this value, so the record is dropped
        // before the request goes out.
        if (conflict != impl.conflicts.end() && forceUpdate) {
            impl.conflicts.erase(conflict);
            impl.persistConflictsLocked();
        } else if (conflict != impl.conflicts.end()) {
            conflictPending = true;
        }
        auto current = impl.prefs.find(id);
        // Not taken while a conflict stands, where even an equal value is written again and
        // becomes this device's side of the conflict.
        if (!forceUpdate && !conflictPending && current != impl.prefs.end() && current->second->prefValue() == value) {
            return true;  // nothing changed; only a forced write goes out again
        }
        // The last server version seen here: after a copy with version 7 the request says 7, and
        // for a key never seen it says 0.
        if (auto known = impl.baseVersions.find(id); known != impl.baseVersions.end()) base = known->second;
    }

    // Version 0, since the server has not given this edit one yet.
    auto pref = std::make_shared<const TarvoPrefPreference>(key, value, id, now, impl.deviceName, 0);
    Json::Value body(Json::objectValue);
    body["name"] = key.name;
    body["deviceSpecific"] = key.deviceSpecific;
    body["deviceId"] = impl.deviceId;
    body["deviceName"] = impl.deviceName;
    body["value"] = value;
    body["updated"] = now.secondsSince1970;
    body["baseVersion"] = Json::Int64(base);
    body["forceOverwrite"] = forceUpdate;
    Json::Value request(Json::objectValue);
    request[kPrefSetRequest] = body;
    Json::Value enrichment = TarvoPrefEnrichment::enrichment(*pref, impl.deviceId);
    // Kept with the item so that prefBaseOf finds it after a restart: the edit has version 0, so
    // the base, say 7, is used.
    enrichment["base"] = Json::Int64(base);
    try {
        // One transaction carries both the request and the local item, so the stored value and the
        // message to the service belong together. It runs without prefStateMutex.
        Tarvo::Q::Transaction transaction(core, kPrefRequestPriority, kApplicationId,
                                          platform::JsonSerialization::writeJsonCpp(request));
        transaction.addOrUpdate(id, platform::JsonSerialization::writeJsonCpp(enrichment));
        transaction.commit();
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::TARVOPREF, "Could not store a preference: %s", e.what());
        // `prefs` still holds the previous preference, as it is changed only after the commit.
        return false;
    }
    {
        std::lock_guard lock(impl.prefStateMutex);
        if (impl.core != core) return false;  // logged out meanwhile
        impl.prefs[id] = pref;
        // Still in conflict (a plain write does not resolve it): this device's copy is the new one.
        if (auto conflict = impl.conflicts.find(id); conflict != impl.conflicts.end()) {
            // The server's side is kept as it was. The conflict may also have come up during the
            // commit, which is why it is looked up again.
            conflict->second = std::make_shared<const TarvoPrefPreferenceConflict>(pref, conflict->second->latest());
            impl.persistConflictsLocked();
            conflictPending = true;
        }
    }
    // In a conflict no ordinary update is sent, as this value is only one of two sides.
    if (!conflictPending) impl.deliverUpdate(pref);
    return true;
}

bool KXATarvoPrefManager::setValueForKeyDict(const platform::Value& keyDict, const std::string& value,
                                             bool forceUpdate) {
    auto key = KXATarvoPrefPreferenceKeyPair::fromKeyDict(keyDict);
    if (!key) {
        KXLOG_WARN(KXConsoleCategory::TARVOPREF, "Malformed preference key given to TarvoPref in setValueForKeyDict");
        return false;
    }
    return setValueForKey(*key, value, forceUpdate);
}

// Removes the preference here and queues the request for the service. True means that the removal
// was stored, also for a key that was not known here; the request goes out in both cases.
bool KXATarvoPrefManager::deletePreferenceForKey(const KXATarvoPrefPreferenceKeyPair& key) {
    auto& impl = *impl_;
    prefWarnIfEmpty(key, "deletePreferenceForKey");
    const std::string id = prefItemId(key, impl.deviceId);
    const auto now = platform::Date::now();
    std::shared_ptr<Tarvo::Q::Core> core;
    {
        std::lock_guard lock(impl.prefStateMutex);
        if (!impl.core) return false;
        core = impl.core;
    }
    // Unlike a set request, this one carries neither a value nor a base version.
    Json::Value body(Json::objectValue);
    body["name"] = key.name;
    body["deviceSpecific"] = key.deviceSpecific;
    body["deviceId"] = impl.deviceId;
    body["deviceName"] = impl.deviceName;
    body["updated"] = now.secondsSince1970;
    Json::Value request(Json::objectValue);
    request[kPrefRemoveRequest] = body;
    try {
        Tarvo::Q::Transaction transaction(core, kPrefRequestPriority, kApplicationId,
                                          platform::JsonSerialization::writeJsonCpp(request));
        transaction.erase(id);
        transaction.commit();
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::TARVOPREF, "Could not remove a preference: %s", e.what());
        return false;
    }
    PrefPtr removed;
    {
        std::lock_guard lock(impl.prefStateMutex);
        // A log-out during the commit has emptied the maps, so there is nothing to update or
        // report.
        if (impl.core != core) return false;
        auto old = impl.prefs.find(id);
        if (old != impl.prefs.end()) {
            // Built before the entry goes, to carry its version; it has no value, which is how
            // observers recognise a removal.
            removed = std::make_shared<const TarvoPrefPreference>(key, std::nullopt, id, now, impl.deviceName,
                                                                  old->second->version());
            impl.prefs.erase(old);
        }
        // Removing settles a conflict: nothing of this device's copy is left to keep.
        if (impl.conflicts.erase(id) > 0) impl.persistConflictsLocked();
    }
    // Null when the key was not in `prefs`, and then no observer is called.
    if (removed) impl.deliverUpdate(removed);
    return true;
}

bool KXATarvoPrefManager::deletePreferenceForKeyDict(const platform::Value& keyDict) {
    auto key = KXATarvoPrefPreferenceKeyPair::fromKeyDict(keyDict);
    if (!key) {
        KXLOG_WARN(KXConsoleCategory::TARVOPREF,
                   "Malformed preference key given to TarvoPref in deletePreferenceForKeyDict");
        return false;
    }
    return deletePreferenceForKey(*key);
}

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/dataservices/TarvoPref/KXATarvoPrefObservers.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefPreferenceKeyPair.h"
#include "src/dataservices/TarvoPref/TarvoPrefPreference.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class KXATarvoManager;

namespace platform {
class Object;
class Value;
}

// The user's server-synced preferences, kept in the user's preference queue (a synced queue of
// the user's owner, see docs/tarvoprefs.md for the queue's items and the preference service).
// A preference is named by a key pair (name, device-specific flag) and holds a text value.
//
// Reads give the value of a pending unresolved conflict first. Writes store the value on the
// device at once and send it to the preference service; observers of the key and of every
// registered substring of its name hear of local writes at once and of server changes when a
// synchronisation of the queue completes. Thread-safe; callbacks never run under its locks.
class KXATarvoPrefManager : public std::enable_shared_from_this<KXATarvoPrefManager>,
                            public TarvoTransportStateRunningObserver {
public:
    static constexpr const char* kQueueName = "preferences";
    // The preferences run level synchronises the queues this often.
    static constexpr double kSyncInterval = 2.0;
    // The preference service's application id (docs/tarvoprefs.md gives its requests).
    static constexpr std::int32_t kApplicationId = 361;

    static std::shared_ptr<KXATarvoPrefManager> create(std::shared_ptr<KXATarvoManager> tarvoManager,
                                                       std::string uuid);
    // The same as `create`.
    static std::shared_ptr<KXATarvoPrefManager> initWithTarvoManager(std::shared_ptr<KXATarvoManager> tarvoManager,
                                                                     std::string uuid) {
        return create(std::move(tarvoManager), std::move(uuid));
    }

    struct Passkey;
    KXATarvoPrefManager(const Passkey&, std::shared_ptr<KXATarvoManager> tarvoManager, std::string uuid);
    ~KXATarvoPrefManager() override;
    KXATarvoPrefManager(const KXATarvoPrefManager&) = delete;
    KXATarvoPrefManager& operator=(const KXATarvoPrefManager&) = delete;

    // Opens the preference queue (the queue manager of the synced-queue owner must exist). When no
    // preference data is there yet it sends the backfill request; reports
    // `tarvoPrefBackfillRequestSent` (whether a request went out) and, once the data is in,
    // `tarvoPrefManagerHasBackfilled`. Safe to call again.
    void setupTarvoPref();
    // The queue is open: reads and writes work.
    bool isSetUp() const;
    // The backfill has completed (or was not needed).
    bool hasBackfilled() const;
    // Synchronises the preference queue.
    void syncQueues();
    // The user logs out: observers hear `tarvoPrefManagerUserDidLogOut`, the manager closes its
    // queue and every later read gives none and every write fails.
    void userDidLogOut();

    void addManagerObserver(const std::shared_ptr<KXATPManagerObserverInterface>& observer);
    void removeManagerObserver(const std::shared_ptr<KXATPManagerObserverInterface>& observer);

    // Observers of every preference whose name contains the substring.
    void addPreferenceObserver(const std::shared_ptr<KXATPPreferenceObserverInterface>& observer,
                               const std::string& prefNameSubstring);
    void removePreferenceObserver(const std::shared_ptr<KXATPPreferenceObserverInterface>& observer,
                                  const std::string& prefNameSubstring);
    // Observers of one key.
    void addPreferenceObserver(const std::shared_ptr<KXATPPreferenceObserverInterface>& observer,
                               const KXATarvoPrefPreferenceKeyPair& key);
    void removePreferenceObserver(const std::shared_ptr<KXATPPreferenceObserverInterface>& observer,
                                  const KXATarvoPrefPreferenceKeyPair& key);
    // From every key and every substring.
    void removePreferenceObserver(const std::shared_ptr<KXATPPreferenceObserverInterface>& observer);

    // The value (an unresolved conflict's newer value first); none when the preference is not set
    // or the manager is not set up.
    std::optional<std::string> valueForPrefKey(const KXATarvoPrefPreferenceKeyPair& key) const;
    // The same for a key dictionary {name: deviceSpecific}; none for a malformed dictionary.
    std::optional<std::string> valueForPrefKeyDict(const platform::Value& keyDict) const;
    std::shared_ptr<const KXATarvoPrefPreference> preferenceForKey(const KXATarvoPrefPreferenceKeyPair& key) const;
    // The unresolved conflict of that key, if any.
    std::shared_ptr<const TarvoPref::TarvoPrefPreferenceConflict> conflictForKey(
        const KXATarvoPrefPreferenceKeyPair& key) const;
    std::vector<std::shared_ptr<const KXATarvoPrefPreference>> allPreferences() const;
    std::vector<KXATarvoPrefPreferenceKeyPair> allPreferenceKeys() const;

    // Stores the value on the device and sends it to the preference service ("setValueForKey").
    // With `forceUpdate`, a conflict pending on the key is resolved in favour of this value, the
    // request overwrites whatever the server holds ("forceOverwrite"), and an unchanged value is
    // written all the same. False (nothing stored) when the manager is not set up. An empty name
    // is logged as a warning and stored all the same.
    bool setValueForKey(const KXATarvoPrefPreferenceKeyPair& key, const std::string& value, bool forceUpdate = false);
    bool setValueForKeyDict(const platform::Value& keyDict, const std::string& value, bool forceUpdate = false);
    // Removes the preference on the device and on the service; false when not set up.
    bool deletePreferenceForKey(const KXATarvoPrefPreferenceKeyPair& key);
    bool deletePreferenceForKeyDict(const platform::Value& keyDict);

    const std::string& uuid() const;
    // This device's identifier, which names its device-specific preferences.
    const std::string& deviceId() const;

    // The transport takes observers of the platform's object type: this adapter forwards the
    // running-state events to the manager (held weakly), for `TarvoTransport::addStateObserver`.
    std::shared_ptr<platform::Object> makeTransportObserver();

    void runningStateDidStart() override;
    void runningStateDidStop() override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

struct KXATarvoPrefManager::Passkey {
private:
    Passkey() = default;
    friend class KXATarvoPrefManager;
};

#pragma once

#include <memory>

#include "src/dataservices/TarvoPref/KXATarvoPrefObservers.h"

class KXATarvoPrefManager;

// Overrides the logging front end's console configuration from the device-specific synced
// preference "default.console.logging.config" (a JSON dictionary of the configuration's shape),
// and keeps a copy in the user defaults under the same key so that the override is in force from
// the start of the next launch, before any user is signed in.
//
// Its operations run on the caller's thread (the preference manager's, for updates); the front
// end replaces its configuration under its own lock and the user defaults are thread-safe.
class KXConsoleConfigObserver : public KXATarvoPrefPreferenceObserver,
                                public std::enable_shared_from_this<KXConsoleConfigObserver> {
public:
    static constexpr const char* kConsoleConfigKey = "default.console.logging.config";

    static std::shared_ptr<KXConsoleConfigObserver> create();

    // Start-up: applies the stored copy, when the user defaults hold a dictionary under the key.
    static void readFromUserDefaults();

    // Observes every preference whose name contains the key, then applies the preference's current
    // value and stores it (or, without one, removes the stored copy; the override in force stays).
    // Only a JSON dictionary counts as a value: any other JSON would replace the whole configuration.
    void startObservingWithPrefManager(KXATarvoPrefManager& manager);
    void stopObservingWithPrefManager(KXATarvoPrefManager& manager);

    // A changed preference that is the device-specific one of exactly that name, with a JSON
    // dictionary for value, is applied and stored; anything else changes nothing.
    void tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) override;
};

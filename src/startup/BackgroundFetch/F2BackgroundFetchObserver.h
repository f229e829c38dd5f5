#pragma once

#include <memory>

#include "src/dataservices/TarvoPref/KXATarvoPrefObservers.h"

class KXATarvoPrefManager;

// Follows the device-specific synced preference "pref.background.fetchInterval" while a user is
// signed in and applies it through F2BackgroundFetchHandler. A missing value counts as
// "minimum", as at a launch with nothing stored.
class F2BackgroundFetchObserver : public KXATarvoPrefManagerObserver,
                                  public KXATarvoPrefPreferenceObserver,
                                  public std::enable_shared_from_this<F2BackgroundFetchObserver> {
public:
    static constexpr const char* kIntervalPrefName = "pref.background.fetchInterval";

    static std::shared_ptr<F2BackgroundFetchObserver> create();

    void startObservingWithPrefManager(KXATarvoPrefManager& manager);
    void stopObservingWithPrefManager(KXATarvoPrefManager& manager);

    void tarvoPrefManagerIsReady(KXATarvoPrefManager& manager) override;
    void tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) override;
};

#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "src/dataservices/TarvoPref/KXATarvoPrefObservers.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefPreferenceKeyPair.h"

class KXATarvoPrefManager;

class KXAPreferenceSettingWatcherDelegate {
public:
    virtual ~KXAPreferenceSettingWatcherDelegate() = default;
    virtual void handlePreferenceValueChanged() = 0;
};

// Follows one shared (not device-specific) preference and tells its delegate when the value
// really changes: an update carrying the value already seen tells nobody. The delegate hears on
// the thread that applied the change.
class KXAPreferenceSettingWatcher : public KXATarvoPrefPreferenceObserver,
                                    public std::enable_shared_from_this<KXAPreferenceSettingWatcher> {
public:
    static std::shared_ptr<KXAPreferenceSettingWatcher> initWithPrefManager(std::shared_ptr<KXATarvoPrefManager> manager,
                                                                           const std::string& key);
    KXAPreferenceSettingWatcher(std::shared_ptr<KXATarvoPrefManager> manager, const std::string& key);
    ~KXAPreferenceSettingWatcher() override;

    void setDelegate(std::weak_ptr<KXAPreferenceSettingWatcherDelegate> delegate);
    const KXATarvoPrefPreferenceKeyPair& prefKey() const { return prefKey_; }
    std::optional<std::string> curValue() const;

    void tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) override;

private:
    std::shared_ptr<KXATarvoPrefManager> prefManager_;
    KXATarvoPrefPreferenceKeyPair prefKey_;
    mutable std::mutex mutex_;  // guards curValue_ and delegate_: updates come from the preferences' threads
    std::optional<std::string> curValue_;
    std::weak_ptr<KXAPreferenceSettingWatcherDelegate> delegate_;
};

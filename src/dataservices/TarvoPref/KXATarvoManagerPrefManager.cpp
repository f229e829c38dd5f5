// KXATarvoManager::setPrefManager lives here, beside the preferences: the synced queues' library
// sits below the data services and cannot see the preference manager.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefObservers.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

constexpr const char* kModeReportingPreference = "enable.tarvoq.modeReporting";

// Preference values are texts; a flag reads as true for "1"/"true"/"yes" (any case) or a
// non-zero number, as false otherwise, and an absent preference is false.
bool modeReportingFlag(const std::optional<std::string>& value) {
    if (!value) return false;
    std::string text = *value;
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true" || text == "yes") return true;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && number != 0;
}

void modeReportingApply(const std::shared_ptr<Tarvo::Q::Manager>& manager, bool on) {
    if (!manager) return;
    if (manager->modeReporting() != on) {
        KXLOG_INFO(KXConsoleCategory::TARVOQ, "Queue mode reporting %s", on ? "on" : "off");
    }
    manager->modeReporting(on);
}

// Follows the mode-reporting preference onto the owner's queue manager.
class ModeReportingPreferenceObserver : public KXATPPreferenceObserverInterface {
public:
    explicit ModeReportingPreferenceObserver(std::weak_ptr<KXATarvoManager> owner) : owner_(std::move(owner)) {}

    void tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) override {
        auto owner = owner_.lock();
        if (!owner || !preference) return;
        modeReportingApply(owner->manager(), modeReportingFlag(preference->prefValue()));
    }

private:
    std::weak_ptr<KXATarvoManager> owner_;
};

}  // namespace

void KXATarvoManager::setPrefManager(const std::shared_ptr<KXATarvoPrefManager>& prefManager) {
    const KXATarvoPrefPreferenceKeyPair key(kModeReportingPreference, false);
    std::shared_ptr<KXATarvoPrefManager> previous;
    std::shared_ptr<KXATPPreferenceObserverInterface> previousObserver;
    std::shared_ptr<KXATPPreferenceObserverInterface> observer;
    {
        std::lock_guard lock(ownerMutex_);
        previous = prefManager_.lock();
        if (previous == prefManager && (modeReportingObserver_ || !prefManager)) return;  // no change
        previousObserver = std::move(modeReportingObserver_);
        prefManager_ = prefManager;
        if (prefManager) {
            observer = std::make_shared<ModeReportingPreferenceObserver>(
                std::static_pointer_cast<KXATarvoManager>(shared_from_this()));
            modeReportingObserver_ = observer;
        }
    }
    // Called out of the owner's lock: the preference manager takes its own.
    if (previous && previousObserver) previous->removePreferenceObserver(previousObserver, key);
    if (!prefManager) return;
    prefManager->addPreferenceObserver(observer, key);
    modeReportingApply(manager(), modeReportingFlag(prefManager->valueForPrefKey(key)));
}

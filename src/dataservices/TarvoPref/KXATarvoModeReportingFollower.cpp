/*
 * Keeps a queue manager's mode-reporting switch in step with a preference. The hook installed here
 * adds an observer to the preference manager, applies the current value at once and returns a
 * link; later updates parse the new text and set the switch again. The link owns the observer,
 * since the preference manager holds its observers weakly, and dropping the link ends the
 * following.
 */
#include "src/dataservices/TarvoPref/KXATarvoModeReportingFollower.h"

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

// Preference values are texts; a flag reads as true for "1"/"true"/"yes" (any case) or a
// non-zero number, as false otherwise, and an absent preference is false.
bool modeReportingFlag(const std::optional<std::string>& value) {
    if (!value) return false;
    std::string text = *value;
    // std::tolower needs a value in the unsigned char range, and a plain char may be negative.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true" || text == "yes") return true;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "0.5" gives true, "2x" stops at the x and gives false, and
    // so do "0" and an empty text.
    return end != text.c_str() && *end == '\0' && number != 0;
}

void modeReportingApply(const std::shared_ptr<Tarvo::Q::Manager>& manager, bool on) {
    if (!manager) return;
    // Only a change is logged, though the switch is set either way.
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
        // An update may come after the owner has gone; it is then dropped.
        auto owner = owner_.lock();
        if (!owner || !preference) return;
        modeReportingApply(owner->manager(), modeReportingFlag(preference->prefValue()));
    }

private:
    std::weak_ptr<KXATarvoManager> owner_;
};

// The link: while it lives the observer follows the preference; its end removes the observer.
class ModeReportingLink {
public:
    ModeReportingLink(std::weak_ptr<KXATarvoPrefManager> prefManager,
                      std::shared_ptr<KXATPPreferenceObserverInterface> observer)
        : prefManager_(std::move(prefManager)), observer_(std::move(observer)) {}
    ~ModeReportingLink() {
        // A preference manager that has already gone took its registrations with it, so nothing is
        // left to remove.
        if (auto prefManager = prefManager_.lock()) {
            prefManager->removePreferenceObserver(observer_, modeReportingKey());
        }
    }
    ModeReportingLink(const ModeReportingLink&) = delete;
    ModeReportingLink& operator=(const ModeReportingLink&) = delete;

    static KXATarvoPrefPreferenceKeyPair modeReportingKey() {
        return KXATarvoPrefPreferenceKeyPair(KXATarvoModeReportingFollower::kPreferenceName, false);
    }

private:
    const std::weak_ptr<KXATarvoPrefManager> prefManager_;
    const std::shared_ptr<KXATPPreferenceObserverInterface> observer_;
};

KXATarvoManager::PrefLink followModeReporting(const std::shared_ptr<KXATarvoManager>& owner,
                                 const std::shared_ptr<KXATarvoPrefManager>& prefManager) {
    const auto key = ModeReportingLink::modeReportingKey();
    auto observer = std::make_shared<ModeReportingPreferenceObserver>(owner);
    // Added before the value is read, so a change in between still reaches the observer.
    prefManager->addPreferenceObserver(observer, key);
    auto link = std::make_shared<ModeReportingLink>(prefManager, observer);
    modeReportingApply(owner->manager(), modeReportingFlag(prefManager->valueForPrefKey(key)));
    return link;
}

}  // namespace

void KXATarvoModeReportingFollower::install() {
    // A concurrent caller waits here until the hook is in place; if installing throws, the next
    // call tries again.
    static std::once_flag installed;
    std::call_once(installed, [] { KXATarvoManager::installPrefManagerHook(followModeReporting); });
}

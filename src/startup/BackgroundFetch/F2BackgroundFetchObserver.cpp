#include "src/startup/BackgroundFetch/F2BackgroundFetchObserver.h"

#include "platform/foundation/Value.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefPreferenceKeyPair.h"
#include "src/dataservices/TarvoPref/TarvoPrefPreference.h"
#include "src/startup/BackgroundFetch/F2BackgroundFetchHandler.h"

namespace {

platform::Value intervalValue(const std::optional<std::string>& value) {
    return value ? platform::Value(*value) : platform::Value("minimum");
}

std::string storedIntervalText() {
    const auto stored = F2BackgroundFetchHandler::backgroundFetchInterval();
    if (stored.isNull()) return {};
    return stored.isString() ? stored.stringValue() : stored.description();
}

}  // namespace

std::shared_ptr<F2BackgroundFetchObserver> F2BackgroundFetchObserver::create() {
    return std::make_shared<F2BackgroundFetchObserver>();
}

void F2BackgroundFetchObserver::startObservingWithPrefManager(KXATarvoPrefManager& manager) {
    manager.addManagerObserver(shared_from_this());
    manager.addPreferenceObserver(shared_from_this(), kIntervalPrefName);
}

void F2BackgroundFetchObserver::stopObservingWithPrefManager(KXATarvoPrefManager& manager) {
    manager.removePreferenceObserver(shared_from_this(), kIntervalPrefName);
    manager.removeManagerObserver(shared_from_this());
}

void F2BackgroundFetchObserver::tarvoPrefManagerIsReady(KXATarvoPrefManager& manager) {
    const auto value = manager.valueForPrefKey(KXATarvoPrefPreferenceKeyPair::keyWithKey(kIntervalPrefName, true));
    F2BackgroundFetchHandler::setBackgroundFetchInterval(intervalValue(value));
}

void F2BackgroundFetchObserver::tarvoPrefPreferenceUpdated(
    const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) {
    if (!preference || preference->prefKey().name != kIntervalPrefName) return;
    const auto value = intervalValue(preference->prefValue());
    if (value.stringValue() == storedIntervalText()) return;
    F2BackgroundFetchHandler::setBackgroundFetchInterval(value);
}

/*
 * Runs two server requests, an update check and a fetch of release notes, and reports their
 * progress to a delegate. Once the user is authenticated and the UI is up,
 * showWhatsNewIfPossible() picks one by comparing the transport version whose notes were last
 * obtained with the running one. Each request has a callback and a busy flag: starting sets both,
 * the result handler drops the callback first and the flag later, and cancelling drops both
 * together. A check's result is cached in the user defaults, where it spaces out later checks and
 * gives launchUpdate() its address.
 */
#include "src/settings/Version/KXAVersionManager.h"

#include "platform/app/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/settings/Version/KXAVersionManagerDelegate.h"
#include "src/settings/Version/WJCheckRequest.h"
#include "src/settings/Version/WJCheckResponse.h"
#include "src/settings/Version/WJGetWhatsNewSinceVersionRequest.h"
#include "src/settings/Version/WJGetWhatsNewSinceVersionResponse.h"
#include "src/transport/TarvoTransport/TarvoTransportDeviceInfo.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionResult.h"

const char* const KXAVersionShortMessage = "Message";
const char* const KXAVersionLongMessageHtml = "MessageHtml";
const char* const KXAVersionFreshness = "Freshness";

namespace {

constexpr const char* kVersionInfoKey = "VersionInfo";
// The transport version whose notes were last fetched; a mismatch with the running one makes
// showWhatsNewIfPossible() ask for them.
constexpr const char* kObtainedWhatsNewKey = "VersionInfo.obtainedWhatsNewForTransportVersion";
// The value kObtainedWhatsNewKey had when that mismatch was found. It outlives the fetch, so
// getWhatsNew() can ask for the same notes again later.
constexpr const char* kUpgradedFromKey = "VersionInfo.upgradedFromTransportVersion";
constexpr const char* kErrorDomain = "Version Manager Error";
constexpr auto kCategory = KXConsoleCategory::FRAMEWORK;

std::shared_ptr<KXAVersionManager>& sharedManager() {
    static std::shared_ptr<KXAVersionManager> manager;
    return manager;
}

std::string applicationVersionText() { return KestrolanUIApplication::sharedApplication().versionString(); }

platform::Error versionError(int code, const std::string& message) {
    return platform::Error(kErrorDomain, code,
                           platform::Value::dictionary({{std::string(platform::Error::kLocalizedDescriptionKey), message}}));
}

// A member as text, integer or bool; a missing or mistyped one reads as empty, 0 or false.
std::string text(const Json::Value& object, const char* key) {
    const Json::Value& member = object[key];
    return member.isString() ? member.asString() : std::string();
}
std::int64_t integer(const Json::Value& object, const char* key) {
    const Json::Value& member = object[key];
    // JsonCpp counts a real without a fraction as integral: 60.0 reads as 60, while 60.5 or the
    // string "60" reads as 0.
    return member.isIntegral() ? member.asInt64() : 0;
}
bool flag(const Json::Value& object, const char* key) {
    const Json::Value& member = object[key];
    return member.isBool() && member.asBool();
}

// Starts `request` through the gateway's transaction manager; false when it cannot start.
bool startRequest(const std::shared_ptr<Request>& request, const std::shared_ptr<CocoaTransactionCallback>& callback) {
    try {
        return TransactionManager::getInstance()->startTransaction(request, callback, true, true, false, true, 3000);
    } catch (const KXException& e) {
        KXLOG_ERROR(kCategory, "KXAVersionManager: no transaction manager: %s", e.reason());
        return false;
    }
}

}  // namespace

std::shared_ptr<KXAVersionManager> KXAVersionManager::instance() {
    auto& manager = sharedManager();
    // Made at the first call, and owned by a shared_ptr because starting a request calls
    // shared_from_this().
    if (!manager) manager = std::make_shared<KXAVersionManager>();
    return manager;
}

void KXAVersionManager::resetForTesting() {
    // Pending requests are cancelled first, so a late reply does not reach the old manager. The
    // cancel methods do nothing off the main thread, so this belongs there too.
    if (auto& manager = sharedManager()) {
        manager->cancelCheckForUpdates();
        manager->cancelGetWhatsNewSinceVersion();
    }
    sharedManager() = std::make_shared<KXAVersionManager>();
}

// Authentication and the launched UI may arrive in either order; whichever comes second triggers
// the work. Repeats of a status already recorded are ignored, so the work runs once per login.
// Logging off clears both flags, and both must arrive again before this method starts anything.
void KXAVersionManager::onUserStatusChanged(int status) {
    switch (status) {
        case KXAVersionUserStatusLoggedOff:
            m_UserAuthenticated = false;
            m_UserUILaunched = false;
            cancelCheckForUpdates();
            cancelGetWhatsNewSinceVersion();
            return;
        case KXAVersionUserStatusAuthenticated:
            if (m_UserAuthenticated) return;
            m_UserAuthenticated = true;
            showWhatsNewIfPossible();
            return;
        case KXAVersionUserStatusUILaunched:
            if (m_UserUILaunched) return;
            m_UserUILaunched = true;
            showWhatsNewIfPossible();
            return;
        default: return;
    }
}

void KXAVersionManager::showWhatsNewIfPossible() {
    if (!m_UserAuthenticated || !m_UserUILaunched) return;
    auto& defaults = platform::UserDefaults::standard();
    const std::int64_t obtained = defaults.integer(kObtainedWhatsNewKey);
    if (obtained == TarvoTransportDeviceInfo::transportVersion()) {
        checkForUpdates(false);
        return;
    }
    // With 120 obtained and 130 running, 120 is kept as the version upgraded from and notes since
    // 120 are requested. Once they have come, completeWhatsNew() records 130 and the next login
    // takes the update check above instead. If the fetch fails, 120 stays and the next login asks
    // again.
    defaults.set(kUpgradedFromKey, obtained);
    defaults.synchronize();
    getWhatsNewSinceVersion(static_cast<std::int32_t>(obtained));
}

// Returns true when a check is under way, including one started earlier, and false when it was
// refused, skipped or could not start. `force` bypasses the ".dev" test and the waiting period,
// but not the main-thread and already-running tests.
bool KXAVersionManager::checkForUpdates(bool force) {
    if (!platform::isMainThread()) {
        KXLOG_ERROR(kCategory, "KXAVersionManager: can only call -checkForUpdates on main thread");
        return false;
    }
    KXLOG_INFO(kCategory, "KXAVersionManager: received request to check for updates");
    if (m_isCheckingForUpdates) {
        KXLOG_INFO(kCategory, "KXAVersionManager: already checking for updates, will ignore");
        return true;
    }
    // Read even for a forced check, because cachedInfo() also drops an entry left by another
    // application version.
    const platform::Value cached = cachedInfo();
    if (!force) {
        const std::string identifier = platform::Bundle::main().objectForInfoKey("CFBundleIdentifier").stringValue();
        // The length test keeps size() - 4 from wrapping below zero. For "com.x.dev", 9 characters
        // long, the comparison starts at 5 and sees ".dev".
        if (identifier.size() >= 4 && identifier.compare(identifier.size() - 4, 4, ".dev") == 0) {
            KXLOG_DEBUG(kCategory, "KXAVersionManager: dev version detected -- will not check for updates!");
            return false;
        }
        const platform::Value* lastCheck = cached.isDictionary() ? cached.find("LastCheckDate") : nullptr;
        const std::int64_t period = cached.isDictionary() ? cached["CheckPeriodInMinutes"].intValue() : 0;
        // A missing date, a value that is no date or a period of 0 lets the check go ahead. A
        // period of 1440 minutes is 86400 seconds, so a check made 3 hours (10800 seconds) ago is
        // still recent and the method returns false.
        if (lastCheck && lastCheck->date() && period > 0) {
            double elapsed = platform::Date::now().timeIntervalSince(*lastCheck->date());
            // A last check that lies in the future means the clock was set back. Counting it as a
            // full period makes the next test fail, so checks are not put off until the clock
            // catches up.
            if (elapsed < 0) elapsed = static_cast<double>(period) * 60;
            if (elapsed < static_cast<double>(period) * 60) {
                KXLOG_INFO(kCategory,
                           "KXAVersionManager: Will not check for updates -- already checked in the past %.4f hours (%.4f hours ago).",
                           static_cast<double>(period) / 60, elapsed / 3600);
                return false;
            }
        }
    }
    KXLOG_INFO(kCategory, "KXAVersionManager: Will check for updates");
    auto callback = CocoaTransactionCallback::create(shared_from_this(), &KXAVersionManager::onCheckResult, true);
    auto request = WJCheckRequest::create(TarvoTransportDeviceInfo::deviceModel(), TarvoTransportDeviceInfo::deviceOSVersion());
    if (!startRequest(request, callback)) {
        callback->deRegisterTarget();
        KXLOG_ERROR(kCategory, "KXAVersionManager: tarvoupdrCheckForUpdates failed");
        return false;
    }
    m_checkCallback = callback;
    m_isCheckingForUpdates = true;
    if (auto target = delegate()) target->versionCheckStarted();
    return true;
}

// The callback goes first but m_isCheckingForUpdates stays set until completeCheck(). While the
// delegate handles a result, a new check is therefore ignored and cancelCheckForUpdates() finds
// nothing to cancel.
void KXAVersionManager::onCheckResult(const std::shared_ptr<CocoaTransactionResult>& cocoaResult) {
    m_checkCallback.reset();
    const auto result = cocoaResult ? cocoaResult->getTransactionResult() : nullptr;
    if (result && result->getErrorCode() != 0) {
        KXLOG_ERROR(kCategory, "KXAVersionManager: error, request failed: %s (%d)", result->getErrorMessage().c_str(),
                    result->getErrorCode());
        const auto error = versionError(result->getErrorCode(), result->getErrorMessage());
        completeCheck(&error);
        return;
    }
    const auto response = result && result->getRequest() ? std::dynamic_pointer_cast<WJCheckResponse>(result->getResponse()) : nullptr;
    if (!response) {
        KXLOG_ERROR(kCategory, "KXAVersionManager: error, no check response");
        const auto error = versionError(-1, "No response");
        completeCheck(&error);
        return;
    }
    const Json::Value& root = response->root();
    platform::Value::Dictionary info;
    auto target = delegate();
    // Builds and caches the information of one reply. Replies name their short text differently,
    // hence `messageKey`, and an empty `url` leaves "LatestVersionUrl" out. Caching comes before
    // the delegate call in each branch, so launchUpdate() called from the delegate already finds
    // the new address.
    auto fill = [&](const Json::Value& reply, const std::string& url, const char* messageKey, std::int64_t freshness) {
        if (!url.empty()) info["LatestVersionUrl"] = url;
        info[KXAVersionShortMessage] = text(reply, messageKey);
        if (reply.isMember("longDescriptionHtml")) info[KXAVersionLongMessageHtml] = text(reply, "longDescriptionHtml");
        info[KXAVersionFreshness] = freshness;
        info["CheckPeriodInMinutes"] = integer(reply, "checkPeriodInMinutes");
        info["LastCheckDate"] = platform::Date::now();
        cacheInfo(platform::Value(info));
    };
    if (root.isMember("upgradeNotification")) {
        const Json::Value& reply = root["upgradeNotification"];
        fill(reply, text(reply, "upgradeUrl"), "shortDescription",
             text(reply, "currentVersionFreshness") == "EXPIRED" ? KXAVersionFreshnessExpired : KXAVersionFreshnessUpgradeAvailable);
        if (target) target->versionAvailable(platform::Value(info));
    } else if (root.isMember("latestVersionConfirmation")) {
        fill(root["latestVersionConfirmation"], {}, "message", KXAVersionFreshnessCurrent);
        if (target) target->versionUpToDate(platform::Value(info));
    } else if (root.isMember("unsupportedDevice")) {
        const Json::Value& reply = root["unsupportedDevice"];
        fill(reply, {}, "message", flag(reply, "isExpired") ? KXAVersionFreshnessExpired : KXAVersionFreshnessCurrent);
        if (target) target->versionUnsupportedDevice(platform::Value(info));
    } else if (root.isMember("nonProductionVersionAvailable")) {
        const Json::Value& reply = root["nonProductionVersionAvailable"];
        fill(reply, text(reply, "url"), "message", KXAVersionFreshnessNonProduction);
        if (target) target->versionNonProductionAvailable(platform::Value(info));
    } else {
        // Nothing is cached for an unknown reply, so the date of the last check stays as it was;
        // the check still ends as completed.
        KXLOG_WARN(kCategory, "KXAVersionManager: warning, received unknown response: %s", response->value().c_str());
    }
    completeCheck(nullptr);
}

void KXAVersionManager::completeCheck(const platform::Error* error) {
    m_isCheckingForUpdates = false;
    auto target = delegate();
    if (!target) return;
    if (error) target->versionCheckFailed(*error);
    else target->versionCheckCompleted();
}

void KXAVersionManager::cacheInfo(const platform::Value& info) const {
    // The changes below go into a copy, so the delegate still hears of the expired state while the
    // cache says an upgrade is available.
    platform::Value cached = info;
    if (info["Freshness"].intValue() == KXAVersionFreshnessExpired) {
        // The next start checks again at once instead of waiting out the period.
        cached["Freshness"] = static_cast<std::int64_t>(KXAVersionFreshnessUpgradeAvailable);
        cached["CheckPeriodInMinutes"] = static_cast<std::int64_t>(0);
    }
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(kVersionInfoKey, platform::Value::dictionary({{"Response", cached}, {"Version", applicationVersionText()}}));
    defaults.synchronize();
    KXLOG_INFO(kCategory, "KXAVersionManager: Caching VersionInfo");
    for (const char* key : {"Freshness", "LatestVersionUrl", "LastCheckDate", "CheckPeriodInMinutes"}) {
        const platform::Value* value = cached.find(key);
        if (!value) continue;
        const std::string shown = value->date() ? std::to_string(value->date()->secondsSince1970) : value->stringValue();
        KXLOG_INFO(kCategory, "KXAVersionManager:   + VersionInfo.%s = %s", key, shown.c_str());
    }
}

platform::Value KXAVersionManager::cachedInfo() const {
    auto& defaults = platform::UserDefaults::standard();
    const platform::Value stored = defaults.object(kVersionInfoKey);
    if (stored.isNull()) return {};
    // After an application update the version texts differ, the entry is removed, and the next
    // unforced check is not held back by the old date.
    if (stored.isDictionary() && stored["Version"].stringValue() == applicationVersionText()) return stored["Response"];
    KXLOG_INFO(kCategory, "KXAVersionManager: removing cached VersionInfo");
    defaults.remove(kVersionInfoKey);
    defaults.synchronize();
    return {};
}

bool KXAVersionManager::getWhatsNew() {
    const std::int64_t upgradedFrom = platform::UserDefaults::standard().integer(kUpgradedFromKey);
    // With 130 running, a stored 120 is usable; 0, 130 or a higher number is not, and the request
    // then goes out with 0.
    const bool usable = upgradedFrom > 0 && upgradedFrom < TarvoTransportDeviceInfo::transportVersion();
    return getWhatsNewSinceVersion(usable ? static_cast<std::int32_t>(upgradedFrom) : 0);
}

// Same order and return values as checkForUpdates(), with its own callback and flag, so both
// requests can be under way together.
bool KXAVersionManager::getWhatsNewSinceVersion(std::int32_t version) {
    if (!platform::isMainThread()) {
        KXLOG_ERROR(kCategory, "KXAVersionManager: can only call -getWhatsNewSinceVersion on main thread");
        return false;
    }
    if (m_isGettingWhatsNewSinceVersion) {
        KXLOG_INFO(kCategory, "KXAVersionManager: already getting whats new, will ignore");
        return true;
    }
    auto callback = CocoaTransactionCallback::create(shared_from_this(), &KXAVersionManager::onWhatsNewResult, true);
    if (!startRequest(WJGetWhatsNewSinceVersionRequest::create(version), callback)) {
        callback->deRegisterTarget();
        KXLOG_ERROR(kCategory, "KXAVersionManager: tarvoupdrGetWatsNewSinceVersion(%d) failed", version);
        return false;
    }
    m_getWhatsNewCallback = callback;
    m_isGettingWhatsNewSinceVersion = true;
    if (auto target = delegate()) target->versionGetWhatsNewStarted();
    return true;
}

void KXAVersionManager::onWhatsNewResult(const std::shared_ptr<CocoaTransactionResult>& cocoaResult) {
    m_getWhatsNewCallback.reset();
    const auto result = cocoaResult ? cocoaResult->getTransactionResult() : nullptr;
    if (result && result->getErrorCode() != 0) {
        KXLOG_ERROR(kCategory, "KXAVersionManager: error, request failed: %s (%d)", result->getErrorMessage().c_str(),
                    result->getErrorCode());
        const auto error = versionError(result->getErrorCode(), result->getErrorMessage());
        completeWhatsNew(&error);
        return;
    }
    const auto response =
        result && result->getRequest() ? std::dynamic_pointer_cast<WJGetWhatsNewSinceVersionResponse>(result->getResponse()) : nullptr;
    if (!response) {
        KXLOG_ERROR(kCategory, "KXAVersionManager: error, no whats new response");
        const auto error = versionError(-1, "No response");
        completeWhatsNew(&error);
        return;
    }
    if (response->root().isMember("whatsNewInformation")) {
        const platform::Value info =
            platform::Value::dictionary({{KXAVersionLongMessageHtml, text(response->root()["whatsNewInformation"], "longDescriptionHtml")}});
        if (auto target = delegate()) target->versionWhatsNew(info);
    } else {
        // An unrecognised reply is logged but ends without an error, so the running version is
        // still recorded as obtained.
        KXLOG_WARN(kCategory, "KXAVersionManager: warning, received unknown response: %s", response->value().c_str());
    }
    completeWhatsNew(nullptr);
}

void KXAVersionManager::completeWhatsNew(const platform::Error* error) {
    m_isGettingWhatsNewSinceVersion = false;
    if (!error) {
        auto& defaults = platform::UserDefaults::standard();
        // Recorded only without an error, because this number is what stops
        // showWhatsNewIfPossible() from asking again. kUpgradedFromKey is left as it is for
        // getWhatsNew() and userIsNewUser().
        defaults.set(kObtainedWhatsNewKey, static_cast<std::int64_t>(TarvoTransportDeviceInfo::transportVersion()));
        defaults.synchronize();
    }
    auto target = delegate();
    if (!target) return;
    if (error) target->versionGetWhatsNewFailed(*error);
    else target->versionGetWhatsNewCompleted();
}

// A second call returns early, and the delegate gets no completed or failed call for the cancelled
// check.
void KXAVersionManager::cancelCheckForUpdates() {
    if (!platform::isMainThread()) {
        KXLOG_ERROR(kCategory, "KXAVersionManager: can only call -cancelCheckForUpdates on main thread");
        return;
    }
    if (!m_checkCallback) return;
    KXLOG_INFO(kCategory, "KXAVersionManager: cancelling version check request");
    m_checkCallback->deRegisterTarget();
    m_checkCallback.reset();
    m_isCheckingForUpdates = false;
}

// The obtained version is not recorded here, so the notes are asked for again at the next login.
void KXAVersionManager::cancelGetWhatsNewSinceVersion() {
    if (!platform::isMainThread()) {
        KXLOG_ERROR(kCategory, "KXAVersionManager: can only call -cancelGetWhatsNewSinceVersion on main thread");
        return;
    }
    if (!m_getWhatsNewCallback) return;
    KXLOG_INFO(kCategory, "KXAVersionManager: cancelling whats new request");
    m_getWhatsNewCallback->deRegisterTarget();
    m_getWhatsNewCallback.reset();
    m_isGettingWhatsNewSinceVersion = false;
}

void KXAVersionManager::launchUpdate() {
    const platform::Value cached = cachedInfo();
    // The address comes from the cache. After a reply without one, such as
    // "latestVersionConfirmation", it is empty and nothing is opened.
    const std::string address = cached.isDictionary() ? cached["LatestVersionUrl"].stringValue() : std::string();
    if (address.empty()) return;
    if (auto url = platform::Url::parse(address)) KestrolanUIApplication::sharedApplication().application().openUrl(*url);
}

// showWhatsNewIfPossible() stores 0 under this key when no notes had been obtained before, so the
// answer turns false only after a change from a version whose notes were recorded.
bool KXAVersionManager::userIsNewUser() const { return platform::UserDefaults::standard().integer(kUpgradedFromKey) == 0; }

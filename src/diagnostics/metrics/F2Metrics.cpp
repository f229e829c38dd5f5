/*
 * Records usage events for a session and hands them to a metric manager on a serial queue. Public
 * log calls build an event and its metadata on the calling thread, then pass through one private
 * method that queues the storing. A repeating timer, created on the main queue when the transport
 * starts running, queues the manager's processing on that same queue. Queued work holds the
 * manager weakly, so wiping or destroying the object turns the remaining work into no-ops. The
 * manager and timer pointers change under one mutex once the object is in use.
 */
#include "src/diagnostics/metrics/F2Metrics.h"

#include <cstdio>
#include <future>

#include "platform/app/Device.h"
#include "platform/app/Exception.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/metrics/F2MetricContextProvider.h"
#include "src/diagnostics/metrics/MetricManager.h"
#include "src/foundation/kxlib/F2UtilsApplication.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

struct F2Metrics::Passkey {};

namespace {

// Holds the app version seen at the last recorded install or upgrade; its absence is what marks a
// new install.
constexpr const char* kAppVersionKey = "f2AppVersion";

F2Metric::DeviceType currentDeviceType() {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? F2Metric::DeviceTypeIPad
                                                                               : F2Metric::DeviceTypeIPhone;
}

}  // namespace

std::shared_ptr<F2Metrics> F2Metrics::initWithUserTransport(std::shared_ptr<TarvoTransport> transport,
                                                            std::shared_ptr<DiagnosticsProvider> diagnosticsProvider,
                                                            const std::string& databaseKey) {
    auto metrics = std::make_shared<F2Metrics>(Passkey{}, std::move(diagnosticsProvider));
    // Set without the mutex, since no other thread can know the object yet.
    metrics->manager_ = std::make_shared<F2Metric::MetricManager>(kDatabaseName, databaseKey, currentDeviceType(),
                                                                  Tarvo::Sender::create(std::move(transport)));
    metrics->contextProvider_ = F2MetricContextProvider::create();
    // Has to follow the creation of the manager: events logged while there is none are dropped
    // silently.
    metrics->recordStartEvents();
    return metrics;
}

F2Metrics::F2Metrics(const Passkey&, std::shared_ptr<DiagnosticsProvider> diagnosticsProvider)
    : diagnosticsProvider_(std::move(diagnosticsProvider)), queue_(platform::dispatch::Queue::serial("F2Metrics")) {}

F2Metrics::~F2Metrics() {
    halt();
    // Work still queued finds the manager gone and does nothing.
}

void F2Metrics::recordStartEvents() {
    logEventJson("SESSION_START", sessionStartMetaData());
    // With nothing stored this is a new install. With "1.2" stored and "1.3" in the bundle it is
    // an upgrade, and the session after that finds them equal and records just the session start.
    if (isNewInstall()) {
        // The version is stored before the event is logged, so an interruption between the two
        // loses the event and does not repeat it in the next session.
        updateAppVersion();
        logEventJson("NEW_INSTALL", deviceMetaData());
    } else if (isUpgradeInstall()) {
        updateAppVersion();
        logEventJson("UPGRADE_INSTALL", deviceMetaData());
    }
}

bool F2Metrics::isNewInstall() { return platform::UserDefaults::standard().object(kAppVersionKey).isNull(); }

bool F2Metrics::isUpgradeInstall() {
    const platform::Value stored = platform::UserDefaults::standard().object(kAppVersionKey);
    // A stored value that is not a string counts neither as a new install nor as an upgrade.
    return stored.string() && *stored.string() != F2Utils::appVersionFromBundle();
}

void F2Metrics::updateAppVersion() {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(kAppVersionKey, F2Utils::appVersionFromBundle());
    defaults.synchronize();
}

Json::Value F2Metrics::sessionStartMetaData() {
    Json::Value meta(Json::objectValue);
    meta["appBundleVer"] = F2Utils::appVersionFromBundle();
    const std::string locale = platform::text::Locale::current().identifier();
    meta["userLocale"] = locale;
    const auto languages = platform::Bundle::preferredLanguages();
    // The key is left out, not sent empty, when there is no preferred language.
    if (!languages.empty() && !languages.front().empty()) meta["language"] = languages.front();
    return meta;
}

Json::Value F2Metrics::deviceMetaData() {
    // Install events carry the session fields plus the device fields, so a field added to the
    // session data appears in them as well.
    Json::Value meta = sessionStartMetaData();
    auto& device = platform::Device::current();
    meta["kxAppVer"] = F2Utils::KXApplicationVersion();
    meta["model"] = device.model();
    meta["systemName"] = device.systemName();
    meta["systemVer"] = device.systemVersion();
    return meta;
}

std::shared_ptr<F2Metric::MetricManager> F2Metrics::manager() const {
    std::lock_guard guard(facadeMutex_);
    // Returns a shared copy made under the lock, so the caller's manager stays valid even if a
    // wipe clears the member meanwhile.
    return manager_;
}

void F2Metrics::logMetricEvent(const std::shared_ptr<F2Metric::MetricEvent>& event, const Json::Value* eventData) {
    // The metadata is attached before queueing, so the event is complete when the queue takes it
    // over. A null pointer and a JSON null both leave the event without added data.
    if (eventData && !eventData->isNull()) event->setMetaData(*eventData);
    // The strong pointer returned by manager() ends with this statement, so a waiting task does
    // not prolong the manager's life.
    std::weak_ptr<F2Metric::MetricManager> weakManager = manager();
    if (weakManager.expired()) return;
    queue_->async([event, weakManager] {
        if (auto manager = weakManager.lock()) manager->addEvent(event);
    });
}

void F2Metrics::logEvent(const std::string& name) { logMetricEvent(F2Metric::MetricManager::createEvent(name), nullptr); }

void F2Metrics::logEvent(const std::string& name, const platform::Value& eventData) {
    if (eventData.isNull()) return logEvent(name);
    const Json::Value json = platform::JsonSerialization::toJsonCpp(eventData);
    logMetricEvent(F2Metric::MetricManager::createEvent(name), &json);
}

void F2Metrics::logEventJson(const std::string& name, const Json::Value& eventData) {
    logMetricEvent(F2Metric::MetricManager::createEvent(name), &eventData);
}

void F2Metrics::logEventWithNumber(const std::string& name, const platform::Value& number) {
    Json::Value meta(Json::objectValue);
    meta["v"] = platform::JsonSerialization::toJsonCpp(number);
    logEventJson(name, meta);
}

void F2Metrics::logEventWithString(const std::string& name, const std::optional<std::string>& text) {
    // Absent text and empty text differ: the first records no data, the second records {"v":""}.
    if (!text) return logEvent(name);
    Json::Value meta(Json::objectValue);
    meta["v"] = *text;
    logEventJson(name, meta);
}

void F2Metrics::logErrorEvent(const std::string& name, const platform::Value& eventData) {
    // A JSON null is passed on by address here, and logMetricEvent treats it as no data.
    const Json::Value json = eventData.isNull() ? Json::Value() : platform::JsonSerialization::toJsonCpp(eventData);
    logMetricEvent(F2Metric::MetricManager::createErrorEvent(name), &json);
}

std::string F2Metrics::eventTypeNameForType(int type) {
    // The index is the type number, so new names belong at the end; inserting one would relabel
    // the types after it. Type 3 gives "AUTH", and 15 is already out of range.
    static const char* const kNames[] = {"GENERAL", "ICON_PRESS",   "INACTIVITY",    "AUTH",           "MARKET_DATA",
                                         "UPGRADE", "MSG",          "IBCM",          "PORT",           "HAS_LIVE_DATA",
                                         "NOTIFICATIONS", "EVTS",   "NEWS",          "COMPANY_FILINGS", "ALERTS"};
    if (type < 0 || type >= static_cast<int>(std::size(kNames))) return "Unknown";
    return kNames[type];
}

void F2Metrics::logUsageEventWithType(int type, const std::optional<std::string>& eventName,
                                      const std::optional<std::string>& eventArg) {
    auto event = F2Metric::MetricManager::createUsageEvent(eventTypeNameForType(type));
    Json::Value meta(Json::objectValue);
    // Missing arguments become empty strings, so both keys are present in each usage event.
    meta["eventName"] = eventName.value_or("");
    meta["eventArg"] = eventArg.value_or("");
    // The offset is the one in force now, daylight saving included, and is stored as text: one
    // hour east of GMT is "3600".
    meta["localOffsetSeconds"] =
        std::to_string(platform::text::TimeZone::local().secondsFromGMT(platform::Date::now()));
    meta["context"] = contextProvider_ ? contextProvider_->currentContextString() : std::string();
    logMetricEvent(event, &meta);
}

void F2Metrics::logException(const std::string& errorId, const std::string& message, const std::string& type,
                             const std::string& reason, const std::vector<std::string>& callStack) {
    std::string stack;
    for (std::size_t i = 0; i < callStack.size(); ++i) {
        if (i > 0) stack += "\n";
        stack += callStack[i];
    }
    logCrash("Error Id: " + errorId + " \nException Name: " + type + " \nReason: " + reason + " \nCall Stack: \n" +
             stack + " \nMessage: " + message);
}

void F2Metrics::logException(const std::string& errorId, const std::string& message,
                             const platform::Exception& exception) {
    logException(errorId, message, exception.name(), exception.reason(), exception.callStackSymbols());
}

void F2Metrics::logCrash(const std::string& text) {
    // Without a diagnostics provider the text is dropped.
    if (diagnosticsProvider_) diagnosticsProvider_->logCrash(text);
}

// Static and by file name, so the data can be wiped without a metrics object.
void F2Metrics::wipeData() { F2Metric::MetricManager::wipeDatabase(kDatabaseName); }

void F2Metrics::runningStateDidStart() {
    // The transport reports on its own thread; the timer lives on the main run loop.
    std::weak_ptr<F2Metrics> weak = std::static_pointer_cast<F2Metrics>(shared_from_this());
    platform::dispatch::Queue::main()->async([weak] {
        if (auto self = weak.lock()) self->createTimerToKickManager();
    });
}

void F2Metrics::createTimerToKickManager() {
    {
        std::lock_guard guard(facadeMutex_);
        // A repeated start of the transport finds the timer and changes nothing, and after
        // kxaWipeData there is no manager to kick, so no timer is made.
        if (kickTimer_ || !manager_) return;
        std::weak_ptr<F2Metrics> weak = std::static_pointer_cast<F2Metrics>(shared_from_this());
        // The weak pointer keeps the run loop's timer from holding this object alive.
        kickTimer_ = platform::RunLoop::main().scheduleTimer(kKickInterval, true, [weak](platform::Timer&) {
            if (auto self = weak.lock()) self->kickTimerUpdate();
        });
    }
    // Kicks once at once, since the timer's first firing is a full interval of 300 seconds away.
    kickTimerUpdate();
}

bool F2Metrics::hasKickTimer() const {
    std::lock_guard guard(facadeMutex_);
    return kickTimer_ != nullptr;
}

void F2Metrics::kickTimerUpdate() {
    std::weak_ptr<F2Metric::MetricManager> weakManager = manager();
    if (weakManager.expired()) return;
    queue_->async([weakManager] {
        if (auto manager = weakManager.lock()) manager->process();
    });
}

void F2Metrics::waitForQueue() {
    std::promise<void> done;
    auto future = done.get_future();
    // The queue is serial, so by the time this marker runs, the work queued before it is done.
    // Calling this from a task on the same queue would block forever.
    queue_->async([&done] { done.set_value(); });
    future.wait();
}

void F2Metrics::halt() {
    std::shared_ptr<platform::Timer> timer;
    {
        std::lock_guard guard(facadeMutex_);
        // The timer is taken out under the lock and invalidated outside it, so a second call finds
        // nothing to do. The manager stays, so events are still recorded after a halt.
        timer.swap(kickTimer_);
    }
    if (timer) timer->invalidate();
}

void F2Metrics::kxaWipeData() {
    halt();
    std::shared_ptr<F2Metric::MetricManager> manager;
    {
        std::lock_guard guard(facadeMutex_);
        // From here on manager() returns null and new events are dropped; the local pointer keeps
        // the manager alive for the wipe itself.
        manager.swap(manager_);
    }
    if (manager) manager->kxaWipeDatabase();
}

void F2Metrics::deleteAllData() {
    // Unlike kxaWipeData, this leaves the manager and the timer in place, so recording goes on.
    if (auto manager = this->manager()) manager->deleteAllData();
}

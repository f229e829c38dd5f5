#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "platform/foundation/Object.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

namespace platform {
class Exception;
class Timer;
class Value;
namespace dispatch {
class Queue;
}
}  // namespace platform

namespace F2Metric {
class MetricEvent;
class MetricManager;
}  // namespace F2Metric

class DiagnosticsProvider;
class F2MetricContextProvider;
class TarvoTransport;

// The one object through which features record usage metrics, one per signed-in session: named
// events, error events (which start a send at once), usage events of fixed categories with the
// device context, and at its start the session start and a new install or upgrade. Events are
// built on the caller's thread and stored on the metrics' own serial queue; a 300-second timer on
// the main run loop, started when the transport first runs, kicks the senders. Exception and
// crash texts go to the crash log of the diagnostics provider, not to the metrics service.
class F2Metrics : public platform::Object, public TarvoTransportStateRunningObserver {
public:
    static constexpr const char* kDatabaseName = "f2metrics.sqlite";
    static constexpr const char* kDatabaseKeyName = "F2Metrics";  // the key store's name for its key
    static constexpr double kKickInterval = 300;

    // `databaseKey`: the key store's key kDatabaseKeyName.
    static std::shared_ptr<F2Metrics> initWithUserTransport(std::shared_ptr<TarvoTransport> transport,
                                                            std::shared_ptr<DiagnosticsProvider> diagnosticsProvider,
                                                            const std::string& databaseKey);
    ~F2Metrics() override;

    void logEvent(const std::string& name);
    void logEvent(const std::string& name, const platform::Value& eventData);
    void logEventJson(const std::string& name, const Json::Value& eventData);
    // `number` as the platform's value: a whole number stays one ({"v":3}), a real stays real.
    void logEventWithNumber(const std::string& name, const platform::Value& number);
    void logEventWithString(const std::string& name, const std::optional<std::string>& text);
    void logErrorEvent(const std::string& name, const platform::Value& eventData);
    void logUsageEventWithType(int type, const std::optional<std::string>& eventName,
                               const std::optional<std::string>& eventArg);
    void logException(const std::string& errorId, const std::string& message, const std::string& type,
                      const std::string& reason, const std::vector<std::string>& callStack);
    // The same from a platform exception: its name, reason and call stack.
    void logException(const std::string& errorId, const std::string& message, const platform::Exception& exception);
    void logCrash(const std::string& text);
    static std::string eventTypeNameForType(int type);
    static void wipeData();

    // TarvoTransportStateRunningObserver
    void runningStateDidStart() override;
    void runningStateDidStop() override {}

    void halt();
    void kxaWipeData();
    void deleteAllData();
    // Kicks the senders (on the metrics queue), as the timer does.
    void kickTimerUpdate();
    // Returns once everything queued so far on the metrics queue has run (tests, and before a halt).
    void waitForQueue();
    bool hasKickTimer() const;

    static bool isNewInstall();
    static bool isUpgradeInstall();
    static void updateAppVersion();
    static Json::Value sessionStartMetaData();
    static Json::Value deviceMetaData();
    static Json::Value neueInstallMetaData() { return deviceMetaData(); }
    static Json::Value upgradeInstallMetaData() { return deviceMetaData(); }

    std::shared_ptr<F2Metric::MetricManager> manager() const;

    struct Passkey;
    F2Metrics(const Passkey&, std::shared_ptr<DiagnosticsProvider> diagnosticsProvider);

private:
    void logMetricEvent(const std::shared_ptr<F2Metric::MetricEvent>& event, const Json::Value* eventData);
    void createTimerToKickManager();
    void recordStartEvents();

    std::shared_ptr<F2Metric::MetricManager> manager_;
    std::shared_ptr<platform::Timer> kickTimer_;
    std::shared_ptr<DiagnosticsProvider> diagnosticsProvider_;
    std::shared_ptr<F2MetricContextProvider> contextProvider_;
    std::shared_ptr<platform::dispatch::Queue> queue_;
    mutable std::recursive_mutex facadeMutex_;  // guards manager_ and kickTimer_
};

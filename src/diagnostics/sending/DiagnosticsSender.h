#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

namespace platform::ui {
class ViewController;
}

class CocoaTransactionCallback;
class CocoaTransactionResult;
class DiagnosticsProvider;

// Gets the log files to the log service (application 160): one upload per file of the crash,
// general and transport categories, deleting a file once the service has accepted it (never the
// one being written), answering the service's pushes (-786: the device description, -109: every
// log), and following its instructions (-1: stop sending of our own accord, -2: stop logging).
//
// Passes run on a global queue and replies on the transport's delivery threads, both under the
// sender's lock; a file whose reply is outstanding is not sent again. Registered with the
// transport as a state observer, through which pushes arrive.
class DiagnosticsSender : public platform::Object,
                          public TarvoTransportRequestManagerPushObserver {
public:
    static constexpr std::size_t kMaxContentCharacters = 200000;  // UTF-16 units

    static std::shared_ptr<DiagnosticsSender> initWithDefaultDiagnosticsProvider(
        std::shared_ptr<DiagnosticsProvider> provider);
    ~DiagnosticsSender() override;

    static bool autoSendEnabled();
    static void updateAutoSendEnabled(bool enabled);

    // Flushes the provider, then sends with requester -1.
    void sendLogs(const std::shared_ptr<DiagnosticsProvider>& provider, bool forced);
    // Nothing when not forced, not requested (-1) and automatic sending is off; otherwise, on a
    // global queue, every crash file, then every general and transport file.
    void sendLogs(const std::shared_ptr<DiagnosticsProvider>& provider, std::int32_t requester, bool forced);
    // The device description of `deviceId`, as category 4 ("device-info"), on a global queue.
    void sendInfo(const std::shared_ptr<DiagnosticsProvider>& provider, const std::string& deviceId,
                  std::int32_t requester);

    // The pass steps (on the caller's thread, under the sender's lock): the crash files; the
    // general, then the transport files; the files of one category.
    void sendCrashLogs(const std::shared_ptr<DiagnosticsProvider>& provider, std::int32_t requester);
    void sendDeviceLogs(const std::shared_ptr<DiagnosticsProvider>& provider, std::int32_t requester);
    void sendLogsForCategory(const std::shared_ptr<DiagnosticsProvider>& provider, std::int32_t requester, int category);
    void sendInfoLog(const std::shared_ptr<DiagnosticsProvider>& provider, const std::string& deviceId,
                     std::int32_t requester);
    void sendLog(const std::string& content, std::int32_t requester, int category, const std::string& identifier,
                 const std::shared_ptr<DiagnosticsProvider>& provider);
    void logsSentCallback(const std::shared_ptr<CocoaTransactionResult>& result);
    // The requester id at the start of a push payload (decimal, leading white space skipped).
    static std::optional<std::int32_t> requesterFromPayload(const std::string& payload);
    // A push of the log service: the payload is the requester id in decimal.
    void respondToLogRequest(const std::string& deviceId, std::int32_t applicationId, const std::string& payload);

    // TarvoTransportRequestManagerPushObserver
    void tarvoTransportRequestManagerDidReceivePush(TarvoTransportRequestManager& manager,
                                                    const platform::Data& payload,
                                                    std::int32_t applicationId) override;

    // The crash-log mail (main thread): the device description, "Crash Logs: <n>", the newest
    // report in the body, every report and the transport log as attachments, to the diagnostics
    // mailbox. Nothing unless `presenter` is a mail composer delegate; an alert when the device
    // has no mail account.
    static void showMessageCompose(const std::shared_ptr<platform::ui::ViewController>& presenter,
                                   const std::shared_ptr<DiagnosticsProvider>& provider, const std::string& deviceId);
    static void showMessageComposeHandler(const std::shared_ptr<platform::ui::ViewController>& presenter,
                                          const std::shared_ptr<DiagnosticsProvider>& provider,
                                          const std::string& deviceId);

    bool shouldSendVerboseLogs() const;
    void didSendVerboseLogs();

    // Uploads whose reply has not come (tests).
    std::size_t pendingUploads() const;

    struct Passkey;
    DiagnosticsSender(const Passkey&, std::shared_ptr<DiagnosticsProvider> provider);

private:
    // A new sender may send of its own accord again, whatever the service said to the last one.
    static void initializeAutoSendEnabled();
    void async(std::function<void(DiagnosticsSender&)> work);
    std::shared_ptr<DiagnosticsSender> self();

    std::shared_ptr<DiagnosticsProvider> defaultProvider_;
    mutable std::recursive_mutex senderMutex_;  // guards the two maps and m_verboseLogsLastSent
    std::map<std::string, std::shared_ptr<CocoaTransactionCallback>> callbacks_;
    std::map<std::string, std::shared_ptr<DiagnosticsProvider>> requestsPending_;
    long verboseLogsLastSent_ = 0;
};

/*
 * Reads logs from a provider, uploads each as a DLogPullRequest and acts on the reply. sendLogs
 * and sendInfo queue their work through async; it ends in sendLog, which records the upload in
 * callbacks_ and requestsPending_ under one key and starts the transaction. logsSentCallback
 * removes both entries once it can identify the request. The lock on those maps is recursive
 * because the steps of a pass take it again inside one another. Pushes enter the same path with a
 * requester id, while the mail composer is a separate static route that needs only a provider.
 */
#include "src/diagnostics/sending/DiagnosticsSender.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/Utf16.h"
#include "platform/ui/MailComposeViewController.h"
#include "src/diagnostics/logs/DiagnosticsSettings.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/diagnostics/logs/DiagnosticsConsole.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/sending/DLogPullRequest.h"
#include "src/diagnostics/sending/DLogPullResponse.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportRequestManager.h"
#include "src/transport/TarvoTransport/TarvoTransportState.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

struct DiagnosticsSender::Passkey {};

namespace {

// Kept in the user defaults, so the setting belongs to the app rather than to one sender and stays
// as the service left it until a new sender is created.
constexpr const char* kAutoSendKey = "diagnosticsAutosendEnabledKey";

// Files of different categories may share a name (made in one millisecond): an upload is known
// by its category and identifier together.
std::string uploadKey(int category, const std::string& identifier) {
    // Category 4 and "device-info" give "4/device-info". The category is a number, so the first
    // slash ends it and two different pairs cannot share a key.
    return std::to_string(category) + "/" + identifier;
}

}  // namespace

std::shared_ptr<DiagnosticsSender> DiagnosticsSender::initWithDefaultDiagnosticsProvider(
    std::shared_ptr<DiagnosticsProvider> provider) {
    initializeAutoSendEnabled();
    return std::make_shared<DiagnosticsSender>(Passkey{}, std::move(provider));
}

DiagnosticsSender::DiagnosticsSender(const Passkey&, std::shared_ptr<DiagnosticsProvider> provider)
    : defaultProvider_(std::move(provider)) {}

DiagnosticsSender::~DiagnosticsSender() {
    // Entries left here are uploads whose reply was not handled. They are swapped out under the
    // lock and deregistered after it is released, so the destructor does not hold senderMutex_
    // while running callback code.
    std::map<std::string, std::shared_ptr<CocoaTransactionCallback>> callbacks;
    {
        std::lock_guard guard(senderMutex_);
        callbacks.swap(callbacks_);
    }
    for (auto& [identifier, callback] : callbacks) callback->deRegisterTarget();
}

void DiagnosticsSender::initializeAutoSendEnabled() { updateAutoSendEnabled(true); }

bool DiagnosticsSender::autoSendEnabled() { return platform::UserDefaults::standard().boolValue(kAutoSendKey); }

void DiagnosticsSender::updateAutoSendEnabled(bool enabled) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(kAutoSendKey, enabled);
    defaults.synchronize();
}

// The lock is held for the whole of the work, so passes of one sender run one after another even
// when the global queue runs blocks in parallel, and a reply arriving on another thread waits
// until the pass ends.
void DiagnosticsSender::async(std::function<void(DiagnosticsSender&)> work) {
    // The queued work keeps the sender (and through the captures the provider) alive.
    platform::dispatch::Queue::global()->async([self = self(), work = std::move(work)] {
        std::lock_guard guard(self->senderMutex_);
        work(*self);
    });
}

// Works only on a sender owned by a shared_ptr, which the factory ensures, and so must not be
// called from the constructor or destructor.
std::shared_ptr<DiagnosticsSender> DiagnosticsSender::self() {
    return std::static_pointer_cast<DiagnosticsSender>(shared_from_this());
}

void DiagnosticsSender::sendLogs(const std::shared_ptr<DiagnosticsProvider>& provider, bool forced) {
    // Flushed on the caller's thread before the pass is queued, so the pass reads the files as
    // they are after the flush. A null provider falls through to the overload below, which ignores
    // it.
    if (provider) provider->flush();
    sendLogs(provider, -1, forced);
}

void DiagnosticsSender::sendLogs(const std::shared_ptr<DiagnosticsProvider>& provider, std::int32_t requester,
                                 bool forced) {
    if (!provider) return;
    // Any one of three things lets a pass through: forced, a real requester, or the setting being
    // on. The setting is read now, not when the pass runs, so turning it off does not stop a pass
    // already queued.
    if (!forced && requester == -1 && !autoSendEnabled()) return;
    async([provider, requester](DiagnosticsSender& self) {
        self.sendCrashLogs(provider, requester);
        self.sendDeviceLogs(provider, requester);
    });
}

void DiagnosticsSender::sendCrashLogs(const std::shared_ptr<DiagnosticsProvider>& provider, std::int32_t requester) {
    sendLogsForCategory(provider, requester, DiagnosticsProvider::Crashes);
}

void DiagnosticsSender::sendDeviceLogs(const std::shared_ptr<DiagnosticsProvider>& provider, std::int32_t requester) {
    sendLogsForCategory(provider, requester, DiagnosticsProvider::General);
    sendLogsForCategory(provider, requester, DiagnosticsProvider::Transport);
}

void DiagnosticsSender::sendInfo(const std::shared_ptr<DiagnosticsProvider>& provider, const std::string& deviceId,
                                 std::int32_t requester) {
    if (!provider) return;
    async([provider, deviceId, requester](DiagnosticsSender& self) { self.sendInfoLog(provider, deviceId, requester); });
}

void DiagnosticsSender::sendLogsForCategory(const std::shared_ptr<DiagnosticsProvider>& provider,
                                            std::int32_t requester, int category) {
    // Already held when the call comes through async; taken again because this step is public and
    // may be called directly. Holding it across the loop keeps the pending check and the recording
    // in sendLog together, so two threads cannot both send the same file.
    std::lock_guard guard(senderMutex_);
    std::vector<std::string> names;
    provider->files(category, names);
    for (const auto& name : names) {
        if (requestsPending_.count(uploadKey(category, name)) != 0) continue;  // its reply has not come yet
        sendLog(provider->logFileContent(category, name), requester, category, name, provider);
    }
}

void DiagnosticsSender::sendInfoLog(const std::shared_ptr<DiagnosticsProvider>& provider, const std::string& deviceId,
                                    std::int32_t requester) {
    // There is no pending check here, unlike for files: each request for the description is sent,
    // and a new one takes over the record of an unanswered one because the key is the same.
    std::lock_guard guard(senderMutex_);
    sendLog(provider->deviceInfo(deviceId), requester, DiagnosticsProvider::DeviceInformation, "device-info",
            provider);
}

void DiagnosticsSender::sendLog(const std::string& content, std::int32_t requester, int category,
                                const std::string& identifier, const std::shared_ptr<DiagnosticsProvider>& provider) {
    std::lock_guard guard(senderMutex_);
    // Counted as the platform's strings count: UTF-16 units of a lenient decode (bytes that are
    // not UTF-8 are sent unchanged and count one unit each).
    const std::size_t characters = platform::text::utf16Length(content);
    // Exactly 200000 units still go out; 200001 are refused. The return comes before anything is
    // recorded, so a refused log does not count as pending.
    if (characters > kMaxContentCharacters) {
        KXLOG_WARN(KXConsoleCategory::LOG,
                   "Attempting to send a large payload - action cancelled. Payload size: %ld characters, limit: %ld",
                   static_cast<long>(characters), static_cast<long>(kMaxContentCharacters));
        return;
    }
    auto request = DLogPullRequest::create(identifier, category, content, provider->appVersion(),
                                           provider->deviceType(), provider->deviceModel(), provider->osVersion());
    // Left unset, the request keeps its own default of -1, which its body writes as an upload
    // nobody asked for.
    if (requester != -1) request->setRequesterUuid(requester);
    auto callback =
        CocoaTransactionCallback::create(self(), &DiagnosticsSender::logsSentCallback, false);
    const std::string key = uploadKey(category, identifier);
    // Recorded before the transaction starts, so that the reply finds its entry however soon it
    // comes. The provider is stored with the upload because the reply must delete the file from
    // the provider it was read from, which need not be defaultProvider_.
    callbacks_[key] = callback;
    requestsPending_[key] = provider;
    bool started = false;
    try {
        started = TransactionManager::getInstance(TransactionServerRequest::TYPE_NAME)
                      ->startTransaction(request, callback, false, true, true, true, 3000);
    } catch (const std::exception& e) {
        // An exception is logged and leaves started false, so it is cleaned up like a refused
        // start and the rest of the pass goes on.
        diagnosticsConsole(std::string("DiagnosticsSender::sendLog: ") + e.what());
    }
    if (!started) {
        // No result will come: the file is offered again with the next pass.
        callbacks_.erase(key);
        requestsPending_.erase(key);
    }
}

void DiagnosticsSender::logsSentCallback(const std::shared_ptr<CocoaTransactionResult>& wrapped) {
    // Replies come on a delivery thread; the lock makes them wait for a running pass and keeps the
    // map iterator below valid.
    std::lock_guard guard(senderMutex_);
    const auto result = wrapped ? wrapped->getTransactionResult() : nullptr;
    const auto request = result ? std::dynamic_pointer_cast<DLogPullRequest>(result->getRequest()) : nullptr;
    // Without the request there is no key, so neither map can be updated.
    if (!request) {
        diagnosticsConsole("DiagnosticsSender::logsSentCallback: ERROR, can't find request object");
        return;
    }
    const std::string identifier = request->identifier();
    const std::string key = uploadKey(request->category(), identifier);
    callbacks_.erase(key);
    // On an error the file is left alone and only the record goes, at the end of the method, so a
    // later pass sends it again.
    if (result->getErrorCode() != 0) {
        diagnosticsConsole("DiagnosticsSender::logsSentCallback: Error: " + std::to_string(result->getErrorCode()) +
                           " " + result->getErrorMessage());
    } else {
        const auto response = std::dynamic_pointer_cast<DLogPullResponse>(result->getResponse());
        // Deleting and disabling need the upload still on record (a later upload of the same
        // name may have replaced it, or its reply been taken already); stopping automatic sending
        // is the service's word whatever the upload.
        const auto pending = requestsPending_.find(key);
        const bool onRecord = pending != requestsPending_.end();
        if (response) {
            switch (response->status()) {
                case 0:
                    // The device description is made on demand and has no file to delete.
                    if (onRecord && request->category() != DiagnosticsProvider::DeviceInformation && pending->second)
                        pending->second->removeFileIfNotActive(request->category(), identifier);
                    break;
                // Stops only unrequested, unforced passes: sendLogs still serves a push, which is
                // forced.
                case -1: updateAutoSendEnabled(false); break;
                case -2:
                    if (onRecord) DiagnosticsProvider::disable();
                    break;
                default: break;
            }
        }
    }
    // Erased last because pending points into this map. This happens for every status and for
    // errors alike; an entry left behind would make sendLogsForCategory skip the file.
    requestsPending_.erase(key);
}

// " 42abc" gives 42; "abc", an empty payload and 3000000000 give no value. Returning an optional
// keeps a payload of "-1" or "0" apart from an unreadable one.
std::optional<std::int32_t> DiagnosticsSender::requesterFromPayload(const std::string& payload) {
    const char* begin = payload.c_str();
    while (*begin != '\0' && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void DiagnosticsSender::respondToLogRequest(const std::string& deviceId, std::int32_t applicationId,
                                            const std::string& payload) {
    const auto parsed = requesterFromPayload(payload);
    if (!parsed) {
        diagnosticsConsole("DiagnosticsSender::respondToLogRequest:data Invalid payload '" + payload + "'");
        return;
    }
    const std::int32_t requester = *parsed;
    // Both branches only queue work, so the thread that delivered the push does not wait for files
    // to be read. Logs go out with forced set, so a push is answered even when automatic sending
    // is off.
    if (applicationId == -786) {
        sendInfo(defaultProvider_, deviceId, requester);
    } else if (applicationId == -109) {
        sendLogs(defaultProvider_, requester, true);
    } else {
        diagnosticsConsole("DiagnosticsSender::respondToLogRequest:data ERROR - unknown application Id");
    }
}

void DiagnosticsSender::tarvoTransportRequestManagerDidReceivePush(TarvoTransportRequestManager& manager,
                                                                   const platform::Data& payload,
                                                                   std::int32_t applicationId) {
    // Pushes for other applications are dropped silently here; otherwise each would be reported
    // below as an error.
    if (applicationId != -786 && applicationId != -109) return;
    std::string deviceId;
    // With no state or no transport the id stays empty and the push is still answered.
    if (const auto state = manager.state()) {
        if (TarvoTransport* transport = state->transport()) deviceId = transport->deviceId();
    }
    respondToLogRequest(deviceId, applicationId, std::string(payload.begin(), payload.end()));
}

void DiagnosticsSender::showMessageCompose(const std::shared_ptr<platform::ui::ViewController>& presenter,
                                           const std::shared_ptr<DiagnosticsProvider>& provider,
                                           const std::string& deviceId) {
    // The composer reports to its delegate when the user finishes, so a presenter that cannot take
    // that role is turned away before anything is shown. A null presenter fails the cast too.
    if (!std::dynamic_pointer_cast<platform::ui::MailComposeViewControllerDelegate>(presenter)) return;
    try {
        if (!platform::ui::MailComposeViewController::canSendMail()) {
            F2AlertView::showTitle("Diagnostics",
                                   "Email is not configured on this device. Please configure the email and try again.",
                                   "OK", nullptr);
            return;
        }
        showMessageComposeHandler(presenter, provider, deviceId);
    } catch (const std::exception&) {
        F2AlertView::showTitle("Error", "Unknown error occurred.", "OK", nullptr);
    }
}

void DiagnosticsSender::showMessageComposeHandler(const std::shared_ptr<platform::ui::ViewController>& presenter,
                                                  const std::shared_ptr<DiagnosticsProvider>& provider,
                                                  const std::string& deviceId) {
    auto composer = platform::ui::MailComposeViewController::create();
    composer->setMailComposeDelegate(std::dynamic_pointer_cast<platform::ui::MailComposeViewControllerDelegate>(presenter));
    composer->setBarStyle(platform::ui::BarStyle::Black);
    // Outside the inner try on purpose of scope: a failure here reaches showMessageCompose, which
    // shows an alert and no mail, whereas a failure while reading logs below still opens the mail
    // with a note and whatever was attached by then.
    std::string body = provider->deviceInfo(deviceId) + "\n\n";
    try {
        std::vector<std::string> crashes;
        provider->files(DiagnosticsProvider::Crashes, crashes);
        std::reverse(crashes.begin(), crashes.end());  // the newest first
        body += "Crash Logs: " + std::to_string(crashes.size()) + "\n\n";
        for (std::size_t i = 0; i < crashes.size(); ++i) {
            const std::string content = provider->logFileContent(DiagnosticsProvider::Crashes, crashes[i]);
            composer->addAttachmentData(platform::Data(content.begin(), content.end()), "text/plain", crashes[i]);
            // Only the first report, the newest after the reversal, is also written into the body;
            // with none, the body just says "Crash Logs: 0".
            if (i == 0) body += content + "\n\n";
        }
        const std::string transport = provider->logDump(DiagnosticsProvider::Transport);
        if (!transport.empty())
            composer->addAttachmentData(platform::Data(transport.begin(), transport.end()), "text/plain",
                                        "transport-logs.log");
    } catch (const std::exception&) {
        body += "\n\nError occurred while fetching some of the log files.\n\n";
    }
    composer->setSubject(provider->deviceType() + " " + provider->appVersion() + " - Crash Log");
    // The false marks the body as plain text rather than HTML, so its line breaks and any markup
    // characters in a report appear as they are.
    composer->setMessageBody(body, false);
    composer->setToRecipients({DiagnosticsSettings::diagnosticsEmailTo()});
    presenter->presentViewController(composer, true);
}

bool DiagnosticsSender::shouldSendVerboseLogs() const {
    std::lock_guard guard(senderMutex_);
    // More than 300 seconds must have passed: after a send at 1000 the answer is no at 1300 and
    // yes at 1301. The initial 0 makes the first answer yes on a normally set clock. Asking does
    // not start a new interval; the caller has to report the send through didSendVerboseLogs.
    return static_cast<long>(platform::Date::now().secondsSince1970) - verboseLogsLastSent_ > 300;
}

void DiagnosticsSender::didSendVerboseLogs() {
    std::lock_guard guard(senderMutex_);
    verboseLogsLastSent_ = static_cast<long>(platform::Date::now().secondsSince1970);
}

std::size_t DiagnosticsSender::pendingUploads() const {
    std::lock_guard guard(senderMutex_);
    return requestsPending_.size();
}

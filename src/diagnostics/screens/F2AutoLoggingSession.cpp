#include "src/diagnostics/screens/F2AutoLoggingSession.h"

#include "platform/foundation/Error.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/diagnostics/autolog/F2AutoLogging.h"
#include "src/diagnostics/autolog/F2AutoLoggingErrorRequester.h"
#include "src/diagnostics/logs/DiagnosticsConsole.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/sending/DiagnosticsSender.h"
#include "src/shell/User/F2UserContext.h"

namespace F2AutoLoggingSession {

std::shared_ptr<F2AutoLogging> create(F2UserContext& userContext) {
    if (!userContext.tarvoPrefManager()) return nullptr;
    auto provider = userContext.diagnosticsProvider();
    auto sender = provider ? DiagnosticsSender::initWithDefaultDiagnosticsProvider(provider) : nullptr;
    std::shared_ptr<F2AutoLoggingErrorRequester> requester;
    if (userContext.transport() && userContext.tarvoManager()) {
        requester = std::make_shared<F2AutoLoggingErrorRequester>(F2DataRequester::create(userContext.transport(), userContext.tarvoManager()));
    }
    std::weak_ptr<DiagnosticsProvider> weakProvider = provider;
    return F2AutoLogging::create({
        .prefManager = userContext.tarvoPrefManager(),
        .sendAllLogs =
            [sender, weakProvider] {
                auto p = weakProvider.lock();
                if (sender && p) sender->sendLogs(p, true);
            },
        .sendErrorReport =
            [requester](const std::string& text, const std::string& name) {
                if (!requester) return;
                // The outcome goes to the console only: a report about the logs must not log into them.
                requester->requestWithErrorText(
                    text, name, [] { diagnosticsConsole("Success"); },
                    [](const std::string& message, int code) {
                        const std::string error = message.empty() ? "(null)" : platform::Error(message, code).description();
                        diagnosticsConsole("Failed to send " + error);
                    });
            },
        .clock = {},
    });
}

}  // namespace F2AutoLoggingSession

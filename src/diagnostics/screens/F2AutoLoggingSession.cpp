#include "src/diagnostics/screens/F2AutoLoggingSession.h"

#include "src/dataservices/Request/F2DataRequester.h"
#include "src/diagnostics/autolog/F2AutoLogging.h"
#include "src/diagnostics/autolog/F2AutoLoggingErrorRequester.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/sending/DiagnosticsSender.h"
#include "src/foundation/logging/KXConsole.h"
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
                requester->requestWithErrorText(
                    text, name, [] { KXLOG_INFO(KXConsoleCategory::LOG, "Success"); },
                    [](const std::string& message, int code) { KXLOG_WARN(KXConsoleCategory::LOG, "Failed to send %s (%d)", message, code); });
            },
        .clock = {},
    });
}

}  // namespace F2AutoLoggingSession

/*
 * Turns a "KLRT" command into the segue that opens the alerts app. Both questions a caller can
 * ask, whether a command parses and which segue it gives, go through segueFor, so their answers
 * follow the same rules. The token after the mnemonic picks the form, and a null segue means the
 * command is not taken.
 */
#include "src/alerts/ui/App/F2AlertsCommandParser.h"

#include "src/alerts/ui/App/F2ACSegue.h"
#include "src/shell/core/Commands/F2Command.h"

std::shared_ptr<F2AlertsCommandParser> F2AlertsCommandParser::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                  const std::shared_ptr<F2ACSettingsModel>& settingsModel) {
    return std::make_shared<F2AlertsCommandParser>(userContext, settingsModel);
}

F2AlertsCommandParser::F2AlertsCommandParser(const std::shared_ptr<F2UserContext>& userContext,
                                             const std::shared_ptr<F2ACSettingsModel>& settingsModel)
    : F2CommandParser(userContext, {kMnemonic}), m_settingsModel(settingsModel) {}

std::shared_ptr<F2Segue> F2AlertsCommandParser::segueFor(const F2Command& command) {
    if (!command.hasMnemonic(kMnemonic)) return nullptr;
    // The model is held weakly, so it may be gone by now; the null is then handed on to the segue
    // as it is.
    const auto model = m_settingsModel.lock();
    const auto form = command.tokenAtIndex(1);
    if (form && *form == "/ID") {
        const auto address = command.tokenAtIndex(2);
        if (!address) return nullptr;
        const auto colon = address->find(':');
        if (colon == std::string::npos) return nullptr;
        // A second colon ends the id, otherwise it runs to the end: "A.B:17:x" and "A.B:17" both
        // give the queue "NOTIFICATIONS.A.B" and the id "17".
        const auto next = address->find(':', colon + 1);
        ACMobAlCatHttp::AlertContentRequestType request;
        request.setQueueName("NOTIFICATIONS." + address->substr(0, colon));
        request.setAlertId(address->substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1));
        return F2ACSegue::launchWithSettingsModel(model, request);
    }
    if (form && *form == "/VIEW") return F2ACSegue::launchWithSettingsModel(model, command.tokenAtIndex(2));
    // No second token, or one of another form, falls through to the plain launch.
    return F2ACSegue::launchWithSettingsModel(model);
}

bool F2AlertsCommandParser::canParseCommand(const F2Command& command) { return segueFor(command) != nullptr; }

std::shared_ptr<F2Segue> F2AlertsCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    return command ? segueFor(*command) : nullptr;
}

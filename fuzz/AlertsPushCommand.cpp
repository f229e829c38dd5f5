// Fuzz target for the alerts command as a push carries it ("KLRT /ID <app>.<dial>:<id>"): the input
// is the command text. An alert address always becomes a request whose queue name is
// "NOTIFICATIONS." with what came before the first colon and whose id holds no colon; a command
// that is not the alerts' gives no segue. (The "/VIEW" form, which writes the user defaults, is
// left out.)
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/alerts/ui/App/F2ACSegue.h"
#include "src/alerts/ui/App/F2AlertsCommandParser.h"
#include "src/shell/core/Commands/F2Command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto command = F2Command::create(text);
    if (!command) return 0;
    if (const auto form = command->tokenAtIndex(1); form && *form == "/VIEW") return 0;
    static const auto parser = F2AlertsCommandParser::initWithUserContext(nullptr, nullptr);
    const auto segue = parser->segueForCommand(command);
    if (!command->hasMnemonic("KLRT")) {
        if (segue) std::abort();
        return 0;
    }
    const auto form = command->tokenAtIndex(1);
    if (!form || *form != "/ID") {
        if (!segue) std::abort();
        return 0;
    }
    const auto address = command->tokenAtIndex(2);
    const bool addressed = address && address->find(':') != std::string::npos;
    if (addressed != (segue != nullptr)) std::abort();
    if (!segue) return 0;
    const auto alertSegue = std::dynamic_pointer_cast<F2ACSegue>(segue);
    if (!alertSegue) std::abort();
    const auto& request = alertSegue->request();
    if (request.getQueueName() != "NOTIFICATIONS." + address->substr(0, address->find(':'))) std::abort();
    if (request.getAlertId().find(':') != std::string::npos) std::abort();
    return 0;
}

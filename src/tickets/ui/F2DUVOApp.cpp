/*
 * Offers the ticket app to users of one firm and turns typed commands into ticket screens. setup
 * hands the parser to the command system; the parser reads a number from a command's first tail
 * and wraps it in a segue, which builds the screen only when performed. ticketNumber returns 0 for
 * "no ticket", and canParseCommand and segueForCommand both rest on it, so they accept the same
 * commands.
 */
#include "src/tickets/ui/F2DUVOApp.h"

#include <cctype>
#include <climits>

#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/tickets/ui/F2DuvoViewController.h"

bool F2DUVOApp::shouldRegister(F2UserContext& userContext) { return userContext.firmId() == kHelpDeskFirmId; }

std::shared_ptr<F2Segue> F2DUVOApp::launchSegue() { return F2DUVOSegue::launchSegue(); }

void F2DUVOApp::setup() {
    F2App::setup();
    const auto context = userContext();
    if (context && context->commandSystem()) context->commandSystem()->registerParser(std::make_shared<F2DUVOCommandParser>(context));
}

F2DUVOCommandParser::F2DUVOCommandParser(const std::shared_ptr<F2UserContext>& userContext)
    : F2CommandParser(userContext, {kMnemonic}) {}

std::int32_t F2DUVOCommandParser::ticketNumber(const F2Command& command) const {
    if (!command.hasAnyMnemonic(supportedMnemonics()) || command.tails().empty()) return 0;
    // The leading sign and digits of the first tail, as an integer value reads them.
    const std::string& tail = command.tails().front();
    std::size_t at = 0;
    bool negative = false;
    if (at < tail.size() && (tail[at] == '+' || tail[at] == '-')) negative = tail[at++] == '-';
    long long value = 0;
    // Reading stops at the first non-digit: "12ab" gives 12 and "+7" gives 7, while "-5" and "ab"
    // end up as 0.
    for (; at < tail.size() && std::isdigit(static_cast<unsigned char>(tail[at])); ++at) {
        value = value * 10 + (tail[at] - '0');
        // Checked after every digit, so `value` cannot overflow however long the tail is.
        if (value > INT_MAX) return 0;  // no ticket number is that large
    }
    if (negative || value <= 0) return 0;
    return static_cast<std::int32_t>(value);
}

bool F2DUVOCommandParser::canParseCommand(const F2Command& command) { return ticketNumber(command) > 0; }

std::shared_ptr<F2Segue> F2DUVOCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    const std::int32_t number = command ? ticketNumber(*command) : 0;
    return number > 0 ? F2DUVOSegue::seagueWithDUVONumber(number) : nullptr;
}

std::shared_ptr<F2Segue> F2DUVOSegue::seagueWithDUVONumber(std::int32_t number) {
    auto segue = F2Segue::segueWithApp(kF2AppNameDUVO);
    segue->setRequiresDefaultApp(false);
    // The number is captured by value because the block runs later, after this function has
    // returned.
    segue->setPerform([number](F2Segue& s) {
        const auto context = s.userContext();
        const auto& stack = s.appStack();
        if (!context || !stack) return;
        auto screen = F2DuvoViewController::initWithDuvoNumber(number, context);
        // If the ticket app is already the stack's app, its detail screen is replaced; otherwise,
        // also when the stack has no app, the new screen is pushed.
        const bool shown = stack->app() && stack->app()->name() == kF2AppNameDUVO;
        if (shown) stack->setViewController(screen, F2AppStackContextDetail, s.animated());
        else stack->pushViewController(screen, F2AppStackContextDetail, s.animated());
    });
    return segue;
}

std::shared_ptr<F2Segue> F2DUVOSegue::launchSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameDUVO);
    segue->setRequiresDefaultApp(true);
    // The block is empty because this segue only asks for the default app and opens no ticket.
    segue->setPerform([](F2Segue&) {});
    return segue;
}

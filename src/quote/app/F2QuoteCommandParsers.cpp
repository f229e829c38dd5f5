/*
 * Turns the report, index mover and market map commands into segues. The three parsers differ in
 * what they do without a security: the report falls back to the last viewed one, the movers use
 * the command's tail, and the map declines. The map's segues come from a maker set at run time and
 * shared by the whole process under a mutex, so it must be set before a map command can lead
 * anywhere.
 */
#include "src/quote/app/F2QuoteCommandParsers.h"

#include <mutex>

#include "src/quote/app/F2QuoteViewController.h"
#include "src/quote/ui/Movers/F2QuoteIMOVViewController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

// Folds an absent ticker and an empty one into the same empty text, so callers need a single test.
std::string commandTicker(const F2Command& command) {
    const auto ticker = command.ticker();
    return ticker ? *ticker : std::string();
}

}  // namespace

// --- PIB.

std::shared_ptr<F2PIBCommandParser> F2PIBCommandParser::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2PIBCommandParser>(userContext);
}

F2PIBCommandParser::F2PIBCommandParser(const std::shared_ptr<F2UserContext>& userContext) : F2CommandParser(userContext, {"PIB"}) {}

std::string F2PIBCommandParser::tickerFor(const F2Command& command) const {
    if (auto ticker = commandTicker(command); !ticker.empty()) return ticker;
    const auto context = userContext();
    const auto& lastViewed = context ? context->lastViewedSecurity() : nullptr;
    return lastViewed ? lastViewed->ticker() : std::string();
}

bool F2PIBCommandParser::canParseCommand(const F2Command& command) {
    return command.hasAnyMnemonic(supportedMnemonics()) && !tickerFor(command).empty();
}

std::shared_ptr<F2Segue> F2PIBCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    // canParseCommand has already made sure that a ticker can be found, so the lookup below is not
    // tested again.
    if (!command || !canParseCommand(*command)) return nullptr;
    return F2QuoteViewController::PIBSegueWithTicker(tickerFor(*command));
}

// --- IMOV.

std::shared_ptr<F2IMOVCommandParser> F2IMOVCommandParser::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2IMOVCommandParser>(userContext);
}

// No mnemonics go to the base class, which is why the methods below test for "IMOV" themselves
// instead of using supportedMnemonics().
F2IMOVCommandParser::F2IMOVCommandParser(const std::shared_ptr<F2UserContext>& userContext) : F2CommandParser(userContext) {}

bool F2IMOVCommandParser::canParseCommand(const F2Command& command) { return command.hasMnemonic("IMOV"); }

std::shared_ptr<F2Segue> F2IMOVCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    if (!command || !command->hasMnemonic("IMOV")) return nullptr;
    const std::string ticker = commandTicker(*command);
    // With no ticker the tail is passed as it stands, even when empty, because canParseCommand
    // accepts the command on its mnemonic alone.
    return F2QuoteIMOVViewController::segueWithTicker(!ticker.empty() ? ticker : command->tail());
}

// --- IMAP.

namespace {

// The mutex and the maker are function-local statics, created at first use, so a maker can be set
// even while other globals are still being initialised.
std::mutex& imapMutex() {
    static std::mutex mutex;
    return mutex;
}
F2IMAPCommandParser::SegueMaker& imapSlot() {
    static F2IMAPCommandParser::SegueMaker maker;
    return maker;
}

}  // namespace

// Replaces any earlier maker; passing an empty one makes later map commands give null.
void F2IMAPCommandParser::setSegueMaker(SegueMaker maker) {
    std::lock_guard lock(imapMutex());
    imapSlot() = std::move(maker);
}

std::shared_ptr<F2IMAPCommandParser> F2IMAPCommandParser::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2IMAPCommandParser>(userContext);
}

F2IMAPCommandParser::F2IMAPCommandParser(const std::shared_ptr<F2UserContext>& userContext) : F2CommandParser(userContext, {"IMAP"}) {}

bool F2IMAPCommandParser::canParseCommand(const F2Command& command) {
    return command.hasMnemonic("IMAP") && !commandTicker(command).empty();
}

std::shared_ptr<F2Segue> F2IMAPCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    return segueForCommandLandingMode(command, 0);
}

// Only mode 1 asks for the soft landing. Mode 0, used by segueForCommand, and a value such as 2
// both pass false.
std::shared_ptr<F2Segue> F2IMAPCommandParser::segueForCommandLandingMode(const std::shared_ptr<F2Command>& command,
                                                                        std::uint32_t landingMode) {
    if (!command || !canParseCommand(*command)) return nullptr;
    SegueMaker maker;
    {
        // The maker is copied under the lock and called after it is released. Called under the
        // lock, a maker that itself used setSegueMaker would lock the same mutex twice, and a slow
        // one would hold up other threads.
        std::lock_guard lock(imapMutex());
        maker = imapSlot();
    }
    // Null when no maker is set, even though canParseCommand accepted the command.
    return maker ? maker(commandTicker(*command), landingMode == 1) : nullptr;
}

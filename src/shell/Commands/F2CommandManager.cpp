/*
 * Keeps three containers in step: the parsers in registration order, a lookup from mnemonic to its
 * parsers, and the distinct mnemonics. The mnemonics feed the making of commands from text, and
 * the lookup narrows which parsers are asked about a command. The first parser that accepts builds
 * the segue, which is then given its command. Parsers should be registered before commands are
 * made, since a command is created with the mnemonics known at that moment.
 */
#include "src/shell/Commands/F2CommandManager.h"

#include <algorithm>

#include "platform/foundation/ThreadChecker.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/core/Commands/F2Command.h"

std::shared_ptr<F2CommandManager> F2CommandManager::create(std::weak_ptr<F2UserContext> userContext) {
    return std::shared_ptr<F2CommandManager>(new F2CommandManager(std::move(userContext)));
}

F2CommandManager::F2CommandManager(std::weak_ptr<F2UserContext> userContext) : userContext_(std::move(userContext)) {
    parsers_.reserve(64);
}

F2CommandManager::~F2CommandManager() = default;

void F2CommandManager::registerParser(const std::shared_ptr<F2CommandParser>& parser) {
    platform::assertMainThread("F2CommandManager::registerParser");
    // Duplicates are found by pointer, so two separate instances of one parser class are both
    // kept.
    if (!parser || std::find(parsers_.begin(), parsers_.end(), parser) != parsers_.end()) return;
    parsers_.push_back(parser);
    for (const auto& mnemonic : parser->supportedMnemonics()) {
        // The inserted flag is true just the first time a mnemonic is seen, which keeps mnemonics_
        // free of repeats. If A lists X and Y and then B lists Y and Z, mnemonics_ is X, Y, Z and
        // the list for Y is A, B.
        auto [it, inserted] = parserLookup_.try_emplace(mnemonic);
        if (inserted) mnemonics_.push_back(mnemonic);
        auto& list = it->second;
        // A parser listing one mnemonic twice is still asked once for it.
        if (std::find(list.begin(), list.end(), parser) == list.end()) list.push_back(parser);
    }
}

void F2CommandManager::unregisterAllParsers() {
    parsers_.clear();
    parserLookup_.clear();
    mnemonics_.clear();
}

std::vector<std::shared_ptr<F2CommandParser>> F2CommandManager::possibleParsersForCommand(const F2Command& command) const {
    if (!command.mnemonic().empty()) {
        const auto it = parserLookup_.find(command.mnemonic());
        // A known mnemonic ends the search here: if its parsers all refuse, the other parsers are
        // not asked.
        if (it != parserLookup_.end()) return it->second;
    }
    return parsers_;
}

std::shared_ptr<F2CommandParser> F2CommandManager::parserForCommand(const F2Command& command) const {
    // A copy: a parser may register another while it is asked.
    for (const auto& parser : possibleParsersForCommand(command)) {
        if (parser->canParseCommand(command)) return parser;
    }
    return nullptr;
}

bool F2CommandManager::canParseCommand(const std::shared_ptr<F2Command>& command) const {
    // Stricter than the segue methods, which test the text and not the mnemonic: a command with
    // text but no mnemonic is refused here, yet segueForCommand offers it to the parsers in turn.
    if (!command || command->mnemonic().empty()) return false;
    return parserForCommand(*command) != nullptr;
}

bool F2CommandManager::canParseCommandString(std::string_view text) const {
    return canParseCommand(commandWithString(text));
}

std::shared_ptr<F2Segue> F2CommandManager::segueForCommand(const std::shared_ptr<F2Command>& command) const {
    if (!command || command->text().empty()) return nullptr;
    auto parser = parserForCommand(*command);
    if (!parser) return nullptr;
    return attachCommand(parser->segueForCommand(command), command);
}

std::shared_ptr<F2Segue> F2CommandManager::segueForCommandLandingMode(const std::shared_ptr<F2Command>& command,
                                                                      std::uint32_t landingMode) const {
    if (!command || command->text().empty()) return nullptr;
    auto parser = parserForCommand(*command);
    if (!parser) return nullptr;
    return attachCommand(parser->segueForCommandLandingMode(command, landingMode), command);
}

std::shared_ptr<F2Segue> F2CommandManager::attachCommand(std::shared_ptr<F2Segue> segue,
                                                         const std::shared_ptr<F2Command>& command) const {
    // A parser may accept a command and still give no segue; that null passes through.
    if (segue) segue->setCommand(command);
    return segue;
}

std::shared_ptr<F2Command> F2CommandManager::commandWithString(std::string_view text, platform::Value metadata) const {
    return F2Command::create(text, std::move(metadata), mnemonics_);
}

std::shared_ptr<F2Command> F2CommandManager::commandWithNotificationString(std::string_view text) const {
    auto command = commandWithString(text);
    if (command) command->setIsFromNotification(true);
    return command;
}

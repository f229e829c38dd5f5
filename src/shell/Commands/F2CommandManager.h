#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

class F2Command;
class F2CommandParser;
class F2Segue;
class F2UserContext;

// The user's command manager (the user context's command system): makes commands from text and
// routes a command to the first parser, in registration order, among those registered for its
// exact mnemonic, or among all parsers when none is, that can parse it. Main thread.
//
// The segue a parser gives learns the command it runs: the manager hands both to the segue's
// command setter (F2Segue::setCommand) before giving the segue out.
class F2CommandManager {
public:
    static std::shared_ptr<F2CommandManager> create(std::weak_ptr<F2UserContext> userContext);
    ~F2CommandManager();
    F2CommandManager(const F2CommandManager&) = delete;
    F2CommandManager& operator=(const F2CommandManager&) = delete;

    std::shared_ptr<F2UserContext> userContext() const { return userContext_.lock(); }

    // Adds a parser once, under each of its supported mnemonics exactly as it gives them.
    void registerParser(const std::shared_ptr<F2CommandParser>& parser);
    void unregisterAllParsers();
    const std::vector<std::shared_ptr<F2CommandParser>>& parsers() const { return parsers_; }
    // The mnemonics parsers were registered under, in order of first registration.
    std::vector<std::string> supportedMnemonics() const { return mnemonics_; }

    std::vector<std::shared_ptr<F2CommandParser>> possibleParsersForCommand(const F2Command& command) const;
    std::shared_ptr<F2CommandParser> parserForCommand(const F2Command& command) const;
    bool canParseCommand(const std::shared_ptr<F2Command>& command) const;
    bool canParseCommandString(std::string_view text) const;

    // Nothing for a command without text or that no parser takes; else the parser's segue,
    // which carries this very command.
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) const;
    std::shared_ptr<F2Segue> segueForCommandLandingMode(const std::shared_ptr<F2Command>& command,
                                                        std::uint32_t landingMode) const;

    // A new command made with every mnemonic registered now; nothing for a text without tokens.
    std::shared_ptr<F2Command> commandWithString(std::string_view text, platform::Value metadata = {}) const;
    std::shared_ptr<F2Command> commandWithNotificationString(std::string_view text) const;

private:
    explicit F2CommandManager(std::weak_ptr<F2UserContext> userContext);
    std::shared_ptr<F2Segue> attachCommand(std::shared_ptr<F2Segue> segue,
                                           const std::shared_ptr<F2Command>& command) const;

    std::vector<std::shared_ptr<F2CommandParser>> parsers_;
    std::map<std::string, std::vector<std::shared_ptr<F2CommandParser>>, std::less<>> parserLookup_;
    std::vector<std::string> mnemonics_;
    std::weak_ptr<F2UserContext> userContext_;
};

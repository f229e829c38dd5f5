#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class F2Command;
class F2Segue;
class F2UserContext;

// The base of every feature's command parser. A feature app registers its parsers with the user's
// command manager during its set-up; the manager asks them, in registration order, whether they
// take a command and then for the segue that opens its screen.
//
// A typical parser answers canParseCommand with command.hasAnyMnemonic(supportedMnemonics())
// plus conditions of its own, and builds its segue in segueForCommand (nothing when the command
// does not fit after all). Main thread.
class F2CommandParser {
public:
    // Landing modes: the command's full screen, or the soft form a parser may offer for commands
    // followed from links inside a screen's content. A parser without a soft form treats every
    // value like the normal landing.
    static constexpr std::uint32_t kLandingModeNormal = 0;
    static constexpr std::uint32_t kLandingModeSoft = 1;

    explicit F2CommandParser(std::weak_ptr<F2UserContext> userContext,
                             std::vector<std::string> supportedMnemonics = {});
    virtual ~F2CommandParser();
    F2CommandParser(const F2CommandParser&) = delete;
    F2CommandParser& operator=(const F2CommandParser&) = delete;

    // The user context, or nothing once it is gone.
    std::shared_ptr<F2UserContext> userContext() const { return userContext_.lock(); }
    const std::vector<std::string>& supportedMnemonics() const { return supportedMnemonics_; }

    virtual bool canParseCommand(const F2Command& command);
    virtual std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command);
    // The base ignores the landing mode.
    virtual std::shared_ptr<F2Segue> segueForCommandLandingMode(const std::shared_ptr<F2Command>& command,
                                                                std::uint32_t landingMode);

private:
    std::weak_ptr<F2UserContext> userContext_;
    std::vector<std::string> supportedMnemonics_;
};

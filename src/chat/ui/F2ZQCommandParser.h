#pragma once

#include <memory>

#include "src/chat/app/F2ZQCommandGrammar.h"
#include "src/shell/Commands/F2CommandParser.h"

class F2ZQSegueFactory;
class F2ZQSignInTracker;

// The chat's commands, mnemonic "ZQ" (any case): the landing screen, a new chat with a contact by
// alias or user id, an existing room, or a room another user started. Main thread only.
class F2ZQCommandParser : public F2CommandParser {
public:
    static constexpr const char* kMnemonic = F2ZQCommandGrammar::kMnemonic;
    static constexpr const char* kAutoCompleteRowKey = "autoCompleteRow";

    static std::shared_ptr<F2ZQCommandParser> initWithSegueFactory(std::shared_ptr<F2ZQSegueFactory> segueFactory,
                                                                   std::shared_ptr<F2ZQSignInTracker> tracker,
                                                                   const std::shared_ptr<F2UserContext>& userContext);
    F2ZQCommandParser(std::shared_ptr<F2ZQSegueFactory> segueFactory, std::shared_ptr<F2ZQSignInTracker> tracker,
                      const std::shared_ptr<F2UserContext>& userContext);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;

    const std::shared_ptr<F2ZQSegueFactory>& segueFactory() const { return segueFactory_; }

private:
    std::shared_ptr<F2ZQSegueFactory> segueFactory_;
    std::shared_ptr<F2ZQSignInTracker> tracker_;
};

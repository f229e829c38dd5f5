#pragma once

#include <memory>

#include "src/shell/Commands/F2CommandParser.h"

// The quote commands "Q", "DES", "GP" and "GIP" (any case): the quote of the command's security,
// or of the user's last viewed security when the command carries none. Main thread only.
class F2QuoteCommandParser : public F2CommandParser {
public:
    static std::shared_ptr<F2QuoteCommandParser> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2QuoteCommandParser(const std::shared_ptr<F2UserContext>& userContext);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;

private:
    // The command's security, else the last viewed one; empty when there is neither.
    std::string tickerFor(const F2Command& command) const;
};

#pragma once

#include <memory>

#include "src/shell/Commands/F2CommandParser.h"

// "PRT" opens the portfolio list; tickers and tails of the command are ignored.
class F2PRTCommandParser : public F2CommandParser {
public:
    static constexpr const char* kMnemonic = "PRT";

    explicit F2PRTCommandParser(const std::shared_ptr<F2UserContext>& userContext);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
};

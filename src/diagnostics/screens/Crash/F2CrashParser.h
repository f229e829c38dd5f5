#pragma once

#include <memory>

#include "src/shell/Commands/F2CommandParser.h"

// "CRASH unhandledException|badAccess [delay seconds]", words in any case.
class F2CrashParser : public F2CommandParser {
public:
    static constexpr const char* kMnemonic = "CRASH";

    explicit F2CrashParser(const std::shared_ptr<F2UserContext>& userContext);
    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
};

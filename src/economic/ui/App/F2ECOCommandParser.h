#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/shell/Commands/F2CommandParser.h"

namespace platform {
class Value;
}

// "/ECO <argument>" (the mnemonic in any case): the argument is Base64 of the JSON text
// {"ecoEvent":{...}} (a release in the command form), which opens the release screen. The
// argument may be split by blanks: the decoding skips them. The text is read as UTF-8 (invalid
// UTF-8 as Latin-1); anything that is not such an object gives no segue.
class F2ECOCommandParser : public F2CommandParser {
public:
    static constexpr const char* kMnemonic = "/ECO";

    static std::shared_ptr<F2ECOCommandParser> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    using F2CommandParser::F2CommandParser;

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;

    // The "ecoEvent" object of the argument, or none.
    static std::optional<platform::Value> ecoEventFromArgument(const std::string& argument);
};

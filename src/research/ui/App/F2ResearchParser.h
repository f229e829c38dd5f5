#pragma once

#include <memory>

#include "src/shell/Commands/F2CommandParser.h"

// "RSE" and "RES" (a research search of the command's query) and "KQC" (the research of the
// command's security, or else of the last viewed security: an equity's research, the default
// research for another kind, nothing without any security).
class F2ResearchParser : public F2CommandParser {
public:
    static constexpr const char* kLastViewedSecuritySearchName = "Last Viewed Security Research";

    static std::shared_ptr<F2ResearchParser> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    using F2CommandParser::F2CommandParser;

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
};

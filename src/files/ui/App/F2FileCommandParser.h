#pragma once

#include <memory>

#include "src/shell/Commands/F2CommandParser.h"

class F2PrivilegeChecker;

// "FILE" opens the File app; "FILE /ID <id>" drills into that folder of the user's own files.
// Any other form is not this parser's.
class F2FileCommandParser : public F2CommandParser {
public:
    static constexpr const char* kMnemonic = "FILE";

    F2FileCommandParser(const std::shared_ptr<F2UserContext>& userContext, std::weak_ptr<F2PrivilegeChecker> checker);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;

private:
    static bool isIdCommand(const F2Command& command);
    std::weak_ptr<F2PrivilegeChecker> m_checker;
};

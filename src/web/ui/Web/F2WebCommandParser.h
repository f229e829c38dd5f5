#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "src/shell/Commands/F2CommandParser.h"
#include "src/web/ui/Web/F2WebParserAlias.h"

// "WEB packagename:<hex> [filename:<hex>] [data:<hex>]" and the packages' alias mnemonics (any
// case). The segue opens the package's page with the command's text as linked-from text; a
// package the registry does not hold gets an app made on demand.
class F2WebCommandParser : public F2CommandParser {
public:
    using Alias = F2WebParserAlias;

    explicit F2WebCommandParser(std::weak_ptr<F2UserContext> userContext) : F2CommandParser(std::move(userContext)) {}
    void addAlias(const std::string& alias, const std::string& packageName, const std::optional<std::string>& filename,
                  const std::optional<std::string>& data);
    const Alias* alias(const std::string& mnemonic) const;

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;

private:
    std::map<std::string, std::shared_ptr<const F2WebParserAlias>> aliases_;  // lower-case mnemonic
};

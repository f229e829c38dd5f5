#pragma once

#include <memory>
#include <optional>
#include <string>

// What one alias mnemonic of the web command opens: a package, and optionally one of its files and
// the data handed to the page.
class F2WebParserAlias {
public:
    static std::shared_ptr<const F2WebParserAlias> webParserAliasWithPackageName(std::string packageName,
                                                                                 std::optional<std::string> filename,
                                                                                 std::optional<std::string> data);

    std::string packageName;
    std::optional<std::string> filename;
    std::optional<std::string> data;
};

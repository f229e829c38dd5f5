/*
 * Builds an alias record in one step: the three values are moved into a new object, which is
 * handed out as const, so its holders share it without changing it.
 */
#include "src/web/ui/Web/F2WebParserAlias.h"

std::shared_ptr<const F2WebParserAlias> F2WebParserAlias::webParserAliasWithPackageName(std::string packageName,
                                                                                         std::optional<std::string> filename,
                                                                                         std::optional<std::string> data) {
    auto alias = std::make_shared<F2WebParserAlias>();
    alias->packageName = std::move(packageName);
    alias->filename = std::move(filename);
    alias->data = std::move(data);
    return alias;
}

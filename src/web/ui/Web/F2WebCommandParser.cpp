#include "src/web/ui/Web/F2WebCommandParser.h"

#include <algorithm>
#include <cctype>

#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/web/TarvoWeb/TarvoWebPackage.h"
#include "src/web/Web/F2WebCommandTokens.h"
#include "src/web/ui/Web/F2WebApp.h"
#include "src/web/ui/Web/F2WebSegue.h"

namespace {

std::string parserLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

void F2WebCommandParser::addAlias(const std::string& alias, const std::string& packageName, const std::optional<std::string>& filename,
                                  const std::optional<std::string>& data) {
    aliases_[parserLower(alias)] = F2WebParserAlias::webParserAliasWithPackageName(packageName, filename, data);
}

const F2WebCommandParser::Alias* F2WebCommandParser::alias(const std::string& mnemonic) const {
    const auto it = aliases_.find(parserLower(mnemonic));
    return it == aliases_.end() ? nullptr : it->second.get();
}

bool F2WebCommandParser::canParseCommand(const F2Command& command) {
    if (!command.hasMnemonic("WEB")) {
        const Alias* entry = alias(command.mnemonic());
        return entry && !entry->packageName.empty();
    }
    return F2WebCommandTokens::hasPackageToken(command.tokens());
}

std::shared_ptr<F2Segue> F2WebCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    if (!command) return nullptr;
    const auto context = userContext();
    std::optional<std::string> packageName, filename, data;
    if (const Alias* entry = alias(command->mnemonic())) {
        packageName = entry->packageName;
        filename = entry->filename;
        data = entry->data;
    }
    std::shared_ptr<F2WebApp> app;
    if (packageName && context) app = std::dynamic_pointer_cast<F2WebApp>(context->appWithName(*packageName));
    // A fresh answer for later tests; this command does not wait for it.
    if (app && app->package() && app->package()->userNeedsPrivilege()) app->package()->userIsPrivileged(true);
    if (command->hasMnemonic("WEB")) {
        const auto tokens = F2WebCommandTokens::parse(command->tokens());
        packageName = tokens.packageName;
        filename = tokens.filename;
        data = tokens.data;
        app = nullptr;
        if (packageName && !packageName->empty() && context) app = std::dynamic_pointer_cast<F2WebApp>(context->appWithName(*packageName));
    }
    if (!app && packageName) {
        if (packageName->empty()) return nullptr;
        app = F2WebApp::create(context, *packageName);
        // A package that cannot be read still opens its page, which says that it is missing.
        if (!app) app = F2WebApp::withoutPackage(context, *packageName);
        // The shell gives stacks only to the apps its registry holds: the app made for the command
        // joins it (without set-up), so its page has a stack to land on. The launcher lists only
        // its fixed names, and an internal package's app stays disabled for others.
        if (app && context && context->appRegistry()) context->appRegistry()->registerApp(app);
    }
    if (!app) return nullptr;
    return F2WebSegue::segueWithWebApp(app, filename, data, command->originalText());
}

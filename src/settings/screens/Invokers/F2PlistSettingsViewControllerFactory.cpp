/*
 * Turns a bundled property list into a settings screen: the settings app's command parser, reached
 * through the user context, registers the list's "Invokers" and then supplies the screen for its
 * "MainInvokerKey". The result is null when the user context, app, parser or a readable dictionary
 * is missing.
 */
#include "src/settings/screens/Invokers/F2PlistSettingsViewControllerFactory.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "src/settings/screens/App/F2SettingsApp.h"
#include "src/settings/screens/Commands/F2SettingsCommandParser.h"
#include "src/settings/screens/F2SettingsViewController.h"
#include "src/shell/User/F2UserContext.h"

std::shared_ptr<F2SettingsViewController> F2PlistSettingsViewControllerFactory::settingsViewControllerFromInvokerPlist(
    const std::string& invokerPlist, const std::shared_ptr<F2UserContext>& userContext) {
    auto app = userContext ? std::dynamic_pointer_cast<F2SettingsApp>(userContext->appWithName(kF2AppNameSettings)) : nullptr;
    auto parser = app ? app->settingsCommandParser() : nullptr;
    if (!parser) return nullptr;
    auto path = platform::Bundle::main().pathForResource(invokerPlist, "plist");
    auto list = path ? platform::PropertyList::tryReadFile(*path) : std::nullopt;
    if (!list || !list->isDictionary()) return nullptr;
    std::string mainKey = (*list)["MainInvokerKey"].stringValue();
    // Registration comes first because the lookup below uses the same key on this parser.
    parser->registerInvokersWithInvokerDictionary((*list)["Invokers"], mainKey);
    return parser->viewControllerForPListKey(mainKey);
}

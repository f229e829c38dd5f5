/*
 * Turns one invoker dictionary into a plain data object that F2SettingsSegue later builds a screen
 * from. The class name is checked against the class registry at this point, so a screen class has
 * to be registered before its invoker is read.
 */
#include "src/settings/screens/Invokers/F2SettingsCommandInvokerData.h"

#include "platform/foundation/Value.h"
#include "platform/text/Strings.h"
#include "src/settings/screens/Invokers/F2SettingsClassRegistry.h"

std::shared_ptr<F2SettingsCommandInvokerData> F2SettingsCommandInvokerData::settingsCommandInvokerDataWithDictionary(
    const platform::Value& invoker, std::vector<std::string> commandStack) {
    auto data = std::make_shared<F2SettingsCommandInvokerData>();
    std::string line;
    if (const auto* words = invoker["TokenizedCommandLine"].arrayPtr()) {
        for (const auto& word : *words) {
            // The space goes in front of a word only once the line has text: "set", "font" becomes
            // "SET FONT" after upper-casing.
            if (!line.empty()) line += ' ';
            line += word.stringValue();
        }
    }
    data->commandLine = platform::text::toUpper(line);
    data->commandStack = std::move(commandStack);
    data->layoutPListFile = invoker["LayoutPListFile"].stringValue();
    std::string className = invoker["ControllerClass"].stringValue();
    if (!className.empty() && F2SettingsClassRegistry::shared().hasControllerClass(className)) data->controllerClass = className;
    data->controllerNibName = invoker["ControllerNibName"].stringValue();
    // The factory names are kept unchecked; they are looked up when the screen is made.
    data->delegateFactoryClassName = invoker["DelegateFactoryClass"].stringValue();
    data->delegateFactorySelectorName = invoker["DelegateFactorySelector"].stringValue();
    return data;
}

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

namespace platform {
class Value;
}

// One invoker of an app's invoker list: the upper-cased command line, the command path from
// "/SETTINGS" down to it, the layout it shows and the optional screen class, nib and delegate
// factory names.
class F2SettingsCommandInvokerData : public platform::Object {
public:
    static std::shared_ptr<F2SettingsCommandInvokerData> settingsCommandInvokerDataWithDictionary(
        const platform::Value& invoker, std::vector<std::string> commandStack);

    std::string commandLine;
    std::vector<std::string> commandStack;
    std::string layoutPListFile;
    // Empty when "ControllerClass" is absent, empty or names no registered screen class.
    std::string controllerClass;
    std::string controllerNibName;
    std::string delegateFactoryClassName;
    std::string delegateFactorySelectorName;
};

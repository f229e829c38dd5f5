#pragma once

#include <memory>
#include <string>

class F2SettingsViewController;
class F2UserContext;

// Builds an app's root settings screen from its invoker list.
class F2PlistSettingsViewControllerFactory {
public:
    // Registers the list's invokers with the settings app's parser and returns the main invoker's
    // screen; none without a settings app or a readable list.
    static std::shared_ptr<F2SettingsViewController> settingsViewControllerFromInvokerPlist(
        const std::string& invokerPlist, const std::shared_ptr<F2UserContext>& userContext);
};

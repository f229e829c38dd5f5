#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/settings/screens/F2SettingsInvokerSource.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/Interfaces/F2SettingsAppInterface.h"

class F2SettingsCommandParser;

// The feature app "Settings": a list of the entries that apps and services register (by name, a
// later one replacing an earlier), the command parser that opens them by command, and the registry
// of invoker-described settings pages. Registers itself as the provider of F2SettingsAppInterface
// when made. On a tablet the list stands beside the chosen entry in the split app stack, which
// lives above this library: whoever makes the app hands over its maker. Main thread only.
class F2SettingsApp : public F2App, public F2SettingsAppInterface, public F2SettingsInvokerSource {
public:
    static constexpr const char* kClassName = "F2SettingsApp";

    // Makes the app stack on a tablet (split, both orientations in layout 1, neither changeable).
    using PadAppStackMaker = std::function<std::shared_ptr<F2AppStackController>(const std::shared_ptr<F2App>& app,
                                                                                 const std::shared_ptr<F2UserContext>& userContext)>;

    static std::shared_ptr<F2SettingsApp> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                              PadAppStackMaker padAppStackMaker = {});
    explicit F2SettingsApp(const std::shared_ptr<F2UserContext>& userContext, PadAppStackMaker padAppStackMaker = {});

    std::string name() const override { return kF2AppNameSettings; }
    std::string userDescription() const override { return "Settings"; }
    std::string menuIconName() const override { return "settings"; }
    std::shared_ptr<F2Segue> launchSegue() override;
    // The pad maker's stack on a tablet; the phone stack otherwise (and on a tablet without a maker).
    std::shared_ptr<F2AppStackController> createAppStack() override;
    void setup() override;

    void registerSettingsItem(const std::shared_ptr<F2SettingsServiceItem>& item) override;
    std::shared_ptr<F2Segue> segueWithSettingsItem(const std::shared_ptr<F2SettingsServiceItem>& item) override;
    std::shared_ptr<F2Segue> segueForPListKey(const std::string& key) override;
    std::vector<std::shared_ptr<F2SettingsServiceItem>> registeredSettingsItems() const;
    const std::shared_ptr<F2SettingsCommandParser>& settingsCommandParser() const { return settingsCommandParser_; }

private:
    std::map<std::string, std::shared_ptr<F2SettingsServiceItem>> items_;
    std::shared_ptr<F2SettingsCommandParser> settingsCommandParser_;
    PadAppStackMaker padAppStackMaker_;
};

#pragma once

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
// when made. Main thread only.
class F2SettingsApp : public F2App, public F2SettingsAppInterface, public F2SettingsInvokerSource {
public:
    static constexpr const char* kClassName = "F2SettingsApp";

    static std::shared_ptr<F2SettingsApp> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2SettingsApp(const std::shared_ptr<F2UserContext>& userContext);

    std::string name() const override { return kF2AppNameSettings; }
    std::string userDescription() const override { return "Settings"; }
    std::string menuIconName() const override { return "settings"; }
    std::shared_ptr<F2Segue> launchSegue() override;
    void setup() override;

    void registerSettingsItem(const std::shared_ptr<F2SettingsServiceItem>& item) override;
    std::shared_ptr<F2Segue> segueWithSettingsItem(const std::shared_ptr<F2SettingsServiceItem>& item) override;
    std::shared_ptr<F2Segue> segueForPListKey(const std::string& key) override;
    std::vector<std::shared_ptr<F2SettingsServiceItem>> registeredSettingsItems() const;
    const std::shared_ptr<F2SettingsCommandParser>& settingsCommandParser() const { return settingsCommandParser_; }

private:
    std::map<std::string, std::shared_ptr<F2SettingsServiceItem>> items_;
    std::shared_ptr<F2SettingsCommandParser> settingsCommandParser_;
};

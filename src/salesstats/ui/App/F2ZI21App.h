#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2App/F2App.h"

class F2Segue;
class F2SettingsStore;
class F2ZI21PrivilegeChecker;

// Sales statistics ("Sales", "ZI21"), for the firm 9001 alone, and only once the service has
// granted the privilege (kept in the key-value store): until then no launcher icon, settings or
// command. Main thread only.
class F2ZI21App : public F2App {
public:
    static constexpr const char* kClassName = "F2ZI21App";
    static constexpr std::int32_t kFirmId = 9001;
    static constexpr const char* kSettingsDescription = "F2ZI21SettingsDescription";
    static constexpr const char* kSettingsInvokers = "F2ZI21SettingsInvokers";

    // Made with its checker (which starts a check).
    static std::shared_ptr<F2ZI21App> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2ZI21App(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    static bool shouldRegister(F2UserContext& userContext);
    bool shouldRegisterWithUserContext(F2UserContext& userContext) const override { return shouldRegister(userContext); }
    std::string name() const override { return kF2AppNameZI21; }
    std::string userDescription() const override { return "Sales"; }
    std::string menuIconName() const override { return "zi21"; }
    bool isEnabled() const override;
    std::shared_ptr<F2SettingsServiceItem> createSettingsItem() override;
    std::shared_ptr<platform::ui::ViewController> createSettingsViewController() override;
    std::string settingsDescriptionPListFileName() const override { return m_settingsDescription; }
    std::string settingsInvokersPListFileName() const override { return m_settingsInvokers; }
    std::shared_ptr<F2AppStackController> createAppStack() override;
    std::shared_ptr<F2Segue> launchSegue() override;
    void setup() override;
    // Once per app: the settings, the settings item and the "ZI21" command.
    void setupForPriv();
    bool isSetUpForPriv() const { return !m_settingsDescription.empty(); }

    const std::shared_ptr<F2ZI21PrivilegeChecker>& checker() const { return m_checker; }

private:
    std::shared_ptr<F2ZI21PrivilegeChecker> m_checker;
    std::string m_settingsDescription;
    std::string m_settingsInvokers;
};

// "ZI21" in any case opens the areas.
class F2ZI21Parser : public F2CommandParser {
public:
    F2ZI21Parser(const std::shared_ptr<F2UserContext>& userContext, std::weak_ptr<F2SettingsStore> settingsStore);
    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;

private:
    std::weak_ptr<F2SettingsStore> m_settingsStore;
};

class F2ZI21Segue {
public:
    F2ZI21Segue() = delete;
    // Into "ZI21": a stack not yet set up gets the areas as its one detail screen; one set up
    // keeps what it shows.
    static std::shared_ptr<F2Segue> launch(std::weak_ptr<F2SettingsStore> settingsStore);
};

#pragma once

#include <memory>
#include <string>

#include "src/shell/F2App/F2App.h"
#include "src/shell/Interfaces/F2DeveloperModeApp.h"

class F2ACSettingsModel;
class F2AlertCategoryListViewController;

// The alerts app "Alerts": registered only while the synchronised preference "enable.alerts" is
// true; owns the user's alert settings model and the root screen (the category list), registers
// the "KLRT" parser, and answers the shell's app hooks. Its developer mode is always off. Main
// thread only.
class F2ACApp : public F2App, public F2DeveloperModeApp {
public:
    static constexpr const char* kClassName = "F2ACApp";
    static constexpr const char* kEnablePreference = "enable.alerts";
    static constexpr const char* kPreloadPreference = "enable.alerts.preload";

    explicit F2ACApp(const std::shared_ptr<F2UserContext>& userContext);
    ~F2ACApp() override;

    // Whether the user's synchronised preference `name` (not device-specific) holds a true value.
    static bool preferenceIsTrue(F2UserContext& userContext, const std::string& name);
    // A preference's text read as a flag, the way the preferences read everywhere: a leading Y, y,
    // T, t or non-zero digit (after blanks, a sign and zeros) is true.
    static bool textIsTrue(const std::string& text);
    static bool shouldRegister(F2UserContext& userContext) { return preferenceIsTrue(userContext, kEnablePreference); }
    bool shouldRegisterWithUserContext(F2UserContext& userContext) const override { return shouldRegister(userContext); }

    std::string name() const override { return kF2AppNameAC; }
    std::string userDescription() const override { return kF2AppNameAC; }
    std::string menuIconName() const override { return "alerts"; }
    std::shared_ptr<F2LaunchIconView> createLaunchIconView() override;
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
    void setup() override;
    std::shared_ptr<F2SettingsServiceItem> createSettingsItem() override;
    std::shared_ptr<platform::ui::ViewController> createSettingsViewController() override;

    void createRootViewController();
    // Made on the first call.
    const std::shared_ptr<F2AlertCategoryListViewController>& rootViewController();
    bool hasRootViewController() const { return m_rootViewController != nullptr; }
    void setRootViewController(std::shared_ptr<F2AlertCategoryListViewController> root) { m_rootViewController = std::move(root); }
    const std::shared_ptr<F2ACSettingsModel>& settingsModel() const { return m_settingsModel; }

    bool developerMode() const override { return false; }
    void setDeveloperMode(bool developerMode) override { m_developerMode = developerMode; }
    bool storedDeveloperMode() const { return m_developerMode; }

private:
    bool m_developerMode = false;
    std::shared_ptr<F2ACSettingsModel> m_settingsModel;
    std::shared_ptr<F2AlertCategoryListViewController> m_rootViewController;
};

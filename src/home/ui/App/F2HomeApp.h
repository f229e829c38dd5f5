#pragma once

#include <memory>
#include <string>

#include "src/home/ui/App/F2HomePreferencesManager.h"
#include "src/shell/F2App/F2App.h"

class F2WidgetAppender;
class F2WidgetConfiguration;

// The pad's home app: its screen is the home screen of widgets. Its setup loads the user's widget
// configuration through the preferences manager, makes the widget appender, offers the home
// interface (reveal a widget on the home screen) and hands both to the user context. It does not
// exist on the phone. Main thread only.
class F2HomeApp : public F2App {
public:
    static constexpr const char* kClassName = "F2HomeApp";

    static std::shared_ptr<F2HomeApp> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                          F2HomePreferencesManager::Migration migration = {});
    F2HomeApp(const std::shared_ptr<F2UserContext>& userContext, F2HomePreferencesManager::Migration migration);
    ~F2HomeApp() override;

    // Only on the pad.
    static bool shouldRegister(F2UserContext& userContext);
    bool shouldRegisterWithUserContext(F2UserContext& userContext) const override { return shouldRegister(userContext); }

    std::string name() const override { return kF2AppNameHome; }
    std::string userDescription() const override { return "Home"; }
    std::string menuIconName() const override { return "home"; }
    std::string keyValueStoreContext() const override { return kF2KeyValueStoreAppHomeContext; }
    std::shared_ptr<platform::ui::ViewController> createSettingsViewController() override;
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
    void setup() override;
    void tearDown() override;

    const std::shared_ptr<F2WidgetConfiguration>& widgetConfiguration() const { return m_widgetConfiguration; }
    const std::shared_ptr<F2WidgetAppender>& widgetAppender() const { return m_wigdetAppender; }
    const std::shared_ptr<F2HomePreferencesManager>& configurationManager() const { return m_configurationManager; }

private:
    F2HomePreferencesManager::Migration m_migration;
    std::shared_ptr<F2HomePreferencesManager> m_configurationManager;
    std::shared_ptr<F2WidgetConfiguration> m_widgetConfiguration;
    std::shared_ptr<F2WidgetAppender> m_wigdetAppender;
};

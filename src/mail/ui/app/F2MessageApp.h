#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/shell/F2App/F2App.h"

class F2MessageBadgeNumberController;
class F2MessageSettingsSynchronizer;
class KXARteSettingsBridge;
class KXAMessageManager;

// The mail app "MSG" ("Message" on the launcher): its stack (split on the pad), its settings store
// and screens, its home and banner widgets. Its set-up registers the mail commands, makes the
// account settings synchroniser (kept while the user is signed in, watching the transport), and
// registers the interface other features build mail through and the mail service settings entry.
// Main thread only.
class F2MessageApp : public F2App {
public:
    static constexpr const char* kClassName = "F2MessageApp";
    static constexpr const char* kSettingsInvokersFileName = "F2MSGSettingsInvokers";
    static constexpr const char* kSettingsDescriptionFileName = "F2MSGSettingsDescription";
    static constexpr const char* kSettingsDelegateFactoryClass = "F2MessageApp";
    static constexpr const char* kSettingsDelegateFactorySelector = "settingsDelegate:";

    static std::shared_ptr<F2MessageApp> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2MessageApp(const std::shared_ptr<F2UserContext>& userContext);
    ~F2MessageApp() override;

    std::string name() const override { return kF2AppNameMessage; }
    std::string userDescription() const override { return "Message"; }
    std::string commandLine() const { return "/MSG_ACCOUNTS"; }
    std::string menuIconName() const override { return "msg"; }
    std::string settingsInvokersPListFileName() const override { return kSettingsInvokersFileName; }
    std::string settingsDescriptionPListFileName() const override { return kSettingsDescriptionFileName; }
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
    std::shared_ptr<F2SettingsServiceItem> createSettingsItem() override;
    std::shared_ptr<platform::ui::ViewController> createSettingsViewController() override;
    void setup() override;
    void tearDown() override;

    // The account settings synchroniser of the mail settings screens, refreshed first (their
    // delegate factory).
    static std::shared_ptr<F2MessageSettingsSynchronizer> settingsDelegate(const std::shared_ptr<F2UserContext>& userContext);
    const std::shared_ptr<F2MessageSettingsSynchronizer>& settingsSynchronizer() const { return settingsSynchronizer_; }
    const std::shared_ptr<F2MessageBadgeNumberController>& badgeNumberController() const { return badgeNumberController_; }

    // --- Widgets: "MessageList" only, the same on the home screen and in the banner.
    std::shared_ptr<platform::Object> createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                             const std::shared_ptr<F2UserContext>& userContext) override;
    std::shared_ptr<platform::Object> createBannerWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                   const std::shared_ptr<F2UserContext>& userContext) override;
    // The user's own mailbox's list, then the primary shared mailbox's when the user has one.
    std::vector<std::shared_ptr<F2AppWidgets>> appWidgets() const override;
    std::vector<std::shared_ptr<F2AppWidgets>> bannerWidgets() const override { return appWidgets(); }
    std::shared_ptr<F2AppWidgets> widgetsForMessageManager(const std::shared_ptr<KXAMessageManager>& manager) const;

    // Lets the mail settings screens find the synchroniser (process-wide, once).
    static void registerSettingsDelegateFactory();

private:
    void startBadge(F2UserContext& context);

    std::shared_ptr<F2MessageSettingsSynchronizer> settingsSynchronizer_;
    std::shared_ptr<F2MessageBadgeNumberController> badgeNumberController_;  // once the service's mailboxes are open
    bool setUp_ = false;  // between setup and tearDown (main thread)
    std::shared_ptr<KXARteSettingsBridge> rteSettingsBridge_;
};

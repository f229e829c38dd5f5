#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/shell/F2App/F2App.h"

class F2ZQSettingsDelegate;
class F2ZQStatus;

// The chat app "ZQ": its launcher icon (badged with the rooms holding unread messages), its app
// stack (split on the pad), its settings store and screen. Made by the user context's chat set-up,
// not by class name; the store exists from construction on, so that the chat core reads the same
// settings the settings screen writes. Main thread only.
class F2ZQApp : public F2App {
public:
    static constexpr const char* kSettingsDescriptionFileName = "F2ZQSettingsDescription";
    static constexpr const char* kSettingsInvokersFileName = "F2ZQSettingsInvokers";

    static std::shared_ptr<F2ZQApp> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2ZQApp(const std::shared_ptr<F2UserContext>& userContext);

    std::string name() const override { return kF2AppNameZQ; }
    std::string userDescription() const override { return "ZQ"; }
    std::string menuIconName() const override { return "zq"; }
    std::string settingsInvokersPListFileName() const override { return kSettingsInvokersFileName; }
    std::string settingsDescriptionPListFileName() const override { return kSettingsDescriptionFileName; }
    std::shared_ptr<F2AppStackController> createAppStack() override;
    std::shared_ptr<F2SettingsServiceItem> createSettingsItem() override;
    std::shared_ptr<platform::ui::ViewController> createSettingsViewController() override;
    // The delegate of the chat settings screen (the screen holds it weakly).
    const std::shared_ptr<F2ZQSettingsDelegate>& settingsDelegate() const { return settingsDelegate_; }
    std::shared_ptr<F2Segue> launchSegue() override;
    // The "Open Chats" widget.
    std::shared_ptr<platform::Object> createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                             const std::shared_ptr<F2UserContext>& userContext) override;
    std::vector<std::shared_ptr<F2AppWidgets>> appWidgets() const override;
    // The base's set-up, keeping the settings store the chat core was given.
    void setup() override;

    const std::shared_ptr<F2ZQStatus>& status() const { return status_; }
    void setStatus(std::shared_ptr<F2ZQStatus> status) { status_ = std::move(status); }

private:
    std::shared_ptr<F2ZQStatus> status_;
    std::shared_ptr<F2ZQSettingsDelegate> settingsDelegate_;
    mutable std::shared_ptr<F2AppWidgets> widgets_;
};

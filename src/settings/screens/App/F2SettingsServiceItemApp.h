#pragma once

#include <memory>

#include "src/settings/screens/App/F2SettingsServiceItem.h"

class F2App;

// The settings entry of one feature app: titled with the app's user description, with the app's
// launcher icons, enabled as the app is; its screen is the app's settings screen.
class F2SettingsServiceItemApp : public F2SettingsServiceItem {
public:
    static std::shared_ptr<F2SettingsServiceItemApp> initWithApp(const std::shared_ptr<F2App>& app);
    F2SettingsServiceItemApp(const std::shared_ptr<F2App>& app, const std::shared_ptr<F2UserContext>& userContext);

    std::shared_ptr<platform::ui::ViewController> createSettingsViewController() override;
    std::shared_ptr<F2App> app() const { return app_.lock(); }

private:
    std::weak_ptr<F2App> app_;
};

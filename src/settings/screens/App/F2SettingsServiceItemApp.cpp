/*
 * Turns a feature app into a settings entry: icons, enabled state and title are read once at
 * creation, while the settings screen is requested from the app on each call.
 */
#include "src/settings/screens/App/F2SettingsServiceItemApp.h"

#include "platform/ui/ViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/launcher/F2LaunchIconView.h"

std::shared_ptr<F2SettingsServiceItemApp> F2SettingsServiceItemApp::initWithApp(const std::shared_ptr<F2App>& app) {
    // A null app still yields an entry, with an empty name, no icons and the default enabled
    // state.
    auto item = std::make_shared<F2SettingsServiceItemApp>(app, app ? app->userContext() : nullptr);
    if (app) {
        item->setIcon(F2LaunchIconView::iconWithName(app->menuIconName()));
        item->setSelectedIcon(F2LaunchIconView::selectedIconWithName(app->menuIconName(), true));
        item->setEnabled(app->isEnabled());
        item->setName(app->userDescription());
    }
    return item;
}

F2SettingsServiceItemApp::F2SettingsServiceItemApp(const std::shared_ptr<F2App>& app, const std::shared_ptr<F2UserContext>& userContext)
    : F2SettingsServiceItem(userContext), app_(app) {}

std::shared_ptr<platform::ui::ViewController> F2SettingsServiceItemApp::createSettingsViewController() {
    // The app is held weakly, so an entry that outlives it gives no screen.
    auto a = app();
    return a ? a->createSettingsViewController() : nullptr;
}

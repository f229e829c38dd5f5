/*
 * Builds the hints app and the two objects that stand for it in the settings: its entry, and the
 * page made from the invoker list that settingsInvokersPListFileName() names.
 */
#include "src/home/hints/F2EducationApp.h"

#include "src/settings/screens/App/F2SettingsServiceItemApp.h"
#include "src/settings/screens/Invokers/F2PlistSettingsViewControllerFactory.h"
#include "src/settings/screens/F2SettingsViewController.h"

std::shared_ptr<F2EducationApp> F2EducationApp::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2EducationApp>(userContext);
}

std::shared_ptr<F2SettingsServiceItem> F2EducationApp::createSettingsItem() {
    // shared_from_this() needs an app that a shared_ptr already owns, as initWithUserContext()
    // makes it.
    return F2SettingsServiceItemApp::initWithApp(std::static_pointer_cast<F2App>(shared_from_this()));
}

std::shared_ptr<platform::ui::ViewController> F2EducationApp::createSettingsViewController() {
    return F2PlistSettingsViewControllerFactory::settingsViewControllerFromInvokerPlist(settingsInvokersPListFileName(),
                                                                                       userContext());
}

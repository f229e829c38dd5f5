/*
 * Makes settings screens from invoker data and wraps their display in segues. A segue does its
 * work in its perform callback, so the screen is created when the segue runs and not when it is
 * made. Names from the invoker are resolved through the class registry, with the plain settings
 * screen as the fallback.
 */
#include "src/settings/screens/Invokers/F2SettingsSegue.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/NavigationController.h"
#include "src/settings/screens/F2SettingsViewController.h"
#include "src/settings/screens/F2SettingsViewControllerDelegate.h"
#include "src/settings/screens/Invokers/F2SettingsClassRegistry.h"
#include "src/settings/screens/Invokers/F2SettingsCommandInvokerData.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"

std::shared_ptr<F2SettingsViewController> F2SettingsSegue::viewControllerWithInvokerData(const F2SettingsCommandInvokerData& data,
                                                                                         const std::shared_ptr<F2UserContext>& userContext) {
    auto& registry = F2SettingsClassRegistry::shared();
    std::shared_ptr<F2SettingsViewController> screen;
    if (!data.controllerClass.empty()) {
        if (auto make = registry.controllerClass(data.controllerClass)) screen = make(userContext, data.controllerNibName);
    }
    // Covers three cases: no class name, a name with no maker in the registry, and a maker that
    // returned null. The nib name is passed on either way.
    if (!screen) screen = std::make_shared<F2SettingsViewController>(userContext, data.controllerNibName);
    if (!data.delegateFactoryClassName.empty() && !data.delegateFactorySelectorName.empty()) {
        if (auto factory = registry.delegateFactory(data.delegateFactoryClassName, data.delegateFactorySelectorName)) {
            // The delegate is set before build, so it is already in place while the layout is
            // turned into a screen.
            screen->setDelegate(factory(userContext));
        }
    }
    screen->build(data.layoutPListFile, platform::Bundle::main());
    return screen;
}

std::shared_ptr<F2Segue> F2SettingsSegue::segueWithInvokerData(std::shared_ptr<F2SettingsCommandInvokerData> data) {
    auto segue = F2Segue::segueWithApp(kF2AppNameSettings);
    segue->setRequiresAppStack(false);
    // The callback shares ownership of the data, which therefore lives as long as the segue can
    // run.
    segue->setPerform([data](F2Segue& s) {
        if (!data) return;
        auto screen = viewControllerWithInvokerData(*data, s.userContext());
        auto navigation = s.source() ? s.source()->navigationController() : nullptr;
        if (navigation) {
            navigation->pushViewController(screen, s.animated());
        } else if (s.appStack()) {
            s.appStack()->pushViewController(screen, 1, true);
        }
    });
    return segue;
}

std::shared_ptr<F2Segue> F2SettingsSegue::sequeWithSettingsForApp(const std::shared_ptr<F2App>& app) {
    auto segue = F2Segue::segueWithApp(kF2AppNameSettings);
    // Held weakly so that a stored segue doesn't keep the app alive; if the app has gone by the
    // time the segue runs, nothing is shown.
    std::weak_ptr<F2App> weakApp = app;
    segue->setPerform([weakApp](F2Segue& s) {
        auto a = weakApp.lock();
        if (!a || !s.appStack()) return;
        if (auto screen = a->createSettingsViewController()) s.appStack()->setOrPushDetailViewController(screen, true);
    });
    return segue;
}

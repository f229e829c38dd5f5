#include "src/diagnostics/screens/Debug/F2DebugApp.h"

#include "platform/app/Device.h"
#include "src/diagnostics/screens/Crash/F2DeveloperApps.h"
#include "src/diagnostics/screens/Debug/F2DebugViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

bool F2DebugApp::shouldRegister(F2UserContext&) { return F2DeveloperApps::isEnabled(); }

bool F2DebugApp::isEnabled() const { return F2DeveloperApps::isEnabled(); }

std::shared_ptr<F2Segue> F2DebugApp::launchSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppDebug);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& s) {
        auto stack = s.appStack();
        // The menu is made once per stack, at its first launch.
        if (!stack || stack->state() != 0) return;
        stack->setOrPushDetailViewController(F2DebugViewController::initWithUserContext(s.userContext()), true);
    });
    return segue;
}

std::shared_ptr<F2LaunchIconView> F2DebugApp::createLaunchIconView() {
    auto icon = F2App::createLaunchIconView();
    if (icon && platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        icon->setDefaultBackgroundColor(UIColorF2Theme::F2gray1());
    }
    return icon;
}

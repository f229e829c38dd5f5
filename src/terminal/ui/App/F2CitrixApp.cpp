/*
 * Registers the terminal with the launcher on devices other than phones and supplies its icon, its
 * launch segue and its stack of screens. The segue either re-arms a launch screen that is already
 * on top of the detail stack or puts a new one there. The launch itself starts later, when that
 * screen appears.
 */
#include "src/terminal/ui/App/F2CitrixApp.h"

#include "src/foundation/kxlib/DadizedIvuZodaDIVirezo.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/terminal/ui/App/F2CitrixLaunchController.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

bool F2CitrixApp::shouldRegister(F2UserContext&) { return !DadizedIvuZodaDIVirezo::isPhone(); }

std::shared_ptr<R2EzoBundle> F2CitrixApp::appBundle() {
    // The static local is initialised on the first call, and later calls share that bundle.
    static const std::shared_ptr<R2EzoBundle> shared = R2EzoBundle::create(kBundleName);
    return shared;
}

std::shared_ptr<F2LaunchIconView> F2CitrixApp::createLaunchIconView() {
    auto icon = F2LaunchIconView::iconView();
    icon->setTitle(userDescription());
    // Without a bundle the icon keeps its title and segue but is given no images.
    if (const auto bundle = appBundle()) {
        if (F2DeviceSystemMajorVersion() < 7) {
            icon->setIcon(bundle->imageNamed("global_nav_citrix_btn_normal.png"));
            icon->setIconSelected(bundle->imageNamed("global_nav_citrix_btn_pressed.png"));
        } else {
            icon->setIcon(bundle->imageNamed("global_nav_citrix_btn_gray.png"));
            icon->setIconSelected(bundle->imageNamed(DadizedIvuZodaDIVirezo::isPhone() ? "global_nav_citrix_btn_blue.png"
                                                                                       : "global_nav_citrix_btn_black.png"));
        }
    }
    icon->setShowExternalAppIndicator(true);
    icon->setSegue(launchSegue());
    return icon;
}

std::shared_ptr<F2Segue> F2CitrixApp::launchSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameCitrix);
    segue->setRequiresDefaultApp(true);
    // The callback captures nothing and takes the stack and user context from the segue it is
    // handed, so it does not keep this app alive.
    segue->setPerform([](F2Segue& s) {
        const auto& stack = s.appStack();
        if (!stack) return;
        // The existing launch screen is reused only when the stack's state is not 0 and its top
        // detail screen is of this type. Re-arming it keeps whatever session or login it holds; in
        // every other case a new screen replaces the detail stack.
        if (stack->state() != 0) {
            if (auto launch = std::dynamic_pointer_cast<F2CitrixLaunchController>(stack->topViewControllerForContext(F2AppStackContextDetail))) {
                launch->launchCitrix();
                return;
            }
        }
        auto launch = F2CitrixLaunchController::create(s.userContext());
        stack->setViewControllers({launch}, F2AppStackContextDetail, true);
    });
    return segue;
}

std::shared_ptr<F2AppStackController> F2CitrixApp::createAppStack() {
    // shared_from_this requires the app to be owned by a shared_ptr already, so this cannot be
    // called from a constructor.
    auto self = std::static_pointer_cast<F2App>(shared_from_this());
    if (!DadizedIvuZodaDIVirezo::isPhone()) return F2AppStackControllerSplit::create(self, userContext());
    return F2AppStackControllerPhone::create(self, userContext());
}

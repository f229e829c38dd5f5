/*
 * Launches the monitor-service screen for the WCDS component and builds the stack that hosts it: a
 * split stack on the pad, a plain phone stack elsewhere.
 */
#include "src/markets/ui/WCDS/F2WCDSApp.h"

#include "platform/app/Device.h"
#include "src/markets/ui/MonSv/F2SegueMonSv.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"

std::shared_ptr<F2Segue> F2WCDSApp::launchSegue() { return F2SegueMonSv::monSvSegueWithTitle("WCDS", kComponentID, true); }

std::shared_ptr<F2AppStackController> F2WCDSApp::createAppStack() {
    auto self = std::static_pointer_cast<F2App>(shared_from_this());
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        auto split = F2AppStackControllerSplit::create(self, userContext());
        if (const auto& splitView = split->stackSplitViewController()) {
            splitView->setPortraitLayout(0);
            splitView->setLandscapeLayout(0);
            // The user may adjust the split in landscape only; in portrait it keeps the layout set
            // here. All of this is skipped if the stack has no split view.
            splitView->setUserAdjustsLandscapeLayout(true);
            splitView->setUserAdjustsPortraitLayout(false);
        }
        return split;
    }
    return F2AppStackControllerPhone::create(self, userContext());
}

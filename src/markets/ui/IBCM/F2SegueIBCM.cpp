/*
 * Builds a Monitors segue whose perform step creates the grid screen only when run, with the
 * performed segue's user context, and does nothing if that segue has no app stack.
 */
#include "src/markets/ui/IBCM/F2SegueIBCM.h"

#include "src/markets/ui/IBCM/F2IBCMGridViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"

std::shared_ptr<F2Segue> F2SegueIBCM::ibcmSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameMonitors);
    segue->setPerform([](F2Segue& performed) {
        if (const auto& stack = performed.appStack())
            stack->setOrPushDetailViewController(F2IBCMGridViewController::create(performed.userContext()), performed.animated());
    });
    return segue;
}

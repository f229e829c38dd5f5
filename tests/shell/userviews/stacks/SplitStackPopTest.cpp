// An interactive pop on the split stack in the pinned layout: the master slides in or out with
// the finger, and the item of the uncovered screen settles once the swipe completes.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "testing/harness/Finger.h"
#include "tests/shell/userviews/stacks/StacksFixture.h"

namespace {

using stacks_test::StacksFixture;

testing_support::ScreenHarness::Options landscapePad() {
    auto options = testing_support::ScreenHarness::Options::pad();
    options.orientation = platform::DeviceOrientation::LandscapeLeft;
    return options;
}

TEST(SplitStackPopTest, ThePinnedMasterFollowsTheFingerTowardsTheScreenBelow) {
    struct Case {
        bool belowHidesMaster;  // the screen uncovered hides the master; the top one shows it
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        StacksFixture f(landscapePad());
        f.show();
        const auto& split = f.stack->stackSplitViewController();
        ASSERT_EQ(split->currentLayout(), F2SplitViewLayoutPinned);
        f.stack->setViewController(f.screen(), F2AppStackContextMaster, false);
        auto below = f.screen();
        auto top = f.screen();
        F2ViewControllerAppStack::stackItem(below)->setHidesMasterView(c.belowHidesMaster);
        F2ViewControllerAppStack::stackItem(top)->setHidesMasterViewWhenNotRoot(!c.belowHidesMaster);
        f.stack->pushViewController(below, F2AppStackContextDetail, false);
        f.harness.pump();
        f.stack->pushViewController(top, F2AppStackContextDetail, false);
        f.harness.pump();
        EXPECT_EQ(split->masterHidden(), !c.belowHidesMaster) << "the top screen's rule";

        const double left = split->detailContainer()->frame().x();
        const double width = split->detailContainer()->frame().width();
        const double y = 400;
        testing_support::Finger finger(f.stack->view()->window(), {left + 2, y});
        finger.moveTo({left + 9, y});
        finger.moveTo({left + width / 2, y});
        ASSERT_EQ(f.stack->detailNavigationController()->currentAnimation(), 2) << "a pop under way";
        const double offset = split->pinnedDetailOffset();
        // Progress: the finger's way across the width the stack announces for the screen below
        // (without the master when that screen shows it); the finger's last step may lag a little.
        const double progress = (width / 2) / (c.belowHidesMaster ? 1024.0 : 1024.0 - 320);
        EXPECT_NEAR(offset, (c.belowHidesMaster ? 1 - progress : progress) * 320, 3);
        EXPECT_GT(offset, 0);
        EXPECT_LT(offset, 320);
        EXPECT_DOUBLE_EQ(split->masterContainer()->frame().maxX(), offset) << "the master moves with the detail";
        EXPECT_DOUBLE_EQ(std::round(offset * 2), offset * 2) << "on the pixel grid";
        finger.moveTo({left + width * 0.75, y});
        const double further = split->pinnedDetailOffset();
        if (c.belowHidesMaster) {
            EXPECT_LT(further, offset) << "the master leaves: (1 − progress) × its width";
        } else {
            EXPECT_GT(further, offset) << "the master comes in: progress × its width";
        }
        finger.lift();
        f.harness.advance(1);
        EXPECT_EQ(f.stack->detailNavigationController()->topViewController(), below);
        EXPECT_EQ(split->masterHidden(), c.belowHidesMaster);
        EXPECT_DOUBLE_EQ(split->pinnedDetailOffset(), c.belowHidesMaster ? 0 : 320);
    }
}

}  // namespace

// App-stack modal screens on the split stack: the container over the whole stack, the master
// rule of the screen it covers, dismissal, and the slide out when the detail pops to its root.

#include <gtest/gtest.h>

#include "platform/ui/View.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/userviews/stacks/F2AppStackModalContainer.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/uihelpers/PropertyMirror/F2ViewControllerPropertiesMirror.h"
#include "tests/shell/userviews/stacks/StacksFixture.h"

namespace {

using stacks_test::StacksFixture;

std::shared_ptr<F2AppStackModalContainer> containerOf(const std::shared_ptr<F2AppStackItem>& item) {
    // The item holds its container under a more general type. The result is null when the item has
    // no container, so a caller checks it before use; the item itself must not be null.
    return std::dynamic_pointer_cast<F2AppStackModalContainer>(item->modalContainer());
}

TEST(SplitStackModalTest, AModalScreenHidesTheMasterExactlyWhenTheScreenBelowDoes) {
    // Each round builds its own fixture, so the stack of the first round cannot affect the second.
    for (bool coveredHides : {false, true}) {
        StacksFixture f;
        f.show();
        auto covered = f.screen();
        // The rule is set before the push, so the stack finds it when the screen arrives.
        F2ViewControllerAppStack::stackItem(covered)->setHidesMasterView(coveredHides);
        f.stack->pushViewController(covered, F2AppStackContextDetail, false);
        f.harness.pump();

        auto modal = f.screen();
        f.stack->presentModalViewController(modal, F2AppStackModalStyleFormSheet, true, F2AppStackModalAnimationBottom);
        // Lets the slide finish before the links between the items are read.
        f.harness.advance(0.5);
        const auto coveredItem = F2ViewControllerAppStack::stackItem(covered);
        const auto modalItem = F2ViewControllerAppStack::stackItem(modal);
        // The container hangs on the item of the covered screen, not on that of the modal one.
        // This shared pointer also keeps it alive, so it can still be asked after the dismissal.
        const auto container = containerOf(coveredItem);
        ASSERT_TRUE(container);
        EXPECT_EQ(container->viewController(), modal);
        EXPECT_EQ(container->parentViewController(), f.stack);
        EXPECT_EQ(container->view()->superview(), f.stack->view()) << "over the whole stack";
        // The two items are linked both ways: the covered one holds the container, and the modal
        // one names the covered one as its parent.
        EXPECT_EQ(modalItem->parentStackItem(), coveredItem);
        // The modal item takes over the covered screen's rule, so the master place stays as it was
        // when the modal screen arrives, hidden or not.
        EXPECT_EQ(modalItem->hidesMasterView(), coveredHides);
        EXPECT_EQ(f.stack->detailStackItem(), modalItem);
        EXPECT_TRUE(f.stack->detailStackItemIsModal());
        EXPECT_TRUE(F2ViewControllerAppStack::isAppStackModal(modal));
        EXPECT_EQ(f.stack->stackSplitViewController()->masterHidden(), coveredHides);

        f.stack->dismissModalViewControllerWithAnimation(F2AppStackModalAnimationBottom);
        f.harness.advance(0.5);
        // Dismissal undoes each link: the container leaves the item, its parent controller and the
        // view tree, and the covered item is the detail item again.
        EXPECT_FALSE(coveredItem->modalContainer());
        EXPECT_FALSE(container->parentViewController());
        EXPECT_FALSE(container->view()->superview());
        EXPECT_EQ(f.stack->detailStackItem(), coveredItem);
    }
}

// A screen that mirrors another's stack item: shown modally it keeps the master rule the stack gave
// it; with a modal screen over it, it goes on following the mirrored screen, and the master place
// is where that screen wants it once the modal screen goes.
TEST(SplitStackModalTest, AMirroringScreenKeepsItsMasterRuleOnlyWhileShownModally) {
    {
        SCOPED_TRACE("shown modally");
        StacksFixture f;
        f.show();
        auto covered = f.screen();
        // The covered screen hides the master, so the modal screen above it is given true. The
        // mirrored screen leaves its own rule unset, and that difference is what the check after
        // the mirror starts relies on.
        F2ViewControllerAppStack::stackItem(covered)->setHidesMasterView(true);
        f.stack->pushViewController(covered, F2AppStackContextDetail, false);
        f.harness.pump();
        auto base = f.screen();
        auto mirrored = f.screen();
        f.stack->presentModalViewController(base, F2AppStackModalStyleFormSheet, true, F2AppStackModalAnimationBottom);
        f.harness.advance(0.5);
        ASSERT_TRUE(base->stackItem()->isModal());
        ASSERT_TRUE(base->stackItem()->hidesMasterView());
        auto mirror = F2ViewControllerPropertiesMirror::mirrorPropertiesOfViewController(mirrored, base);
        // What to mirror is chosen before start() in both blocks.
        mirror->mirrorStackItem = true;
        mirror->start();
        // Changing another property first proves that the mirror is at work. Without this, the
        // master rule below could hold simply because nothing was being copied.
        mirrored->stackItem()->setHidesNavigationBar(true);
        EXPECT_TRUE(base->stackItem()->hidesNavigationBar());
        EXPECT_TRUE(base->stackItem()->hidesMasterView()) << "the rule the stack gave it stays";
        f.harness.savePng("split-stack-mirroring-modal-pad");
    }
    {
        SCOPED_TRACE("a modal screen over it");
        StacksFixture f;
        f.show();
        auto base = f.screen();
        auto mirrored = f.screen();
        auto mirror = F2ViewControllerPropertiesMirror::mirrorPropertiesOfViewController(mirrored, base);
        mirror->mirrorStackItem = true;
        // Here the mirror starts before the screen is pushed, and the screen is an ordinary detail
        // screen, so no modal rule stands in its way.
        mirror->start();
        f.stack->pushViewController(base, F2AppStackContextDetail, false);
        f.harness.pump();
        const auto& split = f.stack->stackSplitViewController();
        // The starting point: neither screen hides the master yet, so a hidden master at the end
        // must come from the change made below.
        ASSERT_FALSE(split->masterHidden());
        f.stack->presentModalViewController(f.screen(), F2AppStackModalStyleFormSheet, true, F2AppStackModalAnimationBottom);
        f.harness.advance(0.5);
        ASSERT_TRUE(base->stackItem()->modalContainer());
        // The change comes while the modal screen covers base. The item follows at once, and the
        // master place is checked after the dismissal, when base is the detail item again.
        mirrored->stackItem()->setHidesMasterView(true);
        EXPECT_TRUE(base->stackItem()->hidesMasterView());
        f.stack->dismissModalViewControllerWithAnimation(F2AppStackModalAnimationBottom);
        f.harness.advance(0.5);
        EXPECT_EQ(f.stack->detailStackItem(), base->stackItem());
        EXPECT_TRUE(split->masterHidden()) << "the mirrored screen hides the master";
    }
}

TEST(SplitStackModalTest, ANewModalScreenReplacesTheOneShownAndPopToRootSlidesItOut) {
    StacksFixture f;
    f.show();
    auto first = f.screen();
    f.stack->pushViewController(first, F2AppStackContextDetail, false);
    f.harness.pump();
    f.stack->presentModalViewController(f.screen(), F2AppStackModalStylePageSheet, false, F2AppStackModalAnimationRight);
    f.harness.advance(0.5);
    // Keeps the first container alive after it is replaced, so that its missing parent can be
    // checked.
    const auto old = containerOf(F2ViewControllerAppStack::stackItem(first));
    f.stack->presentModalViewController(f.screen(), F2AppStackModalStyleFullHeight, false, F2AppStackModalAnimationNone);
    f.harness.advance(0.5);
    // Asked from the same item as before: the second modal screen takes the first one's place on
    // the covered screen's item and is not stacked on top of it.
    const auto shown = containerOf(F2ViewControllerAppStack::stackItem(first));
    EXPECT_NE(shown, old);
    EXPECT_FALSE(old->parentViewController()) << "the replaced container is dropped";

    // The first screen is itself the root of the detail, so no detail screen has to go, and the
    // call still takes the modal screen away.
    f.stack->popToRootViewControllerAnimated(true, F2AppStackContextDetail);
    f.harness.advance(0.5);
    EXPECT_FALSE(shown->parentViewController());
    // It slides out upwards although it was presented without animation. The panel's lower edge
    // stops 10 points above the screen.
    EXPECT_DOUBLE_EQ(shown->containerView()->frame().maxY(), -10) << "out at the top";
}

}  // namespace

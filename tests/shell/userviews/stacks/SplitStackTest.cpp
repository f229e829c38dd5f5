// The split app stack: where screens go, when the master place hides, the master button's title,
// and the layouts kept per app.

#include <gtest/gtest.h>

#include "platform/foundation/Value.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/theme/GestureRecognizers/F2SwipeGestureRecognizer.h"
#include "tests/shell/userviews/stacks/StacksFixture.h"

namespace {

using stacks_test::StacksFixture;

TEST(SplitStackTest, TheFirstDetailScreenReplacesThePlaceholder) {
    StacksFixture f;
    f.show();
    // The placeholder is the root detail controller, yet it is not listed among the detail's
    // screens, so an empty list does not mean that there is no root.
    EXPECT_TRUE(f.stack->viewControllersForContext(F2AppStackContextDetail).empty());
    EXPECT_EQ(f.stack->rootDetailController()->title(), "Research app");
    auto first = f.screen();
    f.stack->pushViewController(first, F2AppStackContextDetail, false);
    f.harness.pump();
    // The list holds the pushed screen alone: the first push takes the placeholder's place, while
    // the second one below goes on top and makes two.
    EXPECT_EQ(f.stack->viewControllersForContext(F2AppStackContextDetail),
              (F2AppStackController::ViewControllers{first}));
    auto second = f.screen();
    f.stack->pushViewController(second, F2AppStackContextDetail, false);
    f.harness.pump();
    EXPECT_EQ(f.stack->viewControllersForContext(F2AppStackContextDetail).size(), 2u);
    // Any context but the detail one means the master.
    auto master = f.screen();
    f.stack->setViewController(master, 7, false);
    EXPECT_EQ(f.stack->viewControllersForContext(F2AppStackContextMaster),
              (F2AppStackController::ViewControllers{master}));
}

TEST(SplitStackTest, AScreenAboveTheBottomOfTheDetailHidesTheMaster) {
    StacksFixture f;
    f.show();
    auto master = f.screen();
    f.stack->setViewController(master, F2AppStackContextMaster, false);
    auto bottom = f.screen();
    auto above = f.screen();
    f.stack->pushViewController(bottom, F2AppStackContextDetail, false);
    f.harness.pump();
    const auto& split = f.stack->stackSplitViewController();
    // A single detail screen is the root, so the rule for screens above the root does not apply to
    // it.
    EXPECT_FALSE(split->masterHidden());
    f.stack->pushViewController(above, F2AppStackContextDetail, false);
    f.harness.pump();
    EXPECT_TRUE(split->masterHidden());
    // The master screen set above has not been removed. The stack reports no master item for as
    // long as its place is hidden.
    EXPECT_EQ(f.stack->masterStackItem(), nullptr);
    EXPECT_EQ(f.owner->masters.back(), nullptr) << "no master item while the master is hidden";
    f.stack->popViewControllerAnimated(false, F2AppStackContextDetail);
    f.harness.pump();
    EXPECT_FALSE(split->masterHidden());
    // The rule is the item's: a screen that opts out keeps the master.
    F2ViewControllerAppStack::stackItem(above)->setHidesMasterViewWhenNotRoot(false);
    // The same screen is pushed again. It still has the item changed above, so the one difference
    // from the first push is the rule.
    f.stack->pushViewController(above, F2AppStackContextDetail, false);
    f.harness.pump();
    EXPECT_FALSE(split->masterHidden());
    // A screen not in the detail navigation never hides it by that rule.
    EXPECT_FALSE(f.stack->shouldHideMasterForStackItem(F2ViewControllerAppStack::stackItem(f.screen())));
}

// Four sources are tried in order: the title on the master's item, the one on the detail's item,
// the master screen's own title and last "Menu". The test fills them from the weakest up, and
// since none is cleared, each new text shows that its source wins over those set before.
TEST(SplitStackTest, TheMasterButtonTitleFallsBackToMenu) {
    StacksFixture f;
    f.show();
    auto master = f.screen();
    auto detail = f.screen();
    f.stack->setViewController(master, F2AppStackContextMaster, false);
    f.stack->pushViewController(detail, F2AppStackContextDetail, false);
    f.harness.pump();
    const auto& button = f.stack->masterDetailBarButton();
    EXPECT_EQ(button->title(), "Menu");
    master->setTitle("Stories");
    // After a change to the screen's own title the test asks for the update itself. The titles set
    // on the items below reach the button without such a call.
    f.stack->updateMasterDetailButton();
    EXPECT_EQ(button->title(), "Stories");
    F2ViewControllerAppStack::stackItem(detail)->setMasterViewTitle("Lists");
    EXPECT_EQ(button->title(), "Lists");
    F2ViewControllerAppStack::stackItem(master)->setMasterViewTitle("Folders");
    EXPECT_EQ(button->title(), "Folders");
}

TEST(SplitStackTest, LayoutsAreSavedPerAppAndReadBackWhereTheUserMayAdjustThem) {
    StacksFixture f;
    f.show();
    // The store is asked with the app's own context, which is what keeps the layouts of one app
    // apart from those of another.
    const auto context = f.app->keyValueStoreContext();
    f.stack->stackSplitViewController()->togglePinnedLayoutAnimated(false);
    f.harness.advance(0.3);
    const auto saved = f.kvs->objectForKey(F2AppStackControllerSplit::kLayoutKey, context);
    // The lookups below follow the result of find() directly, so the test stops here if something
    // other than a dictionary was stored.
    ASSERT_TRUE(saved.isDictionary());
    // Both orientations are saved together, although the toggle was made in one of them.
    EXPECT_EQ(saved.find("kF2SplitViewLayoutPortrait")->intValue(), F2SplitViewLayoutPinned);
    EXPECT_EQ(saved.find("kF2SplitViewLayoutLandscape")->intValue(), F2SplitViewLayoutPinned);

    // Each row gives the stored pair, whether the user may change landscape, and the pair expected
    // after loading. In the first row the stored landscape 0 is passed over and the value stays 1;
    // in the second the same 0 is taken. In the third, portrait 2 is dropped and portrait stays 0,
    // while landscape is still read, so one bad value does not spoil the other.
    struct Case {
        std::int64_t portrait, landscape;
        bool adjustsLandscape;
        int expectPortrait, expectLandscape;
    } cases[] = {
        {1, 0, false, 1, 1},  // landscape not the user's to change
        {1, 0, true, 1, 0},
        {2, 0, true, 0, 0},  // out of range: ignored
    };
    for (const auto& c : cases) {
        platform::Value::Dictionary layouts{{"kF2SplitViewLayoutPortrait", platform::Value(c.portrait)},
                                            {"kF2SplitViewLayoutLandscape", platform::Value(c.landscape)}};
        f.kvs->setObject(platform::Value(layouts), F2AppStackControllerSplit::kLayoutKey, context);
        // A new stack for each row, because the stored layouts are read while the stack is
        // initialized.
        auto stack = f.makeStack();
        // Must come before initializeAppStack(), which uses this setting to decide whether the
        // stored landscape layout counts.
        stack->stackSplitViewController()->setUserAdjustsLandscapeLayout(c.adjustsLandscape);
        stack->initializeAppStack();
        EXPECT_EQ(stack->stackSplitViewController()->portraitLayout(), c.expectPortrait);
        EXPECT_EQ(stack->stackSplitViewController()->landscapeLayout(), c.expectLandscape);
    }
    // A stored value that is not a dictionary is passed over, and the portrait layout keeps its
    // default.
    f.kvs->setObject(platform::Value("junk"), F2AppStackControllerSplit::kLayoutKey, context);
    auto stack = f.makeStack();
    stack->initializeAppStack();
    EXPECT_EQ(stack->stackSplitViewController()->portraitLayout(), F2SplitViewLayoutReveal);
}

TEST(SplitStackTest, ReplacingTheDetailConcealsTheRevealedMasterAfterADelay) {
    StacksFixture f;
    f.show();
    const auto& split = f.stack->stackSplitViewController();
    split->revealMasterAnimated(false);
    EXPECT_TRUE(split->masterViewControllerIsVisible());
    EXPECT_TRUE(f.stack->masterVisible());
    // The new detail screen is what conceals the master; the test makes no call to conceal it.
    f.stack->setOrPushDetailViewController(f.screen(), true);
    f.harness.advance(0.1);
    // After 0.1 seconds the master is still fully out at 320. By 0.6 seconds in all it is gone, so
    // the slide begins after a pause and not with the replacement.
    EXPECT_DOUBLE_EQ(split->revealOffset(), 320);
    f.harness.advance(0.5);
    EXPECT_DOUBLE_EQ(split->revealOffset(), 0);
    EXPECT_FALSE(f.stack->masterVisible());
}

TEST(SplitStackTest, ARightSwipeOverTheRevealedMasterGoesBackInTheMaster) {
    StacksFixture f;
    f.show();
    const auto& split = f.stack->stackSplitViewController();
    auto list = f.screen();
    f.stack->setViewController(list, F2AppStackContextMaster, false);
    // Two screens in the master give the second swipe something to go back from.
    f.stack->pushViewController(f.screen(), F2AppStackContextMaster, false);
    f.harness.pump();
    // All the swipes are made over the detail's view, although the second one acts on the master's
    // navigation.
    const auto detail = f.stack->rootDetailController()->view();
    f.harness.swipe(detail, testing_support::ScreenHarness::Direction::Right);
    f.harness.advance(0.3);
    EXPECT_DOUBLE_EQ(split->revealOffset(), 320) << "concealed: the swipe reveals";
    // The first swipe reveals the master and does nothing else: both master screens are still
    // there.
    EXPECT_EQ(f.stack->viewControllersForContext(F2AppStackContextMaster).size(), 2u);
    // The same gesture now has another effect, since the master is revealed: it pops one master
    // screen and leaves the offset at 320.
    f.harness.swipe(detail, testing_support::ScreenHarness::Direction::Right);
    f.harness.advance(0.5);
    EXPECT_EQ(f.stack->viewControllersForContext(F2AppStackContextMaster),
              (F2AppStackController::ViewControllers{list}));
    EXPECT_DOUBLE_EQ(split->revealOffset(), 320) << "the master stays revealed";
    // A swipe to the left conceals the master again, which brings the offset from 320 back to 0.
    f.harness.swipe(detail, testing_support::ScreenHarness::Direction::Left);
    f.harness.advance(0.3);
    EXPECT_DOUBLE_EQ(split->revealOffset(), 0);
}

}  // namespace

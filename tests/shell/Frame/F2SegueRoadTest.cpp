// The road of a segue on a phone app stack: its own app's segues run there, other apps' go to the
// stack's owner, a portrait-only segue is refused with an alert when the screens cannot turn,
// and a performed segue keeps no screens.

#include <gtest/gtest.h>

#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2AppStackController/F2AppStackControllerDelegate.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/popover/F2PopoverController.h"
#include "platform/ui/View.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"

namespace {

using platform::ui::ViewController;
using shell_frame_test::TestApp;

// The owner of the stacks: records what the stack hands it.
class RecordingOwner : public F2AppStackControllerDelegate {
public:
    void appStackWillPresentMasterItem(F2AppStackController&, const std::shared_ptr<F2AppStackItem>& master,
                                       const std::shared_ptr<F2AppStackItem>&, bool) override {
        presented.push_back(master);
    }
    void appStackShowMenu(F2AppStackController&, bool) override { ++menus; }
    void appStackCannotPerformSegue(F2AppStackController&, const std::shared_ptr<F2Segue>& segue, bool) override {
        // The segue is only stored, never run, so a foreign segue's perform block does not execute
        // in these tests and pushed_ stays null.
        foreign.push_back(segue);
    }
    std::vector<std::shared_ptr<F2AppStackItem>> presented;
    std::vector<std::shared_ptr<F2Segue>> foreign;
    int menus = 0;
};

// A screen that may be shown in any orientation.
class TurningScreen : public F2ViewController {
public:
    using F2ViewController::F2ViewController;
    // Without this the root screen could keep the interface from following the harness into
    // landscape, which the rotation test needs as its starting point.
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return platform::InterfaceOrientationMask::All;
    }
};

// Fixture with a phone stack of the app News, a recording owner and a root screen on display.
// Segues made by pushingSegue() write what they see into pushed_, seenStack_ and seenNavigation_,
// so a test can compare what a segue held while running with what it holds afterwards.
class F2SegueRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell_frame_test::setStoredUser(4242, 7);
        context_ = F2UserContext::create({});
        app_ = std::make_shared<TestApp>(context_, "News");
        stack_ = std::static_pointer_cast<F2AppStackControllerPhone>(app_->appStack());
        // owner_ comes from its member initializer, so it is ready here; setting it before the
        // root screen means no presentation is missed.
        stack_->setDelegate(owner_);
        root_ = std::make_shared<TurningScreen>(context_);
        stack_->setViewController(root_, false);
        harness_.show(stack_);
    }

    // A segue that pushes a new screen on the navigation it is given.
    std::shared_ptr<F2Segue> pushingSegue(const std::string& appName) {
        auto segue = F2Segue::segueWithApp(appName);
        // The block captures the fixture, so the segue must not run after the test has ended. The
        // stack and navigation are copied out here because the segue lets go of both once it has
        // been performed.
        segue->setPerform([this](F2Segue& s) {
            pushed_ = std::make_shared<F2ViewController>(s.userContext());
            seenStack_ = s.appStack();
            seenNavigation_ = s.navigationController();
            s.appStack()->pushViewController(pushed_, s.animated());
        });
        return segue;
    }

    // Declared first and therefore destroyed last, after the context, stack and screens that live
    // in it.
    testing_support::ScreenHarness harness_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<TestApp> app_;
    std::shared_ptr<F2AppStackControllerPhone> stack_;
    std::shared_ptr<RecordingOwner> owner_ = std::make_shared<RecordingOwner>();
    std::shared_ptr<F2ViewController> root_;
    // Null until a pushing segue runs, which is how the tests tell a performed segue from a
    // refused one. Nothing resets it within a test, so a refusal has to be checked before any
    // segue succeeds.
    std::shared_ptr<F2ViewController> pushed_;
    std::shared_ptr<F2AppStackController> seenStack_;
    std::shared_ptr<platform::ui::NavigationController> seenNavigation_;
};

TEST_F(F2SegueRoadTest, OwnAppsSegueRunsOnTheStackAndKeepsNoScreens) {
    auto segue = pushingSegue("News");
    auto command = F2Command::create("IBM US Equity N", {}, {"N"});
    segue->setCommand(command);
    // Only the source screen is given; the stack, the navigation controller and the user context
    // are all found from it.
    F2ViewControllerSegue::performSegue(root_, segue, false);

    ASSERT_TRUE(pushed_);
    EXPECT_EQ(stack_->topViewController(), pushed_);
    EXPECT_EQ(seenStack_, stack_);
    EXPECT_EQ(seenNavigation_, stack_->navigationController());
    EXPECT_EQ(segue->userContext(), context_) << "taken from the source screen";
    // The links to screens are dropped after the run, while the user context and the command stay
    // readable. The copies taken in the perform block prove that the stack and navigation were set
    // while it ran.
    EXPECT_EQ(segue->source(), nullptr);
    EXPECT_EQ(segue->appStack(), nullptr);
    EXPECT_EQ(segue->navigationController(), nullptr);
    EXPECT_EQ(segue->command(), command);
    EXPECT_TRUE(stack_->hasInitialized());
    ASSERT_FALSE(owner_->presented.empty());
    EXPECT_EQ(owner_->presented.back(), pushed_->stackItem()) << "the new top screen's item is presented";
    EXPECT_TRUE(owner_->foreign.empty());
}

TEST_F(F2SegueRoadTest, ForeignSegueGoesToTheOwnerUnlessItMayRunAnywhere) {
    auto bound = pushingSegue("Markets");
    // Binds the segue to its own app. Without this call the segue for Markets would run on the
    // News stack, as the second half of the test shows.
    bound->setRequiresDefaultApp(true);
    F2ViewControllerSegue::performSegue(root_, bound, true);
    ASSERT_EQ(owner_->foreign.size(), 1u);
    EXPECT_EQ(owner_->foreign[0], bound);
    EXPECT_FALSE(pushed_) << "the owner runs it on the other app's stack";

    auto anywhere = pushingSegue("Markets");
    F2ViewControllerSegue::performSegue(root_, anywhere, false);
    EXPECT_TRUE(pushed_) << "a segue that may run in any stack runs here";
    // Still 1, so the segue that ran here was not handed to the owner as well.
    EXPECT_EQ(owner_->foreign.size(), 1u);
}

TEST_F(F2SegueRoadTest, PortraitOnlySegueTurnsTheDeviceOrIsRefusedWithTheAlert) {
    harness_.rotate(platform::DeviceOrientation::LandscapeLeft);
    ASSERT_TRUE(platform::ui::isLandscape(stack_->interfaceOrientation()));

    // The screen shown locks the orientation: the interface cannot turn back.
    root_->stackItem()->setLocksOrientation(true);
    // The lock was set on the item of a screen already showing; presenting the items again comes
    // before the segue, so the stack works with the locked state.
    stack_->presentStackItems();
    auto refused = pushingSegue("News");
    // Called on the stack itself, so the orientation check is tested without the search for a
    // stack from a source screen.
    stack_->performSegue(refused, false);
    EXPECT_FALSE(pushed_);
    ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts()[0]->title(), "Please rotate device to portrait orientation.");
    // Closes the alert so that it does not stay in front during the second half.
    harness_.tapAlertButton("OK");

    root_->stackItem()->setLocksOrientation(false);
    // Back to landscape with the lock off, so the only difference from the refused attempt is that
    // the interface may now turn.
    harness_.rotate(platform::DeviceOrientation::LandscapeLeft);
    auto turned = pushingSegue("News");
    stack_->performSegue(turned, false);
    EXPECT_TRUE(pushed_) << "the device turned to portrait and the segue ran";
    EXPECT_TRUE(platform::ui::isPortrait(stack_->interfaceOrientation()));
}

TEST_F(F2SegueRoadTest, AScreenInAPopoverPerformsOnThePopoversStackAndClosesIt) {
    auto content = std::make_shared<F2ViewController>(context_);
    // The popover points at this view, which must sit in the root's view first: content itself is
    // on no stack, and its stack is found through the anchor.
    auto anchor = platform::ui::View::create({20, 200, 40, 40});
    root_->view()->addSubview(anchor);
    auto popover = F2PopoverController::presentViewController(content, anchor, F2PopoverController::kAnyDirection, false);
    harness_.advance(1);
    ASSERT_EQ(F2PopoverController::visiblePopover(), popover);
    EXPECT_EQ(F2ViewControllerAppStack::appStack(content), stack_) << "the stack of the view it points at";

    // Performed from the screen inside the popover, yet the new screen must land on stack_ and not
    // in the popover.
    F2ViewControllerSegue::performSegue(content, pushingSegue("News"), false);
    harness_.advance(1);
    EXPECT_EQ(seenStack_, stack_);
    EXPECT_EQ(stack_->topViewController(), pushed_);
    EXPECT_EQ(F2PopoverController::visiblePopover(), nullptr) << "the popover closes first";
}

TEST_F(F2SegueRoadTest, DecidingWhereASegueMayRun) {
    struct Case {
        const char* label;
        bool requiresAppStack;
        bool requiresDefaultApp;
        const char* defaultApp;
        bool inStack;
        bool expected;
    };
    // Two conditions must both hold: a segue that requires a stack needs one, and a segue bound to
    // its app needs that app's stack. In the third case no stack is required, but with none given
    // there is no News stack to match, so the answer is false. In the last case Markets is not
    // bound and may run on the News stack.
    const Case cases[] = {
        {"new segue, no stack", true, false, "News", false, false},
        {"no stack needed", false, false, "News", false, true},
        {"no stack needed but bound to its app", false, true, "News", false, false},
        {"bound, another app's stack", true, true, "Markets", true, false},
        {"bound, its app's stack", true, true, "News", true, true},
        {"free, another app's stack", true, false, "Markets", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto segue = F2Segue::segueWithApp(c.defaultApp);
        segue->setRequiresAppStack(c.requiresAppStack);
        segue->setRequiresDefaultApp(c.requiresDefaultApp);
        EXPECT_EQ(segue->shouldPerformInAppStack(c.inStack ? stack_ : nullptr), c.expected);
    }

    // A shouldPerform block decides alone and sees the candidate stack only while it runs.
    auto decided = F2Segue::segueWithApp("Markets");
    std::shared_ptr<F2AppStackController> seen;
    // The block returns true for a segue to Markets on the News stack. The stack has to be copied
    // while the block runs, since appStack() is null again right after the decision.
    decided->setShouldPerform([&](F2Segue& s) {
        seen = s.appStack();
        return true;
    });
    EXPECT_TRUE(decided->shouldPerformInAppStack(stack_));
    EXPECT_EQ(seen, stack_);
    EXPECT_EQ(decided->appStack(), nullptr);
}

TEST_F(F2SegueRoadTest, OutsideAnyStackOnlyASegueThatNeedsNoneRuns) {
    // Never pushed or presented, so no stack can be found from it.
    auto loose = std::make_shared<F2ViewController>(context_);
    int runs = 0;
    auto needsStack = F2Segue::segueWithApp("News");
    needsStack->setPerform([&](F2Segue&) { ++runs; });
    F2ViewControllerSegue::performSegue(loose, needsStack, false);
    EXPECT_EQ(runs, 0);

    // The same segue is used again: being turned away did not use it up. With the requirement
    // lifted it runs once, carries the animated flag it was given and drops its source.
    needsStack->setRequiresAppStack(false);
    F2ViewControllerSegue::performSegue(loose, needsStack, true);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(needsStack->animated());
    EXPECT_EQ(needsStack->source(), nullptr);
}

TEST_F(F2SegueRoadTest, ASegueWithoutPerformBlockStillLetsGoOfItsScreens) {
    auto empty = F2Segue::segueWithApp("News");
    // With nothing to execute, the letting go cannot depend on the block. The stack still counts
    // as initialized afterwards, as it does after a segue that pushes.
    F2ViewControllerSegue::performSegue(root_, empty, false);
    EXPECT_EQ(empty->source(), nullptr);
    EXPECT_EQ(empty->appStack(), nullptr);
    EXPECT_EQ(empty->navigationController(), nullptr);
    EXPECT_TRUE(stack_->hasInitialized());
}

// A parser of the mnemonic "TOP" that opens a screen in the news app.
class TopParser : public F2CommandParser {
public:
    // The context is taken weakly, so a parser held by that context's command system does not keep
    // the context alive.
    TopParser(std::weak_ptr<F2UserContext> context, std::function<std::shared_ptr<F2Segue>()> make)
        : F2CommandParser(std::move(context), {"TOP"}), make_(std::move(make)) {}
    bool canParseCommand(const F2Command& command) override { return command.mnemonic() == "TOP"; }
    // Ignores the command's details and calls the factory each time, so each command gets a fresh
    // segue.
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>&) override { return make_(); }

private:
    std::function<std::shared_ptr<F2Segue>()> make_;
};

TEST_F(F2SegueRoadTest, CommandTextTypedOnAScreenRunsThroughTheUsersParsers) {
    context_->commandSystem()->registerParser(
        std::make_shared<TopParser>(context_, [this] { return pushingSegue("News"); }));

    // No parser accepts this text, so the call returns false and no segue is made. The check on
    // pushed_ must come before TOP is performed.
    EXPECT_FALSE(F2ViewControllerSegue::performCommand(root_, "NOPE", false));
    EXPECT_FALSE(pushed_);
    EXPECT_TRUE(F2ViewControllerSegue::canParseCommand(root_, "TOP"));
    EXPECT_TRUE(F2ViewControllerSegue::performCommand(root_, "TOP", false));
    ASSERT_TRUE(pushed_);
    EXPECT_EQ(stack_->topViewController(), pushed_);

    auto loose = std::make_shared<F2ViewController>(context_);
    // The parser knows TOP, so the null comes from the screen having no stack, not from the text.
    EXPECT_EQ(F2ViewControllerSegue::segueForCommand(loose, "TOP"), nullptr) << "outside any app stack";
}

TEST_F(F2SegueRoadTest, PhoneSeguesArePortraitOnly) {
    // The value 2 is the mask with just the portrait bit, 1 << 1. It is what a new segue starts
    // with, and why one performed in landscape first has to turn the interface or be refused.
    EXPECT_EQ(F2Segue::segueWithApp("News")->supportedInterfaceOrientations(), 2u);
}

}  // namespace

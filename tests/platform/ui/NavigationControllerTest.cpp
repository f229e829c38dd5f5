/*
 * Checks a navigation controller's stack and what follows from a change to it: the order of
 * appearance, containment and delegate calls, the contents of the bars, and the area left for the
 * screen. The logging controllers and the logging delegate write into one shared Log, so a test
 * sees their calls interleaved as they happened. showNavigation builds the stack and puts it on
 * screen, and tests often clear the log afterwards to keep just the step they look at. The
 * animation mode decides how a transition ends: by pumping the loop in Immediate mode, by moving
 * time forward in Timed mode.
 */
#include "platform/ui/NavigationController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControllerTestSupport.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationControllerDelegate.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/Toolbar.h"

namespace {

using controller_test::LoggingController;
using platform::ui::AppearState;
using platform::ui::NavigationController;
using platform::ui::Rect;
using platform::ui::ViewController;
using platform::ui::Window;
using Log = std::vector<std::string>;

class NavigationLoggingDelegate : public platform::ui::NavigationControllerDelegate {
public:
    explicit NavigationLoggingDelegate(Log& log) : log_(log) {}
    void willShowViewController(NavigationController& navigation, ViewController& controller, bool animated) override {
        std::string line = "delegate willShow " + name(controller) + (animated ? "(animated)" : "");
        // The suffix records that the edge swipe was in its Began state at the moment of the call.
        // Pushes and pops from code leave the line without it, so the swipe test can tell that
        // willShow came at the swipe's start.
        if (navigation.interactivePopGestureRecognizer()->state() == platform::ui::GestureState::Began) line += " [swipe began]";
        log_.push_back(line);
    }
    void didShowViewController(NavigationController&, ViewController& controller, bool animated) override {
        log_.push_back("delegate didShow " + name(controller) + (animated ? "(animated)" : ""));
    }

private:
    static std::string name(ViewController& controller) {
        // Controllers of other classes have no log name, so their class name takes its place.
        auto* logging = dynamic_cast<LoggingController*>(&controller);
        return logging ? logging->name() : controller.className();
    }
    Log& log_;
};

class NavigationControllerTest : public controller_test::ControllerTest {
public:
    // Declared ahead of navigation, delegate and window, so it is destroyed after them. The
    // delegate keeps a reference to it and must not outlive it.
    Log log;

protected:
    std::shared_ptr<LoggingController> make(const std::string& name) { return std::make_shared<LoggingController>(name, log); }

    // A navigation controller with `root`, on screen, its delegate logging.
    std::shared_ptr<NavigationController> showNavigation(const std::shared_ptr<ViewController>& root) {
        // The root gets its parent calls during create(), before the delegate is set, and the
        // delegate is in place before the window shows anything, so the first willShow is logged.
        // A second call, as in the tests with loops, replaces the three members with a new set.
        navigation = NavigationController::create(root);
        delegate = std::make_shared<NavigationLoggingDelegate>(log);
        navigation->setDelegate(delegate);
        window = showRoot(navigation);
        return navigation;
    }

    // Lets an animation end in the mode in use.
    void settle() {
        // In Timed mode the step of 1 is longer than the transitions tested here, so one call ends
        // them. In Immediate mode no time needs to pass, but the end is still queued on the loop.
        if (platform::ui::Animation::mode() == platform::ui::Animation::Mode::Timed) loop().advance(1);
        else loop().pump();
    }

    std::shared_ptr<NavigationController> navigation;
    std::shared_ptr<NavigationLoggingDelegate> delegate;
    std::shared_ptr<Window> window;
};

TEST_F(NavigationControllerTest, FirstAppearanceShowsTheRootWithDelegateCalls) {
    auto root = make("root");
    showNavigation(root);
    // Containment is finished while the controller is created, before any view exists. Showing it
    // then loads the view, and the delegate's two calls enclose the appearance calls.
    EXPECT_EQ(log, (Log{"root willMoveToParent(parent)", "root didMoveToParent(parent)", "root viewDidLoad", "delegate willShow root", "root viewWillAppear",
                        "root viewDidAppear", "delegate didShow root"}));
    // The bar sits under the status bar; the screen fills what is below it.
    EXPECT_EQ(navigation->navigationBar()->frame(), Rect(0, 20, 320, 44));
    // The bar ends at 20 + 44 = 64, and 568 - 64 leaves 504 for the screen. The root's own frame
    // starts at 0 because it is measured inside the area that is already moved down.
    EXPECT_EQ(navigation->contentFrame(), Rect(0, 64, 320, 504));
    EXPECT_EQ(root->view()->frame(), Rect(0, 0, 320, 504));
    EXPECT_TRUE(navigation->toolbar()->isHidden());
}

// The flag and the mode are separate: an animated change in Immediate mode still reports itself as
// animated, and it still ends later than the call that started it.
struct PushPopCase {
    const char* name;
    bool animated;
    platform::ui::Animation::Mode mode;
};

TEST_F(NavigationControllerTest, PushAndPopCallAppearanceDelegateAndContainmentInOrder) {
    const std::vector<PushPopCase> cases = {
        {"not animated", false, platform::ui::Animation::Mode::Immediate},
        {"animated, immediate mode", true, platform::ui::Animation::Mode::Immediate},
        {"animated, timed mode", true, platform::ui::Animation::Mode::Timed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ui::Animation::setMode(c.mode);
        log.clear();
        auto root = make("root");
        showNavigation(root);
        auto next = make("next");
        // Drops the lines of the root's first appearance, which would otherwise stand before those
        // of the push.
        log.clear();
        std::string a = c.animated ? "(animated)" : "";

        navigation->pushViewController(next, c.animated);
        EXPECT_EQ(navigation->topViewController(), next);
        EXPECT_EQ(navigation->viewControllers().size(), 2u);
        // The expected lines are split where an animated push pauses. The new screen is told of
        // its parent at the very start, but didMoveToParent waits until the transition has ended.
        Log started = {"next willMoveToParent(parent)", "next viewDidLoad", "delegate willShow next" + a,
                       "root viewWillDisappear" + a, "next viewWillAppear" + a};
        Log finished = {"root viewDidDisappear" + a, "next viewDidAppear" + a, "next didMoveToParent(parent)",
                        "delegate didShow next" + a};
        // Without animation the whole sequence is logged before push returns. With it, even in
        // Immediate mode, the first half alone is there until settle() runs the loop.
        if (c.animated) {
            EXPECT_EQ(log, started);
            EXPECT_TRUE(navigation->isTransitionInProgress());
            settle();
        }
        Log all = started;
        all.insert(all.end(), finished.begin(), finished.end());
        EXPECT_EQ(log, all);
        EXPECT_FALSE(navigation->isTransitionInProgress());
        // A covered screen's view is taken out of the hierarchy, though its controller stays on
        // the stack.
        EXPECT_EQ(root->view()->superview(), nullptr);
        EXPECT_EQ(next->view()->frame(), Rect(0, 0, 320, 504));
        EXPECT_EQ(navigation->navigationBar()->items().size(), 2u);
        // The root has no title in this test, so the button falls back to "Back".
        EXPECT_EQ(navigation->navigationBar()->backButton()->title(), "Back");

        log.clear();
        // The popped controller is returned at once, even while its transition is still running;
        // the log is complete after settle().
        auto popped = navigation->popViewController(c.animated);
        EXPECT_EQ(popped, next);
        settle();
        // The pop mirrors the push: willMoveToParent(null) opens the sequence, and
        // didMoveToParent(null) waits until the appearance calls are done.
        EXPECT_EQ(log, (Log{"next willMoveToParent(null)", "delegate willShow root" + a, "next viewWillDisappear" + a,
                            "root viewWillAppear" + a, "next viewDidDisappear" + a, "root viewDidAppear" + a,
                            "next didMoveToParent(null)", "delegate didShow root" + a}));
        EXPECT_EQ(next->parentViewController(), nullptr);
        EXPECT_EQ(navigation->childViewControllers().size(), 1u);
        EXPECT_EQ(navigation->popViewController(c.animated), nullptr) << "the root stays";
        // Each round shows a window of its own, so this one is hidden before the next is made.
        window->setHidden(true);
    }
}

TEST_F(NavigationControllerTest, PopToRootReturnsThePoppedScreensAndOnlyTheTopDisappears) {
    auto root = make("root");
    showNavigation(root);
    auto second = make("second");
    auto third = make("third");
    navigation->pushViewController(second, false);
    navigation->pushViewController(third, false);
    log.clear();
    auto popped = navigation->popToRootViewController(false);
    // Popped screens come back in stack order, from the bottom up, not in the order of leaving
    // from the top.
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{second, third}));
    // second was covered by third and had already disappeared, so it gets no appearance calls; it
    // just loses its parent.
    EXPECT_EQ(controller_test::linesWith(log, "Disappear"), (Log{"third viewWillDisappear", "third viewDidDisappear"}));
    EXPECT_EQ(controller_test::linesWith(log, "didMoveToParent"),
              (Log{"second didMoveToParent(null)", "third didMoveToParent(null)"}));
    EXPECT_TRUE(navigation->popToViewController(root, false).empty()) << "already the top";
    EXPECT_TRUE(navigation->popToViewController(second, false).empty()) << "not in the stack";
    // root is on the stack already, and a controller may stand there once, so pushing it again
    // throws.
    EXPECT_THROW(navigation->pushViewController(root, false), std::invalid_argument);
}

TEST_F(NavigationControllerTest, SetViewControllersKeepsSharedScreensAndReleasesTheOthers) {
    auto root = make("root");
    showNavigation(root);
    auto a = make("a");
    navigation->pushViewController(a, false);
    auto b = make("b");
    log.clear();
    // The stack goes from root, a to b, a. The top stays, root leaves, and b slips in beneath
    // without being shown.
    navigation->setViewControllers({b, a}, false);
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{b, a}));
    EXPECT_EQ(root->parentViewController(), nullptr);
    EXPECT_EQ(b->parentViewController(), navigation);
    EXPECT_EQ(a->appearState(), AppearState::Appeared) << "the top did not change";
    // Both willMove calls come before either didMove, and within each group the leaving screen
    // comes first. a keeps its parent and has no line at all.
    EXPECT_EQ(controller_test::linesWith(log, "Parent"),
              (Log{"root willMoveToParent(null)", "b willMoveToParent(parent)", "root didMoveToParent(null)",
                   "b didMoveToParent(parent)"}));
    EXPECT_EQ(navigation->navigationBar()->backItem(), b->navigationItem());
}

TEST_F(NavigationControllerTest, ChangesDuringATransitionCatchUpWhenItEnds) {
    // With Immediate mode there would be no span of time to catch the second push in; Timed mode
    // keeps the first transition running until the loop is advanced.
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    auto root = make("root");
    showNavigation(root);
    auto first = make("first");
    auto second = make("second");
    navigation->pushViewController(first, true);
    navigation->pushViewController(second, true);
    // The stack changes at once although the screen does not: the controllers on it and the views
    // shown differ until the transition ends.
    EXPECT_EQ(navigation->topViewController(), second);
    EXPECT_EQ(second->appearState(), AppearState::Disappeared) << "waits for the running transition";
    loop().advance(1);
    EXPECT_EQ(second->appearState(), AppearState::Appeared);
    EXPECT_EQ(first->appearState(), AppearState::Disappeared);
    // first appears with animation but leaves without it, although second was pushed animated: the
    // waiting change is carried out as a plain switch. first still gets its full pair of appear
    // calls before its disappear calls.
    EXPECT_EQ(controller_test::linesWith(log, "first view"),
              (Log{"first viewDidLoad", "first viewWillAppear(animated)", "first viewDidAppear(animated)",
                   "first viewWillDisappear", "first viewDidDisappear"}));
    EXPECT_EQ(controller_test::linesWith(log, "didMoveToParent"),
              (Log{"root didMoveToParent(parent)", "first didMoveToParent(parent)", "second didMoveToParent(parent)"}));
}

TEST_F(NavigationControllerTest, BackButtonPopsTheScreen) {
    auto root = make("root");
    root->setTitle("Markets");
    showNavigation(root);
    auto next = make("next");
    navigation->pushViewController(next, false);
    auto back = navigation->navigationBar()->backButton();
    ASSERT_TRUE(back);
    // The button takes its title from the screen beneath, not from the one on top.
    EXPECT_EQ(back->title(), "Markets");
    tap(back);
    loop().pump();
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(navigation->navigationBar()->items().size(), 1u);
    // One item on the bar means there is nothing to go back to, so the button is gone and the
    // root's title is shown again.
    EXPECT_EQ(navigation->navigationBar()->backButton(), nullptr);
    EXPECT_EQ(navigation->navigationBar()->displayedTitle(), "Markets");
    EXPECT_EQ(root->appearState(), AppearState::Appeared);
}

// A back title shows whole while the bar has room for it and the title; without room it becomes
// "Back", and whole again when the bar is wider. An item of a fixed width shows its whole title.
TEST_F(NavigationControllerTest, BackTitlesShortenOnlyWithoutRoomAndThenToBack) {
    auto root = make("root");
    root->setTitle("Notifications and Their Senders");
    showNavigation(root);
    auto next = make("next");
    next->setTitle("Message Alerts for Every Folder");
    navigation->pushViewController(next, false);
    auto bar = navigation->navigationBar();
    const auto backTitle = [&] { return bar->backButton() ? bar->backButton()->title() : std::string("(none)"); };
    // Both frames are set by hand so that the bar gets the width under test. The ASSERT leaves the
    // lambda alone, not the test, and requires it to return void.
    const auto widen = [&](double width) {
        window->setFrame({0, 0, width, 1024});
        navigation->view()->setFrame({0, 0, width, 1024});
        window->layoutIfNeeded();
        ASSERT_EQ(bar->frame().width(), width);
    };
    widen(768);
    EXPECT_EQ(backTitle(), "Notifications and Their Senders") << "room for both";
    // The text alone would not show clipping, so the button must also be at least as wide as its
    // content asks for.
    EXPECT_GE(bar->backButton()->frame().width(), bar->backButton()->intrinsicContentSize().width);
    widen(320);
    EXPECT_EQ(backTitle(), "Back");
    // Going wide again proves that shortening did not overwrite the stored title.
    widen(768);
    EXPECT_EQ(backTitle(), "Notifications and Their Senders");

    auto master = platform::ui::BarButtonItem::create("Inbox (22)");
    master->setWidth(50);
    next->navigationItem()->setLeftBarButtonItem(master);
    // Without this flag the left item would take the back button's place and would not have to
    // share the room with it.
    next->navigationItem()->setLeftItemsSupplementBackButton(true);
    bar->layoutIfNeeded();
    ASSERT_EQ(bar->leftItemViews().size(), 1u);
    auto item = std::dynamic_pointer_cast<platform::ui::ActionButtonView>(bar->leftItemViews().front());
    ASSERT_TRUE(item);
    // The width of 50 set above is no upper limit: an item whose title needs more must get more.
    EXPECT_GE(item->frame().width(), item->intrinsicContentSize().width) << "the whole title, not \"In…\"";
}

TEST_F(NavigationControllerTest, BarShowsItemsOfTheTopScreenAndFollowsTheirChanges) {
    auto root = make("root");
    showNavigation(root);
    int taps = 0;
    auto add = platform::ui::BarButtonItem::createWithSystemItem(platform::ui::BarButtonSystemItem::Add,
                                                                  [&](platform::ui::BarButtonItem&) { ++taps; });
    // The items change while the screen is already showing, so the bar has to follow the
    // navigation item without a push or a pop.
    root->navigationItem()->setRightBarButtonItem(add);
    root->setTitle("Watchlist");
    auto bar = navigation->navigationBar();
    ASSERT_EQ(bar->rightItemViews().size(), 1u);
    EXPECT_EQ(bar->displayedTitle(), "Watchlist");
    tap(bar->rightItemViews().front());
    EXPECT_EQ(taps, 1);
    add->setEnabled(false);
    tap(bar->rightItemViews().front());
    EXPECT_EQ(taps, 1) << "a disabled item does nothing";

    // A left item replaces the back button unless it supplements it.
    auto next = make("next");
    auto cancel = platform::ui::BarButtonItem::createWithSystemItem(platform::ui::BarButtonSystemItem::Cancel);
    next->navigationItem()->setLeftBarButtonItem(cancel);
    navigation->pushViewController(next, false);
    EXPECT_EQ(bar->backButton(), nullptr);
    next->navigationItem()->setLeftItemsSupplementBackButton(true);
    EXPECT_TRUE(bar->backButton());
    // The three steps show which setting wins: a left item hides the back button, supplementing
    // brings it back, and hidesBackButton overrules both.
    next->navigationItem()->setHidesBackButton(true);
    EXPECT_EQ(bar->backButton(), nullptr);
}

// A view whose content sits in from its frame, as an item with a shadow or a wide touch area.
class InsetItemView : public platform::ui::View {
public:
    InsetItemView(double width, platform::ui::EdgeInsets insets) : View(Rect(0, 0, width, 30)), insets_(insets) {}
    // The alignment rectangle is the frame less these insets, and the bar is expected to line
    // items up by that rectangle.
    platform::ui::EdgeInsets alignmentRectInsets() const override { return insets_; }

private:
    platform::ui::EdgeInsets insets_;
};

TEST_F(NavigationControllerTest, ItemViewsLineUpByTheirAlignmentRectanglesInsideTheBar) {
    struct Case {
        const char* what;
        bool right;
        platform::ui::EdgeInsets insets;
        double shift;  // of the frame against a view without insets; + is rightwards
    };
    // A plain left item starts at x = 8. With a left inset of 4 the frame moves to 4, and its
    // alignment rectangle begins at 4 + 4 = 8 as before. An inset of 12 would need x = -4, so the
    // frame stops at 0, a shift of -8.
    const Case cases[] = {
        {"a left inset moves a left item out by it", false, {0, 4, 0, 0}, -4},
        {"a right inset moves a right item out by it", true, {0, 0, 0, 6}, 6},
        {"a right inset on a left item changes nothing of its place", false, {0, 0, 0, 6}, 0},
        {"a left inset wider than the margin stops at the bar's left edge", false, {0, 12, 0, 0}, -8},
        {"a right inset wider than the margin stops at the bar's right edge", true, {0, 0, 0, 16}, 8},
    };
    auto root = make("root");
    showNavigation(root);
    auto bar = navigation->navigationBar();
    const auto place = [&](bool right, platform::ui::EdgeInsets insets) {
        auto view = std::make_shared<InsetItemView>(40, insets);
        auto item = platform::ui::BarButtonItem::createWithCustomView(view);
        // A plain neighbour further in shows where the item's alignment rectangle ends.
        auto neighbour = platform::ui::BarButtonItem::createWithCustomView(std::make_shared<InsetItemView>(30, platform::ui::EdgeInsets{}));
        // Both sides are emptied, since an earlier call may have filled the other one.
        root->navigationItem()->setLeftBarButtonItems({});
        root->navigationItem()->setRightBarButtonItems({});
        if (right) {
            // On both sides the first item of the list is the outermost, so the view under test
            // lies next to the bar's edge and the neighbour further in.
            root->navigationItem()->setRightBarButtonItems({item, neighbour});
        } else {
            root->navigationItem()->setLeftBarButtonItems({item, neighbour});
        }
        // The frames hold their new values after layout, so they must not be read before it.
        bar->layoutIfNeeded();
        return std::pair{view->frame(), neighbour->customView()->frame()};
    };
    for (const auto& c : cases) {
        // The same arrangement without insets gives the base for comparison, so the bar's margin
        // and spacing need not be written into the test.
        const auto [plain, plainNeighbour] = place(c.right, {});
        const auto [frame, neighbour] = place(c.right, c.insets);
        EXPECT_DOUBLE_EQ(frame.x() - plain.x(), c.shift) << c.what;
        EXPECT_GE(frame.x(), 0) << c.what;
        EXPECT_LE(frame.maxX(), bar->bounds().width()) << c.what;
        // The neighbour keeps the bar's spacing from the alignment rectangle, not from the frame.
        const double inner = c.right ? c.insets.left : c.insets.right;
        const double alignedEdgeShift = frame.x() - plain.x() + (c.right ? inner : -inner);
        EXPECT_DOUBLE_EQ(neighbour.x() - plainNeighbour.x(), alignedEdgeShift) << c.what;
    }
}

TEST_F(NavigationControllerTest, InteractivePopCompletesOrCancelsWithTheFinger) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "completed" : "cancelled");
        log.clear();
        auto root = make("root");
        showNavigation(root);
        auto top = make("top");
        navigation->pushViewController(top, false);
        log.clear();

        // The finger starts 5 points from the left edge, where the swipe is recognised. The move
        // to 30 is enough to begin the interactive pop.
        screen_test::Finger finger(window, {5, 300});
        loop().advance(0.05);
        finger.moveTo({30, 300});
        EXPECT_TRUE(navigation->isInteractiveTransition());
        // The stack already counts the top screen as gone while the finger is down, so a cancelled
        // swipe has to put it back.
        EXPECT_EQ(navigation->topViewController(), root);
        EXPECT_EQ(log.front(), "top willMoveToParent(null)");
        EXPECT_EQ(controller_test::linesWith(log, "delegate"), (Log{"delegate willShow root(animated) [swipe began]"}));
        loop().advance(0.5);
        // The two ends are far apart: 250 is more than three quarters of the 320 points of width,
        // 60 less than a fifth. The place where the finger lifts thus leads to one outcome or the
        // other.
        finger.moveTo({complete ? 250.0 : 60.0, 300});
        EXPECT_GT(navigation->interactiveProgress(), 0);
        loop().advance(0.5);
        finger.lift();
        loop().pump();
        EXPECT_FALSE(navigation->isTransitionInProgress());
        if (complete) {
            EXPECT_EQ(navigation->viewControllers().size(), 1u);
            EXPECT_EQ(root->appearState(), AppearState::Appeared);
            EXPECT_EQ(top->appearState(), AppearState::Disappeared);
            EXPECT_EQ(top->parentViewController(), nullptr);
            EXPECT_EQ(controller_test::linesWith(log, "delegate").back(), "delegate didShow root(animated)");
        } else {
            EXPECT_EQ(navigation->viewControllers().size(), 2u);
            EXPECT_EQ(navigation->topViewController(), top);
            EXPECT_EQ(top->appearState(), AppearState::Appeared);
            EXPECT_EQ(root->appearState(), AppearState::Disappeared);
            EXPECT_EQ(top->parentViewController(), navigation);
            // The mark set when the swipe began must be cleared on cancelling, or the screen would
            // go on looking as if it were leaving its parent.
            EXPECT_FALSE(top->isMovingFromParentViewController());
            EXPECT_EQ(controller_test::linesWith(log, "delegate").size(), 1u) << "no didShow for a cancelled swipe";
            // The root had begun to appear, so it is led back through both disappear calls. It
            // gets no viewDidAppear, because it did not fully arrive.
            EXPECT_EQ(controller_test::linesWith(log, "root view"),
                      (Log{"root viewWillAppear(animated)", "root viewWillDisappear(animated)", "root viewDidDisappear(animated)"}));
            EXPECT_EQ(navigation->navigationBar()->items().size(), 2u);
            // contentFrame is (0, 64, 320, 504); taking off its own 64 gives (0, 0, 320, 504). The
            // screen must be back there with no sideways shift left over from the swipe.
            EXPECT_EQ(top->view()->frame(), navigation->contentFrame().offsetBy(0, -navigation->contentFrame().minY()));
        }
        window->setHidden(true);
    }
}

TEST_F(NavigationControllerTest, OffScreenChangesWaitForTheNextAppearance) {
    auto root = make("root");
    navigation = NavigationController::create(root);
    delegate = std::make_shared<NavigationLoggingDelegate>(log);
    navigation->setDelegate(delegate);
    auto next = make("next");
    log.clear();
    navigation->pushViewController(next, true);
    // With no window there is nothing to animate, so both parent calls come at once, no view is
    // loaded and the delegate hears nothing yet.
    EXPECT_EQ(log, (Log{"next willMoveToParent(parent)", "next didMoveToParent(parent)"}));
    log.clear();
    window = showRoot(navigation);
    // The first appearance goes straight to the current top. No line says animated, although the
    // push asked for it.
    EXPECT_EQ(log, (Log{"next viewDidLoad", "delegate willShow next", "next viewWillAppear", "next viewDidAppear",
                        "delegate didShow next"}));
    // The root was covered before anything was shown, so its view is not needed and must not be
    // loaded.
    EXPECT_FALSE(root->isViewLoaded());
}

TEST_F(NavigationControllerTest, ABarChangedOutOfAWindowShowsItsItemsOnceInOne) {
    auto root = make("root");
    root->setTitle("Watchlist");
    navigation = NavigationController::create(root);
    auto next = make("next");
    next->setTitle("Detail");
    navigation->pushViewController(next, false);
    // Set while the bar is in no window, so the change has to be kept until the bar is shown.
    next->navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::create("Edit"));
    window = showRoot(navigation);
    auto bar = navigation->navigationBar();
    ASSERT_TRUE(bar->backButton());
    EXPECT_EQ(bar->backButton()->title(), "Watchlist");
    ASSERT_EQ(bar->rightItemViews().size(), 1u);
    EXPECT_TRUE(bar->titleView());

    // Taken off the screen and changed: laid out there (as a picture taken off screen is), it shows
    // the items of then, and again once back on screen.
    navigation->view()->removeFromSuperview();
    next->navigationItem()->setRightBarButtonItem(nullptr);
    next->navigationItem()->setHidesBackButton(true);
    // Layout is forced on a view that is in no window, and the bar must take up the waiting
    // changes here as well.
    navigation->view()->layoutIfNeeded();
    EXPECT_TRUE(bar->rightItemViews().empty());
    EXPECT_EQ(bar->backButton(), nullptr);
    // Asked for its views while still off screen and not laid out, it answers with the items of now.
    next->navigationItem()->setHidesBackButton(false);
    // No layout call stands between the change and this question, so asking for the button has to
    // bring the bar up to date by itself.
    ASSERT_TRUE(bar->backButton());
    EXPECT_EQ(bar->backButton()->title(), "Watchlist");
    window->addSubview(navigation->view());
    // Returning to the window must not bring back the removed "Edit" item from the bar's earlier
    // state.
    EXPECT_TRUE(bar->rightItemViews().empty());
    ASSERT_TRUE(bar->backButton());
    EXPECT_EQ(bar->backButton()->title(), "Watchlist");
}

TEST_F(NavigationControllerTest, HiddenBarsAndToolbarMoveTheContent) {
    auto root = make("root");
    int taps = 0;
    root->setToolbarItems({platform::ui::BarButtonItem::flexibleSpace(),
                           platform::ui::BarButtonItem::create("Refresh", platform::ui::BarButtonItemStyle::Plain,
                                                               [&](platform::ui::BarButtonItem&) { ++taps; })});
    showNavigation(root);
    navigation->setToolbarHidden(false, false);
    // The toolbar takes 44 points at the bottom: 504 - 44 = 460. The top edge stays at 64.
    EXPECT_EQ(navigation->contentFrame(), Rect(0, 64, 320, 460));
    auto toolbar = navigation->toolbar();
    // Two items were given but one view is expected, since a flexible space takes up room without
    // having a view.
    ASSERT_EQ(toolbar->itemViews().size(), 1u);
    EXPECT_NEAR(toolbar->itemViews().front()->frame().maxX(), 320 - platform::ui::Toolbar::kMargin, 0.01)
        << "the flexible space pushes the button to the right";
    tap(toolbar->itemViews().front());
    EXPECT_EQ(taps, 1);

    // Switched on this late so that the steps above finish at once and just the hiding of the bar
    // takes time.
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    navigation->setNavigationBarHidden(true, true);
    // The content area jumps to its final size as soon as hiding starts: it begins at 0 and is 568
    // - 44 = 524 high, with the toolbar still in place.
    EXPECT_EQ(navigation->contentFrame(), Rect(0, 0, 320, 524));
    EXPECT_FALSE(navigation->navigationBar()->isHidden()) << "slides away first";
    // Time moves by exactly the length of the animation, at the end of which the bar must be
    // marked hidden.
    loop().advance(NavigationController::kHideShowBarDuration);
    EXPECT_TRUE(navigation->navigationBar()->isHidden());
    EXPECT_EQ(root->view()->frame(), Rect(0, 0, 320, 524));
}

}  // namespace

/*
 * Checks the life cycle of view controllers: appearing and disappearing, being contained in one
 * another, and being presented and dismissed. Logging controllers write their callbacks into the
 * one log of the fixture, so the lines of several controllers stand in the order they were called.
 * A test usually clears the log just before the step it examines, then compares the whole list,
 * which also catches extra calls. Animated transitions finish only when the test moves the run
 * loop on.
 */
#include "platform/ui/ViewController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ControllerTestSupport.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ModalPresentation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Transition.h"

namespace {

using controller_test::linesWith;
using controller_test::LoggingController;
using platform::Device;
using platform::ui::AppearState;
using platform::ui::ModalPresentationStyle;
using platform::ui::ModalTransitionStyle;
using platform::ui::Rect;
using platform::ui::View;
using platform::ui::ViewController;
using platform::ui::Window;
using Log = std::vector<std::string>;

// Keeps only the appearance lines of a log.
Log appearanceOf(const Log& log) {
    Log lines;
    for (const auto& line : log) {
        // Both spellings are needed because the search is case-sensitive: "viewWillDisappear"
        // contains "appear" in lower case and would be missed by "Appear" alone.
        if (line.find("Appear") != std::string::npos || line.find("Disappear") != std::string::npos) lines.push_back(line);
    }
    return lines;
}

// A container that forwards appearance to its children by hand.
class ManualContainer : public LoggingController {
public:
    using LoggingController::LoggingController;
    // Returning false hands the job to the container: its children get no appearance calls unless
    // someone begins and ends their transitions.
    bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }
};

// Records isMovingToParentViewController / isBeingPresented as seen in viewWillAppear.
class FlagController : public ViewController {
public:
    // The flags are copied during the callbacks because the controller clears the moving flags
    // once the transition is over, so asking afterwards would always give false.
    bool movingToParent = false;
    bool beingPresented = false;
    bool movingFromParent = false;
    bool beingDismissed = false;
    void viewWillAppear(bool) override {
        movingToParent = isMovingToParentViewController();
        beingPresented = isBeingPresented();
    }
    void viewWillDisappear(bool) override {
        movingFromParent = isMovingFromParentViewController();
        beingDismissed = isBeingDismissed();
    }
};

class ViewControllerTest : public controller_test::ControllerTest {
public:
    // Public because the table's lambdas reach it through a ViewControllerTest reference. They are
    // written inside a derived test class, which may not touch a protected member through a
    // reference to its base.
    Log log;

protected:

    std::shared_ptr<LoggingController> make(const std::string& name) { return std::make_shared<LoggingController>(name, log); }

    // Adds `child` to `parent` the way containers do: add, view in place, did move.
    static void embed(const std::shared_ptr<ViewController>& parent, const std::shared_ptr<ViewController>& child) {
        // This call sends willMoveToParentViewController itself, but didMove is left to the
        // caller, at the end. The first access to the child's view loads it, so viewDidLoad falls
        // between the two.
        parent->addChildViewController(child);
        child->view()->setFrame(Rect(0, 0, 100, 100));
        // If the parent is on screen, adding the view is what makes the child appear, so its
        // appearance calls come before didMove.
        parent->view()->addSubview(child->view());
        child->didMoveToParentViewController(parent);
    }
};

// --- Appearance through containment.

struct ContainmentCase {
    const char* name;
    // The window is passed by reference so that the action can hand it back and it stays alive
    // until the log has been compared.
    std::function<void(ViewControllerTest&, std::shared_ptr<ViewController>& root, std::shared_ptr<ViewController>& child,
                       std::shared_ptr<Window>& window)>
        act;
    // The first entry also chooses the filter: if it does not mention the parent, only appearance
    // lines are compared.
    Log expected;
};

TEST_F(ViewControllerTest, AppearanceFollowsContainmentAndWindows) {
    const std::vector<ContainmentCase> cases = {
        {"root with a child shown in a window",
         [](ViewControllerTest& t, auto& root, auto& child, auto& window) {
             embed(root, child);
             // Drops the containment and loading lines from embedding, which happens here before
             // anything is on screen.
             t.log.clear();
             window = showRoot(root);
         },
         {"root viewWillAppear", "child viewWillAppear", "root viewDidAppear", "child viewDidAppear"}},
        {"child added to a parent on screen",
         [](ViewControllerTest& t, auto& root, auto& child, auto& window) {
             window = showRoot(root);
             t.log.clear();
             embed(root, child);
         },
         {"child willMoveToParent(parent)", "child viewDidLoad", "child viewWillAppear", "child viewDidAppear",
          "child didMoveToParent(parent)"}},
        {"child removed from a parent on screen",
         [](ViewControllerTest& t, auto& root, auto& child, auto& window) {
             embed(root, child);
             window = showRoot(root);
             t.log.clear();
             // Removal mirrors adding: here the caller announces the move with null, and
             // removeFromParentViewController sends didMove. Taking the view out in between gives
             // the disappearance calls their place in the middle.
             child->willMoveToParentViewController(nullptr);
             child->view()->removeFromSuperview();
             child->removeFromParentViewController();
         },
         {"child willMoveToParent(null)", "child viewWillDisappear", "child viewDidDisappear", "child didMoveToParent(null)"}},
        {"root leaving its window takes its child along",
         [](ViewControllerTest& t, auto& root, auto& child, auto& window) {
             embed(root, child);
             window = showRoot(root);
             t.log.clear();
             // Only the root's view is touched. The child's calls come from the root passing its
             // own on, parent first in both the will and the did phase.
             root->view()->removeFromSuperview();
         },
         {"root viewWillDisappear", "child viewWillDisappear", "root viewDidDisappear", "child viewDidDisappear"}},
        {"child of a parent off screen waits for the parent",
         [](ViewControllerTest& t, auto& root, auto& child, auto& window) {
             embed(root, child);
             t.log.clear();
             // The window is made visible while still empty, so the appearance is set off by
             // adding the root's view, not by showing the window.
             window = Window::create();
             window->makeKeyAndVisible();
             window->addSubview(root->view());
         },
         {"root viewWillAppear", "child viewWillAppear", "root viewDidAppear", "child viewDidAppear"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        std::shared_ptr<ViewController> root = make("root");
        std::shared_ptr<ViewController> child = make("child");
        std::shared_ptr<Window> window;
        c.act(*this, root, child, window);
        Log relevant;
        for (const auto& line : log) {
            if (line.find("Appear") != std::string::npos || line.find("Disappear") != std::string::npos ||
                line.find("Parent") != std::string::npos || line.find("viewDidLoad") != std::string::npos) {
                relevant.push_back(line);
            }
        }
        // Cases about appearance alone lose their containment and loading lines here, so their
        // expected lists can leave those out.
        if (c.expected.front().find("Parent") == std::string::npos) relevant = appearanceOf(relevant);
        EXPECT_EQ(relevant, c.expected);
        // The next case shows a window of its own, so this one is taken off screen first.
        if (window) window->setHidden(true);
    }
}

TEST_F(ViewControllerTest, ManualForwardingLeavesChildrenToTheContainer) {
    auto container = std::make_shared<ManualContainer>("container", log);
    auto child = make("child");
    embed(container, child);
    log.clear();
    auto window = showRoot(container);
    EXPECT_EQ(appearanceOf(log), (Log{"container viewWillAppear", "container viewDidAppear"}));
    // The child's view is in the window by now, yet its state has not moved: the state follows the
    // transitions, not the view hierarchy.
    EXPECT_EQ(child->appearState(), AppearState::Disappeared);

    log.clear();
    // The two arguments are appearing and animated. The end call takes no arguments and still logs
    // "(animated)", so the value given at the beginning is kept until then.
    child->beginAppearanceTransition(true, true);
    EXPECT_EQ(child->appearState(), AppearState::Appearing);
    child->endAppearanceTransition();
    child->endAppearanceTransition();  // no transition left: nothing
    EXPECT_EQ(log, (Log{"child viewWillAppear(animated)", "child viewDidAppear(animated)"}));

    // Adding another child's view to the visible container does not make it appear either.
    auto other = make("other");
    log.clear();
    embed(container, other);
    EXPECT_EQ(appearanceOf(log), Log{});
}

// Four begins and one end leave three log lines. The first logs willAppear, the second changes
// nothing, and the third turns round and logs willDisappear without any didAppear. The end
// completes the later direction with didDisappear, and the last begin finds the controller already
// gone.
TEST_F(ViewControllerTest, OppositeBeginReversesATransitionAndRepeatsAreIgnored) {
    auto controller = make("c");
    controller->beginAppearanceTransition(true, true);
    controller->beginAppearanceTransition(true, true);  // already appearing
    controller->beginAppearanceTransition(false, true);  // cancelled on the way
    controller->endAppearanceTransition();
    controller->beginAppearanceTransition(false, false);  // already gone
    EXPECT_EQ(log, (Log{"c viewWillAppear(animated)", "c viewWillDisappear(animated)", "c viewDidDisappear(animated)"}));
    EXPECT_EQ(controller->appearState(), AppearState::Disappeared);
}

TEST_F(ViewControllerTest, MovingFlagsAreSetDuringContainmentAppearance) {
    auto root = make("root");
    auto window = showRoot(root);
    auto child = std::make_shared<FlagController>();
    embed(root, child);
    // The value seen inside viewWillAppear, whereas the next line asks the controller itself after
    // the move is finished.
    EXPECT_TRUE(child->movingToParent);
    EXPECT_FALSE(child->isMovingToParentViewController()) << "cleared once it has appeared";

    child->willMoveToParentViewController(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
    EXPECT_TRUE(child->movingFromParent);
    EXPECT_FALSE(child->isMovingFromParentViewController());
    EXPECT_EQ(child->parentViewController(), nullptr);
    EXPECT_TRUE(root->childViewControllers().empty());
}

TEST_F(ViewControllerTest, AddingAChildTakesItFromItsFormerParent) {
    auto first = make("first");
    auto second = make("second");
    auto child = make("child");
    first->addChildViewController(child);
    second->addChildViewController(child);
    EXPECT_TRUE(first->childViewControllers().empty());
    EXPECT_EQ(second->childViewControllers().size(), 1u);
    EXPECT_EQ(child->parentViewController(), second);
    // The second add first detaches the child from its old parent, which sends didMove with null
    // but no willMove with null, and then announces the new parent. No didMove for either parent
    // appears because the test adds the child without the final call that embed makes.
    EXPECT_EQ(linesWith(log, "Parent"),
              (Log{"child willMoveToParent(parent)", "child didMoveToParent(null)", "child willMoveToParent(parent)"}));
}

// --- Modal presentation.

struct PresentationCase {
    const char* name;
    Device::Idiom idiom;
    ModalPresentationStyle style;
    // Whether the presenter's view is taken out of the window, which also decides if it gets
    // disappearance calls. Styles that leave it visible behind the modal have false here.
    bool presenterLeaves;
};

TEST_F(ViewControllerTest, PresentationAndDismissalCallAppearanceInOrder) {
    const std::vector<PresentationCase> cases = {
        {"full screen", Device::Idiom::Phone, ModalPresentationStyle::FullScreen, true},
        {"form sheet on a phone covers", Device::Idiom::Phone, ModalPresentationStyle::FormSheet, true},
        {"form sheet on a pad", Device::Idiom::Pad, ModalPresentationStyle::FormSheet, false},
        {"over full screen", Device::Idiom::Phone, ModalPresentationStyle::OverFullScreen, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before presenting because the same form sheet style covers the screen on a phone but
        // leaves the presenter in place on a pad.
        Device::current().setIdiom(c.idiom);
        log.clear();
        auto root = make("root");
        auto child = make("child");
        embed(root, child);
        auto window = showRoot(root);
        auto presented = make("modal");
        presented->setModalPresentationStyle(c.style);
        log.clear();
        bool completed = false;
        // Asked of the child on purpose: the root ends up as the presenter, but the child still
        // reports the modal as its presented controller.
        child->presentViewController(presented, false, [&] { completed = true; });
        EXPECT_TRUE(completed);
        EXPECT_EQ(presented->presentingViewController(), root) << "the outermost ancestor presents";
        EXPECT_EQ(child->presentedViewController(), presented);
        Log expected;
        // All will calls come before the first did call, and the side that leaves is told before
        // the side that arrives. Within the leaving side the root comes before its child.
        if (c.presenterLeaves) expected = {"root viewWillDisappear", "child viewWillDisappear", "modal viewWillAppear",
                                           "root viewDidDisappear", "child viewDidDisappear", "modal viewDidAppear"};
        else expected = {"modal viewWillAppear", "modal viewDidAppear"};
        EXPECT_EQ(appearanceOf(log), expected);
        // A presenter that leaves has no window, and one that stays has one, so the two truth
        // values must be opposite.
        EXPECT_EQ(root->view()->window() != nullptr, !c.presenterLeaves);
        EXPECT_EQ(presented->view()->window(), window);

        log.clear();
        completed = false;
        // Sent to the modal itself, not to its presenter. The dismissal works from either end, as
        // the animated test below asks the presenter.
        presented->dismissViewController(false, [&] { completed = true; });
        EXPECT_TRUE(completed);
        if (c.presenterLeaves) expected = {"modal viewWillDisappear", "root viewWillAppear", "child viewWillAppear",
                                           "modal viewDidDisappear", "root viewDidAppear", "child viewDidAppear"};
        else expected = {"modal viewWillDisappear", "modal viewDidDisappear"};
        EXPECT_EQ(appearanceOf(log), expected);
        EXPECT_EQ(root->presentedViewController(), nullptr);
        EXPECT_EQ(presented->presentingViewController(), nullptr);
        EXPECT_EQ(root->view()->window(), window);
        // The root's view was out of the window in the covering cases, so its frame has to be
        // restored along with its place.
        EXPECT_EQ(root->view()->frame(), window->bounds());
        EXPECT_EQ(presented->view()->window(), nullptr);
        window->setHidden(true);
    }
}

TEST_F(ViewControllerTest, AnimatedPresentationCompletesWithTheAnimationInBothModes) {
    for (auto mode : {platform::ui::Animation::Mode::Immediate, platform::ui::Animation::Mode::Timed}) {
        SCOPED_TRACE(mode == platform::ui::Animation::Mode::Timed ? "timed" : "immediate");
        platform::ui::Animation::setMode(mode);
        log.clear();
        auto root = make("root");
        auto window = showRoot(root);
        log.clear();
        auto presented = std::make_shared<FlagController>();
        // A counter instead of a flag: the refused presentation below would add 100, so a final
        // value of 1 proves that its completion never ran and that the accepted one ran exactly
        // once.
        int completions = 0;
        root->presentViewController(presented, true, [&] { ++completions; });
        EXPECT_TRUE(presented->beingPresented);
        // Even in immediate mode the completion waits for the run loop and is not called from
        // inside presentViewController.
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(root->appearState(), AppearState::Disappearing);
        // The platform refuses a second presentation while one is under way.
        root->presentViewController(make("second"), false, [&] { completions += 100; });
        if (mode == platform::ui::Animation::Mode::Timed) {
            // Half the duration must not be enough. The full duration added next makes 1.5 in
            // total, safely beyond the end.
            loop().advance(platform::ui::ModalPresentation::kTransitionDuration / 2);
            EXPECT_EQ(completions, 0);
            loop().advance(platform::ui::ModalPresentation::kTransitionDuration);
        } else {
            loop().pump();
        }
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(presented->appearState(), AppearState::Appeared);
        EXPECT_EQ(root->appearState(), AppearState::Disappeared);
        // The modal is a FlagController, which writes no log, so only the root's lines can show
        // up.
        EXPECT_EQ(appearanceOf(log), (Log{"root viewWillDisappear(animated)", "root viewDidDisappear(animated)"}));
        EXPECT_EQ(presented->view()->frame(), window->bounds()) << "slid into place";

        root->dismissViewController(true, [&] { ++completions; });
        EXPECT_TRUE(presented->beingDismissed);
        if (mode == platform::ui::Animation::Mode::Timed) loop().advance(1);
        else loop().pump();
        EXPECT_EQ(completions, 2);
        EXPECT_EQ(root->appearState(), AppearState::Appeared);
        EXPECT_EQ(presented->view()->window(), nullptr);
        // The view must come back fully opaque, whatever the animation did to it, so that it can
        // be shown again.
        EXPECT_EQ(presented->view()->alpha(), 1);
        window->setHidden(true);
    }
}

TEST_F(ViewControllerTest, AFormSheetFollowsThePreferredSizeOfTheScreenItShows) {
    // A settings table knows its height only once its rows are in; its form sheet grows with it.
    Device::current().setIdiom(Device::Idiom::Pad);
    auto root = make("root");
    auto window = showRoot(root);
    auto settings = make("settings");
    // The size is set on the inner controller before it is wrapped, so the navigation controller
    // has to pass it on when the sheet is first laid out.
    settings->setPreferredContentSize({320, 20});
    auto navigation = platform::ui::NavigationController::create(settings);
    navigation->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    root->presentViewController(navigation, false, nullptr);
    const double bar = platform::ui::NavigationBar::kHeight;
    auto sheet = navigation->view();
    // The sheet is taller than its content by the navigation bar: a preferred height of 20 gives
    // 20 + bar, while the width stays 320.
    EXPECT_EQ(sheet->frame().size, (platform::ui::Size{320, 20 + bar}));
    // Changed while the sheet is up. The frame is read straight after, with no layout pass or loop
    // turn in between, so the sheet must resize and centre itself at once.
    settings->setPreferredContentSize({320, 400});
    EXPECT_EQ(sheet->frame().size, (platform::ui::Size{320, 400 + bar}));
    EXPECT_DOUBLE_EQ(sheet->frame().midX(), window->bounds().midX()) << "still centred";
    EXPECT_DOUBLE_EQ(sheet->frame().midY(), window->bounds().midY());
    root->dismissViewController(false, nullptr);
    // A size change after the dismissal must not bring the sheet back into the window.
    settings->setPreferredContentSize({320, 100});
    EXPECT_EQ(sheet->superview(), nullptr) << "a dismissed sheet follows nothing";
    window->setHidden(true);
}

TEST_F(ViewControllerTest, DismissingAChainTakesEverythingAboveThePresenter) {
    auto root = make("root");
    auto window = showRoot(root);
    auto first = make("first");
    auto second = make("second");
    root->presentViewController(first, false);
    first->presentViewController(second, false);
    EXPECT_EQ(second->presentingViewController(), first);
    log.clear();
    int completions = 0;
    // Asked of the bottom of the chain root, first, second, so both modals go in one step and with
    // one completion.
    root->dismissViewController(false, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(appearanceOf(log),
              (Log{"second viewWillDisappear", "root viewWillAppear", "second viewDidDisappear", "root viewDidAppear"}))
        << "the covered one in the middle neither reappears nor disappears again";
    EXPECT_EQ(first->presentingViewController(), nullptr);
    EXPECT_EQ(second->presentingViewController(), nullptr);
    // Only the root's view may remain in the window, with no leftovers from either presentation.
    EXPECT_EQ(window->subviews().size(), 1u);

    // Nothing left to dismiss: the completion still runs.
    root->dismissViewController(true, [&] { ++completions; });
    // Here the count rises from 1 to 2 at once, without moving the loop, although the call asked
    // for animation.
    EXPECT_EQ(completions, 2);
}

TEST_F(ViewControllerTest, PresentingRefusesActiveControllersAndNeedsAWindow) {
    auto root = make("root");
    auto child = make("child");
    root->addChildViewController(child);
    bool completed = false;
    // Off screen: nothing happens.
    auto loose = make("loose");
    // A presenter without a window is ignored quietly and the completion does not run, unlike a
    // dismissal with nothing to dismiss, which does run it.
    root->presentViewController(loose, false, [&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(root->presentedViewController(), nullptr);

    auto window = showRoot(root);
    // Controllers already in use are refused with an exception: first a child of the presenter,
    // then the presenter itself.
    EXPECT_THROW(root->presentViewController(child, false), std::invalid_argument);
    EXPECT_THROW(root->presentViewController(root, false), std::invalid_argument);
    root->presentViewController(loose, false);
    auto other = make("other");
    // The presenter here is off screen too, yet this throws where the earlier call was ignored, so
    // the modal is checked before the window is.
    EXPECT_THROW(other->presentViewController(loose, false), std::invalid_argument) << "already presented";
}

TEST_F(ViewControllerTest, CurrentContextTakesThePlaceOfTheContextController) {
    auto root = make("root");
    auto context = make("context");
    context->setDefinesPresentationContext(true);
    embed(root, context);
    // A frame that differs from the window's bounds, so the test can tell whether the modal took
    // over the context's place or filled the screen.
    context->view()->setFrame(Rect(10, 20, 200, 100));
    auto window = showRoot(root);
    auto presented = make("modal");
    presented->setModalPresentationStyle(ModalPresentationStyle::CurrentContext);
    log.clear();
    context->presentViewController(presented, false);
    EXPECT_EQ(presented->presentingViewController(), context);
    EXPECT_EQ(presented->view()->frame(), Rect(10, 20, 200, 100));
    EXPECT_EQ(presented->view()->superview(), root->view());
    // The context's view is replaced, not covered. The root around it stays in the window, keeps
    // its state and gets no appearance calls, so the list below has no line of it.
    EXPECT_EQ(context->view()->superview(), nullptr);
    EXPECT_EQ(root->appearState(), AppearState::Appeared);
    EXPECT_EQ(appearanceOf(log), (Log{"context viewWillDisappear", "modal viewWillAppear", "context viewDidDisappear",
                                      "modal viewDidAppear"}));
    // The dismissal puts the view back under the same superview with the same frame.
    context->dismissViewController(false);
    EXPECT_EQ(context->view()->superview(), root->view());
    EXPECT_EQ(context->view()->frame(), Rect(10, 20, 200, 100));
    EXPECT_EQ(context->appearState(), AppearState::Appeared);
}

TEST_F(ViewControllerTest, TransitionStylesAnimateTheirOwnWay) {
    // Timed mode keeps the animation on its layer until the clock is moved, so it can be inspected
    // below.
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    auto root = make("root");
    auto window = showRoot(root);
    auto presented = make("modal");
    presented->setModalTransitionStyle(ModalTransitionStyle::FlipHorizontal);
    root->presentViewController(presented, true);
    // The transition is attached to the layer of the view that holds the modal, not to the modal's
    // own layer.
    auto container = presented->view()->superview();
    ASSERT_TRUE(container);
    auto transition = std::dynamic_pointer_cast<platform::ui::Transition>(container->layer()->animationForKey("transition"));
    ASSERT_TRUE(transition);
    EXPECT_EQ(transition->type(), "flipFromRight");
    loop().advance(1);
    EXPECT_EQ(presented->appearState(), AppearState::Appeared);

    presented->dismissViewController(true);
    loop().advance(1);
    EXPECT_EQ(root->appearState(), AppearState::Appeared);
    // A flip may hide the view that turns away, so the state after the dismissal is checked as
    // well.
    EXPECT_FALSE(presented->view()->isHidden()) << "ready to be presented again";
}

TEST_F(ViewControllerTest, TitleFeedsTheNavigationItemAndEditButtonToggles) {
    auto controller = make("c");
    // Fetched before the title is set, so the test shows that an item already handed out is
    // updated in place.
    auto item = controller->navigationItem();
    controller->setTitle("Quotes");
    EXPECT_EQ(item->title(), "Quotes");
    auto edit = controller->editButtonItem();
    EXPECT_EQ(edit->title(), "Edit");
    // The action switches the controller to editing, and the same button changes its own title to
    // match.
    edit->performAction();
    EXPECT_TRUE(controller->isEditing());
    EXPECT_EQ(edit->title(), "Done");
}

TEST_F(ViewControllerTest, DefaultViewFillsTheScreenAndControllerIsItsNextResponder) {
    auto controller = make("c");
    // Asked before the first call to view(), since that call creates the view and sends
    // viewDidLoad. Creating the controller alone must load nothing.
    EXPECT_FALSE(controller->isViewLoaded());
    auto view = controller->view();
    EXPECT_TRUE(controller->isViewLoaded());
    EXPECT_EQ(log, (Log{"c viewDidLoad"}));
    EXPECT_EQ(view->bounds(), platform::ui::Screen::main().bounds());
    // Events pass from the view to its controller and, once it is the root of a window, on to that
    // window.
    EXPECT_EQ(view->nextResponder(), controller);
    auto window = showRoot(controller);
    EXPECT_EQ(controller->nextResponder(), window);
}

}  // namespace

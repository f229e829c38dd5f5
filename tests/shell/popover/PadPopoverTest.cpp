/*
 * Tests the popover controller on the tablet, where it drives a platform popover and draws the
 * shell's background in that popover's panel. The tests present content from a source view, pump
 * the harness, and then check the panel, the arrow and the callbacks after a replacement, a tap
 * outside, a rotation or a new size. The later tests put action sheets into the same popover and
 * follow several ways of closing through to the sheet's callback. The visible popover and the
 * visible sheet are static state, so what one case leaves open would reach the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ApplicationWindows.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "src/shell/popover/F2PopoverActionSheetPresenter.h"
#include "src/shell/popover/F2PopoverBackgroundView.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionSheet/F2ActionSheetPopoverPresenter.h"
#include "tests/shell/popover/PopoverFixture.h"

TEST(F2PopoverControllerPad, ReplacingAPopoverTellsTheOldDelegateNothing) {
    PopoverScope scope(true);
    auto source = scope.source({300, 300, 100, 40});
    auto a = F2PopoverController::presentViewController(PopoverScope::content(200, 100), source);
    auto delegateA = std::make_shared<CountingPopoverDelegate>();
    a->setDelegate(delegateA);
    scope.harness->pump();
    ASSERT_NE(a->padPopover(), nullptr);
    EXPECT_TRUE(a->padPopover()->isPopoverVisible());
    EXPECT_EQ(a->phonePopover(), nullptr);

    auto b = F2PopoverController::presentViewController(PopoverScope::content(200, 100), source);
    scope.harness->pump();
    EXPECT_EQ(F2PopoverController::visiblePopover(), b);
    // The replaced controller still has its platform popover, only no longer visible; during a
    // rotation padPopover() is null instead, so the two states must be told apart.
    EXPECT_FALSE(a->padPopover()->isPopoverVisible());
    EXPECT_EQ(delegateA->dismissals, 0);

    // A tap outside by the person is told.
    auto delegateB = std::make_shared<CountingPopoverDelegate>();
    b->setDelegate(delegateB);
    b->padPopover()->tapOutside();
    scope.harness->pump();
    EXPECT_EQ(delegateB->dismissals, 1);
    EXPECT_EQ(F2PopoverController::visiblePopover(), nullptr);
}

namespace {

// The shell's background drawn in the tablet popover's panel.
std::shared_ptr<F2PopoverBackgroundView> padBackground(const F2PopoverController& popover) {
    // Gives null when there is no tablet popover, no panel or no such view among the panel's
    // direct subviews; otherwise the first match.
    auto panel = popover.padPopover() ? popover.padPopover()->panelView() : nullptr;
    if (!panel) return nullptr;
    for (const auto& view : panel->subviews()) {
        if (auto background = std::dynamic_pointer_cast<F2PopoverBackgroundView>(view)) return background;
    }
    return nullptr;
}

// Where the middle of the source lies along the side of the panel the arrow is on, measured from
// the middle of that side: what the background's arrow offset must be to point at it.
double sourceOffsetAlongArrowSide(const F2PopoverController& popover, const platform::ui::View& source) {
    // Needs a popover that is on screen with its panel. The source is converted to the panel's
    // coordinates, so both middles are on one scale: with an upward arrow, a panel whose middle is
    // at 600 and a source whose middle is at 690 give 90, and a panel centred under its source
    // gives 0.
    auto panel = popover.padPopover()->panelView();
    const auto r = source.convertRect(source.bounds(), panel.get());
    const auto b = panel->bounds();
    const auto direction = popover.padPopover()->popoverArrowDirection();
    const bool vertical = direction == platform::ui::PopoverArrowDirection::Up || direction == platform::ui::PopoverArrowDirection::Down;
    return vertical ? r.midX() - b.midX() : r.midY() - b.midY();
}

// The shell's background points its arrow where the platform placed the panel.
void expectArrowAtSource(const F2PopoverController& popover, const platform::ui::View& source) {
    auto background = padBackground(popover);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->arrowDirection(), static_cast<unsigned>(popover.padPopover()->popoverArrowDirection()));
    EXPECT_NEAR(background->arrowOffset(), sourceOffsetAlongArrowSide(popover, source), 0.01);
    EXPECT_EQ(background->frame(), popover.padPopover()->panelView()->bounds()) << "the background fills the panel";
}

}  // namespace

TEST(F2PopoverControllerPad, ComesBackAfterARotationAtTheSourcesNewPlace) {
    PopoverScope scope(true);
    // Kept at the same distance from the right edge, the source moves when the screen turns.
    auto source = scope.source({300, 300, 100, 40});
    source->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleLeftMargin);
    auto popover = F2PopoverController::presentViewController(PopoverScope::content(200, 100), source);
    auto delegate = std::make_shared<CountingPopoverDelegate>();
    popover->setDelegate(delegate);
    scope.harness->pump();
    // Kept so that the old platform popover can still be asked after the controller has let go of
    // it, and compared with the one shown later.
    const auto before = popover->padPopover();
    const double panelXBefore = before->panelView()->frame().midX();
    EXPECT_NEAR(panelXBefore, 350, 0.5) << "centred under the source";

    scope.harness->rotate(platform::DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(popover->padPopover(), nullptr) << "taken down for the rotation";
    EXPECT_FALSE(before->isPopoverVisible());
    // The gap to the right edge stays at 768 - 400 = 368, so on the 1024 wide turned screen the
    // source starts at 1024 - 368 - 100 = 556.
    ASSERT_EQ(source->frame().x(), 556) << "the source moved with the right edge";
    // The quarter turn takes 0.4 s; the popover comes back 0.1 s after it.
    scope.harness->advance(platform::ui::ApplicationWindows::kRotationDuration + F2PopoverController::kRepresentDelay - 0.02);
    EXPECT_EQ(popover->padPopover(), nullptr) << "not before the rotation and 0.1 s have passed";
    scope.harness->advance(0.04);
    EXPECT_EQ(F2PopoverController::visiblePopover(), popover);
    ASSERT_NE(popover->padPopover(), nullptr);
    EXPECT_NE(popover->padPopover(), before) << "shown anew";
    EXPECT_TRUE(popover->padPopover()->isPopoverVisible());
    const auto panel = popover->padPopover()->panelView()->frame();
    const auto sourceInWindow = source->convertRect(source->bounds(), nullptr);
    EXPECT_NEAR(panel.midX(), sourceInWindow.midX(), 0.5) << "under the source's new place";
    EXPECT_NEAR(panel.minY(), sourceInWindow.maxY(), 0.5);
    expectArrowAtSource(*popover, *source);
    EXPECT_EQ(delegate->dismissals, 0) << "a rotation is not a closing";
}

TEST(F2PopoverControllerPad, TheArrowFollowsThePanelWhenItIsPlacedAgain) {
    struct ResizeCase {
        const char* what;
        platform::ui::Rect source;
        platform::ui::Size resized;
        bool byTheContent;  // the content's preferred size changes instead of the popover's size
        platform::ui::PopoverArrowDirection after;
        const char* picture;
    };
    // Content 200 × 100 shows under each source first (arrow up).
    const ResizeCase cases[] = {
        {"taller than the room below: the panel goes above the source", {300, 700, 100, 40}, {200, 400}, false,
         platform::ui::PopoverArrowDirection::Down, "shell-popover-pad-flipped"},
        {"wider near the right edge: the panel moves left", {640, 300, 100, 40}, {500, 100}, false, platform::ui::PopoverArrowDirection::Up,
         "shell-popover-pad-widened"},
        {"the content asks for a taller size", {300, 700, 100, 40}, {200, 400}, true, platform::ui::PopoverArrowDirection::Down, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PopoverScope scope(true);
        auto source = scope.source(c.source);
        auto content = PopoverScope::content(200, 100);
        auto popover = F2PopoverController::presentViewController(content, source, F2PopoverController::kAnyDirection, false);
        scope.harness->pump();
        ASSERT_NE(popover->padPopover(), nullptr);
        EXPECT_EQ(popover->padPopover()->popoverArrowDirection(), platform::ui::PopoverArrowDirection::Up);
        expectArrowAtSource(*popover, *source);
        const auto panelBefore = popover->padPopover()->panelView()->frame();

        if (c.byTheContent) {
            content->setPreferredContentSize(c.resized);
        } else {
            popover->setPopoverContentSize(c.resized, false);
        }
        scope.harness->pump();
        // An unmoved panel would let the arrow check below pass on the old state. A failed ASSERT
        // also ends the whole test, so the cases after this one are then not run.
        ASSERT_NE(popover->padPopover()->panelView()->frame(), panelBefore) << "placed again";
        EXPECT_EQ(popover->padPopover()->popoverArrowDirection(), c.after);
        expectArrowAtSource(*popover, *source);
        if (c.picture) {
            source->setBackgroundColor(platform::ui::Color::white(0.5));
            scope.harness->savePng(c.picture);
        }
    }
}

TEST(F2PopoverControllerPad, AContentSizeSetBeforePresentingIsTheSizeShown) {
    PopoverScope scope(true);
    // The source ends at 100, so 600 points fit below it upright (1024 - 100 = 924) and after the
    // turn (768 - 100 = 668); the size is then not cut for want of room.
    auto source = scope.source({300, 60, 100, 40});
    auto content = PopoverScope::content(200, 100);
    // Nothing is presented by create, so the size set next has no popover on screen to go to and
    // the controller must hold it until presentAnimated.
    auto popover = F2PopoverController::create(content, source, nullptr, {}, static_cast<unsigned>(platform::ui::PopoverArrowDirection::Up));
    popover->setPopoverContentSize({350, 600}, false);
    EXPECT_EQ(popover->popoverContentSize(), platform::ui::Size(350, 600));
    popover->presentAnimated(true);
    scope.harness->pump();
    ASSERT_NE(popover->padPopover(), nullptr);
    EXPECT_EQ(content->view()->frame().size, platform::ui::Size(350, 600)) << "the content shows at the size asked for";
    EXPECT_EQ(popover->popoverContentSize(), platform::ui::Size(350, 600));

    // The popover made anew after a rotation keeps it.
    scope.harness->rotate(platform::DeviceOrientation::LandscapeLeft);
    scope.harness->advance(1);
    ASSERT_NE(popover->padPopover(), nullptr);
    EXPECT_TRUE(popover->padPopover()->isPopoverVisible());
    EXPECT_EQ(content->view()->frame().size, platform::ui::Size(350, 600));
}

TEST(F2PopoverActionSheetPresenter, SheetsShowInTheShellsPopoverAndHearEveryClosingButTheirOwn) {
    PopoverScope scope(true);
    auto presenter = std::make_shared<F2PopoverActionSheetPresenter>();
    auto source = scope.source({300, 300, 100, 40});
    int closed = 0;
    auto sheet = presenter->present(PopoverScope::content(200, 100), {{}, source, nullptr}, 15, false, [&] { ++closed; });
    scope.harness->pump();
    ASSERT_TRUE(sheet->isPopoverVisible());
    auto popover = F2PopoverController::visiblePopover();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->hasActionSheet());
    popover->padPopover()->tapOutside();
    scope.harness->pump();
    EXPECT_EQ(closed, 1) << "the person's tap outside";
    EXPECT_FALSE(sheet->isPopoverVisible());

    auto second = presenter->present(PopoverScope::content(200, 100), {{}, source, nullptr}, 15, false, [&] { ++closed; });
    scope.harness->pump();
    second->dismiss(false);
    scope.harness->pump();
    EXPECT_EQ(closed, 1) << "a sheet's own dismissal is not told";
    EXPECT_EQ(F2PopoverController::visiblePopover(), nullptr);

    auto third = presenter->present(PopoverScope::content(200, 100), {{}, source, nullptr}, 15, false, [&] { ++closed; });
    scope.harness->pump();
    // An ordinary delegate hears nothing of a replacement on the tablet, but the sheet's callback
    // does, since it is how the sheet's owner learns that it is gone.
    F2PopoverController::presentViewController(PopoverScope::content(200, 100), source);
    scope.harness->pump();
    EXPECT_EQ(closed, 2) << "another popover took its place";
    EXPECT_FALSE(third->isPopoverVisible());
}

namespace {

// The shell's popover shows the tablet's action sheets for the test's length.
class ShellSheetPresenterScope {
public:
    ShellSheetPresenterScope() { F2PopoverActionSheetPresenter::install(); }
    // Runs even when an ASSERT ends the test early, so later tests do not get this presenter; it
    // leaves none installed rather than putting back an earlier one.
    ~ShellSheetPresenterScope() { F2ActionSheetPopoverPresenter::install(nullptr); }
};

}  // namespace

TEST(F2PopoverControllerPad, AnActionSheetGoesWithItsPopoverHoweverThePopoverCloses) {
    enum class Closing { AnotherPopover, SourceGoneAfterRotation, Delay, TapOutside, Rotation, Button };
    struct ClosingCase {
        const char* what;
        Closing closing;
        bool sheetStays;
    };
    const ClosingCase cases[] = {
        {"another popover takes its place", Closing::AnotherPopover, false},
        {"its source is gone when it should show again after a rotation", Closing::SourceGoneAfterRotation, false},
        {"a delayed dismissal", Closing::Delay, false},
        {"the person taps outside", Closing::TapOutside, false},
        {"a rotation with the source in place shows it again", Closing::Rotation, true},
        {"one of its buttons", Closing::Button, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;  // outlives the scope, which closes what is left open
        PopoverScope scope(true);
        // Destroyed before scope, as it is declared after it, so the presenter is gone by the time
        // the scope closes what is left.
        ShellSheetPresenterScope presenter;
        auto source = scope.source({300, 300, 100, 40});
        auto sheet = F2ActionSheet::create("Message");
        sheet->addButtonWithTitle("Delete", [&] { log.push_back("Delete"); });
        sheet->setDismissed([&] { log.push_back("dismissed"); });
        sheet->presentFromView(source);
        scope.harness->advance(0.3);
        ASSERT_EQ(F2ActionSheet::visibleActionSheet(), sheet);
        auto sheetPopover = F2PopoverController::visiblePopover();
        ASSERT_NE(sheetPopover, nullptr);
        ASSERT_NE(scope.harness->find(testing_support::ViewQuery::text("Delete")), nullptr);

        // Stays null except in the AnotherPopover case, so one comparison at the end covers both
        // outcomes: the new popover is visible, or none is.
        std::shared_ptr<F2PopoverController> other;
        switch (c.closing) {
            case Closing::AnotherPopover:
                other = F2PopoverController::presentViewController(PopoverScope::content(200, 100), scope.source({100, 100, 80, 30}));
                break;
            case Closing::SourceGoneAfterRotation:
                scope.harness->rotate(platform::DeviceOrientation::LandscapeLeft);
                // Removed while the popover is down for the rotation, so the source is already
                // gone when the popover would come back 0.5 s later.
                source->removeFromSuperview();
                break;
            case Closing::Delay: sheetPopover->dismissPopoverAfterDelay(0.5); break;
            case Closing::TapOutside: scope.harness->tapAt({20, 1000}); break;
            case Closing::Rotation: scope.harness->rotate(platform::DeviceOrientation::LandscapeLeft); break;
            case Closing::Button: scope.harness->tap("Delete"); break;
        }
        // One second outlasts the 0.5 s of the delayed dismissal and the 0.5 s a rotation needs
        // before the popover returns.
        scope.harness->advance(1);

        if (c.sheetStays) {
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(F2ActionSheet::visibleActionSheet(), sheet);
            EXPECT_EQ(F2PopoverController::visiblePopover(), sheetPopover);
            EXPECT_NE(scope.harness->find(testing_support::ViewQuery::text("Delete")), nullptr) << "the sheet shows again";
        } else {
            // A button's block runs after the sheet has reported its dismissal, hence the order;
            // comparing whole vectors also fails on a second "dismissed".
            const std::vector<std::string> expected =
                c.closing == Closing::Button ? std::vector<std::string>{"dismissed", "Delete"} : std::vector<std::string>{"dismissed"};
            EXPECT_EQ(log, expected) << "the sheet's dismissal is told once";
            EXPECT_EQ(F2ActionSheet::visibleActionSheet(), nullptr);
            EXPECT_EQ(sheet->popoverController(), nullptr);
            EXPECT_EQ(F2PopoverController::visiblePopover(), other);
            EXPECT_EQ(scope.harness->find(testing_support::ViewQuery::text("Delete")), nullptr);
        }
        // Nothing of this case is left for the next: the visible sheet is application-wide.
        sheet->setDismissed({});
        // Matters where the rotation left the sheet up; the callback is cleared first, so this
        // closing writes nothing to the log.
        sheet->dismissAnimated(false);
    }
}

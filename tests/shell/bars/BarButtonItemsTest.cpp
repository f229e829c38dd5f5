/*
 * Tests the bar button items in the two looks chosen by the system version: "6.1" gives buttons
 * drawn from images and a segmented up/down control, "12.0" gives plain coloured titles and a pair
 * of buttons. BarScope prepares the version and the theme, and the items must be created while it
 * is alive since they pick their form on creation. Presses go through the harness to a recording
 * delegate or a counting block, and sizes, pixels and accessibility labels are read back from the
 * views.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/View.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/bars/F2BarButtonItemBack.h"
#include "src/shell/bars/F2BarButtonItemNavigator.h"
#include "src/shell/bars/F2BarButtonItemNavigatorOS7.h"
#include "src/shell/bars/F2SegmentedNavigator.h"
#include "src/shell/bars/F2SegmentedNavigatorDelegate.h"
#include "src/shell/navigation/F2NavigationBar.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/shell/navigation/NavigationFixture.h"

namespace {

// Sets up a phone with the wanted system version and the application theme, and takes both down
// again, because theme and version are global and would leak into the next test.
struct BarScope {
    explicit BarScope(const char* version = "12.0") {
        auto options = testing_support::ScreenHarness::Options::phone();
        options.systemVersion = version;
        harness = std::make_unique<testing_support::ScreenHarness>(options);
        // Comes after the harness, whose options supply the version, so that a version read under
        // an earlier harness is not carried over.
        F2DeviceSystemVersionResetForTesting();
        KXTheme::setTheme(F2Theme::create());
    }
    ~BarScope() {
        // The theme goes while the harness still runs, and the version is reset only after the
        // harness is gone, so that the next reader starts afresh.
        KXTheme::setTheme(nullptr);
        harness.reset();
        F2DeviceSystemVersionResetForTesting();
    }
    std::unique_ptr<testing_support::ScreenHarness> harness;
};

// Keeps the presses in order together with the navigator argument, because the two forms differ in
// it: the button pair passes null, the segmented control passes itself. The pointers are only
// compared.
class RecordingNavigatorDelegate : public F2SegmentedNavigatorDelegate {
public:
    void navigatorDidPressUp(F2SegmentedNavigator* navigator) override { presses.push_back({"up", navigator}); }
    void navigatorDidPressDown(F2SegmentedNavigator* navigator) override { presses.push_back({"down", navigator}); }
    std::vector<std::pair<std::string, F2SegmentedNavigator*>> presses;
};

// What accessibility reads for each segment.
std::vector<std::string> segmentLabels(const platform::ui::View& control) {
    std::vector<std::string> labels;
    for (const auto& element : control.accessibilityElements()) labels.push_back(element.label);
    return labels;
}

}  // namespace

TEST(F2BarButtonItem, BlockItemsRunTheirBlockWithTheItem) {
    BarScope scope;
    int runs = 0;
    platform::ui::BarButtonItem* sender = nullptr;
    auto item = F2BarButtonItem::blueButtonWithTitleBlock("Done", [&](platform::ui::BarButtonItem& from) {
        ++runs;
        sender = &from;
    });
    item->performAction();
    EXPECT_EQ(runs, 1);
    // The block receives the very item that was pressed, so one block can serve several items.
    EXPECT_EQ(sender, item.get());
    EXPECT_EQ(item->titleTextAttributes(platform::ui::ControlState::Normal)->color, UIColorF2Theme::F2blue4());

    auto plain = F2BarButtonItem::buttonWithTitle("Cancel", {});
    plain->performAction();  // no block: nothing happens
    EXPECT_EQ(plain->style(), platform::ui::BarButtonItemStyle::Bordered);
}

TEST(F2BarButtonItem, TheOlderBlueButtonIsDrawnFromImages) {
    BarScope scope("6.1");
    // Same factory family as the blue button above, but under 6.1 the blue comes from background
    // images for the normal and disabled states, and no title attributes are set.
    auto item = F2BarButtonItem::blueButtonWithTitle("Done", {});
    EXPECT_NE(item->backgroundImage(platform::ui::ControlState::Normal), nullptr);
    EXPECT_NE(item->backgroundImage(platform::ui::ControlState::Disabled), nullptr);
    EXPECT_FALSE(item->titleTextAttributes(platform::ui::ControlState::Normal).has_value());
}

TEST(F2BarButtonItemNavigator, TheButtonFormReportsPressesWithoutAnArgument) {
    BarScope scope;
    auto delegate = std::make_shared<RecordingNavigatorDelegate>();
    // The factory returns the general type; the cast succeeds only if the newer system version led
    // to the button pair, so a null here means the wrong form was chosen.
    auto item = std::dynamic_pointer_cast<F2BarButtonItemNavigatorOS7>(F2BarButtonItemNavigator::navigatorItemWithDelegate(delegate));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->customView()->frame().size, platform::ui::Size(90, 44));
    // The view has to be on screen before the harness can tap its buttons.
    scope.harness->show(item->customView());
    scope.harness->tap(item->upButton());
    item->setDownEnabled(false);
    scope.harness->tap(item->downButton());
    // Two taps were made but the down button was disabled before its own, so only the press on the
    // up button is recorded.
    ASSERT_EQ(delegate->presses.size(), 1u) << "a disabled button sends nothing";
    EXPECT_EQ(delegate->presses[0].first, "up");
    EXPECT_EQ(delegate->presses[0].second, nullptr);
    EXPECT_EQ(item->upButton()->accessibilityLabel(), "Previous");
}

TEST(F2BarButtonItemNavigator, TheSegmentedFormIsTappedBySegmentLabelsAndPassesItself) {
    BarScope scope("6.1");
    auto delegate = std::make_shared<RecordingNavigatorDelegate>();
    auto item = F2BarButtonItemNavigator::navigatorItemWithDelegate(delegate);
    auto control = item->navigatorControl();
    // The segmented control exists in this form of the item, and the tests below reach it
    // directly.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->frame().size, platform::ui::Size(72, 30));
    scope.harness->show(item->customView());
    EXPECT_EQ(segmentLabels(*control), (std::vector<std::string>{"Previous", "Next"}));

    // Segments have no view of their own to tap, so the harness finds them by the accessibility
    // label.
    scope.harness->tap("Next");
    ASSERT_EQ(delegate->presses.size(), 1u);
    EXPECT_EQ(delegate->presses[0].first, "down");
    EXPECT_EQ(delegate->presses[0].second, control.get());
    // The segment springs back after the press, so the same one can be pressed again and no
    // direction stays highlighted.
    EXPECT_EQ(control->selectedSegmentIndex(), platform::ui::SegmentedControl::kNoSegment) << "momentary";

    // The image is kept to show that disabling swaps the arrow for another picture. The label must
    // survive that swap, as it is what both VoiceOver and the taps below go by.
    const auto enabledImage = control->imageForSegment(0);
    item->setUpEnabled(false);
    EXPECT_FALSE(control->isSegmentEnabled(0));
    EXPECT_NE(control->imageForSegment(0), enabledImage) << "the greyed arrow";
    EXPECT_EQ(segmentLabels(*control), (std::vector<std::string>{"Previous", "Next"})) << "the greyed arrow keeps its label";
    EXPECT_TRUE(control->accessibilityElements()[0].traits & platform::ui::accessibility_trait::kNotEnabled);
    scope.harness->tap("Previous");
    EXPECT_EQ(delegate->presses.size(), 1u) << "a disabled segment sends nothing";
    // Enabling the segment again must bring presses back: the count goes from 1 to 2 with an "up".
    item->setUpEnabled(true);
    scope.harness->tap("Previous");
    ASSERT_EQ(delegate->presses.size(), 2u);
    EXPECT_EQ(delegate->presses[1].first, "up");
}

TEST(F2BarButtonItemNavigator, TheSegmentedFormIsDrawnOnBlackPicturesWithADivider) {
    BarScope scope("6.1");
    auto delegate = std::make_shared<RecordingNavigatorDelegate>();
    auto item = F2BarButtonItemNavigator::navigatorItemWithDelegate(delegate);
    auto control = item->navigatorControl();
    using platform::ui::ControlState;
    EXPECT_EQ(control->segmentedControlStyle(), platform::ui::SegmentedControlStyle::Bar);
    EXPECT_EQ(control->tintColor(), platform::ui::Color::black());
    const auto normal = control->backgroundImage(ControlState::Normal);
    ASSERT_NE(normal, nullptr);
    EXPECT_TRUE(normal->isStretchable());
    // A disabled control keeps the same background object as a normal one; only the selected state
    // has its own.
    EXPECT_EQ(control->backgroundImage(ControlState::Disabled), normal);
    ASSERT_NE(control->backgroundImage(ControlState::Selected), nullptr);
    EXPECT_NE(control->backgroundImage(ControlState::Selected), normal);
    ASSERT_NE(control->dividerImage(ControlState::Normal, ControlState::Normal), nullptr) << "the divider is in the bundle";

    // On a white page the control is dark all over, the divider darkest between the segments.
    auto page = platform::ui::View::create({0, 0, 92, 50});
    page->setBackgroundColor(platform::ui::Color::whiteColor());
    // Without this the page, stretched from 92 by 50 to the screen, would resize the container and
    // move the points sampled below.
    page->setAutoresizesSubviews(false);  // the page fills the screen; the pair keeps its 30 points
    auto container = item->customView();
    container->setFrame({10, 10, 72, 30});
    page->addSubview(container);
    scope.harness->show(page);
    const auto shot = scope.harness->screenshot(*page);
    const double scale = shot->scale();
    // Takes positions in points and scales them before cutting to whole pixels, so a quarter point
    // still counts: at a scale of 2, x 45.75 is pixel 91.
    const auto at = [&](double x, double y) { return shot->pixel(static_cast<int>(x * scale), static_cast<int>(y * scale)); };
    // Clear of the arrows: inside the left end, and on the dark half of the divider.
    EXPECT_LT(at(14, 25).red, 0.3) << "the black background, not the white page";
    // The container starts at 10 and is 72 wide, so its segments meet at 10 + 36 = 46, and 45.75
    // lies just left of that. The margin of 0.05 demands a visible difference from the background.
    EXPECT_LT(at(45.75, 25).red, at(14, 25).red - 0.05) << "the divider between the segments";
    scope.harness->savePng("segmented_navigator_older", *page);
}

// Places both items in a real navigation bar on each device and compares positions in the bar's
// own coordinates, since the items shift their content past the usual margin.
TEST(F2BarButtonItemNavigator, InANavigationBarThePairReachesTheRightEdgeAndTheBackButtonTheLeft) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        NavigationScope scope(pad ? testing_support::ScreenHarness::Options::pad() : testing_support::ScreenHarness::Options::phone());
        auto delegate = std::make_shared<RecordingNavigatorDelegate>();
        auto navigator = std::dynamic_pointer_cast<F2BarButtonItemNavigatorOS7>(F2BarButtonItemNavigator::navigatorItemWithDelegate(delegate));
        ASSERT_NE(navigator, nullptr);
        int backs = 0;
        auto back = F2BarButtonItemBack::backItemWithTitle(std::string("Alerts"), [&](platform::ui::BarButtonItem&) { ++backs; });
        auto reader = scope.screen("Alert");
        reader->navigationItem()->setLeftBarButtonItem(back);
        reader->navigationItem()->setRightBarButtonItem(navigator);
        scope.controller->setViewControllers({reader});
        scope.show();

        auto bar = scope.controller->navigationBar()->navigationBar();
        bar->layoutIfNeeded();
        // The pair's 16-point inset is wider than the bar's margin: it reaches the very edge.
        EXPECT_EQ(navigator->customView()->convertRect(navigator->customView()->bounds(), bar.get()).maxX(), bar->bounds().width());
        // The back button's arrow stands 8 points left of where a plain item starts.
        auto plain = platform::ui::BarButtonItem::create("Edit");
        // The plain item is put first only to have the bar place it, which gives the margin for
        // this device. The back item is then laid out alone, so both are measured from the same
        // starting position.
        reader->navigationItem()->setLeftBarButtonItems({plain, back});
        bar->layoutIfNeeded();
        const double margin = plain->viewForBar()->frame().x();
        reader->navigationItem()->setLeftBarButtonItems({back});
        bar->layoutIfNeeded();
        EXPECT_EQ(back->button()->frame().x(), margin - 8);
        scope.harness->savePng(pad ? "navigation_bar_reader_items_pad" : "navigation_bar_reader_items_phone");

        // Having moved beyond the margin, both buttons must still receive taps: one goes to the
        // delegate, the other to the block.
        scope.harness->tap(navigator->downButton());
        scope.harness->tap(back->button());
        ASSERT_EQ(delegate->presses.size(), 1u);
        EXPECT_EQ(delegate->presses[0].first, "down");
        EXPECT_EQ(backs, 1);
    }
}

TEST(F2BarButtonItemBack, OlderButtonsFitTheirTitleNewerOnesKeepTheirSize) {
    {
        // Each version has its own block, so that the first scope has dropped its theme and
        // version before the second one sets up.
        BarScope scope("6.1");
        int presses = 0;
        auto item = F2BarButtonItemBack::backItemWithTitle("Markets", [&](platform::ui::BarButtonItem&) { ++presses; });
        const auto frame = item->button()->frame();
        EXPECT_EQ(frame.height(), 32);
        // The width is what the title needs plus 21 points, and setting a longer title measures it
        // again.
        EXPECT_EQ(frame.width(), item->button()->sizeThatFits({320, 44}).width + 21);
        item->setTitle("A much longer title");
        EXPECT_GT(item->button()->frame().width(), frame.width());
        item->didPressButton();
        EXPECT_EQ(presses, 1);
    }
    {
        BarScope scope;
        // A missing title reads as an empty string, and an empty block is accepted.
        auto item = F2BarButtonItemBack::backItemWithTitle(std::nullopt, {});
        EXPECT_EQ(item->title(), "");
        const auto frame = item->button()->frame();
        item->setTitle("Markets");
        EXPECT_EQ(item->title(), "Markets");
        // In the newer form a title set later is stored without touching the button's frame, so
        // the layout does not move when the title changes.
        EXPECT_EQ(item->button()->frame(), frame);
    }
}

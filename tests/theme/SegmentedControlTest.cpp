/*
 * Checks how the segmented control divides its width, turns touches into selections, describes its
 * segments for accessibility and applies its styles. Drawing and touch use different divisions:
 * drawn widths are whole points with the remainder in the middle, while touches count by equal
 * widths. The touch test runs as one long sequence on a single control, so its counters carry over
 * from step to step and a new step in the middle shifts the later numbers.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"

#include <vector>

#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/theme/ThemeFixture.h"

namespace {

// The count must not exceed five, the number of names in the table, as the index is not checked.
std::vector<KXSegmentedControl::Item> titles(std::size_t count) {
    static const char* names[] = {"1D", "1M", "6M", "1Y", "5Y"};
    std::vector<KXSegmentedControl::Item> items;
    // The explicit string makes the item a title; the same list type also takes pictures, as the
    // touch test shows.
    for (std::size_t i = 0; i < count; ++i) items.emplace_back(std::string(names[i]));
    return items;
}

}  // namespace

// The width is cut to whole points and the points left over go to the middle segments. For 5
// across 322 the base is 64 and the 2 left over both go to the third, giving 66. For 4 across 323
// the base is 80 and 3 are left: the second segment gets 2 and the third gets 1. With 322 the two
// middle segments get 1 each. A fraction is dropped, so 100.7 gives 100, and no segments give an
// empty list.
TEST(SegmentedControlTest, WidthsGiveTheRemainderToTheMiddle) {
    ThemeScope scope(themeOptions(false));
    struct Case {
        std::size_t count;
        double width;
        std::vector<double> widths;
    } cases[] = {
        {5, 322, {64, 64, 66, 64, 64}}, {4, 323, {80, 82, 81, 80}}, {4, 322, {80, 81, 81, 80}}, {1, 100.7, {100}}, {0, 100, {}},
    };
    for (const auto& c : cases) {
        auto control = F2SegmentedControl::create({0, 0, c.width, 32});
        control->setItems(titles(c.count));
        EXPECT_EQ(control->segmentWidths(), c.widths) << c.count << " across " << c.width;
    }
}

TEST(SegmentedControlTest, TouchesSelectByEqualWidthsAndNotify) {
    ThemeScope scope(themeOptions(false));
    auto root = platform::ui::View::create({0, 0, 340, 568});
    auto control = F2SegmentedControl::create({0, 100, 323, 32});
    control->setItems(titles(4));
    root->addSubview(control);
    scope.harness().show(root);
    int touchDowns = 0;
    int valueChanges = 0;
    std::vector<std::uint32_t> selections;
    std::vector<std::uint32_t> selectedAtTouchDown;  // what a touch-down listener reads
    control->addAction(platform::ui::ControlEvents::TouchDown, [&](platform::ui::Control& sender, const platform::ui::Event*) {
        // The listener reads the selection at the moment of the touch, which shows whether the
        // control updates it before or after sending TouchDown. Both taps record 2, the first one
        // included, so the new segment is already selected when listeners run.
        ++touchDowns;
        selectedAtTouchDown.push_back(static_cast<KXSegmentedControl&>(sender).selectedSegment());
    });
    control->addAction(platform::ui::ControlEvents::ValueChanged, [&](platform::ui::Control&, const platform::ui::Event*) { ++valueChanges; });
    control->setDidSelectSegment([&](F2SegmentedControl&, std::uint32_t segment) { selections.push_back(segment); });

    // The drawn widths are 80, 82, 81 and 80, so segment 2 is drawn from x 162. Equal widths are
    // 323 / 4 = 80.75, so for touches it starts at 161.5. The point 161.7 falls between the two.
    scope.harness().tapAt({161.7, 116});  // drawn as segment 1, counted as segment 2
    EXPECT_EQ(control->selectedSegment(), 2u);
    scope.harness().tapAt({161.7, 116});  // the same segment again: no change
    EXPECT_EQ(touchDowns, 2);
    EXPECT_EQ(valueChanges, 1);
    // The selection callback runs for both taps, unlike ValueChanged, which is sent for the first
    // one and not for the repeat.
    EXPECT_EQ(selections, (std::vector<std::uint32_t>{2, 2}));
    EXPECT_EQ(selectedAtTouchDown, (std::vector<std::uint32_t>{2, 2}));

    auto element = control->accessibilityElementAtIndex(2);
    ASSERT_TRUE(element.has_value());
    EXPECT_EQ(element->label, "6M");
    EXPECT_TRUE(element->traits & platform::ui::accessibility_trait::kSelected);
    // With four segments the last valid index is 3; an index past it gives no element instead of
    // failing.
    EXPECT_FALSE(control->accessibilityElementAtIndex(4).has_value());
    EXPECT_EQ(control->indexOfAccessibilityElement(*element), 2u);
    EXPECT_EQ(control->indexOfAccessibilityElement(*control->accessibilityElementAtIndex(0)), 0u);
    // An element that belongs to no segment, here an empty one, maps to the "no segment" value and
    // not to index 0.
    EXPECT_EQ(control->indexOfAccessibilityElement({}), KXSegmentedControl::kNoSegment);

    // A plain picture segment is read out by the picture's own label.
    auto arrow = platform::ui::Image::create(8, 8)->withAccessibilityLabel("Next");
    control->setItems({std::string("1D"), arrow});
    ASSERT_TRUE(control->accessibilityElementAtIndex(1).has_value());
    EXPECT_EQ(control->accessibilityElementAtIndex(1)->label, "Next");
    EXPECT_EQ(control->accessibilityIdentifier(), "Segment");
    scope.harness().tap("1D");  // a segment found by its title, as a person would
    EXPECT_EQ(control->selectedSegment(), 0u);
    EXPECT_EQ(valueChanges, 2);

    control->setMomentary(true);
    // Clears the selection left by the earlier taps, so the checks below can tell that a momentary
    // control leaves nothing selected.
    control->setSelectedSegment(KXSegmentedControl::kNoSegment);
    // With two segments across 323 points the border is at 161.5, so the finger goes down in
    // segment 0 and lifts in segment 1. That counts as no choice and sends no ValueChanged.
    scope.harness().drag({20, 116}, {200, 116});  // slides into another segment
    EXPECT_EQ(valueChanges, 2);
    EXPECT_EQ(control->selectedSegment(), KXSegmentedControl::kNoSegment);
    scope.harness().tapAt({20, 116});
    // A completed tap does send ValueChanged although no segment stays selected. A listener that
    // reads the selection afterwards gets "no segment".
    EXPECT_EQ(valueChanges, 3);
    EXPECT_EQ(control->selectedSegment(), KXSegmentedControl::kNoSegment);
}

TEST(SegmentedControlTest, StylesAndPicture) {
    ThemeScope scope(themeOptions(false));
    // The theme is set before the background colour below is read from it and before the controls
    // are created.
    KXTheme::setTheme(F2Theme::create());
    auto root = platform::ui::View::create({0, 0, 320, 480});
    root->setBackgroundColor(KXTheme::theme()->generalBackgroundColor());
    std::vector<std::shared_ptr<F2SegmentedControl>> controls;
    for (std::uint32_t style = 0; style <= 4; ++style) {
        // Rows are 50 points apart, so the five controls run from y 20 to 252 and do not overlap
        // in the picture.
        auto control = F2SegmentedControl::create({10, 20 + 50.0 * style, 300, 32});
        control->setItems(titles(5));
        control->setStyle(style);
        // The style number doubles as the selected index, which stays in range because there are
        // five styles and five segments.
        control->setSelectedSegment(style);
        root->addSubview(control);
        controls.push_back(control);
    }
    EXPECT_EQ(controls[2]->defaultTitleColor(), UIColorF2Theme::F2white());
    EXPECT_EQ(controls[0]->defaultTitleColor(), UIColorF2Theme::F2gray2());
    EXPECT_EQ(controls[3]->font()->faceName, "AvenirLT-Heavy");
    EXPECT_EQ(controls[0]->font()->faceName, "AvenirLT-Black");
    // Counts image loads around setting the style the control already has; the number must not
    // move, so repeating a style costs no reload.
    int loads = controls[1]->imageLoads();
    controls[1]->setStyle(1);
    EXPECT_EQ(controls[1]->imageLoads(), loads);
    ASSERT_NE(controls[0]->normalMid(), nullptr);
    scope.harness().show(root);
    scope.harness().savePng("segmented-styles-phone");
}

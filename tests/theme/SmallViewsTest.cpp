/*
 * Exercises small themed views one after another: separator, horizontal layout, shadow, slider,
 * clear-filters button and date picker. The layout test works by laying out, changing one
 * subview's hidden state and then asking whether a new layout is due. The last test builds several
 * views on one screen, saves a picture, and continues on that screen with the button and the
 * picker, so the order of its steps matters.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/Button.h"
#include "platform/text/Calendar.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/input/Gestures.h"
#include "src/theme/Components/F2CommonViewsClearFiltersButton.h"
#include "src/theme/Components/F2DatePicker.h"
#include "src/theme/Components/F2HorizontalLinearLayout.h"
#include "src/theme/Components/F2Separator.h"
#include "src/theme/Components/F2ShadowView.h"
#include "src/theme/Components/F2Slider.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::Rect;

TEST(SmallViewsTest, SeparatorEdgesWidthAndCopy) {
    ThemeScope scope(themeOptions(false));
    auto upright = F2Separator::create({0, 0, 3, 34});
    upright->layoutIfNeeded();
    ASSERT_NE(upright->middle(), nullptr);
    // The middle strip is the highlight: 1 point wide, with 1 point of the 3-point separator left
    // on either side of it.
    EXPECT_EQ(upright->middle()->frame(), (Rect{1, 0, 1, 34}));
    EXPECT_EQ(upright->backgroundColor(), UIColorF2Theme::F2gray4());
    upright->setHighLightWidth(10);
    // Twice 10 is 20, which fits in the height of 34, so the width is kept as given.
    EXPECT_EQ(upright->highLightWidth(), 10);
    auto shorter = F2Separator::create({0, 0, 3, 30});
    shorter->setHighLightWidth(20);
    // Twice 20 is 40, more than the height of 30, so the stored width becomes 30, which is larger
    // than the 20 asked for.
    EXPECT_EQ(shorter->highLightWidth(), 30);

    auto flat = F2Separator::create({0, 0, 320, 3});
    flat->setOrientation(1);
    flat->setSeparatorColor(UIColorF2Theme::F2red());
    // Orientations other than the known ones are refused with an exception. The separator keeps
    // its earlier orientation, as the copy made next still reports 1.
    EXPECT_THROW(flat->setOrientation(2), std::invalid_argument);
    auto copy = flat->copy();
    EXPECT_EQ(copy->orientation(), 1u);
    EXPECT_EQ(copy->separatorColor(), UIColorF2Theme::F2red());
    copy->setHighLightColor(std::nullopt);
    // The middle strip is dealt with during layout, so its absence is checked after a pass.
    // Without a highlight colour there is no strip at all, and the separator colour remains as the
    // background.
    copy->layoutIfNeeded();
    EXPECT_EQ(copy->middle(), nullptr);
    EXPECT_EQ(copy->backgroundColor(), UIColorF2Theme::F2red());
}

TEST(SmallViewsTest, HorizontalLayoutFollowsHiddenSubviews) {
    ThemeScope scope(themeOptions(false));
    auto root = platform::ui::View::create({0, 0, 320, 568});
    auto layout = F2HorizontalLinearLayout::create({10, 100, 100, 30});
    // Even with resizing switched off, the last subview is cut when it would run past the layout's
    // right edge, as the frames below show.
    layout->setAllowSubviewResizing(false);
    std::vector<std::shared_ptr<platform::ui::View>> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(platform::ui::View::create({0, 0, 40, 20.0 + 5 * i}));
        layout->addSubview(items.back());
    }
    root->addSubview(layout);
    scope.harness().show(root);
    layout->layoutIfNeeded();
    EXPECT_EQ(items[0]->frame(), (Rect{0, 0, 40, 20}));
    EXPECT_EQ(items[1]->frame().x(), 45);
    // With gaps of 5 the subviews start at 0, 45 and 90. The third would end at 130, so it is cut
    // to the 10 points left of the 100. Its height of 30 stays as it was.
    EXPECT_EQ(items[2]->frame(), (Rect{90, 0, 10, 30}));

    items[1]->setHidden(true);
    layout->layoutIfNeeded();
    // A hidden subview takes up neither its width nor its gap, so the third moves into the second
    // one's place.
    EXPECT_EQ(items[2]->frame().x(), 45);
    items[1]->setHidden(false);
    layout->layoutIfNeeded();
    EXPECT_EQ(items[2]->frame().x(), 90);

    // The widths add up to 40 + 40 + 10 = 90, without the two gaps, and the height is that of the
    // tallest subview.
    EXPECT_EQ(layout->sizeThatFits({100, 30}), (platform::ui::Size{90, 30}));  // current widths: the last was cut to 10
    EXPECT_TRUE(layout->pointInside({5, 5}, nullptr));
    // The first subview ends at 40 and the next starts at 45, so x 42 hits neither, and the layout
    // lets the touch through although it is within its bounds.
    EXPECT_FALSE(layout->pointInside({42, 5}, nullptr));  // the gap
    // A subview that left the layout is no longer followed.
    items[0]->removeFromSuperview();
    // Removing a subview itself asks for a layout. Running it first leaves a clean state, so the
    // next check sees nothing but the effect of hiding the removed view.
    layout->layoutIfNeeded();
    items[0]->setHidden(true);
    EXPECT_FALSE(layout->needsLayout());
    items[1]->setHidden(true);
    EXPECT_TRUE(layout->needsLayout()) << "one still in it is";
    layout->clearAllSubviews();
    EXPECT_TRUE(layout->subviews().empty());
    layout->layoutIfNeeded();
    // The test's own list still holds the view, so it can be changed after it has left the layout.
    // A layout still listening to it would ask for a new pass here.
    items[2]->setHidden(true);
    EXPECT_FALSE(layout->needsLayout()) << "after clearing";
}

TEST(SmallViewsTest, ShadowPickerSliderAndClearFilters) {
    ThemeScope scope(themeOptions(false));
    auto root = platform::ui::View::create({0, 0, 320, 480});
    root->setBackgroundColor(UIColorF2Theme::F2gray1());
    auto shadow = F2ShadowView::darkShadow();
    shadow->setFrame({0, 60, 320, 6});
    root->addSubview(shadow);
    const auto black = platform::ui::Color::black();
    for (const auto& [made, top] : {std::pair{shadow, 0.7}, std::pair{F2ShadowView::lightShadow(), 0.3}}) {
        SCOPED_TRACE(top);
        const auto gradient = made->gradientLayer();
        ASSERT_EQ(gradient->colors().size(), 2u);
        EXPECT_EQ(gradient->colors()[0], black.withAlpha(top));
        EXPECT_EQ(gradient->colors()[1], black.withAlpha(0));
        EXPECT_EQ(gradient->locations(), (std::vector<double>{0, 1}));
        // The light shadow was given no frame, so 320 by 6 is the size it was created with; the
        // dark one was framed at that size above.
        EXPECT_EQ(made->bounds().size, (platform::ui::Size{320, 6}));
        EXPECT_EQ(gradient->superlayer(), made->layer());
    }
    auto separator = F2Separator::create({20, 100, 3, 34});
    root->addSubview(separator);
    auto slider = F2Slider::create({20, 160, 280, 30});
    root->addSubview(slider);
    const auto knob = platform::ui::Image::named("settings_fontresizer_knob_normal");
    const auto track = platform::ui::Image::named("settings_fontresizer_track_normal");
    // Without this check, two missing images would be null on both sides and the comparisons below
    // could pass for nothing.
    ASSERT_TRUE(knob && track) << "the slider's images are in the application's resources";
    EXPECT_EQ(slider->thumbImage(platform::ui::ControlState::Normal), knob);
    EXPECT_EQ(slider->minimumTrackImage(platform::ui::ControlState::Normal), track);
    EXPECT_EQ(slider->maximumTrackImage(platform::ui::ControlState::Normal), track);
    int clears = 0;
    auto clear = F2CommonViewsClearFiltersButton::darkRedRoundedButtonContainerWithSize({320, F2CommonViewsClearFiltersButton::defaultHeight()},
                                                                                       [&] { ++clears; });
    clear->setFrame({0, 400, 320, 44});
    root->addSubview(clear);
    scope.harness().show(root);
    scope.harness().savePng("small-views-phone");
    scope.harness().tap("Clear Filters");
    EXPECT_EQ(clears, 1);
    // The button is inset by 10 points at both sides, 320 - 20 = 300, and fills the container's
    // height.
    EXPECT_EQ(std::dynamic_pointer_cast<platform::ui::Button>(clear->subviews().front())->frame(), (Rect{10, 0, 300, 44}));

    // The person turns the wheels of the picker.
    auto picker = F2DatePicker::create({0, 250, 320, 216});
    picker->setDatePickerMode(platform::ui::DatePickerMode::Date);
    picker->setDate(platform::text::Calendar::date({.year = 2014, .month = 5, .day = 13, .hour = 12}));
    root->addSubview(picker);
    scope.harness().pump();
    platform::ui::input::Gestures person;
    // Reduces a date to its day without padding, as in "2014-6-1", so the time of day the picker
    // keeps does not affect the comparisons.
    const auto dayOf = [](platform::Date date) {
        const auto parts = platform::text::Calendar::components(date);
        return std::to_string(parts.year) + "-" + std::to_string(parts.month) + "-" + std::to_string(parts.day);
    };
    person.pickDate(2014, 6, 1);  // no callback yet: the date changes, nothing else
    EXPECT_EQ(dayOf(picker->date()), "2014-6-1");
    std::vector<std::string> picked;
    picker->setOnChanged([&](platform::Date date) { picked.push_back(dayOf(date)); });
    person.pickDate(2014, 6, 2);
    // Year, month and day all change here, yet the list gains one entry: a pick is reported once,
    // with the final date.
    person.pickDate(2015, 1, 31);
    EXPECT_EQ(picked, (std::vector<std::string>{"2014-6-2", "2015-1-31"}));
    // An empty function takes the callback away. The picker goes on following the wheels, as the
    // last check on its date shows.
    picker->setOnChanged({});
    person.pickDate(2015, 2, 1);
    EXPECT_EQ(picked.size(), 2u) << "the callback taken away is not called";
    EXPECT_EQ(dayOf(picker->date()), "2015-2-1");
}

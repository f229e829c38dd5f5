/*
 * Checks the layout and the delayed appearance of the loading indicator. Its frame is centred in a
 * reference size given by the caller, and it stays hidden until animation has run longer than the
 * start delay. Time is moved on by the harness, so the order of advancing and switching decides
 * the outcome.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "src/uihelpers/kxuilib/KXLoadingIndicator.h"
#include "testing/harness/ScreenHarness.h"

using namespace platform::ui;
using testing_support::ScreenHarness;

TEST(KXLoadingIndicator, CentresSpinnerAndTextInTheReferenceSize) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto indicator = KXLoadingIndicator::create(Size{320, 480});
    EXPECT_TRUE(indicator->isHidden());
    EXPECT_EQ(indicator->text(), "Loading...");
    const Size spinner = indicator->activityView()->frame().size;
    const Size text = measureText("Loading...", indicator->textLabel()->font());
    // Spinner and text are stacked, so the widths give a maximum and the heights a sum. A spinner
    // of 20 by 20 with a text of 80 by 18 gives a box of 80 by 38 at (120, 221).
    const double width = std::max(spinner.width, text.width);
    const double height = spinner.height + text.height;
    EXPECT_EQ(indicator->frame(), Rect(std::round((320 - width) / 2), std::round((480 - height) / 2), width, height));
    if (text.width > spinner.width) {
        EXPECT_EQ(indicator->activityView()->frame().origin.x, std::round((text.width - spinner.width) / 2));
    }

    // With a zero width there is nothing to centre in, so the origin is (0, 0) and not a negative
    // x.
    indicator->newReferenceSize(Size{0, 480});
    EXPECT_EQ(indicator->frame().origin, (Point{0, 0}));
}

TEST(KXLoadingIndicator, StopWithinTheStartDelayNeverShows) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto indicator = KXLoadingIndicator::create(Size{320, 480});
    indicator->setStartDelay(0.5);
    indicator->setAnimating(true);
    harness.advance(0.3);
    indicator->setAnimating(false);
    // Runs well past the 0.5 delay, so a show still pending from the first start would be noticed.
    harness.advance(1);
    EXPECT_TRUE(indicator->isHidden());
    indicator->setAnimating(true);
    // The delay counts afresh from the second start: 0.6 is more than 0.5, so the indicator is
    // visible now.
    harness.advance(0.6);
    EXPECT_FALSE(indicator->isHidden());
    EXPECT_TRUE(indicator->animating());
}

/*
 * Checks that a status view covers its host with a centred message, and how its show and hide
 * calls drive the hidden flag, the alpha and the fade. Both tests put a plain host on screen
 * through the harness and let the status view attach itself to it. The second uses timed
 * animations and advances the clock between calls, so its steps depend on the state the previous
 * ones left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "src/uihelpers/MessageViews/F2StatusView.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::Rect;

testing_support::ScreenHarness::Options timed() {
    testing_support::ScreenHarness::Options options;
    options.animationMode = platform::ui::Animation::Mode::Timed;
    return options;
}

TEST(StatusViewTest, CoversTheHostAndCentresItsLineOnWholePoints) {
    testing_support::ScreenHarness harness;
    auto host = platform::ui::View::create(Rect(0, 0, 201, 101));
    harness.show(host);
    auto status = F2StatusView::statusViewInView(host);
    EXPECT_EQ(status->superview(), host);
    EXPECT_EQ(status->frame(), host->bounds());
    EXPECT_FALSE(status->isHidden());
    EXPECT_FALSE(status->isOpaque());

    status->messageLabel()->setText("No messages");
    host->setFrame(Rect(0, 0, 301, 151));  // the cover follows its host
    status->layoutIfNeeded();
    status->layoutSubviews();
    EXPECT_EQ(status->frame().size, host->bounds().size);
    const auto label = status->messageLabel()->frame();
    // The odd host size puts its centre at (150.5, 75.5), which a label on whole points may miss
    // by a fraction, hence the one-point tolerance below.
    EXPECT_EQ(label, label.integral());
    EXPECT_GT(label.size.width, 0);
    EXPECT_LE(std::abs(label.origin.x + label.size.width / 2 - 150.5), 1);
    EXPECT_LE(std::abs(label.origin.y + label.size.height / 2 - 75.5), 1);
}

TEST(StatusViewTest, ShowActsOnlyOnAHiddenViewAndHideEndsHiddenEvenWhenInterrupted) {
    testing_support::ScreenHarness harness(timed());
    auto host = platform::ui::View::create(Rect(0, 0, 200, 100));
    harness.show(host);
    auto status = F2StatusView::statusViewInView(host);

    // Visible but transparent: a show changes nothing.
    status->setAlpha(0);
    status->showAnimated(true);
    harness.advance(0.5);
    EXPECT_EQ(status->alpha(), 0);

    // The alpha is still 0 from the step above, so the 1 read after the next show comes from its
    // fade.
    status->hideAnimated(false);
    EXPECT_TRUE(status->isHidden());
    status->showAnimated(true);
    EXPECT_FALSE(status->isHidden());
    EXPECT_TRUE(status->isAnimating());
    harness.advance(0.31);
    EXPECT_EQ(status->alpha(), 1);
    EXPECT_FALSE(status->isAnimating());

    status->hideAnimated(true);
    EXPECT_FALSE(status->isHidden());  // hidden only when the fade ends
    harness.advance(0.31);
    EXPECT_TRUE(status->isHidden());
    EXPECT_EQ(status->alpha(), 0);

    status->showAnimated(false);
    EXPECT_EQ(status->alpha(), 1);
    status->hideAnimated(false);
    EXPECT_TRUE(status->isHidden());
    EXPECT_EQ(status->alpha(), 1) << "a plain hide leaves the alpha as it was";
    status->showAnimated(false);
    status->hideAnimated(true);
    // Cuts the fade off with no time advanced; the pump lets its completion run, which must still
    // hide the view.
    status->layer()->removeAllAnimations();
    harness.pump();
    EXPECT_TRUE(status->isHidden());
}

}  // namespace

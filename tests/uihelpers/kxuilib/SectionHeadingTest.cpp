/*
 * Covers a section heading made of a left label, a right label and an optional collapse arrow with
 * a shadow image. Gaps are spaces placed in the label texts, and the right text takes its width
 * away from the left label. A tap flips the collapsed state, turns the arrow and tells the
 * delegate, whereas setting the state from code before any tap changes the arrow at once. The
 * remaining tests pin the position of the arrow and which label a look setter reaches.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewRenderer.h"
#include "src/uihelpers/kxuilib/KXSectionHeading.h"
#include "src/uihelpers/kxuilib/KXSectionHeadingDelegate.h"
#include "testing/harness/ScreenHarness.h"
#include "testing/support/TestOutput.h"

using namespace platform::ui;
using testing_support::ScreenHarness;

namespace {

// A count, not a flag, so that a tap reported twice would show up.
struct TapCounter : KXSectionHeadingDelegate {
    int taps = 0;
    void sectionTapped(KXSectionHeading&) override { ++taps; }
};

}  // namespace

TEST(KXSectionHeading, GapsAndRightTextNarrowTheLeftLabel) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto heading = KXSectionHeading::create(Rect(0, 0, 320, 30));
    heading->setText("Inbox");
    // The default left gap is three spaces in front of the text; the right label has the same gap
    // behind its text.
    EXPECT_EQ(heading->textLabel()->text(), "   Inbox");
    heading->setText(std::nullopt);
    EXPECT_EQ(heading->textLabel()->text(), "   ");  // the gap stays without a text
    heading->setText("Inbox");
    // Changing the gap rebuilds the label from the stored text, with no further setText call.
    heading->setLeftGap(0);
    EXPECT_EQ(heading->textLabel()->text(), "Inbox");
    heading->setRightText("12");
    EXPECT_EQ(heading->rightLabel()->text(), "12   ");
    // The measured text includes the trailing gap. If it were 40 wide, the left label would be 280
    // wide and the right label would start at 280.
    const double right = measureText("12   ", heading->rightLabel()->font()).width;
    EXPECT_DOUBLE_EQ(heading->textLabel()->frame().size.width, 320 - right);
    EXPECT_DOUBLE_EQ(heading->rightLabel()->frame().origin.x, 320 - right);
}

TEST(KXSectionHeading, CollapseTurnsTheArrowOnceAndTapsTellTheDelegate) {
    auto timed = ScreenHarness::Options::phone();
    // Has to be set before the harness is built from these options. The test later looks up the
    // turn as an animation on the layer.
    timed.animationMode = Animation::Mode::Timed;
    ScreenHarness harness(timed);
    auto root = View::create();
    harness.show(root);
    auto heading = KXSectionHeading::create(Rect(0, 40, 320, 30));
    root->addSubview(heading);
    auto delegate = std::make_shared<TapCounter>();
    heading->setDelegate(delegate);
    EXPECT_EQ(heading->delegate(), delegate);
    heading->setShowCollapseArrow(true);
    ASSERT_TRUE(heading->arrowImage());
    // Kept from before the collapse, so the tap further down can be shown to bring back exactly
    // this transform.
    const auto expanded = heading->arrowImage()->transform();
    heading->setCollapsed(true);
    // Setting the same value again must not turn the arrow any further; the transform below is
    // still the identity.
    heading->setCollapsed(true);
    EXPECT_TRUE(heading->collapsed());
    EXPECT_EQ(heading->arrowImage()->transform(), AffineTransform::identity());
    EXPECT_FALSE(heading->arrowImage()->layer()->animationForKey("transform"));  // no tap yet: at once

    harness.tap(heading);
    EXPECT_FALSE(heading->collapsed());
    EXPECT_EQ(heading->arrowImage()->transform(), expanded);
    // One call for one tap also shows that the two setCollapsed calls above did not reach the
    // delegate.
    EXPECT_EQ(delegate->taps, 1);
    auto turn = heading->arrowImage()->layer()->animationForKey("transform");  // from the first tap on: turned
    ASSERT_TRUE(turn);
    EXPECT_DOUBLE_EQ(turn->duration(), 0.2);

    // Turned off, the arrow and its shadow are hidden at once.
    heading->setShowCollapseArrow(false);
    int arrows = 0;
    for (const auto& view : heading->subviews()) {
        // Skips the labels. The count after the loop is needed because the hidden check alone
        // would pass if no image view were found.
        if (!std::dynamic_pointer_cast<ImageView>(view)) continue;
        ++arrows;
        EXPECT_TRUE(view->isHidden());
    }
    EXPECT_EQ(arrows, 2);
}

TEST(KXSectionHeading, ArrowTakesItsImageSizeAndIsPictured) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto heading = KXSectionHeading::create(Rect(0, 0, 320, 30));
    heading->setText("Contacts");
    heading->setRightText("12");
    heading->setShowCollapseArrow(true);
    // Sets the frame once more with the arrow switched on, so the positions below hold after a
    // repeated layout.
    heading->setFrame(Rect(0, 0, 320, 30));
    ASSERT_TRUE(heading->arrowImage() && heading->arrowImage()->image());
    EXPECT_EQ(heading->arrowImage()->image()->size(), (Size{10, 10}));
    EXPECT_EQ(heading->arrowImage()->center(), (Point{11, 16}));  // a 10 by 10 arrow at (6, 11)
    // Subviews are drawn from back to front, so the shadow has to come before the arrow in the
    // list to lie beneath it. The at call throws if there are fewer than three subviews, and the
    // cast gives null if this one is no image view.
    auto shadow = std::dynamic_pointer_cast<ImageView>(heading->subviews().at(2));  // just below the arrow
    ASSERT_TRUE(shadow && shadow != heading->arrowImage());
    EXPECT_EQ(shadow->center(), (Point{12, 17}));  // moved by the text's shadow offset
    // The arrow ends at 6 + 10 = 16, and the text starts another 6 further right.
    EXPECT_DOUBLE_EQ(heading->textLabel()->frame().origin.x, 22);
    // The picture is written for looking at; the check covers the writing and not the pixels.
    EXPECT_TRUE(ViewRenderer::renderToPng(*heading, testing_support::testOutputFolder() / "section-heading.png"));
}

TEST(KXSectionHeading, LookSettersReachTheirLabels) {
    auto heading = KXSectionHeading::create(Rect(0, 0, 320, 30));
    heading->setTextColor(Color::black());
    heading->setRightColor(Color(1, 0, 0, 1));
    heading->setAutoWidth(true);
    heading->setShadowColor(Color::black());
    heading->setShadowOffset(Size(0, 2));
    EXPECT_EQ(heading->textLabel()->textColor(), Color::black());
    EXPECT_EQ(heading->rightLabel()->textColor(), Color(1, 0, 0, 1));
    EXPECT_TRUE(heading->textLabel()->adjustsFontSizeToFitWidth());
    // Automatic width is switched per label: the setter used above leaves the right label alone
    // until its own setter is called.
    EXPECT_FALSE(heading->rightLabel()->adjustsFontSizeToFitWidth());
    heading->setRightAutoWidth(true);
    EXPECT_TRUE(heading->rightLabel()->adjustsFontSizeToFitWidth());
    // Unlike colour and automatic width, the shadow has one setter for both labels.
    for (const auto& label : {heading->textLabel(), heading->rightLabel()}) {
        EXPECT_EQ(label->shadowColor(), Color::black());
        EXPECT_EQ(label->shadowOffset().height, 2);
    }
}

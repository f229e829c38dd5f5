/*
 * Checks three layout helpers on a simulated screen: a vertical stack that closes up around hidden
 * subviews, a navigation controller whose bar obeys the stack item of its top screen, and a
 * section header with a see-more button. Frames are read after pumping the harness, so that
 * pending layout has run, while changes to a shown screen's stack item are expected to take effect
 * at once. Several checks prove that something is no longer observed, by changing it and looking
 * for the absence of a reaction.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/uihelpers/Layout/F2SeeMoreTableSectionHeader.h"
#include "src/uihelpers/Layout/F2StackItemNavigationController.h"
#include "src/uihelpers/Layout/F2VerticalLinearLayout.h"
#include "testing/harness/ScreenHarness.h"

using namespace platform::ui;
using testing_support::ScreenHarness;

namespace {

// A view that asks for a height of its own.
struct Tall : View {
    using View::View;
    // The 35 differs from the frame height of 20 used below, so a result tells which of the two
    // the layout went by.
    Size sizeThatFits(Size size) const override { return {size.width, 35}; }
};

}  // namespace

TEST(F2VerticalLinearLayout, HidingASubviewClosesTheGapAndGapsPassTouches) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto root = View::create();
    harness.show(root);
    auto layout = F2VerticalLinearLayout::create(Rect(0, 0, 100, 200));
    root->addSubview(layout);
    std::vector<std::shared_ptr<View>> views;
    for (int i = 0; i < 3; ++i) {
        // Widths come out as 100, 90 and 80; the narrower third view leaves a strip beside it for
        // the touch checks.
        views.push_back(std::make_shared<Tall>(Rect(0, 0, 100 - 10 * i, 20)));
        layout->addSubview(views.back());
    }
    harness.pump();
    // Two views of height 20 stand above the third, so it starts at 40.
    EXPECT_EQ(views[2]->frame(), Rect(0, 40, 80, 20));

    views[1]->setHidden(true);
    harness.pump();
    EXPECT_EQ(views[2]->frame().y(), 20);
    // Two visible views asking for 35 each give 70, although their frames are still 20 high.
    EXPECT_EQ(layout->sizeThatFits(Size{100, 200}), (Size{100, 70}));  // the visible ones' own asks
    views[1]->setHidden(false);
    harness.pump();
    EXPECT_EQ(views[2]->frame().y(), 40);
    EXPECT_EQ(views[1]->frame().height(), 20);  // keeps its own height without resizing

    // The third view covers x 0 to 80 and y 40 to 60, so x = 5 hits it and x = 95 misses, although
    // both lie within the layout's own width of 100.
    EXPECT_TRUE(layout->pointInside(Point{5, 45}, nullptr));
    EXPECT_FALSE(layout->pointInside(Point{95, 45}, nullptr));  // beside the narrower third view
    EXPECT_FALSE(layout->pointInside(Point{5, 150}, nullptr));  // below the subviews

    layout->setAllowSubviewResizing(true);
    harness.pump();
    // With resizing allowed the views take the 35 they ask for, so the third starts at 2 * 35 =
    // 70.
    EXPECT_EQ(views[2]->frame(), Rect(0, 70, 80, 35));

    // A removed subview is no longer followed: hiding it lays nothing out (the view moved by hand
    // stays where it was put).
    views[0]->removeFromSuperview();
    harness.pump();
    EXPECT_EQ(views[1]->frame().y(), 0);
    // The 99 is a marker: any layout pass would pull this view back to 0, so finding it unchanged
    // proves that none ran.
    views[1]->setFrame(Rect(0, 99, 90, 35));
    views[0]->setHidden(true);
    harness.pump();
    EXPECT_EQ(views[1]->frame().y(), 99);
    // Hiding a view that is still followed does start a pass, and the marker disappears.
    views[2]->setHidden(true);  // one still followed
    harness.pump();
    EXPECT_EQ(views[1]->frame().y(), 0);
}

TEST(F2StackItemNavigationController, TheBarFollowsTheTopScreensItem) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto root = ViewController::create();
    auto hiding = ViewController::create();
    // Set before the screen is pushed, so the controller must read the item's current state on the
    // push and not just wait for changes.
    F2ViewControllerAppStack::stackItem(hiding)->setHidesNavigationBar(true);
    auto navigation = F2StackItemNavigationController::create(root);
    harness.show(navigation);
    EXPECT_FALSE(navigation->isNavigationBarHidden());

    navigation->pushViewController(hiding, false);
    harness.pump();
    EXPECT_TRUE(navigation->isNavigationBarHidden());

    // An update of the item of a screen below the top changes nothing until it is shown: the
    // root asking for the bar leaves it hidden under the top screen, whose own asking shows it.
    F2ViewControllerAppStack::stackItem(root)->setHidesNavigationBar(true);
    // Both calls change the value, so an update is sent each time; the last one asks for the bar
    // while the top screen still hides it.
    F2ViewControllerAppStack::stackItem(root)->setHidesNavigationBar(false);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    F2ViewControllerAppStack::stackItem(hiding)->setHidesNavigationBar(false);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    // Has no effect while the root is covered, but decides what the pop below brings back: a
    // hidden bar.
    F2ViewControllerAppStack::stackItem(root)->setHidesNavigationBar(true);
    EXPECT_FALSE(navigation->isNavigationBarHidden());

    navigation->popViewController(false);
    harness.pump();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // The popped screen is no longer followed: nobody watches its item any more.
    EXPECT_EQ(F2ViewControllerAppStack::stackItem(hiding)->delegateCount(), 0u);
    F2ViewControllerAppStack::stackItem(hiding)->setHidesNavigationBar(true);
    // Ends on asking for the bar, the opposite of what the root wants, so a controller still
    // listening to the popped screen would show it.
    F2ViewControllerAppStack::stackItem(hiding)->setHidesNavigationBar(false);
    EXPECT_TRUE(navigation->isNavigationBarHidden());

    // Replacing the whole stack makes this screen the top one again. Its item last asked for the
    // bar, which therefore appears, and the next change shows that the item is followed once more.
    navigation->setViewControllers({hiding});
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    F2ViewControllerAppStack::stackItem(hiding)->setHidesNavigationBar(true);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
}

namespace {

// Collects section numbers in a list, so a tap reported twice would show up as well as a wrong
// section.
struct SeeMoreTaps : F2SeeMoreTableSectionHeaderDelegate {
    std::vector<int> sections;
    void didTapSeeMoreButtonInSectionHeaderView(F2SeeMoreTableSectionHeader& header) override {
        sections.push_back(header.sectionIndex());
    }
};

}  // namespace

TEST(F2SeeMoreTableSectionHeader, UpperCaseTitleButtonBesideItAndOneAccessibleHeader) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto taps = std::make_shared<SeeMoreTaps>();
    auto header = F2SeeMoreTableSectionHeader::headerWithTitle("Latest news", taps, 3);
    EXPECT_EQ(F2SeeMoreTableSectionHeader::height(), 43u);
    header->setFrame(Rect(0, 0, 320, 43));
    auto root = View::create();
    harness.show(root);
    root->addSubview(header);
    harness.pump();

    EXPECT_EQ(header->title()->text(), "LATEST NEWS");
    EXPECT_EQ(header->accessibilityLabel(), "LATEST NEWS");
    EXPECT_EQ(header->accessibilityIdentifier(), "LATEST NEWS");
    EXPECT_EQ(header->contentMargin(), 8);
    const auto& buttonLabel = header->seeMoreButton()->titleLabel();
    // The label width depends on text and font, so it is measured and the expected frames are
    // derived from it.
    const double b = measureText(buttonLabel->text(), buttonLabel->font()).width;
    EXPECT_DOUBLE_EQ(header->title()->frame().x(), 8);
    // The title gets what remains after the button's label plus 5, two margins of 8 and a gap of
    // 5. For a label 60 wide that is 320 - 65 - 16 - 5 = 234; the title then ends at 242, the
    // button's left inset is 247, and 320 - 247 - 8 leaves the label its 65.
    EXPECT_DOUBLE_EQ(header->title()->frame().width(), 320 - (b + 5) - 16 - 5);
    EXPECT_DOUBLE_EQ(header->seeMoreButton()->contentEdgeInsets().left, header->title()->frame().maxX() + 5);
    EXPECT_DOUBLE_EQ(header->seeMoreButton()->contentEdgeInsets().right, 8);

    harness.tap(header->seeMoreButton());
    EXPECT_EQ(taps->sections, std::vector<int>{3});
    // The header presents itself as one element, so it carries the button trait for as long as the
    // button is shown.
    EXPECT_EQ(header->accessibilityTraits(), accessibility_trait::kHeader | accessibility_trait::kButton);
    header->setShowSeeMoreButton(false);
    EXPECT_EQ(header->accessibilityTraits(), accessibility_trait::kHeader);
}

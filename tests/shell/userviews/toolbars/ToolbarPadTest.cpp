// The pad toolbar for each state of the split view: where the items are, how opaque, where the
// master area, shadow, divider and pin are; hosting the status strip.

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Toolbar.h"
#include "src/shell/userviews/statusbar/F2StatusBarPad.h"
#include "src/shell/userviews/toolbars/F2ToolbarPad.h"
#include "src/shell/userviews/toolbars/F2ToolbarSplitView.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ToastArea/F2ToastAreaPad.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::View;

// Stands in for the split view with plain public fields, so a test can set up a state without
// building any controllers. The defaults describe a pinned master, 320 points wide and in view,
// whose layout the user may change.
class FakeSplitView : public F2ToolbarSplitView {
public:
    int currentLayout() const override { return layout; }
    double masterWidth() const override { return width; }
    double revealOffset() const override { return offset; }
    bool masterHidden() const override { return hidden; }
    bool userAdjustsCurrentLayout() const override { return adjusts; }
    bool detailStackItemIsModal() const override { return modal; }
    // Counts the calls and leaves the layout as it is, so a press on the pin can be checked on its
    // own.
    void togglePinnedLayoutAnimated(bool) override { ++toggles; }

    int layout = F2SplitViewLayoutPinned;
    double width = 320;
    double offset = 320;
    bool hidden = false;
    bool adjusts = true;
    bool modal = false;
    int toggles = 0;
};

struct PadRig {
    // The harness comes first among the members because the toolbar and the item views are created
    // right after it.
    testing_support::ScreenHarness harness{testing_support::ScreenHarness::Options::pad()};
    std::shared_ptr<F2ToolbarPad> toolbar = F2ToolbarPad::toolbar();
    std::shared_ptr<View> masterItem = View::create({0, 0, 60, 44});
    std::shared_ptr<View> detailItem = View::create({0, 0, 80, 44});
    PadRig() {
        // The toolbar is 1024 wide, the pad on its side. The frame is set before the items, so
        // they are laid out at the final width.
        toolbar->setFrame({0, 0, 1024, 44});
        toolbar->setMasterItems({masterItem}, {detailItem}, 0);
    }
    // There is one item container, and it moves between the master area and the detail area. Its
    // parent therefore tells which list is on show.
    bool itemsInMaster() const { return toolbar->itemContainer()->superview() == toolbar->masterContainer(); }
};

// The fields down to the modal flag are put into the fake split view; the rest are what the
// toolbar must then show.
struct LayoutCase {
    const char* name;
    bool noSplitView;
    int layout;
    double offset;
    bool hidden;
    bool modal;
    // What the toolbar shows.
    bool inMaster;
    // While the master slides over, the items reach full opacity at three quarters of its width.
    // 120 of 320 is 3/8, half of that way, so the alpha is 0.5; 300 of 320 is past the mark and
    // gives 1.
    double itemAlpha;
    double contentAlpha;  // of the detail area
    // In the reveal layout this is the offset less the width: 120 - 320 gives -200, and 300 - 320
    // gives -20. A hidden master is at -320, fully out on the left.
    double masterLeft;
    double masterWidth;
    // Only a pinned master that is showing pushes the toolbar aside. In the reveal layout the
    // master area lies over a toolbar that keeps its place at 0.
    double toolbarLeft;
    bool pinHidden;
    bool pinSelected;
    bool shadowHidden;
};

TEST(ToolbarPadTest, LayoutFollowsTheSplitViewState) {
    // Every case follows the pinned layout, which hides the detail area: a case that shows it
    // shows it anew. The reveal layout over the master area leaves the detail area as it was.
    const std::vector<LayoutCase> cases = {
        // name, none, layout, offset, hidden, modal | master, alpha, content, mLeft, mWidth, tLeft, pinHid, pinSel, shadowHid
        {"no split view", true, 0, 0, false, false, false, 1, 1, 0, 0, 0, true, true, true},
        {"pinned", false, F2SplitViewLayoutPinned, 320, false, false, true, 1, 0, 0, 320, 320, false, true, true},
        {"pinned, modal detail", false, F2SplitViewLayoutPinned, 320, false, true, false, 1, 1, 0, 320, 320, false, true, true},
        {"master hidden", false, F2SplitViewLayoutPinned, 320, true, false, false, 1, 1, -320, 320, 0, true, true, true},
        {"reveal, concealed", false, F2SplitViewLayoutReveal, 0, false, false, false, 1, 1, -320, 320, 0, false, false, true},
        {"reveal 3/8", false, F2SplitViewLayoutReveal, 120, false, false, true, 0.5, 0, -200, 320, 0, false, false, false},
        {"reveal past 3/4", false, F2SplitViewLayoutReveal, 300, false, false, true, 1, 0, -20, 320, 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PadRig rig;
        // Brings a new toolbar into the pinned state with the master showing. The assertion after
        // it makes sure the detail area really is hidden, since the cases expecting 0 or 1 there
        // depend on that start.
        rig.toolbar->layoutForSplitView(std::make_shared<FakeSplitView>(), false);
        ASSERT_EQ(rig.toolbar->toolbarContent()->alpha(), 0);
        auto split = std::make_shared<FakeSplitView>();
        split->layout = c.layout;
        split->offset = c.offset;
        split->hidden = c.hidden;
        split->modal = c.modal;
        // Without a split view the toolbar is given null and must fall back to a layout with no
        // master area at all.
        rig.toolbar->layoutForSplitView(c.noSplitView ? nullptr : split, false);

        const auto& master = rig.toolbar->masterContainer();
        EXPECT_EQ(rig.itemsInMaster(), c.inMaster);
        EXPECT_EQ(rig.toolbar->itemContainer()->alpha(), c.itemAlpha);
        EXPECT_EQ(rig.toolbar->toolbarContent()->alpha(), c.contentAlpha);
        EXPECT_EQ(master->frame().x(), c.masterLeft);
        EXPECT_EQ(master->frame().width(), c.masterWidth);
        EXPECT_EQ(rig.toolbar->platformToolbar()->frame().x(), c.toolbarLeft);
        EXPECT_EQ(rig.toolbar->toolbarContent()->frame().width(),
                  rig.toolbar->platformToolbar()->frame().width() - F2ToolbarPad::kMenuButtonWidth);
        EXPECT_EQ(rig.toolbar->pinItem()->isHidden(), c.pinHidden);
        EXPECT_EQ(rig.toolbar->pinItem()->isSelected(), c.pinSelected);
        EXPECT_EQ(rig.toolbar->toolbarShadow()->isHidden(), c.shadowHidden);
        // The shadow keeps to the master's right edge even in the cases where it is hidden, so it
        // is in place when the master starts to slide in.
        EXPECT_EQ(rig.toolbar->toolbarShadow()->frame().x(), master->frame().maxX());
        // The list on show is the one of the area the items are in.
        const auto& shown = c.inMaster ? rig.masterItem : rig.detailItem;
        EXPECT_EQ(shown->superview(), rig.toolbar->itemContainer());
    }
}

TEST(ToolbarPadTest, MovingTheItemsLeavesAPictureBehindAndThePinTogglesThePinnedLayout) {
    PadRig rig;
    rig.harness.show(rig.toolbar);
    auto split = std::make_shared<FakeSplitView>();
    // The toolbar begins with the items in the detail area, so this animated layout carries them
    // over to the master area. The picture stays where they came from and covers the gap while
    // they move.
    rig.toolbar->layoutForSplitView(split, true);
    ASSERT_TRUE(rig.itemsInMaster());
    EXPECT_EQ(rig.toolbar->toolbarSnapshot()->superview(), rig.toolbar->toolbarContent());
    EXPECT_NE(rig.toolbar->toolbarSnapshot()->image(), nullptr) << "a picture of the detail items";
    EXPECT_EQ(rig.toolbar->pinItem()->frame().maxX(), 320 - F2ToolbarPad::kPinRightInset);
    EXPECT_EQ(rig.toolbar->toolbarDivider()->frame().maxX(), 320);

    // New lists: the master area shows the new master items at once.
    auto other = View::create({0, 0, 50, 44});
    rig.toolbar->setMasterItems({other, rig.masterItem}, {rig.detailItem}, 0.2);
    EXPECT_EQ(other->superview(), rig.toolbar->itemContainer());
    // The items stand side by side in list order with no gap: the new one is 50 wide, so the next
    // begins at 50.
    EXPECT_EQ(rig.masterItem->frame().x(), 50);

    rig.harness.tap(rig.toolbar->pinItem());
    EXPECT_EQ(split->toggles, 1);
    // Drops the test's only strong reference to the split view before the pin is pressed again.
    split.reset();
    rig.toolbar->didPressPin();  // the split view went: nothing to toggle, no crash
}

TEST(ToolbarPadTest, HostsTheStatusStripLeftOfTheMenuButtonOnce) {
    PadRig rig;
    auto bar = F2StatusBarPad::statusBarWithUserContext(nullptr, nullptr);
    rig.toolbar->setStatusBar(bar);
    EXPECT_EQ(bar->superview(), rig.toolbar->platformToolbar());
    // A strip 34 high in a toolbar of 44 leaves 10 points, 5 above and 5 below.
    EXPECT_EQ(bar->frame().y(), 5);
    EXPECT_EQ(bar->frame().height(), 34);
    EXPECT_EQ(bar->frame().maxX(), rig.toolbar->menuButton()->frame().minX() - 15);
    const double left = bar->frame().x();
    // The toast area may grow to 40 less than the strip's left edge, but not past 380: a left edge
    // at 300 gives 260, one at 500 gives 380. The cast matches the float that the area returns, so
    // the two compare exactly.
    EXPECT_EQ(rig.toolbar->toastArea()->expandedWidth(), static_cast<float>(std::min(380.0, left - 40)));
    // The toast area ends 20 points to the right of the strip's left edge, so the two overlap
    // there.
    EXPECT_EQ(rig.toolbar->toastArea()->frame().maxX(), left + 20);

    // Moves the strip by hand to a place the toolbar would not choose, so that being laid out
    // again would show up in the check below.
    bar->setFrame({10, 10, 100, 20});
    rig.toolbar->setStatusBar(bar);
    EXPECT_EQ(bar->frame().x(), 10) << "the same strip again changes nothing";
}

}  // namespace

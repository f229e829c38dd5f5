// The toolbar's item row: generic items become toolbar items, items abut from the left edge and
// sit on the device-pixel grid; the menu button and the right-most item.

#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "src/shell/userviews/toolbars/F2ToolbarDelegate.h"
#include "src/shell/userviews/toolbars/F2ToolbarPad.h"
#include "src/shell/userviews/toolbars/F2ToolbarPhone.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::Rect;
using platform::ui::View;

// Drives the phone toolbar through its public calls, then reads back the frames, styles and layer
// animations it leaves on its views. The item test follows one set of items through being set,
// replaced and cleared, so each step starts from the state of the one before. The right-most item
// is worked out from frames alone, so that test needs neither a toolbar nor a harness. The menu
// test puts the toolbar in a shown screen so that a tap can reach its button, and this delegate
// counts the presses.
class MenuPresses : public F2ToolbarDelegate {
public:
    void toolbarPressedMenuButton(F2Toolbar&) override { ++presses; }
    void toolbarPressedHomeButton(F2Toolbar&) override {}
    int presses = 0;
};

TEST(ToolbarPhoneTest, ItemsAbutFromTheLeftCentredOnThePixelGridAndGenericOnesTakeTheToolbarStyle) {
    testing_support::ScreenHarness harness;  // a phone at scale 2
    auto toolbar = F2Toolbar::toolbar();
    ASSERT_TRUE(std::dynamic_pointer_cast<F2ToolbarPhone>(toolbar));
    auto generic = F2ActionItem::create(F2Toolbar::kGenericItemStyle);
    auto bordered = F2ActionItem::create(3);
    // It starts away from the row, at x 100 and y 3, so only a layout by the toolbar can bring it
    // into place. At scale 2 the 6.85 points left above it are 13.7 pixels, which round to 14, or
    // 7 points.
    auto odd = View::create({100, 3, 50, 30.3});
    toolbar->setItems(F2Toolbar::Items{generic, odd, bordered}, false);

    EXPECT_EQ(generic->style(), F2Toolbar::kToolbarItemStyle);
    EXPECT_EQ(bordered->style(), 3) << "only the generic style is traded";
    const auto& content = toolbar->toolbarContent();
    // The menu button keeps 72 points at the right, which leaves 248 for the items.
    EXPECT_EQ(content->frame().width(), 320 - 72);
    double x = 0;
    // x carries the right edge of the item before, so the first must start at 0 and no gap or
    // overlap is allowed.
    for (const auto& item : toolbar->items()) {
        EXPECT_EQ(item->superview(), content);
        EXPECT_EQ(item->frame().x(), x);
        x = item->frame().maxX();
    }
    EXPECT_DOUBLE_EQ(odd->frame().y(), 7) << "(44 - 30.3) / 2 = 6.85, rounded to half points";
    EXPECT_TRUE(content->layer()->animationKeys().empty()) << "no fade without a duration";

    // Replacing the items removes the old ones; an item keeps the toolbar style it was given.
    toolbar->setItems(F2Toolbar::Items{generic}, true);
    EXPECT_EQ(odd->superview(), nullptr);
    EXPECT_EQ(bordered->superview(), nullptr);
    EXPECT_EQ(generic->frame().x(), 0);
    EXPECT_EQ(generic->style(), F2Toolbar::kToolbarItemStyle);
    EXPECT_NE(content->layer()->animationForKey("fade"), nullptr);

    // Bar items give their custom views.
    auto barItems = std::vector<std::shared_ptr<platform::ui::BarButtonItem>>{
        platform::ui::BarButtonItem::createWithCustomView(odd), platform::ui::BarButtonItem::create("Text")};
    // The text item has no custom view and adds no entry, not even a null one: two bar items give
    // one view.
    EXPECT_EQ(F2Toolbar::itemViews(barItems), F2Toolbar::Items{odd});

    toolbar->clearItemsAnimated(false);
    EXPECT_TRUE(toolbar->items().empty());
    EXPECT_TRUE(content->subviews().empty());
}

TEST(ToolbarPhoneTest, RightItemIsTheFurthestRightAndTheFirstOnATie) {
    auto at = [](double x, double width) { return View::create({x, 0, width, 44}); };
    auto a = at(0, 60), b = at(60, 60), c = at(100, 20), zero = at(0, 0);
    struct Case {
        const char* name;
        F2Toolbar::Items items;
        std::shared_ptr<View> right;
    };
    // The right edges are a 60, b 120, c 120 and zero 0. An item wins only by reaching strictly
    // past the best so far, which starts at 0: c ends where b does and loses to it, and zero never
    // gets past the start.
    const std::vector<Case> cases = {
        {"empty", {}, nullptr},
        {"furthest", {a, b}, b},
        {"tie", {b, c}, b},
        {"nothing past zero", {zero}, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(F2Toolbar::rightItem(test.items), test.right);
    }
}

TEST(ToolbarPhoneTest, MenuButtonTellsTheDelegateAndHidesOnlyOnAChange) {
    testing_support::ScreenHarness harness;
    auto toolbar = F2ToolbarPhone::toolbar();
    auto delegate = std::make_shared<MenuPresses>();
    toolbar->setDelegate(delegate);
    auto screen = View::create({0, 0, 320, 568});
    toolbar->setFrame({0, 524, 320, 44});
    screen->addSubview(toolbar);
    harness.show(screen);

    // The frame is in the toolbar's own coordinates, so y is 0 although the toolbar sits at 524 on
    // the screen.
    EXPECT_EQ(toolbar->menuButton()->frame(), (Rect{248, 0, 72, 44}));
    EXPECT_EQ(toolbar->menuButton()->accessibilityLabel(), "Menu");
    harness.tap(toolbar->menuButton());
    EXPECT_EQ(delegate->presses, 1);

    toolbar->setMenuButtonIsPressed(true, true);
    EXPECT_TRUE(toolbar->menuButtonIsPressed());
    toolbar->setHidesMenuButton(true);
    EXPECT_TRUE(toolbar->menuButton()->isHidden());
    toolbar->menuButton()->setHidden(false);  // changed behind the toolbar's back
    toolbar->setHidesMenuButton(true);
    EXPECT_FALSE(toolbar->menuButton()->isHidden()) << "the same value changes nothing";
    toolbar->setHidesMenuButton(false);
    EXPECT_FALSE(toolbar->menuButton()->isHidden());
}

}  // namespace

/*
 * Checks how styling rules registered through `Appearance` reach navigation bars and bar button
 * items. Each test registers its rules by class name, builds the views, puts a bar into a visible
 * window and reads back the effective values. The moment a bar enters its window matters, because
 * that is when it takes up the rules, so rules, container names and ancestors have to be in place
 * by then. Precedence, as the tests pin it down, runs from a value set on the object itself,
 * through rules with containers, to plain class rules.
 */
#include "platform/ui/Appearance.h"

#include <gtest/gtest.h>

#include <memory>

#include "ControllerTestSupport.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Toolbar.h"

namespace {

using platform::ui::Appearance;
using platform::ui::BarMetrics;
using platform::ui::Color;
using platform::ui::NavigationBar;
using platform::ui::View;

// Stand-ins for a screen's own classes: a bar subclass and two containers.
class ThemedBar : public NavigationBar {
public:
    ThemedBar() : NavigationBar({0, 0, 320, 44}) {}
};
// The rules below refer to these classes by their bare names as strings, without the namespace.
// Renaming a class without its strings would leave the rule matching nothing, and the compiler
// would not notice.
class PanelView : public View {};
class SheetView : public View {};

class AppearanceTest : public controller_test::ControllerTest {
protected:
    // Puts `bar` inside the chain of containers (outermost first) in a visible window.
    std::shared_ptr<platform::ui::Window> showInside(const std::shared_ptr<View>& bar, std::vector<std::shared_ptr<View>> chain) {
        // The ancestors are linked from the window inwards before the bar is added, so the bar
        // sees its full chain of containers on entering. With an empty chain, `parent` stays the
        // window and the bar becomes its direct subview. For {sheet, view, panel} the result is
        // window > sheet > view > panel > bar.
        auto window = platform::ui::Window::create();
        std::shared_ptr<View> parent = window;
        for (auto& container : chain) {
            parent->addSubview(container);
            parent = container;
        }
        window->makeKeyAndVisible();
        // The bar goes in last, into a window that is already visible. Adding it to a loose
        // container first would separate joining its parent from entering the window.
        parent->addSubview(bar);
        return window;
    }
};

TEST_F(AppearanceTest, ContainedRulesWinOverPlainOnesAndDerivedClassesOverBases) {
    Appearance::forClass("NavigationBar").setBarTintColor(Color::hex(0x111111));
    Appearance::whenContainedIn("NavigationBar", {"PanelView"}).setBarTintColor(Color::hex(0x222222));
    // Rule containers are listed innermost first: this one matches a bar in a panel that is itself
    // in a sheet. `showInside` takes its chain the other way round, outermost first, so the
    // matching case below lists the sheet before the panel.
    Appearance::whenContainedIn("NavigationBar", {"PanelView", "SheetView"}).setBarTintColor(Color::hex(0x333333));
    Appearance::forClass("ThemedBar").setBarTintColor(Color::hex(0x444444));
    // Set later, but a plain rule: the contained rules still win.
    Appearance::forClass("NavigationBar").setTintColor(Color::hex(0x555555));

    struct Case {
        const char* name;
        bool themed;
        std::vector<std::shared_ptr<View>> chain;
        Color expected;
    };
    // The longer-rule case has a plain `View` between sheet and panel, which shows that the named
    // containers need not be direct parents. In the wrong-order case the bar sits in a sheet
    // inside a panel. Going outwards, no sheet follows the panel, so the two-name rule fails,
    // while the one-name panel rule still matches through the sheet and gives 0x222222.
    const std::vector<Case> cases = {
        {"plain bar in a window", false, {}, Color::hex(0x111111)},
        {"derived class wins over base", true, {}, Color::hex(0x444444)},
        {"inside a panel", false, {std::make_shared<PanelView>()}, Color::hex(0x222222)},
        {"containment beats class", true, {std::make_shared<PanelView>()}, Color::hex(0x222222)},
        {"panel inside a sheet: the longer rule", false,
         {std::make_shared<SheetView>(), std::make_shared<View>(), std::make_shared<PanelView>()}, Color::hex(0x333333)},
        {"sheet inside a panel: wrong order", false, {std::make_shared<PanelView>(), std::make_shared<SheetView>()},
         Color::hex(0x222222)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<NavigationBar> bar = c.themed ? std::make_shared<ThemedBar>() : NavigationBar::create({0, 0, 320, 44});
        auto window = showInside(bar, c.chain);
        EXPECT_EQ(bar->effectiveBarTintColor(), c.expected);
        // The same in every case, because rules are resolved for each property separately. A
        // themed bar takes its bar tint from its own class rule or a container rule, and still
        // gets this tint from the rule for its base class.
        EXPECT_EQ(bar->tintColor(), Color::hex(0x555555));
        // Takes this case's window off screen before the next case shows its own.
        window->setHidden(true);
    }
}

TEST_F(AppearanceTest, OwnValuesWinAndTheRegistryIsReadWhenTheBarEntersAWindow) {
    auto black = platform::ui::Image::create(4, 4);
    Appearance::forClass("NavigationBar").setBackgroundImage(black, BarMetrics::Default);
    auto bar = NavigationBar::create({0, 0, 320, 44});
    // The rule already exists here, but the bar has not entered a window, so it still reports no
    // image.
    EXPECT_EQ(bar->effectiveBackgroundImage(BarMetrics::Default), nullptr) << "not read before the bar is shown";
    auto window = showInside(bar, {});
    EXPECT_EQ(bar->effectiveBackgroundImage(BarMetrics::Default), black);
    EXPECT_EQ(bar->effectiveBackgroundImage(BarMetrics::LandscapePhone), black) << "falls back to the default metrics";
    // Setting null counts as setting a value. It differs from never having called the setter,
    // which would let the registry's image show through.
    bar->setBackgroundImage(nullptr, BarMetrics::Default);
    EXPECT_EQ(bar->effectiveBackgroundImage(BarMetrics::Default), nullptr) << "an explicit none hides the registry's";

    // A rule set later reaches a bar only when it enters a window again.
    Appearance::forClass("NavigationBar").setBarTintColor(Color::hex(0x00FF00));
    // The bar is still in the window it entered before the rule existed, so it has no bar tint
    // yet. Leaving and coming back, even to the same window, makes it read the registry again.
    EXPECT_FALSE(bar->effectiveBarTintColor());
    bar->removeFromSuperview();
    window->addSubview(bar);
    EXPECT_EQ(bar->effectiveBarTintColor(), Color::hex(0x00FF00));
    // A value set on the bar itself needs no such round trip: it replaces the registry's colour
    // while the bar stays in the window.
    bar->setBarTintColor(Color::hex(0x0000FF));
    EXPECT_EQ(bar->effectiveBarTintColor(), Color::hex(0x0000FF));
}

TEST_F(AppearanceTest, BarItemsTakeTitleAttributesPerStateAndContainer) {
    platform::ui::TextAttributes normal;
    normal.color = Color::hex(0xAAAAAA);
    normal.font = platform::ui::Font::boldSystemFont(12);
    platform::ui::TextAttributes disabled;
    disabled.color = Color::hex(0x444444);
    // Carries a colour only. The font is left unset, and the toolbar check below looks at the
    // colour alone.
    platform::ui::TextAttributes inToolbar;
    inToolbar.color = Color::hex(0xFF0000);
    Appearance::forClass("BarButtonItem").setTitleTextAttributes(normal, platform::ui::BarItemState::Normal);
    Appearance::forClass("BarButtonItem").setTitleTextAttributes(disabled, platform::ui::BarItemState::Disabled);
    Appearance::whenContainedIn("BarButtonItem", {"Toolbar"}).setTitleTextAttributes(inToolbar, platform::ui::BarItemState::Normal);

    auto item = platform::ui::BarButtonItem::create("Save");
    auto bar = NavigationBar::create({0, 0, 320, 44});
    auto navigationItem = platform::ui::NavigationItem::create("t");
    // The item reaches the screen through the navigation item and the bar, so its button is looked
    // up only after `showInside` has put the bar in a window.
    navigationItem->setRightBarButtonItem(item);
    bar->setItems({navigationItem});
    auto window = showInside(bar, {});
    auto button = std::dynamic_pointer_cast<platform::ui::ActionButtonView>(item->view());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->effectiveTitleColor(), Color::hex(0xAAAAAA));
    EXPECT_EQ(button->font().size, 12);
    item->setEnabled(false);
    // The view is fetched again after each change to the item, so the checks do not depend on the
    // item keeping the same button object.
    button = std::dynamic_pointer_cast<platform::ui::ActionButtonView>(item->view());
    EXPECT_EQ(button->effectiveTitleColor(), Color::hex(0x444444));

    auto toolbarItem = platform::ui::BarButtonItem::create("Refresh");
    auto toolbar = platform::ui::Toolbar::create({0, 0, 320, 44});
    toolbar->setItems({toolbarItem});
    // The toolbar is a sibling of the navigation bar in the same window. Both items fall under the
    // plain rule for the normal state, and only this one also has a `Toolbar` around it, hence red
    // here and 0xAAAAAA above.
    window->addSubview(toolbar);
    auto toolbarButton = std::dynamic_pointer_cast<platform::ui::ActionButtonView>(toolbarItem->view());
    ASSERT_TRUE(toolbarButton);
    EXPECT_EQ(toolbarButton->effectiveTitleColor(), Color::hex(0xFF0000)) << "the toolbar rule wins inside a toolbar";

    // The item's own attributes win over every rule.
    platform::ui::TextAttributes own;
    own.color = Color::hex(0x00FF00);
    // Applied while the toolbar is already on screen. The new colour has to show without the
    // toolbar leaving its window.
    toolbarItem->setTitleTextAttributes(own);
    toolbarButton = std::dynamic_pointer_cast<platform::ui::ActionButtonView>(toolbarItem->view());
    EXPECT_EQ(toolbarButton->effectiveTitleColor(), Color::hex(0x00FF00));
}

TEST_F(AppearanceTest, ContainerNamesAddedToViewsCount) {
    // A contained rule may hold a null image. It still beats the plain rule registered after it,
    // so the bar ends up with no image rather than the 2 by 2 one.
    Appearance::whenContainedIn("NavigationBar", {"PopoverController"}).setBackgroundImage(nullptr, BarMetrics::Default);
    Appearance::forClass("NavigationBar").setBackgroundImage(platform::ui::Image::create(2, 2), BarMetrics::Default);
    auto host = View::create({0, 0, 320, 480});
    // The host is a plain `View`, so its class cannot match the rule; only the added name can. It
    // is added before the bar enters the window, in time for the lookup.
    Appearance::addContainerName(*host, "PopoverController");
    auto bar = NavigationBar::create({0, 0, 320, 44});
    auto window = showInside(bar, {host});
    EXPECT_EQ(bar->effectiveBackgroundImage(BarMetrics::Default), nullptr);
    // A key is the property name followed by its numbers in brackets, joined by commas without
    // spaces.
    EXPECT_EQ(Appearance::key("backgroundImage", {2, 0}), "backgroundImage[2,0]");
}

}  // namespace

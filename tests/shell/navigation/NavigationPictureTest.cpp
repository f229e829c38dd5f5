/*
 * Renders a two-deep navigation stack on phone and pad, saves a picture of each for people to look
 * at, and then checks the same screen by machine. Container frames are compared first, then the
 * position of each expected text inside its bar, and finally two pixels, to show that the bar is
 * painted. The stack item and bar button are filled in before the controller is shown, so the
 * first layout already has both bars.
 */
#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/navigation/F2NavigationControllerLayout.h"
#include "src/shell/navigation/F2NavigationTransitionView.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "tests/shell/navigation/NavigationFixture.h"

using platform::ui::Rect;

namespace {

// The edges are inclusive: a label exactly as large as the bar still counts as inside, while one
// reaching half a point past it does not.
bool inside(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.minY() >= outer.minY() && inner.maxX() <= outer.maxX() && inner.maxY() <= outer.maxY();
}

}  // namespace

// Pictures for people: a screen two deep with both bars, on each idiom. The navigation bar (back
// to "Markets", the title, "Edit") fills the top 64 points, the action bar (the stack item's title,
// time stamp and "Refresh") the 44 below it, and the screen the rest; the bars are painted.
TEST(F2NavigationControllerPicture, NavigationBarAndActionBar) {
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        NavigationScope scope(pad ? testing_support::ScreenHarness::Options::pad() : testing_support::ScreenHarness::Options::phone());
        auto list = scope.screen("Markets");
        auto detail = scope.screen("Quote");
        detail->navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::create("Edit"));
        auto& item = *detail->item;
        item.hidesAction = false;
        item.titleText = "ACME Corp";
        item.leftPadding = 10;
        // This stamp and the 9:28:00 text looked up below belong together, so a change to one
        // needs a change to the other.
        item.stamp = std::make_shared<const platform::Date>(platform::Date{1552555800 - 120});
        auto refresh = F2ActionItem::create(3);
        refresh->setTitle("Refresh");
        // The item is sized after its title is set, because the fitting size depends on the text.
        refresh->sizeToFit();
        item.right = F2NavigationStackItem::Items{refresh};
        scope.controller->setViewControllers({list, detail});
        scope.show();
        auto path = scope.harness->savePng(pad ? "shell-navigation-bars-pad" : "shell-navigation-bars-phone");
        // A missing picture ends the whole test here, including the pad round if the phone round
        // fails.
        ASSERT_TRUE(std::filesystem::exists(path));

        const double width = pad ? 768 : 320;
        const double height = pad ? 1024 : 568;
        const Rect navigation(0, 0, width, 64);
        const Rect action(0, 64, width, F2NavigationControllerLayout::kActionBarHeight);
        EXPECT_EQ(scope.controller->navigationBarContainer()->frame(), navigation);
        EXPECT_EQ(scope.controller->actionBarContainer()->frame(), action);
        EXPECT_EQ(scope.controller->actionBarContainer()->superview(), scope.controller->view());
        // The content starts where the action bar ends, at 64 + 44 = 108, which leaves 460 points
        // on the phone and 916 on the pad.
        EXPECT_EQ(scope.controller->contentContainer()->frame(), Rect(0, action.maxY(), width, height - action.maxY()));
        EXPECT_EQ(scope.controller->visibleViewController(), detail);

        auto shownIn = [&](const testing_support::ViewQuery& query, const Rect& bar) {
            auto label = scope.harness->require(query);
            // A label sits in nested views, so its bounds are converted out of its own coordinates
            // before they are compared with a bar measured from the screen's corner.
            EXPECT_TRUE(inside(bar, label->convertRect(label->bounds(), nullptr)));
        };
        for (const char* text : {"Markets", "Quote", "Edit"}) {
            SCOPED_TRACE(text);
            shownIn(testing_support::ViewQuery::text(text), navigation);
        }
        for (const char* text : {"ACME Corp", "Refresh"}) {
            SCOPED_TRACE(text);
            shownIn(testing_support::ViewQuery::text(text), action);
        }
        shownIn(testing_support::ViewQuery::textContaining("Last updated: 9:28:00"), action);

        auto picture = scope.harness->screenshot();
        // Positions are given in points and the picture is read in pixels: at a scale of 2 the
        // point (220, 8) is pixel (440, 16).
        auto at = [&](double x, double y) {
            return picture->pixel(static_cast<int>(x * picture->scale()), static_cast<int>(y * picture->scale()));
        };
        // Both samples need to fall on plain background, since a sample on text would compare the
        // text's colour instead.
        const auto bar = at(width / 2 + 60, 8);
        const auto content = at(width / 2, height / 2);
        EXPECT_NEAR(bar.alpha, 1, 0.01);
        EXPECT_GT(bar.red, content.red + 0.05) << "the navigation bar stands out from the screen under it";
    }
}

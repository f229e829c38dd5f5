/*
 * Shows a screen in a navigation controller, changes its app-stack item and reads the result from
 * the action bar. Changes are followed by a pump of the harness before the bar is checked. Time
 * stamps are compared by pointer as well as by value, since the bar is expected to tell a new time
 * from an unchanged one. The second test moves the harness clock to watch the stamp's colour fade.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Date.h"
#include "platform/ui/ViewController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2AppStackItem/F2AppStackNavigationItem.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/bars/F2ActionBar.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/navigation/F2NavigationTransitionView.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/shell/navigation/NavigationFixture.h"

namespace {

std::shared_ptr<F2ActionItem> item(const std::string& title) {
    auto made = F2ActionItem::create(F2ActionItemStyleAutomatic);
    made->setTitle(title);
    return made;
}

// Climbs from the view's parent to the root, so a view does not count as its own ancestor; a null
// or detached view gives false.
bool shownIn(const std::shared_ptr<platform::ui::View>& view, const platform::ui::View* ancestor) {
    for (auto at = view ? view->superview() : nullptr; at; at = at->superview()) {
        if (at.get() == ancestor) return true;
    }
    return false;
}

}  // namespace

// A screen's app-stack item drives the bars of the navigation controller showing it: the action
// bar appears with the screen's title and items, follows each change, and a new time reaches the
// bar as a new value while an unchanged one keeps its identity.
TEST(F2AppStackNavigationItem, TheNavigationControllerShowsAndFollowsTheScreensStackItem) {
    NavigationScope scope(testing_support::ScreenHarness::Options::pad());
    // Comes after the scope, whose constructor sets a stack item provider that returns null for a
    // plain ViewController like the one used here.
    F2AppStackNavigationItem::install();
    auto screen = std::make_shared<platform::ui::ViewController>();
    auto stackItem = F2ViewControllerAppStack::stackItem(screen);
    ASSERT_NE(F2AppStackNavigationItem::forScreen(*screen), nullptr);
    EXPECT_EQ(F2NavigationStackItem::of(screen.get()), F2NavigationStackItem::of(screen.get())) << "one item per screen";

    scope.controller->setViewControllers({screen});
    scope.show();
    // Hiding takes the bar's container out of the view tree, so its superview is what tells
    // whether the bar is shown.
    EXPECT_EQ(scope.controller->actionBarContainer()->superview(), nullptr) << "a new stack item hides the action bar";

    auto send = item("Send");
    stackItem->setTitle(std::string("Story"));
    stackItem->setRightActionItems(F2AppStackItem::ActionItems{send});
    stackItem->setTimestamp(platform::Date{1000});
    stackItem->setHidesActionBar(false);
    scope.harness->pump();
    const auto& bar = scope.controller->actionBar();
    ASSERT_NE(scope.controller->actionBarContainer()->superview(), nullptr);
    EXPECT_EQ(bar->title(), std::optional<std::string>("Story"));
    ASSERT_TRUE(bar->rightActionItems().has_value());
    ASSERT_EQ(bar->rightActionItems()->size(), 1u);
    EXPECT_TRUE(shownIn(send, bar.get()));
    ASSERT_NE(bar->timestamp(), nullptr);
    // Keeps the pointer, not the date, so that the checks below can tell an untouched stamp from
    // an equal one made anew.
    const auto firstStamp = bar->timestamp();

    auto bookmark = item("Bookmark");
    // Only the items change here, with Send moving to second place, so the stamp pointer has to
    // come through untouched.
    stackItem->setRightActionItems(F2AppStackItem::ActionItems{bookmark, send});
    scope.harness->pump();
    ASSERT_EQ(bar->rightActionItems()->size(), 2u);
    EXPECT_TRUE(shownIn(bookmark, bar.get()));
    EXPECT_EQ(bar->timestamp(), firstStamp) << "an unchanged time keeps its identity";

    stackItem->setTimestamp(platform::Date{2000});
    scope.harness->pump();
    ASSERT_NE(bar->timestamp(), nullptr);
    // Both checks are needed: the pointer shows that a new value arrived, the date that it is the
    // right one.
    EXPECT_NE(bar->timestamp(), firstStamp);
    EXPECT_EQ(*bar->timestamp(), platform::Date{2000});

    stackItem->setHidesActionBar(true);
    scope.harness->pump();
    EXPECT_EQ(scope.controller->actionBarContainer()->superview(), nullptr);
}

// A screen whose data is refreshed again from the same time (the cache had nothing newer) tells the
// person all the same: the action bar's time stamp flashes white again.
TEST(F2AppStackNavigationItem, ARefreshAtTheTimeShownFlashesTheTimeStampAgain) {
    // Each pass builds its own scope, which picks the theme for the idiom and is torn down before
    // the next pass.
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        NavigationScope scope(pad ? testing_support::ScreenHarness::Options::pad() : testing_support::ScreenHarness::Options::phone());
        F2AppStackNavigationItem::install();
        auto screen = std::make_shared<F2ViewController>(F2UserContext::create({}));
        screen->stackItem()->setTitle(std::string("Portfolio"));
        screen->stackItem()->setHidesActionBar(false);
        scope.controller->setViewControllers({screen});
        scope.show();
        const auto& bar = scope.controller->actionBar();
        const auto white = platform::ui::Color::whiteColor();
        // The colour the stamp settles on once a flash is over.
        const auto faded = UIColorF2Theme::actionBarFadedWhite();

        screen->refreshedFromCache(platform::Date{1552555000});
        scope.harness->pump();
        ASSERT_NE(bar->timestamp(), nullptr);
        EXPECT_EQ(bar->timestampLabel()->textColor(), white);
        scope.harness->advance(3);
        // An assertion that stops the test, because the second flash proves something only if the
        // stamp has faded first; a stamp still white would pass the later check by itself.
        ASSERT_EQ(bar->timestampLabel()->textColor(), faded);
        scope.harness->savePng(pad ? "action-bar-time-stamp-pad" : "action-bar-time-stamp-phone");

        // The date is the same as before, so a bar that reacted to changed times alone would stay
        // faded here.
        screen->refreshedFromCache(platform::Date{1552555000});
        scope.harness->pump();
        EXPECT_EQ(bar->timestampLabel()->textColor(), white) << "refreshed: the time flashes though it is the same";
        scope.harness->advance(3);
        EXPECT_EQ(bar->timestampLabel()->textColor(), faded);
    }
}

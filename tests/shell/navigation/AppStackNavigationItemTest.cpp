#include <gtest/gtest.h>

#include "platform/foundation/Date.h"
#include "platform/ui/ViewController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2AppStackItem/F2AppStackNavigationItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/bars/F2ActionBar.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/navigation/F2NavigationTransitionView.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "tests/shell/navigation/NavigationFixture.h"

namespace {

std::shared_ptr<F2ActionItem> item(const std::string& title) {
    auto made = F2ActionItem::create(F2ActionItemStyleAutomatic);
    made->setTitle(title);
    return made;
}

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
    F2AppStackNavigationItem::install();
    auto screen = std::make_shared<platform::ui::ViewController>();
    auto stackItem = F2ViewControllerAppStack::stackItem(screen);
    ASSERT_NE(F2AppStackNavigationItem::forScreen(*screen), nullptr);
    EXPECT_EQ(F2NavigationStackItem::of(screen.get()), F2NavigationStackItem::of(screen.get())) << "one item per screen";

    scope.controller->setViewControllers({screen});
    scope.show();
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
    const auto firstStamp = bar->timestamp();

    auto bookmark = item("Bookmark");
    stackItem->setRightActionItems(F2AppStackItem::ActionItems{bookmark, send});
    scope.harness->pump();
    ASSERT_EQ(bar->rightActionItems()->size(), 2u);
    EXPECT_TRUE(shownIn(bookmark, bar.get()));
    EXPECT_EQ(bar->timestamp(), firstStamp) << "an unchanged time keeps its identity";

    stackItem->setTimestamp(platform::Date{2000});
    scope.harness->pump();
    ASSERT_NE(bar->timestamp(), nullptr);
    EXPECT_NE(bar->timestamp(), firstStamp);
    EXPECT_EQ(*bar->timestamp(), platform::Date{2000});

    stackItem->setHidesActionBar(true);
    scope.harness->pump();
    EXPECT_EQ(scope.controller->actionBarContainer()->superview(), nullptr);
}

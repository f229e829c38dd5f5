#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "tests/shell/navigation/NavigationFixture.h"

// Pictures for people: a screen two deep with both bars, on each idiom.
TEST(F2NavigationControllerPicture, NavigationBarAndActionBar) {
    for (bool pad : {false, true}) {
        NavigationScope scope(pad ? testing_support::ScreenHarness::Options::pad() : testing_support::ScreenHarness::Options::phone());
        auto list = scope.screen("Markets");
        auto detail = scope.screen("Quote");
        detail->navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::create("Edit"));
        auto& item = *detail->item;
        item.hidesAction = false;
        item.titleText = "ACME Corp";
        item.leftPadding = 10;
        item.stamp = std::make_shared<const platform::Date>(platform::Date{1552555800 - 120});
        auto refresh = F2ActionItem::create(3);
        refresh->setTitle("Refresh");
        refresh->sizeToFit();
        item.right = F2NavigationStackItem::Items{refresh};
        scope.controller->setViewControllers({list, detail});
        scope.show();
        auto path = scope.harness->savePng(pad ? "shell-navigation-bars-pad" : "shell-navigation-bars-phone");
        EXPECT_TRUE(std::filesystem::exists(path));
    }
}

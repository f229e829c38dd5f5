#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantDetailViewCell.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuSearchFilterViewControllerCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::TableViewCellStyle;

// The two row kinds of the guide finish their inherited set-up with their own look.
TEST(ZivuCells, TheirSetUpEndsWithTheirOwnLook) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto filter = F2ZivuSearchFilterViewControllerCell::create(TableViewCellStyle::Value1, "m_cuisineCell");
    filter->setupGrouped();
    EXPECT_EQ(filter->accessoryType(), platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
    const auto font = UIFontF2Theme::F2kestrolanUnicodeI(14);
    ASSERT_TRUE(font);
    EXPECT_EQ(filter->detailTextLabel()->font().size, font->size);
    EXPECT_EQ(filter->detailTextLabel()->font().faceName, font->faceName);

    auto detail = F2ZivuRestaurantDetailViewCell::create(TableViewCellStyle::Default, "plain");
    detail->textLabel()->setTextColor(UIColorF2Theme::F2white());
    detail->setup();
    EXPECT_EQ(detail->textLabel()->textColor(), UIColorF2Theme::F2gray2());
}

}  // namespace

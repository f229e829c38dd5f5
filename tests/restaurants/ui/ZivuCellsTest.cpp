/*
 * Checks three small views of the guide on their own, without a screen or a service: the filter
 * row, the plain detail row and the overview cell with its two vote buttons. Each test creates a
 * phone harness, makes the cell and reads colours, fonts, accessory or button faces straight from
 * it.
 */
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Button.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantDetailViewCell.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantDetailViewOverviewCell.h"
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
    // Size and face name are compared separately with the theme's font at 14 points.
    EXPECT_EQ(filter->detailTextLabel()->font().size, font->size);
    EXPECT_EQ(filter->detailTextLabel()->font().faceName, font->faceName);

    auto detail = F2ZivuRestaurantDetailViewCell::create(TableViewCellStyle::Default, "plain");
    // White is set first so that the grey found afterwards can have come from setup() alone.
    detail->textLabel()->setTextColor(UIColorF2Theme::F2white());
    detail->setup();
    EXPECT_EQ(detail->textLabel()->textColor(), UIColorF2Theme::F2gray2());
}

// The user's vote shows by the title's colour on the normal face; the pressed face is only
// for the finger on the button.
TEST(ZivuCells, TheVoteButtonsShowTheUsersVoteByTheirTitle) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto cell = F2ZivuRestaurantDetailViewOverviewCell::cell();
    // Vote 3 selects the DON'T GO button; the GO button stays unselected and white.
    cell->setUserVote(3);
    const auto& go = cell->goButton();
    const auto& dontGo = cell->dontGoButton();
    EXPECT_FALSE(go->isSelected());
    EXPECT_TRUE(dontGo->isSelected());
    EXPECT_EQ(go->currentTitleColor(), UIColorF2Theme::F2white());
    EXPECT_EQ(dontGo->currentTitleColor(), UIColorF2Theme::F2loginMiscButtonText());
    using platform::ui::ControlState;
    ASSERT_TRUE(dontGo->backgroundImage(ControlState::Normal));
    EXPECT_EQ(dontGo->currentBackgroundImage(), dontGo->backgroundImage(ControlState::Normal)) << "a vote keeps the normal face";
    // With both buttons pressed the title colours no longer differ, whatever the vote.
    go->setHighlighted(true);
    dontGo->setHighlighted(true);
    EXPECT_EQ(go->currentTitleColor(), UIColorF2Theme::F2loginMiscButtonText());
    EXPECT_EQ(dontGo->currentTitleColor(), UIColorF2Theme::F2loginMiscButtonText());
    // The unvoted button is included, so the pressed face is shown not to depend on the vote.
    for (const auto& button : {go, dontGo}) {
        ASSERT_TRUE(button->currentBackgroundImage());
        EXPECT_NE(button->currentBackgroundImage(), button->backgroundImage(ControlState::Normal)) << "pressed under the finger";
    }
}

}  // namespace

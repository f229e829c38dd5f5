/*
 * Checks the V-Fob help table by asking its data source and static functions directly, and then
 * the route that opens the help on a pad. Text and height are both looked up by index path, so the
 * paths outside the table matter as much as those inside. On the pad the login screen shows the
 * help in a popover and also closes it.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/startup/screens/F2LoginVFobHelpViewController.h"
#include "src/startup/screens/F2LoginViewController.h"
#include "src/tables/F2TableView/F2TableViewGrouped.h"
#include "testing/harness/ScreenHarness.h"

using testing_support::ScreenHarness;
using testing_support::ViewQuery;

TEST(VFobHelpScreenTest, RowsTextsAndHeights) {
    using platform::ui::IndexPath;
    ScreenHarness harness;
    auto help = F2LoginVFobHelpViewController::create();
    harness.show(platform::ui::NavigationController::create(help));
    auto& table = *help->tableView;
    EXPECT_EQ(help->numberOfSections(table), 3u);
    EXPECT_EQ(help->numberOfRows(table, 0), 2u);
    EXPECT_EQ(help->numberOfRows(table, 2), 1u);
    // A section past the last one has no rows, rather than being an error.
    EXPECT_EQ(help->numberOfRows(table, 3), 0u);
    auto text = F2LoginVFobHelpViewController::textForCellAtIndexPath(IndexPath{0, 1});
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("after KXA is accessed from another mobile phone. "), std::string::npos);
    EXPECT_EQ(text->back(), ' ');
    // Nothing outside the table, also where section * 10 + row would name a row inside it.
    for (const IndexPath& outside : {IndexPath{3, 0}, IndexPath{0, 2}, IndexPath{0, 10}, IndexPath{0, 11}, IndexPath{0, 20},
                                     IndexPath{1, 10}, IndexPath{2, 1}}) {
        EXPECT_FALSE(F2LoginVFobHelpViewController::textForCellAtIndexPath(outside)) << outside.section() << "," << outside.row();
    }
    EXPECT_EQ(F2LoginVFobHelpViewController::heightForRow(IndexPath{0, 10}, 320), 44 + 32) << "no text: the least height";

    // This row is a plain 44 high, without the 32 that is added for a text row.
    EXPECT_EQ(F2LoginVFobHelpViewController::heightForRow(IndexPath{1, 0}, 320), 44);
    // Above 76, the least height of a text row, so the text really takes part in the result.
    EXPECT_GT(F2LoginVFobHelpViewController::heightForRow(IndexPath{0, 1}, 320), 76);
    EXPECT_GT(F2LoginVFobHelpViewController::heightForRow(IndexPath{0, 1}, 200),
              F2LoginVFobHelpViewController::heightForRow(IndexPath{0, 1}, 320))
        << "a narrower cell wraps to more lines";

    auto plain = help->cellForRow(table, IndexPath{0, 0});
    EXPECT_EQ(plain->accessoryType(), platform::ui::TableViewCellAccessoryType::None);
    auto support = help->cellForRow(table, IndexPath{1, 1});
    // The arrow marks the row that leads on to another screen; the text row above has none.
    EXPECT_EQ(support->accessoryType(), platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
}

// The button object exists on the pad too but is in no view, so the tap goes to the label.
TEST(VFobHelpScreenTest, PadShowsTheHelpInAPopoverFromTheLink) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto login = F2LoginViewController::create();
    harness.show(platform::ui::NavigationController::create(login));
    harness.pump();
    EXPECT_FALSE(login->vfobHelpButton->superview()) << "the pad has the text link only";
    harness.tap(login->vfobHelpLabel);
    ASSERT_TRUE(F2PopoverController::visiblePopover());
    harness.require(ViewQuery::id("kxat.screen.LoginVFobHelp"));
    harness.savePng("vfob-help-pad");
    // Closing goes through the login screen that opened the popover. visiblePopover is static, so
    // a popover left open could still be found after this test.
    login->closeVFobHelp();
    harness.pump();
    EXPECT_FALSE(F2PopoverController::visiblePopover());
}

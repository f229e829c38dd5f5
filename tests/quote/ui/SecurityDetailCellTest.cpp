// The security detail cell and the small table pieces.

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/quote/ui/Cells/DisplayCell.h"
#include "src/quote/ui/Cells/F2QuotePeersSectionController.h"
#include "src/quote/ui/Cells/F2SecurityDetailCell.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/quote/ui/QuoteUiTestSupport.h"

namespace {

class SecurityDetailCellTest : public quote_ui_test::QuoteUiFixture {};

TEST_F(SecurityDetailCellTest, TheCellGrowsWithItsDescription) {
    auto bare = QuoteSecurityModel::create("ABC US Equity", {});
    // With no values in the model the description still takes 20 points, which with the 30 above
    // it makes the cell 50 high.
    auto empty = F2SecurityDetailCell::create(bare, 320);
    EXPECT_EQ(empty->descriptionView()->frame().size.height, 20);
    EXPECT_EQ(empty->frame().size.height, 50);
    EXPECT_EQ(empty->reuseIdentifier(), "Security detail cell");

    auto model = quote_ui_test::filledModel("TRAD");
    std::string longText;
    // One sentence is 60 characters, so twelve make 720, far more than one line at a width of 320.
    for (int i = 0; i < 12; ++i) longText += "Example Corp makes examples of every kind for every market. ";
    model->setValueForKey("securityDescription", longText);
    auto cell = F2SecurityDetailCell::create(model, 320);
    EXPECT_GT(cell->frame().size.height, 100);
    // The cell ends exactly where the description ends, so its height follows the text with
    // nothing added below.
    EXPECT_EQ(cell->frame().size.height, cell->descriptionView()->frame().maxY());
    EXPECT_EQ(cell->securityName()->text(), "Example Corp");
    EXPECT_EQ(cell->descriptionView()->text(), longText);

    // A colour neither view has from its making.
    const auto colour = UIColorF2Theme::F2gray3();
    // If a view already had this colour, the checks below would pass even when the cell passed
    // nothing on.
    ASSERT_NE(cell->securityName()->backgroundColor(), colour);
    ASSERT_NE(cell->descriptionView()->backgroundColor(), colour);
    // Setting the cell's colour has to reach both inner views, or they would stand out as patches
    // against it.
    cell->setBackgroundColor(colour);
    EXPECT_EQ(cell->backgroundColor(), colour);
    EXPECT_EQ(cell->securityName()->backgroundColor(), colour);
    EXPECT_EQ(cell->descriptionView()->backgroundColor(), colour);
    cell->setBackgroundColor(UIColorF2Theme::F2gray1());
    auto root = platform::ui::View::create({0, 0, 320, 400});
    root->addSubview(cell);
    harness_.show(root);
    harness_.savePng("quote-security-detail-cell");
}

TEST_F(SecurityDetailCellTest, ViewsSetLaterTakeThePlaceOfTheFormerOnes) {
    auto model = quote_ui_test::filledModel("TRAD");
    model->setValueForKey("securityDescription", "Example Corp makes examples.");
    auto cell = F2SecurityDetailCell::create(model, 320);
    // Copies of the pointers keep the former views alive after the swap, so their superview can
    // still be asked for.
    const auto formerName = cell->securityName();
    const auto formerText = cell->descriptionView();
    // Both new views start 10 wide, so the widths checked at the end can only come from the cell's
    // layout.
    auto name = platform::ui::Label::create(platform::ui::Rect{9, 0, 10, 30});
    auto text = F2ThemeTextView::create({0, 30, 10, 40});
    cell->setSecurityName(name);
    cell->setDescriptionView(text);
    // The new views come without text; showing the model again fills them from the name and the
    // description.
    cell->showModel(*model);
    cell->setFrame({0, 0, 300, cell->frame().size.height});
    cell->layoutIfNeeded();
    // The former views must be gone from the cell, or their text would be drawn beneath the new
    // ones.
    EXPECT_FALSE(formerName->superview());
    EXPECT_FALSE(formerText->superview());
    EXPECT_EQ(name->superview(), cell->contentView());
    EXPECT_EQ(text->superview(), cell->contentView());
    EXPECT_EQ(name->text(), "Example Corp");
    EXPECT_EQ(text->text(), "Example Corp makes examples.");
    // At a cell width of 300 the name gets 282, which is 18 less, twice its x of 9, while the
    // description takes the full width.
    EXPECT_EQ(name->frame().size.width, 282);
    EXPECT_EQ(text->frame().size.width, 300);
}

TEST_F(SecurityDetailCellTest, PeersAndDisplayCells) {
    auto peers = F2QuotePeersSectionController::create();
    auto& table = *peers->tableView();
    // Two rows of 44 fill the 88 points of the table.
    table.setFrame({0, 0, 320, 88});
    EXPECT_EQ(peers->numberOfRows(table, 0), 2u);
    EXPECT_EQ(peers->heightForRow(table, platform::ui::IndexPath::forRow(1, 0)), 44);
    // The title uses the row's index, counted from 0, so the second row reads "PEER 1".
    EXPECT_EQ(peers->cellForRow(table, platform::ui::IndexPath::forRow(1, 0))->textLabel()->text(), "PEER 1");

    auto cell = DisplayCell::create({0, 0, 320, 60}, "display");
    auto shown = platform::ui::View::create();
    // The view is made without a frame; layout stretches it to the size of the content view, so
    // the caller need not size it.
    cell->setView(shown);
    cell->layoutIfNeeded();
    EXPECT_EQ(shown->frame().size.width, cell->contentView()->bounds().size.width);
    EXPECT_EQ(shown->frame().size.height, cell->contentView()->bounds().size.height);
}

}  // namespace

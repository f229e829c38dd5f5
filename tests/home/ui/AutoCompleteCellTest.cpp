// The result rows: where the keyword and the description sit on the phone and on the tablet, and
// the clear-history row.

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "src/home/ui/F2AutoCompleteTableViewCell.h"
#include "src/home/ui/F2AutoCompleteTableViewCellPad.h"
#include "tests/home/ui/AutoCompleteScreenTestSupport.h"

namespace autocomplete_screen_test {
namespace {

using platform::ui::Rect;
using testing_support::ScreenHarness;

TEST(AutoCompleteCellTest, PhoneRowsPutTheKeywordInTheLeftThirdAndTabletRowsAtTheRightEdge) {
    ScreenHarness harness;
    const auto row = makeRow("SECURITIES", "AAPL US Equity", "Apple Inc");

    // Each cell is given its frame and its row before layout is forced, because the label frames
    // read below are results of that layout; the tablet keyword's width also depends on its text.
    auto phone = F2AutoCompleteTableViewCell::create(F2AutoCompleteTableViewCell::kReuseIdentifier);
    phone->setFrame({0, 0, 320, 40});
    phone->configureWithRow(*row);
    phone->layoutIfNeeded();
    const Rect keyword = phone->keywordLabel()->frame();
    const Rect description = phone->descriptionLabel()->frame();
    EXPECT_EQ(phone->keywordLabel()->text(), "AAPL US Equity");
    EXPECT_EQ(phone->descriptionLabel()->text(), "Apple Inc");
    EXPECT_EQ(keyword.minX(), 10);
    EXPECT_EQ(keyword.width(), 102);  // 35 % of 320, less 10
    // The numbers chain from the left: 35 % of 320 is 112, so the keyword spans 10 to 112, the
    // description starts at 117 and ends 10 short of the right edge, at 310.
    EXPECT_EQ(description.minX(), keyword.maxX() + 5);
    EXPECT_EQ(description.maxX(), 310);
    EXPECT_NEAR(keyword.minY() + keyword.height() / 2, 20, 0.5) << "centred vertically";

    auto pad = F2AutoCompleteTableViewCellPad::create(F2AutoCompleteTableViewCellPad::kReuseIdentifier);
    pad->setFrame({0, 0, 600, 38});
    pad->configureWithRow(*row);
    pad->layoutIfNeeded();
    const Rect padKeyword = pad->keywordLabel()->frame();
    const Rect padDescription = pad->descriptionLabel()->frame();
    EXPECT_EQ(padKeyword.maxX(), 590);
    EXPECT_GT(padKeyword.width(), 0) << "as wide as its text";
    EXPECT_EQ(padDescription.minX(), 10);
    // The description takes what the keyword leaves. A keyword 120 wide would start at 470, so the
    // description would run from 10 to 460.
    EXPECT_EQ(padDescription.maxX(), padKeyword.minX() - 10);
    EXPECT_EQ(pad->descriptionLabel()->numberOfLines(), 1);
}

TEST(AutoCompleteCellTest, TheClearHistoryRowShowsOnlyItsText) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto cell = F2AutoCompleteTableViewCellPad::create("historyCellReuseId");
    cell->configureAsClearHistoryCell();
    // This row has neither label, so code that walks over cells must test `keywordLabel()` before
    // using it and fall back to `textLabel()`.
    EXPECT_FALSE(cell->keywordLabel());
    EXPECT_FALSE(cell->descriptionLabel());
    EXPECT_EQ(cell->textLabel()->text(), "Clear History");
    EXPECT_EQ(cell->textLabel()->font().size, 14);
}

}  // namespace
}  // namespace autocomplete_screen_test

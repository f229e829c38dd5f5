// The security's details screen against the demo view service: the "QUOTE" view on 149 for the
// security's parse key as an opener passes it, unsorted, only linked cells highlighting.

#include <gtest/gtest.h>

#include <memory>

#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "src/datagrid/market/F2MarketsRawData.h"
#include "src/quote/ui/Details/F2QuoteDetailsViewController.h"
#include "src/quote/ui/PriceLine/F2QuotePriceLineViewControllerPad.h"
#include "src/shell/User/F2UserContext.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/quote/QuoteTestSupport.h"

namespace {

class QuoteDetailsTest : public quote_test::QuoteScenario {
protected:
    // The context is built from the transport and the owner that the base class holds, so it comes
    // after the base's SetUp.
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(testing_support::ScreenHarness::Options::pad());
        QuoteScenario::SetUp();
        F2UserContextMembers members;
        members.transport = transport_;
        members.tarvoManager = owner_;
        context_ = F2UserContext::create(std::move(members));
    }
    // Runs in the reverse order of SetUp: the context goes before the transport and owner it was
    // given, and the screen goes last.
    void TearDown() override {
        context_.reset();
        QuoteScenario::TearDown();
        harness_.reset();
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<F2UserContext> context_;
};

TEST_F(QuoteDetailsTest, TheQuoteViewOfTheSecurityUnsortedWithOnlyLinkedCellsHighlighting) {
    // The pad price line's drop-down opens it for the line's security (not the view's default one).
    auto model = QuoteSecurityModel::create("DEF US Equity", services());
    auto panel = F2QuotePriceLineViewControllerPad::create(model, context_, F2QuotePriceLineViewControllerPad::kFullForm);
    auto details = panel->detailViewController();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->title(), "Details");
    EXPECT_EQ(details->viewKey(), "QUOTE");
    EXPECT_EQ(details->appId(), 149);
    EXPECT_FALSE(details->sortingEnabled());

    harness_->show(details);
    ASSERT_TRUE(details->grid());
    auto& grid = *details->grid();
    auto& source = *details->dataSource();
    // The rows arrive from the view service after the screen is shown. The grid may be examined
    // only once both sections are there.
    ASSERT_TRUE(harness_->runUntil([&] { return source.numberOfSectionsInGridView(grid) == 2; }));
    // Other requests may have been made as well, so the whole list is searched: one "QUOTE"
    // request with the right argument is enough.
    bool asked = false;
    for (const auto& request : views_->requests())
        if (request.viewKey == "QUOTE")
            for (const auto& [key, value] : request.arguments) asked |= key == "quote_security_parameter" && value == "DEF US Equity";
    EXPECT_TRUE(asked) << "the view is asked for the security's parse key";

    // The index row links to its quote; the name row links nowhere.
    grid.layoutIfNeeded();
    // Paths are section, then row; both cases look at column 1. One linked and one unlinked cell
    // are needed to show that the link makes the difference.
    const struct {
        std::size_t section, row;
        bool highlights;
    } cases[] = {{1, 0, true}, {0, 0, false}};
    for (const auto& c : cases) {
        const auto path = IndexPathF2GridView::indexPathWithGridSection(c.section, c.row, 1);
        // Selected without animation, so the cell's state can be read on the next line. The
        // selection is taken back afterwards so that one case does not affect the next.
        grid.setSelected(true, path, false);
        const auto cell = grid.visibleCellAtIndexPath(path);
        ASSERT_TRUE(cell) << c.section << "/" << c.row;
        EXPECT_EQ(cell->isHighlighted(), c.highlights) << c.section << "/" << c.row;
        grid.setSelected(false, path, false);
    }
    // The references grid and source point into this screen and must not be used from here on.
    details.reset();
    panel.reset();
}

}  // namespace

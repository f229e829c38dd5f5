// The index movers screen and the pad quote's movers panel: the view of the index's members on the
// markets application, titled with the index and unsorted, full or short; the widget data through
// its slot; the panel growing to its grid and opening the full movers.

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "src/datagrid/market/F2MarketsRawData.h"
#include "src/datagrid/market/F2ShortMarketDataSource.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/ui/Movers/F2QuoteIMOVSummaryViewControllerPad.h"
#include "src/quote/ui/Movers/F2QuoteIMOVViewController.h"
#include "src/quote/ui/ViewControllers/F2QuoteViewControllerDelegate.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/MarketTestSupport.h"
#include "tests/quote/ui/QuoteUiTestSupport.h"

namespace {

// Checks the index movers first as bare controllers, then inside the pad panel on a shown screen.
// The first test builds the full and the short form from one model and records what the full form
// asks of the widget data maker, a static slot that has to be emptied again. The panel test
// delivers a reply of 21 rows into the panel's raw data, pumps, compares row counts and heights
// with those read before the reply, and then follows taps to the app stack.
TEST(QuoteMoversTest, TheIndexMembersViewInBothFormsAndItsWidgetData) {
    testing_support::ScreenHarness harness;
    F2UserContextMembers members;
    // The same 6262 names the owner whose databases are wiped at the end of the test; change both
    // together.
    members.tarvoManager = KXATarvoManager::create(6262, "VIEWER", nullptr);
    auto context = F2UserContext::create(std::move(members));
    auto model = QuoteSecurityModel::create("ABC Index", {});

    struct Asked {
        std::string viewKey, subtitle, ticker;
        std::int32_t appId = 0;
        std::uint32_t rows = 0, sections = 0;
    };
    std::vector<Asked> asked;
    F2QuoteIMOVViewController::setWidgetDataMaker([&](const std::string& viewKey, const std::string& subtitle, std::int32_t appId,
                                                      const std::string& ticker, std::uint32_t rows, std::uint32_t sections) {
        // Asked is filled by position in its own field order, with ticker before appId, while the
        // maker receives appId before ticker.
        asked.push_back({viewKey, subtitle, ticker, appId, rows, sections});
        return nullptr;
    });

    auto full = F2QuoteIMOVViewController::controllerWithSecurity(model, context);
    // The key ends in the security's name without its "Index" word; the title, subtitle and ticker
    // keep the whole "ABC Index".
    EXPECT_EQ(full->viewKey(), "IMOV TICKERLIST:EQUITYINDEX:ABC");
    EXPECT_EQ(full->appId(), 117);
    EXPECT_EQ(full->title(), "ABC Index");
    EXPECT_FALSE(full->sortingEnabled());
    EXPECT_FALSE(std::dynamic_pointer_cast<F2ShortMarketDataSource>(full->dataSource()));
    EXPECT_EQ(full->dataSource()->rawData()->viewKey(), "IMOV TICKERLIST:EQUITYINDEX:ABC");
    // Building the full form asks once. This is checked before the short form is built, and it
    // guards the asked[0] reads below.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].viewKey, "IMOV TICKERLIST:EQUITYINDEX:ABC");
    EXPECT_EQ(asked[0].subtitle, "ABC Index");
    EXPECT_EQ(asked[0].ticker, "ABC Index");
    EXPECT_EQ(asked[0].rows, 5u);
    EXPECT_EQ(asked[0].sections, 2u);

    auto panel = F2QuoteIMOVViewController::initWithSecurityModel(model, context, 0);
    auto shortSource = std::dynamic_pointer_cast<F2ShortMarketDataSource>(panel->dataSource());
    ASSERT_TRUE(shortSource);
    EXPECT_FALSE(panel->sortingEnabled());

    // The maker captures asked by reference and the slot outlives this test, so it is emptied
    // before asked goes out of scope.
    F2QuoteIMOVViewController::setWidgetDataMaker({});
    full.reset();
    panel.reset();
    F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(6262);
}

}  // namespace


namespace {

// Counts height notices without looking at which controller sent them. The test asks for at least
// one, so growing in several steps is allowed.
class HeightListener : public F2QuoteViewControllerDelegate {
public:
    void viewControllerDidChangeHeight(platform::ui::ViewController&) override { ++changes; }
    int changes = 0;
};

class MoversPanelTest : public quote_ui_test::QuoteUiFixture {
protected:
    // The pad options have to go through the constructor, because the base fixture builds its
    // harness there, before SetUp.
    MoversPanelTest() : QuoteUiFixture(testing_support::ScreenHarness::Options::pad()) {}
};

// The index's members in three groups of seven, as the view would send them.
std::shared_ptr<ViewData> membersView() {
    // Each group gives its first row and its row count: A covers rows 0 to 6, B 7 to 13 and C 14
    // to 20. The loop below must therefore make exactly 21 rows.
    market_test::FixtureTable table{{Column::STRING, Column::CHANGE}, {}, {{"A", "", 0, 7}, {"B", "", 7, 7}, {"C", "", 14, 7}}, {}};
    for (int r = 0; r < 21; ++r) table.rows.push_back({{"M" + std::to_string(r), 0}, {"+0.1", 0.1}});
    return market_test::fixtureView({table});
}

TEST_F(MoversPanelTest, ThePanelShowsTheShortGridGrowsToItAndOpensTheFullMovers) {
    auto model = QuoteSecurityModel::create("ABC Index", {});
    auto quote = std::make_shared<F2ViewController>(context_);
    // The panel is a child of this controller, and the movers it opens are looked for on this same
    // stack.
    quote->setPresentingAppStack(stack_);
    auto panel = F2QuoteIMOVSummaryViewControllerPad::initWithSecurityModel(model, context_);
    quote->addChildViewController(panel);
    quote->view()->addSubview(panel->view());
    harness_.show(quote);
    auto listener = std::make_shared<HeightListener>();
    panel->setDelegate(listener);
    EXPECT_FALSE(panel->dataViewController()->sortingEnabled());
    EXPECT_EQ(panel->dataViewController()->grid()->frame().origin.x, 0);

    // The reply comes: five members of each of the first two groups are shown, and the panel and
    // its data area grow by what the grid's content is taller than the area.
    const double panelHeight = panel->view()->frame().size.height;
    // Both heights are read before the reply, as the base from which the growth is measured.
    const double area = panel->dataView()->frame().size.height;
    const auto& source = panel->dataViewController()->dataSource();
    market_test::deliverView(*source->rawData(), membersView());
    harness_.pump();
    std::vector<std::size_t> sizes;
    for (const auto& rows : source->rows()) sizes.push_back(rows.size());
    // Of 7, 7 and 7 rows the short source keeps 5 and 5: the last two rows of A and B and the
    // whole of C are left out.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{5, 5}));
    const double grid = panel->dataViewController()->grid()->contentSize().height;
    // Without a grid taller than its area the checks below could hold with no growth at all. For
    // example, an area of 200 and a grid of 260 make the data area 260 and a panel of 300 become
    // 360.
    ASSERT_GT(grid, area);
    EXPECT_EQ(panel->dataView()->frame().size.height, grid);
    EXPECT_EQ(panel->view()->frame().size.height, panelHeight + (grid - area));
    EXPECT_GE(listener->changes, 1);
    harness_.savePng("quote-movers-panel-pad");

    // A tap on the grid or on "See More" pushes the full movers.
    const std::pair<const char*, std::shared_ptr<platform::ui::View>> taps[] = {
        {"the grid", panel->dataView()}, {"See More", panel->seeMoreButton()}};
    for (const auto& [what, view] : taps) {
        SCOPED_TRACE(what);
        harness_.tap(view);
        auto pushed = std::dynamic_pointer_cast<F2QuoteIMOVViewController>(stack_->topViewControllerForContext(1));
        ASSERT_TRUE(pushed);
        EXPECT_EQ(pushed->viewKey(), "IMOV TICKERLIST:EQUITYINDEX:ABC");
        EXPECT_FALSE(std::dynamic_pointer_cast<F2ShortMarketDataSource>(pushed->dataSource()));
        // Popped and pumped so that the next tap starts from the panel again; otherwise the second
        // round could find the controller pushed by the first.
        stack_->popViewControllerAnimated(false);
        harness_.pump();
    }
}

}  // namespace

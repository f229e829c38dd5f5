/*
 * Puts the ticker-list picker and the sort-options picker on a harness screen against the test
 * gateway and checks what they show, what they tell their delegate and how they behave on empty,
 * failed and repeated requests. The fixture adds a transaction layer and a source of ticker lists
 * to the base screen setup. Ticker-list tests share a core between pickers, so replies meant for
 * one level reach the others too. Sort-options tests fill the filter-table slot with a maker,
 * which sees the items, the selection and the callbacks, and empty it again before they end.
 */
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/dataservices/Pramble/PrambleAppName.h"
#include "src/dataservices/Pramble/PrambleLazyCoreWithObservers.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/HeadlineList/Pickers/F2NewsSortItemsViewController.h"
#include "src/news/ui/HeadlineList/Pickers/F2NewsTickerListViewController.h"
#include "src/news/ui/NewsSearch/F2NewsSearchFilterFactory.h"
#include "src/news/ui/Slots/F2NewsSearchFilterFactorySlot.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "testing/gateway/PrambleServices.h"
#include "tests/news/ui/NewsScreenTestSupport.h"

using namespace news_ui_test;
using platform::ui::IndexPath;

namespace {

// Serves both pickers and keeps the codes in the order chosen, with "" for an item that has no
// code. The list grows for the whole test unless it is cleared.
class RecordingPickerDelegate : public F2NewsTickerListViewControllerDelegate, public F2NewsSortItemsViewControllerDelegate {
public:
    void newsTickerListViewControllerDidSelectPrambleItem(F2NewsTickerListViewController&, const std::shared_ptr<F2PrambleItem>& item) override {
        chosen.push_back(item->code().value_or(""));
    }
    void sortItemsViewControllerDidSelectSortItem(F2NewsSortItemsViewController&, const std::shared_ptr<F2ListItem>& item) override {
        chosen.push_back(item->code().value_or(""));
    }
    std::vector<std::string> chosen;
};

// Hears the core after the pickers (observers are told in the order they came), so once it has
// heard a reply every picker has too.
class CoreReplies : public platform::Object, public PrambleLazyCoreDelegate {
public:
    // Counts replies to the sources request whatever their flag says, as does the method below for
    // lists, so a wait on these fields ends on an answer of either kind.
    void prambleLazyCoreDidGetSources(PrambleLazyCore&, bool) override { ++sources; }
    void prambleLazyCoreDidGetHeadersForSource(PrambleLazyCore&, const std::string& source, bool) override { lists.push_back(source); }
    int sources = 0;
    std::vector<std::string> lists;
};

// An item without a name becomes "", so positions and count still match the picker's items.
std::vector<std::string> names(const std::vector<std::shared_ptr<F2PrambleItem>>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item->name().value_or(""));
    return out;
}

// Reads the message a picker shows above its table, taken from the header's first subview. No
// header, a header without subviews, a first subview that isn't a label and a blank label all give
// "", so "" means that no message is to be read.
std::string headerText(F2NewsTickerListViewController& picker) {
    auto header = picker.tableView()->tableHeaderView();
    if (!header || header->subviews().empty()) return {};
    auto label = std::dynamic_pointer_cast<platform::ui::Label>(header->subviews().front());
    return label ? label->text() : std::string();
}

class PickersTest : public NewsScreenTest {
protected:
    // The list service and the sort items go through the transaction layer.
    void SetUp() override {
        // Comes first, since the lines below use its transport, gateway and data requester. The
        // base's transaction branch stays off here, so its model is made without a transaction
        // manager and its own factory_ stays null.
        NewsScreenTest::SetUp();
        DatabaseManager::resetForTesting();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        // Needs transport_ from the base setup; the database reset and the factory replacement
        // come before it, in the same order as in the base's transaction branch.
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
        pramble_ = testgateway::PrambleServices::install(*gateway_);
        core_ = PrambleLazyCoreWithObservers::create(dataRequester_, PrambleAppName::NewsSearch);
    }
    void TearDown() override {
        // The teardown runs against the setup: the core goes first, then the transport is stopped,
        // and only then is the factory swapped for one without managers, so that a late delivery
        // finds no manager to work with. The base teardown comes last.
        core_.reset();
        if (transport_) transport_->stop();
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        DatabaseManager::resetForTesting();
        NewsScreenTest::TearDown();
    }
    // Separate from the member of the same name in the base. The base's own stays null, so its
    // teardown skips its transaction part and the steps above do that work.
    std::shared_ptr<TransactionManagerFactory> factory_;
    std::shared_ptr<testgateway::PrambleServices> pramble_;
    std::shared_ptr<PrambleLazyCoreWithObservers> core_;
    // Owned by the fixture, so it lives through the whole test however the pickers hold their
    // delegate.
    std::shared_ptr<RecordingPickerDelegate> delegate_ = std::make_shared<RecordingPickerDelegate>();
};

}  // namespace

TEST_F(PickersTest, TickerListPickerWalksSourcesToListsAndEachLevelTakesOnlyItsOwn) {
    // Created without a source, the picker shows the list of sources; given an item as third
    // argument, as in the next test, it shows that source's lists.
    auto sources = F2NewsTickerListViewController::create(userContext_, core_);
    sources->setDelegate(delegate_);
    auto navigation = platform::ui::NavigationController::create(sources);
    harness_->show(navigation);
    ASSERT_TRUE(waitUntil([&] { return !sources->prambleItems().empty(); }));
    EXPECT_EQ(sources->title(), F2NewsTickerListViewController::kTitle);
    EXPECT_EQ(names(sources->prambleItems()), (std::vector<std::string>{"Equity Indices", "My Lists", "Sectors"})) << "empty sources too";
    harness_->savePng("news-ticker-list-picker-phone");

    harness_->tap("Equity Indices");
    // The cast would succeed for the first picker as well, so it doesn't prove that the tap opened
    // a new one; the title check below does.
    auto lists = std::dynamic_pointer_cast<F2NewsTickerListViewController>(navigation->topViewController());
    ASSERT_TRUE(lists);
    ASSERT_TRUE(waitUntil([&] { return !lists->prambleItems().empty(); }));
    harness_->pump();
    EXPECT_EQ(lists->title(), "Equity Indices");
    EXPECT_EQ(names(lists->prambleItems()), (std::vector<std::string>{"Major US", "Europe", "Asia Pacific"}));
    // The message above the table is for empty and failed levels, so it must be absent once there
    // are lists.
    EXPECT_EQ(headerText(*lists), "");
    harness_->savePng("news-ticker-list-picker-lists-phone");

    // Results of another level or source change nothing here.
    const auto before = names(lists->prambleItems());
    // Added after both pickers have registered with the core, which the order rule above depends
    // on.
    auto replies = std::make_shared<CoreReplies>();
    core_->addObserver(replies);
    core_->refreshSources(true);
    // Neither open picker shows this source: one shows the sources, the other the lists of Equity
    // Indices. The reply still reaches both, and each has to leave it alone.
    core_->refreshHeadersForSource("USR", true);
    ASSERT_TRUE(waitUntil([&] { return replies->sources == 1 && replies->lists == std::vector<std::string>{"USR"}; }));
    EXPECT_EQ(names(lists->prambleItems()), before);
    EXPECT_EQ(names(sources->prambleItems()), (std::vector<std::string>{"Equity Indices", "My Lists", "Sectors"}));

    // The delegate was set on the first picker only, so this also checks that it is handed down to
    // the picker opened from it. The code belongs to the third list, "IDX:3".
    harness_->tap("Asia Pacific");
    EXPECT_EQ(delegate_->chosen, (std::vector<std::string>{"IDX:3"}));
    EXPECT_EQ(navigation->topViewController(), lists) << "the picker leaves closing to its delegate";
}

TEST_F(PickersTest, TickerListPickerShowsEmptyAndFailedLevels) {
    auto empty = F2NewsTickerListViewController::create(userContext_, core_, F2PrambleItem::itemWithName("Sectors", "SEC"));
    harness_->show(platform::ui::NavigationController::create(empty));
    // A header text is the sign to wait for, because the items are empty both before the reply and
    // after it.
    ASSERT_TRUE(waitUntil([&] { return !headerText(*empty).empty(); }));
    EXPECT_EQ(headerText(*empty), F2NewsTickerListViewController::kNoLists);
    EXPECT_TRUE(empty->prambleItems().empty());

    pramble_->setFailingSource("COV");
    // The failure text appears only where no lists are held, so this picker gets a new core that
    // hasn't yet been asked for the source. The same core serves the last part of the test, where
    // it does come to hold lists.
    auto fresh = PrambleLazyCoreWithObservers::create(dataRequester_, PrambleAppName::NewsSearch);
    auto unnamed = F2NewsTickerListViewController::create(userContext_, fresh, F2PrambleItem::itemWithName(std::nullopt, "COV"));
    harness_->show(platform::ui::NavigationController::create(unnamed));
    EXPECT_EQ(unnamed->title(), F2NewsTickerListViewController::kTitle) << "a source without a name";
    ASSERT_TRUE(waitUntil([&] { return !headerText(*unnamed).empty(); }));
    // Ends in a space because this source has no name to put after it.
    EXPECT_EQ(headerText(*unnamed), "Could not retrieve ticker lists for ");
    EXPECT_FALSE(unnamed->loadingView()->active());

    // Lists held from an earlier reply stay, without an error, when the next request fails.
    pramble_->setFailingSource("");
    auto covered = F2NewsTickerListViewController::create(userContext_, fresh, F2PrambleItem::itemWithName("Research Coverage", "COV"));
    harness_->show(platform::ui::NavigationController::create(covered));
    // Two lists have to be in place before the source is made to fail again, or there would be
    // nothing to keep.
    ASSERT_TRUE(waitUntil([&] { return covered->prambleItems().size() == 2; }));
    pramble_->setFailingSource("COV");
    covered->refresh(true);
    ASSERT_TRUE(waitUntil([&] { return !covered->loadingView()->active(); }));
    // The condition is never true, so the turns run for 0.3 seconds: a failure text that came late
    // would show up before the checks below.
    harness_->runUntil([] { return false; }, 0.3);
    EXPECT_EQ(covered->prambleItems().size(), 2u);
    EXPECT_EQ(headerText(*covered), "");
}

TEST_F(PickersTest, SortOptionsHandTheItemsAndTheChoiceThroughTheFilterFactory) {
    // What the slot's maker was last handed, kept so that the test can look at it and call the
    // blocks itself.
    struct Made {
        std::vector<std::string> codes;
        std::string key;
        std::optional<std::string> selected;
        std::vector<F2NewsSearchFilterFactorySlot::DidSelect> blocks;
        std::vector<std::shared_ptr<F2ListItem>> items;
    } made;
    F2NewsSearchFilterFactorySlot::setMaker([&](const std::string&, const std::vector<std::shared_ptr<F2ListItem>>& items, const std::string& key,
                                                const std::shared_ptr<F2NewsSearchParameters>& model,
                                                std::vector<F2NewsSearchFilterFactorySlot::DidSelect> blocks) {
        made.codes.clear();
        for (const auto& item : items) made.codes.push_back(item->code().value_or(""));
        made.items = items;
        made.key = key;
        // The current choice travels inside search parameters, as their sort item; without one
        // this stays unset.
        made.selected = model->sort() ? model->sort()->code() : std::nullopt;
        made.blocks = std::move(blocks);
        return F2Table::tableWithTitle(std::nullopt);
    });
    auto screen = std::make_shared<F2NewsSortItemsViewController>(userContext_, model_->provider, F2ListItem::itemWithName("Percent Change", "CHG"));
    screen->setDelegate(delegate_);
    harness_->show(platform::ui::NavigationController::create(screen));
    EXPECT_EQ(screen->title(), F2NewsSortItemsViewController::kTitle);
    ASSERT_TRUE(waitUntil([&] { return !made.codes.empty(); }));
    EXPECT_EQ(made.codes, (std::vector<std::string>{"BEST", "WORST", "CHG", "ABC", "FLOW", "ACTIVE", "DATE"})) << "in the service's order";
    EXPECT_EQ(made.key, "sort");
    EXPECT_EQ(made.selected, std::optional<std::string>("CHG"));
    // An assertion that ends the test, since the next line indexes the blocks.
    ASSERT_EQ(made.blocks.size(), 1u);
    // Calls the block directly where a table would do so on a tap. Counting from 0, the codes run
    // BEST, WORST, CHG, ABC, so item 3 must reach the delegate as "ABC".
    made.blocks[0](made.items[3]);
    EXPECT_EQ(delegate_->chosen, (std::vector<std::string>{"ABC"}));
    // Must come before the second screen is made, which checks the text shown while the slot is
    // empty.
    F2NewsSearchFilterFactorySlot::setMaker(nullptr);

    // Unfilled, the screen says so.
    auto unfilled = std::make_shared<F2NewsSortItemsViewController>(userContext_, model_->provider, nullptr);
    harness_->show(platform::ui::NavigationController::create(unfilled));
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(harness_->find(testing_support::ViewQuery::text(F2NewsSearchFilterFactorySlot::kNotAvailable))); }));
    harness_->savePng("news-sort-options-unavailable-phone");
}

// With the news search's own filter table: the selected sort order is ticked, and a tap on
// another row tells the delegate; no row is ticked when nothing matches.
TEST_F(PickersTest, SortOptionsTickTheSelectionAndTellTheTappedRow) {
    F2NewsSearchFilterFactorySlot::setMaker(
        [](const std::string& title, const std::vector<std::shared_ptr<F2ListItem>>& items, const std::string& key,
           const std::shared_ptr<F2NewsSearchParameters>& model, std::vector<F2NewsSearchFilterFactorySlot::DidSelect> didSelect) {
            // The blocks are copied by iterator range into the container type this factory takes.
            return F2NewsSearchFilterFactory::tableWithTitle(title, items, key, model, {didSelect.begin(), didSelect.end()});
        });
    // Empties the slot on every way out of the test, including the early return of a failed
    // ASSERT, so the maker doesn't reach the next test.
    struct ResetMaker {
        ~ResetMaker() { F2NewsSearchFilterFactorySlot::setMaker(nullptr); }
    } resetMaker;
    // The second code is not among the service's seven, so no row may be ticked for it.
    const struct {
        std::shared_ptr<F2ListItem> selected;
        const char* ticked;
    } cases[] = {{F2ListItem::itemWithName("Percent Change", "CHG"), "Percent Change"}, {F2ListItem::itemWithName("Gone", "GONE"), nullptr}};
    for (const auto& c : cases) {
        auto screen = std::make_shared<F2NewsSortItemsViewController>(userContext_, model_->provider, c.selected);
        screen->setDelegate(delegate_);
        harness_->show(platform::ui::NavigationController::create(screen));
        // This screen's own rows (the previous case's screen may still be on its way out).
        ASSERT_TRUE(waitUntil([&] {
            const auto table = screen->tableView();
            // The order of the checks matters: the table may not exist yet, and row counts may be
            // asked for section 0 only once there is a section. Seven is the number of sort items
            // the service sends.
            return table && table->numberOfSections() > 0 && table->numberOfRows(0) == 7u;
        }));
        harness_->pump();
        auto table = screen->tableView();
        for (std::size_t row = 0; row < 7; ++row) {
            auto cell = table->cellForRow(IndexPath::forRow(row, 0));
            ASSERT_TRUE(cell);
            // The null check has to come first, since a string must not be compared with a null
            // pointer. Each row is checked both ways: the expected row has the mark and the others
            // don't.
            const bool ticked = c.ticked && cell->textLabel()->text() == c.ticked;
            EXPECT_EQ(cell->accessoryType() == platform::ui::TableViewCellAccessoryType::Checkmark, ticked) << cell->textLabel()->text();
        }
        if (c.ticked) harness_->savePng("news-sort-options-phone");
    }
    delegate_->chosen.clear();
    // Lands on the last case's screen, where nothing is ticked, so a choice can be made without an
    // earlier one.
    harness_->tap("Alphabetical");
    EXPECT_EQ(delegate_->chosen, (std::vector<std::string>{"ABC"}));
}

// A failed request leaves its text over the table until a refresh brings the items.
TEST_F(PickersTest, SortOptionsFailureStaysUntilARefreshSucceeds) {
    // Counts calls to the maker, which stand for items having arrived: 0 after the failure, 1
    // after the refresh that succeeds.
    std::size_t tables = 0;
    F2NewsSearchFilterFactorySlot::setMaker([&](const std::string&, const std::vector<std::shared_ptr<F2ListItem>>&, const std::string&,
                                                const std::shared_ptr<F2NewsSearchParameters>&,
                                                std::vector<F2NewsSearchFilterFactorySlot::DidSelect>) {
        ++tables;
        return F2Table::tableWithTitle(std::nullopt);
    });
    // Declared after `tables` and so destroyed before it: the maker, which holds a reference to
    // the counter, leaves the slot while the counter still exists.
    struct ResetMaker {
        ~ResetMaker() { F2NewsSearchFilterFactorySlot::setMaker(nullptr); }
    } resetMaker;
    // Set after the fixture has logged in and before the screen exists, so the screen's first
    // request is the one that fails.
    lists_->setMode(testgateway::NewsServices::Mode::Error);
    auto screen = std::make_shared<F2NewsSortItemsViewController>(userContext_, model_->provider, nullptr);
    harness_->show(platform::ui::NavigationController::create(screen));
    const auto failure = testing_support::ViewQuery::text(F2NewsSortItemsViewController::kFailureText);
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(harness_->find(failure)); }));
    EXPECT_EQ(tables, 0u);
    // Lets 0.2 seconds of turns pass with nothing to wait for, to show that the text doesn't go
    // away by itself.
    harness_->runUntil([] { return false; }, 0.2);
    EXPECT_TRUE(harness_->find(failure)) << "the text stays";

    lists_->setMode(testgateway::NewsServices::Mode::Answer);
    screen->refresh(true);
    ASSERT_TRUE(waitUntil([&] { return tables == 1; }));
    harness_->pump();
    EXPECT_FALSE(harness_->find(failure));
}

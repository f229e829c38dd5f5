// The security autocomplete view without a gateway: word matching, the recents with the
// clear-history row, choosing a row, the clear-history choice on each device and the row cell.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "src/transport/appframe/Cache.h"
#include "src/transport/appframe/PersistentRequestManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "tests/uihelpers/AutoComplete/AutoCompleteViewTestSupport.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using autocomplete_view_test::RecentStore;
using autocomplete_view_test::RecordingCallback;
using autocomplete_view_test::row;
using autocomplete_view_test::shown;
using platform::ui::Rect;
using testing_support::ScreenHarness;

// The running test's name ends up in the directory name of its RecentStore, so stores of different
// tests in one process, which share a process id, don't meet in the same database file.
std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

TEST(AutoCompleteViewTest, EveryEntryWordMustStartAWordOfTheKeywordOrDescription) {
    struct Case {
        const char* entry;
        std::vector<std::string> kept;
    };
    // Each entry word has to begin some word of the row, wherever that word stands. For "US eq"
    // the Apple row has US but no word beginning with EQ, so only the IBM row passes both. "A"
    // drops the Vodafone row, since VOD, LN, EQUITY and VODAFONE all begin otherwise. "inc-"
    // leaves the single word INC once its hyphen counts as a separator.
    const Case cases[] = {
        {"APP U", {"AAPL:US"}},             // AAPL, US, APPLE, INC
        {"app", {"AAPL:US"}},               // case ignored
        {"A", {"AAPL:US", "IBM US Equity"}},  // "APPLE", "ALPHA"
        {"US eq", {"IBM US Equity"}},
        {"aapl:us", {"AAPL:US"}},           // punctuation separates words
        {"  \n", {"AAPL:US", "IBM US Equity", "VOD LN Equity"}},  // no word keeps every row
        {"XYZ", {}},
        {"inc-", {"AAPL:US"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // filterRows edits the vector it is given, so each case needs the full set of three again.
        std::vector<std::shared_ptr<AutoCompleteRow>> rows = {
            row("AAPL:US", "Apple Inc"), row("IBM US Equity", "Alpha Machines"), row("VOD LN Equity", "Vodafone")};
        AutoCompleteView::filterRows(rows, c.entry);
        std::vector<std::string> kept;
        for (const auto& r : rows) kept.push_back(r->keyword);
        // Comparing whole vectors also checks that the rows left over keep their order.
        EXPECT_EQ(kept, c.kept);
    }
}

TEST(AutoCompleteViewTest, AnEmptyTextListsTheRecentsWithTheClearRowWhenOffered) {
    ScreenHarness harness;
    RecentStore store(testName());
    auto callback = std::make_shared<RecordingCallback>();

    struct Case {
        bool disclosure;
        int recents;
        std::vector<std::string> rows;
    };
    // The latest addition comes first: Alpha, Beta and Gamma are added in that order and listed in
    // reverse. With no recents the clear row is left out even where it is offered, as there is
    // nothing to clear.
    const Case cases[] = {
        {true, 3, {"C:US|Gamma", "B:US|Beta", "A:US|Alpha", "|Clear History"}},
        {false, 3, {"C:US|Gamma", "B:US|Beta", "A:US|Alpha"}},
        {true, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.size());
        // One store serves all the cases, so what the case before recorded has to go; otherwise
        // the last case would still list three securities.
        store.area()->clearRecentSecurities();
        const char* names[] = {"Alpha", "Beta", "Gamma"};
        // The index gives both key and name: i = 0 records "A:US" as Alpha, i = 2 records "C:US"
        // as Gamma. The names array limits a case to three recents.
        for (int i = 0; i < c.recents; ++i) store.add(std::string(1, static_cast<char>('A' + i)) + ":US", names[i]);
        auto view = AutoCompleteView::create(Rect(0, 0, 320, 400), callback, c.disclosure, store.area());
        EXPECT_TRUE(shown(*view).empty()) << "the list starts empty";
        view->doAutoComplete(std::string());
        EXPECT_EQ(shown(*view), c.rows);
        EXPECT_TRUE(view->dataIsLoaded());
        // The count is taken just before the call, so flashes from the loading itself don't
        // disturb the comparison.
        const int flashes = view->tableView()->scrollIndicatorFlashes();
        view->flashScrollIndicators();
        EXPECT_EQ(view->tableView()->scrollIndicatorFlashes(), flashes + 1) << "the host shows that the list scrolls";

        view->clear();
        EXPECT_TRUE(shown(*view).empty());
        // An empty text is still an entry; after clear() there is none at all, which is why this
        // asks for absence and not for an empty string.
        EXPECT_FALSE(view->lastEntry());
    }
}

TEST(AutoCompleteViewTest, SignedOutASearchReportsWhyInsteadOfWaitingForEver) {
    ScreenHarness harness;
    RecentStore store(testName());
    store.add("IBM US Equity", "Alpha Machines");
    store.add("AAPL:US", "Apple Inc");
    auto callback = std::make_shared<RecordingCallback>();
    auto view = AutoCompleteView::create(Rect(0, 0, 320, 400), callback, true, store.area());
    // The empty text first fills the list with both recents, which gives the search that follows
    // something to narrow down.
    view->doAutoComplete(std::string());
    view->doAutoComplete(std::string("ibm"));
    EXPECT_TRUE(view->dataIsLoaded());
    // No request left over and the data marked as loaded together mean that the search has ended,
    // not that it is still pending.
    EXPECT_FALSE(view->request());
    // Both calls share this callback, so a count of one also shows that listing the recents didn't
    // report an error of its own.
    ASSERT_EQ(callback->errors.size(), 1u);
    ASSERT_TRUE(callback->errors[0].has_value());
    EXPECT_EQ(shown(*view), std::vector<std::string>{"IBM US Equity|Alpha Machines"}) << "the matching recent stays";
}

TEST(AutoCompleteViewTest, ChoosingARowHandsOverItsSecurityWithTheTickerForm) {
    ScreenHarness harness;
    RecentStore store(testName());
    // This entry carries the ticker flag and the one added later doesn't, so the two taps below
    // can show that the flag comes from the chosen row.
    store.add("IBM US Equity", "Alpha Machines", true);
    auto callback = std::make_shared<RecordingCallback>();
    auto view = AutoCompleteView::create(Rect(0, 0, 320, 400), callback, true, store.area());
    harness.show(view);
    view->doAutoComplete(std::nullopt);
    store.add("AAPL:US", "Apple Inc");  // recorded meanwhile
    view->doAutoComplete(std::nullopt);  // none twice is searched again, not skipped
    // The order is asserted, not just expected, because the taps below pick rows by index: 0 is
    // AAPL, 1 is IBM.
    ASSERT_EQ(shown(*view), (std::vector<std::string>{"AAPL:US|Apple Inc", "IBM US Equity|Alpha Machines", "|Clear History"}));

    // A failing ASSERT leaves only this lambda, not the test. After the first two taps the
    // asserted number of chosen securities stops the test instead.
    auto tapRow = [&](std::size_t row) {
        auto cell = view->tableView()->cellForRow(platform::ui::IndexPath::forRow(row, 0));
        ASSERT_TRUE(cell);
        harness.tap(cell);
    };
    tapRow(1);
    ASSERT_EQ(callback->chosen.size(), 1u);
    EXPECT_EQ(callback->chosen[0]->parsekeyable(), "IBM US Equity");
    EXPECT_EQ(callback->chosen[0]->name(), "Alpha Machines");
    EXPECT_TRUE(callback->chosen[0]->isKestrolanTicker());
    EXPECT_EQ(callback->chosen[0]->type(), Security::Other);
    tapRow(0);
    ASSERT_EQ(callback->chosen.size(), 2u);
    EXPECT_FALSE(callback->chosen[1]->isKestrolanTicker());
    // Neither ordinary choice opened a sheet, so the one counted at the end must come from the row
    // without a key.
    EXPECT_TRUE(platform::ui::ActionSheet::visibleActionSheets().empty());

    // A row without a parse key offers to clear the history instead of handing anything over.
    store.add("", "Nameless");
    // The list is read anew only on request; the nameless entry, being the latest, then stands at
    // row 0.
    view->doAutoComplete(std::nullopt);
    ASSERT_EQ(shown(*view).front(), "|Nameless");
    tapRow(0);
    // Still the two earlier choices: the third tap added nothing.
    EXPECT_EQ(callback->chosen.size(), 2u);
    EXPECT_EQ(platform::ui::ActionSheet::visibleActionSheets().size(), 1u);
}

// The store a shipped view uses: the device's consumer database, which holds the default
// security before anything was chosen. (The process keeps that store once made; no other test of
// this program asks for it.)
TEST(AutoCompleteViewTest, WithoutAStoreOfItsOwnTheViewListsTheDevicesRecents) {
    ScreenHarness harness;
    // The manager is reset before the view is made and again at the end, so this test neither
    // starts from a database opened earlier nor leaves its own behind in the manager.
    DatabaseManager::resetForTesting();
    auto callback = std::make_shared<RecordingCallback>();
    // The store argument is left out here, unlike in the other tests, which makes the view fall
    // back on the device's own.
    auto view = AutoCompleteView::create(Rect(0, 0, 320, 400), callback, true);
    view->doAutoComplete(std::string());
    // The default security counts as a recent like one that was chosen, so the clear row follows
    // it.
    EXPECT_EQ(shown(*view), (std::vector<std::string>{"AAPL:US|Apple Inc", "|Clear History"}));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(KXFileManager::preferredDocumentLocation()) /
                                        DatabaseManager::CONSUMER_APP_DB));
    DatabaseManager::resetForTesting();
}

// The transaction layer's response cache, recording how it is cleaned.
class CleaningRecorder : public Cache {
public:
    CleaningRecorder() : Cache(nullptr) {}  // no database
    // Only the argument is noted and nothing is deleted, so an empty list afterwards means that no
    // cleaning was asked for.
    void cleanCache(int seconds) override { cleanings.push_back(seconds); }
    std::vector<int> cleanings;
};

// Nothing is overridden: the factory takes a persistent queue beside the cache, and the cases
// below look only at the cache.
class NoPersistentQueue : public PersistentRequestManager {};

TEST(AutoCompleteViewTest, TheClearRowAsksFirstOnATabletAndOffersTwoClearingsOnAPhone) {
    struct Case {
        ScreenHarness::Options options;
        const char* button;
        bool cleared;
        std::vector<int> cacheCleanings;  // 0: every stored reply deleted
    };
    // The two phone clearings are independent: "Clear Stock History" empties the recents and
    // leaves the cache alone, while "Delete Cached Data" cleans the cache and keeps the recents.
    // Cancel does neither on either device.
    const Case cases[] = {
        {ScreenHarness::Options::pad(), "Cancel", false, {}},
        {ScreenHarness::Options::pad(), "Clear", true, {}},
        {ScreenHarness::Options::phone(), "Cancel", false, {}},
        {ScreenHarness::Options::phone(), "Clear Stock History", true, {}},
        {ScreenHarness::Options::phone(), "Delete Cached Data", false, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto cache = std::make_shared<CleaningRecorder>();
        // The factory is replaced before the view exists, and anew for each case, so that the
        // cleaning lands in a recorder whose list starts out empty.
        TransactionManagerFactory::replaceFactoryForTesting(
            std::make_shared<TransactionManagerFactory>(std::make_shared<NoPersistentQueue>(), cache));
        ScreenHarness harness(c.options);
        RecentStore store(testName());
        store.add("A:US", "Alpha");
        auto callback = std::make_shared<RecordingCallback>();
        auto view = AutoCompleteView::create(Rect(0, 0, 320, 400), callback, true, store.area());
        harness.show(view);
        view->doAutoComplete(std::string());
        ASSERT_EQ(shown(*view).back(), "|Clear History");

        // With a single recent, row 0 is the security and row 1 the clear row.
        auto clearRow = view->tableView()->cellForRow(platform::ui::IndexPath::forRow(1, 0));
        ASSERT_TRUE(clearRow);
        harness.tap(clearRow);
        EXPECT_TRUE(callback->chosen.empty());
        ASSERT_TRUE(view->tableView()->indexPathForSelectedRow());  // held while the choice shows
        const std::string picture = std::string("autocomplete-clear-history-") + (c.options.idiom == platform::Device::Idiom::Pad ? "pad" : "phone");
        if (c.options.idiom == platform::Device::Idiom::Pad) {
            ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
            EXPECT_EQ(platform::ui::AlertView::visibleAlerts()[0]->title(), "Clear Stock History");
        } else {
            ASSERT_EQ(platform::ui::ActionSheet::visibleActionSheets().size(), 1u);
            EXPECT_EQ(platform::ui::ActionSheet::visibleActionSheets()[0]->actionSheetStyle(),
                      platform::ui::ActionSheetStyle::BlackTranslucent);
        }
        // One case per kind of device clears the history, so each picture is written once. It is
        // taken before the button is tapped, while the choice is still on screen.
        if (c.cleared) harness.savePng(picture);
        harness.tap(c.button);
        harness.pump();
        // The selection goes whichever button was tapped, Cancel included.
        EXPECT_FALSE(view->tableView()->indexPathForSelectedRow());
        EXPECT_EQ(shown(*view).empty(), c.cleared);
        // After a clearing the current security falls back to the default "AAPL:US"; otherwise it
        // is still the "A:US" recorded above.
        EXPECT_EQ(store.area()->currentSecurity()->parsekeyable(), c.cleared ? "AAPL:US" : "A:US");
        EXPECT_EQ(cache->cleanings, c.cacheCleanings);
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
    }
}

TEST(AutoCompleteViewTest, TheCellSplitsItsWidthIntoTwoColumnsBesideTheAccessory) {
    ScreenHarness harness;
    auto accessory = platform::ui::View::create(Rect(0, 0, 10, 14));
    auto cell = AutoCompleteRowCell::create(Rect(0, 0, 320, 48), AutoCompleteRowCell::kSummaryCellIdentifier,
                                            std::nullopt, accessory, platform::ui::View::create(Rect(0, 0, 12, 14)));
    cell->setSecurity(Security::create("AAPL:US", "Apple Inc", std::nullopt, 1, std::nullopt));
    cell->layoutSubviews();
    // C = 309.12, M = 5.44, L = 108.192, A = 12, G = 3.0912
    EXPECT_EQ(cell->column0Label()->frame(), Rect(5, 0, 108, 48));
    // C is the width less both margins, 320 - 2 * 5.44 = 309.12, and the frames hold whole
    // numbers. A is the 12 of the selected accessory, not the 10 of the plain one, so the columns
    // need not move when selecting swaps the two.
    EXPECT_EQ(cell->column1Label()->frame(), Rect(122, 0, 176, 48));
    EXPECT_EQ(cell->column0Label()->text(), "AAPL:US");
    EXPECT_EQ(cell->column1Label()->text(), "Apple Inc");
    EXPECT_EQ(cell->accessoryView(), accessory);
    cell->setSelected(true);
    EXPECT_EQ(cell->accessoryView(), cell->accessoryViewSelected());
    // Without this check, the one above would also pass if both states shared a single accessory.
    EXPECT_NE(cell->accessoryView(), accessory);

    auto clear = AutoCompleteRowCell::create(Rect(0, 0, 320, 48), AutoCompleteRowCell::kClearCellIdentifier,
                                             platform::ui::Color::white(0.7), nullptr, nullptr);
    // This cell is given no security, only a text, which takes the second column where a company
    // name would stand.
    clear->setAltText("Clear History");
    clear->layoutSubviews();
    // The column starts at 122 as before but is 191 - 176 = 15 wider, the whole part of A + G = 12
    // + 3.0912.
    EXPECT_EQ(clear->column1Label()->frame(), Rect(122, 0, 191, 48));  // no accessory, no gap
    EXPECT_EQ(clear->column1Label()->text(), "Clear History");
    EXPECT_EQ(clear->column1Label()->font().weight, platform::ui::Font::Weight::Bold);
}

}  // namespace

/*
 * Drives the flat headline screens (most read, missed, bookmarked, recently read) and the data
 * sources behind such lists through a simulated device. The screen tests share a fixture whose
 * gateway can hold replies back, whose news service can be switched between answering and failing,
 * and whose log of list requests can be searched. A screen is shown, its refresh task is waited
 * for, and then its title, rows and overlay text are read. The data source tests use no fixture:
 * they fill an array list with stories and look at the cells built from it.
 */
#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/news/Model/Headlines/F2NewsArrayHeadlineList.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsBookmarkedHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListDataSource.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsMissedHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsMostReadHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsMostReadTimeViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsRecentlyReadHeadlineListViewController.h"
#include "src/news/ui/Slots/F2NewsWidgetDataSlot.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlinesCellView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/news/ui/NewsScreenTestSupport.h"
#include "tests/news/ui/NewsUITestSupport.h"

using namespace news_ui_test;

namespace {

// Adds a request counter to the shared news screen fixture, so a test can tell an answer fetched
// from the service from one that caused no request.
class FlatListScreensTest : public NewsScreenTest {
protected:
    // Matches by substring and counts a body once however often the text occurs in it. The text
    // must therefore be one that only the wanted kind of request contains, such as "ONE_HOUR" or
    // "BOOKMARKED".
    std::size_t requests(const std::string& part) const {
        std::size_t n = 0;
        for (const auto& body : lists_->listRequests())
            if (body.find(part) != std::string::npos) ++n;
        return n;
    }
};

// Runs the same fixture on a tablet: overriding the device options is enough, and the request
// counter is inherited.
class FlatListPadScreensTest : public FlatListScreensTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

// Records the picker's choices in order and keeps repeats, so a second tap on the same row shows
// up as a second entry.
struct FlatListRangeEar : F2NewsMostReadTimeDelegate {
    void didSelectItem(MostReadNewsTimeRange range) override { picked.push_back(range); }
    std::vector<MostReadNewsTimeRange> picked;
};

}  // namespace

TEST_F(FlatListScreensTest, MostReadRangeChangeCancelsTheOldRequest) {
    // The last argument is the starting range as an index. The titles in these tests tie 0 to 1
    // Hour, 2 to 1 Day, 3 to 1 Week and 4 to 1 Month.
    auto screen = F2NewsMostReadHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, nullptr, 3);
    EXPECT_EQ(screen->title(), "Most Read (1 Week)") << "before anything has loaded";
    // The week's reply is held back, so its request is still out when the range changes.
    gateway_->setHoldReplies(true);
    harness_->show(screen);
    // Keep hold of the week's task now: after the range change refreshTask() gives the hour's
    // task, and the old one could no longer be asked whether it is pending.
    auto first = screen->refreshTask();
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->isPending());
    // Calls the picker's delegate method directly, so the range changes without the picker being
    // opened.
    screen->didSelectItem(0);
    EXPECT_FALSE(first->isPending()) << "the old range's request is cancelled";
    gateway_->setHoldReplies(false);
    // Read before any wait, so the title has to follow the range itself and not the arrival of the
    // hour's list.
    EXPECT_EQ(screen->title(), "Most Read (1 Hour)");
    // Both parts are needed: the list must exist before its stories are counted, and the task must
    // be finished so that no later reply changes them.
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() && !screen->refreshTask()->isPending(); }));
    harness_->pump();
    EXPECT_EQ(screen->headlineList()->articleInfoList().size(), 2u) << "the two stories read in the last hour";
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 2u);
    // The cancelled week's request still goes out from its worker, possibly after the hour's, so
    // only the hour's presence is certain; its reply alone is shown (the two stories above).
    EXPECT_EQ(requests("ONE_HOUR"), 1u);
    harness_->savePng("news-most-read-phone");
    screen->didTapRange();
    harness_->pump();
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Time Range")));
    harness_->savePng("news-most-read-range-picker-phone");
    // Cancel closes the picker and changes nothing.
    harness_->tap("Cancel");
    harness_->pump();
    EXPECT_FALSE(harness_->find(testing_support::ViewQuery::text("Time Range")));
    // Index 0 is still the hour chosen above. Range, title and rows are all compared, since a
    // cancel that only kept the title could still have reloaded the list.
    EXPECT_EQ(screen->timeRange(), 0u);
    EXPECT_EQ(screen->title(), "Most Read (1 Hour)");
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 2u);
    // A view unloaded and loaded again shows one "Range" button, not one per load.
    screen->setView(nullptr);
    // The view has already been set to null, so loadViewIfNeeded has a view to build. The screen
    // object and its navigation item live on through this, which is why a button added on each
    // load would pile up.
    screen->viewDidUnload();
    screen->loadViewIfNeeded();
    std::size_t rangeButtons = 0;
    // The comparison adds 1 for a button titled "Range" and 0 for any other, so unrelated buttons
    // on the right do not disturb the count.
    for (const auto& item : screen->navigationItem()->rightBarButtonItems()) rangeButtons += item->title() == "Range";
    EXPECT_EQ(rangeButtons, 1u);
}

TEST_F(FlatListScreensTest, RangePickerChecksTheCurrentRange) {
    auto picker = F2NewsMostReadTimeViewController::create(userContext_);
    auto ear = std::make_shared<FlatListRangeEar>();
    // Range and delegate are set before the picker is shown, so the first rows it builds already
    // carry the mark.
    picker->setCurrentTimePeriod(4);
    picker->setDelegate(ear);
    harness_->show(picker);
    EXPECT_EQ(picker->title(), "Time Range");
    // Asks the table for the cell on every call instead of keeping one, so the checks after a tap
    // see the current mark even if the rows were rebuilt.
    auto accessory = [&](std::size_t row) {
        return picker->tableView()->cellForRow(platform::ui::IndexPath::forRow(row, 0))->accessoryType();
    };
    EXPECT_EQ(accessory(4), platform::ui::TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(accessory(1), platform::ui::TableViewCellAccessoryType::None);
    harness_->tap("1 Day");
    // "1 Day" is the third row, and the delegate receives its row index, 2. The mark must move
    // with it: row 2 gains it and row 4 loses it.
    EXPECT_EQ(ear->picked, std::vector<MostReadNewsTimeRange>{2});
    EXPECT_EQ(accessory(2), platform::ui::TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(accessory(4), platform::ui::TableViewCellAccessoryType::None);
    harness_->tap("1 Day");
    EXPECT_EQ(ear->picked.size(), 2u) << "the marked row is told again";
}

TEST_F(FlatListScreensTest, BookmarksAreAlwaysAskedOfTheService) {
    auto screen = F2NewsBookmarkedHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, nullptr);
    harness_->show(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() != nullptr; }));
    // A baseline is taken instead of assuming a number, so the check below depends only on what
    // the second refresh adds.
    const std::size_t asked = requests("BOOKMARKED");
    // The first refresh has to be over before the next one starts, otherwise the extra request
    // could not be put down to the second call.
    ASSERT_TRUE(waitUntil([&] { return !screen->refreshTask()->isPending(); }));
    screen->refresh(false);  // the automatic refresh would take the cache for another list
    // With a baseline of 1 this waits for a count of 2. An answer from the cache would leave the
    // count at 1 and the wait would fail.
    ASSERT_TRUE(waitUntil([&] { return requests("BOOKMARKED") == asked + 1; }));

    auto recent = F2NewsRecentlyReadHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, nullptr);
    harness_->show(recent);
    ASSERT_TRUE(waitUntil([&] { return recent->headlineList() != nullptr; }));
    EXPECT_EQ(requests("RECENTLY_READ"), 1u);
}

TEST_F(FlatListScreensTest, AFailureWithNothingShownSaysSoInTheOverlay) {
    // The service fails before the screen is first shown, so there are no rows to fall back on and
    // the overlay has to carry the message.
    lists_->setMode(testgateway::NewsServices::Mode::Error);
    auto screen = F2NewsMissedHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, nullptr);
    harness_->show(screen);
    ASSERT_TRUE(waitUntil([&] { return harness_->find(testing_support::ViewQuery::text("Failed to load the headlines")) != nullptr; }));

    // Once rows are shown, a failure only takes the overlay away and the rows stay.
    lists_->setMode(testgateway::NewsServices::Mode::Answer);
    screen->refresh(true);
    // An empty list is not enough here: the second failure below must meet a table that has rows,
    // or it would repeat the first case.
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() && !screen->headlineList()->articleInfoList().empty(); }));
    ASSERT_TRUE(waitUntil([&] { return !screen->refreshTask()->isPending(); }));
    harness_->pump();
    // The row count is remembered rather than written out, because the point is that the failure
    // leaves it unchanged, whatever the service answered.
    const std::size_t rows = screen->tableView()->numberOfRows(0);
    lists_->setMode(testgateway::NewsServices::Mode::Error);
    screen->refresh(true);
    // The overlay is judged only after the failed refresh has ended. Until then a loading text
    // could rightly be on screen.
    ASSERT_TRUE(waitUntil([&] { return !screen->refreshTask()->isPending(); }));
    harness_->pump();
    EXPECT_FALSE(harness_->find(testing_support::ViewQuery::text("Failed to load the headlines")));
    EXPECT_FALSE(harness_->find(testing_support::ViewQuery::text("Loading Headlines...")));
    EXPECT_EQ(screen->tableView()->numberOfRows(0), rows);
}

TEST(FlatListDataSource, AnExtraLoadingRowWhileMoreIsAvailable) {
    testing_support::ScreenHarness harness;
    auto list = F2NewsArrayHeadlineList::create(articles("m", 3));
    list->setMoreAvailable(true);
    F2NewsHeadlineListDataSourcePhone source;
    source.setArticleList(list);
    auto table = F2TableView::create({0, 0, 320, 480});
    // Three stories plus one loading row make 4. The loading row is the last, index 3, and has no
    // story behind it, so code that maps a row to an article must be ready for null there.
    EXPECT_EQ(source.numberOfRows(*table, 0), 4u);
    EXPECT_FALSE(source.articleInfoAtIndexPath(platform::ui::IndexPath::forRow(3, 0)));
    auto cell = source.cellForRow(*table, platform::ui::IndexPath::forRow(3, 0));
    EXPECT_EQ(cell->reuseIdentifier(), "F2NewsLoadMoreCell");
}

// The flat lists colour their rows by the read flag alone on the phone, and mark on the tablet
// the row that follows a best story.
TEST(FlatListDataSource, RowColoursAndSeparators) {
    {
        // The inner block ends the phone harness before the tablet harness is created further
        // down.
        testing_support::ScreenHarness harness;
        auto read = article("r", true);
        std::static_pointer_cast<F2NewsStoryHeader>(read->header())->setIsRead(true);
        auto dated = article("d");
        // 600 seconds before the harness clock, which gives this row an age to display. The other
        // stories get no date here.
        std::static_pointer_cast<F2NewsStoryHeader>(dated->header())->setPublicationDate(harness.options().start.addingTimeInterval(-600));
        auto readPlain = article("rp");
        std::static_pointer_cast<F2NewsStoryHeader>(readPlain->header())->setIsRead(true);
        // The rows cover the four pairs of read and best: read best, unread best, unread ordinary,
        // read ordinary. The third is also the dated one.
        auto list = F2NewsArrayHeadlineList::create({read, article("u", true), dated, readPlain});
        auto source = std::make_shared<F2NewsHeadlineListDataSourcePhone>();
        source->setArticleList(list);
        auto table = F2TableView::create({0, 0, 320, 480});
        // The source is attached to a shown table, unlike in the test above, because the second
        // half depends on the table reusing its cells.
        table->setDataSource(source);
        harness.show(table);
        table->reloadData();
        table->layoutIfNeeded();
        // Gives null when the row has no cell or one of another class, so the assertion below must
        // come before any label is read.
        auto phone = [&](std::size_t row) {
            return std::dynamic_pointer_cast<F2NewsHeadlinesCellView>(table->cellForRow(platform::ui::IndexPath::forRow(row, 0)));
        };
        ASSERT_TRUE(phone(0) && phone(1) && phone(2) && phone(3));
        EXPECT_EQ(phone(0)->headlineLabel()->textColor(), UIColorF2Theme::F2gray2()) << "read, best";
        EXPECT_EQ(phone(3)->headlineLabel()->textColor(), UIColorF2Theme::F2gray2()) << "read, not best";
        EXPECT_EQ(phone(1)->headlineLabel()->textColor(), UIColorF2Theme::F2white()) << "unread, best";
        EXPECT_EQ(phone(2)->headlineLabel()->textColor(), UIColorF2Theme::F2white()) << "unread, not best";
        EXPECT_FALSE(phone(2)->timeAgoLabel()->text().empty());
        // The dated row's cell, reused for a story without a date, shows no time.
        source->setArticleList(F2NewsArrayHeadlineList::create({article("x"), article("y"), article("z")}));
        table->reloadData();
        table->layoutIfNeeded();
        // The dated cell may come back at any row, so all three are checked and not just row 2.
        for (std::size_t row = 0; row < 3; ++row) {
            EXPECT_TRUE(phone(row)->timeAgoLabel()->text().empty()) << row;
            EXPECT_TRUE(phone(row)->timeStampLabel()->text().empty()) << row;
        }
    }
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto list = F2NewsArrayHeadlineList::create({article("b", true), article("o1"), article("o2")});
    F2NewsHeadlineListDataSourcePad source;
    source.setArticleList(list);
    auto table = F2TableView::create({0, 0, 703, 480});
    // Row 0 is the best story, so only row 1 directly follows one and gets the colour. Row 2
    // follows an ordinary story and keeps no colour of its own.
    const std::optional<platform::ui::Color> etched[] = {std::nullopt, UIColorF2Theme::F2gray6(), std::nullopt};
    for (std::size_t row = 0; row < 3; ++row) {
        auto cell = std::dynamic_pointer_cast<F2TableViewCell>(source.cellForRow(*table, platform::ui::IndexPath::forRow(row, 0)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->cellEtchedColor, etched[row]) << row;
    }
}

// On the tablet every flat list offers itself for the home screen, titled as the screen; most
// read follows its range.
TEST_F(FlatListPadScreensTest, TabletListsCarryTheirWidgetData) {
    // Set up before any screen exists, so the requests made while a screen is being shown are
    // recorded too. Each entry pairs a list id with a title.
    news_ui_test::WidgetDataRequests widgetData;
    const auto asked = widgetData.asked;

    auto bookmarks = F2NewsBookmarkedHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, nullptr);
    bookmarks->setTitle("Bookmarks");
    harness_->show(bookmarks);
    ASSERT_TRUE(bookmarks->stackItem()->widgetData()) << "from the start, before any list has loaded";
    // Guards the back() calls below, which are undefined on an empty vector.
    ASSERT_FALSE(asked->empty());
    EXPECT_EQ(asked->back().first, F2NewsParametersArticleListIdConverter::articleListIdForBookmarks());
    EXPECT_EQ(asked->back().second, "Bookmarks");

    auto mostRead = F2NewsMostReadHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, nullptr, 1);
    harness_->show(mostRead);
    ASSERT_TRUE(waitUntil([&] { return mostRead->headlineList() && !mostRead->refreshTask()->isPending(); }));
    mostRead->didSelectItem(4);
    ASSERT_TRUE(waitUntil([&] { return mostRead->headlineList() && !mostRead->refreshTask()->isPending(); }));
    // Only the latest entry is compared. The screen started on range 1, so an id or title left
    // over from before the change to 4 would fail here.
    EXPECT_EQ(asked->back().first, F2NewsArticleListId::F2ArticleListIdForMostReadTimeRange(4));
    EXPECT_EQ(asked->back().second, "Most Read (1 Month)");
}

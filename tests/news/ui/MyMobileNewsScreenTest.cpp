/*
 * Drives the saved news list, its editor, the topic navigator and the section selector as a user
 * would, by taps, drags and scrolls in a test harness. The provider's stored records are the
 * shared state: a test fills them, shows a screen, and afterwards reads the records back to see
 * what the screen saved. The fixture empties the store first, since tests address sections and
 * rows by index. Loading is asynchronous, so tests wait for a condition before they check results;
 * some hold or silence the test services' replies to catch a state that would otherwise pass by.
 */
#include <gtest/gtest.h>

#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreRecord.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLoadMoreCell.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsCategoryNavigatorViewController.h"
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsCategorySectionSelectorViewController.h"
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsEditViewController.h"
#include "src/tables/F2TableViewCells/F2TableViewCellCheckbox.h"
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Views/F2NewsLargeStorySummaryCell.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/news/ui/Slots/F2NewsWidgetDataSlot.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "tests/news/ui/NewsScreenTestSupport.h"
#include "tests/news/ui/NewsUITestSupport.h"

using namespace news_ui_test;
using platform::ui::IndexPath;

namespace {

class MyMobileNewsScreenTest : public NewsScreenTest {
protected:
    void SetUp() override {
        // Must come first, because the base fixture sets up model_, which the loop below uses.
        NewsScreenTest::SetUp();
        // value_or returns a list of its own, so removing records from the store does not disturb
        // the loop. A store that gives no list counts as empty.
        for (const auto& record : model_->provider->getMyMobileNewsRecords().value_or(F2NewsMyMobileNewsStoreProtocol::Records{}))
            model_->provider->removeRecordFromMyMobileNews(record);
    }
    // Appends a record to the store. If a list screen is already showing, it hears of the change
    // and rebuilds before this call returns.
    void add(std::shared_ptr<F2NewsHeadlineListId> id, const std::string& title) {
        model_->provider->addRecordToMyMobileNews(F2NewsMyMobileNewsStoreRecord::create(std::move(id), title, std::nullopt));
    }
    // Shows the list bare, without a navigation bar. Tests that tap bar buttons or push another
    // screen build their own navigation controller instead.
    std::shared_ptr<F2NewsMyMobileNewsHeadlineListViewController> show() {
        auto screen = F2NewsMyMobileNewsHeadlineListViewController::controllerWithUserContext(
            userContext_, model_->provider, nullptr, nullptr, model_->myMobileNewsNotifier);
        harness_->show(screen);
        return screen;
    }
    // True once no section is still waiting. A section that failed counts as done although it may
    // still report more to load; without that exception a list with an unloadable record would
    // keep a test waiting. With no sections at all the answer is true at once.
    static bool settled(const F2NewsMyMobileNewsHeadlineListViewController& screen) {
        for (const auto& section : screen.myMobileNewsSections())
            if (section->hasMore() && !section->error()) return false;
        return true;
    }
};

class MyMobileNewsPadScreenTest : public MyMobileNewsScreenTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

// A screen whose width is not a whole number of points, as a popover's content can be.
class MyMobileNewsOddWidthScreenTest : public MyMobileNewsScreenTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override {
        auto options = testing_support::ScreenHarness::Options::phone();
        // Starts from the phone options and changes only the size, so the screen behaves as a
        // phone in all other ways.
        options.screenSize = platform::ui::Size{320.5, 568};
        return options;
    }
};

}  // namespace

namespace {

// Reads the store, not a screen's own copy, so the tests see what was really saved and in which
// order.
std::vector<std::string> fullTitles(const F2NewsProvider& provider) {
    std::vector<std::string> titles;
    for (const auto& record : provider.getMyMobileNewsRecords().value_or(F2NewsMyMobileNewsStoreProtocol::Records{}))
        titles.push_back(record->fullTitle());
    return titles;
}

}  // namespace

// On the tablet De Ruzaru Ruzi is offered for the home screen as its own headline grid widget.
TEST_F(MyMobileNewsPadScreenTest, TabletListCarriesItsWidgetData) {
    // Set up before the screen, so that requests made while it is built or when its stack item is
    // asked for widget data are caught.
    news_ui_test::WidgetDataRequests widgetData;
    const auto asked = widgetData.asked;
    auto screen = show();
    ASSERT_TRUE(screen->stackItem()->widgetData());
    // Guards the back() calls below, which are undefined on an empty list.
    ASSERT_FALSE(asked->empty());
    EXPECT_EQ(asked->back().first, F2NewsParametersArticleListIdConverter::myMobileNewsArticleInfo());
    EXPECT_EQ(asked->back().second, "De Ruzaru Ruzi");
}

// The tablet draws the first story of the first record as the large row, without a header,
// then at most 3 more of that record and 3 of every other one.
TEST_F(MyMobileNewsPadScreenTest, TabletListLeadsWithALargeStoryAndCapsTheRows) {
    add(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("TECH", "TECH"), "Technology");
    add(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("WORLD", "WORLD"), "World");
    auto screen = show();
    // Pumping inside the wait lets layout and replies move on between two looks at the sections.
    ASSERT_TRUE(waitUntil([&] {
        harness_->pump();
        return settled(*screen);
    }));
    ASSERT_EQ(screen->myMobileNewsSections().size(), 2u);
    // The first record fills the large row and 3 more, 4 stories in all. Having more than 4 proves
    // that the row counts below come from the cap and not from a short list; more than 3 does the
    // same for the second record.
    ASSERT_GT(screen->myMobileNewsSections()[0]->headlines().size(), 4u);
    ASSERT_GT(screen->myMobileNewsSections()[1]->headlines().size(), 3u);
    auto table = screen->tableView();
    auto controller = screen->tableController();
    // Two records give three table sections, because the large story takes a section of its own
    // ahead of the rest of its record.
    ASSERT_EQ(controller->numberOfSections(*table), 3u);
    const std::size_t rows[] = {1, 3, 3};
    for (std::size_t s = 0; s < 3; ++s) EXPECT_EQ(controller->numberOfRows(*table, s), rows[s]) << "section " << s;
    EXPECT_TRUE(std::dynamic_pointer_cast<F2NewsLargeStorySummaryCell>(table->cellForRow(IndexPath::forRow(0, 0))));
    EXPECT_EQ(controller->heightForHeader(*table, 0), 0) << "the large row has no header";
    EXPECT_GT(controller->heightForHeader(*table, 2), 0);
    harness_->savePng("news-my-mobile-news-pad");
}

TEST_F(MyMobileNewsScreenTest, SectionsLoadLazilyAndEverySavedKindButItselfLoads) {
    // One record of each kind: a section, a page, a most-read range and, last, the list's own id,
    // which has nothing to load and must end in an error. Their order is the section order used
    // below.
    add(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("TECH", "TECH"), "Technology");
    add(F2NewsHeadlineListId::headlineListIdForNewsPageParmeters("PAGE::CATEGORY::WW", false), "World News");
    add(F2NewsHeadlineListId::createWithArticleListId(F2NewsArticleListId::F2ArticleListIdForMostReadTimeRange(2)), "Most Read");
    add(F2NewsHeadlineListId::createWithArticleListId(F2NewsParametersArticleListIdConverter::myMobileNewsArticleInfo()), "Itself");
    // Held, so that the first section is still waiting when its row is measured (a reply can
    // otherwise be in and shown before show() returns).
    gateway_->setHoldReplies(true);
    auto screen = show();
    ASSERT_EQ(screen->myMobileNewsSections().size(), 4u);
    EXPECT_EQ(screen->title(), "De Ruzaru Ruzi");
    auto table = screen->tableView();
    // 154 is 2 × 77. The height is asked while the replies are held, since a loaded section would
    // answer with a story row instead.
    EXPECT_EQ(screen->tableController()->heightForRow(*table, platform::ui::IndexPath::forRow(0, 0)), 154)
        << "a waiting section's loading row is two rows high";
    gateway_->setHoldReplies(false);
    // Sections load when they come into view: the first ones at once, the rest once scrolled to.
    ASSERT_TRUE(waitUntil([&] { return !screen->myMobileNewsSections()[0]->hasMore(); }));
    // Section 3 lies below the visible part, so it must be neither loaded nor failed yet. This has
    // to be checked before the scrolling starts.
    EXPECT_TRUE(screen->myMobileNewsSections()[3]->hasMore()) << "off screen, not asked yet";
    EXPECT_FALSE(screen->myMobileNewsSections()[3]->error());
    ASSERT_TRUE(waitUntil([&] {
        table->layoutIfNeeded();
        // Scrolls by what is left below the visible part: with content 1000 high, bounds 480 and
        // offset 200, that is 320. The distance is worked out afresh in each round, because
        // sections that load change the content height, and it is kept from going below 0 when the
        // content is shorter than the table.
        harness_->scroll(table, {0, std::max(0.0, table->contentSize().height - table->bounds().size.height - table->contentOffset().y)});
        harness_->pump();
        return settled(*screen);
    }));
    const auto& sections = screen->myMobileNewsSections();
    EXPECT_EQ(screen->tableController()->numberOfRows(*table, 0), 3u) << "at most 3 rows on the phone";
    EXPECT_FALSE(sections[0]->error());
    EXPECT_FALSE(sections[1]->error()) << "a saved page loads its sections' headlines";
    EXPECT_FALSE(sections[1]->headlines().empty());
    EXPECT_FALSE(sections[2]->error()) << "a saved most-read list loads its range";
    // Stops the test if there is no error, since the next line reads through it.
    ASSERT_TRUE(sections[3]->error());
    EXPECT_EQ(sections[3]->error()->domain, F2NewsMyMobileNewsHeadlineListViewController::kUnrecognisedDomain);
    // Taken from the controller and not from the table, so the check does not depend on the row
    // being on screen. Its row 0 is the loading row, now in error mode.
    auto row = std::dynamic_pointer_cast<F2NewsLoadMoreCell>(
        screen->tableController()->cellForRow(*table, platform::ui::IndexPath::forRow(0, 3)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->mode(), F2LoadingCell::kModeError);
    EXPECT_FALSE(screen->tableController()->model()->articleInfoAtIndexPath(0, 7)) << "beyond the counts: none";
    harness_->savePng("news-my-mobile-news-phone");
}

TEST_F(MyMobileNewsScreenTest, ARecordChangeCancelsRebuildsAndForcesEverySection) {
    add(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("TECH", "TECH"), "Technology");
    auto screen = show();
    ASSERT_TRUE(waitUntil([&] {
        harness_->pump();
        return settled(*screen);
    }));
    auto tech = screen->myMobileNewsSections()[0];
    // Without headlines here, the later check that they are carried over would prove nothing.
    ASSERT_FALSE(tech->headlines().empty());
    // No reply will come from now on, so the forced refresh below stays pending until something
    // cancels it.
    lists_->setMode(testgateway::NewsServices::Mode::Silent);
    screen->refresh(true);
    harness_->pump();
    // Held here so that the task can still be examined after the rebuild has replaced the
    // sections.
    auto running = screen->myMobileNewsSections()[0]->refreshTask();
    ASSERT_TRUE(running && running->isPending());

    add(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("WORLD", "WORLD"), "World");
    // Checked straight after the add, with no pump between: cancelling and rebuilding happen
    // within the notification itself.
    EXPECT_FALSE(running->isPending()) << "cancelled before the rebuild";
    const auto& sections = screen->myMobileNewsSections();
    ASSERT_EQ(sections.size(), 2u);
    // The section for the record that stayed takes over the old headlines, so the user does not
    // see it empty while it reloads; having them, it no longer waits for a first load.
    EXPECT_FALSE(sections[0]->headlines().empty()) << "headlines carried over by list id";
    EXPECT_FALSE(sections[0]->hasMore());
    EXPECT_TRUE(sections[1]->hasMore()) << "the new record waits";
    // Forcing leaves either the flag, while the section has yet to ask, or a task, once it has
    // asked. Both are accepted, as the moment of asking is not what is tested.
    EXPECT_TRUE(sections[0]->shouldRefresh() || sections[0]->refreshTask()) << "every section is forced";
    // The records read for the rebuild, and the sections found again by an equal list id.
    ASSERT_EQ(screen->myMobileNewsRecords().size(), 2u);
    EXPECT_EQ(screen->myMobileNewsRecords()[1]->fullTitle(), "World");
    // The id is made anew, so the lookup has to compare by value; comparing pointers would find
    // nothing. An id with no record gives no section.
    EXPECT_EQ(screen->sectionForHeadlineListId(*F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("WORLD", "WORLD")), sections[1]);
    EXPECT_FALSE(screen->sectionForHeadlineListId(*F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("MARKETS", "MARKETS")));
}

// Coming back from another screen asks nothing for sections that hold headlines; a forced
// refresh asks the server once for every section.
TEST_F(MyMobileNewsScreenTest, AppearingAgainAsksNothingAndAForcedRefreshAsksEverySectionOnce) {
    add(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("TECH", "TECH"), "Technology");
    add(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("WORLD", "WORLD"), "World");
    auto screen = F2NewsMyMobileNewsHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, nullptr,
                                                                                            nullptr, model_->myMobileNewsNotifier);
    auto navigation = platform::ui::NavigationController::create(screen);
    harness_->show(navigation);
    // Stricter than settled(): a section that keeps its headlines counts as settled even while a
    // refresh is running, so pending tasks have to be looked at as well.
    auto idle = [&] {
        harness_->pump();
        if (!settled(*screen)) return false;
        for (const auto& section : screen->myMobileNewsSections())
            if (section->refreshTask() && section->refreshTask()->isPending()) return false;
        return true;
    };
    ASSERT_TRUE(waitUntil(idle));
    // The baseline for the counts below, taken once the first load is over.
    const auto asked = lists_->listRequests().size();

    navigation->pushViewController(std::make_shared<F2ViewController>(userContext_), false);
    harness_->pump();
    navigation->popViewController(false);
    // Waiting for idle gives an unwanted request the chance to show up before the counts are
    // compared.
    ASSERT_TRUE(waitUntil(idle));
    EXPECT_EQ(lists_->listRequests().size(), asked) << "the sections kept their headlines";

    screen->refresh(true);
    // First waits until both sections have asked, then until all is idle, and then compares
    // exactly. A check right after the refresh could come too early, and the >= alone would let a
    // third request through.
    ASSERT_TRUE(waitUntil([&] { return lists_->listRequests().size() >= asked + 2; }));
    ASSERT_TRUE(waitUntil(idle));
    EXPECT_EQ(lists_->listRequests().size(), asked + 2);
    // The forced flag has to be cleared by the load, or the section would ask again later.
    for (const auto& section : screen->myMobileNewsSections()) EXPECT_FALSE(section->shouldRefresh());
}

TEST_F(MyMobileNewsScreenTest, EditorDeletesMovesAndKeepsDragsInTheRecords) {
    add(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("TECH", "TECH"), "Technology");
    add(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("WORLD", "WORLD"), "World");
    add(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("MARKETS", "MARKETS"), "Markets");
    auto editor = std::make_shared<F2NewsMyMobileNewsEditViewController>(userContext_, model_->provider, model_->myMobileNewsNotifier);
    // Hosted as "Edit" hosts it, so that a tap that navigated would show.
    auto navigation = platform::ui::NavigationController::create(editor);
    harness_->show(navigation);
    ASSERT_TRUE(waitUntil([&] { return !editor->categories().empty(); }));
    auto table = editor->tableView();
    ASSERT_EQ(editor->records().size(), 3u);
    // Section 0 holds the records and section 1 the single Add section row.
    EXPECT_EQ(table->numberOfRows(1), 1u);
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Add section")));
    ASSERT_TRUE(table->cellForRow(IndexPath::forRow(0, 0))->reorderControl());
    EXPECT_FALSE(table->cellForRow(IndexPath::forRow(0, 1))->reorderControl()) << "Add section stays where it is";

    // Drags of the reorder controls.
    table->moveRowByUser(IndexPath::forRow(0, 0), IndexPath::forRow(0, 1));
    EXPECT_EQ(fullTitles(*model_->provider), (std::vector<std::string>{"World", "Markets", "Technology"}))
        << "a drag below Add section lands at the end";
    // Row 2 moves to row 1 within the records: World, Markets, Technology becomes World,
    // Technology, Markets.
    table->moveRowByUser(IndexPath::forRow(2, 0), IndexPath::forRow(1, 0));
    EXPECT_EQ(fullTitles(*model_->provider), (std::vector<std::string>{"World", "Technology", "Markets"}));
    ASSERT_EQ(editor->records().size(), 3u);
    EXPECT_EQ(editor->records()[1]->fullTitle(), "Technology") << "the move notification re-reads the records";

    // The delete control, then its confirmation.
    auto first = table->cellForRow(IndexPath::forRow(0, 0));
    // The first tap only brings up the confirmation; the record goes with the second.
    harness_->tap(first->editingControl());
    harness_->tap(first->deleteConfirmationButton());
    EXPECT_EQ(fullTitles(*model_->provider), (std::vector<std::string>{"Technology", "Markets"}));
    ASSERT_EQ(editor->records().size(), 2u);
    EXPECT_EQ(table->numberOfRows(0), 2u);

    // Tapping a record does nothing: the records stay and nothing opens.
    harness_->tap("Markets");
    harness_->pump();
    EXPECT_EQ(fullTitles(*model_->provider), (std::vector<std::string>{"Technology", "Markets"}));
    // The editor is still on top of its navigation controller, so the tap has neither pushed nor
    // presented anything.
    EXPECT_EQ(navigation->topViewController(), editor);
    EXPECT_FALSE(navigation->presentedViewController());
    EXPECT_FALSE(harness_->find(testing_support::ViewQuery::text("Topics")));
    harness_->savePng("news-my-mobile-news-editor-phone");

    // Deleting every record leaves Add section.
    for (int i = 0; i < 2; ++i) {
        // Row 0 is fetched again in each round, because after a deletion the next record moves up
        // into its place.
        auto cell = table->cellForRow(IndexPath::forRow(0, 0));
        harness_->tap(cell->editingControl());
        harness_->tap(cell->deleteConfirmationButton());
    }
    EXPECT_TRUE(fullTitles(*model_->provider).empty());
    EXPECT_EQ(table->numberOfRows(0), 0u);
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Add section")));
}

// The editor's header: the note in a 2-line label inset 20 and 10 points, its frame on whole
// points, the container 10 points taller than the label.
TEST_F(MyMobileNewsOddWidthScreenTest, EditorHeaderSitsOnWholePoints) {
    auto editor = std::make_shared<F2NewsMyMobileNewsEditViewController>(userContext_, model_->provider, model_->myMobileNewsNotifier);
    harness_->show(editor);
    // Makes sure the odd width really reaches the view. At a whole width the rounding tested below
    // would not come into play.
    ASSERT_EQ(editor->view()->bounds().size.width, 320.5);
    auto label = harness_->require<platform::ui::Label>(
        testing_support::ViewQuery::text("These sections will auto-download and be available offline."));
    // The width is 320.5 less 20 on both sides, 280.5, brought to the whole 281.
    EXPECT_EQ(label->frame(), (platform::ui::Rect{20, 10, 281, 34}));
    EXPECT_EQ(label->numberOfLines(), 2);
    auto header = editor->tableView()->tableHeaderView();
    ASSERT_EQ(label->superview(), header);
    // The label starts at 10 and is 34 high, so the header ends at 44, level with the label's
    // lower edge.
    EXPECT_EQ(header->frame().size.height, 44);
}

namespace {

// "Edit" on the list's bar: the editor in its own navigation controller, with "Done" on the phone
// and in a popover (no "Done") on the tablet.
void editOpensTheEditor(testing_support::ScreenHarness& harness, F2NewsMyMobileNewsHeadlineListViewController& screen, bool pad) {
    harness.tap("Edit");
    EXPECT_TRUE(harness.find(testing_support::ViewQuery::text("Add section")));
    // The two devices present the editor differently: a popover on the tablet, a presented
    // controller on the phone.
    if (pad)
        EXPECT_TRUE(F2PopoverController::visiblePopover());
    else
        EXPECT_TRUE(screen.presentedViewController());
    // One check for both devices: the button must be found on the phone and must be missing on the
    // tablet.
    EXPECT_EQ(harness.find(testing_support::ViewQuery::text("Done")) != nullptr, !pad);
    harness.savePng(pad ? "news-my-mobile-news-editor-pad" : "news-my-mobile-news-editor-opened-phone");
    // The + on the bar opens the topics as Add section does.
    harness.tap("Add");
    EXPECT_TRUE(harness.find(testing_support::ViewQuery::text("Topics")));
    // The topics cover the editor, so its row can no longer be found. The function ends on the
    // topics screen, and a caller that goes on must start from there.
    EXPECT_FALSE(harness.find(testing_support::ViewQuery::text("Add section")));
}

}  // namespace

TEST_F(MyMobileNewsScreenTest, EditOpensTheEditor) {
    auto screen = F2NewsMyMobileNewsHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, nullptr,
                                                                                            nullptr, model_->myMobileNewsNotifier);
    // The Edit button sits on the navigation bar, so the list has to be inside a navigation
    // controller here.
    harness_->show(platform::ui::NavigationController::create(screen));
    editOpensTheEditor(*harness_, *screen, false);
    // The shared steps end on the topics, so this goes back to the editor first; Done then closes
    // what the list presented.
    harness_->tap("De Ruzaru Ruzi");
    harness_->tap("Done");
    EXPECT_FALSE(screen->presentedViewController());
}

TEST_F(MyMobileNewsPadScreenTest, EditOpensTheEditor) {
    auto screen = F2NewsMyMobileNewsHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, nullptr,
                                                                                            nullptr, model_->myMobileNewsNotifier);
    harness_->show(platform::ui::NavigationController::create(screen));
    editOpensTheEditor(*harness_, *screen, true);
}

TEST_F(MyMobileNewsScreenTest, AddSectionWalksTheTopicsToALeafsSectionSelector) {
    auto editor = std::make_shared<F2NewsMyMobileNewsEditViewController>(userContext_, model_->provider, model_->myMobileNewsNotifier);
    auto navigation = platform::ui::NavigationController::create(editor);
    harness_->show(navigation);
    // The topics are built from the categories, so they have to be loaded before Add section is
    // tapped.
    ASSERT_TRUE(waitUntil([&] { return !editor->categories().empty(); }));
    harness_->tap("Add section");
    auto topics = std::dynamic_pointer_cast<F2NewsMyMobileNewsCategoryNavigatorViewController>(navigation->topViewController());
    ASSERT_TRUE(topics);
    EXPECT_EQ(topics->title(), "Topics");
    std::vector<std::string> rows;
    for (const auto& category : topics->topCategories()) rows.push_back(category.title.value_or(""));
    // The order matters for the taps that follow: row 0 is Markets, which has subtopics, and row 1
    // is Technology, a leaf.
    EXPECT_EQ(rows, (std::vector<std::string>{"Markets", "Technology", "World"}));

    harness_->tap(topics->tableView()->cellForRow(IndexPath::forRow(0, 0)));
    harness_->pump();
    auto markets = std::dynamic_pointer_cast<F2NewsMyMobileNewsCategoryNavigatorViewController>(navigation->topViewController());
    // The same class shows the deeper level, with the topic's title and its two subtopics in place
    // of the top ones.
    ASSERT_TRUE(markets) << "a topic with subtopics opens a further navigator";
    EXPECT_EQ(markets->title(), "Markets");
    EXPECT_EQ(markets->topCategories().size(), 2u);
    // Back to the first topics screen, whose table is used for the next tap.
    navigation->popViewController(false);
    harness_->pump();

    harness_->tap(topics->tableView()->cellForRow(IndexPath::forRow(1, 0)));
    harness_->pump();
    auto selector = std::dynamic_pointer_cast<F2NewsMyMobileNewsCategorySectionSelectorViewController>(navigation->topViewController());
    ASSERT_TRUE(selector) << "a leaf opens the selector of its category page";
    EXPECT_EQ(selector->ticl(), "PAGE::CATEGORY::TECH");
    EXPECT_EQ(selector->title(), "Technology");
    // Opened this way, the selector has a Done button and no commit step, so ticks take effect at
    // once.
    EXPECT_TRUE(selector->showDoneButton);
    EXPECT_FALSE(selector->commitWorkflow);
}

TEST_F(MyMobileNewsScreenTest, SelectorTicksAddAndRemoveAtOnceAndAPageSectionIsAPageRecord) {
    auto selector =
        F2NewsMyMobileNewsCategorySectionSelectorViewController::controllerWithUserContext(userContext_, "PAGE::CATEGORY::TECH", false, model_->provider);
    selector->setTitle("Technology");
    harness_->show(platform::ui::NavigationController::create(selector));
    // The sections come from a page that is loaded first; until it is in, there are no rows to
    // tap.
    ASSERT_TRUE(waitUntil([&] { return selector->sections().size() == 3; }));
    harness_->pump();
    const auto& items = selector->sections();
    EXPECT_EQ(items[2]->name, "World News");
    // Both sides are dereferenced to compare the ids by value, as they are different objects.
    EXPECT_EQ(*items[2]->headlineListId, *F2NewsHeadlineListId::headlineListIdForNewsPageParmeters("PAGE::CATEGORY::WW", false))
        << "a section naming a page is kept as that page";
    auto table = selector->tableView();
    // Looks the cell up again for each tap, since the table may have replaced it after the last
    // one.
    const auto tap = [&](std::size_t row) {
        harness_->tap(table->cellForRow(IndexPath::forRow(row, 0)));
        harness_->pump();
    };
    tap(0);
    tap(2);
    // A full title joins the category and the section name, as in "Technology > World News". Both
    // ticks are in the store already, with no further step.
    EXPECT_EQ(fullTitles(*model_->provider), (std::vector<std::string>{"Technology > Technology", "Technology > World News"}));
    // A second tap on a ticked row removes its record; the third tap below appends a new one,
    // which therefore comes after World News.
    tap(0);
    EXPECT_EQ(fullTitles(*model_->provider), (std::vector<std::string>{"Technology > World News"}));
    tap(0);
    EXPECT_EQ(fullTitles(*model_->provider), (std::vector<std::string>{"Technology > World News", "Technology > Technology"}))
        << "ticked again, it goes to the end";
    auto cell = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(selector->cellForRow(*table, IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    // The tick follows from the record just saved, so the row and the store agree.
    EXPECT_TRUE(cell->on());
    harness_->savePng("news-section-selector-phone");
}

TEST_F(MyMobileNewsScreenTest, CommitWorkflowAddsOnlyTheMarkedSectionsInPageOrder) {
    // Saved beforehand so that the page's second section is already in the list when the selector
    // opens.
    add(F2NewsHeadlineListId::headlineListIdForNewsSection("TELECOM", "TELECOM"), "Telecoms");
    NewsSeguesScope segues;
    auto selector =
        F2NewsMyMobileNewsCategorySectionSelectorViewController::controllerWithUserContext(userContext_, "PAGE::CATEGORY::TECH", false, model_->provider);
    // All options are set before the selector is shown, so they are in place when its view loads
    // and its preferred size is worked out.
    selector->commitWorkflow = true;
    selector->showCategoryTitleInSectionHeader = true;
    selector->showInstructions = true;
    selector->showMyMobileNewsButton = true;
    selector->commitButtonTitle = "Add";
    selector->autoResizeInPopover = true;
    // A plain screen underneath presents the selector, so the test can later see whether it has
    // been closed.
    auto base = std::make_shared<platform::ui::ViewController>();
    harness_->show(base);
    base->presentViewController(platform::ui::NavigationController::create(selector), false, {});
    ASSERT_TRUE(waitUntil([&] { return selector->sections().size() == 3; }));
    harness_->pump();
    auto table = selector->tableView();
    EXPECT_EQ(selector->preferredContentSize().width, 320);
    EXPECT_EQ(selector->preferredContentSize().height, table->contentSize().height) << "a short page: its content height";
    EXPECT_LT(selector->preferredContentSize().height, 590);
    EXPECT_EQ(selector->titleForHeader(*table, 0), std::optional<std::string>("Technology"));
    EXPECT_TRUE(selector->sections()[1]->selected);
    EXPECT_TRUE(selector->sections()[1]->disabled) << "already in De Ruzaru Ruzi: ticked, and stays so";
    const auto tap = [&](std::size_t row) {
        harness_->tap(table->cellForRow(IndexPath::forRow(row, 0)));
        harness_->pump();
    };
    // A tap on a section already saved must not untick it.
    tap(1);
    EXPECT_TRUE(selector->sections()[1]->selected);
    // Marked in reverse on purpose: the commit must store them in page order, 0 then 2, and not in
    // the order of the taps.
    tap(2);
    tap(0);
    EXPECT_EQ(fullTitles(*model_->provider), (std::vector<std::string>{"Telecoms"})) << "marks only, until the commit";
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text(F2NewsMyMobileNewsCategorySectionSelectorViewController::kInstructions)));
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text(F2NewsMyMobileNewsCategorySectionSelectorViewController::kViewMyMobileNews)));
    harness_->savePng("news-section-selector-commit-phone");
    // "Add" is the commit button's title as set above.
    harness_->tap("Add");
    harness_->pump();
    EXPECT_EQ(fullTitles(*model_->provider),
              (std::vector<std::string>{"Telecoms", "Technology > Technology", "Technology > World News"}));
    // Closing takes some time, so the harness clock is moved on before the presented controller is
    // checked.
    harness_->advance(1);
    EXPECT_FALSE(base->presentedViewController()) << "the commit closes the selector";
}

TEST_F(MyMobileNewsScreenTest, SelectorPageFailureShowsTheErrorAndNoRows) {
    auto selector = F2NewsMyMobileNewsCategorySectionSelectorViewController::controllerWithUserContext(
        userContext_, "PAGE::CATEGORY::EARNINGS", false, model_->provider);
    harness_->show(platform::ui::NavigationController::create(selector));
    // The failure text is the sign that the reply is in. Checking the sections earlier would prove
    // nothing, as they are empty before any reply too.
    ASSERT_TRUE(waitUntil([&] {
        return static_cast<bool>(harness_->find(testing_support::ViewQuery::text(F2NewsMyMobileNewsCategorySectionSelectorViewController::kFailureText)));
    }));
    EXPECT_TRUE(selector->sections().empty());
    EXPECT_EQ(selector->numberOfRows(*selector->tableView(), 0), 0u);
}

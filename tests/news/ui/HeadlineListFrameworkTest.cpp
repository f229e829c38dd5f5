/*
 * Tests the headline list in three layers: the table controller on fake sections, the screen base
 * class through a recording subclass, and the data source models by themselves. For the
 * controller, the fixture's show() joins model, controller, table and harness, and the tests then
 * read what the recording fakes noted or ask the controller directly. Some of the controller's
 * work is put off to a later turn, so a test pumps the harness before it reads those results. The
 * model tests need no screen: they compare row counts, answers past the end, and how outer
 * sections map to inner ones.
 */
#include <gtest/gtest.h>

#include "platform/ui/View.h"
#include "src/news/Model/ArticleList/F2NewsGroupedArticleList.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsArticleGroupsDataSourceModel.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLargeCellHeadlineListModel.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsPageDataSourceModel.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsSectionDataSourceModel.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListViewControllerBase.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "platform/foundation/Error.h"
#include "platform/ui/AlertView.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/news/ui/NewsUITestSupport.h"

using namespace news_ui_test;
using platform::ui::IndexPath;

namespace {

// A table that writes down the sections it is told to reload.
class HeadlineListRecordingTable : public F2TableView {
public:
    // Takes the place of F2TableView::create, which would build a plain table whose section
    // reloads go unrecorded.
    static std::shared_ptr<HeadlineListRecordingTable> create(const platform::ui::Rect& frame) {
        return make<HeadlineListRecordingTable>(frame, platform::ui::TableViewStyle::Plain);
    }
    using F2TableView::F2TableView;
    // Notes the call before passing it on, so the real reload still happens. One entry stands for
    // one call: {{0, 1}, {2}} means two calls, the first with two sections.
    void reloadSections(const std::vector<std::size_t>& sections, platform::ui::TableViewRowAnimation animation) override {
        reloaded.push_back(sections);
        F2TableView::reloadSections(sections, animation);
    }
    std::vector<std::vector<std::size_t>> reloaded;
};

class HeadlineListTableControllerTest : public ::testing::Test {
protected:
    // Without a table argument the test gets a recording one. The parameter hides the member of
    // the same name, hence this->table throughout.
    void show(std::vector<std::shared_ptr<FakeSection>> sections, std::shared_ptr<F2TableView> table = nullptr) {
        model = std::make_shared<FakeModel>(std::move(sections));
        controller->setModel(model);
        controller->setDelegate(delegate);
        this->table = table ? table : HeadlineListRecordingTable::create({0, 0, 320, 480});
        harness.show(this->table);
        this->table->setDataSource(controller);
        this->table->setDelegate(controller);
        controller->setTableView(this->table);
        controller->reloadData();
        // Layout makes the table ask for its visible cells. Drawing a load-more row is what leads
        // to the controller's check, and the pump below lets that check run before the test body
        // goes on.
        this->table->layoutIfNeeded();
        harness.pump();
    }

    testing_support::ScreenHarness harness;
    std::shared_ptr<RecordingCellFactory> cells = std::make_shared<RecordingCellFactory>();
    std::shared_ptr<RecordingSectionFactory> headers = std::make_shared<RecordingSectionFactory>();
    std::shared_ptr<RecordingTableDelegate> delegate = std::make_shared<RecordingTableDelegate>();
    // Members are initialised in the order they are declared, so headers and cells must stay above
    // this line; moved below it, they would be passed on before they were built. The empty first
    // argument stands where the recording screen passes its segue performer.
    std::shared_ptr<F2NewsHeadlineListTableController> controller =
        F2NewsHeadlineListTableController::create({}, headers, cells);
    std::shared_ptr<FakeModel> model;
    std::shared_ptr<F2TableView> table;
};

// A list screen that only writes down the requests the base asks of it; it never sets a model.
class HeadlineListRecordingScreen : public F2NewsHeadlineListViewControllerBase {
public:
    // The table controller is put in place during construction, so it is there before the harness
    // loads the view.
    explicit HeadlineListRecordingScreen(const std::shared_ptr<F2UserContext>& userContext)
        : F2NewsHeadlineListViewControllerBase(userContext, nullptr) {
        setTableController(F2NewsHeadlineListTableController::create(seguePerformer(),
                                                                     std::make_shared<RecordingSectionFactory>(),
                                                                     std::make_shared<RecordingCellFactory>()));
    }
    void requestHeadlinesCached(bool cached) override { asked.push_back(cached); }
    // One entry per request, in call order. True means the answer may come from the cache, false
    // that it must not.
    std::vector<bool> asked;
};

struct HeadlineListScreenColours {
    // These four may be unset on a table or view, so they stay optional and an unset colour
    // compares unequal to a set one.
    std::optional<platform::ui::Color> view, table, cell, etched;
    platform::ui::Color separator;
};

// Hands the screen back through the reference, so the caller keeps it alive and can go on driving
// it. The colours are read after the pump, once the screen has loaded and had its turn, and are
// listed in the order of the struct's members. Without a transport the user context gets a null
// one.
HeadlineListScreenColours showRecordingScreen(testing_support::ScreenHarness& harness,
                                              std::shared_ptr<HeadlineListRecordingScreen>& screen,
                                              std::shared_ptr<TarvoTransport> transport = nullptr) {
    screen = std::make_shared<HeadlineListRecordingScreen>(F2UserContext::create({.transport = std::move(transport)}));
    harness.show(screen);
    harness.pump();
    auto table = screen->tableView();
    return {screen->view()->backgroundColor(), table->backgroundColor(), table->cellBackgroundColor,
            table->cellEtchedColor, table->separatorColor()};
}

}  // namespace

TEST(HeadlineListScreenBase, RequestsFollowLoadRefreshAndTheConnectionAndAFailureSaysWhy) {
    testing_support::ScreenHarness harness;
    std::shared_ptr<HeadlineListRecordingScreen> screen;
    const auto transport = TarvoTransport::create(nullptr, false);
    const auto colours = showRecordingScreen(harness, screen, transport);
    // Comparing the whole vector checks the count as well: loading the screen must ask exactly
    // once.
    EXPECT_EQ(screen->asked, std::vector<bool>{true}) << "the first request may be answered from the cache";
    EXPECT_EQ(screen->tableController()->numberOfSections(*screen->tableView()), 0u) << "no model, an empty table";
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    // An unstyled table serves as the yardstick, so the phone check holds whatever the table's
    // default colours are.
    const auto plain = F2TableView::create({0, 0, 320, 480});
    EXPECT_NE(colours.table, UIColorF2Theme::F2gray1()) << "the phone keeps the table's own colours";
    EXPECT_EQ(colours.separator, plain->separatorColor());
    EXPECT_EQ(colours.etched, plain->cellEtchedColor);

    screen->asked.clear();
    // The argument of refresh() is the reverse of what the request receives: a forced
    // refresh(true) asks with cached false, refresh(false) with cached true.
    screen->refresh(true);
    screen->refresh(false);
    EXPECT_EQ(screen->asked, (std::vector<bool>{false, true}));
    // The connection comes back: the transport tells the screens it shows.
    screen->asked.clear();
    // Plays the transport's part by calling its registered observers. If the screen had not
    // registered, nothing would be asked; if it had registered twice, the vector below would hold
    // two entries.
    for (const auto& observer : transport->observersFor<TarvoTransportStateRunningObserver>()) observer->runningStateDidStart();
    harness.pump();
    EXPECT_EQ(screen->asked, std::vector<bool>{true});

    screen->didBeginRefreshingList();
    screen->didFailRefreshingListWithError(platform::Error("F2NewsServiceErrorDomain", 1));
    harness.pump();
    const auto alerts = platform::ui::AlertView::visibleAlerts();
    // Has to stop the test on failure, because front() on an empty vector is undefined.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front()->title(), "News Headline Error");
    EXPECT_EQ(alerts.front()->message(), "The headlines could not be downloaded due to network connectivity problems");
    harness.tapAlertButton("Close");
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
}

// The tablet counterpart of the phone checks above: view, table and cells share one grey, and
// separator and etched line get explicit colours instead of the table's own. No transport is
// needed, as only colours are read.
TEST(HeadlineListScreenBase, TabletListsAreDark) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    std::shared_ptr<HeadlineListRecordingScreen> screen;
    const auto colours = showRecordingScreen(harness, screen);
    EXPECT_EQ(colours.view, UIColorF2Theme::F2gray1());
    EXPECT_EQ(colours.table, UIColorF2Theme::F2gray1());
    EXPECT_EQ(colours.cell, UIColorF2Theme::F2gray1());
    EXPECT_EQ(colours.separator, platform::ui::Color::white(0.05, 1));
    EXPECT_EQ(colours.etched, platform::ui::Color::white(0.12, 1));
}

TEST_F(HeadlineListTableControllerTest, LoadMoreRowEndsASectionWithMoreAndATapOnItDoesNothing) {
    auto more = std::make_shared<FakeSection>("A", articles("a", 5));
    more->more = true;
    auto plain = std::make_shared<FakeSection>("B", articles("b", 2));
    show({more, plain});
    // 5 articles plus the load-more row make 6, so the load-more row has index 5 and the last
    // article index 4.
    EXPECT_EQ(controller->numberOfRows(*table, 0), 6u);
    EXPECT_EQ(controller->numberOfRows(*table, 1), 2u);
    EXPECT_TRUE(controller->isLoadMoreCellAtIndexPath(*table, IndexPath::forRow(5, 0)));
    EXPECT_FALSE(controller->isLoadMoreCellAtIndexPath(*table, IndexPath::forRow(4, 0)));
    EXPECT_FALSE(controller->isLoadMoreCellAtIndexPath(*table, IndexPath::forRow(1, 1))) << "no hasMore, no load-more row";
    EXPECT_EQ(controller->heightForRow(*table, IndexPath::forRow(5, 0)), 44);
    EXPECT_EQ(controller->heightForRow(*table, IndexPath::forRow(4, 0)), 77);

    auto loadMore = table->cellForRow(IndexPath::forRow(5, 0));
    ASSERT_TRUE(loadMore);
    // Goes through the table's own touch handling, so both the controller's reaction and the
    // selection left in the table are covered.
    harness.tap(loadMore);
    EXPECT_TRUE(cells->actions.empty());
    EXPECT_FALSE(table->indexPathForSelectedRow()) << "the tapped load-more row does not stay selected";
    // The counterpart: a tap on an article does reach the cell factory, with row and section (both
    // 1) and the article b1, the second of its section because the numbering starts at 0.
    controller->didSelect(*table, IndexPath::forRow(1, 1));
    EXPECT_EQ(cells->actions, std::vector<std::string>{"1.1 b1"});
}

TEST_F(HeadlineListTableControllerTest, OneCheckPerTurnAndRefreshWinsOverLoadMore) {
    // Two short sections, both on screen with their load-more rows; the first must also refresh.
    auto first = std::make_shared<FakeSection>("A", articles("a", 1));
    first->more = true;
    first->refresh = true;
    auto second = std::make_shared<FakeSection>("B", articles("b", 1));
    second->more = true;
    show({first, second});
    // Section 0 has both flags set and is reported once, as a refresh, with no "more 0" beside it.
    // Section 1 has only more to load.
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"refresh 0", "more 1"}))
        << "a reload that draws several load-more rows leads to one check";

    delegate->events.clear();
    controller->reloadData();
    // Laying out after both reloads draws the load-more rows twice before the turn ends. Without
    // the layouts the test would not show that two requests for a check are merged into one.
    table->layoutIfNeeded();
    controller->reloadData();
    table->layoutIfNeeded();
    harness.pump();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"refresh 0", "more 1"})) << "two reloads in one turn, one check";

    // A section that has no more by the time the check runs is not reported.
    delegate->events.clear();
    second->more = false;
    first->refresh = false;
    // Called directly, so no pump is needed. The flags are read when the check runs: section 0, no
    // longer due for a refresh, now reports its load-more, and section 1 stays silent.
    controller->checkAndLoadMore();
    EXPECT_EQ(delegate->events, std::vector<std::string>{"more 0"});
}

TEST_F(HeadlineListTableControllerTest, HeaderHeights) {
    auto section = std::make_shared<FakeSection>("A", articles("a", 2));
    show({section});
    // Headers are off until switched on, and then neither the height nor the view may reach the
    // section factory.
    EXPECT_EQ(controller->heightForHeader(*table, 0), 0);
    EXPECT_FALSE(controller->viewForHeader(*table, 0));
    EXPECT_EQ(headers->asked, 0) << "with headers off the section factory is never asked";
    controller->setDisplaySectionHeaders(true);
    // The 30 is the section factory's height, which the controller passes on once headers are
    // shown.
    EXPECT_EQ(controller->heightForHeader(*table, 0), 30);
    EXPECT_EQ(controller->heightForFooter(*table, 0), 0);

    auto rotating = F2RotatingTableView::create({0, 0, 320, 480});
    // With orientation 1 a rotating table gets 0.1 in place of the factory's 30. A factory height
    // of 0 stays 0, so the 0.1 stands in only for a header that has a height.
    rotating->orientation = 1;
    EXPECT_EQ(controller->heightForHeader(*rotating, 0), 0.1);
    headers->height = 0;
    EXPECT_EQ(controller->heightForHeader(*rotating, 0), 0);
    rotating->orientation = 0;
    headers->height = 30;
    EXPECT_EQ(controller->heightForHeader(*rotating, 0), 30);
}

TEST_F(HeadlineListTableControllerTest, SelectionKeptAcrossReloadsUntilTheTableAppears) {
    show({std::make_shared<FakeSection>("A", articles("a", 3))});
    controller->didSelect(*table, IndexPath::forRow(2, 0));
    // didSelect was called on the controller alone, so the table's own selection is set by hand to
    // match what a real tap would leave.
    table->selectRow(IndexPath::forRow(2, 0), false, platform::ui::TableViewScrollPosition::None);
    controller->reloadData();
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(2, 0));
    // Appearing ends the selection in both places: the row in the table and the path the
    // controller remembers.
    controller->tableViewDidAppear();
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_FALSE(controller->selectedIndexPath());
    // A further reload shows that the remembered path is really gone; had it been kept, the row
    // would be selected again here.
    controller->reloadData();
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

// The wrapper turns sections of 4 and 6 into three: the lifted story, the other 3 of A, and the 6
// of B. A reload of one outer section must therefore take along the outer sections that share its
// inner one.
TEST_F(HeadlineListTableControllerTest, SectionReloadsFollowTheModel) {
    auto recording = HeadlineListRecordingTable::create({0, 0, 320, 480});
    show({std::make_shared<FakeSection>("A", articles("a", 4)), std::make_shared<FakeSection>("B", articles("b", 6))},
         recording);
    controller->setModel(F2NewsLargeCellHeadlineListModel::create(model));
    // Tells the table about the new section count, three instead of two, before single sections of
    // it are reloaded.
    controller->reloadData();
    // Outer sections 0 and 1 both draw on inner section 0, so asking for 1 reloads {0, 1}. Outer
    // section 2 stands alone.
    controller->reloadSection(1, platform::ui::TableViewRowAnimation::None);
    controller->reloadSection(2, platform::ui::TableViewRowAnimation::None);
    EXPECT_EQ(recording->reloaded, (std::vector<std::vector<std::size_t>>{{0, 1}, {2}}));
}

TEST(HeadlineListModels, RowCounts) {
    auto page = std::make_shared<F2NewsPage>();
    page->sections = {{"Top", "T1", "TOP", articles("t", 12)}, {"Markets", "PAGE::MKT", "TOP", articles("m", 3)},
                      {"Empty", "E", "TOP", {}}};
    // A limit caps each section on its own: 12, 3 and 0 articles under a limit of 5 give 5, 3 and
    // 0. A limit of 0 means no cap, the same as having none.
    struct Case {
        std::optional<unsigned> limit;
        std::vector<std::size_t> rows;
    } cases[] = {{5u, {5, 3, 0}}, {0u, {12, 3, 0}}, {std::nullopt, {12, 3, 0}}};
    for (const auto& c : cases) {
        auto model = F2NewsPageDataSourceModel::create(page, c.limit);
        ASSERT_EQ(model->numberOfSections(), 3u);
        for (std::size_t s = 0; s < 3; ++s) EXPECT_EQ(model->numberOfRowsInSection(s), c.rows[s]) << s;
        // The first index past the count. With the limit of 5 the page does hold an article there,
        // but the model must hide it.
        EXPECT_FALSE(model->articleInfoAtIndexPath(0, c.rows[0])) << "beyond the count";
        EXPECT_FALSE(model->articleInfoAtIndexPath(7, 0));
        EXPECT_FALSE(model->newsSectionForSection(3));
    }
    auto pageModel = F2NewsPageDataSourceModel::create(page, 5u);
    // The section models are built on each call, so their pointers cannot serve as identity;
    // compare titles or list ids instead.
    EXPECT_NE(pageModel->newsSectionForSection(0), pageModel->newsSectionForSection(0)) << "made afresh";
    EXPECT_EQ(pageModel->newsSectionForSection(1)->title(), "Markets");
    ASSERT_TRUE(pageModel->newsSectionForSection(1)->headlineListId());

    auto section = F2NewsSectionDataSourceModel::create(page->sections[1]);
    EXPECT_EQ(section->numberOfRowsInSection(0), 3u);
    EXPECT_EQ(section->numberOfRowsInSection(1), 0u);
    EXPECT_FALSE(section->articleInfoAtIndexPath(1, 0));
    EXPECT_FALSE(section->articleInfoAtIndexPath(0, 3));
    // Unlike the page model, this one returns the same section object whatever index is asked,
    // even one without rows.
    EXPECT_EQ(section->newsSectionForSection(4), section->newsSectionForSection(0)) << "one section model";

    auto group = std::make_shared<F2NewsGroupedArticleList>(std::optional<std::string>("TODAY"));
    for (auto& a : articles("g", 2)) group->addArticle(a);
    auto groups = F2NewsArticleGroupsDataSourceModel::create({group});
    EXPECT_EQ(groups->numberOfRowsInSection(0), 2u);
    EXPECT_FALSE(groups->articleInfoAtIndexPath(0, 2));
    EXPECT_EQ(groups->newsSectionForSection(0)->title(), "TODAY");
    // A group of articles has a title to show but no list of its own to open, so there is no list
    // id.
    EXPECT_FALSE(groups->newsSectionForSection(0)->headlineListId());
}

TEST(HeadlineListModels, LargeCellModelLiftsTheFirstStory) {
    // Builds a fake model with the given article counts. The links name the section and the
    // article, both from 0: "s0-3" is the fourth story of the first section.
    auto make = [](std::vector<std::size_t> counts) {
        std::vector<std::shared_ptr<FakeSection>> sections;
        for (std::size_t i = 0; i < counts.size(); ++i)
            sections.push_back(std::make_shared<FakeSection>("S", articles("s" + std::to_string(i) + "-", counts[i])));
        return std::make_shared<FakeModel>(sections);
    };
    // Expected outer rows for given inner counts. {4, 6} becomes {1, 3, 6}. {1} leaves an empty
    // second section, and {0, 2} lifts nothing, because the large story comes from the first
    // section and is not fetched from a later one.
    struct Case {
        std::vector<std::size_t> inner;
        std::vector<std::size_t> rows;
    } cases[] = {{{}, {}}, {{1}, {1, 0}}, {{4, 6}, {1, 3, 6}}, {{0, 2}, {0, 0, 2}}};
    for (const auto& c : cases) {
        auto inner = make(c.inner);
        auto large = F2NewsLargeCellHeadlineListModel::create(inner);
        ASSERT_EQ(large->numberOfSections(), c.rows.size());
        std::vector<std::string> flattened, expected;
        for (std::size_t s = 0; s < c.rows.size(); ++s) {
            EXPECT_EQ(large->numberOfRowsInSection(s), c.rows[s]);
            for (std::size_t r = 0; r < c.rows[s]; ++r) flattened.push_back(large->articleInfoAtIndexPath(s, r)->header()->link());
            // Asks for the first row past the count, or row 1 where a section is empty: rows {1,
            // 3, 6} probe 1, 3 and 6.
            EXPECT_FALSE(large->articleInfoAtIndexPath(s, std::max<std::size_t>(c.rows[s], 1)));
        }
        // Walks the inner model in its own order. Equal lists mean the wrapper neither drops,
        // repeats nor reorders a story.
        for (std::size_t s = 0; s < inner->numberOfSections(); ++s)
            for (std::size_t r = 0; r < inner->numberOfRowsInSection(s); ++r)
                expected.push_back(inner->articleInfoAtIndexPath(s, r)->header()->link());
        EXPECT_EQ(flattened, expected) << "flattened row by row, the inner order";
    }
    auto large = F2NewsLargeCellHeadlineListModel::create(make({4, 6}));
    // Outer section 1 starts one story late, so its row 2 is inner row 3.
    EXPECT_EQ(large->articleInfoAtIndexPath(1, 2)->header()->link(), "s0-3");
    // Outer sections 0 and 1 share inner section 0, outer 2 is inner 1, and an index past the end
    // gives nothing.
    EXPECT_EQ(large->newsSectionForSection(0), large->model()->newsSectionForSection(0));
    EXPECT_EQ(large->newsSectionForSection(1), large->model()->newsSectionForSection(0));
    EXPECT_EQ(large->newsSectionForSection(2), large->model()->newsSectionForSection(1));
    EXPECT_FALSE(large->newsSectionForSection(3));
    EXPECT_EQ(large->sectionIndexSetToReloadForSectionIndex(0), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(large->sectionIndexSetToReloadForSectionIndex(2), (std::vector<std::size_t>{2}));
}

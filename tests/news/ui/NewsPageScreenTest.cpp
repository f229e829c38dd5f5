/*
 * Drives the page and section headline lists on a simulated phone and tablet, from the first
 * request to the rows, title, add button and alert that follow. Lists arrive asynchronously, so a
 * test shows a screen, waits until newsPage() or newsSection() is set, and where needed pumps the
 * harness so queued redraws have run before it looks at cells. Segues, the add flow and widget
 * data are replaced by recorders held in scope objects, which are made before the screen they
 * watch. The tablet tests reuse the phone fixture with other device options.
 */
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/input/Finger.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/NewsEntities/F2NewsPage.h"
#include "src/news/Model/NewsEntities/F2NewsPageParameters.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeader.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/Store/F2NewsConfiguration.h"
#include "src/news/Model/Store/F2NewsStoryStateNotifier.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsPageHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsSectionHeadlineListViewController.h"
#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlinesCellView.h"
#include "src/news/ui/HeadlineList/Views/F2NewsLargeStorySummaryCell.h"
#include "src/news/ui/HeadlineList/Loaders/F2NewsStoryLoader.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/news/ui/Slots/F2NewsAddToMyMobileNewsBehaviour.h"
#include "src/news/ui/Slots/F2NewsWidgetDataSlot.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/news/ui/NewsScreenTestSupport.h"
#include "tests/news/ui/NewsUITestSupport.h"

using namespace news_ui_test;

namespace {

// Records add requests as strings instead of adding anything, so a test can compare the whole list
// of calls at once.
class NewsPageRecordingAdd : public F2NewsAddToMyMobileNewsBehaviour {
public:
    void addToMyMobileNewsFromSender(const std::shared_ptr<platform::ui::View>&, const F2NewsPage& page,
                                     const F2NewsPageParameters& parameters) override {
        // The page's name and ticl are joined by a space, which stays at the end when there is no
        // ticl. A page named "World News" with ticl PAGE::CATEGORY::WW gives "World News
        // PAGE::CATEGORY::WW", and a custom page gets " custom" after that.
        added.push_back(page.name + " " + parameters.ticl.value_or("") + (parameters.isCustomPage ? " custom" : ""));
    }
    void addToMyMobileNewsFromSender(const std::shared_ptr<platform::ui::View>&, const std::shared_ptr<F2NewsHeadlineListId>&,
                                     const std::optional<std::string>&, const std::string& title) override {
        added.push_back(title);
    }
    std::vector<std::string> added;
};

class NewsPageScreenTest : public NewsScreenTest {
protected:
    // Returns as soon as the screen is shown, when its page may not have arrived, so callers wait
    // for newsPage() before using it. A test that passes its own loader keeps a handle on the
    // object given to the screen and can see when a story has arrived.
    std::shared_ptr<F2NewsPageHeadlineListViewController> showPage(const std::string& ticl,
                                                                   std::shared_ptr<F2NewsStoryLoader> loader = nullptr) {
        auto screen = F2NewsPageHeadlineListViewController::controllerWithUserContext(
            userContext_, model_->provider, ticl, false, nullptr, std::move(loader), model_->configuration);
        harness_->show(screen);
        return screen;
    }
    // Asks the table controller for its count rather than counting cells, so rows scrolled out of
    // view are included.
    static std::size_t rows(F2NewsPageHeadlineListViewController& screen, std::size_t section) {
        return screen.tableController()->numberOfRows(*screen.tableView(), section);
    }
};

}  // namespace

TEST_F(NewsPageScreenTest, FirstAppearanceAsksOnceAndShowsThePage) {
    NewsSeguesScope segues;
    auto screen = showPage("PAGE::CATEGORY::TOP");
    // A fatal check, because the row and cell checks below make no sense without a page.
    ASSERT_TRUE(waitUntil([&] { return screen->newsPage() != nullptr; }));
    harness_->pump();
    EXPECT_EQ(listRequestCount("TopPageRequest"), 1u) << "view loaded, then will appear: one request";
    EXPECT_EQ(screen->title(), "Top News");
    ASSERT_EQ(screen->tableController()->numberOfSections(*screen->tableView()), 2u);
    EXPECT_EQ(rows(*screen, 0), 3u);
    EXPECT_FALSE(screen->addToMyMobileNewsBtn()->isEnabled()) << "no add flow in this build";

    // The rows are phone headline rows under see-more headers; a tap opens the story pager.
    auto cell = std::dynamic_pointer_cast<F2NewsHeadlinesCellView>(
        screen->tableView()->cellForRow(platform::ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->articleLink(), "NEWSDEMO0001");
    EXPECT_EQ(screen->tableController()->heightForHeader(*screen->tableView(), 0), 43);
    harness_->tap(cell);
    EXPECT_EQ(segues.segues->asked.size(), 1u);
    // rfind with position 0 can match only at the start of the string, so this is a "starts with"
    // test; whatever follows "of " in the record is left open.
    EXPECT_EQ(segues.segues->asked.front().rfind("story NEWSDEMO0001 of ", 0), 0u);

    // A refresh asks the server again; one while the request is pending is dropped.
    screen->refresh(true);
    // Called straight after the first refresh, before the harness has run, so the first request is
    // still pending.
    screen->refresh(true);
    ASSERT_TRUE(waitUntil([&] { return listRequestCount("TopPageRequest") == 2; }));
    // The count can reach 2 before the reply has been handled. Waiting for the task to finish and
    // pumping once more gives a wrongly sent third request time to show up, which the wait above
    // would have missed.
    ASSERT_TRUE(waitUntil([&] { return !screen->refreshTask()->isPending(); }));
    harness_->pump();
    EXPECT_EQ(listRequestCount("TopPageRequest"), 2u);
}

namespace {

// An add flow for the screens made while it lives.
struct NewsPageAddFlow {
    // The add member is declared below but is already initialised when this body runs, so the
    // captured pointer is not null. The maker hands the same recorder to each screen, so their
    // calls end up in one list.
    NewsPageAddFlow() { F2NewsAddToMyMobileNewsBehaviour::setMaker([add = add](const auto&, const auto&) { return add; }); }
    // The maker is static and would outlive the test; clearing it lets tests that expect a
    // disabled add button run in any order.
    ~NewsPageAddFlow() { F2NewsAddToMyMobileNewsBehaviour::setMaker({}); }
    std::shared_ptr<NewsPageRecordingAdd> add = std::make_shared<NewsPageRecordingAdd>();
};

}  // namespace

TEST_F(NewsPageScreenTest, AddIsEnabledOnceAPageIsShownWhenTheFlowIsThere) {
    NewsPageAddFlow flow;
    auto screen = F2NewsPageHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, "PAGE::CATEGORY::WW",
                                                                                 false, nullptr, nullptr, model_->configuration);
    // Loading the view without showing it gives a moment when the request has gone out but no page
    // is there, so the disabled state can be checked before the harness runs.
    screen->view();
    EXPECT_FALSE(screen->addToMyMobileNewsBtn()->isEnabled()) << "asked, no page yet";
    harness_->show(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->newsPage() != nullptr; }));
    EXPECT_TRUE(screen->addToMyMobileNewsBtn()->isEnabled());
    // The toolbar is the app stack's; here the button is pressed as its toolbar would.
    screen->addToMyMobileNewsBtn()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    EXPECT_EQ(flow.add->added, std::vector<std::string>{"World News PAGE::CATEGORY::WW"});
}

// A story opened from a row: the row stays marked while the story is in front and is let go once
// the list is back on screen.
TEST_F(NewsPageScreenTest, ATappedRowStaysMarkedUntilTheListIsBack) {
    NewsSeguesScope segues;
    auto screen = F2NewsPageHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, "PAGE::CATEGORY::TOP",
                                                                                 false, nullptr, nullptr, model_->configuration);
    // The list needs a navigation controller around it so that another screen can cover it and
    // then uncover it, which is what lets the row go.
    auto navigation = platform::ui::NavigationController::create(screen);
    harness_->show(navigation);
    ASSERT_TRUE(waitUntil([&] { return screen->newsPage() != nullptr; }));
    harness_->pump();
    const auto table = screen->tableView();
    const auto row = platform::ui::IndexPath::forRow(1, 0);
    harness_->tap(table->cellForRow(row));
    ASSERT_EQ(segues.segues->asked.size(), 1u);
    const auto controller = std::dynamic_pointer_cast<F2NewsHeadlineListTableController>(screen->tableController());
    ASSERT_TRUE(controller);
    // The recording segues open nothing: the story is pushed here, then closed.
    navigation->pushViewController(std::make_shared<platform::ui::ViewController>(), false);
    harness_->pump();
    EXPECT_EQ(controller->selectedIndexPath(), row);
    navigation->popViewController(false);
    harness_->pump();
    // The controller's remembered path and the table's own selection are separate, so both are
    // checked; clearing just one would leave the row marked or remembered.
    EXPECT_FALSE(controller->selectedIndexPath());
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

// The phone shows at most 3 headlines of a section; the page holds them all.
TEST_F(NewsPageScreenTest, ThePhoneShowsThreeHeadlinesOfALongerSection) {
    auto screen = showPage("PAGE::CATEGORY::LATEST");
    ASSERT_TRUE(waitUntil([&] { return screen->newsPage() != nullptr; }));
    ASSERT_EQ(screen->newsPage()->sections.size(), 1u);
    EXPECT_EQ(screen->newsPage()->sections[0].headlines.size(), 5u);
    // The section holds 5 headlines but the controller reports 3 rows, so the limit belongs to the
    // display and the model is not cut.
    EXPECT_EQ(rows(*screen, 0), 3u);
}

TEST_F(NewsPageScreenTest, AStoryReadElsewhereTurnsItsRowGreyWithOneRedraw) {
    auto screen = showPage("PAGE::CATEGORY::TOP");
    ASSERT_TRUE(waitUntil([&] { return screen->newsPage() != nullptr; }));
    harness_->pump();
    // Fetches the cell afresh on each call, since a redraw may put another cell in that row.
    // Without a cell it gives clear, which matches neither grey, so the check fails instead of
    // crashing.
    auto headline = [&] {
        auto cell = std::dynamic_pointer_cast<F2NewsHeadlinesCellView>(
            screen->tableView()->cellForRow(platform::ui::IndexPath::forRow(1, 0)));
        return cell ? cell->headlineLabel()->textColor() : platform::ui::Color::clear();
    };
    EXPECT_EQ(headline(), UIColorF2Theme::F2gray5());
    // Headline 1 of section 0 is the story behind row 1, the row whose colour is read by the
    // helper above.
    const std::string suid = screen->newsPage()->sections[0].headlines[1]->header()->link();
    const auto table = screen->tableView();
    const auto first = platform::ui::IndexPath::forRow(0, 0);
    model_->storyStateNotifier->notifyObserversOfReadStatusChange(suid, true);
    // Queued between the two changes: a row selected by hand, which a redraw would clear.
    platform::RunLoop::main().performAfter(0, [&] { table->selectRow(first, false, platform::ui::TableViewScrollPosition::None); });
    // The main queue now holds the redraw and then the selection. If this second change queued a
    // redraw of its own, it would run after the selection and clear it, so a selection that
    // survives the pump shows that both changes shared one redraw.
    model_->storyStateNotifier->notifyObserversOfReadStatusChange("NEWSDEMO0001", true);
    EXPECT_TRUE(screen->reloadScheduled()) << "the redraw waits for the next turn";
    harness_->pump();
    EXPECT_FALSE(screen->reloadScheduled());
    EXPECT_EQ(table->indexPathForSelectedRow(), first) << "one redraw, queued with the first change";
    EXPECT_EQ(headline(), UIColorF2Theme::F2gray3());
}

TEST_F(NewsPageScreenTest, AFailedRequestShowsTheAlert) {
    // With an add flow installed, a disabled button below can be put down to the missing page and
    // not to a missing flow.
    NewsPageAddFlow flow;
    // Set before the screen is made, because showing the screen sends the request.
    lists_->setMode(testgateway::NewsServices::Mode::Error);
    auto screen = showPage("PAGE::CATEGORY::TOP");
    ASSERT_TRUE(waitUntil([&] { return harness_->find(testing_support::ViewQuery::text("News Headline Error")) != nullptr; }));
    EXPECT_FALSE(screen->newsPage());
    EXPECT_FALSE(screen->addToMyMobileNewsBtn()->isEnabled());
    harness_->tapAlertButton("Close");
}

TEST_F(NewsPageScreenTest, SectionListShowsTheWholeSectionUnderItsGivenName) {
    NewsPageAddFlow flow;
    F2NewsSectionParameters parameters("TECH", "TECH");
    parameters.name = "Technology";
    auto screen = F2NewsSectionHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, parameters,
                                                                                    nullptr);
    screen->view();
    EXPECT_FALSE(screen->addToMyMobileNewsBtn()->isEnabled()) << "asked, no section yet";
    harness_->show(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->newsSection() != nullptr; }));
    EXPECT_EQ(screen->title(), "Technology");
    const auto bodies = lists_->listRequests();
    ASSERT_FALSE(bodies.empty());
    // The section screen asks for up to 50 headlines. The last body is searched as text, so the
    // check depends on the exact spelling, with no space after the colon.
    EXPECT_NE(bodies.back().find("\"numRecords\":50"), std::string::npos) << bodies.back();
    EXPECT_EQ(screen->tableController()->numberOfRows(*screen->tableView(), 0), screen->newsSection()->headlines.size());
    // More than 3 headlines are needed here, or the equal counts above could not tell a full list
    // from one cut to the phone page's limit.
    EXPECT_GT(screen->newsSection()->headlines.size(), 3u);
    EXPECT_EQ(screen->tableController()->heightForHeader(*screen->tableView(), 0), 0) << "no headers";
    EXPECT_TRUE(screen->addToMyMobileNewsBtn()->isEnabled()) << "enabled with the first success";
    harness_->pump();
    harness_->savePng("news-section-phone");

    // Opened from a node, the screen takes the node's title, and the section received (named as
    // the parameters) does not rename it.
    const auto node = F2NewsNode::nodeWithTitle(std::string("Tech desk"));
    auto fromNode = F2NewsSectionHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, parameters, node);
    harness_->show(fromNode);
    ASSERT_TRUE(waitUntil([&] { return fromNode->newsSection() != nullptr; }));
    EXPECT_EQ(fromNode->newsSection()->name, "Technology");
    EXPECT_EQ(fromNode->title(), "Tech desk");

    F2NewsSectionParameters page("PAGE::CATEGORY::WW", "");
    // Built directly and without a provider, because the list id is read from the screen without
    // showing it. For a page ticl it must equal the id the converter gives.
    EXPECT_EQ(F2NewsSectionHeadlineListViewController(userContext_, nullptr, page, nullptr).articleListId(),
              F2NewsParametersArticleListIdConverter::articleListIdFromTicl("PAGE::CATEGORY::WW", false));
}

namespace {

// Inherits the phone fixture with its helpers and changes just the device the harness simulates,
// so the same factory calls can be checked on a tablet.
class NewsPagePadScreenTest : public NewsPageScreenTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override {
        return testing_support::ScreenHarness::Options::pad();
    }
};

}  // namespace

// The tablet section list offers its section for the home screen, titled as the screen; the
// phone's offers nothing.
TEST_F(NewsPagePadScreenTest, TabletSectionListCarriesItsWidgetData) {
    news_ui_test::WidgetDataRequests widgetData;
    const auto asked = widgetData.asked;
    F2NewsSectionParameters parameters("TECH", "TECH");
    parameters.name = "Technology";
    auto screen = F2NewsSectionHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, parameters,
                                                                                    nullptr);
    harness_->show(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->newsSection() != nullptr; }));
    ASSERT_TRUE(screen->stackItem()->widgetData());
    // Guards the back() calls below, which are undefined on an empty list. They look at the latest
    // request, so earlier ones do not affect the result.
    ASSERT_FALSE(asked->empty());
    EXPECT_EQ(asked->back().first, platform::Value::dictionary({{"articleListType", F2NewsArticleListId::F2NewsNGoSectionIdType},
                                                                 {"ticl", "TECH"},
                                                                 {"contentType", "TECH"}}));
    EXPECT_EQ(asked->back().second, "Technology");
    harness_->pump();
    harness_->savePng("news-section-pad");
}

TEST_F(NewsPageScreenTest, PictureOfThePhonePage) {
    auto screen = showPage("PAGE::CATEGORY::TOP");
    ASSERT_TRUE(waitUntil([&] { return screen->newsPage() != nullptr; }));
    harness_->pump();
    // A weak check that something was drawn; the saved picture is there for a person to look at.
    EXPECT_FALSE(harness_->screenshot()->isBlank());
    harness_->savePng("news-page-phone");
}

TEST_F(NewsPagePadScreenTest, TabletPageLiftsTheFirstStoryWithoutAHeader) {
    auto loader = F2NewsStoryLoader::create(model_->provider);
    auto screen = showPage("PAGE::CATEGORY::TOP", loader);
    // The factory is called as on the phone, so this shows that it picks the tablet subclass from
    // the device.
    ASSERT_TRUE(std::dynamic_pointer_cast<F2NewsPageHeadlineListViewControllerPad>(screen));
    ASSERT_TRUE(waitUntil([&] { return screen->newsPage() != nullptr; }));
    harness_->pump();
    auto table = screen->tableView();
    // The phone shows 2 sections for this same page; the lifted story adds one in front, with a
    // single row and no header. The first regular section therefore moves to index 1 and keeps its
    // header height of 43.
    ASSERT_EQ(screen->tableController()->numberOfSections(*table), 3u);
    EXPECT_EQ(screen->tableController()->numberOfRows(*table, 0), 1u);
    EXPECT_EQ(screen->tableController()->heightForHeader(*table, 0), 0);
    EXPECT_EQ(screen->tableController()->heightForHeader(*table, 1), 43);
    EXPECT_EQ(table->backgroundColor(), UIColorF2Theme::F2gray1());
    EXPECT_EQ(table->cellBackgroundColor, UIColorF2Theme::F2gray1());
    // The large row asks for its story (and picture) and grows when they arrive.
    ASSERT_TRUE(waitUntil([&] { return loader->newsStoryForSuid("NEWSDEMO0001") != nullptr; }));
    harness_->pump();
    auto large = std::dynamic_pointer_cast<F2NewsLargeStorySummaryCell>(table->cellForRow(platform::ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(large);
    EXPECT_FALSE(large->bodyLabel()->text().empty());
    const auto header = screen->newsPage()->sections[0].headlines[0]->header();
    // The height on the right is worked out from the header alone, with neither story nor picture,
    // and at the same table width. A row that gives no height counts as 0 and fails.
    EXPECT_GT(screen->tableController()->heightForRow(*table, platform::ui::IndexPath::forRow(0, 0)).value_or(0),
              F2NewsLargeStorySummaryCell::cellHeightForWidth(table->bounds().size.width, header.get(), nullptr, nullptr))
        << "the story's text makes the row taller";
    harness_->savePng("news-page-pad");
}

namespace {

// Counts the stories the loader announces. Failures are ignored, so a story that does not load
// shows up as a wait that runs out.
struct StoryEar : platform::Object, F2NewsStoryLoaderObserver {
    void newsStoryLoaderDidLoadStory(F2NewsStoryLoader&, const std::shared_ptr<F2NewsStory>&) override { ++stories; }
    void newsStoryLoaderDidLoadImage(F2NewsStoryLoader&, const std::shared_ptr<platform::ui::Image>&, const std::string&) override {}
    void newsStoryLoaderDidFailForSuid(F2NewsStoryLoader&, const std::string&, const platform::Error&) override {}
    int stories = 0;
};

}  // namespace

// A story arrives in the loader while a finger rests on a row: the list redraws once the finger
// has lifted, so the tap still opens that row's story.
TEST_F(NewsPagePadScreenTest, AStoryArrivingUnderAFingerKeepsItsTap) {
    auto loader = F2NewsStoryLoader::create(model_->provider);
    auto screen = showPage("PAGE::CATEGORY::TOP", loader);
    // The lifted story loads by itself; waiting for it and pumping gets its redraw out of the way,
    // so the one checked later comes from the second story.
    ASSERT_TRUE(waitUntil([&] { return loader->newsStoryForSuid("NEWSDEMO0001") != nullptr; }));
    harness_->pump();
    auto ear = std::make_shared<StoryEar>();
    // Added after the first story has arrived, so the count starts at 0 and reaches 1 with the
    // story requested below.
    loader->addObserver(ear);
    const auto table = screen->tableView();
    // Row 0 of section 1, the first ordinary row, because section 0 holds just the lifted story.
    const auto row = platform::ui::IndexPath::forRow(0, 1);
    const auto cell = table->cellForRow(row);
    ASSERT_TRUE(cell);
    {
        // The finger goes down when it is constructed. The cell's centre is converted to window
        // coordinates, and the pump delivers the touch before the story is requested.
        platform::ui::input::Finger finger(cell->window(), cell->convertPoint(cell->bounds().center(), nullptr), 1);
        harness_->pump();
        loader->loadStoryWithSuid("NEWSDEMO0002", false);
        ASSERT_TRUE(waitUntil([&] { return ear->stories == 1; }));
        // Waits for three delay periods, so a redraw that was put off just once would already have
        // run and failed the next check.
        harness_->advance(3 * F2NewsHeadlineListViewControllerBase::kStateRedrawWhileTouchedDelay);
        EXPECT_TRUE(screen->reloadScheduled()) << "the redraw waits for the finger";
        finger.lift();
        harness_->pump();
    }
    const auto controller = std::dynamic_pointer_cast<F2NewsHeadlineListTableController>(screen->tableController());
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->selectedIndexPath(), row) << "the tap on the story was lost";
    // The lift does not redraw at once; one more delay period lets the postponed redraw run, after
    // the tap has been handled.
    harness_->advance(F2NewsHeadlineListViewControllerBase::kStateRedrawWhileTouchedDelay);
    EXPECT_FALSE(screen->reloadScheduled());
}

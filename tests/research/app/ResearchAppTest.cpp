// The research app of a signed-in tablet user against the test gateway: its commands, its launch
// and saved-search segues, and the list screen (reports, check boxes and "Download", the empty and
// failed headers, the pending-search rule), with pictures.
#include "tests/research/app/ResearchAppFixture.h"

#include "platform/ui/AlertView.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloader.h"
#include "src/news/Model/F2NewsAppConstants.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsSeeMoreHeadlineListSectionFactory.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/HeadlineList/F2NewsTableControllerComposer.h"
#include "src/research/ui/ViewControllers/F2ResearchCellHeadlineListCellFactory.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/core/ListItem/F2ListItem.h"

namespace {

using research_app_test::ResearchAppTest;
using research_app_test::headerText;

TEST_F(ResearchAppTest, CommandsOpenTheirResearchLists) {
    // No security in the command and none last viewed: nothing opens.
    userContext_->lastViewedSecurity()->setTicker("");
    EXPECT_FALSE(segueFor("KQC"));
    struct Case {
        const char* command;
        const char* companies;
    };
    const Case cases[] = {
        {"ABC US Equity KQC", "ABC US Equity;"},
        {"ABC Index KQC", ""},  // not an equity: the default research
        {"RSE", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        perform(segueFor(c.command));
        ASSERT_TRUE(list());
        EXPECT_EQ(companies(), c.companies);
    }
    // "RSE" and "RES" carry the news query of their text; the list always sends "RSE".
    for (const char* command : {"RSE OIL", "RES OIL"}) {
        SCOPED_TRACE(command);
        perform(segueFor(command));
        ASSERT_TRUE(list());
        const auto& keywords = list()->searchParameters()->keywords();
        ASSERT_EQ(keywords.size(), 1u);
        EXPECT_EQ(keywords[0]->code(), "OIL");
    }
    userContext_->lastViewedSecurity()->setTicker("XYZ US Equity");
    perform(segueFor("KQC"));
    EXPECT_EQ(companies(), "XYZ US Equity;");
}

TEST_F(ResearchAppTest, TheComposersResearchListDrawsResearchRowsUnderHeaders) {
    perform(app_->launchSegue());
    ASSERT_TRUE(list());
    // The list's own table controller comes from the news composer's research form.
    auto table = std::dynamic_pointer_cast<F2NewsHeadlineListTableController>(list()->tableController());
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->displaySectionHeaders()) << "headers from the start";
    EXPECT_TRUE(table->sectionFactory());
    EXPECT_FALSE(std::dynamic_pointer_cast<F2NewsSeeMoreHeadlineListSectionFactory>(table->sectionFactory())) << "no see-more headers";
    auto cells = std::dynamic_pointer_cast<F2ResearchCellHeadlineListCellFactory>(table->cellFactory());
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->researchManager(), research_);
    EXPECT_EQ(table->seguePerformer(), list()->seguePerformer());
    // Without the research module news has no research rows to offer.
    F2NewsResearchWidgetSlot::setCellFactoryMaker({});
    EXPECT_FALSE(F2NewsTableControllerComposer::researchTableControllerWithSeguePerformer(list()->seguePerformer(), research_, {}, {}));
}

TEST_F(ResearchAppTest, LaunchKeepsTheListAndTheListDownloads) {
    perform(app_->launchSegue());
    const auto first = list();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->title(), "Research");
    perform(app_->launchSegue());
    EXPECT_EQ(list(), first);

    ASSERT_TRUE(listed());
    const auto table = first->tableView();
    ASSERT_TRUE(table);
    ASSERT_GT(table->numberOfSections(), 0u);
    EXPECT_FALSE(first->errorHeader());
    ASSERT_GE(first->documentCount(), 2u);
    harness_->savePng("research-list-pad");

    // Check two reports: "Download" appears; tapping it creates and queues both documents.
    std::vector<std::string> ids;
    for (const auto& cell : table->visibleCells()) {
        if (ids.size() == 2) break;
        auto research = std::dynamic_pointer_cast<F2ResearchHeadlineCellView>(cell);
        if (!research || research->documentButtonView()->isHidden()) continue;
        research->documentButtonView()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
        ids.push_back(research->documentButton()->documentId());
    }
    ASSERT_EQ(ids.size(), 2u);
    harness_->pump();
    EXPECT_EQ(first->stagedDocumentIds().size(), 2u);
    EXPECT_FALSE(first->downloadButton()->isHidden());
    EXPECT_DOUBLE_EQ(first->downloadButton()->frame().size.width, F2ResearchHeadlineListViewController::kDownloadButtonWidth);
    harness_->savePng("research-list-download-pad");
    // A person's tap on the bar item reaches it (the bar is laid out again for its new width, so the
    // search field beside it does not cover it).
    EXPECT_GE(first->searchBar()->superview()->frame().x(), first->downloadButton()->frame().maxX());
    harness_->tap(first->downloadButton());
    harness_->pump();
    EXPECT_TRUE(first->stagedDocumentIds().empty());
    EXPECT_TRUE(first->downloadButton()->isHidden());
    for (const auto& id : ids) EXPECT_TRUE(research_->findDocumentForID(id)) << id;
}

// The news downloader fetches the selection's research searches with the research app's fetcher,
// whichever of the two apps is set up first.
class ResearchAppOrderTest : public ResearchAppTest, public ::testing::WithParamInterface<bool> {
protected:
    bool researchSetUpFirst() const override { return GetParam(); }
};

TEST_P(ResearchAppOrderTest, TheNewsDownloaderFetchesResearchWithTheResearchAppsFetcher) {
    const auto downloader = news_->autoDownloader();
    ASSERT_TRUE(downloader);
    news_->autoDownloaderConfiguration()->addResearchSearchParameters(F2NewsSearchParameters::createWithDefaultResearchParameters());
    downloader->forceAutoDownload();
    // The app's queue spaces its jobs by ticks of the clock: it moves on until the research list's turn.
    for (int tick = 0; tick < 200 && countLines("Autodownloading Research") == 0; ++tick) {
        waitUntil([&] { return isQuiet(); });
        platform::RunLoop::main().advance(F2NewsAppConstants::kDelayBetweenDownloadJobs);
    }
    EXPECT_EQ(countLines("Autodownloading Research"), 1u);
    downloader->stop();
}

INSTANTIATE_TEST_SUITE_P(SetUpOrder, ResearchAppOrderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ResearchFirst" : "NewsFirst"; });

TEST_F(ResearchAppTest, EmptyFailedAndPendingSearches) {
    perform(app_->launchSegue());
    ASSERT_TRUE(listed());
    const auto screen = list();

    // A changed search while one is pending: the pending one is dropped, the new one sent.
    lists_->setMode(testgateway::NewsServices::Mode::Silent);
    auto parameters = F2NewsSearchParameters::createWithDefaultResearchParameters();
    parameters->setKeywords({F2ListItem::itemWithName("INVALID", "INVALID")});
    screen->performSearchWithParameters(parameters->copy());
    const auto silent = screen->refreshTask();
    ASSERT_TRUE(silent && silent->isPending());
    lists_->setMode(testgateway::NewsServices::Mode::Error);
    auto other = F2NewsSearchParameters::createWithDefaultResearchParameters();
    other->setCompanies({F2ListItem::itemWithName("ABC Index", "ABC Index")});
    screen->performSearchWithParameters(other);
    EXPECT_FALSE(silent->isPending());
    ASSERT_TRUE(waitUntil([&] { return !screen->refreshTask()->isPending(); }));
    harness_->pump();
    EXPECT_EQ(headerText(*screen), "The requested articles could not be downloaded");
    const auto alerts = platform::ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message(), "Headlines unavailable");
    harness_->savePng("research-list-failed-pad");
    platform::ui::AlertView::cancelAll();

    // A search that the service answers with no report.
    lists_->setMode(testgateway::NewsServices::Mode::Answer);
    auto none = F2NewsSearchParameters::createWithDefaultResearchParameters();
    none->setCompanies({F2ListItem::itemWithName("NOSUCH", "NOSUCH")});
    screen->performSearchWithParameters(none);
    ASSERT_TRUE(waitUntil([&] { return !screen->refreshTask()->isPending(); }));
    harness_->pump();
    EXPECT_EQ(headerText(*screen), "No results found");
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
}

// The ticker-list item opens the picker when the news app has no requester of its own, and is
// left out where no ticker list can be fetched at all.
TEST_F(ResearchAppTest, TheTickerListItemAlwaysDoesWhatItShows) {
    struct Case {
        const char* what;
        bool connected;
    };
    for (const auto& c : {Case{"connected", true}, Case{"no connection", false}}) {
        SCOPED_TRACE(c.what);
        // A user with a news app but without its model, so without the news requester.
        auto services = std::make_shared<KXAUserServiceRegistry>();
        auto context = c.connected ? F2UserContext::create({.transport = transport_, .tarvoManager = owner_, .userServices = services},
                                                           {.appClasses = F2AppClassRegistry::create()})
                                   : F2UserContext::create({.userServices = services}, {.appClasses = F2AppClassRegistry::create()});
        auto news = std::make_shared<F2News2App>(context);
        auto research = std::make_shared<F2ResearchApp>(context);
        for (const std::shared_ptr<F2App>& app : {std::static_pointer_cast<F2App>(news), std::static_pointer_cast<F2App>(research)}) {
            context->appRegistry()->registerApp(app);
            app->setup();
        }
        ASSERT_FALSE(news->dataRequester());
        auto stack = research->appStack();
        harness_->show(stack);
        stack->performSegue(research->launchSegue(), false);
        harness_->pump();
        const auto screen = std::dynamic_pointer_cast<F2ResearchHeadlineListViewController>(stack->topViewControllerForContext(1));
        ASSERT_TRUE(screen);
        const auto& right = screen->stackItem()->rightActionItems();
        ASSERT_TRUE(right);
        const bool offered = std::find(right->begin(), right->end(), screen->tickerListItem()) != right->end();
        EXPECT_EQ(offered, c.connected);
        harness_->savePng(std::string("research-list-bar-without-news-model-") + (c.connected ? "connected" : "offline") + "-pad");
        if (c.connected) {
            harness_->tap(screen->tickerListItem());
            harness_->pump();
            EXPECT_TRUE(F2PopoverController::visiblePopover());
            harness_->savePng("research-list-ticker-lists-without-news-model-pad");
            if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(false);
        }
        harness_->pump();
        platform::ui::AlertView::cancelAll();
        research->tearDown();
        news->tearDown();
    }
}

}  // namespace

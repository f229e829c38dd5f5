/*
 * Drives the command headline list screen and its Velotake variant through a fake news service,
 * from the first request to paging, titles, toolbar and refining. Most tests show a screen, wait
 * until its headline list has arrived, pump the harness so that the views catch up, and then look
 * at rows, buttons or recorded requests. The first page comes from a command request and later
 * pages from search requests, so counting the two kinds tells which path a step took. Tests that
 * install slot makers share process-wide state and clear it again before they end.
 */
#include <gtest/gtest.h>

#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsCommandHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsVelotakeHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlinesCellView.h"
#include "src/news/Model/FlagSetters/F2NewsDownloadedFlagSetter.h"
#include "platform/ui/input/Finger.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "testing/gateway/news/NewsServices.h"
#include "src/news/ui/Slots/F2NewsModalSearchSlot.h"
#include "src/news/ui/Slots/F2NewsRefineBehaviourSlot.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "tests/news/ui/NewsScreenTestSupport.h"

using namespace news_ui_test;

namespace {

// The base fixture supplies the user context, the news model, the harness and the fake list
// service. The helpers here add what is particular to a command list, and leave waiting for the
// answer to each test.
class CommandListScreenTest : public NewsScreenTest {
protected:
    // Passes no node, so the title comes from the command's own text. It returns as soon as the
    // screen is up: the headline list may still be null, and a caller that needs it has to wait
    // for it.
    std::shared_ptr<F2NewsCommandHeadlineListViewController> showCommand(const std::string& tail, const std::string& text) {
        auto screen = F2NewsCommandHeadlineListViewController::controllerWithUserContext(
            userContext_, model_->provider, nullptr, F2NewsCommandParameters::create("NI", tail, std::nullopt, text));
        harness_->show(screen);
        return screen;
    }
    // Asks the data source rather than counting visible cells, so rows outside the screen count
    // too, as does the load-more row: 50 stories with more to come give 51.
    std::size_t rows(F2NewsCommandHeadlineListViewController& screen) {
        return screen.tableController()->numberOfRows(*screen.tableView(), 0);
    }
    // Brings the end of the list on screen and lets the table come to rest.
    void scrollToEnd(F2NewsCommandHeadlineListViewController& screen) {
        auto table = screen.tableView();
        // The content height is right only after a layout. Without it the offset would be worked
        // out from the rows of an earlier state and could stop short of the load-more row.
        table->layoutIfNeeded();
        // A list shorter than the table would give a negative offset; 300 points of content in a
        // 500-point table would scroll to -200. The lower bound keeps it at 0.
        const double bottom = std::max(0.0, table->contentSize().height - table->bounds().size.height);
        harness_->scroll(table, {0, bottom});
        table->layoutIfNeeded();
        harness_->pump();
    }
};

}  // namespace

// The archive has 120 stories and arrives as 50, 50 and 20. The row count therefore runs 51, 101,
// 120: one extra row while more is available, none once the end is reached.
TEST_F(CommandListScreenTest, PagesFiftyAtATimeAfterTheFiftiethStory) {
    auto screen = showCommand("ARCHIVE", "ni archive");
    EXPECT_EQ(screen->title(), "NI ARCHIVE") << "the command text in capitals";
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() != nullptr; }));
    EXPECT_EQ(screen->headlineList()->articleInfoList().size(), 50u);
    EXPECT_EQ(rows(*screen), 51u) << "50 headlines and the load-more row";
    // Must be set before the scroll, because reaching the end is what sends the next request. An
    // unanswered request holds the screen in its loading state while the picture is taken.
    lists_->setMode(testgateway::NewsServices::Mode::Silent);  // the load-more row keeps spinning for the picture
    scrollToEnd(*screen);
    harness_->savePng("news-command-list-phone");
    lists_->setMode(testgateway::NewsServices::Mode::Answer);
    ASSERT_TRUE(screen->refreshMoreTask());
    // Ends the unanswered request so that the next scroll to the end can start a fresh one. The
    // service has already counted it, which is why the total at the end is three and not two.
    screen->refreshMoreTask()->cancel();
    EXPECT_EQ(listRequestCount("NewsFunctionRequest"), 1u);
    EXPECT_TRUE(screen->searchParameters()) << "the list carries its query, so more pages go through the search";

    // The service answers again by now, so this scroll brings in stories 51 to 100.
    scrollToEnd(*screen);
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList()->articleInfoList().size() == 100; }));
    const auto bodies = lists_->listRequests();
    // The last request has to name the last story already listed; a page requested without it
    // could bring the first 50 again.
    EXPECT_NE(bodies.back().find("NEWSARCH0050"), std::string::npos) << "continues after the 50th story: " << bodies.back();
    EXPECT_NE(bodies.back().find("\"numSearchResultsWanted\":50"), std::string::npos);
    harness_->pump();
    EXPECT_EQ(rows(*screen), 101u);

    scrollToEnd(*screen);
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList()->articleInfoList().size() == 120; }));
    harness_->pump();
    EXPECT_FALSE(screen->headlineList()->moreAvailable());
    EXPECT_EQ(rows(*screen), 120u) << "no load-more row at the end";
    // One more scroll at the true end. The counts below would grow if the screen still asked for a
    // page after the service had said there are no more.
    scrollToEnd(*screen);
    EXPECT_EQ(listRequestCount("NewsFunctionRequest"), 1u);
    EXPECT_EQ(listRequestCount("NewsSqrlRequest"), 3u) << "the unanswered one, two pages, then nothing once the end is reached";
}

// The download in the background marks a listed story downloaded while a finger rests on its row:
// the list redraws once the finger has lifted, so the tap opens the story, and the row then shows
// the story downloaded.
TEST_F(CommandListScreenTest, AStoryMarkedDownloadedUnderAFingerKeepsItsTap) {
    auto screen = showCommand("OIL", "NI OIL");
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() != nullptr; }));
    harness_->pump();
    const auto label = harness_->require(testing_support::ViewQuery::text("Demo Oil Prices Slip on Supply"));
    const auto table = screen->tableView();
    // Finds the row by position instead of assuming an index, so the test holds wherever the
    // sample data puts this story. The label's centre is converted into the table's coordinates
    // first, since that is what the table looks up.
    const auto row = table->indexPathForRowAtPoint(label->convertPoint(label->bounds().center(), table.get()));
    ASSERT_TRUE(row);
    // Fetches the cell anew on each call, because a redraw may put another cell in the row. A row
    // without a cell of this type counts as not downloaded.
    const auto cellShowsDownloaded = [&] {
        const auto cell = std::dynamic_pointer_cast<F2NewsHeadlinesCellView>(table->cellForRow(*row));
        return cell && cell->articleDownloaded();
    };
    // Without this check the last expectation would prove nothing, as the story might have been
    // marked from the start.
    ASSERT_FALSE(cellShowsDownloaded());
    {
        // Puts the finger down on the story and keeps it there until lift() is called; everything
        // in between happens during one touch.
        platform::ui::input::Finger finger(label->window(), label->convertPoint(label->bounds().center(), nullptr), 1);
        harness_->pump();
        model_->downloadedFlagSetter->setDownloaded(true, "NEWSDEMO0008");
        // Three delays, not one: a redraw that was merely postponed once would have fired by now.
        // That it is still scheduled shows it keeps being put off for as long as the finger is
        // down.
        harness_->advance(3 * F2NewsHeadlineListViewControllerBase::kStateRedrawWhileTouchedDelay);
        EXPECT_TRUE(screen->reloadScheduled()) << "the redraw waits for the finger";
        finger.lift();
        harness_->pump();
    }
    const auto controller = std::dynamic_pointer_cast<F2NewsHeadlineListTableController>(screen->tableController());
    ASSERT_TRUE(controller);
    // Checked before time moves on, so the selection is known to come from the tap itself and not
    // from anything the later redraw does.
    ASSERT_EQ(controller->selectedIndexPath(), row) << "the tap on the story was lost";
    // With the finger gone, a single delay is enough for the waiting redraw to run.
    harness_->advance(F2NewsHeadlineListViewControllerBase::kStateRedrawWhileTouchedDelay);
    EXPECT_FALSE(screen->reloadScheduled());
    EXPECT_TRUE(cellShowsDownloaded());
}

// The node's title; else the command text in capitals; for a list stored without its text, the
// mnemonic and the tail run together.
TEST_F(CommandListScreenTest, TitledByTheNodeElseByTheCommandInCapitals) {
    const auto typed = F2NewsCommandParameters::create("NI", std::string("oil"), std::nullopt, "ni oil");
    // Takes the list identity through its stored form and back, with the command text removed on
    // the way, to get parameters that have a mnemonic and a tail but no text.
    platform::Value stored = F2NewsHeadlineListId::createWithCommandParameters(typed)->archive();
    // Asserts that the key really was there. If it were stored under another name, nothing would
    // be removed and the last case would quietly test the typed text again.
    ASSERT_TRUE(stored["_commandParameters"].erase("commandString"));
    const auto restored = F2NewsHeadlineListId::fromArchive(stored);
    ASSERT_TRUE(restored && restored->commandParameters());
    // The first case passes a node together with typed parameters, which shows that the node's
    // title wins over the text. The last joins "NI" and "oil" without a space, giving "NIOIL"
    // where the typed text gives "NI OIL".
    const struct {
        const char* name;
        std::shared_ptr<F2NewsNode> node;
        std::shared_ptr<F2NewsCommandParameters> parameters;
        const char* title;
    } cases[] = {
        {"node", F2NewsNodeArticleList::nodeWithTitle(std::string("Oil News"), platform::Value::dictionary()), typed, "Oil News"},
        {"typed", nullptr, typed, "NI OIL"},
        {"stored without text", nullptr, restored->commandParameters(), "NIOIL"},
    };
    for (const auto& c : cases) {
        // The title is read without showing the screen, so it has to be settled on creation and
        // cannot depend on an answer from the service.
        auto screen = F2NewsCommandHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, c.node, c.parameters);
        EXPECT_EQ(screen->title(), c.title) << c.name;
    }
}

// An empty answer still yields a headline list, so waiting for a non-null list works here too. The
// table controller gets no model, and the message shown is the one for no results, not the one for
// a failure.
TEST_F(CommandListScreenTest, AnEmptyAnswerSaysNoResultsFound) {
    auto screen = showCommand("NOTHINGHERE", "NI NOTHINGHERE");
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() != nullptr; }));
    harness_->pump();
    EXPECT_FALSE(screen->tableController()->model());
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("No results found")));
    EXPECT_FALSE(harness_->find(testing_support::ViewQuery::text("News Headline Error")));
}


// The command text passed here is "FIRST", which would be the title on an ordinary command list;
// the fixed title has to win over it.
TEST_F(CommandListScreenTest, VelotakeIsAlwaysTitledVelotakeWithOnlyAnAddItem) {
    auto screen = F2NewsVelotakeHeadlineListViewController::controllerWithUserContext(
        userContext_, model_->provider, nullptr, F2NewsCommandParameters::create("NI", std::string("ARCHIVE"), std::nullopt, "FIRST"));
    harness_->show(screen);
    EXPECT_EQ(screen->title(), "Velotake");
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() != nullptr; }));
    ASSERT_EQ(screen->stackItem()->toolbarItems().size(), 1u);
    // The toolbar holds an item wrapped around the button, so the comparison is with the item's
    // custom view and not with the item itself.
    EXPECT_EQ(screen->stackItem()->toolbarItems().front()->customView(), screen->addToMyMobileNewsBtn());
    EXPECT_EQ(screen->addToMyMobileNewsBtn()->accessibilityLabel(), "Add To De Ruzaru Ruzi");
    EXPECT_FALSE(screen->addToMyMobileNewsBtn()->isEnabled()) << "no add flow in this build";
    EXPECT_EQ(screen->tableController()->numberOfRows(*screen->tableView(), 0), 51u) << "paged as the command list";
}

namespace {

// The filter button as the toolbar shows it: an item around its own control.
class FakeRefine : public F2NewsRefineBehaviourSlot {
public:
    std::shared_ptr<platform::ui::BarButtonItem> filterButton() override { return button; }
    void setParameters(const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) override { given = parameters; }
    // Has to stay declared before the button below: members are initialised in the order of
    // declaration, and the button's initialiser reads this control.
    std::shared_ptr<platform::ui::Button> control = platform::ui::Button::create("Filter");
    std::shared_ptr<platform::ui::BarButtonItem> button = platform::ui::BarButtonItem::createWithCustomView(control);
    // The parameters the screen handed over last, kept so that a test can check they are the
    // list's own.
    std::shared_ptr<F2NewsSearchHeadlineListParameters> given;
    // The callback the screen passed to the maker. Calling it stands for the user applying a
    // filter.
    DidUpdateParameters apply;
};

// Records how it was opened. It counts the calls instead of setting a flag, so that one search
// shown twice can be told from two searches shown once.
class FakeRefineSearch : public F2NewsModalSearchSlot {
public:
    void showNewSearch() override { ++shown; }
    bool isActive() const override { return false; }
    void refresh(bool) override {}
    void setAnimationStyle(int s) override { style = s; }
    int shown = 0;
    int style = 0;
};

}  // namespace

// Refine and Filter wait for a list with a query; Refine opens a new search on the list's search,
// or on the applied filter's, which from then on steers the full request.
TEST_F(CommandListScreenTest, RefineControlsOnlyWithTheSearchAndAFilterSteersTheFullRequest) {
    // Created before the makers below are installed, so this screen meets empty slots and has to
    // leave Refine out.
    auto bare = showCommand("OIL", "NI OIL");
    ASSERT_TRUE(waitUntil([&] { return bare->headlineList() != nullptr; }));
    EXPECT_FALSE(bare->refineButton()) << "no news search, no Refine";

    // The makers below capture these three by reference and fill them whenever the screen asks for
    // a slot. Entries of searches and initial with the same index belong to the same call.
    std::shared_ptr<FakeRefine> refine;
    std::vector<std::shared_ptr<FakeRefineSearch>> searches;
    std::vector<std::shared_ptr<F2NewsSearchParameters>> initial;
    F2NewsRefineBehaviourSlot::setMaker([&](const auto&, const auto&, F2NewsRefineBehaviourSlot::DidUpdateParameters apply) {
        refine = std::make_shared<FakeRefine>();
        refine->apply = std::move(apply);
        return refine;
    });
    F2NewsModalSearchSlot::setMaker([&](const auto&, const std::shared_ptr<F2NewsSearchParameters>& parameters, F2NewsModalSearchSlot::Callbacks) {
        searches.push_back(std::make_shared<FakeRefineSearch>());
        initial.push_back(parameters);
        return searches.back();
    });
    // Clears the makers on every way out, a failed assertion included. As it is declared after the
    // captured variables it is destroyed before them, so no maker outlives what it refers to.
    struct ResetMakers {
        ~ResetMakers() {
            F2NewsRefineBehaviourSlot::setMaker(nullptr);
            F2NewsModalSearchSlot::setMaker(nullptr);
        }
    } resetMakers;
    // Holds back the first list so that the controls can be checked in the state before any query
    // is known.
    lists_->setMode(testgateway::NewsServices::Mode::Silent);
    auto screen = std::dynamic_pointer_cast<F2NewsCommandHeadlineListViewControllerPhone>(
        F2NewsCommandHeadlineListViewController::controllerWithUserContext(
            userContext_, model_->provider, nullptr, F2NewsCommandParameters::create("NI", std::string("ARCHIVE"), std::nullopt, "ni archive")));
    ASSERT_TRUE(screen);
    harness_->show(platform::ui::NavigationController::create(screen));
    harness_->pump();
    ASSERT_TRUE(screen->refineButton());
    ASSERT_TRUE(refine);
    EXPECT_EQ(screen->stackItem()->toolbarItems(), F2AppStackItem::BarItems{refine->button});
    EXPECT_FALSE(screen->refineButton()->isEnabled()) << "no list yet";
    // The item and the control inside it carry separate enabled states. Disabling the item alone
    // would leave a control in the toolbar that still looks and acts enabled.
    EXPECT_FALSE(refine->control->isEnabled()) << "the control the toolbar shows";
    ASSERT_TRUE(screen->refreshTask() && screen->refreshTask()->isPending());
    // The held request would never finish, so it is cancelled and a full refresh is started once
    // the service answers again.
    screen->refreshTask()->cancel();
    lists_->setMode(testgateway::NewsServices::Mode::Answer);
    screen->refresh(true);
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() != nullptr; }));
    harness_->pump();
    EXPECT_TRUE(screen->refineButton()->isEnabled()) << "the list carries a query";
    EXPECT_TRUE(refine->control->isEnabled());
    // Compares pointers: the slot gets the very object the screen holds, not an equal copy.
    EXPECT_EQ(refine->given, screen->searchParameters());

    harness_->tap("Refine");
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0]->shown, 1);
    EXPECT_EQ(searches[0]->style, 1) << "the refine style";
    EXPECT_EQ(initial[0], screen->searchParameters()->searchParameters()) << "on the list's search";

    // Counts are taken now and compared later, because the earlier screens and the cancelled
    // request have already added to the totals.
    const std::size_t sqrls = listRequestCount("NewsSqrlRequest");
    const std::size_t commands = listRequestCount("NewsFunctionRequest");
    auto filter = F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(
        F2NewsSearchParameters::createFromHeadlineList(*screen->headlineList()));
    // Applying the filter triggers the reload by itself; the test calls no refresh here.
    refine->apply(filter);
    ASSERT_EQ(screen->filterParameters(), filter);
    ASSERT_TRUE(waitUntil([&] { return listRequestCount("NewsSqrlRequest") > sqrls; }));
    EXPECT_EQ(listRequestCount("NewsFunctionRequest"), commands) << "the refined full request is the search, not the command";
    // The request is counted before its answer has been handled, so the test also waits for the
    // task to finish before it taps again.
    ASSERT_TRUE(waitUntil([&] { return !screen->refreshTask()->isPending(); }));
    harness_->pump();
    harness_->tap("Refine");
    ASSERT_EQ(searches.size(), 2u) << "a new search for every tap";
    EXPECT_EQ(initial[1], filter->searchParameters()) << "on the applied filter's search";
}

// Velotake's Refine: a search made once, from the list then shown, shown again on the next tap,
// also after the list has come again.
TEST_F(CommandListScreenTest, VelotakeRefineOpensOneSearchMadeFromTheFirstList) {
    std::vector<std::shared_ptr<FakeRefineSearch>> made;
    std::vector<std::shared_ptr<F2NewsSearchParameters>> initial;
    F2NewsModalSearchSlot::setMaker([&](const auto&, const std::shared_ptr<F2NewsSearchParameters>& parameters, F2NewsModalSearchSlot::Callbacks) {
        made.push_back(std::make_shared<FakeRefineSearch>());
        initial.push_back(parameters);
        return made.back();
    });
    // The phone offers Refine while the news search fills its slots.
    F2NewsRefineBehaviourSlot::setMaker([](const auto&, const auto&, auto) { return std::make_shared<FakeRefine>(); });
    struct ResetMakers {
        ~ResetMakers() {
            F2NewsRefineBehaviourSlot::setMaker(nullptr);
            F2NewsModalSearchSlot::setMaker(nullptr);
        }
    } resetMakers;
    auto screen = std::dynamic_pointer_cast<F2NewsVelotakeHeadlineListViewControllerPhone>(
        F2NewsVelotakeHeadlineListViewController::controllerWithUserContext(
            userContext_, model_->provider, nullptr, F2NewsCommandParameters::create("NI", std::string("ARCHIVE"), std::nullopt, "FIRST")));
    ASSERT_TRUE(screen);
    harness_->show(platform::ui::NavigationController::create(screen));
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() != nullptr; }));
    harness_->pump();
    // Keeps the first list alive. The wait further down compares addresses, and a freed list's
    // address could be used again for the new one.
    const auto first = screen->headlineList();
    // Taken before the tap and compared by content, since the screen builds its own search object
    // from the same list.
    const auto firstSearch = F2NewsSearchParameters::createFromHeadlineList(*first)->dictionary();
    harness_->tap("Refine");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->shown, 1);
    EXPECT_EQ(made[0]->style, 1) << "the refine style";
    ASSERT_TRUE(initial[0]);
    EXPECT_EQ(initial[0]->dictionary(), firstSearch);

    screen->refresh(true);
    // A non-null check would pass at once with the old list still in place, so the wait is for a
    // different object.
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() != first; }));
    harness_->pump();
    harness_->tap("Refine");
    // A second search would show up as a second entry in made. The size stays at 1 and the show
    // count goes to 2.
    EXPECT_EQ(made.size(), 1u) << "the same search again";
    EXPECT_EQ(made[0]->shown, 2);
}

/*
 * Runs the "My News" tree against services installed on a test gateway: fixed entries, the user's
 * pages fetched from a list service, and ticker lists fetched source by source. Replies arrive
 * asynchronously, so a test starts a load by creating a model, calling refresh() or imitating a
 * transport start, and then waits for the model's state to change. Request counts taken from the
 * services tell whether a call went out or was absorbed. Several tests also compare child nodes by
 * address, because a reload has to keep the objects already shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/dataservices/Pramble/PrambleAppName.h"
#include "src/dataservices/Pramble/PrambleLazyCoreWithObservers.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/news/Model/NewsNodes/F2NewsMyNewsModel.h"
#include "src/news/Model/NewsNodes/F2NewsTickerListModel.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "testing/gateway/PrambleServices.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/news/NewsListServices.h"
#include "tests/news/NewsTestSupport.h"

namespace {

// A child without a title becomes an empty string, so positions in the result match positions in
// childNodes().
std::vector<std::string> titlesOf(const F2NewsNode& node) {
    std::vector<std::string> titles;
    for (const auto& child : node.childNodes()) titles.push_back(child->title().value_or(""));
    return titles;
}

std::size_t countContaining(const std::vector<std::string>& requests, const std::string& part) {
    std::size_t n = 0;
    // The comparison adds 0 or 1, so a request counts once however often part occurs in it.
    for (const auto& r : requests) n += r.find(part) != std::string::npos;
    return n;
}

class MyNewsTest : public news_test::NewsGatewayScenario {
protected:
    // The base set-up runs first because both services are installed on its gateway_, and lists_
    // comes last because it is handed shared_.
    void SetUp() override {
        NewsGatewayScenario::SetUp();
        shared_ = testgateway::SharedRequestServices::install(*gateway_);
        lists_ = testgateway::NewsListServices::install(*gateway_, services_, shared_, nullptr);
    }
    std::shared_ptr<F2NewsTickerListModel> tickerLists() {
        return F2NewsTickerListModel::create(PrambleLazyCoreWithObservers::create(dataRequester_, PrambleAppName::NewsSearch), transport_,
                                             nullptr);
    }
    // What the transport's running state does when it starts: tell the observers registered with it.
    void transportStartsRunning() {
        // Reaches the observers registered at this moment, so the model under test has to exist
        // before the call.
        for (const auto& observer : transport_->observersFor<TarvoTransportStateRunningObserver>()) observer->runningStateDidStart();
    }
    std::shared_ptr<testgateway::SharedRequestServices> shared_;
    std::shared_ptr<testgateway::NewsListServices> lists_;
};

// The nodes of the list are asked, not the probe: "Recently Read" answers for the generic RECENT
// id too, which a plain article-list node of that id would not.
TEST(MyNewsNodes, ANodeIsFoundByItsListIdAskingTheNodesOfTheList) {
    using platform::Value;
    const auto typed = [](const char* type) { return Value::dictionary({{"articleListType", type}}); };
    const auto recent = F2NewsNodeRecentlyRead::nodeWithTitle(std::string("Recently Read"),
                                                              typed(F2NewsArticleListId::F2NewsArticleListIdRecentType));
    const auto bookmarks = F2NewsNodeArticleList::nodeWithTitle(std::string("Bookmarks"),
                                                                typed(F2NewsArticleListId::F2NewsArticleListIdBookmarksType));
    // The first node carries the title "Recently Read" but was given no list id. A search by title
    // would stop there instead of going on to recent.
    const std::vector<std::shared_ptr<F2NewsNode>> nodes{F2NewsNode::nodeWithTitle(std::string("Recently Read")), bookmarks, recent};
    const struct {
        const char* name;
        Value id;
        std::shared_ptr<F2NewsNode> found;
    } cases[] = {
        {"recent type", typed(F2NewsArticleListId::F2NewsArticleListIdRecentType), recent},
        {"generic RECENT", Value::dictionary({{"articleListType", F2NewsArticleListId::F2NewsGenericArticleListIdType}, {"requestType", 10}}),
         recent},
        {"bookmarks", typed(F2NewsArticleListId::F2NewsArticleListIdBookmarksType), bookmarks},
        {"missed", typed("Other"), nullptr},
    };
    // Shared pointers compare by address, so the very node from the list must come back, or null
    // for the missed case.
    for (const auto& c : cases) EXPECT_EQ(F2NewsMyNewsModel::nodeWithListId(c.id, nodes), c.found) << c.name;
}

TEST_F(MyNewsTest, FixedListsFirstThenTheUsersPagesInReplyOrderWithNodesKeptAcrossReloads) {
    // Silent leaves the page request unanswered, so the load stays out for the whole test. It is
    // set before the model exists, because creating the model is enough to start that load.
    lists_->setMode(testgateway::NewsServices::Mode::Silent);
    ASSERT_TRUE(login());
    auto model = F2NewsModel::create(kOwner, transport_, owner_, nullptr);
    // The model's own: a second "My News" would ask for the pages too, whenever its load went.
    auto myNews = model->myNewsModel;
    ASSERT_TRUE(myNews);
    std::vector<std::string> fixed{"De Ruzaru Ruzi", "Bookmarks", "Recently Read", "Missed"};
    // "Ticker Lists" is expected only when the model has such a node; the four titles before it
    // are there either way.
    if (model->tickerListModel && model->tickerListModel->tickerListNode()) fixed.push_back("Ticker Lists");
    EXPECT_EQ(titlesOf(*myNews->myNewsNode()), fixed);
    EXPECT_FALSE(myNews->hasData());
    EXPECT_EQ(myNews->myMobileNewsNode(), myNews->myNewsNode()->childNodes()[0]);
    // The title check above would also pass for a plain node named "Recently Read"; this one
    // requires the special type.
    EXPECT_TRUE(dynamic_cast<F2NewsNodeRecentlyRead*>(myNews->myNewsNode()->childNodes()[2].get()));

    // Refreshes while the load is out start no second request.
    ASSERT_TRUE(news_test::waitFor([&] { return countContaining(lists_->listRequests(), "MY_PAGES") == 1; }));
    myNews->myNewsNode()->refresh(false);
    myNews->myNewsNode()->refresh(true);
    // Waiting for quiet gives a wrongly sent second request time to reach the service. Counting
    // straight after the refreshes could miss it.
    ASSERT_TRUE(news_test::waitFor([&] { return isQuiet(); }));
    EXPECT_EQ(countContaining(lists_->listRequests(), "MY_PAGES"), 1u);
}

TEST_F(MyNewsTest, PagesJoinBetweenTheFixedListsAndAReloadKeepsTheNodes) {
    ASSERT_TRUE(login());
    auto model = F2NewsModel::create(kOwner, transport_, owner_, nullptr);
    auto tickers = tickerLists();
    auto myNews = F2NewsMyNewsModel::create(tickers, model->provider, transport_);
    ASSERT_TRUE(news_test::waitFor([&] { return myNews->hasData(); }));
    const auto titles = titlesOf(*myNews->myNewsNode());
    // Five stands for the four fixed lists plus "Ticker Lists". With two pages that makes seven
    // entries: one fixed list, the two pages, three more fixed lists, and "Ticker Lists" last.
    ASSERT_EQ(titles.size(), 5u + myNews->pageHeaders()->size());
    ASSERT_EQ(myNews->pageHeaders()->size(), 2u);
    EXPECT_EQ(titles[1], (*myNews->pageHeaders())[0].title);
    EXPECT_EQ(titles[2], (*myNews->pageHeaders())[1].title);
    EXPECT_EQ(titles.back(), "Ticker Lists");
    // The tree holds the ticker list model's own root node, so whatever that model loads into it
    // shows up here as well.
    EXPECT_EQ(myNews->myNewsNode()->childNodes().back(), tickers->tickerListNode());

    const auto before = myNews->myNewsNode()->childNodes();
    // model has a "My News" of its own that asks for pages too, so the count is compared with this
    // starting value and not with a fixed number.
    const auto sent = countContaining(lists_->listRequests(), "MY_PAGES");
    myNews->myNewsNode()->refresh(true);  // forced: asks the service again
    // Loading must already be reported when refresh() returns; otherwise the wait for its end
    // could succeed before the reload had begun.
    EXPECT_TRUE(myNews->isLoading());
    ASSERT_TRUE(news_test::waitFor([&] { return !myNews->isLoading(); }));
    EXPECT_EQ(countContaining(lists_->listRequests(), "MY_PAGES"), sent + 1);
    EXPECT_EQ(myNews->myNewsNode()->childNodes(), before);  // the same objects, so screens keep theirs
}

TEST_F(MyNewsTest, AFailedLoadKeepsTheNodesAndIsTriedAgainWhenTheTransportStarts) {
    ASSERT_TRUE(login());
    lists_->setMode(testgateway::NewsServices::Mode::Error);
    auto model = F2NewsModel::create(kOwner, transport_, owner_, nullptr);
    // With no ticker list model there is no fifth fixed entry, hence four nodes after the failure
    // and six once two pages have arrived.
    auto myNews = F2NewsMyNewsModel::create(nullptr, model->provider, transport_);
    ASSERT_TRUE(news_test::waitFor([&] { return myNews->downloadError().has_value(); }));
    EXPECT_EQ(myNews->myNewsNode()->childNodes().size(), 4u);

    // The service has to answer again before the transport start sets off the retry, or the retry
    // would fail as well.
    lists_->setMode(testgateway::NewsServices::Mode::Answer);
    transportStartsRunning();
    ASSERT_TRUE(news_test::waitFor([&] { return myNews->hasData() && !myNews->isLoading(); }));
    // A successful load clears the error left by the failed one.
    EXPECT_FALSE(myNews->downloadError());
    const auto before = myNews->myNewsNode()->childNodes();
    ASSERT_EQ(before.size(), 6u);  // two pages among the fixed lists

    // Once pages are shown, a forced load the service refuses leaves them as they are.
    lists_->setMode(testgateway::NewsServices::Mode::Error);
    const auto sent = countContaining(lists_->listRequests(), "MY_PAGES");
    myNews->myNewsNode()->refresh(true);
    ASSERT_TRUE(news_test::waitFor([&] { return !myNews->isLoading(); }));
    EXPECT_EQ(countContaining(lists_->listRequests(), "MY_PAGES"), sent + 1);
    EXPECT_EQ(myNews->myNewsNode()->childNodes(), before);
    // The headers survive the refused load along with the nodes, so title 1 and header 0 still
    // name the same page.
    EXPECT_EQ(titlesOf(*myNews->myNewsNode())[1], (*myNews->pageHeaders())[0].title);
}

TEST_F(MyNewsTest, TickerListsLoadSourcesAtOnceAndTheirListsWhenOpened) {
    // The sources load without any refresh, so their service has to be in place before the model
    // is created.
    auto pramble = testgateway::PrambleServices::install(*gateway_);
    ASSERT_TRUE(login());
    auto model = tickerLists();
    const auto root = model->tickerListNode();
    // Until the sources arrive the root has the code "tickerlists"; afterwards its item has the
    // name "Ticker List" and the code "tickerlist".
    EXPECT_EQ(root->prambleItem()->code(), std::optional<std::string>("tickerlists"));
    ASSERT_TRUE(news_test::waitFor([&] { return root->childNodes().size() == 3; }));
    EXPECT_EQ(titlesOf(*root), (std::vector<std::string>{"Equity Indices", "My Lists", "Sectors"}));
    EXPECT_EQ(root->prambleItem()->name(), std::optional<std::string>("Ticker List"));
    EXPECT_EQ(root->prambleItem()->code(), std::optional<std::string>("tickerlist"));
    // In these tests state 0 is a node at rest, 1 one whose request is out, and 2 one with an
    // empty message to show.
    EXPECT_EQ(root->state(), 0u);
    // Names of lists become known when their source is opened. The same lookup gives "Europe"
    // further down, once indices has loaded.
    EXPECT_FALSE(model->lookupNameForPrambleItemCode("IDX:2"));

    // Opening the built root asks nothing.
    const auto sent = pramble->requests().size();
    root->refresh(false);
    ASSERT_TRUE(news_test::waitFor([&] { return isQuiet(); }));
    EXPECT_EQ(pramble->requests().size(), sent);

    // The static cast checks nothing at run time, so it relies on the root's children having been
    // created as F2NewsPrambleItemNode.
    auto indices = std::static_pointer_cast<F2NewsPrambleItemNode>(root->childNodes()[0]);
    EXPECT_TRUE(model->nodeIsASourceNode(*indices));
    EXPECT_FALSE(model->nodeIsASourceNode(*root));
    indices->refresh(false);
    EXPECT_EQ(indices->state(), 1u);
    ASSERT_TRUE(news_test::waitFor([&] { return indices->childNodes().size() == 3; }));
    EXPECT_EQ(titlesOf(*indices), (std::vector<std::string>{"Major US", "Europe", "Asia Pacific"}));
    EXPECT_EQ(indices->state(), 0u);
    EXPECT_EQ(model->lookupNameForPrambleItemCode("IDX:2"), std::optional<std::string>("Europe"));
    EXPECT_FALSE(model->lookupNameForPrambleItemCode("IDX"));  // a source's own code
    // Each list is a news search on that ticker list with the default sort.
    const auto* id = indices->childNodes()[1]->articleListIdOrNull();
    ASSERT_TRUE(id);
    EXPECT_TRUE(F2NewsArticleListId::F2ArticleListIdIsANewsSearch(*id));
    // Turns the id back into search parameters to reach the ticker list inside. Child 1 is
    // "Europe", so the code must be IDX:2, the same pair the name lookup gave.
    auto parameters = F2NewsSearchParameters::createFromArticleList(*id, std::nullopt, std::nullopt);
    ASSERT_TRUE(parameters && parameters->tickerList());
    EXPECT_EQ(parameters->tickerList()->code(), std::optional<std::string>("IDX:2"));

    // A forced refresh asks again and keeps the same list nodes.
    const auto europe = indices->childNodes()[1];
    const auto asked = pramble->requests().size();
    indices->refresh(true);
    EXPECT_EQ(indices->state(), 1u);
    // Waits for a request beyond those already counted as well as for rest, so a refresh served
    // without asking the service would not pass.
    ASSERT_TRUE(news_test::waitFor([&] { return pramble->requests().size() > asked && indices->state() == 0u; }));
    EXPECT_EQ(indices->childNodes()[1], europe);

    // A source without lists shows its empty state.
    auto sectors = std::static_pointer_cast<F2NewsPrambleItemNode>(root->childNodes()[2]);
    sectors->refresh(false);
    ASSERT_TRUE(news_test::waitFor([&] { return sectors->state() == 2u; }));
    EXPECT_EQ(sectors->emptyMessage(), std::optional<std::string>(F2NewsTickerListModel::kNoTickerListsMessage));
}

TEST_F(MyNewsTest, TickerListSourcesThatFailWithNoneHeldSayItInsteadOfLoadingForEver) {
    // No list service on this gateway: every request fails.
    ASSERT_TRUE(login());
    auto model = tickerLists();
    const auto root = model->tickerListNode();
    // Nobody refreshes the root here: the model's own first load fails, and that alone has to move
    // the root to state 2 with a message.
    ASSERT_TRUE(news_test::waitFor([&] { return root->state() == 2u; }));
    EXPECT_EQ(root->emptyMessage(), std::optional<std::string>(F2NewsTickerListModel::kNoSourcesMessage));
    EXPECT_TRUE(root->childNodes().empty());

    // The next transport start asks again.
    auto pramble = testgateway::PrambleServices::install(*gateway_);
    transportStartsRunning();
    ASSERT_TRUE(news_test::waitFor([&] { return root->childNodes().size() == 3; }));
    EXPECT_EQ(root->state(), 0u);
}

}  // namespace

/*
 * Checks the tree of news nodes: when two nodes count as equal, how changes merge into the
 * children and reach observers, how the taxonomy is put together, and how the topics node fills
 * itself from the list service. The first tests build small trees in memory and pump the main run
 * loop, because update notices come on a later pass while refresh notices come within the call.
 * The topics tests sign in to a test gateway and wait for loads, failures and reconnections.
 * Object identity matters throughout: where a new child equals an old one the old object stays, so
 * whoever holds or observes it is not cut off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/NewsNodes/F2NewsTopicsNode.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/news/NewsListServices.h"
#include "tests/news/NewsTestSupport.h"

namespace {

using platform::Value;

struct NodeEar : platform::Object, F2NewsNodeObserver {
    int updates = 0;
    int refreshes = 0;
    void nodeDidUpdate(F2NewsNode&) override { ++updates; }
    void nodeWillRefresh(F2NewsNode&) override { ++refreshes; }
};

// The smallest list id the tests need. Two ids made from the same type are equal, which is how
// differently titled nodes come to share a list.
Value listId(const char* type) { return Value::dictionary({{"articleListType", type}}); }

// isEqualToNode() is answered by the receiver and is not symmetric, so each row says which node is
// asked. The recently-read node accepts the generic list, but the generic list does not accept the
// recently-read node.
TEST(NewsBrowseTree, EqualityOfNodeKinds) {
    const auto recent = F2NewsNodeRecentlyRead::nodeWithTitle(std::string("Recently Read"),
                                                              listId(F2NewsArticleListId::F2NewsArticleListIdRecentType));
    const auto genericRecent = F2NewsNodeArticleList::nodeWithTitle(
        std::string("Other"),
        Value::dictionary({{"articleListType", F2NewsArticleListId::F2NewsGenericArticleListIdType}, {"requestType", 10}}));
    const auto plainA = F2NewsNode::nodeWithTitle(std::string("A"));
    // listA shares only its title with plainA and only its list id with listB. Being equal to both
    // shows that two list nodes go by id, while a list and a plain node go by title.
    const auto listA = F2NewsNodeArticleList::nodeWithTitle(std::string("A"), listId("X"));
    const auto listB = F2NewsNodeArticleList::nodeWithTitle(std::string("B"), listId("X"));
    // A missing title matches nothing, not even another missing title; otherwise unrelated
    // untitled nodes would be merged.
    const auto untitled = F2NewsNode::nodeWithTitle(std::nullopt);
    const struct {
        const char* name;
        std::shared_ptr<F2NewsNode> receiver, argument;
        bool equal;
    } cases[] = {
        {"same title", plainA, F2NewsNodeGroup::nodeWithTitle(std::string("A")), true},
        {"untitled", untitled, F2NewsNode::nodeWithTitle(std::nullopt), false},
        {"list and plain, list asked", listA, plainA, true},
        {"list and plain, plain asked", plainA, listA, true},
        {"same list id, other titles", listA, listB, true},
        {"recently read against generic RECENT", recent, genericRecent, true},
        {"generic RECENT against recently read", genericRecent, recent, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.receiver->isEqualToNode(*c.argument), c.equal);
    }
}

TEST(NewsBrowseTree, ChangesCoalesceAndEqualNodesAreKept) {
    auto root = F2NewsNode::nodeWithTitle(std::string("News"));
    auto group = F2NewsNodeGroup::nodeWithTitle(std::string("Browse"));
    auto leaf = F2NewsNode::nodeWithTitle(std::string("Leaf"));
    root->appendChild(group);
    group->appendChild(leaf);
    // Delivers the notices caused by building the tree, so the observers added next count from
    // zero.
    platform::RunLoop::main().pump();
    auto rootEar = std::make_shared<NodeEar>();
    auto leafEar = std::make_shared<NodeEar>();
    root->addObserver(rootEar);
    leaf->addObserver(leafEar);
    // Ten changes before the loop runs again must give one notice, not ten.
    for (int i = 0; i < 10; ++i) leaf->appendChild(F2NewsNode::nodeWithTitle("child " + std::to_string(i)));
    EXPECT_EQ(leafEar->updates, 0);  // told on a later pass
    platform::RunLoop::main().pump();
    EXPECT_EQ(leafEar->updates, 1);
    // The change was made two levels further down, so a notice also travels up through the
    // parents, and it is merged there too.
    EXPECT_EQ(rootEar->updates, 1);

    // The same object again, an equal one prepended: nothing changes.
    const auto first = leaf->childNodes()[0];
    leaf->appendChild(first);
    // prependChild() returns the node that is really in the tree. Here that is the old "child 3",
    // still at index 3 and not moved to the front.
    EXPECT_EQ(leaf->prependChild(F2NewsNode::nodeWithTitle(std::string("child 3"))), leaf->childNodes()[3]);
    EXPECT_EQ(leaf->childNodes().size(), 10u);
    // Replacing keeps the equal old node (and its observers), with the new one's children.
    auto newChild = F2NewsNode::nodeWithTitle(std::string("child 0"));
    // Gives the replacement something that the old node lacks, so the test can see the children
    // being handed over.
    newChild->appendChild(F2NewsNode::nodeWithTitle(std::string("grandchild")));
    leaf->replaceChildNodesWith({newChild, F2NewsNode::nodeWithTitle(std::string("new"))});
    ASSERT_EQ(leaf->childNodes().size(), 2u);
    EXPECT_EQ(leaf->childNodes()[0], first);
    ASSERT_EQ(first->childNodes().size(), 1u);
    // The grandchild was first attached to newChild, which is not kept; its parent link has to
    // follow it to the surviving node.
    EXPECT_EQ(first->childNodes()[0]->parentNode(), first);

    // Depth: groups add no level; the path runs from the receiver down.
    EXPECT_EQ(leaf->depth(), 1u);
    // The root is at 0, the group adds nothing, the leaf is at 1 and its child at 2.
    EXPECT_EQ(first->depth(), 2u);
    auto path = root->pathToNode(first);
    ASSERT_TRUE(path);
    // Root, Browse, Leaf and "child 0": the group counts as a step of the path although it adds no
    // depth.
    EXPECT_EQ(path->size(), 4u);
    EXPECT_FALSE(root->pathToNode(F2NewsNode::nodeWithTitle(std::string("elsewhere"))));

    // Refresh descends into groups only.
    auto groupEar = std::make_shared<NodeEar>();
    group->addObserver(groupEar);
    root->refresh(false);
    // Checked without pumping, as refresh notices are given during the call. The leaf hangs under
    // the group but is no group itself, so it hears nothing.
    EXPECT_EQ(groupEar->refreshes, 1);
    EXPECT_EQ(leafEar->refreshes, 0);

    // Clears what the replacement above left pending before the next observer is added.
    platform::RunLoop::main().pump();
    auto emptyEar = std::make_shared<NodeEar>();
    auto empty = F2NewsNode::nodeWithTitle(std::string("empty"));
    empty->addObserver(emptyEar);
    empty->removeAllChildNodes();
    platform::RunLoop::main().pump();
    // Removing children from a node that has none is no change, so even a pumped loop brings no
    // notice.
    EXPECT_EQ(emptyEar->updates, 0);
}

// Observers are told the last added first; a temporary node made by its own class is left out of
// the listing that ignores them, its children not.
TEST(NewsBrowseTree, ObserversHearTheLastAddedFirstAndTemporaryNodesAreLeftOut) {
    // All ears write into one shared list, which shows the order between them as separate counters
    // could not. The list is declared before the ears and so outlives them.
    struct OrderEar : platform::Object, F2NewsNodeObserver {
        OrderEar(std::vector<std::string>& heard, std::string name) : heard(heard), name(std::move(name)) {}
        void nodeDidUpdate(F2NewsNode&) override { heard.push_back("update " + name); }
        void nodeWillRefresh(F2NewsNode&) override { heard.push_back("refresh " + name); }
        std::vector<std::string>& heard;
        std::string name;
    };
    std::vector<std::string> heard;
    auto node = F2NewsNode::nodeWithTitle(std::string("Node"));
    std::vector<std::shared_ptr<OrderEar>> ears;
    for (const char* name : {"first", "second", "third"}) {
        ears.push_back(std::make_shared<OrderEar>(heard, name));
        node->addObserver(ears.back());
    }
    // Adding the same observer again neither doubles its notices nor moves it to the front:
    // "first" is still heard once, and last.
    node->addObserver(ears[0]);  // once only
    node->appendChild(F2NewsNode::nodeWithTitle(std::string("child")));
    platform::RunLoop::main().pump();
    // No pump follows: the refresh lines are already in the list when the call returns.
    node->refresh(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"update third", "update second", "update first", "refresh third", "refresh second",
                                                "refresh first"}));

    auto root = F2NewsNode::nodeWithTitle(std::string("Root"));
    std::shared_ptr<F2NewsNode> temporary = F2NewsNodeTmp::nodeWithTitle(std::string("Tmp"), listId("T"));
    auto inner = F2NewsNode::nodeWithTitle(std::string("Inner"));
    root->appendChild(temporary);
    temporary->appendChild(inner);
    EXPECT_TRUE(temporary->isTemporary());
    // The temporary node drops out but the walk still goes through it, so Inner is listed without
    // its parent. With false, the parent comes before its child.
    EXPECT_EQ(root->allChildNodesIgnoringTempNodes(true), (std::vector<std::shared_ptr<F2NewsNode>>{inner}));
    EXPECT_EQ(root->allChildNodesIgnoringTempNodes(false), (std::vector<std::shared_ptr<F2NewsNode>>{temporary, inner}));
}

TEST(NewsBrowseTree, TaxonomyAndTheShallowestListNode) {
    // The pad layout has one more entry at the top, so both layouts are built from the same parts
    // and compared.
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        auto ww = F2NewsNodeArticleList::nodeWithTitle(std::string("Worldwide"), F2NewsArticleListId::F2ArticleListIdForTopCategory("WW"));
        auto topics = F2NewsNode::nodeWithTitle(std::string("Topics"));
        // The same list deeper in the tree: the Browse one (depth 1) wins.
        topics->appendChild(
            F2NewsNodeArticleList::nodeWithTitle(std::string("Deep"), F2NewsArticleListId::F2ArticleListIdForTopCategory("WW")));
        auto root = F2NewsTaxonomy(topics, F2NewsNodeGroup::nodeWithTitle(std::string("My News")),
                                   F2NewsNodeGroup::nodeWithTitle(std::string("Saved Searches")),
                                   F2NewsNodeGroup::nodeWithTitle(std::string("Terminal Saved Searches")), ww,
                                   F2NewsNode::nodeWithTitle(std::string("News Search")),
                                   F2NewsNodeArticleList::nodeWithTitle(std::string("Most Read"), listId("R")), pad);
        std::vector<std::string> titles;
        for (const auto& child : root->childNodes()) titles.push_back(child->title().value_or(""));
        std::vector<std::string> expected{"Browse", "My News", "Saved Searches", "Terminal Saved Searches"};
        // News Search comes first on the pad, which moves Browse from index 0 to 1; the lookup of
        // browse below allows for that.
        if (pad) expected.insert(expected.begin(), "News Search");
        EXPECT_EQ(titles, expected);
        const auto& browse = root->childNodes()[pad ? 1 : 0];
        ASSERT_EQ(browse->childNodes().size(), 4u);
        EXPECT_EQ(browse->childNodes()[2]->title(), std::optional<std::string>("Velotake"));
        // Compared by object, not with isEqualToNode(): the "Deep" node has the same list id and
        // would count as equal.
        EXPECT_EQ(root->articleListNodeWithId(F2NewsArticleListId::F2ArticleListIdForTopCategory("WW")), ww);
    }
}

class TopicsNodeTest : public news_test::NewsGatewayScenario {};

TEST_F(TopicsNodeTest, TopicsComeFromTheServiceAndReuseTheirNodes) {
    auto shared = testgateway::SharedRequestServices::install(*gateway_);
    auto lists = testgateway::NewsListServices::install(*gateway_, services_, shared, nullptr);
    ASSERT_TRUE(login());
    auto model = F2NewsModel::create(kOwner, transport_, owner_, nullptr);
    // A node of the test's own beside the model's. Creating it is enough to start the load; the
    // test only waits for the children.
    auto topics = F2NewsTopicsNode::create(model->provider, transport_);
    ASSERT_TRUE(news_test::waitFor([&] { return topics->childNodes().size() == 3; }));
    std::vector<std::string> titles;
    for (const auto& child : topics->childNodes()) titles.push_back(child->title().value_or(""));
    EXPECT_EQ(titles, (std::vector<std::string>{"Markets", "Technology", "World"}));
    ASSERT_EQ(topics->childNodes()[0]->childNodes().size(), 2u);  // the spacer is left out
    EXPECT_TRUE(topics->childNodes()[0]->articleListIdOrNull());   // a selectable parent
    // Held so that the next steps can tell whether this very object survives a new set of
    // categories.
    const auto markets = topics->childNodes()[0];

    // A second load keeps the nodes the screens hold.
    F2NewsTopicsNode::parentNodeReplaceChildrenWithCategories(
        *topics, {F2NewsTopCategory{std::string("Markets renamed"), std::string("MARKETS"), false, std::nullopt}});
    // Technology and World are not in the new set, so they are gone; only a node with a matching
    // category is kept.
    ASSERT_EQ(topics->childNodes().size(), 1u);
    // The old node is recognised although its title has changed, and the new title is written into
    // it.
    EXPECT_EQ(topics->childNodes()[0], markets);
    EXPECT_EQ(markets->title(), std::optional<std::string>("Markets renamed"));
    EXPECT_EQ(markets->childNodes().size(), 2u);  // no child categories: its own kept

    // An untitled category matches no old node: it does not take over an untitled one and its children.
    const F2NewsTopCategory untitled{std::nullopt, std::nullopt, false, std::nullopt};
    // The same untitled category with one child, so that the plain one loaded next would have
    // something to take over by mistake.
    auto withChild = untitled;
    withChild.childCategories = std::vector<F2NewsTopCategory>{{std::string("Child"), std::string("CHILD"), false, std::nullopt}};
    F2NewsTopicsNode::parentNodeReplaceChildrenWithCategories(*topics, {withChild});
    ASSERT_EQ(topics->childNodes().size(), 1u);
    const auto oldUntitled = topics->childNodes()[0];
    ASSERT_EQ(oldUntitled->childNodes().size(), 1u);
    F2NewsTopicsNode::parentNodeReplaceChildrenWithCategories(*topics, {untitled});
    ASSERT_EQ(topics->childNodes().size(), 1u);
    // oldUntitled still holds the old node, so its address cannot be reused and a different
    // pointer really means a new node.
    EXPECT_NE(topics->childNodes()[0], oldUntitled);
    // Unlike Markets, which kept its children when the category named none, this node is new and
    // has none to keep.
    EXPECT_TRUE(topics->childNodes()[0]->childNodes().empty());
}

TEST_F(TopicsNodeTest, AFailedLoadIsTriedAgainWhenTheTransportStarts) {
    auto shared = testgateway::SharedRequestServices::install(*gateway_);
    auto lists = testgateway::NewsListServices::install(*gateway_, services_, shared, nullptr);
    ASSERT_TRUE(login());
    // Set after the sign-in and before the model exists, so the login is not disturbed and the
    // very first load fails.
    lists->setMode(testgateway::NewsServices::Mode::Error);
    // The failure is logged as an error.
    struct Lines {
        std::mutex mutex;  // guards errors
        std::vector<std::string> errors;
    };
    auto lines = std::make_shared<Lines>();
    // Reset, configuration and tap are all in place before the model is created, so the line about
    // the first failure cannot be missed.
    kxConsole_resetForTesting();
    Value log = Value::dictionary();
    log["stdoutLevel"] = "ERROR";
    log["logfileLevel"] = "NONE";
    kxConsole_overrideConfig(Value::dictionary({{"NEWS", log}}));
    // The tap holds its own share of lines, so a log line arriving late never writes to a
    // destroyed object. The lock covers lines logged from other threads.
    kxConsole_installTap([lines](LogLevelType level, const std::string& text) {
        if (level != LogLevelType::ERROR || text.find("Failed to download My Pages: ") == std::string::npos) return;
        std::lock_guard guard(lines->mutex);
        lines->errors.push_back(text);
    });
    auto model = F2NewsModel::create(kOwner, transport_, owner_, nullptr);
    auto topics = model->topicsNode;
    ASSERT_TRUE(news_test::waitFor([&] { return topics->downloadError().has_value(); }));
    EXPECT_TRUE(topics->childNodes().empty());
    // A failed node goes on watching the transport; this is what makes it load again when the line
    // comes back.
    EXPECT_TRUE(topics->isObservingConnectivity());
    // The result is kept and checked further down, so that the tap is removed and the console
    // reset even when the line never came.
    const bool logged = news_test::waitFor([&] {
        std::lock_guard guard(lines->mutex);
        return !lines->errors.empty();
    });
    kxConsole_installTap(KXConsoleTap());
    kxConsole_resetForTesting();
    EXPECT_TRUE(logged);

    // The transport running again (the gateway dropped the session and it reconnected) loads again.
    lists->setMode(testgateway::NewsServices::Mode::Answer);
    // The service answers again before the session is dropped, so the load started by the
    // reconnection succeeds.
    gateway_->closeSessions();
    ASSERT_TRUE(news_test::waitFor([&] { return topics->childNodes().size() == 3; }));
    EXPECT_FALSE(topics->downloadError());

    // Without a failure a transport start loads nothing: no request, and no answer from the copy
    // the last load kept either (that would rebuild the children, and the node would say so).
    auto ear = std::make_shared<NodeEar>();
    topics->addObserver(ear);
    // The reload may still have notices on the way. Waiting for quiet before setting the count to
    // 0 keeps them out of the final check.
    ASSERT_TRUE(news_test::waitFor([&] { return isQuiet(); }));
    ear->updates = 0;
    const auto sent = lists->listRequests().size();
    // Called directly instead of dropping the session again, so no sign-in traffic mixes with the
    // counts.
    topics->runningStateDidStart();
    ASSERT_TRUE(news_test::waitFor([&] { return isQuiet(); }));
    // The request count alone would miss an answer taken from a kept copy; a rebuild from that
    // copy would show here as an update.
    EXPECT_EQ(ear->updates, 0);
    EXPECT_EQ(lists->listRequests().size(), sent);
}

}  // namespace

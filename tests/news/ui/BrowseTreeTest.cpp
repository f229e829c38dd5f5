/*
 * Checks how a tree of news nodes becomes sections and rows on phone and tablet, and what happens
 * when a row is tapped, deleted or marked from outside. One set of tests builds small trees by
 * hand and serves them through a fake app; the other loads the taxonomy through the news model and
 * has to wait for its topics. In both, a screen goes into an app stack, the harness shows that
 * stack, and pumping lets deferred rebuilds finish before anything is read. Segues that log their
 * requests tell which detail screens were asked for. Shared hooks, such as the segues and the
 * search maker, are put back by the tests that set them directly.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/NewsNodes/F2NewsTopicsNode.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/HeadlineList/Browse/F2NewsNodeViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsPageHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Views/F2NewsNodeCell.h"
#include "src/news/ui/Slots/F2NewsAppAccess.h"
#include "src/news/ui/Slots/F2NewsModalSearchSlot.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "tests/news/ui/NewsScreenTestSupport.h"
#include "tests/news/ui/NewsUITestSupport.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"

using namespace news_ui_test;
using platform::ui::IndexPath;

namespace {

// The kind of node decides its place in the tree: a plain one is a row, a group heads a section, a
// list brings its descendants along as indented rows, and a temporary one is left out until its
// list is expanded.
std::shared_ptr<F2NewsNode> plain(const std::string& title) { return F2NewsNode::nodeWithTitle(title); }
std::shared_ptr<F2NewsNode> group(const std::string& title) { return F2NewsNodeGroup::nodeWithTitle(title); }
// The title doubles as the query, which lets FakeNewsApp find a saved search by comparing the
// query with the titles.
std::shared_ptr<F2NewsNode> list(const std::string& title) {
    return F2NewsNodeArticleList::nodeWithTitle(title, platform::Value::dictionary({{"query", platform::Value(title)}}));
}
std::shared_ptr<F2NewsNode> tmp(const std::string& title) {
    return std::make_shared<F2NewsNodeTmp>(title, platform::Value::dictionary({{"query", platform::Value(title)}}));
}

// The News app as the tree reads it: a search node and a saved-search group; removals written down.
class FakeNewsApp : public F2NewsAppAccess {
public:
    std::shared_ptr<F2NewsProvider> provider() const override { return nullptr; }
    std::shared_ptr<F2NewsNode> taxonomy() const override { return root; }
    std::shared_ptr<F2NewsNode> nseNode() const override { return nse; }
    std::shared_ptr<F2NewsNode> savedSearchesNode() const override { return saved; }
    // A query that is not a string counts as an empty one. The request is logged even when no
    // child has that title, so the log shows what the screen asked for, not what was found.
    void removeSavedSearchWithQuery(const platform::Value& query) override {
        removed.push_back((query.string() ? *query.string() : std::string()));
        for (const auto& child : saved->childNodes())
            if (child->title() == (query.string() ? *query.string() : std::string())) {
                // The loop ends right after the removal: it takes one match at most, and does not
                // walk on through children that have just changed.
                saved->removeChildNode(child);
                break;
            }
    }
    std::shared_ptr<F2NewsNode> root = plain("News");
    // Its title is the key under which tests register the detail screen of the news search.
    std::shared_ptr<F2NewsNode> nse = list("News Search");
    std::shared_ptr<F2NewsNode> saved = group("Saved Searches");
    std::vector<std::string> removed;
};

// A phone tree that counts its reloads.
class CountingTree : public F2NewsNodeViewControllerPhone {
public:
    using F2NewsNodeViewControllerPhone::F2NewsNodeViewControllerPhone;
    // Counts the call and still does the real reload, so the sections can be checked along with
    // the number.
    void reloadData() override {
        ++reloads;
        F2NewsNodeViewControllerPhone::reloadData();
    }
    int reloads = 0;
};

// A search that writes down when it is shown.
class RecordingSearch : public F2NewsModalSearchSlot {
public:
    void showNewSearch() override { ++shown; }
    // Stays true after the first showing, since nothing here counts a search as closed.
    bool isActive() const override { return shown > 0; }
    void refresh(bool) override {}
    int shown = 0;
};

// The section index is not checked, so tests assert the number of sections first where it is in
// doubt. A node without a title gives an empty string.
std::vector<std::string> rowTitles(const F2NewsNodeViewController& screen, std::size_t section) {
    std::vector<std::string> titles;
    for (const auto& node : screen.sections()[section]->nodes()) titles.push_back(node->title().value_or(""));
    return titles;
}

class BrowseTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell_frame_test::setStoredUser(4242, 7);
        context = F2UserContext::create({});
        app = std::make_shared<shell_frame_test::TestApp>(context, "News");
    }
    // Puts the screen into the app's stack and shows the stack rather than the screen, so that
    // whatever a tap pushes later is on display too. A second call replaces the earlier screen.
    std::shared_ptr<F2NewsNodeViewController> show(const std::shared_ptr<F2NewsNode>& node) {
        auto screen = F2NewsNodeViewController::controllerWithUserContext(context, newsApp, node);
        auto stack = app->appStack();
        stack->setViewController(screen, false);
        harness.show(stack);
        harness.pump();
        return screen;
    }
    // On the phone, details are pushed onto this same side, so this returns the detail after a tap
    // and the tree again after a pop.
    std::shared_ptr<platform::ui::ViewController> top() { return app->appStack()->topViewControllerForContext(F2AppStackContextMaster); }

    // Members are destroyed in reverse order, so the harness, declared first, outlives the
    // context, the app and the segues below it.
    testing_support::ScreenHarness harness{testing_support::ScreenHarness::Options::phone()};
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<shell_frame_test::TestApp> app;
    std::shared_ptr<FakeNewsApp> newsApp = std::make_shared<FakeNewsApp>();
    // Tests register detail screens by node title in its details and read its log of requests,
    // with entries like "detail Topics". A title without an entry has no detail screen.
    NewsSeguesScope segues;
};

}  // namespace

// The tree is X, G1 (A, B), an empty G2, L (L1 with L1a, T with Tchild) and G3 (C). That makes
// three sections: X before the first group and therefore without a heading, then G1, then G3. G2
// is dropped, which is why L lands in the section of G1.
TEST_F(BrowseTreeTest, GroupsHeadSectionsAndListNodesCarryTheirDescendantsIndented) {
    auto root = plain("Root");
    auto g1 = group("G1"), g2 = group("G2"), g3 = group("G3"), l = list("L");
    root->appendChild(plain("X"));
    root->appendChild(g1);
    g1->appendChild(list("A"));
    g1->appendChild(list("B"));
    root->appendChild(g2);
    root->appendChild(l);
    auto l1 = l->appendChild(list("L1"));
    l1->appendChild(list("L1a"));
    // While T is hidden its child keeps its own depth: Tchild is at level 2, as if the row of T at
    // level 1 were there.
    auto hidden = l->appendChild(tmp("T"));
    hidden->appendChild(list("Tchild"));
    root->appendChild(g3);
    g3->appendChild(list("C"));
    auto screen = show(root);

    ASSERT_EQ(screen->sections().size(), 3u);
    EXPECT_FALSE(screen->sections()[0]->group());
    EXPECT_EQ(rowTitles(*screen, 0), (std::vector<std::string>{"X"}));
    EXPECT_EQ(rowTitles(*screen, 1), (std::vector<std::string>{"A", "B", "L", "L1", "L1a", "Tchild"}))
        << "the empty group adds nothing; the list node joins the section before it with its descendants, a "
           "temporary one only through its children";
    EXPECT_EQ(rowTitles(*screen, 2), (std::vector<std::string>{"C"}));
    auto table = screen->tableView();
    EXPECT_EQ(screen->titleForHeader(*table, 0), std::nullopt);
    EXPECT_EQ(screen->titleForHeader(*table, 1), std::optional<std::string>("G1"));
    // The rows as the table draws them: indented ones in a darker grey with a lighter hairline,
    // the others in the table's colours.
    auto drawnAsLevel = [&](std::size_t row, int level) {
        auto cell = std::dynamic_pointer_cast<F2NewsNodeCell>(table->cellForRow(IndexPath::forRow(row, 1)));
        // A failed assertion leaves only this lambda; the test goes on with the next row, hence
        // the row number in each message.
        ASSERT_TRUE(cell) << "row " << row;
        EXPECT_EQ(cell->indentationLevel(), level) << "row " << row;
        // The grey does not deepen with the level: levels 1 and 2 share one shade, and only level
        // 0 takes the table's colours.
        const auto background = level ? std::optional(platform::ui::Color::white(0.145)) : table->cellBackgroundColor;
        const auto etched = level ? std::optional(platform::ui::Color::white(0.2)) : table->cellEtchedColor;
        EXPECT_EQ(cell->backgroundImageView()->backgroundColor(), background) << "row " << row;
        EXPECT_EQ(cell->etchedView()->backgroundColor(), etched) << "row " << row;
    };
    // The rows are A, L, L1, L1a and Tchild. L itself is at level 0 although it stands under the
    // heading of another group.
    const struct {
        std::size_t row;
        int level;
    } levels[] = {{0, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 2}};
    for (const auto& c : levels) drawnAsLevel(c.row, c.level);
    auto x = screen->cellForRow(*table, IndexPath::forRow(0, 0));
    EXPECT_EQ(x->accessoryType(), platform::ui::TableViewCellAccessoryType::None) << "a leaf opens nothing deeper";
    // The section has six rows, so row 9 is past its end and gives null instead of failing.
    EXPECT_FALSE(screen->nodeAt(IndexPath::forRow(9, 1)));

    // Expanding takes effect without a pump. T enters at row 5, between L1a at row 4 and Tchild,
    // which moves to row 6.
    screen->expandNode(l);
    EXPECT_EQ(rowTitles(*screen, 1), (std::vector<std::string>{"A", "B", "L", "L1", "L1a", "T", "Tchild"}))
        << "expanded, the temporary node is a row too";
    ASSERT_TRUE(screen->indexPathOfNode(*hidden));
    EXPECT_EQ(*screen->indexPathOfNode(*hidden), IndexPath::forRow(5, 1));
    screen->collapseNode(l);
    // Rebuilt by hand here, so the six rows are back without waiting for the deferred rebuild.
    screen->generateSections();
    EXPECT_EQ(rowTitles(*screen, 1).size(), 6u);

    // The tree refills: every row is now at level 0, drawn in cells that were indented before.
    l->removeChildNode(l1);
    l->removeChildNode(hidden);
    // Removing L1 and T has taken away three rows (L1, L1a and Tchild) and these add three, so the
    // count stays six. L moves from row 2 to row 5, and rows 3 to 5, indented before, must now
    // lose their level and grey.
    for (const char* title : {"D", "E", "F"}) g1->appendChild(list(title));
    harness.pump();
    harness.pump();
    ASSERT_EQ(rowTitles(*screen, 1), (std::vector<std::string>{"A", "B", "D", "E", "F", "L"}));
    for (std::size_t row = 0; row < 6; ++row) drawnAsLevel(row, 0);
}

// Covers the three outcomes of a tap: Worldwide has a detail screen, Topics has none but has a
// child, and Nowhere has neither.
TEST_F(BrowseTreeTest, ChoosingARowOpensItsDetailOrADeeperTree) {
    auto root = plain("News");
    auto browse = group("Browse");
    root->appendChild(browse);
    auto ww = browse->appendChild(list("Worldwide"));
    auto topics = browse->appendChild(plain("Topics"));
    topics->appendChild(list("Technology"));
    browse->appendChild(plain("Nowhere"));
    auto detail = std::make_shared<F2ViewController>(context);
    segues.segues->details["Worldwide"] = detail;
    auto screen = show(root);
    auto table = screen->tableView();
    // Topics has a child, so its row promises something deeper, unlike the leaf X in the test
    // above.
    EXPECT_EQ(screen->cellForRow(*table, IndexPath::forRow(1, 0))->accessoryType(),
              platform::ui::TableViewCellAccessoryType::DisclosureIndicator);

    harness.tap("Topics");
    auto deeper = std::dynamic_pointer_cast<F2NewsNodeViewController>(top());
    ASSERT_TRUE(deeper) << "a node with children and no detail screen opens a tree one level down";
    EXPECT_EQ(deeper->node(), topics);
    EXPECT_EQ(deeper->title(), "Topics");
    // The first tree keeps its selection while the deeper one covers it.
    EXPECT_EQ(screen->selectedNode(), topics);
    // Back to the first tree, whose rows the next tap needs.
    app->appStack()->popViewControllerAnimated(false);
    harness.pump();

    harness.tap("Worldwide");
    EXPECT_EQ(top(), detail) << "a list opens its detail screen (pushed on the phone)";
    ASSERT_TRUE(F2ViewControllerAppStack::stackItem(detail));
    // The detail's stack item carries the title of the tree that opened it.
    EXPECT_EQ(F2ViewControllerAppStack::stackItem(detail)->masterViewTitle(), std::optional<std::string>("News"));
    app->appStack()->popViewControllerAnimated(false);
    harness.pump();

    harness.tap("Nowhere");
    EXPECT_EQ(top(), screen) << "nothing to open";
    // The tapped node becomes the selected one even when there is nothing to open.
    ASSERT_TRUE(screen->selectedNode());
    EXPECT_EQ(screen->selectedNode()->title(), std::optional<std::string>("Nowhere"));
    // Each tap asks for a detail exactly once, and Topics is asked about too: the deeper tree is
    // what the screen falls back on when no detail comes.
    EXPECT_EQ(segues.segues->asked, (std::vector<std::string>{"detail Topics", "detail Worldwide", "detail Nowhere"}));
    (void)ww;
}

TEST_F(BrowseTreeTest, TenUpdatesInOneTurnRebuildOnce) {
    auto root = plain("News");
    auto g = group("Saved");
    root->appendChild(g);
    g->appendChild(list("First"));
    // Built directly, because the factory would not make the counting class; start() is therefore
    // called here by hand.
    auto screen = std::make_shared<CountingTree>(context, newsApp, root);
    screen->start();
    harness.show(screen);
    harness.pump();
    // Showing the screen may already have reloaded it, so the test compares against this number
    // and not against zero.
    const int before = screen->reloads;
    // All ten changes come before the next pump. The first only schedules a rebuild and the others
    // join it, which gives one reload and 1 + 10 = 11 rows.
    for (int i = 0; i < 10; ++i) g->appendChild(list("S" + std::to_string(i)));
    harness.pump();
    harness.pump();
    EXPECT_EQ(screen->reloads, before + 1);
    EXPECT_EQ(screen->sections()[0]->nodes().size(), 11u);
    auto stray = list("Elsewhere");
    // Calls the screen as an updated node would, with a node outside its tree.
    screen->nodeDidUpdate(*stray);
    harness.pump();
    EXPECT_EQ(screen->reloads, before + 1) << "updates of nodes the screen does not show are ignored";
}

TEST_F(BrowseTreeTest, DeletingASavedSearchMovesTheSelection) {
    auto& root = newsApp->root;
    root->appendChild(newsApp->saved);
    for (const char* title : {"Oil", "Gold", "Tin", "Zinc"}) newsApp->saved->appendChild(list(title));
    // News Search needs a detail screen as well: the last deletion leaves no saved search, and the
    // selection falls back on that node.
    for (const char* title : {"Oil", "Gold", "Tin", "Zinc", "News Search"})
        segues.segues->details[title] = std::make_shared<F2ViewController>(context);
    auto screen = show(root);
    auto table = screen->tableView();
    EXPECT_TRUE(screen->canEdit(*table, IndexPath::forRow(0, 0)));
    // Row 7 is past the four saved searches; the screen must answer no rather than look up a node.
    EXPECT_FALSE(screen->canEdit(*table, IndexPath::forRow(7, 0)));

    // Each row number counts in the list left by the cases before it, so their order matters: Oil,
    // Gold, Tin, Zinc loses row 3, then Gold at row 1. That puts Tin at row 1, and finally Oil is
    // alone at row 0.
    struct Case {
        std::size_t row;
        // Tells whether the row to be removed is the one tapped beforehand. If not, nowSelected is
        // tapped and has to stay selected.
        bool selected;
        const char* removed;
        const char* nowSelected;
    };
    // Zinc while Oil is selected -> only removed; Gold selected with Tin after it -> Tin; Tin
    // selected, last -> Oil before it; Oil alone -> News Search.
    const Case cases[] = {
        {3, false, "Zinc", "Oil"}, {1, true, "Gold", "Tin"}, {1, true, "Tin", "Oil"}, {0, true, "Oil", "News Search"}};
    for (const auto& c : cases) {
        // The person opens a search, comes back, swipes a row and confirms the deletion.
        harness.tap(c.selected ? c.removed : c.nowSelected);
        // Going back to the tree does not clear its selection, and the deletion below depends on
        // that.
        app->appStack()->popToRootViewControllerAnimated(false);
        harness.pump();
        // Drops the request made by the tap, so that the log holds only what the deletion itself
        // causes.
        segues.segues->asked.clear();
        const auto path = IndexPath::forRow(c.row, 0);
        table->showDeleteConfirmation(path);
        harness.tap(table->cellForRow(path)->deleteConfirmationButton());
        // Must stop here when the log is empty, since back() on an empty vector is undefined.
        ASSERT_FALSE(newsApp->removed.empty());
        EXPECT_EQ(newsApp->removed.back(), c.removed);
        ASSERT_TRUE(screen->selectedNode());
        EXPECT_EQ(screen->selectedNode()->title(), std::optional<std::string>(c.nowSelected));
        // Deleting the selected search opens the detail of its successor without another tap:
        // removing Gold, for example, asks for "detail Tin" and shows that screen.
        if (c.selected) {
            EXPECT_EQ(segues.segues->asked, (std::vector<std::string>{std::string("detail ") + c.nowSelected}));
            EXPECT_EQ(top(), segues.segues->details[c.nowSelected]);
        } else {
            EXPECT_TRUE(segues.segues->asked.empty()) << "the selection stays; nothing opens";
            EXPECT_EQ(top(), screen);
        }
        // The next case starts from the tree and counts rows in the shortened list, so the detail
        // has to go and the deferred rebuild has to finish first.
        app->appStack()->popToRootViewControllerAnimated(false);
        harness.pump();
        harness.pump();
    }
    EXPECT_TRUE(newsApp->saved->childNodes().empty());
}

// Walks one childless node through its states: 1 shows the loading overlay, 2 replaces it with the
// node's message in the table footer, and 0 takes the footer away again.
TEST_F(BrowseTreeTest, ALoadingNodeShowsTheOverlayAndAnEmptyOneItsMessage) {
    auto node = F2NewsNodeWithState::nodeWithTitle(std::string("Demo Lists"));
    node->setState(1);
    auto screen = show(node);
    EXPECT_TRUE(screen->loadingView()->active());
    EXPECT_TRUE(harness.find(testing_support::ViewQuery::text(F2NewsNodeViewController::kDefaultLoadingMessage)));
    // Set before the state changes, so the rebuild that follows already finds the message.
    node->setEmptyMessage(std::string("No ticker lists in this source"));
    node->setState(2);
    harness.pump();
    harness.pump();
    EXPECT_FALSE(screen->loadingView()->active());
    auto footer = screen->tableView()->tableFooterView();
    ASSERT_TRUE(footer);
    auto label = std::dynamic_pointer_cast<platform::ui::Label>(footer->subviews().front());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "No ticker lists in this source");
    // The label is centred in a height of 44 and rounded down to a whole point: a label 21 high
    // would start at 11, not 11.5.
    EXPECT_EQ(label->frame().origin.y, std::floor((44 - label->frame().size.height) / 2));
    node->setState(0);
    harness.pump();
    harness.pump();
    EXPECT_FALSE(screen->tableView()->tableFooterView());
}

TEST_F(BrowseTreeTest, PhoneSearchBarOpensTheSearchAndTheSearchEntryShowsItAtOnce) {
    // The three lists run in step: index 0 belongs to the first search made and index 1 to the
    // second.
    std::vector<std::shared_ptr<RecordingSearch>> made;
    std::vector<std::shared_ptr<F2NewsSearchParameters>> startedWith;
    std::vector<F2NewsModalSearchSlot::Callbacks> callbacks;
    // The maker holds references to the lists above, so it must be taken out again before they go
    // out of scope.
    F2NewsModalSearchSlot::setMaker([&](const auto&, const auto& parameters, F2NewsModalSearchSlot::Callbacks told) {
        made.push_back(std::make_shared<RecordingSearch>());
        startedWith.push_back(parameters);
        callbacks.push_back(std::move(told));
        return made.back();
    });
    auto screen = std::dynamic_pointer_cast<F2NewsNodeViewControllerPhone>(show(plain("News")));
    ASSERT_TRUE(screen);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->shown, 0) << "opened otherwise, the search waits for a tap on the bar";
    EXPECT_FALSE(startedWith[0]) << "the default search";
    EXPECT_EQ(screen->tableView()->tableHeaderView(), screen->searchBar());
    // A tap on the bar is passed on to the search and the bar's own text field stays idle, so the
    // text is typed into the search and not here.
    harness.tap(screen->searchBar());
    EXPECT_EQ(made[0]->shown, 1);
    EXPECT_FALSE(screen->searchBar()->textField()->isFirstResponder()) << "the bar never takes the keyboard";

    // While the search shows, the bar shows its cancel button.
    callbacks[0].willShowNewsSearch();
    // The recording search does not use the callbacks itself, so the test calls them. The button
    // follows them, not the call to showNewSearch.
    EXPECT_TRUE(screen->searchBar()->showCancelButton());
    callbacks[0].willHideNewsSearch();
    EXPECT_FALSE(screen->searchBar()->showCancelButton());

    // The news search entry: the search with its parameters, at once.
    auto parameters = F2NewsSearchParameters::create();
    // Giving parameters is what makes the search open as soon as the screen appears; without them
    // it waited for a tap.
    auto entry = F2NewsNodeViewControllerPhone::controllerWithUserContext(context, newsApp, plain("News"), parameters);
    app->appStack()->setViewController(entry, false);
    harness.pump();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->shown, 1);
    // Compares pointers: the very object passed to the factory has to reach the maker.
    EXPECT_EQ(startedWith[1], parameters);
    // Ends the references to the local lists and also sets up the last part, where no modal search
    // can be made.
    F2NewsModalSearchSlot::setMaker(nullptr);

    // Without the modal search the bar opens the news search list.
    auto list = std::make_shared<F2ViewController>(context);
    // The bar now asks for the detail of the app's search node, whose title is this key.
    segues.segues->details["News Search"] = list;
    auto plainTree = std::dynamic_pointer_cast<F2NewsNodeViewControllerPhone>(show(plain("News")));
    ASSERT_TRUE(plainTree);
    EXPECT_FALSE(plainTree->newsSearchModalController());
    harness.tap(plainTree->searchBar());
    EXPECT_EQ(top(), list);
    EXPECT_FALSE(plainTree->searchBar()->textField()->isFirstResponder());
}

// Every call to tree() makes a new screen, so two stacks can be equal only through their nodes. A
// second node titled "Topics" does not match the first, because the node object counts and not its
// title. A screen that is not a tree makes the stacks unequal even when both hold the same object.
TEST(BrowseTreeMasterTest, MasterStacksAreEqualByTheirTreeScreensNodes) {
    auto context = F2UserContext::create({});
    auto a = plain("News"), b = plain("Topics");
    auto tree = [&](const std::shared_ptr<F2NewsNode>& node) {
        return std::static_pointer_cast<platform::ui::ViewController>(
            std::make_shared<F2NewsNodeViewControllerPad>(context, nullptr, node));
    };
    auto other = std::make_shared<F2ViewController>(context);
    using Stack = std::vector<std::shared_ptr<platform::ui::ViewController>>;
    // The third case has one stack as the beginning of the other, so the lengths must agree too.
    const struct {
        Stack left, right;
        bool equal;
    } cases[] = {
        {{}, {}, true},
        {{tree(a), tree(b)}, {tree(a), tree(b)}, true},
        {{tree(a)}, {tree(a), tree(b)}, false},
        {{tree(a), tree(b)}, {tree(a), tree(plain("Topics"))}, false},
        {{tree(a), other}, {tree(a), other}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(F2NewsPageHeadlineListViewControllerPad::controllersIsEqualToControllers(c.left, c.right), c.equal);
}

namespace {

class BrowseTreeGatewayTest : public NewsScreenTest {
protected:
    // The base goes first, because the app and the news access are built from the context and
    // model it provides.
    void SetUp() override {
        NewsScreenTest::SetUp();
        shell_frame_test::setStoredUser(4242, 7);
        app_ = std::make_shared<shell_frame_test::TestApp>(userContext_, "News");
        newsApp_ = F2NewsAppAccess::withNewsModel(model_);
    }
    // Lets go of the stack and the app before the base takes down what they were built on.
    void TearDown() override {
        stack_.reset();
        app_.reset();
        NewsScreenTest::TearDown();
    }
    std::shared_ptr<F2NewsNodeViewController> showRoot() {
        auto screen = F2NewsNodeViewController::controllerWithUserContext(userContext_, newsApp_, model_->taxonomy);
        stack_ = app_->appStack();
        stack_->setViewController(screen, false);
        harness_->show(stack_);
        harness_->pump();
        return screen;
    }
    // A section without a heading is listed as "-", which keeps the indexes equal to the section
    // numbers.
    std::vector<std::string> headings(F2NewsNodeViewController& screen) {
        std::vector<std::string> titles;
        for (std::size_t s = 0; s < screen.sections().size(); ++s)
            titles.push_back(screen.titleForHeader(*screen.tableView(), s).value_or("-"));
        return titles;
    }
    std::shared_ptr<shell_frame_test::TestApp> app_;
    std::shared_ptr<F2AppStackController> stack_;  // the app holds its stack weakly
    std::shared_ptr<F2NewsAppAccess> newsApp_;
};

// Runs on a tablet, where the same factory gives the tablet tree and the app stack has a detail
// side beside the master side.
class BrowseTreePadTest : public BrowseTreeGatewayTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

}  // namespace

TEST_F(BrowseTreeGatewayTest, TheRootListsBrowseAndMyNewsAndTopicsOpenTwoLevels) {
    auto screen = showRoot();
    EXPECT_EQ(screen->title(), "News");
    // The topics arrive after the screen is already showing. The wait covers the model and the
    // pump after it covers the tree's own rebuild.
    ASSERT_TRUE(waitUntil([&] { return !model_->topicsNode->childNodes().empty(); }));
    harness_->pump();
    // A lower bound, since only the first two sections matter here; it also guards the indexes
    // below.
    ASSERT_GE(screen->sections().size(), 2u);
    EXPECT_EQ(headings(*screen)[0], "Browse");
    EXPECT_EQ(headings(*screen)[1], "My News");
    EXPECT_EQ(rowTitles(*screen, 0), (std::vector<std::string>{"Worldwide", "Most Read", "Velotake", "Topics"}));
    harness_->savePng("news-browse-tree-phone");

    harness_->tap("Topics");
    auto topics = std::dynamic_pointer_cast<F2NewsNodeViewController>(stack_->topViewControllerForContext(0));
    ASSERT_TRUE(topics);
    // The topics node has no groups beneath it, so all its rows share one section.
    ASSERT_EQ(topics->sections().size(), 1u);
    std::vector<std::string> rows;
    for (const auto& node : topics->sections()[0]->nodes()) rows.push_back(node->title().value_or(""));
    EXPECT_EQ(rows, (std::vector<std::string>{"Markets", "Earnings", "Commodities", "Technology", "World", "Telecoms"}))
        << "subtopics beneath their topic, separators left out";
    auto earnings = std::dynamic_pointer_cast<F2NewsNodeCell>(topics->tableView()->cellForRow(IndexPath::forRow(1, 0)));
    ASSERT_TRUE(earnings);
    // Earnings is a subtopic of Markets, the row above it, and is indented and shaded like a child
    // of a list node.
    EXPECT_EQ(earnings->indentationLevel(), 1);
    EXPECT_EQ(earnings->backgroundImageView()->backgroundColor(), std::optional(platform::ui::Color::white(0.145)));
    harness_->savePng("news-browse-tree-topics-phone");
}

TEST_F(BrowseTreePadTest, TheTabletRootStartsWithNewsSearchAndMarksTheDetailNode) {
    auto screen = std::dynamic_pointer_cast<F2NewsNodeViewControllerPad>(showRoot());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitUntil([&] { return !model_->topicsNode->childNodes().empty(); }));
    harness_->pump();
    // The search node stands alone before the first group. It has no heading and pushes Browse to
    // section 1.
    EXPECT_EQ(headings(*screen)[0], "-");
    EXPECT_EQ(rowTitles(*screen, 0), (std::vector<std::string>{"News Search"}));
    auto search = screen->cellForRow(*screen->tableView(), IndexPath::forRow(0, 0));
    // With an identifier of its own, the cell with the icon is not handed out again for an
    // ordinary row.
    EXPECT_EQ(search->reuseIdentifier(), "nseCell");
    EXPECT_TRUE(search->imageView()->image()) << "drawn with the search icon";
    // Marks a row from outside, as a detail screen would, without a tap. Most Read is the second
    // row of Browse, so the path is row 1 in section 1.
    screen->selectDetailNode(model_->mostReadNode);
    EXPECT_EQ(screen->selectedNode(), model_->mostReadNode);
    EXPECT_EQ(screen->tableView()->indexPathForSelectedRow(), std::optional<IndexPath>(IndexPath::forRow(1, 1)));
    // The earlier mark has to go as well: keeping it would point at a detail that is no longer the
    // one shown.
    screen->selectDetailNode(list("Not in the tree"));
    EXPECT_FALSE(screen->selectedNode()) << "a node the tree does not show selects nothing";
    screen->selectDetailNode(model_->wwNode);
    harness_->savePng("news-browse-tree-pad");

    harness_->tap("Topics");
    // On the tablet, the deeper tree also opens on the master side and leaves the detail side
    // alone.
    auto topics = std::dynamic_pointer_cast<F2NewsNodeViewController>(stack_->topViewControllerForContext(F2AppStackContextMaster));
    ASSERT_TRUE(topics);
    EXPECT_EQ(topics->node(), model_->topicsNode);
    harness_->savePng("news-browse-tree-topics-pad");
}

namespace {

// Segues whose path to a list node is one tree screen of the taxonomy, made once.
class PathSegues : public RecordingNewsSegues {
public:
    // Gives the same path whatever the node, and counts the request even when no path is set and
    // the answer is empty.
    std::vector<std::shared_ptr<platform::ui::ViewController>> nodeViewControllersToListNode(const std::shared_ptr<F2NewsNode>&,
                                                                                           const std::shared_ptr<F2NewsAppAccess>&,
                                                                                           const std::shared_ptr<F2UserContext>&) override {
        ++asks;
        if (!path) return {};
        return {path};
    }
    std::shared_ptr<platform::ui::ViewController> path;
    int asks = 0;
};

}  // namespace

TEST_F(BrowseTreePadTest, ThePagesMasterSideGetsTheTreeDownToItsNodeAndMarksIt) {
    auto segues = std::make_shared<PathSegues>();
    // Installed before the page is shown, so that its requests for a path come here.
    F2NewsSegues::setShared(segues);
    auto split = F2AppStackControllerSplit::create(app_, userContext_);
    auto page = std::make_shared<F2NewsPageHeadlineListViewControllerPad>(userContext_, model_->provider, "PAGE::CATEGORY::WW", false,
                                                                          model_->wwNode, nullptr, nullptr);
    // An unrelated screen fills the master side first, so the test can tell when the tree has
    // taken its place.
    split->setViewController(std::make_shared<F2ViewController>(userContext_), F2AppStackContextMaster, false);
    split->setViewController(page, F2AppStackContextDetail, false);
    harness_->show(split);
    harness_->pump();

    // The path from the segues in place of another screen.
    const auto tree = F2NewsNodeViewController::controllerWithUserContext(userContext_, newsApp_, model_->taxonomy);
    // Set only now: until the first rotation the segues have no path to give.
    segues->path = tree;
    // The page reaches the master side through its stack, so it must be in the split before the
    // rotation means anything.
    ASSERT_EQ(F2ViewControllerAppStack::appStack(page), split);
    // Turned to landscape, the split pins its master side beside the page.
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    auto shown = std::dynamic_pointer_cast<F2NewsNodeViewControllerPad>(split->topViewControllerForContext(F2AppStackContextMaster));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown, tree);
    // Nobody tapped the tree; the page found its own node there and marked it.
    EXPECT_EQ(shown->selectedNode(), model_->wwNode) << "the tree marks the page shown";

    // A path equal to what the master side shows (a screen of the same node) leaves it untouched.
    segues->path = F2NewsNodeViewController::controllerWithUserContext(userContext_, newsApp_, model_->taxonomy);
    // Turning away and back makes the split pin its master side again, this time with a different
    // screen object on the path. That the first tree stays shows that paths are compared by node
    // and not by screen.
    harness_->rotate(platform::DeviceOrientation::Portrait);
    harness_->rotate(platform::DeviceOrientation::LandscapeRight);
    EXPECT_EQ(split->topViewControllerForContext(F2AppStackContextMaster), tree);
    // Fewer requests than the three rotations: not each turn looks for a path.
    EXPECT_EQ(segues->asks, 2);
    // The segues are shared by the whole process, so a later test would otherwise get this path.
    F2NewsSegues::setShared(nullptr);
}

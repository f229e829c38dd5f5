#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/home/ui/Appender/F2WidgetAppender.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearchManager.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsCommandHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsVelotakeHeadlineListViewController.h"
#include "src/news/ui/NewsSearch/F2NewsRefineBehaviour.h"
#include "src/news/ui/NewsSearch/F2NewsRefineViewController.h"
#include "src/news/ui/NewsSearch/F2NewsSearchHeadlineListViewController.h"
#include "src/news/ui/NewsSearch/F2NewsSearchModalController.h"
#include "src/news/ui/Slots/F2NewsWidgetDataSlot.h"
#include "src/news/ui/Widgets/F2NewsWidgetData.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackController/F2AppStackControllerDelegate.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2SearchPill/F2SearchPillView.h"
#include "src/theme/core/F2SearchPill/F2SearchPillItem.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "src/uihelpers/MessageViews/F2MessageSearchBarView.h"
#include "testing/gateway/news/NewsServices.h"
#include "tests/news/app/NewsAppTestSupport.h"

namespace news_app_test {
namespace {

using List = F2NewsSearchHeadlineListViewController;
using ListParameters = F2NewsSearchHeadlineListParameters;

std::shared_ptr<F2NewsSearchParameters> keywordSearch(const std::string& word) {
    auto search = F2NewsSearchParameters::createWithDefaultParameters();
    search->setKeywords({F2ListItem::itemWithName(word, word)});
    return search;
}

std::shared_ptr<F2NewsSearchParameters> tickerListSearch(std::optional<std::string> sortCode) {
    auto search = F2NewsSearchParameters::createWithDefaultParameters();
    search->setTickerList(F2PrambleItem::itemWithName(std::string("Demo Tech"), std::string("TL-DEMO-TECH")));
    if (sortCode) search->setSort(F2ListItem::itemWithName(*sortCode, *sortCode));
    return search;
}

std::vector<std::string> itemNames(const F2NewsSearchParameters::Items& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item ? item->name().value_or("") : "");
    return out;
}

struct UpdatesOnly : F2NewsSearchHeadlineListViewControllerObserver {
    void newsSearchHeadlineListViewControllerDidUpdateParameters(List&, const std::shared_ptr<ListParameters>& parameters) override {
        updates.push_back(parameters);
    }
    std::vector<std::shared_ptr<ListParameters>> updates;
};

struct RecordingRefineDelegate : F2NewsRefineBehaviourDelegate {
    void refineBehaviourDidUpdateParameters(F2NewsRefineBehaviour&, const std::shared_ptr<ListParameters>& parameters) override {
        updates.push_back(parameters);
    }
    std::vector<std::shared_ptr<ListParameters>> updates;
};

class NewsRefineTest : public NewsSearchAppTest {
protected:
    std::shared_ptr<List> showList(std::shared_ptr<F2NewsSearchParameters> search, bool interactive = false,
                                   int context = F2AppStackContextMaster) {
        auto screen = List::controllerWithUserContext(userContext_, app_->provider(), app_->tickerListModel(), nullptr,
                                                      search ? ListParameters::parametersWithSearchParameters(search) : nullptr);
        screen->setInteractiveSearchMode(interactive);
        stack().pushViewController(screen, context, false);
        harness_->pump();
        return screen;
    }
    // "NI OIL" on the News stack (on the pad, its detail side).
    std::shared_ptr<F2NewsCommandHeadlineListViewController> showCommandList(int context = F2AppStackContextMaster) {
        auto screen = F2NewsCommandHeadlineListViewController::controllerWithUserContext(
            userContext_, app_->provider(), nullptr, F2NewsCommandParameters::create("NI", std::string("OIL"), std::nullopt, "NI OIL"));
        stack().pushViewController(screen, context, false);
        return screen;
    }
    std::vector<std::string> toolbarTitles(F2ViewController& screen) {
        std::vector<std::string> out;
        for (const auto& item : screen.stackItem()->toolbarItems())
            if (auto button = std::dynamic_pointer_cast<F2ActionItem>(item->customView())) out.push_back(button->accessibilityLabel());
        return out;
    }
};

class NewsRefinePadTest : public NewsRefineTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
    // The interactive news search Refine opened, found through its refine bar's buttons; null if
    // none comes.
    std::shared_ptr<F2NewsSearchHeadlineListViewControllerPad> interactiveSearchShown() {
        std::shared_ptr<F2NewsSearchHeadlineListViewControllerPad> interactive;
        waitUntil([&] {
            const auto button = harness_->find(testing_support::ViewQuery::text("Ticker List"));
            const auto bar = std::dynamic_pointer_cast<F2NewsRefineViewController>(button ? F2Utils::parentViewController(button.get()) : nullptr);
            interactive = std::dynamic_pointer_cast<F2NewsSearchHeadlineListViewControllerPad>(bar ? bar->parentViewController() : nullptr);
            return interactive != nullptr;
        });
        return interactive;
    }
};

// Where the running animation of a view's frame takes its top edge from and to; none while its
// frame is not animating.
std::optional<std::pair<double, double>> slidingTop(const platform::ui::View& view) {
    using platform::ui::BasicAnimation;
    const auto& layer = *view.layer();
    const auto position = std::dynamic_pointer_cast<BasicAnimation>(layer.animationForKey("position"));
    const auto bounds = std::dynamic_pointer_cast<BasicAnimation>(layer.animationForKey("bounds"));
    if (!position || !bounds || !layer.hasRunningAnimations()) return std::nullopt;
    const auto top = [](const platform::ui::AnimationValue& center, const platform::ui::AnimationValue& rect) {
        return std::get<platform::ui::Point>(center).y - std::get<platform::ui::Rect>(rect).size.height / 2;
    };
    return std::pair{top(position->fromValue(), bounds->fromValue()), top(position->toValue(), bounds->toValue())};
}

// Animations take their time on the virtual clock.
class NewsRefineTimedTest : public NewsRefineTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override {
        auto options = NewsRefineTest::deviceOptions();
        options.animationMode = platform::ui::Animation::Mode::Timed;
        return options;
    }
};

// The provider of each kind of search, the same parameters again, none, a pill taken away, and an
// observer that only wants parameter changes.
TEST_F(NewsRefineTest, TheSearchListChoosesItsProviderAndFollowsItsParameters) {
    struct Case {
        const char* name;
        std::shared_ptr<F2NewsSearchParameters> search;
        bool byCompany;
    };
    const Case cases[] = {
        {"words", keywordSearch("Demo"), false},
        {"ticker list unsorted", tickerListSearch(std::nullopt), true},
        {"ticker list by source", tickerListSearch("SRC"), true},
        {"ticker list by date", tickerListSearch("DATE"), false},
    };
    auto screen = showList(nullptr);
    ASSERT_TRUE(screen->parameters()) << "the default search stands in";
    EXPECT_TRUE(screen->parameters()->searchParameters()->isEmpty());
    for (const auto& c : cases) {
        screen->setParameters(ListParameters::parametersWithSearchParameters(c.search));
        const bool byCompany = std::dynamic_pointer_cast<F2NewsPrambleItemHeadlineListProviderController>(screen->providerController()) != nullptr;
        EXPECT_EQ(byCompany, c.byCompany) << c.name;
        // The article list id is the shown search's.
        const auto id = screen->articleListId();
        const auto* query = id.isDictionary() ? id.find("query") : nullptr;
        ASSERT_TRUE(query) << c.name;
        EXPECT_EQ(*query, c.search->dictionary()) << c.name;
    }

    auto observer = std::make_shared<UpdatesOnly>();
    screen->setObserver(observer);
    auto same = ListParameters::parametersWithSearchParameters(keywordSearch("Demo"));
    screen->setParameters(same);
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() != nullptr; }));
    const auto requests = listRequestCount("NewsSqrlRequest");
    const auto provider = screen->providerController();
    screen->setParameters(same);
    harness_->runUntil([] { return false; }, 0.2);
    EXPECT_EQ(screen->providerController(), provider) << "the same object changes nothing";
    EXPECT_EQ(listRequestCount("NewsSqrlRequest"), requests);
    EXPECT_EQ(observer->updates.size(), 1u) << "told of the change once: the same object again tells nothing";
    screen->setParameters(nullptr);
    ASSERT_TRUE(screen->parameters());
    EXPECT_TRUE(screen->parameters()->searchParameters()->isEmpty());

    // A change of the market-data lock asks again for a list with prices only.
    screen->setParameters(same);
    harness_->runUntil([] { return false; }, 0.2);
    const auto plain = listRequestCount("NewsSqrlRequest");
    platform::NotificationCenter::defaultCenter().post(F2MarketDataLockStatusChangedNotification, nullptr);
    harness_->runUntil([] { return false; }, 0.2);
    EXPECT_EQ(listRequestCount("NewsSqrlRequest"), plain);
    screen->setParameters(ListParameters::parametersWithSearchParameters(tickerListSearch(std::nullopt)));
    // A refresh while the company list is on its way is dropped, so the change comes once it is in.
    const auto byCompany = screen->providerController();
    ASSERT_TRUE(waitUntil([&] { return byCompany->tableController()->model() != nullptr; }));
    const auto companies = listRequestCount("SortedCompanyDataRequest");
    ASSERT_GT(companies, 0);
    platform::NotificationCenter::defaultCenter().post(F2MarketDataLockStatusChangedNotification, nullptr);
    EXPECT_TRUE(waitUntil([&] { return listRequestCount("SortedCompanyDataRequest") > companies; }));
}

// Interactive on the phone: pills with the ticker-list button, a pill taken away runs the search
// without it; Filter, Sort (ticker lists only) and Save in the toolbar.
TEST_F(NewsRefineTest, PhoneListShowsPillsAndItsRefineToolbar) {
    auto screen = showList(keywordSearch("Demo"), true);
    auto phone = std::dynamic_pointer_cast<F2NewsSearchHeadlineListViewControllerPhone>(screen);
    ASSERT_TRUE(phone);
    EXPECT_EQ(toolbarTitles(*phone), (std::vector<std::string>{"Filter", "Save"}));
    ASSERT_TRUE(screen->criteriaView());
    EXPECT_EQ(screen->criteriaView()->criteriaItems().size(), 1u);
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Ticker List")));
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() != nullptr; }));
    harness_->pump();
    harness_->savePng("news-search-pills-phone");
    // The button's picture stands above its title, both inside the header beside the pills.
    const auto& button = phone->refineBehaviour()->tickerListButton();
    const auto header = screen->tableView()->tableHeaderView();
    ASSERT_TRUE(button && header);
    button->layoutIfNeeded();
    EXPECT_LE(button->imageView()->frame().maxY(), button->titleLabel()->frame().y());
    EXPECT_GE(button->imageView()->frame().y(), 0);
    EXPECT_LE(button->frame().maxY(), header->bounds().height());
    EXPECT_GE(header->bounds().height(), F2NewsSearchHeadlineListViewControllerPhone::kCriteriaHeight);

    harness_->tap(testing_support::ViewQuery::kindOf("F2SearchPillTokenView"));
    harness_->tap("Remove");
    EXPECT_TRUE(screen->parameters()->searchParameters()->criteriaItems().empty());
    EXPECT_TRUE(screen->criteriaView()->criteriaItems().empty());
    harness_->pump();
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("No Criteria Entered")));

    screen->setParameters(ListParameters::parametersWithSearchParameters(tickerListSearch(std::nullopt)));
    EXPECT_EQ(toolbarTitles(*phone), (std::vector<std::string>{"Filter", "Sort", "Save"}));

    // Out of interactive mode the pills go and "Refine" opens the modal search on this search.
    screen->setInteractiveSearchMode(false);
    EXPECT_TRUE(screen->tableView()->tableHeaderView() == nullptr);
    const auto& right = screen->navigationItem()->rightBarButtonItems();
    EXPECT_NE(std::find(right.begin(), right.end(), screen->refineButton()), right.end());
    harness_->pump();
    harness_->savePng("news-search-list-phone");
    harness_->tap("Refine");
    auto modal = std::dynamic_pointer_cast<F2NewsSearchModalController>(phone->searchController());
    ASSERT_TRUE(modal);
    EXPECT_EQ(modal->animationStyle(), F2NewsSearchAnimationStyleRefine);
    EXPECT_EQ(modal->searchMode(), F2NewsSearchModeResults);
    ASSERT_TRUE(modal->initialSearchParameters());
    EXPECT_TRUE(modal->initialSearchParameters()->tickerList());
    // The list makes room under the search's bar, and moves back once the search is cancelled.
    harness_->pump();
    const auto table = screen->tableView();
    EXPECT_EQ(table->frame().origin.y, modal->searchBarHeight());
    harness_->tap(modal->searchBarView()->searchBar()->cancelButton());
    harness_->pump();
    EXPECT_FALSE(modal->isActive());
    EXPECT_EQ(table->frame().origin.y, 0);
}

// The phone behaviour: filters on a working copy (Cancel keeps the search, Apply hands it on), a
// sort or ticker-list choice at once, saving with a numbered name, an already saved search.
TEST_F(NewsRefineTest, PhoneRefineBehaviourWorksOnACopyUntilApplied) {
    auto screen = showList(tickerListSearch(std::nullopt));
    auto phone = std::dynamic_pointer_cast<F2NewsSearchHeadlineListViewControllerPhone>(screen);
    ASSERT_TRUE(phone);
    auto behaviour = phone->refineBehaviour();
    ASSERT_TRUE(behaviour);
    auto delegate = std::make_shared<RecordingRefineDelegate>();
    behaviour->setDelegate(delegate);
    const auto shown = behaviour->parameters();
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, screen->parameters()) << "kept as a copy";

    // Filter, a change, Cancel: nothing reaches the search.
    behaviour->didTapFilter(behaviour->filterButton());
    harness_->pump();
    auto sheet = std::dynamic_pointer_cast<platform::ui::NavigationController>(screen->presentedViewController());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->modalPresentationStyle(), platform::ui::ModalPresentationStyle::FormSheet);
    behaviour->tempSearchParameters()->setMajorOnly(true);
    auto cancel = sheet->topViewController()->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->title(), "Cancel");
    cancel->performAction();
    harness_->pump();
    EXPECT_TRUE(delegate->updates.empty());
    EXPECT_FALSE(behaviour->parameters()->searchParameters()->majorOnly());

    // Filter, a change, Apply: the delegate gets the new search.
    behaviour->didTapFilter(behaviour->filterButton());
    harness_->pump();
    sheet = std::dynamic_pointer_cast<platform::ui::NavigationController>(screen->presentedViewController());
    ASSERT_TRUE(sheet);
    behaviour->tempSearchParameters()->setMajorOnly(true);
    auto apply = sheet->topViewController()->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(apply);
    EXPECT_EQ(apply->title(), "Apply");
    apply->performAction();
    harness_->pump();
    ASSERT_EQ(delegate->updates.size(), 1u);
    EXPECT_TRUE(delegate->updates.back()->searchParameters()->majorOnly());
    EXPECT_FALSE(shown->searchParameters()->majorOnly()) << "the former parameters are left alone";

    // A sort choice, and a ticker list (the source list cleared), apply at once.
    behaviour->sortItemsViewControllerDidSelectSortItem(
        *std::make_shared<F2NewsSortItemsViewController>(userContext_, app_->provider(), nullptr), F2ListItem::itemWithName(std::string("Date"), std::string("DATE")));
    ASSERT_EQ(delegate->updates.size(), 2u);
    EXPECT_EQ(delegate->updates.back()->searchParameters()->sort()->code(), "DATE");
    behaviour->parameters()->searchParameters()->setSourceTickerList(F2PrambleItem::itemWithName(std::string("Src"), std::string("SRC-1")));
    auto picker = F2NewsTickerListViewController::create(userContext_, nullptr);
    behaviour->newsTickerListViewControllerDidSelectPrambleItem(*picker, F2PrambleItem::itemWithName(std::string("Energy"), std::string("TL-ENERGY")));
    ASSERT_EQ(delegate->updates.size(), 3u);
    EXPECT_EQ(delegate->updates.back()->searchParameters()->tickerList()->code(), "TL-ENERGY");
    EXPECT_FALSE(delegate->updates.back()->searchParameters()->sourceTickerList());

    // Saving with no name typed while two are saved: "My Search 3"; saved already: the sheet only.
    const auto& manager = app_->savedSearchManager();
    ASSERT_TRUE(manager);
    manager->addSavedSearch(F2NewsSavedSearch::savedSearchWithParameters(keywordSearch("A"), "A"));
    manager->addSavedSearch(F2NewsSavedSearch::savedSearchWithParameters(keywordSearch("B"), "B"));
    behaviour->didTapSaveSearch(behaviour->saveButton());
    harness_->pump();
    auto saveSheet = std::dynamic_pointer_cast<platform::ui::NavigationController>(screen->presentedViewController());
    ASSERT_TRUE(saveSheet);
    auto save = std::dynamic_pointer_cast<F2NewsSaveSearchViewController>(saveSheet->topViewController());
    ASSERT_TRUE(save);
    EXPECT_EQ(save->viewStyle(), F2NewsSaveSearchViewStyleSave);
    auto owner = std::make_shared<TransientMessages>();
    stack().setDelegate(owner);
    behaviour->newsSaveSearchControllerDoSaveSearchWithName(*save, "");
    harness_->pump();
    // The saved search is announced through the app stack: white, without image, five seconds.
    EXPECT_EQ(owner->shown, (std::vector<std::string>{"Saved to Saved Searches|white|no image|5"}));
    ASSERT_EQ(manager->savedSearches().size(), 3u);
    EXPECT_EQ(manager->savedSearches().back()->name(), "My Search 3");
    ASSERT_FALSE(screen->presentedViewController()) << "the save screen went with the save";
    behaviour->didTapSaveSearch(behaviour->saveButton());
    harness_->pump();
    ASSERT_TRUE(F2ActionSheet::visibleActionSheet());
    EXPECT_EQ(F2ActionSheet::visibleActionSheet()->title(), F2NewsSaveSearchBehaviour::kAlreadySaved);
    EXPECT_FALSE(screen->presentedViewController()) << "no save screen under the sheet";
}

// The pad: "Refine" opens a new search screen in interactive mode; that one has the refine bar
// (Sort off without a ticker list) and no "Refine"; a word typed in the bar stays through Filter.
TEST_F(NewsRefinePadTest, PadRefineBarNarrowsTheSearchAndKeepsTheTypedWord) {
    auto screen = showList(keywordSearch("Demo"), false, F2AppStackContextDetail);
    auto pad = std::dynamic_pointer_cast<F2NewsSearchHeadlineListViewControllerPad>(screen);
    ASSERT_TRUE(pad);
    EXPECT_FALSE(pad->refineViewController());
    // A non-empty search is offered for the home screen as its saved search's grid widget.
    const auto data = screen->stackItem()->widgetData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(F2NewsWidgetData::isNewsData(data, F2NewsWidgetData::kSavedSearchWidget));
    const auto offered = F2NewsWidgetData::savedSearch(data);
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->name(), screen->parameters()->searchParameters()->parametersDescription());
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() != nullptr; }));
    harness_->pump();
    harness_->savePng("news-search-list-pad");
    harness_->tap("Refine");
    harness_->pump();
    const auto interactive = interactiveSearchShown();
    ASSERT_TRUE(interactive);
    EXPECT_TRUE(interactive->interactiveSearchMode());
    EXPECT_EQ(interactive->title(), "News Search") << "Refine gives the new screen no title of its own";
    ASSERT_TRUE(interactive->refineViewController());
    const auto& right = interactive->navigationItem()->rightBarButtonItems();
    EXPECT_EQ(std::find(right.begin(), right.end(), interactive->refineButton()), right.end()) << "no Refine in interactive mode";
    auto bar = interactive->refineViewController();
    auto behaviour = bar->refineBehaviour();
    ASSERT_TRUE(behaviour);
    EXPECT_FALSE(behaviour->sortButton()->isEnabled());
    EXPECT_EQ(bar->searchBar()->placeholderText(), "Narrow Search");
    EXPECT_TRUE(interactive->stackItem()->addWidgetBlock()) << "a non-empty search in interactive mode";
    EXPECT_FALSE(screen->stackItem()->addWidgetBlock()) << "not in interactive mode";
    harness_->pump();
    harness_->savePng("news-search-refine-bar-pad");

    // The search key with an empty field changes nothing.
    const auto before = interactive->parameters();
    bar->searchBarSearchButtonClicked(*bar->searchBar());
    EXPECT_EQ(interactive->parameters(), before);

    // A typed word narrows the search; Filter's working copy keeps it.
    bar->searchBar()->setText("gas");
    bar->searchBarSearchButtonClicked(*bar->searchBar());
    ASSERT_NE(interactive->parameters(), before);
    EXPECT_EQ(interactive->parameters()->searchParameters()->tail().size(), 1u);
    EXPECT_TRUE(before->searchParameters()->tail().empty()) << "the former parameters are left alone";
    EXPECT_EQ(bar->searchBar()->text(), "");
    behaviour->didTapFilter(behaviour->filterButton());
    ASSERT_TRUE(behaviour->tempSearchParameters());
    ASSERT_EQ(behaviour->tempSearchParameters()->tail().size(), 1u);
    EXPECT_EQ(behaviour->tempSearchParameters()->tail().front()->name(), "gas");

    // A ticker-list search turns Sort on.
    interactive->setParameters(ListParameters::parametersWithSearchParameters(tickerListSearch(std::nullopt)));
    EXPECT_TRUE(behaviour->sortButton()->isEnabled());
    // An empty search offers nothing.
    interactive->setParameters(ListParameters::parametersWithSearchParameters(F2NewsSearchParameters::create()));
    EXPECT_FALSE(interactive->stackItem()->widgetData());
    EXPECT_FALSE(interactive->stackItem()->addWidgetBlock()) << "no add-to-home block for an empty search";
    interactive->setParameters(ListParameters::parametersWithSearchParameters(keywordSearch("Demo")));
    EXPECT_TRUE(interactive->stackItem()->addWidgetBlock());
    EXPECT_TRUE(interactive->addSavedSearchWidgerBehaviour());

    // Leaving interactive mode: the bar goes, "Refine" comes back, nothing more to add from here.
    interactive->setInteractiveSearchMode(false);
    harness_->pump();
    EXPECT_FALSE(interactive->refineViewController());
    const auto& back = interactive->navigationItem()->rightBarButtonItems();
    EXPECT_NE(std::find(back.begin(), back.end(), interactive->refineButton()), back.end());
    EXPECT_FALSE(interactive->stackItem()->addWidgetBlock());
    EXPECT_FALSE(interactive->addSavedSearchWidgerBehaviour());

    // Entering it with an empty search offers no add-to-home block.
    auto empty = std::dynamic_pointer_cast<F2NewsSearchHeadlineListViewControllerPad>(
        showList(F2NewsSearchParameters::create(), false, F2AppStackContextDetail));
    ASSERT_TRUE(empty);
    empty->setInteractiveSearchMode(true);
    ASSERT_TRUE(empty->refineViewController());
    EXPECT_FALSE(empty->stackItem()->addWidgetBlock());
    EXPECT_FALSE(empty->addSavedSearchWidgerBehaviour());
}

// On the pad the toolbar's add-to-home button offers the interactive search for the home screen;
// the popover's buttons put it there, the search saved once under the proposed name.
TEST_F(NewsRefinePadTest, TheToolbarsAddButtonPutsTheInteractiveSearchOnTheHomeScreen) {
    using testing_support::ViewQuery;
    auto configuration = F2WidgetConfiguration::create();
    userContext_->setWidgetAppender(F2WidgetAppender::create(userContext_, configuration));
    const auto user = F2UserViewController::controllerWithUserContext(userContext_);
    harness_->show(user);
    const auto search = keywordSearch("Demo");
    user->performSegue(F2NewsSegue::segueForSearchHeadlineListParameters(ListParameters::parametersWithSearchParameters(search),
                                                                          std::nullopt, true),
                       false);
    // The first app leaves the menu up until it is closed.
    harness_->advance(1);
    harness_->tap("Menu");
    harness_->advance(1);
    const auto& manager = app_->savedSearchManager();
    const auto saved = manager->savedSearches().size();
    const std::string name = search->generateSavedSearchName();

    harness_->tap(ViewQuery::label("Add To Home"));
    harness_->pump();
    harness_->savePng("news-search-add-to-home-pad");
    harness_->tap("Make this my Home Banner");
    EXPECT_TRUE(configuration->bannerWidget()) << "the banner button adds the banner";
    ASSERT_EQ(manager->savedSearches().size(), saved + 1);
    EXPECT_EQ(manager->savedSearches().back()->name(), name);

    // Once more, after a tap beside the popover closes it: the popover says the search is saved,
    // and the grid is added without a second save.
    harness_->tapAt(platform::ui::Point{700, 100});
    harness_->pump();
    harness_->tap(ViewQuery::label("Add To Home"));
    harness_->pump();
    EXPECT_FALSE(harness_->find(ViewQuery::text("Add News Search to Home")));
    EXPECT_TRUE(harness_->find(ViewQuery::text("* This search has also been added to Saved Searches in News")));
    harness_->tap("Save to Home Widgets");
    EXPECT_EQ(configuration->widgets().size(), 1u) << "the widgets button adds the grid";
    EXPECT_EQ(manager->savedSearches().size(), saved + 1);
}

// The search key used while a group's list is open files the word under that group, and leaves
// the suggestions behind: the next word typed starts again from the top-level list.
TEST_F(NewsRefinePadTest, PadRefineBarSearchKeyStartsTheNextWordAtTheTopLevel) {
    auto screen = showList(keywordSearch("Demo"));
    screen->didTapRefine();
    std::shared_ptr<F2NewsRefineViewController> bar;
    ASSERT_TRUE(waitUntil([&] {
        const auto button = harness_->find(testing_support::ViewQuery::text("Ticker List"));
        bar = std::dynamic_pointer_cast<F2NewsRefineViewController>(button ? F2Utils::parentViewController(button.get()) : nullptr);
        return bar != nullptr;
    }));
    auto interactive = std::dynamic_pointer_cast<List>(bar->parentViewController());
    ASSERT_TRUE(interactive);
    // The suggestions open only while no other popover is up: one left by an earlier test goes.
    if (const auto left = F2PopoverController::visiblePopover()) left->dismissPopoverAnimated(false);
    harness_->pump();
    // A person types once the list has loaded: until then its loading view covers the bar.
    const auto loaded = [&] {
        return waitUntil([&] {
            const auto loading = std::dynamic_pointer_cast<F2ModalLoadingView>(harness_->find(testing_support::ViewQuery::kindOf("F2ModalLoadingView")));
            return !loading || !loading->active();
        });
    };
    ASSERT_TRUE(loaded());

    harness_->tap(bar->searchBar()->textField());
    harness_->type("oil");
    ASSERT_TRUE(waitUntil([&] { return bar->autocompleteController() && !bar->autocompleteController()->sections().empty(); }));
    harness_->pump();
    harness_->savePng("news-refine-bar-suggestions-pad");
    ASSERT_TRUE(waitUntil([&] { return harness_->find(testing_support::ViewQuery::text("See More Topics")) != nullptr; }));
    harness_->tap("See More Topics");
    ASSERT_TRUE(waitUntil([&] { return bar->autocompleteNavController() && bar->autocompleteNavController()->viewControllers().size() == 2; }));
    harness_->pressReturn();
    const auto first = interactive->parameters()->searchParameters();
    EXPECT_EQ(itemNames(first->subjects()), (std::vector<std::string>{"oil"})) << "under the open group";
    EXPECT_TRUE(first->tail().empty());
    ASSERT_TRUE(loaded());

    harness_->tap(bar->searchBar()->textField());
    harness_->type("gas");
    const auto nav = bar->autocompleteNavController();
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->viewControllers().size(), 1u) << "the top-level list, not the former group's";
    harness_->pressReturn();
    const auto second = interactive->parameters()->searchParameters();
    EXPECT_EQ(itemNames(second->subjects()), (std::vector<std::string>{"oil"}));
    EXPECT_EQ(itemNames(second->tail()), (std::vector<std::string>{"gas"}));
}

// The phone command list's Refine, and Velotake's: the table slides down under the search's bar,
// and back when the search is cancelled; once it is back, the list itself is asked for again.
TEST_F(NewsRefineTimedTest, PhoneCommandListsMakeRoomForTheirRefineSearchAndAskAgainOnceBack) {
    const auto searchOf = [](F2NewsCommandHeadlineListViewController& screen) -> std::shared_ptr<F2NewsSearchModalController> {
        if (auto command = dynamic_cast<F2NewsCommandHeadlineListViewControllerPhone*>(&screen))
            return std::dynamic_pointer_cast<F2NewsSearchModalController>(command->searchController());
        if (auto velotake = dynamic_cast<F2NewsVelotakeHeadlineListViewControllerPhone*>(&screen))
            return std::dynamic_pointer_cast<F2NewsSearchModalController>(velotake->searchController());
        return nullptr;
    };
    const struct {
        const char* name;
        std::function<std::shared_ptr<F2NewsCommandHeadlineListViewController>()> open;
    } cases[] = {
        {"command list", [&] { return showCommandList(); }},
        {"Velotake",
         [&] {
             std::shared_ptr<F2NewsCommandHeadlineListViewController> screen = F2NewsVelotakeHeadlineListViewController::controllerWithUserContext(
                 userContext_, app_->provider(), nullptr, F2NewsCommandParameters::create("NH", std::string("KZW"), std::nullopt, "FIRST"));
             stack().pushViewController(screen, F2AppStackContextMaster, false);
             return screen;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = c.open();
        harness_->advance(1);
        ASSERT_TRUE(waitUntil([&] { return screen->headlineList() != nullptr; }));
        harness_->advance(1);
        const auto table = screen->tableView();
        ASSERT_TRUE(screen->refineButton() && screen->refineButton()->isEnabled());
        EXPECT_EQ(table->frame().origin.y, 0);

        harness_->tap("Refine");
        auto search = searchOf(*screen);
        ASSERT_TRUE(search);
        EXPECT_TRUE(search->isActive());
        EXPECT_EQ(table->frame().origin.y, search->searchBarHeight());
        EXPECT_EQ(slidingTop(*table), (std::pair{0.0, search->searchBarHeight()})) << "the table slides down";
        harness_->advance(1);
        EXPECT_FALSE(table->isAnimating());
        if (c.name == std::string("command list")) harness_->savePng("news-command-list-refine-phone");

        const auto before = screen->refreshTask();
        screen->refresh(true);
        EXPECT_EQ(screen->refreshTask(), before) << "while the search shows, a refresh is the search's";
        harness_->tap(search->searchBarView()->searchBar()->cancelButton());
        EXPECT_FALSE(search->isActive());
        EXPECT_EQ(table->frame().origin.y, 0);
        EXPECT_EQ(slidingTop(*table), (std::pair{search->searchBarHeight(), 0.0})) << "the table slides back";
        EXPECT_EQ(screen->refreshTask(), before) << "asked for only once the table is back";
        harness_->advance(1);
        ASSERT_NE(screen->refreshTask(), before) << "the list itself is asked for again, not the search's";
        // Its answer and the overlay's animations over before the next screen.
        ASSERT_TRUE(waitUntil([&] { return !screen->refreshTask()->isPending(); }));
        harness_->advance(1);
    }
}

// The Velotake phone screen's Refine search, whose list's answer comes only as the app goes away:
// the list's loading view starts fading out as everything is dropped, and must go with it.
class NewsRefineTimedEndTest : public NewsRefineTimedTest {
protected:
    void TearDown() override {
        NewsRefineTimedTest::TearDown();
        EXPECT_TRUE(fadingLoading_.expired()) << "the loading view outlives its screen";
    }
    std::weak_ptr<F2ModalLoadingView> fadingLoading_;
};

TEST_F(NewsRefineTimedEndTest, ASearchAnswerLandingAsTheAppGoesLeavesNoLoadingViewBehind) {
    auto screen = F2NewsVelotakeHeadlineListViewController::controllerWithUserContext(
        userContext_, app_->provider(), nullptr, F2NewsCommandParameters::create("NH", std::string("KZW"), std::nullopt, "FIRST"));
    stack().pushViewController(screen, F2AppStackContextMaster, false);
    harness_->advance(1);
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() != nullptr; }));
    harness_->advance(1);

    gateway_->setHoldReplies(true);
    const auto asked = lists_->listRequests().size();
    harness_->tap("Refine");
    const auto velotake = std::dynamic_pointer_cast<F2NewsVelotakeHeadlineListViewControllerPhone>(screen);
    ASSERT_TRUE(velotake);
    const auto search = std::dynamic_pointer_cast<F2NewsSearchModalController>(velotake->searchController());
    ASSERT_TRUE(search && search->newsSearchViewController());
    const auto loading = search->newsSearchViewController()->modalLoadingView();
    ASSERT_TRUE(loading);
    ASSERT_TRUE(waitUntil([&] { return lists_->listRequests().size() > asked; })) << "the search's list asks";
    EXPECT_TRUE(loading->active());
    fadingLoading_ = loading;
    gateway_->releaseHeldReplies();
}

// In the user's frame, the phone command list's Filter control stays off until a list with a query
// has come: tapped before, it opens nothing; once the list is in, it opens the filter screens.
TEST_F(NewsRefineTest, PhoneCommandListsFilterControlWaitsForAListWithAQuery) {
    const auto user = F2UserViewController::controllerWithUserContext(userContext_);
    harness_->show(user);
    lists_->setMode(testgateway::NewsServices::Mode::Silent);
    user->performSegue(F2NewsSegue::segueForCommandParameters(
                           F2NewsCommandParameters::create("NI", std::string("OIL"), std::nullopt, "NI OIL"), std::nullopt),
                       false);
    harness_->pump();
    auto screen = std::dynamic_pointer_cast<F2NewsCommandHeadlineListViewControllerPhone>(app_->appStack()->topViewController());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->refreshTask() && screen->refreshTask()->isPending());
    const auto filter = harness_->require(testing_support::ViewQuery::label("Filter"));
    harness_->tap(filter);
    harness_->pump();
    EXPECT_FALSE(screen->presentedViewController()) << "no list with a query yet";
    harness_->savePng("news-command-list-filter-off-phone");

    screen->refreshTask()->cancel();
    lists_->setMode(testgateway::NewsServices::Mode::Answer);
    screen->refresh(true);
    ASSERT_TRUE(waitUntil([&] { return screen->searchParameters() != nullptr; }));
    harness_->pump();
    harness_->tap(filter);
    harness_->pump();
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::ui::NavigationController>(screen->presentedViewController()))
        << "the filter screens";
}

// On the pad, a command or search list pushed onto the detail keeps the master pane beside it,
// unless its opener asks for the room (the contact card's news list).
TEST_F(NewsRefinePadTest, PadCommandListKeepsTheMasterUnlessItsOpenerHidesIt) {
    const auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(app_->appStack());
    ASSERT_TRUE(split);
    showCommandList(F2AppStackContextDetail);
    harness_->pump();
    const auto oilSearch = [] {
        auto search = F2NewsSearchParameters::createWithDefaultNewsSearchParameters();
        search->setKeywords({F2ListItem::itemWithName("oil", "OIL")});
        return search;
    };
    const struct {
        const char* name;
        std::function<void()> open;
        bool search;
        bool masterHidden;
    } cases[] = {
        {"pushed", [&] { showCommandList(F2AppStackContextDetail); }, false, false},
        {"opened not modal by an article list id",
         [&] {
             perform(F2NewsSegue::articleListIdWithTitleModal(
                 F2NewsArticleListId::F2GenericArticleListIdFromCommand(F2Command::commandWithString("NI OIL")), "Oil news", false));
         },
         false, true},
        {"search pushed", [&] { showList(oilSearch(), false, F2AppStackContextDetail); }, true, false},
        {"search opened not modal by an article list id",
         [&] {
             perform(F2NewsSegue::articleListIdWithTitleModal(
                 F2NewsArticleListId::F2ArticleListIdForNewsSearchParameters(oilSearch().get()), "Oil search", false));
         },
         true, true},
    };
    for (const auto& c : cases) {
        c.open();
        harness_->pump();
        const auto top = split->topViewControllerForContext(F2AppStackContextDetail);
        if (c.search)
            ASSERT_TRUE(std::dynamic_pointer_cast<F2NewsSearchHeadlineListViewController>(top)) << c.name;
        else
            ASSERT_TRUE(std::dynamic_pointer_cast<F2NewsCommandHeadlineListViewController>(top)) << c.name;
        EXPECT_GT(split->viewControllersForContext(F2AppStackContextDetail).size(), 1u) << c.name;
        EXPECT_EQ(split->stackSplitViewController()->masterHidden(), c.masterHidden) << c.name;
        split->popViewControllerAnimated(false, F2AppStackContextDetail);
        harness_->pump();
    }
}

// The pad command list offers the search it carries for the home screen as a saved search: the
// one saved with the same search, else a new one named with the screen's title.
TEST_F(NewsRefinePadTest, PadCommandListOffersItsSearchAsASavedSearch) {
    auto screen = showCommandList(F2AppStackContextDetail);
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() != nullptr; }));
    harness_->pump();
    auto data = screen->stackItem()->widgetData();
    ASSERT_TRUE(F2NewsWidgetData::isNewsData(data, F2NewsWidgetData::kSavedSearchWidget));
    auto offered = F2NewsWidgetData::savedSearch(data);
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->name(), "NI OIL");
    const auto search = F2NewsSearchParameters::createFromHeadlineList(*screen->headlineList());
    EXPECT_EQ(offered->searchParameters()->dictionary(), search->dictionary());
    harness_->savePng("news-command-list-pad");

    app_->savedSearchManager()->addSavedSearch(F2NewsSavedSearch::savedSearchWithParameters(search, std::string("Oil watch")));
    auto again = showCommandList(F2AppStackContextDetail);
    ASSERT_TRUE(waitUntil([&] { return again->headlineList() != nullptr; }));
    harness_->pump();
    offered = F2NewsWidgetData::savedSearch(again->stackItem()->widgetData());
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->name(), "Oil watch");

    // Refine opens the news search in interactive mode on the list's search.
    harness_->tap("Refine");
    harness_->pump();
    const auto interactive = interactiveSearchShown();
    ASSERT_TRUE(interactive);
    EXPECT_TRUE(interactive->interactiveSearchMode());
    EXPECT_EQ(interactive->parameters()->searchParameters()->dictionary(), search->dictionary());

}

// The pad's Velotake offers the Velotake list itself for the home screen, not the search of its answer.
TEST_F(NewsRefinePadTest, PadVelotakeOffersTheVelotakeList) {
    auto screen = F2NewsVelotakeHeadlineListViewController::controllerWithUserContext(
        userContext_, app_->provider(), nullptr, F2NewsCommandParameters::create("NH", std::string("KZW"), std::nullopt, "FIRST"));
    stack().pushViewController(screen, F2AppStackContextDetail, false);
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() != nullptr; }));
    harness_->pump();
    ASSERT_TRUE(screen->searchParameters()) << "a list with a query";
    const auto data = screen->stackItem()->widgetData();
    EXPECT_TRUE(F2NewsWidgetData::isNewsData(data, F2NewsWidgetData::kNewsWidget));
    EXPECT_EQ(F2NewsWidgetData::articleListId(data), std::optional<platform::Value>(F2NewsArticleListId::F2NewsVelotakeArticleListId()));
}

// A list's search restricted to a topic code is offered as its article-list grid, saved or not.
TEST_F(NewsRefinePadTest, ATopicSearchIsOfferedAsItsArticleListGrid) {
    auto topic = keywordSearch("Oil");
    topic->setNiCode("OIL");
    app_->savedSearchManager()->addSavedSearch(F2NewsSavedSearch::savedSearchWithParameters(topic, std::string("Oil topic")));
    const auto topicId = F2NewsArticleListId::F2ArticleListIdForNewsSearchParameters(topic.get());
    for (bool makeSavedSearch : {false, true}) {
        const auto data = F2NewsWidgetDataSlot::widgetDataWithArticleListId(topicId, "Oil", makeSavedSearch);
        EXPECT_TRUE(F2NewsWidgetData::isNewsData(data, F2NewsWidgetData::kNewsWidget)) << makeSavedSearch;
        EXPECT_EQ(F2NewsWidgetData::articleListId(data), std::optional<platform::Value>(topicId)) << makeSavedSearch;
    }
}

}  // namespace
}  // namespace news_app_test

/*
 * Checks the news widgets from their stored data to the views on a simulated device. A test builds
 * F2WidgetData from a list id or a saved search, make() passes it to F2NewsWidgetFactory, attach()
 * puts the resulting controller on screen, and waitUntil polls until the asynchronous load has
 * answered. The tests share the fixture's personal news records, its saved searches and the last
 * viewed security. The quote slots and the main bundle are reached through static functions, so
 * tests that change them take a copy first and put it back in their last lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/ui/Search/F2HomeSearchWidgetBuilder.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearchManager.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreRecord.h"
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsSection.h"
#include "src/news/ui/Loaders/F2NewsMyMobileNewsHeadlineListLoader.h"
#include "src/news/ui/Loaders/F2NewsSavedHeadlineListRequest.h"
#include "src/news/ui/UI/F2NewsCompanyDataCollectionViewHeader.h"
#include "src/news/ui/UI/F2NewsHeadlineGridWidgetView.h"
#include "src/news/ui/Widgets/F2NewsWidgetData.h"
#include "src/news/ui/Widgets/F2NewsWidgetFactory.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsCompanyHeadlineWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsCurrentCompanyHeadlineWidget.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/news/ui/Widgets/Quote/F2NewsHeadlineQuoteCell.h"
#include "src/news/ui/Widgets/Quote/F2NewsQuoteSectionPreview.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlinesCellView.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/news/ui/Widgets/Quote/F2NewsHeadlineQuoteWidgetCellFactory.h"
#include "src/news/ui/UI/F2NewsGridWidgetCellContentView.h"
#include "src/quote/app/Widgets/F2QuoteWidgetHeadlines.h"
#include "platform/ui/TableView.h"
#include "src/home/ui/Appender/F2WidgetAppender.h"
#include "src/news/ui/NewsSearch/F2NewsSaveSearch.h"
#include "src/news/ui/Widgets/AddSearch/F2NewsAddSavedSearchWidgetBehaviour.h"
#include "src/news/ui/Widgets/AddSearch/F2NewsSearchWidgetAddViewController.h"
#include "src/theme/F2ThemedInput/F2TextField.h"
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsSearchHeadlineWidget.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsCurrentCompanyHeadlineGridWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsHeadlineGridWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsSearchHeadlineGridWidget.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridCompanySectionViewFactory.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridSectionViewFactory.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsHeadlineGridCellViewFactory.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/home/Widgets/F2WidgetMigrationContext.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"
#include "src/news/ui/Widgets/F2NewsWidgetMigrationCommandParser.h"
#include "src/news/ui/Widgets/F2NewsWidgetsAutoDownloadObserver.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "src/home/Configuration/F2JsonWidgetSerializer.h"
#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/home/ui/App/F2HomeApp.h"
#include "src/home/ui/App/F2HomePreferencesManager.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "platform/ui/CollectionViewCell.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "testing/harness/ViewQuery.h"
#include "testing/support/TempDir.h"
#include "tests/news/app/NewsAppTestSupport.h"

using platform::Value;

namespace {

// This value serves two purposes: stored under "Article list id" it makes a widget show the user's
// own list, and wrapped in a store record it makes that list refer to itself, which the loader
// must refuse.
Value myMobileNewsId() { return F2NewsParametersArticleListIdConverter::myMobileNewsArticleInfo(); }

// Runs the news app on a pad with an empty personal news store, so that the section counts in the
// tests depend on nothing but the records they add.
class NewsWidgetsTest : public news_app_test::NewsAppTest {
protected:
    // The row and header heights checked below, such as 66 and 32 in portrait, are those of the
    // pad. Another device would change them.
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }

    // The base class has to be set up first, because the loop reaches the store through the
    // inherited model_.
    void SetUp() override {
        NewsAppTest::SetUp();
        // value_or gives a separate collection that lives as long as the loop, so removing records
        // from the store does not disturb the iteration. A store that has no collection yet gives
        // an empty one.
        for (const auto& record : model_->provider->getMyMobileNewsRecords().value_or(F2NewsMyMobileNewsStoreProtocol::Records{}))
            model_->provider->removeRecordFromMyMobileNews(record);
    }
    // The order of calls matters: the first record added becomes section 0 of the personal list,
    // the next one section 1, and the tests address sections by these positions.
    void addRecord(std::shared_ptr<F2NewsHeadlineListId> id, const std::string& title) {
        model_->provider->addRecordToMyMobileNews(F2NewsMyMobileNewsStoreRecord::create(std::move(id), title, std::nullopt));
    }
    // An empty pointer is a regular answer here. It means the factory does not recognise the data,
    // or cannot build it in the given style, and several tests check for exactly that.
    std::shared_ptr<F2WidgetController> make(const std::shared_ptr<F2WidgetData>& data, std::uint32_t style = 0) {
        return F2NewsWidgetFactory(app_).createWidgetController(data, userContext_, style);
    }
    // The widget on screen the way the home column puts it there.
    void attach(const std::shared_ptr<F2WidgetController>& widget) {
        // The widget is shown before it is sized, since its view needs a frame before content is
        // built into it. Nothing else is needed to start loading: the tests wait for headlines
        // straight after this method without asking for a refresh.
        harness_->show(widget);
        // The height comes from the widget itself, so a grid of one row and a grid of four get
        // different frames from the same helper.
        widget->view()->setFrame(platform::ui::Rect(20, 10, 728, widget->recomendedWidgetHeight()));
        widget->setWidgetView(widget->createWidgetView());
        // The widget already holds its content view when it is told that it is visible and has
        // appeared. The pump afterwards runs the work these calls have queued.
        widget->setIsWidgetVisible(true);
        widget->widgetDidAppear();
        harness_->pump();
    }
    // Two calls with the same name give different objects for the same search. Tests therefore
    // compare searches by articleListId() and not by pointer. An empty name stands for a search
    // the user has not named.
    static std::shared_ptr<F2NewsSavedSearch> savedSearch(const std::string& name) {
        auto parameters = F2NewsSearchParameters::create();
        parameters->setKeywords({F2ListItem::itemWithName(std::string("oil"), std::string("oil"))});
        return F2NewsSavedSearch::savedSearchWithParameters(parameters, name);
    }
};

// Walks the catalogue the app offers when a person adds a widget, and proves that its browse
// entries can really be turned into widgets.
TEST_F(NewsWidgetsTest, TheCatalogueOffersFourSections) {
    const auto lists = app_->appWidgets();
    ASSERT_EQ(lists.size(), 1u);
    const auto& widgets = *lists[0];
    ASSERT_EQ(widgets.sectionCount(), 4u);
    EXPECT_EQ(widgets.nameForSection(1), "Browse News");
    EXPECT_EQ(widgets.nameForSection(2), "My News");
    EXPECT_EQ(widgets.nameForSection(3), "Saved searches");
    // Section 0 holds the single entry that is bound to no fixed list. Its content follows the
    // security viewed last, which is why its data must be of the current-company kind.
    ASSERT_EQ(widgets.widgetCountForSection(0), 1u);
    auto current = widgets.widgetForSection(0, 0);
    EXPECT_EQ(current->title(), "Last Viewed Security");
    EXPECT_EQ(current->subtitle(), "");
    EXPECT_TRUE(F2NewsCurrentCompanyHeadlineGridWidget::isMyWidgetData(current->data()));
    std::vector<std::string> browse;
    // The titles are collected in order and compared as one list at the end, so a missing,
    // additional or moved entry fails the test. A prototype without a title shows up as an empty
    // string.
    for (unsigned i = 0; i < widgets.widgetCountForSection(1); ++i) {
        auto prototype = widgets.widgetForSection(1, i);
        browse.push_back(prototype->title().value_or(""));
        EXPECT_TRUE(F2NewsHeadlineGridWidget::isMyWidgetData(prototype->data()));
        EXPECT_TRUE(make(prototype->data())) << browse.back() << " makes a widget";
    }
    EXPECT_EQ(browse, (std::vector<std::string>{"World Wide Top", "Most Read", "Velotake", "Missed"}));
}

// Stored widget data outlives the running program, so its app name, key, version and property
// names are pinned literally here. Changing one of them would make entries already stored
// unreadable.
TEST_F(NewsWidgetsTest, WidgetDataKeepsItsStoredFormAndIsReadStrictly) {
    auto data = F2NewsHeadlineGridWidget::widgetDataWithArticleListId(myMobileNewsId(), std::string());
    EXPECT_EQ(data->app(), "News");
    EXPECT_EQ(data->key(), "News Widget");
    EXPECT_EQ(data->version(), 1);
    // The whole dictionary is compared, not just one key, so a title stored as an empty string
    // would be noticed as an additional entry.
    EXPECT_EQ(*data->properties(), Value::dictionary({{"Article list id", myMobileNewsId()}})) << "an empty title is not stored";
    auto unnamed = F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*savedSearch(""));
    EXPECT_EQ(unnamed->properties()->dictionaryPtr()->size(), 1u) << "only the encoded search";
    // The search brings its own name, and that name wins over the title passed beside it: "Oil" is
    // stored and "ignored" is dropped.
    auto named = F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*savedSearch("Oil"), std::string("ignored"));
    EXPECT_EQ(F2NewsWidgetData::title(named), "Oil");
    auto decoded = F2NewsSearchHeadlineGridWidget::savedSearchFromWidgetData(named);
    ASSERT_TRUE(decoded);
    // The decoded search is a new object, so the list id it generates is compared with that of a
    // freshly built equal search.
    EXPECT_EQ(decoded->articleListId(), savedSearch("Oil")->articleListId());

    // Same app, key and properties as the valid data, with just the version raised from 1 to 2.
    // The rejection can therefore come from nothing else.
    auto version2 = F2WidgetData::dataWithApp("News", "News Widget", 2, data->properties());
    EXPECT_FALSE(F2NewsHeadlineGridWidget::isMyWidgetData(version2));
    auto grid = make(data);
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->isEqualToWidgetData(data));
    EXPECT_FALSE(grid->isEqualToWidgetData(version2)) << "the same list in another version is another widget";
    // The current-company kind keeps no list id in its properties, so an empty dictionary is
    // enough for it, and it does not look at the version either.
    auto current2 = F2WidgetData::dataWithApp("News", "Current Company News Grid Widget", 2, Value::dictionary({}));
    EXPECT_TRUE(F2NewsCurrentCompanyHeadlineGridWidget::isMyWidgetData(current2)) << "any version";

    // Synced from elsewhere: whatever the properties hold, a controller or none, never a crash.
    const std::vector<Value> damaged = {
        Value::dictionary({{"Encoded Saved Search", Value("not base64 at all")}}),
        Value::dictionary({{"Encoded Saved Search", Value(12)}}),
        Value::dictionary({{"Encoded Saved Search", Value("e30=")}}),  // "{}"
        Value::dictionary({{"Article list id", Value("a text")}}),
    };
    // Four damaged dictionaries under two keys give eight cases. Some entries lack the property
    // their kind reads, others hold it with a wrong type or content. For example, a list id that
    // is plain text is refused as a "News Widget", and as a saved search it fails because there is
    // no encoded search.
    for (const auto& properties : damaged) {
        EXPECT_FALSE(make(F2WidgetData::dataWithApp("News", "News Saved Search Widget", 1, properties)));
        EXPECT_FALSE(make(F2WidgetData::dataWithApp("News", "News Widget", 1, properties)));
    }
}

// A table of widget data and the controller each row must produce, including the rows for which
// the factory has to answer with nothing.
TEST_F(NewsWidgetsTest, TheFactoryMakesTheWidgetOfEachKind) {
    auto mis = F2NewsArticleListId::F2GenericArticleListIdFromCommand(F2Command::createWithMnemonic("MIS"));
    auto page = F2NewsParametersArticleListIdConverter::articleListIdFromTicl("PAGE::CATEGORY::WW", false);
    // One row of the table: the input for the factory and the properties expected of the widget
    // that comes back.
    struct Case {
        const char* name;
        std::shared_ptr<F2WidgetData> data;
        // Style 0 asks for the grid form. A plain grid asked for in style 2 gives no widget,
        // unlike a saved search, which has a list form to fall back on.
        std::uint32_t style;
        const char* kind;  // "grid", "search", "current" or "" for none
        // Whether the widget heads its sections. The personal list and the news page do so, while
        // single lists such as "Missed" do not. It is not read for rows that expect no widget.
        bool sections;
    };
    // The two last rows each change one part of an otherwise ordinary entry, first the app and
    // then the key, to show that both have to match.
    const std::vector<Case> cases = {
        {"De Ruzaru Ruzi", F2NewsHeadlineGridWidget::widgetDataWithArticleListId(myMobileNewsId(), "De Ruzaru Ruzi"), 0, "grid", true},
        {"a news page", F2NewsHeadlineGridWidget::widgetDataWithArticleListId(page, "World"), 0, "grid", true},
        {"missed", F2NewsHeadlineGridWidget::widgetDataWithArticleListId(mis, "Missed"), 0, "grid", false},
        {"a grid asked in another style", F2NewsHeadlineGridWidget::widgetDataWithArticleListId(mis, "Missed"), 2, "", false},
        {"a saved search", F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*savedSearch("Oil")), 0, "search", false},
        {"the last viewed security", F2NewsCurrentCompanyHeadlineGridWidget::currentCompanyWidgetData(), 0, "current", false},
        {"another app's data", F2WidgetData::dataWithApp("Markets", "News Widget", 1, Value::dictionary({})), 0, "", false},
        {"an unknown key", F2WidgetData::dataWithApp("News", "Weather", 1, Value::dictionary({})), 0, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto widget = make(c.data, c.style);
        if (std::string(c.kind).empty()) {
            EXPECT_FALSE(widget);
            // The remaining checks read the widget, so a row that expects none ends here.
            continue;
        }
        // The search and current-company grids derive from the plain grid, so this cast succeeds
        // for the three kinds. The two casts below tell them apart, and a plain grid must fail
        // both.
        auto grid = std::dynamic_pointer_cast<F2NewsHeadlineGridWidget>(widget);
        ASSERT_TRUE(grid);
        EXPECT_EQ(std::dynamic_pointer_cast<F2NewsSearchHeadlineGridWidget>(grid) != nullptr, std::string(c.kind) == "search");
        EXPECT_EQ(std::dynamic_pointer_cast<F2NewsCurrentCompanyHeadlineGridWidget>(grid) != nullptr, std::string(c.kind) == "current");
        EXPECT_EQ(grid->displaySectionHeaders(), c.sections);
        EXPECT_EQ(grid->numberOfRows(), 4u);
        EXPECT_TRUE(grid->headlineListLoader());
        EXPECT_FALSE(grid->usesMarketData());
        // The data goes in and the widget must still recognise it as its own, for the search and
        // current-company grids as well as the plain one.
        EXPECT_TRUE(grid->isEqualToWidgetData(c.data));
    }
}

// Uses the personal news loader without a widget. Loading happens in two steps: the first builds a
// model with one section for each stored record, the second fetches headlines section by section.
TEST_F(NewsWidgetsTest, DeRuzaruRuziLoadsEverySavedKindButItself) {
    addRecord(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("PAGE::CATEGORY::TOP", "TOP"), "Top Stories");
    addRecord(F2NewsHeadlineListId::headlineListIdForNewsPageParmeters("PAGE::CATEGORY::WW", false), "World News");
    addRecord(F2NewsHeadlineListId::createWithArticleListId(F2NewsArticleListId::F2ArticleListIdForMostReadTimeRange(2)), "Most Read");
    addRecord(F2NewsHeadlineListId::createWithArticleListId(myMobileNewsId()), "Itself");
    // The 2 is the largest number of headlines a section may keep, which is checked further down.
    auto loader = std::make_shared<F2NewsMyMobileNewsHeadlineListLoader>(model_->provider, 2);
    std::shared_ptr<F2NewsHeadlineListModelProtocol> model;
    bool failed = false;
    // This step just turns the stored records into sections, so the callback runs during the call
    // and the returned task is already finished. The sections still say shouldRefresh because
    // their headlines have not been fetched.
    auto task = loader->loadHeadlineListForce(
        true, [&](const auto& m) { model = m; }, [&](const platform::Error&) { failed = true; });
    ASSERT_TRUE(model) << "answered before the call returns";
    EXPECT_FALSE(task->isPending());
    EXPECT_FALSE(failed);
    ASSERT_EQ(model->numberOfSections(), 4u);
    std::size_t answered = 0;
    // One slot for each section, filled when its request fails. An empty slot after the wait means
    // that the section succeeded.
    std::vector<std::optional<platform::Error>> errors(4);
    for (std::size_t s = 0; s < 4; ++s) {
        auto section = model->newsSectionForSection(s);
        EXPECT_TRUE(section->shouldRefresh());
        // Success and failure both count as an answer, so the wait below ends even if a section
        // fails. The failure handler copies s because the answer can arrive when the loop has
        // already moved on.
        loader->loadMoreHeadlinesForSection(
            section, model, false, [&](const auto&) { ++answered; }, [&, s](const platform::Error& e) {
                ++answered;
                errors[s] = e;
            });
    }
    ASSERT_TRUE(waitUntil([&] { return answered == 4; }));
    // Sections 0 to 2 come from the first three records: a news section, a news page and a
    // most-read list. They differ in how their ids are built but must end in the same loaded
    // state.
    for (std::size_t s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_FALSE(errors[s]);
        auto section = model->newsSectionForSection(s);
        EXPECT_FALSE(section->shouldRefresh());
        EXPECT_FALSE(section->hasMore());
        EXPECT_FALSE(section->headlines().empty());
        EXPECT_LE(section->headlines().size(), 2u) << "cut to the maximum";
    }
    // The fourth record names the personal list itself. It is refused with an error, and the text
    // of that error is carried in its domain field.
    ASSERT_TRUE(errors[3]);
    EXPECT_EQ(errors[3]->domain, "Failed to recognise the saved headline list");
    EXPECT_TRUE(model->newsSectionForSection(3)->hasMore()) << "a failed section keeps hasMore";

    // A reload keeps what sections had, so they show at once.
    std::shared_ptr<F2NewsHeadlineListModelProtocol> again;
    // This is a new model, not the earlier one updated. Section 0 brings its headlines and its
    // loaded state along, while section 3 failed before and so still has something to load. The
    // callback again runs before the call returns.
    loader->loadHeadlineListForce(false, [&](const auto& m) { again = m; }, {});
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->newsSectionForSection(0)->hasMore());
    EXPECT_FALSE(again->newsSectionForSection(0)->headlines().empty());
    EXPECT_FALSE(again->newsSectionForSection(0)->shouldRefresh());
    EXPECT_TRUE(again->newsSectionForSection(3)->hasMore());
}

// Follows the personal grid from its stored data to finished cells and a section header on screen.
TEST_F(NewsWidgetsTest, TheDefaultPersonalNewsGridLoadsItsSectionsOnScreen) {
    addRecord(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("PAGE::CATEGORY::TOP", "TOP"), "Top Stories");
    addRecord(F2NewsHeadlineListId::headlineListIdForNewsPageParmeters("PAGE::CATEGORY::WW", false), "World News");
    auto widget = std::dynamic_pointer_cast<F2NewsHeadlineGridWidget>(
        make(F2NewsHeadlineGridWidget::widgetDataWithArticleListId(myMobileNewsId(), "De Ruzaru Ruzi")));
    ASSERT_TRUE(widget);
    attach(widget);
    auto view = widget->newsGridWidgetView();
    ASSERT_TRUE(view);
    auto grid = view->collectionView();
    // Each poll lays the grid out before it reads the model, so that cells for newly arrived
    // sections get made. The wait is over when both sections exist and the first has loaded; the
    // second may still be on its way.
    ASSERT_TRUE(waitUntil([&] {
        grid->layoutIfNeeded();
        auto model = widget->headlineListModel();
        return model && model->numberOfSections() == 2 && !model->newsSectionForSection(0)->hasMore();
    }));
    // The header shows the fixed word "NEWS" as its title, and the title stored in the widget data
    // becomes the subtitle.
    EXPECT_EQ(widget->title(), "NEWS");
    EXPECT_EQ(widget->subtitle(), "De Ruzaru Ruzi");
    EXPECT_FALSE(widget->shownMessage());
    // The height follows from the number of rows: 4 * 66 = 264 for the headlines plus 32 for the
    // section header gives 296.
    EXPECT_EQ(widget->preferredHeight(), 4 * 66 + 32) << "four portrait rows and one header";
    // A section that still has more to load shows one item beyond its headlines. Equal counts
    // prove that this loading item is gone.
    EXPECT_EQ(grid->numberOfItems(0), widget->headlineListModel()->numberOfRowsInSection(0)) << "no loading item once loaded";
    EXPECT_NE(grid->supplementaryView(platform::ui::CollectionView::kElementKindSectionHeader, platform::ui::IndexPath::forItem(0, 0)),
              nullptr);
    harness_->savePng("news-widget-grid", *widget->view());
}

// Turning the pad widens the grid's cells; the grid comes back to the column a person swiped to
// instead of resting partway through another.
TEST_F(NewsWidgetsTest, TurningThePadKeepsTheSwipedToColumnInView) {
    // Three sections are needed: the second column must have a neighbour on its right, or resting
    // on it could not be told from having scrolled to the end.
    addRecord(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("PAGE::CATEGORY::TOP", "TOP"), "Top Stories");
    addRecord(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("PAGE::CATEGORY::TOP", "MARKETS"), "Markets");
    addRecord(F2NewsHeadlineListId::headlineListIdForNewsPageParmeters("PAGE::CATEGORY::WW", false), "World News");
    auto widget = std::dynamic_pointer_cast<F2NewsHeadlineGridWidget>(
        make(F2NewsHeadlineGridWidget::widgetDataWithArticleListId(myMobileNewsId(), "De Ruzaru Ruzi")));
    ASSERT_TRUE(widget);
    attach(widget);
    auto grid = widget->newsGridWidgetView()->collectionView();
    auto layout = widget->newsGridWidgetView()->collectionViewGridLayout();
    // The wait also asks for items in section 1, because the swipe needs a column to land on.
    ASSERT_TRUE(waitUntil([&] {
        grid->layoutIfNeeded();
        auto model = widget->headlineListModel();
        return model && model->numberOfSections() == 3 && !model->newsSectionForSection(0)->hasMore() && grid->numberOfItems(1) > 0;
    }));
    // One column per section: a swipe comes to rest on the second section, not at the end.
    harness_->swipe(grid, testing_support::ScreenHarness::Direction::Left, 80);
    // Two seconds on the harness clock let the scrolling come to rest. Read earlier, the offset
    // could be a point on the way.
    harness_->advance(2);
    // The focused page is optional and is dereferenced on the next line, so its presence has to be
    // asserted first.
    ASSERT_TRUE(layout->indexPathOfFirstRowOfFocusedPage());
    const auto focused = *layout->indexPathOfFirstRowOfFocusedPage();
    const double before = grid->contentOffset().x;
    // The grid has moved, and its offset is exactly the left edge of the focused column. This is
    // the state the rotation has to preserve.
    ASSERT_GT(before, 0);
    ASSERT_EQ(before, grid->layoutAttributesForItem(focused)->frame().x());

    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    harness_->pump();
    grid->layoutIfNeeded();
    // The same index path is looked up again, since the turned grid has wider cells and the column
    // therefore starts at another x.
    const double after = grid->layoutAttributesForItem(focused)->frame().x();
    EXPECT_GT(after, before) << "wider cells";
    // The grid cannot scroll beyond its content, so the expected offset is capped. If the column
    // started at 700 in content 1500 wide, seen through bounds 984 wide, the furthest offset would
    // be 1500 - 984 = 516, and the grid would rest there instead of at 700.
    EXPECT_EQ(grid->contentOffset().x, std::min(after, grid->contentSize().width - grid->bounds().width()));
    harness_->savePng("news-widget-grid-turned", *widget->view());
    harness_->rotate(platform::DeviceOrientation::Portrait);
}

// Two sections that could not load keep their loading items on screen: a pass that makes their
// cells asks for one check on the next turn, however many cells it makes.
TEST_F(NewsWidgetsTest, LoadingItemsInOnePassGiveOneCheck) {
    // Both records are chosen because they cannot load: the first is the list inside itself, the
    // second has an id that no parser knows.
    addRecord(F2NewsHeadlineListId::createWithArticleListId(myMobileNewsId()), "Itself");
    addRecord(F2NewsHeadlineListId::createWithArticleListId(Value::dictionary({{"unknownKey", Value(1)}})), "Unknown");
    auto widget = std::dynamic_pointer_cast<F2NewsHeadlineGridWidget>(
        make(F2NewsHeadlineGridWidget::widgetDataWithArticleListId(myMobileNewsId(), "De Ruzaru Ruzi")));
    ASSERT_TRUE(widget);
    attach(widget);
    auto grid = widget->newsGridWidgetView()->collectionView();
    // A section has failed for good when it has an error and no request is running that could
    // still replace it. The lambda reads the model without a check, so the wait below tests the
    // model and its section count before calling it.
    const auto failed = [&](std::size_t s) {
        auto section = widget->headlineListModel()->newsSectionForSection(s);
        return section->error() && !(section->refreshTask() && section->refreshTask()->isPending());
    };
    ASSERT_TRUE(waitUntil([&] {
        grid->layoutIfNeeded();
        auto model = widget->headlineListModel();
        return model && model->numberOfSections() == 2 && failed(0) && failed(1);
    }));
    // Checks that are already queued run now. Without this pump they would be counted together
    // with the one measured below.
    harness_->pump();
    const auto before = widget->gridController()->checkCount();
    // Reloading discards the cells, and the forced layout makes both loading items anew within one
    // pass.
    grid->reloadData();
    grid->layoutIfNeeded();
    // The item comes first and the section second, so these are the first items of sections 0 and
    // 1. If one of them were off screen, a single check would prove nothing about two cells.
    ASSERT_NE(grid->cellForItem(platform::ui::IndexPath::forItem(0, 0)), nullptr);
    ASSERT_NE(grid->cellForItem(platform::ui::IndexPath::forItem(0, 1)), nullptr) << "both loading items on screen";
    harness_->pump();
    // Two loading cells were made, yet the counter may rise by one and not by two, because the
    // requests of one pass are merged into a single check on the next turn.
    EXPECT_EQ(widget->gridController()->checkCount(), before + 1);
}

// Covers a stored list id that is well formed but unknown. The widget is built without a loader
// and has to explain itself to the user instead of showing progress for ever.
TEST_F(NewsWidgetsTest, AListNoParserKnowsSaysItCouldNotDownload) {
    auto widget = std::dynamic_pointer_cast<F2NewsHeadlineGridWidget>(
        make(F2NewsHeadlineGridWidget::widgetDataWithArticleListId(Value::dictionary({{"unknownKey", Value(1)}}), "Odd")));
    ASSERT_TRUE(widget) << "still built";
    EXPECT_FALSE(widget->headlineListLoader());
    attach(widget);
    EXPECT_EQ(widget->shownMessage(), "The requested headlines could not be downloaded");
    EXPECT_TRUE(waitUntil([&] { return widget->header()->activityIndicator()->isHidden(); })) << "the progress indicator stops";
    // No section header is added here: 4 * 66 = 264, which is already more than the message needs.
    EXPECT_EQ(widget->preferredHeight(), 4 * 66) << "a grid taller than the message keeps its height";

    // A grid of one row grows to hold the message.
    auto low = F2NewsHeadlineGridWidget::create(F2NewsGridSectionViewFactory::create(), F2NewsHeadlineGridCellViewFactory::create(), nullptr,
                                                1, std::string("Odd"), widget->widgetData(), userContext_);
    // The second grid reuses the first one's data but has a null loader and one row.
    attach(low);
    EXPECT_EQ(low->shownMessage(), "The requested headlines could not be downloaded");
    // One row would give 66, which is less than the 100 the message needs, so the larger value is
    // taken.
    EXPECT_EQ(low->preferredHeight(), 100);
}

}  // namespace

namespace {

// The home screen's search picker knows news just through a builder interface. The test takes the
// builder from the interface manager, as the picker's side would, and feeds it one autocomplete
// row.
TEST_F(NewsWidgetsTest, TheHomeSearchPickerMakesSearchWidgetsAndSavesTheSearchOnce) {
    auto builder = userContext_->interfaceManager()->providerForInterface<F2HomeNewsSearchWidgetBuilder>();
    ASSERT_TRUE(builder) << "registered at setup";
    auto row = F2AutoCompleteRow::createFromValue(
        Value::dictionary({{"sectionHeading", Value("KEYWORDS")}, {"keyword", Value("oil")}, {"runLine", Value("oil")},
                           {"userDescription", Value("Crude oil")}}));
    // The flag selects the form of the widget: false gives the key of the search grid, true the
    // key of the search list.
    auto grid = builder->widgetDataForRow(*row, false);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->key(), "News Saved Search Widget");
    // The name is put together from the row: the keyword, then the user's description in brackets.
    EXPECT_EQ(F2NewsWidgetData::title(grid), "oil (Crude oil)");
    EXPECT_TRUE(std::dynamic_pointer_cast<F2NewsSearchHeadlineGridWidget>(make(grid)));
    EXPECT_EQ(builder->widgetDataForRow(*row, true)->key(), "Standard News Saved Search Widget");
    // The number of searches saved before is not assumed to be zero. The checks below are relative
    // to it.
    const auto before = app_->savedSearchManager()->savedSearches().size();
    builder->saveSearchForRow(*row);
    builder->saveSearchForRow(*row);
    // The second save finds the same search already stored and adds nothing, so two calls raise
    // the count by one.
    ASSERT_EQ(app_->savedSearchManager()->savedSearches().size(), before + 1);
    EXPECT_EQ(app_->savedSearchManager()->savedSearches().back()->name(), "oil (Crude oil)");
    // The catalogue lists it now.
    const auto widgets = app_->appWidgets();
    ASSERT_EQ(widgets[0]->sectionCount(), 4u);
    // Section 3 of the catalogue has one entry for each saved search, so its count follows the
    // manager's.
    EXPECT_EQ(widgets[0]->widgetCountForSection(3), before + 1);
}

}  // namespace

namespace {

// An observer keeps the download configuration in step with the widgets on the home screen and in
// the banner. The test adds, removes and swaps widgets and reads the resulting download lists.
TEST_F(NewsWidgetsTest, TheOfflineDownloadFollowsTheHomeScreensNewsWidgets) {
    auto section = F2NewsParametersArticleListIdConverter::articleListIdFromTicl("PAGE::CATEGORY::WW", false);
    auto missed = make(F2NewsHeadlineGridWidget::widgetDataWithArticleListId(
        F2NewsArticleListId::F2GenericArticleListIdFromCommand(F2Command::createWithMnemonic("MIS")), "Missed"));
    auto page = make(F2NewsHeadlineGridWidget::widgetDataWithArticleListId(section, "World"));
    auto search = make(F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*savedSearch("Oil")));
    auto personal = make(F2NewsHeadlineGridWidget::widgetDataWithArticleListId(myMobileNewsId(), "Mine"));
    ASSERT_TRUE(missed && page && search && personal);
    // A widget of another app stands among the news widgets to show that the observer passes over
    // what is not news.
    auto other = F2WidgetController::create(F2WidgetData::dataWithApp("Markets", "Grid", 1), userContext_);
    auto configuration = F2WidgetConfiguration::create();
    for (const auto& widget : {missed, page, other, personal}) configuration->appendHomeWidget(widget);
    // The search widget is placed in the banner and not among the home widgets, so its download
    // can come from nowhere else.
    configuration->setBannerWidget(search);
    auto downloads = F2NewsAutoDownloadConfiguration::create();
    // The widgets were placed before the observer existed. It therefore has to take in what the
    // configuration already holds as well as follow later changes.
    auto observer = F2NewsWidgetsAutoDownloadObserver::create(downloads, configuration);
    EXPECT_EQ(configuration->observerCount(), 1u);
    EXPECT_TRUE(downloads->missedStories());
    // There is one page although two widgets of page-like lists are present: the personal list
    // adds none of its own.
    EXPECT_EQ(downloads->newsPages().size(), 1u);
    EXPECT_EQ(downloads->searchHeadlineListParameters().size(), 1u) << "the banner's list too";
    configuration->removeHomeWidget(missed);
    EXPECT_FALSE(downloads->missedStories());
    configuration->removeHomeWidget(personal);  // De Ruzaru Ruzi's lists are the provider's business
    EXPECT_EQ(downloads->newsPages().size(), 1u);
    // The same widget is now in the banner and among the home widgets. Setting it replaces the
    // search widget, and the search list disappears from the downloads with it.
    configuration->setBannerWidget(page);
    EXPECT_TRUE(downloads->searchHeadlineListParameters().empty()) << "the old banner's list goes first";
    // This is the test's own reference to the observer. Dropping it must end the registration
    // without an explicit call.
    observer.reset();
    EXPECT_EQ(configuration->observerCount(), 0u) << "a released observer unregisters";
    configuration->appendHomeWidget(missed);
    EXPECT_FALSE(downloads->missedStories()) << "a released observer follows nothing";
}

// Works on the app's own download configuration instead of one built by hand, and checks that
// replacing the user context's widget configuration moves the observation along.
TEST_F(NewsWidgetsTest, TheAppsOfflineDownloadFollowsOnlyTheLastWidgetConfigurationTheUserContextSets) {
    // Each call makes a separate widget, so the two configurations do not share one controller.
    auto missed = [&] {
        return make(F2NewsHeadlineGridWidget::widgetDataWithArticleListId(
            F2NewsArticleListId::F2GenericArticleListIdFromCommand(F2Command::createWithMnemonic("MIS")), "Missed"));
    };
    const auto& downloads = app_->autoDownloaderConfiguration();
    ASSERT_TRUE(downloads);
    auto first = F2WidgetConfiguration::create();
    auto second = F2WidgetConfiguration::create();
    userContext_->setWidgetConfiguration(first);
    userContext_->setWidgetConfiguration(second);
    // The first configuration still exists and can still be changed. A change to it must no longer
    // reach the downloads.
    first->appendHomeWidget(missed());
    EXPECT_FALSE(downloads->missedStories()) << "the replaced configuration is no longer followed";
    // The widget is kept in a variable because the same controller has to be passed to the removal
    // below.
    auto widget = missed();
    second->appendHomeWidget(widget);
    EXPECT_TRUE(downloads->missedStories());
    second->removeHomeWidget(widget);
    EXPECT_FALSE(downloads->missedStories());
}

// Home screens of older versions stored commands instead of widget data. The parser turns a
// command, with the title the user gave it, into the data of a grid.
TEST_F(NewsWidgetsTest, OlderHomeScreensNewsEntriesBecomeGrids) {
    F2NewsWidgetMigrationCommandParser parser(userContext_);
    // An empty title stands for an entry the user did not name. The parser then chooses a title of
    // its own where it has one.
    auto migrate = [&](const std::string& text, const std::string& title = {}) {
        return parser.widgetDataForCommand(F2Command::create(text), F2WidgetMigrationContext::contextWithUserTitle(title));
    };
    auto mis = migrate("MIS");
    ASSERT_TRUE(mis);
    EXPECT_EQ(mis->key(), "News Widget");
    EXPECT_EQ(F2NewsWidgetData::title(mis), "Missed");
    EXPECT_EQ(F2NewsWidgetData::title(migrate("RECENT")), "Recent");
    auto top = migrate("TOP");
    ASSERT_TRUE(top);
    // MIS and RECENT come with a default title, TOP does not. The migrated data then has no title
    // at all instead of an empty one.
    EXPECT_FALSE(F2NewsWidgetData::title(top)) << "no fallback title";
    // A command with search text becomes a saved-search grid. The user's title names the search,
    // and without one the text of the command does.
    auto named = migrate("NI OIL", "My oil news");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->key(), "News Saved Search Widget");
    EXPECT_EQ(F2NewsWidgetData::title(named), "My oil news");
    EXPECT_EQ(F2NewsWidgetData::title(migrate("NI OIL")), "NI OIL") << "without a title, the command";
    // Two different commands lead to the same widget that follows the current company.
    for (const char* command : {"CNE", "ICN"}) {
        auto current = migrate(command);
        ASSERT_TRUE(current) << command;
        EXPECT_EQ(current->key(), "Current Company News Grid Widget") << command;
    }
    EXPECT_FALSE(migrate("BRC")) << "research widgets are not here yet";
    EXPECT_FALSE(migrate("WEI"));

    // Old news banners head the list as grids.
    auto list = F2NewsWidgetData::withArticleListId("Standard News Widget", myMobileNewsId(), std::string("Mine"));
    auto grid = F2NewsWidgetMigrationCommandParser::gridHeadlineWidgetDataFromBannerWidgetData(list);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->key(), "News Widget");
    EXPECT_EQ(F2NewsWidgetData::title(grid), "Mine");
    // Right app and key, but no list id in the properties, so there is nothing a grid could show
    // and no data comes back.
    EXPECT_FALSE(F2NewsWidgetMigrationCommandParser::gridHeadlineWidgetDataFromBannerWidgetData(
        F2WidgetData::dataWithApp("News", "Standard News Widget", 1, Value::dictionary({}))));
    // The encoded search is present but cannot be read as one. The entry is dropped instead of
    // becoming a grid without a search.
    EXPECT_FALSE(F2NewsWidgetMigrationCommandParser::gridHeadlineWidgetDataFromBannerWidgetData(
        F2WidgetData::dataWithApp("News", "Standard News Saved Search Widget", 1, Value::dictionary({{"Encoded Saved Search", Value("x")}}))));
    // Version 3 is accepted here because the current-company kind is recognised in whatever
    // version it was stored.
    EXPECT_EQ(F2NewsWidgetMigrationCommandParser::gridHeadlineWidgetDataFromBannerWidgetData(
                  F2WidgetData::dataWithApp("News", "Current Company News Widget", 3, Value::dictionary({})))
                  ->key(),
              "Current Company News Grid Widget");
    EXPECT_FALSE(F2NewsWidgetMigrationCommandParser::gridHeadlineWidgetDataFromBannerWidgetData(
        F2WidgetData::dataWithApp("MSG", "MessageList", 1, Value::dictionary({}))));
}

}  // namespace

namespace {

// Covers the list form of the news widgets: which data leads to it, how it loads, and what it says
// when there is nothing to list.
TEST_F(NewsWidgetsTest, ListKindsBecomeListWidgetsOfTheBannerLook) {
    auto mis = F2NewsArticleListId::F2GenericArticleListIdFromCommand(F2Command::createWithMnemonic("MIS"));
    auto list = std::dynamic_pointer_cast<F2NewsHeadlineWidget>(make(F2NewsHeadlineWidget::widgetDataWithArticleListId(mis, "Missed")));
    ASSERT_TRUE(list);
    // The widget was asked for in style 0, the default of make(), and still reports 2. For this
    // kind of data the factory sets the style itself.
    EXPECT_EQ(list->widgetStyle(), 2u);
    EXPECT_FALSE(list->displaySectionHeaders());
    EXPECT_EQ(list->subtitle(), "Missed");
    auto searchGridData = F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*savedSearch("Oil"));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2NewsSearchHeadlineWidget>(make(searchGridData, 2))) << "a search grid asked as a list";
    auto searchList = std::dynamic_pointer_cast<F2NewsSearchHeadlineWidget>(
        make(F2NewsSearchHeadlineWidget::widgetDataWithSavedSearch(*savedSearch("Oil"))));
    ASSERT_TRUE(searchList);
    EXPECT_EQ(searchList->title(), "NEWS SEARCH");
    EXPECT_FALSE(make(F2WidgetData::dataWithApp("News", "Standard News Saved Search Widget", 1,
                                                Value::dictionary({{"Article list id", myMobileNewsId()}}))))
        << "the article-list form has no search to show";
    // The same stored grid data gives a grid on the home screen and a list in the banner. The
    // app's banner method makes the change, so the stored entry needs no second form.
    auto banner = std::dynamic_pointer_cast<F2NewsHeadlineWidget>(app_->createBannerWidgetController(searchGridData, userContext_));
    EXPECT_TRUE(banner) << "the banner takes the list form";

    // On screen it loads like the grid.
    attach(list);
    ASSERT_TRUE(waitUntil([&] { return list->headlineList() != nullptr; }));
    EXPECT_TRUE(list->tableController()->model());
    // Whether this list has headlines depends on the service's data, so the test accepts either
    // outcome but ties the message to it: a message appears exactly when the model is empty.
    const bool empty = F2NewsHeadlineListModelUtils::isModelEmpty(*list->headlineList());
    EXPECT_EQ(list->shownMessage().has_value(), empty);
    if (empty) {
        EXPECT_EQ(list->shownMessage(), "No results found");
    }
    // Two refreshes in a row (the home screen's and the transport's) make one request.
    const auto before = lists_->listRequests().size();
    list->refresh(true);
    list->refresh(true);
    ASSERT_TRUE(list->refreshTask());
    // The task is read from the widget again on each poll instead of being held from the start, so
    // the wait looks at whichever task is current.
    ASSERT_TRUE(waitUntil([&] { return !list->refreshTask()->isPending(); }));
    // The second refresh finds the first still running and joins it, so the count rises by one and
    // not by two.
    EXPECT_EQ(lists_->listRequests().size(), before + 1);

    // A search that finds nothing says so on the widget.
    auto nothing = F2NewsSearchParameters::create();
    // A keyword chosen to match no story. The service answers without an error, which is a
    // different case from a failed download and has its own message.
    nothing->setKeywords({F2ListItem::itemWithName(std::string("zzqxw"), std::string("zzqxw"))});
    auto none = make(F2NewsSearchHeadlineWidget::widgetDataWithSavedSearch(*F2NewsSavedSearch::savedSearchWithParameters(nothing, "None")));
    ASSERT_TRUE(none);
    attach(none);
    // The text is looked up on the screen and not in the widget's state, so the message must
    // really be drawn.
    EXPECT_TRUE(waitUntil([&] { return harness_->find(testing_support::ViewQuery::text("No results found")) != nullptr; }));
}

}  // namespace

namespace {

// Goes through the add-to-home screen as a user would: typing a name, adding the widget, opening
// the screen again, and finally using an outdated screen. Adding has two effects, a widget in the
// configuration and an entry in the saved searches, and they must stay together.
TEST_F(NewsWidgetsTest, AddingASearchToHomeSavesItUnderTheChosenName) {
    auto configuration = F2WidgetConfiguration::create();
    auto appender = F2WidgetAppender::create(userContext_, configuration);
    auto behaviour = F2NewsAddSavedSearchWidgetBehaviour::create(app_->savedSearchManager(), appender, userContext_);
    // The parameters of an unnamed search, so the screen has to propose a name.
    auto parameters = savedSearch("")->searchParameters();
    behaviour->setSearchParameters(parameters);
    const auto before = app_->savedSearchManager()->savedSearches().size();

    auto screen = behaviour->makeAddViewController();
    ASSERT_TRUE(screen);
    // A second add screen opened before the search is added (its buttons still enabled).
    auto late = behaviour->makeAddViewController();
    ASSERT_TRUE(late);
    EXPECT_EQ(screen->title(), "Add News Search to Home");
    EXPECT_TRUE(screen->allowSearchNameEntry());
    EXPECT_EQ(screen->searchFooterText(), "* This will also be added to Saved Searches in News");
    EXPECT_EQ(screen->addToWidgetsButtonState(), F2WidgetAddViewController::kButtonEnabled);
    EXPECT_EQ(screen->addToBannerButtonState(), F2WidgetAddViewController::kButtonEnabled);
    harness_->show(screen);
    ASSERT_TRUE(screen->searchNameInputView());
    // The proposed name is generated from the parameters, and the entry starts out filled with it.
    EXPECT_EQ(screen->searchName(), parameters->generateSavedSearchName()) << "the proposed name until one is typed";
    harness_->tap(screen->searchNameInputView()->textField());
    // Deletes as many characters as the proposed name has, which leaves the entry empty.
    harness_->deleteBackward(parameters->generateSavedSearchName().size());
    EXPECT_EQ(screen->searchName(), parameters->generateSavedSearchName()) << "a cleared entry gives the proposed name again";
    harness_->type("Crude");
    EXPECT_EQ(screen->searchName(), "Crude");
    // While the name is edited a tap on a button only ends the editing; the next one adds.
    const auto field = screen->searchNameInputView()->textField()->textField();
    // The inner text field is the view that holds the keyboard focus. The themed entry around it
    // is not, so the focus checks use the inner one.
    EXPECT_TRUE(field->isFirstResponder());
    harness_->tap(field);
    EXPECT_TRUE(field->isFirstResponder()) << "a tap inside the entry stays with it";
    const auto button = std::static_pointer_cast<platform::ui::View>(screen->widgetsButton());
    // This tap takes the focus from the entry and is used up by doing so. The configuration is
    // still empty afterwards, which proves that the button did not act.
    harness_->tap(button);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(configuration->widgets().empty());
    // With the editing ended, the same tap reaches the button and adds the widget.
    harness_->tap(button);
    ASSERT_EQ(configuration->widgets().size(), 1u);
    EXPECT_EQ(configuration->widgets()[0]->subtitle(), "Crude") << "the widget carries the typed name";
    // One tap produced one widget and one saved search, both carrying the typed name and not the
    // proposed one.
    ASSERT_EQ(app_->savedSearchManager()->savedSearches().size(), before + 1);
    EXPECT_EQ(app_->savedSearchManager()->savedSearches().back()->name(), "Crude");

    // The same search again: saved already, so its name and the note, no entry.
    auto again = behaviour->makeAddViewController();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->title(), "Crude");
    EXPECT_FALSE(again->allowSearchNameEntry());
    EXPECT_EQ(again->footerText(), "* This search has also been added to Saved Searches in News");
    // The widget for this search is already on the home screen, so the button reports that it is
    // done and offers no second one.
    EXPECT_EQ(again->addToWidgetsButtonState(), F2WidgetAddViewController::kButtonDone);

    // The saved search deleted while its widget stays: the earlier screen's widgets button adds
    // no second widget, and so saves no search either.
    app_->savedSearchManager()->removeSavedSearch(*app_->savedSearchManager()->savedSearches().back());
    harness_->show(late);
    // The late screen was opened when nothing had been added yet, so the state of its button is
    // out of date. The refusal has to come from the configuration, which already holds a widget
    // for this search.
    harness_->tap(std::static_pointer_cast<platform::ui::View>(late->widgetsButton()));
    EXPECT_EQ(configuration->widgets().size(), 1u);
    // The expected count is the original one: the search added above has been deleted, and the
    // refused widget did not bring it back.
    EXPECT_EQ(app_->savedSearchManager()->savedSearches().size(), before) << "a refused widget saves nothing";
}

}  // namespace

namespace {

// The quote widget obtains its headlines through a maker function that the news side fills in, so
// the two features stay apart. The test uses that function as the quote widget would and inspects
// the request that goes out.
TEST_F(NewsWidgetsTest, TheQuoteWidgetGetsItsCompanysHeadlines) {
    ASSERT_TRUE(quoteWidgetHeadlineLoaderMaker()) << "filled at setup";
    auto loader = quoteWidgetHeadlineLoaderMaker()(userContext_, "IBM US Equity");
    ASSERT_TRUE(loader);
    std::shared_ptr<F2QuoteWidgetHeadlineList> list;
    std::optional<std::string> failure;
    loader->loadHeadlineListForce(true, [&](std::shared_ptr<F2QuoteWidgetHeadlineList> l) { list = std::move(l); },
                                  [&](const std::string& e) { failure = e; });
    // Ends on whichever callback comes first. If it was the failure, the assertion below prints
    // its text.
    ASSERT_TRUE(waitUntil([&] { return list || failure; }));
    ASSERT_TRUE(list) << failure.value_or("");
    ASSERT_GT(list->numberOfRows(0), 0u);
    // The company's own news, best stories left out whatever the user's preference says.
    const auto sent = platform::JsonSerialization::tryParse(lists_->listRequests().back());
    ASSERT_TRUE(sent);
    const auto& request = (*sent)["NewsFunctionRequest"];
    EXPECT_EQ(request["function"]["mnemonic"].stringValue(), "CN");
    EXPECT_EQ(request["function"]["security"][0].stringValue(), "IBM US Equity");
    // The value is sent as the text "NO" and not as a JSON boolean.
    EXPECT_EQ(request["includeBestStories"].stringValue(), "NO");
    auto table = platform::ui::TableView::create(platform::ui::Rect(0, 0, 300, 200));
    auto cell = std::dynamic_pointer_cast<F2NewsHeadlineQuoteCell>(list->cellForRow(*table, 0));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->newsContentView()->title().empty());
    // The counter tells how often the cell has refreshed its content. Handing the cell its own
    // story again must leave it unchanged, which spares needless redrawing when a table is
    // reloaded.
    const int shown = cell->updates();
    cell->setNewsStoryInfo(cell->newsStoryInfo());
    EXPECT_EQ(cell->updates(), shown) << "the same row again refreshes nothing";
    EXPECT_FALSE(quoteWidgetHeadlineLoaderMaker()(userContext_, "")) << "no ticker, no headlines";
    auto rows = F2NewsHeadlineQuoteWidgetCellFactory::initWithSeguePerformer(nullptr);
    // A headline row has a fixed height of 55, whatever list is behind it.
    EXPECT_EQ(rows->heightForRowAtIndexPath(platform::ui::IndexPath::forRow(0, 0), nullptr, *table), 55);
    // The missing load-more row is stated twice, as no cell and as height 0. The two have to
    // agree, or the table would leave a blank gap below the headlines.
    EXPECT_FALSE(rows->loadingCellForRowAtIndexPath(platform::ui::IndexPath::forRow(1, 0), nullptr, *table)) << "no load-more row";
    EXPECT_EQ(rows->heightForLoadMoreAtIndexPath(platform::ui::IndexPath::forRow(1, 0), nullptr, *table), 0);
}

// The quote screens' company news: three headlines on the phone's sections, a row opening its
// story and "see more" the company's list on the user's stack; the pad's panel is the list widget.
using QuoteNewsTest = news_app_test::NewsAppTest;

TEST_F(QuoteNewsTest, TheQuoteScreensShowTheCompanysHeadlines) {
    // The slots are reached through static functions and so outlast the fixture. Both sets are
    // copied here and put back at the end.
    const auto savedSections = F2QuoteNewsSectionController::slots();
    const auto savedPanels = F2QuoteViewControllerPad::panelSlots();
    F2QuoteSectionSlots others;
    // Stands for a feature that has filled its own slot earlier. The test looks just at whether
    // the entry is still there, so the function need not produce a preview.
    others.filings = [](const std::shared_ptr<F2ViewController>&) -> std::shared_ptr<F2QuoteSectionPreview> { return nullptr; };
    F2QuoteNewsSectionController::setSlots(others);
    // The panel slots are emptied, so the news panel found later must have been put there by the
    // installation.
    F2QuoteViewControllerPad::setPanelSlots({});
    F2NewsQuoteSectionPreview::installQuoteSlots();
    EXPECT_TRUE(F2QuoteNewsSectionController::slots().filings) << "another feature's entry is kept";

    // The result is dropped: the call is made for its effect on the stack, and the wait below then
    // looks for the first controller on it.
    stack();
    ASSERT_TRUE(waitUntil([&] { return stack().topViewController() != nullptr; }));
    const auto owner = std::dynamic_pointer_cast<F2ViewController>(stack().topViewController());
    ASSERT_TRUE(owner);
    const auto preview = F2QuoteNewsSectionController::slots().news(owner);
    ASSERT_TRUE(preview);
    const auto model = QuoteSecurityModel::create("IBM US Equity", {});
    // Counts change notices instead of setting a flag, because the point is that two loads give a
    // single notice.
    int changes = 0;
    preview->load(*model, "", [&] { ++changes; });
    preview->load(*model, "", [&] { ++changes; });  // the first request is still out: nothing more is sent
    ASSERT_TRUE(waitUntil([&] { return changes > 0; }));
    // One more turn gives a second notice the chance to arrive before the count is checked.
    harness_->pump();
    EXPECT_EQ(changes, 1);
    // The preview is limited to three headlines, however many the company's list holds.
    ASSERT_EQ(preview->rowCount(), 3u);
    auto table = platform::ui::TableView::create(platform::ui::Rect(0, 0, 320, 300));
    const auto cell = std::dynamic_pointer_cast<F2NewsHeadlinesCellView>(preview->cellForRow(*table, 0));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->headlineLabel()->text().empty());
    EXPECT_EQ(preview->heightForRow(*table, 0), 77);

    preview->selectRow(0, owner);
    harness_->pump();
    EXPECT_NE(stack().topViewController(), owner) << "the story opens on the user's stack";
    // The story is taken off again first. Were it still on top, the check after "see more" would
    // hold without anything having been opened.
    stack().popToRootViewControllerAnimated(false);
    harness_->pump();
    preview->seeMore(owner);
    harness_->pump();
    EXPECT_NE(stack().topViewController(), owner) << "see more opens the company's list";

    // The pad's panel is the ordinary list widget in style 1, set to present stories in place. It
    // is made for a user context, and without one the slot returns nothing.
    const auto panel = std::dynamic_pointer_cast<F2NewsHeadlineWidget>(F2QuoteViewControllerPad::panelSlots().news(userContext_, *model));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->widgetStyle(), 1u);
    EXPECT_TRUE(panel->presentModallyInPlace());
    EXPECT_FALSE(F2QuoteViewControllerPad::panelSlots().news(nullptr, *model)) << "no user, no panel";

    F2QuoteNewsSectionController::setSlots(savedSections);
    F2QuoteViewControllerPad::setPanelSlots(savedPanels);
}

}  // namespace

namespace {

// There are two kinds of company list: one follows whatever security was viewed last, the other is
// tied to the security stored in its data.
TEST_F(NewsWidgetsTest, CompanyListsShowOneSecuritysNewsAndFollowTheLastViewedOne) {
    auto current = std::dynamic_pointer_cast<F2NewsCurrentCompanyHeadlineWidget>(
        make(F2NewsCurrentCompanyHeadlineWidget::currentCompanyWidgetData(), 1));
    ASSERT_TRUE(current);
    EXPECT_EQ(current->widgetStyle(), 1u) << "the given style";
    EXPECT_EQ(current->subtitle(), "Last Viewed Security");
    ASSERT_TRUE(userContext_->lastViewedSecurity());
    // The security is read from the user context, so changing the ticker after the widget was made
    // changes what it reports. No new widget is needed.
    EXPECT_EQ(current->info(), userContext_->lastViewedSecurity()->ticker());
    userContext_->lastViewedSecurity()->setTicker("IBM US Equity");
    EXPECT_EQ(current->info(), "IBM US Equity");
    ASSERT_TRUE(current->commandParameters());
    // The command is the ticker followed by the mnemonic: "IBM US Equity" gives "IBM US Equity
    // CN".
    EXPECT_EQ(current->commandParameters()->commandString(), "IBM US Equity CN");
    EXPECT_TRUE(current->isEqualToWidgetData(F2NewsCurrentCompanyHeadlineWidget::currentCompanyWidgetData()));

    // The security is part of the stored list id here, so a later change of the last viewed
    // security does not concern this widget.
    auto company = make(F2NewsCompanyHeadlineWidget::widgetDataWithArticleListId(
        F2NewsArticleListId::F2ArticleListIdForCommand(F2Command::create("IBM US Equity CN")), std::string("IBM")));
    ASSERT_TRUE(std::dynamic_pointer_cast<F2NewsCompanyHeadlineWidget>(company));
    // On screen it asks for that security's company news and lists it.
    attach(company);
    const auto list = std::dynamic_pointer_cast<F2NewsHeadlineWidget>(company);
    ASSERT_TRUE(waitUntil([&] { return list->headlineList() && !F2NewsHeadlineListModelUtils::isModelEmpty(*list->headlineList()); }));
    harness_->pump();
    // The latest request is parsed to prove that the security from the widget data reached the
    // service, not just the title.
    const auto sent = platform::JsonSerialization::tryParse(lists_->listRequests().back());
    ASSERT_TRUE(sent);
    EXPECT_EQ((*sent)["NewsFunctionRequest"]["function"]["mnemonic"].stringValue(), "CN");
    EXPECT_EQ((*sent)["NewsFunctionRequest"]["function"]["security"][0].stringValue(), "IBM US Equity");
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::textContaining("Demo Chipmaker Beats Estimates")))
        << "one of IBM's headlines is listed";
}

}  // namespace

namespace {

// Gathers the label texts of a view and its descendants, parent before children. The texts are
// appended to out, so a caller who polls has to clear it first. A hidden label is left out, but
// the search still goes on below it and below other hidden views.
void widgetTexts(const platform::ui::View& view, std::vector<std::string>& out) {
    if (const auto* label = dynamic_cast<const platform::ui::Label*>(&view); label && !label->isHidden()) out.push_back(label->text());
    for (const auto& subview : view.subviews()) widgetTexts(*subview, out);
}

// The list widget's relative times are worked out again when the user comes back to the
// application while it is on screen; off screen nothing is redrawn.
TEST_F(NewsWidgetsTest, ComingBackToTheApplicationRedrawsTheListsTimes) {
    addRecord(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("PAGE::CATEGORY::TOP", "TOP"), "Top Stories");
    auto list = std::dynamic_pointer_cast<F2NewsHeadlineWidget>(
        make(F2NewsHeadlineWidget::widgetDataWithArticleListId(myMobileNewsId(), "De Ruzaru Ruzi")));
    ASSERT_TRUE(list);
    attach(list);
    ASSERT_TRUE(waitUntil([&] { return list->headlineList() && !F2NewsHeadlineListModelUtils::isModelEmpty(*list->headlineList()); }));
    std::vector<std::string> before;
    // The list is ready when no loading row is left and there are more than six texts. The second
    // condition keeps a widget that shows little beyond its header from passing as loaded.
    ASSERT_TRUE(waitUntil([&] {
        before.clear();
        widgetTexts(*list->view(), before);
        return std::find(before.begin(), before.end(), "Loading...") == before.end() && before.size() > 6;
    }));
    // Collects the texts anew on each call, because the labels change between the checks. It looks
    // for a part of the text, since the time may share a label with other words.
    const auto has = [&](const std::string& text) {
        std::vector<std::string> now;
        widgetTexts(*list->view(), now);
        return std::any_of(now.begin(), now.end(), [&](const std::string& t) { return t.find(text) != std::string::npos; });
    };
    ASSERT_TRUE(has("1 day ago"));
    // The order matters: the time has to pass while the application is inactive, so that the
    // return to it is what triggers the redraw.
    harness_->resignActive();
    // Two days of 86400 seconds each. A headline that was one day old is three days old
    // afterwards.
    harness_->advance(2 * 86400);
    harness_->becomeActive();
    harness_->pump();
    EXPECT_TRUE(has("3 days ago"));
    EXPECT_FALSE(has("1 day ago"));
    // Off screen (the home column tells its widgets so): nothing.
    list->viewWillDisappear(false);
    list->viewDidDisappear(false);
    // Another day goes by in the same way, but the widget has been told that it is off screen. Its
    // label stays at "3 days ago" instead of moving on to four.
    harness_->resignActive();
    harness_->advance(86400);
    harness_->becomeActive();
    harness_->pump();
    EXPECT_TRUE(has("3 days ago"));
}

// The securities a person meets in the demo's alerts have company news: the pad quote's panel and
// the phone quote's section show their headlines. A security the news service refuses ("Security
// Not Supported") leaves the panel saying its headlines could not be downloaded.
struct DemoSecurityNews {
    const char* security;
    const char* headline;  // the newest; none: refused
};
// Shared by the pad and the phone test, so both screens are held to the same headlines. The last
// entry has none and takes the path for a refused security.
const DemoSecurityNews kDemoSecurityNews[] = {
    {"ABC US Equity", "ABC Raises Full-Year Outlook"}, {"XYZ US Equity", "XYZ Slips After Guidance Cut"},
    {"DEF LN Equity", "DEF Volume Surges on Takeover Talk"}, {"GHI US Equity", "GHI Sees Unusual Options Activity"},
    {"ZZZZ US Equity", nullptr},
};

using QuoteNewsPadTest = NewsWidgetsTest;

// Shows the pad's panel for one security after another and waits for either headlines or a
// message.
TEST_F(QuoteNewsPadTest, TheDemoSecuritiesHaveCompanyNewsInThePanel) {
    const auto savedPanels = F2QuoteViewControllerPad::panelSlots();
    F2NewsQuoteSectionPreview::installQuoteSlots();
    for (const auto& c : kDemoSecurityNews) {
        SCOPED_TRACE(c.security);
        const auto model = QuoteSecurityModel::create(c.security, {});
        const auto panel = std::dynamic_pointer_cast<F2NewsHeadlineWidget>(F2QuoteViewControllerPad::panelSlots().news(userContext_, *model));
        ASSERT_TRUE(panel);
        attach(panel);
        // attach() has given the panel the width of the home column. The quote screen's panel is
        // much narrower, so the frame is set again to lay the headlines out at that width.
        panel->view()->setFrame(platform::ui::Rect(0, 0, 256, 500));
        // A refused security gets a message and no headlines, the others the reverse. Waiting for
        // either lets the checks below decide which one was right.
        ASSERT_TRUE(waitUntil([&] {
            return panel->shownMessage() || (panel->headlineList() && !F2NewsHeadlineListModelUtils::isModelEmpty(*panel->headlineList()));
        }));
        if (!c.headline) {
            EXPECT_EQ(panel->shownMessage(), std::optional<std::string>("The requested headlines could not be downloaded"));
            continue;
        }
        EXPECT_FALSE(panel->shownMessage());
        std::vector<std::string> texts;
        EXPECT_TRUE(waitUntil([&] {
            texts.clear();
            // Rows are made during layout, so a layout is forced before the texts are read. A
            // filled model alone does not mean that the headline is on screen.
            panel->view()->layoutIfNeeded();
            widgetTexts(*panel->view(), texts);
            return std::find(texts.begin(), texts.end(), c.headline) != texts.end();
        })) << c.headline;
        if (std::string(c.security) == "ABC US Equity") harness_->savePng("news-quote-panel-abc-pad", *panel->view());
    }
    F2QuoteViewControllerPad::setPanelSlots(savedPanels);
}

// The same securities on the phone, through the preview that fills a section of the quote screen.
TEST_F(QuoteNewsTest, TheDemoSecuritiesHaveCompanyNewsInThePhonesSection) {
    const auto savedSections = F2QuoteNewsSectionController::slots();
    F2NewsQuoteSectionPreview::installQuoteSlots();
    stack();
    ASSERT_TRUE(waitUntil([&] { return stack().topViewController() != nullptr; }));
    const auto owner = std::dynamic_pointer_cast<F2ViewController>(stack().topViewController());
    ASSERT_TRUE(owner);
    for (const auto& c : kDemoSecurityNews) {
        SCOPED_TRACE(c.security);
        const auto model = QuoteSecurityModel::create(c.security, {});
        // A new preview is made for each security, so headlines of the previous one cannot satisfy
        // the checks.
        const auto preview = F2QuoteNewsSectionController::slots().news(owner);
        ASSERT_TRUE(preview);
        // The callback refers to this variable, so the wait below has to finish before the loop
        // goes on. A refused security also reports a change, and that is how the section learns
        // that it stays empty.
        bool changed = false;
        preview->load(*model, "", [&] { changed = true; });
        ASSERT_TRUE(waitUntil([&] { return changed; }));
        // The section shows three headlines, or none (and no section) for a refused security.
        EXPECT_EQ(preview->rowCount(), c.headline ? 3u : 0u);
        // Without rows there is no cell to read.
        if (!c.headline) continue;
        auto table = platform::ui::TableView::create(platform::ui::Rect(0, 0, 320, 300));
        const auto cell = std::dynamic_pointer_cast<F2NewsHeadlinesCellView>(preview->cellForRow(*table, 0));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->headlineLabel()->text(), c.headline);
    }
    F2QuoteNewsSectionController::setSlots(savedSections);
}

}  // namespace

namespace {

// A saved search over a ticker list is a grid of one section per company with its quote header;
// the pad's grid in landscape; a search in the banner as the list it becomes there.
TEST_F(NewsWidgetsTest, TheTickerListGridLandscapeAndTheBanner) {
    auto parameters = F2NewsSearchParameters::create();
    // A ticker list is a single value of the search that stands for several companies. The
    // sections below come from the companies the service reports for it.
    parameters->setTickerList(F2PrambleItem::itemWithName(std::string("Demo Tech"), std::string("TL-DEMO-TECH")));
    auto search = F2NewsSavedSearch::savedSearchWithParameters(parameters, "Demo Tech");
    auto data = F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*search);
    auto grid = std::dynamic_pointer_cast<F2NewsSearchHeadlineGridWidget>(make(data));
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->displaySectionHeaders()) << "the companies head their sections";
    attach(grid);
    auto collection = grid->newsGridWidgetView()->collectionView();
    // At least two sections show that the list was split by company. The first one also needs its
    // headlines before the picture is taken.
    ASSERT_TRUE(waitUntil([&] {
        collection->layoutIfNeeded();
        auto model = grid->headlineListModel();
        return model && model->numberOfSections() >= 2 && collection->numberOfItems(0) > 0 &&
               !model->newsSectionForSection(0)->hasMore();
    }));
    harness_->savePng("news-widget-grid-ticker-list", *grid->view());

    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    // After the turn the widget receives its new layout first, and the height for the frame is
    // then asked for again instead of reusing the portrait one.
    grid->setWidgetLayout(1, {984, grid->recomendedWidgetHeight()});
    grid->view()->setFrame(platform::ui::Rect(20, 10, 984, grid->recomendedWidgetHeight()));
    harness_->pump();
    collection->layoutIfNeeded();
    collection->layoutIfNeeded();
    // A grid that lost its cells in the change of layout would still have a model, so the visible
    // cells are counted.
    EXPECT_GT(collection->visibleCells().size(), 0u);
    harness_->savePng("news-widget-grid-landscape", *grid->view());
    harness_->rotate(platform::DeviceOrientation::Portrait);

    // The app turns the search grid data into the list form for the banner, and the test waits for
    // the list's own model.
    auto banner = std::dynamic_pointer_cast<F2NewsHeadlineWidget>(app_->createBannerWidgetController(
        F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*savedSearch("Oil")), userContext_));
    ASSERT_TRUE(banner);
    attach(banner);
    ASSERT_TRUE(waitUntil([&] { return banner->headlineList() != nullptr; }));
    harness_->pump();
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::textContaining("Demo Oil Prices Slip on Supply")))
        << "the banner lists the search's headlines";
    harness_->savePng("news-widget-banner", *banner->view());
}

// The market-data lock on a ticker-list grid's company headers is the signed-in session's, even
// when the widget is made for another context: here the other one is locked, the session's is not
// (it has no lock at all), so the headers show their prices.
TEST_F(NewsWidgetsTest, TheTickerListGridShowsTheSessionsMarketDataLock) {
    // A lock without a session behind it, set to locked by hand.
    auto locked = F2MarketDataLockManager::create(nullptr);
    locked->setStatus(F2MarketDataLockStatusLocked);
    // Just the lock manager is given; the other parts of this context keep their default values.
    auto other = F2UserContext::create({.marketDataLockManager = locked});
    auto parameters = F2NewsSearchParameters::create();
    parameters->setTickerList(F2PrambleItem::itemWithName(std::string("Demo Tech"), std::string("TL-DEMO-TECH")));
    auto data = F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*F2NewsSavedSearch::savedSearchWithParameters(parameters, "Demo Tech"));
    // The factory is called directly because make() would pass the fixture's own user context, and
    // the point here is to pass a different one.
    auto grid = std::dynamic_pointer_cast<F2NewsSearchHeadlineGridWidget>(F2NewsWidgetFactory(app_).createWidgetController(data, other, 0));
    ASSERT_TRUE(grid);
    attach(grid);
    auto collection = grid->newsGridWidgetView()->collectionView();
    std::shared_ptr<F2NewsCompanyDataCollectionViewHeader> header;
    ASSERT_TRUE(waitUntil([&] {
        collection->layoutIfNeeded();
        // The header view exists once the section has been laid out. The lambda stores it outside,
        // so the checks after the wait can use it.
        header = std::dynamic_pointer_cast<F2NewsCompanyDataCollectionViewHeader>(
            collection->supplementaryView(platform::ui::CollectionView::kElementKindSectionHeader, platform::ui::IndexPath::forItem(0, 0)));
        return header != nullptr;
    }));
    // If the header used the lock of the context passed in, its locked label would show and the
    // market data would be hidden. The opposite shows that the session's state is used.
    EXPECT_TRUE(header->marketDataLockedLabel()->isHidden());
    EXPECT_FALSE(header->marketDataView()->isHidden());
    // The result is left unchecked because nothing but the picture depends on it. The header has
    // already been verified.
    waitUntil([&] {
        collection->layoutIfNeeded();
        return collection->numberOfItems(0) > 0 && !grid->headlineListModel()->newsSectionForSection(0)->hasMore();
    });
    harness_->savePng("news-widget-grid-ticker-list-session-lock", *grid->view());
}

// The widget's entry in the catalogue: titled with the localised "NEWS", subtitled with the
// widget's title or else the security the stored list is about.
TEST_F(NewsWidgetsTest, APrototypeIsTitledNewsAndSubtitledByTitleOrSecurity) {
    // The strings come from a temporary bundle, so the test does not depend on the translations of
    // the real one.
    testing_support::TempDir bundle;
    std::filesystem::create_directories(bundle.path() / "en.lproj");
    // The stream is a temporary object and closes the file at the end of this statement, so the
    // text is complete before the bundle is read. The translation differs from its key on purpose:
    // a title of "NEWS" would mean that no lookup took place.
    std::ofstream(bundle.path() / "en.lproj" / "Localizable.strings") << "\"NEWS\" = \"NOUVELLES\";\n";
    // The main bundle is shared by the whole process. Its path is kept here and set again after
    // the loop.
    const auto formerMain = platform::Bundle::main().path();
    platform::Bundle::setMain(bundle.path());
    // A list id that names a security directly, which gives the prototype something to fall back
    // on when there is no title.
    auto byParsekey = Value::dictionary({{"parsekeyable", Value("IBM US Equity")}});
    const struct {
        std::shared_ptr<F2WidgetData> data;
        // Empty when the prototype must have no subtitle at all, which is not the same as an empty
        // text.
        std::optional<std::string> subtitle;
    } cases[] = {
        {F2NewsHeadlineWidget::widgetDataWithArticleListId(byParsekey, "Machines"), "Machines"},
        {F2NewsHeadlineWidget::widgetDataWithArticleListId(byParsekey, ""), "IBM US Equity"},
        {F2NewsHeadlineWidget::widgetDataWithArticleListId(myMobileNewsId(), ""), std::nullopt},
    };
    // The first case has both a title and a security and shows the title. The second has no title
    // and shows the security. The third is the personal list, which has neither.
    for (const auto& c : cases) {
        auto prototype = F2NewsHeadlineWidget::widgetPrototypeFromData(c.data);
        ASSERT_TRUE(prototype);
        EXPECT_EQ(prototype->title(), "NOUVELLES");
        EXPECT_EQ(prototype->subtitle(), c.subtitle);
    }
    platform::Bundle::setMain(formerMain);
}

}  // namespace
namespace {

// "Encoded Saved Search" as installations of the user write it: the keyed archive of the search
// as XML text; and as earlier versions of this system wrote it, Base64 of the archive's JSON.
const char* const kKeyedArchiveSearch = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>root</key>
	<dict>
		<key>NSCoder-F2NewsSavedSearch-Version</key>
		<integer>1</integer>
		<key>name</key>
		<string>Oil</string>
		<key>searchParameters</key>
		<dict>
			<key>NSCoder-F2NewsSearchParameters-Version</key>
			<integer>1</integer>
			<key>companies</key>
			<array/>
			<key>customizedLanguages</key>
			<array/>
			<key>extraSqrlParameters</key>
			<array/>
			<key>keywords</key>
			<array>
				<dict>
					<key>$class</key>
					<string>F2ListItem</string>
					<key>NSCoder-F2ListItem-Version</key>
					<integer>1</integer>
					<key>code</key>
					<string>oil</string>
					<key>name</key>
					<string>oil</string>
				</dict>
			</array>
			<key>majorOnly</key>
			<false/>
			<key>niCode</key>
			<string></string>
			<key>people</key>
			<array/>
			<key>primaryOnly</key>
			<false/>
			<key>researchType</key>
			<integer>0</integer>
			<key>showExtraSqrl</key>
			<true/>
			<key>subjects</key>
			<array/>
			<key>suggestions</key>
			<array/>
			<key>tail</key>
			<array/>
			<key>wires</key>
			<array/>
		</dict>
	</dict>
</dict>
</plist>
)";
// The earlier form of the same search. The test below expects it to give the same name and the
// same list as the archive above.
const char* const kBase64JsonSearch =
    "eyJOU0NvZGVyLUYyTmV3c1NhdmVkU2VhcmNoLVZlcnNpb24iOjEsIm5hbWUiOiJPaWwiLCJzZWFyY2hQYXJhbWV0ZXJzIjp7Ik5TQ29kZXItRjJOZXdzU2Vh"
    "cmNoUGFyYW1ldGVycy1WZXJzaW9uIjoxLCJhY3Rpb24iOm51bGwsImNvbXBhbmllcyI6W10sImN1c3RvbWl6ZWRMYW5ndWFnZXMiOltdLCJkYXRlIjpudWxs"
    "LCJleHRyYVNxcmxQYXJhbWV0ZXJzIjpbXSwia2V5d29yZHMiOlt7IiRjbGFzcyI6IkYyTGlzdEl0ZW0iLCJOU0NvZGVyLUYyTGlzdEl0ZW0tVmVyc2lvbiI6"
    "MSwiY29kZSI6Im9pbCIsIm5hbWUiOiJvaWwifV0sImxhbmdGaWx0ZXJUeXBlIjpudWxsLCJtYWpvck9ubHkiOmZhbHNlLCJtaW5pbXVtUGFnZXMiOm51bGws"
    "Im5pQ29kZSI6IiIsInBlb3BsZSI6W10sInByaW1hcnlPbmx5IjpmYWxzZSwicmF0aW5nIjpudWxsLCJyZWxldmFuY2UiOm51bGwsInJlc2VhcmNoVHlwZSI6"
    "MCwic2hvd0V4dHJhU3FybCI6dHJ1ZSwic29ydCI6bnVsbCwic291cmNlRmlsdGVyIjpudWxsLCJzb3VyY2VUaWNrZXJMaXN0IjpudWxsLCJzdWJqZWN0cyI6"
    "W10sInN1Z2dlc3Rpb25zIjpbXSwidGFpbCI6W10sInRpY2tlckxpc3QiOm51bGwsIndpcmVzIjpbXX19";

// Reading accepts two encodings and writing produces one, so data in the earlier form stays usable
// and turns into the archive when it is written again.
TEST_F(NewsWidgetsTest, SavedSearchWidgetsReadTheKeyedArchiveAndTheEarlierFormAndWriteTheArchive) {
    for (const char* encoded : {kKeyedArchiveSearch, kBase64JsonSearch}) {
        // The beginning of the text is enough to tell the two forms apart in a failure message
        // without printing them whole.
        SCOPED_TRACE(std::string(encoded).substr(0, 20));
        auto data = F2WidgetData::dataWithApp("News", "News Saved Search Widget", 1,
                                              Value::dictionary({{"Widget title", Value("Oil")}, {"Encoded Saved Search", Value(encoded)}}));
        auto saved = F2NewsSearchHeadlineGridWidget::savedSearchFromWidgetData(data);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->name(), std::optional<std::string>("Oil"));
        // Equal list ids mean that the keyword survived the decoding and not just the name.
        EXPECT_EQ(saved->articleListId(), savedSearch("Oil")->articleListId());
        EXPECT_TRUE(std::dynamic_pointer_cast<F2NewsSearchHeadlineGridWidget>(make(data))) << "the widget stays on the home screen";
    }
    // Written as the archive: an XML property list with the search under "root".
    const auto properties = F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*savedSearch("Oil"))->properties();
    const auto* written = properties ? properties->find("Encoded Saved Search") : nullptr;
    ASSERT_TRUE(written && written->isString());
    const std::string text = written->stringValue();
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // asks whether the text begins with the XML declaration.
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    // The text is parsed by the platform's own property list reader, so it must be valid as a
    // whole and not merely look like XML at its start.
    const auto archive = platform::PropertyList::read(platform::Data(text.begin(), text.end()));
    ASSERT_TRUE(archive.isDictionary() && archive.find("root"));
    const auto& root = *archive.find("root");
    ASSERT_TRUE(root.isDictionary() && root.find("name"));
    EXPECT_EQ(root.find("name")->stringValue(), "Oil");
    // The node below "root" is what describes the search, and it alone must be enough to restore
    // it.
    EXPECT_EQ(F2NewsSavedSearch::fromArchive(root)->articleListId(), savedSearch("Oil")->articleListId());
}

// The search list's own class methods: its key in the article-list form, and the article list of
// its saved search.
TEST_F(NewsWidgetsTest, TheSearchListNamesItsKeyAndReadsItsSearchsList) {
    // This data has the key of the search list but holds a list id instead of an encoded search.
    // It is recognised by its key and gives its title, yet it has no search from which a list
    // could be derived.
    auto listForm = F2NewsSearchHeadlineWidget::widgetDataWithArticleListId(myMobileNewsId(), std::string("Oil"));
    EXPECT_EQ(listForm->key(), "Standard News Saved Search Widget");
    EXPECT_TRUE(F2NewsSearchHeadlineWidget::isMyWidgetData(listForm));
    EXPECT_EQ(F2NewsWidgetData::title(listForm), std::optional<std::string>("Oil"));
    auto searchData = F2NewsSearchHeadlineWidget::widgetDataWithSavedSearch(*savedSearch("Oil"));
    // The list is worked out from the decoded search. It is not read from a stored list id, since
    // this data has none.
    EXPECT_EQ(F2NewsSearchHeadlineWidget::articleListIdFromWidgetData(searchData), std::optional<Value>(savedSearch("Oil")->articleListId()));
    EXPECT_FALSE(F2NewsSearchHeadlineWidget::articleListIdFromWidgetData(listForm)) << "no search, no list";
}

// A saved-search grid asked for in another style is a banner list of style 2 that leaves the section
// headers off, even for a ticker list.
TEST_F(NewsWidgetsTest, ASearchGridInAnotherStyleIsAPlainBannerList) {
    auto parameters = F2NewsSearchParameters::create();
    parameters->setTickerList(F2PrambleItem::itemWithName(std::string("Demo Tech"), std::string("TL-DEMO-TECH")));
    auto tickerSearch = F2NewsSavedSearch::savedSearchWithParameters(parameters, "Demo Tech");
    // Styles 1 and 2 are both asked for and both end as 2: the requested value just selects the
    // list form and is not passed on.
    for (std::uint32_t style : {1u, 2u}) {
        SCOPED_TRACE(style);
        auto list = std::dynamic_pointer_cast<F2NewsSearchHeadlineWidget>(
            make(F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*tickerSearch), style));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->widgetStyle(), 2u);
        EXPECT_FALSE(list->displaySectionHeaders());
    }
    // The same ticker search stored in the list form keeps its section headers. What turns them
    // off is the conversion from a grid, not the ticker list.
    auto standard = std::dynamic_pointer_cast<F2NewsSearchHeadlineWidget>(make(F2NewsSearchHeadlineWidget::widgetDataWithSavedSearch(*tickerSearch)));
    ASSERT_TRUE(standard);
    EXPECT_TRUE(standard->displaySectionHeaders()) << "the list kind itself shows its companies";
}

}  // namespace

namespace {

// The pad's home screen over one stored grid of the user's own news: a tap on a headline item
// opens the story pager over the grid's list.
TEST_F(NewsWidgetsTest, ATapOnAGridHeadlineOnTheHomeScreenOpensTheStory) {
    addRecord(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("PAGE::CATEGORY::TOP", "TOP"), "Top Stories");
    auto config = F2WidgetConfigurationData::create();
    config->setWidgetsData(F2WidgetConfigurationData::WidgetsData{
        F2NewsHeadlineGridWidget::widgetDataWithArticleListId(myMobileNewsId(), "De Ruzaru Ruzi")});
    // The configuration is written to the key-value store before the home app exists, so the app
    // finds it during its own start, as after a restart of the device.
    keyValueStore_->setObject(Value(F2JsonWidgetSerializer::serialize(*config)), kF2KeyValueStoreHomeWidgetConfigurationKey,
                              kF2KeyValueStoreAppHomeContext);
    auto home = F2HomeApp::initWithUserContext(userContext_);
    // The start follows a fixed sequence: register, set up, show the stack, then perform the
    // launch segue on it. The segue needs its stack before it is performed.
    userContext_->appRegistry()->registerApp(home);
    home->setup();
    const auto homeStack = home->appStack();
    harness_->show(homeStack);
    const auto launch = home->launchSegue();
    launch->setAppStack(homeStack);
    launch->doPerform();
    harness_->pump();

    // Exactly the one stored widget was restored. The grid is taken from the home app and not made
    // by the test, so the tap goes through the real screen.
    ASSERT_EQ(home->widgetConfiguration()->count(), 1);
    auto grid = std::dynamic_pointer_cast<F2NewsHeadlineGridWidget>(home->widgetConfiguration()->widgetAtIndex(0));
    ASSERT_TRUE(grid);
    std::shared_ptr<platform::ui::CollectionViewCell> cell;
    // The grid's view can still be missing in the first polls, so the lambda gives up early
    // instead of reading it. It asks for the cell once the section has headlines, because before
    // that item 0 would be the loading item, which opens no story.
    ASSERT_TRUE(waitUntil([&] {
        auto view = grid->newsGridWidgetView();
        if (!view) return false;
        view->collectionView()->layoutIfNeeded();
        auto model = grid->headlineListModel();
        cell = model && model->numberOfRowsInSection(0) > 0 ? view->collectionView()->cellForItem(platform::ui::IndexPath::forItem(0, 0))
                                                            : nullptr;
        return cell != nullptr;
    }));
    harness_->savePng("news-widget-grid-home-pad");
    // With no Done button on screen beforehand, the one found after the tap must belong to the
    // story.
    EXPECT_FALSE(harness_->find(testing_support::ViewQuery::text("Done"))) << "no story before the tap";
    harness_->tap(cell);
    EXPECT_TRUE(waitUntil([&] { return harness_->find(testing_support::ViewQuery::text("Done")) != nullptr; }))
        << "the story pager is presented over the home screen, with its Done button";
    // The first item was tapped, so the pager stands at position 1, and its total of 4 is the
    // number of headlines in the grid's list.
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("1 of 4"))) << "at the tapped headline, over the grid's whole list";
    harness_->advance(1);
    harness_->savePng("news-widget-grid-home-story-pad");
    // The story is dismissed and the pending work run before the home app is torn down, so that
    // nothing is still presented over it.
    homeStack->dismissModalViewController();
    harness_->pump();
    home->tearDown();
}

// The security changes while the previous one's company news is still being fetched: the widget
// shows the new security's headlines, not the answer that was already on its way. Taken off the
// screen, it cancels its load.
TEST_F(NewsWidgetsTest, CompanyWidgetsShowTheNewSecurityWhenItChangesDuringALoad) {
    // The list and the grid name their models differently. These small functions hide the
    // difference, so one test body covers both widgets.
    struct Case {
        const char* name;
        std::shared_ptr<F2WidgetData> data;
        // Takes the general controller and casts it inside, so each pair of functions may be used
        // just with the widget made from the data in its own row.
        std::function<std::shared_ptr<F2NewsHeadlineListModelProtocol>(const std::shared_ptr<F2WidgetController>&)> model;
        std::function<std::shared_ptr<F2AsyncTask>(const std::shared_ptr<F2WidgetController>&)> task;
    };
    const Case cases[] = {
        {"list", F2NewsCurrentCompanyHeadlineWidget::currentCompanyWidgetData(),
         [](const auto& w) { return std::dynamic_pointer_cast<F2NewsHeadlineWidget>(w)->headlineList(); },
         [](const auto& w) { return std::dynamic_pointer_cast<F2NewsHeadlineWidget>(w)->refreshTask(); }},
        {"grid", F2NewsCurrentCompanyHeadlineGridWidget::currentCompanyWidgetData(),
         [](const auto& w) { return std::dynamic_pointer_cast<F2NewsHeadlineGridWidget>(w)->headlineListModel(); },
         [](const auto& w) { return std::dynamic_pointer_cast<F2NewsHeadlineGridWidget>(w)->refreshTask(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the widget is made, so the first load is for a security that has news. It
        // also undoes the ticker left by the previous case.
        userContext_->lastViewedSecurity()->setTicker("ABC US Equity");
        auto widget = make(c.data);
        ASSERT_TRUE(widget);
        attach(widget);
        // Asks for headlines and not merely for a model, since a model without stories would leave
        // nothing to compare.
        const auto loaded = [&] {
            auto model = c.model(widget);
            return model && !F2NewsHeadlineListModelUtils::isModelEmpty(*model);
        };
        ASSERT_TRUE(waitUntil(loaded));
        // Two quotes opened in quick succession: the second comes before the first one's news.
        userContext_->lastViewedSecurity()->setTicker("DEF LN Equity");
        // The second change follows at once, with no wait between them, so the answer for DEF can
        // still arrive after XYZ has been asked for.
        userContext_->lastViewedSecurity()->setTicker("XYZ US Equity");
        EXPECT_EQ(widget->info(), "XYZ US Equity");
        ASSERT_TRUE(waitUntil(loaded));
        harness_->pump();
        auto first = c.model(widget)->articleInfoAtIndexPath(0, 0);
        ASSERT_TRUE(first && first->header());
        // The headline itself decides the matter. A filled model alone could just as well hold the
        // news of one of the earlier securities.
        EXPECT_EQ(first->header()->headline(), "XYZ Slips After Guidance Cut");

        // The panel leaves the screen (the home column takes its view) while a reload is out.
        widget->refresh(true);
        // The task is held here so that its state can still be read after the widget has lost its
        // view.
        const auto task = c.task(widget);
        ASSERT_TRUE(task && task->isPending());
        // Taking the view away is the only signal given. The task must stop being pending during
        // this call, as nothing is pumped before the check.
        widget->setWidgetView(nullptr);
        EXPECT_FALSE(task->isPending()) << "the load is cancelled";
    }
}

}  // namespace

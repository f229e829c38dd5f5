#include <gtest/gtest.h>

#include "platform/ui/CollectionView.h"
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
#include "src/news/ui/UI/F2NewsHeadlineGridWidgetView.h"
#include "src/news/ui/Widgets/F2NewsWidgetData.h"
#include "src/news/ui/Widgets/F2NewsWidgetFactory.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsCurrentCompanyHeadlineGridWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsHeadlineGridWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsSearchHeadlineGridWidget.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridCompanySectionViewFactory.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "tests/news/app/NewsAppTestSupport.h"

using platform::Value;

namespace {

Value myMobileNewsId() { return F2NewsParametersArticleListIdConverter::myMobileNewsArticleInfo(); }

class NewsWidgetsTest : public news_app_test::NewsAppTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }

    void SetUp() override {
        NewsAppTest::SetUp();
        for (const auto& record : model_->provider->getMyMobileNewsRecords().value_or(F2NewsMyMobileNewsStoreProtocol::Records{}))
            model_->provider->removeRecordFromMyMobileNews(record);
    }
    void addRecord(std::shared_ptr<F2NewsHeadlineListId> id, const std::string& title) {
        model_->provider->addRecordToMyMobileNews(F2NewsMyMobileNewsStoreRecord::create(std::move(id), title, std::nullopt));
    }
    std::shared_ptr<F2WidgetController> make(const std::shared_ptr<F2WidgetData>& data, std::uint32_t style = 0) {
        return F2NewsWidgetFactory(app_).createWidgetController(data, userContext_, style);
    }
    // The widget on screen the way the home column puts it there.
    void attach(const std::shared_ptr<F2WidgetController>& widget) {
        harness_->show(widget);
        widget->view()->setFrame(platform::ui::Rect(20, 10, 728, widget->recomendedWidgetHeight()));
        widget->setWidgetView(widget->createWidgetView());
        widget->setIsWidgetVisible(true);
        widget->widgetDidAppear();
        harness_->pump();
    }
    static std::shared_ptr<F2NewsSavedSearch> savedSearch(const std::string& name) {
        auto parameters = F2NewsSearchParameters::create();
        parameters->setKeywords({F2ListItem::itemWithName(std::string("oil"), std::string("oil"))});
        return F2NewsSavedSearch::savedSearchWithParameters(parameters, name);
    }
};

TEST_F(NewsWidgetsTest, TheCatalogueOffersFourSections) {
    const auto lists = app_->appWidgets();
    ASSERT_EQ(lists.size(), 1u);
    const auto& widgets = *lists[0];
    ASSERT_EQ(widgets.sectionCount(), 4u);
    EXPECT_EQ(widgets.nameForSection(1), "Browse News");
    EXPECT_EQ(widgets.nameForSection(2), "My News");
    EXPECT_EQ(widgets.nameForSection(3), "Saved searches");
    ASSERT_EQ(widgets.widgetCountForSection(0), 1u);
    auto current = widgets.widgetForSection(0, 0);
    EXPECT_EQ(current->title(), "Last Viewed Security");
    EXPECT_EQ(current->subtitle(), "");
    EXPECT_TRUE(F2NewsCurrentCompanyHeadlineGridWidget::isMyWidgetData(current->data()));
    std::vector<std::string> browse;
    for (unsigned i = 0; i < widgets.widgetCountForSection(1); ++i) {
        auto prototype = widgets.widgetForSection(1, i);
        browse.push_back(prototype->title().value_or(""));
        EXPECT_TRUE(F2NewsHeadlineGridWidget::isMyWidgetData(prototype->data()));
        EXPECT_TRUE(make(prototype->data())) << browse.back() << " makes a widget";
    }
    EXPECT_EQ(browse, (std::vector<std::string>{"World Wide Top", "Most Read", "Velotake", "Missed"}));
}

TEST_F(NewsWidgetsTest, WidgetDataKeepsItsStoredFormAndIsReadStrictly) {
    auto data = F2NewsHeadlineGridWidget::widgetDataWithArticleListId(myMobileNewsId(), std::string());
    EXPECT_EQ(data->app(), "News");
    EXPECT_EQ(data->key(), "News Widget");
    EXPECT_EQ(data->version(), 1);
    EXPECT_EQ(*data->properties(), Value::dictionary({{"Article list id", myMobileNewsId()}})) << "an empty title is not stored";
    auto unnamed = F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*savedSearch(""));
    EXPECT_EQ(unnamed->properties()->dictionaryPtr()->size(), 1u) << "only the encoded search";
    auto named = F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*savedSearch("Oil"), std::string("ignored"));
    EXPECT_EQ(F2NewsWidgetData::title(named), "Oil");
    auto decoded = F2NewsSearchHeadlineGridWidget::savedSearchFromWidgetData(named);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->articleListId(), savedSearch("Oil")->articleListId());

    auto version2 = F2WidgetData::dataWithApp("News", "News Widget", 2, data->properties());
    EXPECT_FALSE(F2NewsHeadlineGridWidget::isMyWidgetData(version2));
    auto current2 = F2WidgetData::dataWithApp("News", "Current Company News Grid Widget", 2, Value::dictionary({}));
    EXPECT_TRUE(F2NewsCurrentCompanyHeadlineGridWidget::isMyWidgetData(current2)) << "any version";

    // Synced from elsewhere: whatever the properties hold, a controller or none, never a crash.
    const std::vector<Value> damaged = {
        Value::dictionary({{"Encoded Saved Search", Value("not base64 at all")}}),
        Value::dictionary({{"Encoded Saved Search", Value(12)}}),
        Value::dictionary({{"Encoded Saved Search", Value("e30=")}}),  // "{}"
        Value::dictionary({{"Article list id", Value("a text")}}),
    };
    for (const auto& properties : damaged) {
        EXPECT_FALSE(make(F2WidgetData::dataWithApp("News", "News Saved Search Widget", 1, properties)));
        EXPECT_FALSE(make(F2WidgetData::dataWithApp("News", "News Widget", 1, properties)));
    }
}

TEST_F(NewsWidgetsTest, TheFactoryMakesTheWidgetOfEachKind) {
    auto mis = F2NewsArticleListId::F2GenericArticleListIdFromCommand(F2Command::createWithMnemonic("MIS"));
    auto page = F2NewsParametersArticleListIdConverter::articleListIdFromTicl("PAGE::CATEGORY::WW", false);
    struct Case {
        const char* name;
        std::shared_ptr<F2WidgetData> data;
        std::uint32_t style;
        const char* kind;  // "grid", "search", "current" or "" for none
        bool sections;
    };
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
            continue;
        }
        auto grid = std::dynamic_pointer_cast<F2NewsHeadlineGridWidget>(widget);
        ASSERT_TRUE(grid);
        EXPECT_EQ(std::dynamic_pointer_cast<F2NewsSearchHeadlineGridWidget>(grid) != nullptr, std::string(c.kind) == "search");
        EXPECT_EQ(std::dynamic_pointer_cast<F2NewsCurrentCompanyHeadlineGridWidget>(grid) != nullptr, std::string(c.kind) == "current");
        EXPECT_EQ(grid->displaySectionHeaders(), c.sections);
        EXPECT_EQ(grid->numberOfRows(), 4u);
        EXPECT_TRUE(grid->headlineListLoader());
        EXPECT_FALSE(grid->usesMarketData());
        EXPECT_TRUE(grid->isEqualToWidgetData(c.data));
    }
}

TEST_F(NewsWidgetsTest, DeRuzaruRuziLoadsEverySavedKindButItself) {
    addRecord(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("PAGE::CATEGORY::TOP", "TOP"), "Top Stories");
    addRecord(F2NewsHeadlineListId::headlineListIdForNewsPageParmeters("PAGE::CATEGORY::WW", false), "World News");
    addRecord(F2NewsHeadlineListId::createWithArticleListId(F2NewsArticleListId::F2ArticleListIdForMostReadTimeRange(2)), "Most Read");
    addRecord(F2NewsHeadlineListId::createWithArticleListId(myMobileNewsId()), "Itself");
    auto loader = std::make_shared<F2NewsMyMobileNewsHeadlineListLoader>(model_->provider, 2);
    std::shared_ptr<F2NewsHeadlineListModelProtocol> model;
    bool failed = false;
    auto task = loader->loadHeadlineListForce(
        true, [&](const auto& m) { model = m; }, [&](const platform::Error&) { failed = true; });
    ASSERT_TRUE(model) << "answered before the call returns";
    EXPECT_FALSE(task->isPending());
    EXPECT_FALSE(failed);
    ASSERT_EQ(model->numberOfSections(), 4u);
    std::size_t answered = 0;
    std::vector<std::optional<platform::Error>> errors(4);
    for (std::size_t s = 0; s < 4; ++s) {
        auto section = model->newsSectionForSection(s);
        EXPECT_TRUE(section->shouldRefresh());
        loader->loadMoreHeadlinesForSection(
            section, model, false, [&](const auto&) { ++answered; }, [&, s](const platform::Error& e) {
                ++answered;
                errors[s] = e;
            });
    }
    ASSERT_TRUE(waitUntil([&] { return answered == 4; }));
    for (std::size_t s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_FALSE(errors[s]);
        auto section = model->newsSectionForSection(s);
        EXPECT_FALSE(section->shouldRefresh());
        EXPECT_FALSE(section->hasMore());
        EXPECT_FALSE(section->headlines().empty());
        EXPECT_LE(section->headlines().size(), 2u) << "cut to the maximum";
    }
    ASSERT_TRUE(errors[3]);
    EXPECT_EQ(errors[3]->domain, "Failed to recognise the saved headline list");
    EXPECT_TRUE(model->newsSectionForSection(3)->hasMore()) << "a failed section keeps hasMore";

    // A reload keeps what sections had, so they show at once.
    std::shared_ptr<F2NewsHeadlineListModelProtocol> again;
    loader->loadHeadlineListForce(false, [&](const auto& m) { again = m; }, {});
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->newsSectionForSection(0)->hasMore());
    EXPECT_FALSE(again->newsSectionForSection(0)->headlines().empty());
    EXPECT_FALSE(again->newsSectionForSection(0)->shouldRefresh());
    EXPECT_TRUE(again->newsSectionForSection(3)->hasMore());
}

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
    ASSERT_TRUE(waitUntil([&] {
        grid->layoutIfNeeded();
        auto model = widget->headlineListModel();
        return model && model->numberOfSections() == 2 && !model->newsSectionForSection(0)->hasMore();
    }));
    EXPECT_EQ(widget->title(), "NEWS");
    EXPECT_EQ(widget->subtitle(), "De Ruzaru Ruzi");
    EXPECT_FALSE(widget->shownMessage());
    EXPECT_EQ(widget->preferredHeight(), 4 * 66 + 32) << "four portrait rows and one header";
    EXPECT_EQ(grid->numberOfItems(0), widget->headlineListModel()->numberOfRowsInSection(0)) << "no loading item once loaded";
    EXPECT_NE(grid->supplementaryView(platform::ui::CollectionView::kElementKindSectionHeader, platform::ui::IndexPath::forItem(0, 0)),
              nullptr);
    harness_->savePng("news-widget-grid", *widget->view());
}

TEST_F(NewsWidgetsTest, AListNoParserKnowsSaysItCouldNotDownload) {
    auto widget = std::dynamic_pointer_cast<F2NewsHeadlineGridWidget>(
        make(F2NewsHeadlineGridWidget::widgetDataWithArticleListId(Value::dictionary({{"unknownKey", Value(1)}}), "Odd")));
    ASSERT_TRUE(widget) << "still built";
    EXPECT_FALSE(widget->headlineListLoader());
    attach(widget);
    EXPECT_EQ(widget->shownMessage(), "The requested headlines could not be downloaded");
    EXPECT_TRUE(waitUntil([&] { return widget->header()->activityIndicator()->isHidden(); })) << "the progress indicator stops";
    EXPECT_GE(widget->preferredHeight(), 100);
}

}  // namespace

namespace {

TEST_F(NewsWidgetsTest, TheHomeSearchPickerMakesSearchWidgetsAndSavesTheSearchOnce) {
    auto builder = userContext_->interfaceManager()->providerForInterface<F2HomeNewsSearchWidgetBuilder>();
    ASSERT_TRUE(builder) << "registered at setup";
    auto row = F2AutoCompleteRow::createFromValue(
        Value::dictionary({{"sectionHeading", Value("KEYWORDS")}, {"keyword", Value("oil")}, {"runLine", Value("oil")}}));
    auto grid = builder->widgetDataForRow(*row, false);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->key(), "News Saved Search Widget");
    EXPECT_EQ(F2NewsWidgetData::title(grid), "oil");
    EXPECT_TRUE(std::dynamic_pointer_cast<F2NewsSearchHeadlineGridWidget>(make(grid)));
    EXPECT_EQ(builder->widgetDataForRow(*row, true)->key(), "Standard News Saved Search Widget");
    const auto before = app_->savedSearchManager()->savedSearches().size();
    builder->saveSearchForRow(*row);
    builder->saveSearchForRow(*row);
    EXPECT_EQ(app_->savedSearchManager()->savedSearches().size(), before + 1);
    // The catalogue lists it now.
    const auto widgets = app_->appWidgets();
    ASSERT_EQ(widgets[0]->sectionCount(), 4u);
    EXPECT_EQ(widgets[0]->widgetCountForSection(3), before + 1);
}

}  // namespace

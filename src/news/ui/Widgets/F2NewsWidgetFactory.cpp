/*
 * Offers the news widgets a user can add and builds the controller for stored widget data.
 * `createWidgetController` tests the data against one widget kind after another and wires up a
 * loader, view factories and the widget for the first match. Widgets that stand on an article list
 * id get their loader from `loaderForArticleListId`, which also says how many rows to show and
 * whether the list has sections. `widgetDataForList` goes the other way and makes storable data
 * from a list. The app is held weakly, and without it no controller is built.
 */
#include "src/news/ui/Widgets/F2NewsWidgetFactory.h"

#include "src/news/ui/Slots/F2NewsResearchWidgetSlot.h"

#include "src/foundation/logging/KXConsole.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParser.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParserBlockDelegate.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsNodes/F2NewsMyNewsModel.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearchManager.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/Loaders/F2NewsHeadlineListModelLoaders.h"
#include "src/news/ui/Loaders/F2NewsMyMobileNewsHeadlineListLoader.h"
#include "src/news/ui/Loaders/F2TickerListHeadlineListModelLoader.h"
#include "src/news/ui/Widgets/F2NewsWidgetData.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsCurrentCompanyHeadlineGridWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsHeadlineGridWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsSearchHeadlineGridWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsCompanyHeadlineWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsCurrentCompanyHeadlineWidget.h"
#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidgetCellFactory.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsSearchHeadlineWidget.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListSectionFactory.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridCompanySectionViewFactory.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridSectionViewFactory.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsHeadlineGridCellViewFactory.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

// With this sort type a ticker-list search is handled as a plain search.
constexpr std::uint8_t kDateSort = 7;

std::shared_ptr<F2WidgetPrototype> prototype(std::shared_ptr<F2WidgetData> data, const std::string& title,
                                             std::optional<std::string> subtitle = std::nullopt) {
    return F2WidgetPrototype::prototypeWithData(std::move(data), title, std::move(subtitle));
}

// Decides between the per-company and the plain form of a search, and with it the loader, row
// count, section views and headers. A search with a ticker list and sort type 2 gives true; the
// same search with sort type 7 gives false.
bool isTickerListSearch(const F2NewsSearchHeadlineListParameters& parameters) {
    return parameters.searchParameters() && parameters.searchParameters()->tickerList() && parameters.sortType() != kDateSort;
}

}  // namespace

// Fills one `F2AppWidgets` group by group in the order the groups are added. The first two need no
// app; "My News" and "Saved searches" are still added when the app is gone, but with nothing in
// them.
std::vector<std::shared_ptr<F2AppWidgets>> F2NewsWidgetFactory::appWidgets() const {
    auto app = app_.lock();
    auto widgets = F2AppWidgets::create();
    widgets->addWidgetPrototypes({prototype(F2NewsCurrentCompanyHeadlineGridWidget::currentCompanyWidgetData(), "Last Viewed Security", "")},
                                 "");
    // The title is used twice, in the widget data and for the prototype offered to the user.
    auto grid = [](const platform::Value& id, const std::string& title) {
        return prototype(F2NewsHeadlineGridWidget::widgetDataWithArticleListId(id, title), title);
    };
    widgets->addWidgetPrototypes({grid(F2NewsArticleListId::F2ArticleListIdForCommand(F2Command::createWithMnemonic("TOP")), "World Wide Top"),
                                  grid(F2NewsArticleListId::F2ArticleListIdForCommand(F2Command::createWithMnemonic("READ")), "Most Read"),
                                  grid(F2NewsArticleListId::F2NewsVelotakeArticleListId(), "Velotake"),
                                  grid(F2NewsArticleListId::F2GenericArticleListIdFromCommand(F2Command::createWithMnemonic("MIS")), "Missed")},
                                 "Browse News");
    std::vector<std::shared_ptr<F2WidgetPrototype>> myNews;
    // Without an app, a model or a "My News" node the list stays empty and the group is added
    // without entries.
    if (auto model = app ? app->myNewsModel() : nullptr; model && model->myNewsNode()) {
        for (const auto& node : model->myNewsNode()->childNodes()) {
            // Only direct children that are article lists become widgets; other nodes are skipped
            // and not searched for lists further down.
            auto list = std::dynamic_pointer_cast<F2NewsNodeArticleList>(node);
            if (!list) continue;
            const std::string title = list->title().value_or(std::string());
            myNews.push_back(grid(list->articleListId(), title));
        }
    }
    widgets->addWidgetPrototypes(std::move(myNews), "My News");
    std::vector<std::shared_ptr<F2WidgetPrototype>> searches;
    if (const auto& manager = app ? app->savedSearchManager() : nullptr) {
        for (const auto& saved : manager->savedSearches()) {
            if (!saved) continue;
            // A search without a name is still offered, with an empty title.
            const std::string name = saved->name().value_or(std::string());
            searches.push_back(prototype(F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*saved, name), name));
        }
    }
    widgets->addWidgetPrototypes(std::move(searches), "Saved searches");
    return {widgets};
}

// The order of the checks matters, as the first match decides. Style 0 asks for the grid form and
// other styles for a list. A saved-search grid with style 0 becomes a grid, while the same data
// with style 2 passes that check and is built as a list further down. Data that matches nothing
// gives null.
std::shared_ptr<F2WidgetController> F2NewsWidgetFactory::createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                                const std::shared_ptr<F2UserContext>& userContext,
                                                                                std::uint32_t style) const {
    // This strong reference keeps the app alive while the widget is put together.
    auto app = app_.lock();
    if (!app || !data) return nullptr;
    // Research widgets that older installations kept under the news app.
    if (auto research = F2NewsResearchWidgetSlot::legacyResearchWidget(data, app->userContext())) return research;
    const auto provider = app->provider();
    // The style is not looked at here, so this data gives a grid whatever form was asked for.
    if (F2NewsCurrentCompanyHeadlineGridWidget::isMyWidgetData(data)) {
        auto loader = std::make_shared<F2NewsCurrentCompanyHeadlineListLoader>(provider, nullptr);
        auto sections = F2NewsGridSectionViewFactory::create();
        auto widget = F2NewsCurrentCompanyHeadlineGridWidget::create(sections, F2NewsHeadlineGridCellViewFactory::create(), loader,
                                                                     F2NewsApp::numberOfRowsInGridWidget(), "Last Viewed Security", data,
                                                                     app->userContext());
        // Widget and section factory refer to each other. The factory is needed to create the
        // widget, so it can learn its segue performer only afterwards; the other grids are wired
        // in the same two steps.
        sections->setSeguePerformer(widget);
        return widget;
    }
    if (F2NewsSearchHeadlineGridWidget::isMyWidgetData(data) && style == 0) {
        // A saved-search grid stands on its search; data without one (or one that does not read) makes no widget.
        auto saved = F2NewsSearchHeadlineGridWidget::savedSearchFromWidgetData(data);
        if (!saved) return nullptr;
        auto parameters = F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(saved->searchParameters());
        // This one answer picks a matching set of loader, section views, row count and headers. A
        // change to one of them has to keep the others in step.
        const bool tickerList = isTickerListSearch(*parameters);
        std::shared_ptr<F2NewsHeadlineListModelLoader> loader;
        std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sections;
        // The count for a plain search; the ticker-list branch replaces it.
        int rows = F2NewsApp::numberOfRowsInGridWidget();
        if (tickerList) {
            loader = std::make_shared<F2TickerListHeadlineListModelLoader>(provider, parameters);
            // The lock belongs to the signed-in session, which is the app's whatever context the
            // caller hands over.
            const auto session = app->userContext();
            sections = F2NewsGridCompanySectionViewFactory::create(session ? session->marketDataLockManager() : nullptr);
            rows = F2NewsApp::numberOfRowsInGridWidgetWithTickerList();
        } else {
            loader = std::make_shared<F2NewsSearchHeadlineListModelLoader>(provider, parameters);
            sections = F2NewsGridSectionViewFactory::create();
        }
        // The title is the one stored in the data and may be absent.
        auto widget = F2NewsSearchHeadlineGridWidget::create(sections, F2NewsHeadlineGridCellViewFactory::create(), loader,
                                                             static_cast<std::size_t>(rows), F2NewsWidgetData::title(data), data, userContext);
        sections->setSeguePerformer(widget);
        // Headers appear only for a ticker-list search, whose section views are the company ones
        // chosen above.
        widget->setDisplaySectionHeaders(tickerList);
        widget->setUsesMarketData(false);
        return widget;
    }
    if (F2NewsCurrentCompanyHeadlineWidget::isMyWidgetData(data)) {
        // One security's news shows no section headers, so this list is made without a section
        // factory; the table controller draws headers only when it has one.
        auto loader = std::make_shared<F2NewsCurrentCompanyHeadlineListLoader>(provider, nullptr);
        // Passes the requested style on to both the widget and its cells, whereas the other list
        // widgets built in this factory use the fixed style 2. The two have to agree.
        auto widget = F2NewsHeadlineWidget::make<F2NewsCurrentCompanyHeadlineWidget>(data, userContext, style, loader, nullptr,
                                                                                    F2NewsHeadlineWidgetCellFactory::create(style, false));
        // Of the widgets put together in this factory only this one is started here, after `make`
        // has given it its loader and cell factory.
        widget->start();
        return widget;
    }
    if (F2NewsCompanyHeadlineWidget::isMyWidgetData(data)) {
        auto listId = F2NewsWidgetData::articleListId(data);
        // The stored id is needed only for its ticker. A missing id and an id without a ticker
        // both leave `loader` null, and the widget is still made, without a list to load.
        auto ticker = listId ? F2NewsParametersArticleListIdConverter::tickerFromArticleListId(*listId) : std::nullopt;
        std::shared_ptr<F2NewsHeadlineListModelLoader> loader;
        // The ticker is both the command's only security and the start of its text: "XYZ US" gives
        // "XYZ US CN".
        if (ticker)
            loader = std::make_shared<F2NewsCommandHeadlineListLoader>(
                provider, F2NewsCommandParameters::create("CN", std::nullopt, std::vector<std::string>{*ticker}, *ticker + " CN"));
        return F2NewsHeadlineWidget::make<F2NewsCompanyHeadlineWidget>(data, userContext, 2, loader,
                                                                      std::make_shared<F2NewsHeadlineListSectionFactory>(),
                                                                      F2NewsHeadlineWidgetCellFactory::create(2, false));
    }
    // List data comes here in every style. Grid data comes here only with a non-zero style,
    // because style 0 has already returned above.
    if (F2NewsSearchHeadlineWidget::isMyWidgetData(data) || (F2NewsSearchHeadlineGridWidget::isMyWidgetData(data) && style != 0)) {
        // The list form of a saved search (the banner's); data without a readable search makes none.
        auto saved = F2NewsWidgetData::savedSearch(data);
        if (!saved) return nullptr;
        // The parameters need no check, since `F2NewsWidgetData::savedSearch` returns only
        // searches that have them.
        auto parameters = F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(saved->searchParameters());
        const bool tickerList = isTickerListSearch(*parameters);
        std::shared_ptr<F2NewsHeadlineListModelLoader> loader;
        if (tickerList)
            loader = std::make_shared<F2TickerListHeadlineListModelLoader>(provider, parameters);
        else
            loader = std::make_shared<F2NewsSearchHeadlineListModelLoader>(provider, parameters);
        // The cell factory is told about the ticker list in both cases, so the cells suit the
        // loader even when the early return below skips the header settings.
        auto widget = F2NewsHeadlineWidget::make<F2NewsSearchHeadlineWidget>(data, userContext, 2, loader,
                                                                             std::make_shared<F2NewsHeadlineListSectionFactory>(),
                                                                             F2NewsHeadlineWidgetCellFactory::create(2, tickerList));
        // A fixed heading, set before the early return so that both kinds of data get it; the name
        // of the search is not used here.
        widget->setTitle("NEWS SEARCH");
        // A saved-search grid asked for in another style (the banner) keeps the list's own
        // header and market-data settings.
        if (!F2NewsSearchHeadlineWidget::isMyWidgetData(data)) return widget;
        widget->setDisplaySectionHeaders(tickerList);
        widget->setUsesMarketData(false);
        return widget;
    }
    // Data without a readable list id does not return here. It goes on to the grid check and, if
    // that does not match either, ends in null.
    if (F2NewsHeadlineWidget::isMyWidgetData(data)) {
        auto listId = F2NewsHeadlineWidget::articleListIdFromWidgetData(data);
        if (auto widget = listId ? newsHeadlineWidgetForArticleListId(*listId, data, app->userContext()) : nullptr) return widget;
    }
    // Unlike a saved-search grid, an article-list grid has no list form here, so any other style
    // gives null.
    if (F2NewsHeadlineGridWidget::isMyWidgetData(data) && style == 0) {
        auto listId = F2NewsHeadlineGridWidget::articleListIdFromWidgetData(data);
        return listId ? newsHeadlineGridWidgetForArticleListId(*listId, data, app->userContext()) : nullptr;
    }
    return nullptr;
}

// Parses the id and lets the callback for its kind fill in the result. The callbacks capture
// locals by reference, so the delegate must not outlive this call. Without an app the result comes
// back unfilled, and for an id that is not recognised `loader` stays null; the callers that build
// widgets hand that null on.
F2NewsWidgetFactory::ListLoader F2NewsWidgetFactory::loaderForArticleListId(const platform::Value& articleListId) const {
    ListLoader made;
    auto app = app_.lock();
    if (!app) return made;
    const auto provider = app->provider();
    // The default for every kind of list; the callbacks for pages, ticker lists and mobile news
    // replace it.
    made.rows = F2NewsApp::numberOfRowsInGridWidget();
    F2NewsHeadlineListIdParserBlockDelegate delegate;
    delegate.onCommandParametersBlock = [&](const std::shared_ptr<F2NewsCommandParameters>& parameters) {
        made.loader = std::make_shared<F2NewsCommandHeadlineListLoader>(provider, parameters);
    };
    delegate.onNewsPageBlock = [&](const std::string& ticl, bool isCustomPage) {
        // The row count is set before the loader is made, because the loader is given the same
        // number. The other way round it would get the default count while the widget shows the
        // page's.
        made.rows = F2NewsApp::numberOfRowsInGridWidgetForNewsPage();
        made.loader = std::make_shared<F2NewsPageHeadlineListModelLoader>(F2NewsPageParameters(ticl, isCustomPage), provider,
                                                                         static_cast<std::uint32_t>(made.rows));
        made.showSections = true;
    };
    delegate.onNewsSectionBlock = [&](const std::string& ticl, const std::string& contentType) {
        made.loader = std::make_shared<F2NewsSectionHeadlineListLoader>(F2NewsSectionParameters(ticl, contentType), provider);
    };
    // Applies the same ticker-list test as the saved-search branches of `createWidgetController`,
    // so a search shows up alike whether it is stored as a saved search or as a list id.
    delegate.onSearchHeadlineListParametersBlock = [&](const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) {
        if (parameters && isTickerListSearch(*parameters)) {
            made.loader = std::make_shared<F2TickerListHeadlineListModelLoader>(provider, parameters);
            made.rows = F2NewsApp::numberOfRowsInGridWidgetWithTickerList();
            made.showSections = true;
            // Kept apart from `showSections` because pages and mobile news have sections too, but
            // only a ticker list takes the company section views.
            made.tickerList = true;
        } else {
            made.loader = std::make_shared<F2NewsSearchHeadlineListModelLoader>(provider, parameters);
        }
    };
    delegate.onMyMobileNewsBlock = [&] {
        // Set first for the same reason as for pages: the loader is given this count.
        made.rows = F2NewsApp::numberOfRowsInGridWidgetForMyMobileNew();
        made.loader = std::make_shared<F2NewsMyMobileNewsHeadlineListLoader>(provider, static_cast<std::uint32_t>(made.rows));
        made.showSections = true;
    };
    delegate.onMostReadBlock = [&](std::uint64_t range) {
        made.loader = std::make_shared<F2NewsMostReadHeadlineListLoader>(provider, static_cast<MostReadNewsTimeRange>(range));
    };
    delegate.onBookmarksBlock = [&] { made.loader = std::make_shared<F2NewsBookmarkedHeadlineListLoader>(provider); };
    delegate.onMissedBlock = [&] { made.loader = std::make_shared<F2NewsMissedHeadlineListLoader>(provider); };
    delegate.onRecentlyReadBlock = [&] { made.loader = std::make_shared<F2NewsRecentlyReadHeadlineListLoader>(provider); };
    // Only logs. The loader stays null and the default row count remains.
    delegate.onErrorBlock = [&] {
        KXLOG_WARN(KXConsoleCategory::NEWS, "Unrecognized article list id when creating widget: %@", articleListId);
    };
    // Has to follow the filling of the delegate, and the callbacks must have run by the time it
    // returns, since `made` is returned right after.
    F2NewsHeadlineListIdParser().parse(*F2NewsHeadlineListId::createWithArticleListId(articleListId), delegate);
    return made;
}

// Makes the grid for any parsed list id. The stored title is not passed on, unlike for a
// saved-search grid, where it is read from the data.
std::shared_ptr<F2NewsHeadlineGridWidget> F2NewsWidgetFactory::newsHeadlineGridWidgetForArticleListId(
    const platform::Value& articleListId, const std::shared_ptr<F2WidgetData>& data, const std::shared_ptr<F2UserContext>& userContext) const {
    // `loaderForArticleListId` would answer a missing app with an unfilled result; this check
    // keeps a widget from being built on it.
    if (!app_.lock()) return nullptr;
    const auto made = loaderForArticleListId(articleListId);
    std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sections;
    // Only the company section views take the market data lock, and they get null when there is no
    // user context.
    if (made.tickerList)
        sections = F2NewsGridCompanySectionViewFactory::create(userContext ? userContext->marketDataLockManager() : nullptr);
    else
        sections = F2NewsGridSectionViewFactory::create();
    auto widget = F2NewsHeadlineGridWidget::create(sections, F2NewsHeadlineGridCellViewFactory::create(), made.loader,
                                                   static_cast<std::size_t>(made.rows), std::nullopt, data, userContext);
    widget->setDisplaySectionHeaders(made.showSections);
    widget->setUsesMarketData(false);
    sections->setSeguePerformer(widget);
    return widget;
}

// The list counterpart of the grid method above, built from the same parsed result but without
// using its row count.
std::shared_ptr<F2NewsHeadlineWidget> F2NewsWidgetFactory::newsHeadlineWidgetForArticleListId(
    const platform::Value& articleListId, const std::shared_ptr<F2WidgetData>& data, const std::shared_ptr<F2UserContext>& userContext) const {
    if (!app_.lock()) return nullptr;
    const auto made = loaderForArticleListId(articleListId);
    // The cells follow `showSections`, not `tickerList`: a news page has the first set and the
    // second not, and still gets the cells for a list with sections.
    auto widget = F2NewsHeadlineWidget::make<F2NewsHeadlineWidget>(data, userContext, 2, made.loader,
                                                                   std::make_shared<F2NewsHeadlineListSectionFactory>(),
                                                                   F2NewsHeadlineWidgetCellFactory::create(2, made.showSections));
    widget->setDisplaySectionHeaders(made.showSections);
    widget->setUsesMarketData(false);
    return widget;
}

// Prefers saved-search data for a search and falls back to the plain list id. A search already
// among the saved ones uses that entry. One that is not gets a new saved search with
// `makeSavedSearch`, or is stored by its id without it. An id that is no dictionary gives null.
std::shared_ptr<F2WidgetData> F2NewsWidgetFactory::widgetDataForList(const platform::Value& articleListId,
                                                                     const std::string& fallbackTitle, bool makeSavedSearch) const {
    if (!articleListId.isDictionary()) return nullptr;
    auto app = app_.lock();
    const auto& manager = app ? app->savedSearchManager() : nullptr;
    if (F2NewsArticleListId::F2ArticleListIdIsANewsSearch(articleListId)) {
        if (auto parameters = F2NewsArticleListId::F2NewsSearchParametersForArticleListId(articleListId)) {
            // Without a manager this counts as not found, so `makeSavedSearch` still works when
            // the app is gone.
            auto saved = manager ? manager->savedSearchForParameters(*parameters) : nullptr;
            // The new search exists only for the widget data; nothing here adds it to the
            // manager's saved searches.
            if (!saved && makeSavedSearch) saved = F2NewsSavedSearch::savedSearchWithParameters(parameters, fallbackTitle);
            if (saved) return F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*saved, fallbackTitle);
        }
    }
    // Reached by lists that are no search, by searches whose parameters cannot be had from the id,
    // and by unsaved ones when `makeSavedSearch` is false.
    return F2NewsHeadlineGridWidget::widgetDataWithArticleListId(articleListId, fallbackTitle);
}

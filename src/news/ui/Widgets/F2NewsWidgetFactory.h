#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/Value.h"

class F2AppWidgets;
class F2NewsApp;
class F2NewsHeadlineGridWidget;
class F2NewsHeadlineListModelLoader;
class F2NewsHeadlineWidget;
class F2UserContext;
class F2WidgetController;
class F2WidgetData;

// The News app's home widgets: the catalogue the pickers list, and the controller for a stored
// widget data (none for data of no news kind, or that does not read). Every loader is made over
// the app's provider; no widget built here shows market data. Main thread.
class F2NewsWidgetFactory {
public:
    explicit F2NewsWidgetFactory(std::weak_ptr<F2NewsApp> app) : app_(std::move(app)) {}

    // One list of four sections: the last viewed security, "Browse News", "My News", "Saved searches".
    std::vector<std::shared_ptr<F2AppWidgets>> appWidgets() const;
    // Style 0 for the home list; another style asks for the list form (the banner's is 2).
    std::shared_ptr<F2WidgetController> createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                               const std::shared_ptr<F2UserContext>& userContext,
                                                               std::uint32_t style) const;
    // A list no parser knows gets a widget without a loader (and a warning), which says it could
    // not download its headlines.
    std::shared_ptr<F2NewsHeadlineGridWidget> newsHeadlineGridWidgetForArticleListId(const platform::Value& articleListId,
                                                                                    const std::shared_ptr<F2WidgetData>& data,
                                                                                    const std::shared_ptr<F2UserContext>& userContext) const;

    // The banner's news: the list form (style 2).
    std::shared_ptr<F2WidgetController> createBannerWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                     const std::shared_ptr<F2UserContext>& userContext) const {
        return createWidgetController(data, userContext, 2);
    }
    std::shared_ptr<F2NewsHeadlineWidget> newsHeadlineWidgetForArticleListId(const platform::Value& articleListId,
                                                                            const std::shared_ptr<F2WidgetData>& data,
                                                                            const std::shared_ptr<F2UserContext>& userContext) const;
    // The widget data a list screen offers for the home screen: a news search the user saved
    // becomes its saved-search grid (with `makeSavedSearch`, an unsaved one too, under a new saved
    // search named with the title), any other list (a search restricted to a topic code
    // included) the grid of its article list id.
    std::shared_ptr<F2WidgetData> widgetDataForList(const platform::Value& articleListId, const std::string& fallbackTitle,
                                                    bool makeSavedSearch = false) const;

private:
    // The loader of an article list id, with its row count and whether it shows sections (none
    // for a list no parser knows, logged).
    struct ListLoader {
        std::shared_ptr<F2NewsHeadlineListModelLoader> loader;
        int rows = 4;
        bool showSections = false;
        bool tickerList = false;
    };
    ListLoader loaderForArticleListId(const platform::Value& articleListId) const;

    std::weak_ptr<F2NewsApp> app_;
};

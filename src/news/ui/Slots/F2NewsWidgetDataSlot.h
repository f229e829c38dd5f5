#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class F2WidgetData;

// The home-screen widget data of a tablet list: the headline grid widget of an article list id,
// or, for a news search, the saved-search grid widget (the filler looks the search up among the
// saved ones). The news widgets fill the maker; unfilled: none, and the list offers no widget.
class F2NewsWidgetDataSlot {
public:
    // `makeSavedSearch`: a news search that is not among the saved ones gets a saved search of its
    // own, named with the title, instead of the article-list grid.
    using Maker = std::function<std::shared_ptr<F2WidgetData>(const platform::Value& articleListId, const std::string& fallbackTitle,
                                                              bool makeSavedSearch)>;

    static void setMaker(Maker maker);
    static std::shared_ptr<F2WidgetData> widgetDataWithArticleListId(const platform::Value& articleListId, const std::string& fallbackTitle,
                                                                     bool makeSavedSearch = false);
};

#pragma once

#include <memory>

#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidget.h"

class F2NewsSavedSearch;

// A saved search as a list ("NEWS SEARCH"); the banner's form of a search widget.
class F2NewsSearchHeadlineWidget : public F2NewsHeadlineWidget {
public:
    static std::shared_ptr<F2WidgetData> widgetDataWithSavedSearch(const F2NewsSavedSearch& savedSearch);
    // The article-list form of this kind's data.
    static std::shared_ptr<F2WidgetData> widgetDataWithArticleListId(const platform::Value& articleListId, const std::optional<std::string>& title);
    static bool isMyWidgetData(const std::shared_ptr<F2WidgetData>& data);
    // The article list of the stored saved search (none when it does not read).
    static std::optional<platform::Value> articleListIdFromWidgetData(const std::shared_ptr<F2WidgetData>& data);
    // None unless the data is this kind's and its search reads.
    static std::shared_ptr<F2NewsSavedSearch> savedSearchFromWidgetData(const std::shared_ptr<F2WidgetData>& data);
    using F2NewsHeadlineWidget::F2NewsHeadlineWidget;
};

/*
 * Binds the widget-data helpers to the saved-search kind and leaves packing and reading to
 * F2NewsWidgetData. Reading is a chain: the article list id comes from the saved search, which is
 * read only after the kind has been checked.
 */
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsSearchHeadlineWidget.h"

#include "src/home/Widgets/F2WidgetData.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/ui/Widgets/F2NewsWidgetData.h"

std::shared_ptr<F2WidgetData> F2NewsSearchHeadlineWidget::widgetDataWithSavedSearch(const F2NewsSavedSearch& savedSearch) {
    return F2NewsWidgetData::withSavedSearch(F2NewsWidgetData::kStandardSavedSearchWidget, savedSearch);
}

std::shared_ptr<F2WidgetData> F2NewsSearchHeadlineWidget::widgetDataWithArticleListId(const platform::Value& articleListId,
                                                                                     const std::optional<std::string>& title) {
    // Uses the same kind constant as the saved-search form, so the kind alone does not tell the
    // two apart.
    return F2NewsWidgetData::withArticleListId(F2NewsWidgetData::kStandardSavedSearchWidget, articleListId, title);
}

bool F2NewsSearchHeadlineWidget::isMyWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return F2NewsWidgetData::isNewsData(data, F2NewsWidgetData::kStandardSavedSearchWidget);
}

std::shared_ptr<F2NewsSavedSearch> F2NewsSearchHeadlineWidget::savedSearchFromWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    // Data of another kind gives null without an attempt to read a search from it.
    return isMyWidgetData(data) ? F2NewsWidgetData::savedSearch(data) : nullptr;
}

std::optional<platform::Value> F2NewsSearchHeadlineWidget::articleListIdFromWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    auto saved = savedSearchFromWidgetData(data);
    // Covers both data of another kind and a search that could not be read.
    if (!saved) return std::nullopt;
    return saved->articleListId();
}

/*
 * Builds and reads the widget data of a saved-search news grid, and builds the grid itself. The
 * data functions hand the work to F2NewsWidgetData under kSavedSearchWidget, and that same key
 * decides on reading whether data belongs here. Reading runs as a chain:
 * articleListIdFromWidgetData asks savedSearchFromWidgetData, which first asks isMyWidgetData.
 */
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsSearchHeadlineGridWidget.h"

#include "src/home/Widgets/F2WidgetData.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/ui/Widgets/F2NewsWidgetData.h"

std::shared_ptr<F2WidgetData> F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(const F2NewsSavedSearch& savedSearch,
                                                                                       const std::optional<std::string>&) {
    return F2NewsWidgetData::withSavedSearch(F2NewsWidgetData::kSavedSearchWidget, savedSearch);
}

std::shared_ptr<F2WidgetData> F2NewsSearchHeadlineGridWidget::widgetDataWithArticleListId(const platform::Value& articleListId,
                                                                                         const std::optional<std::string>& fallbackTitle) {
    return F2NewsWidgetData::withArticleListId(F2NewsWidgetData::kSavedSearchWidget, articleListId, fallbackTitle);
}

// Leaves the last argument of isNewsData at its default, unlike
// F2NewsCurrentCompanyHeadlineWidget, which passes true to accept any version.
bool F2NewsSearchHeadlineGridWidget::isMyWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return F2NewsWidgetData::isNewsData(data, F2NewsWidgetData::kSavedSearchWidget);
}

std::shared_ptr<F2NewsSavedSearch> F2NewsSearchHeadlineGridWidget::savedSearchFromWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return isMyWidgetData(data) ? F2NewsWidgetData::savedSearch(data) : nullptr;
}

std::optional<platform::Value> F2NewsSearchHeadlineGridWidget::articleListIdFromWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    auto saved = savedSearchFromWidgetData(data);
    // Data of another kind ends here as well, since savedSearchFromWidgetData gives null for it;
    // callers need no check of their own.
    if (!saved) return std::nullopt;
    return saved->articleListId();
}

// Use this rather than the constructor: connect runs only once make_shared has finished, because
// an object cannot hand out a shared pointer to itself while it is being constructed.
std::shared_ptr<F2NewsSearchHeadlineGridWidget> F2NewsSearchHeadlineGridWidget::create(
    std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionFactory, std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellFactory,
    std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::size_t numberOfRows, std::optional<std::string> fallbackTitle,
    std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext) {
    auto widget = std::make_shared<F2NewsSearchHeadlineGridWidget>(std::move(sectionFactory), std::move(cellFactory), std::move(loader),
                                                                   numberOfRows, std::move(fallbackTitle), std::move(data), userContext);
    widget->connect();
    // Set last, so it replaces a title that construction or connect may have set.
    widget->setTitle("NEWS SEARCH");
    return widget;
}

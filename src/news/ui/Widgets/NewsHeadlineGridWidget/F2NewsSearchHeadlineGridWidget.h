#pragma once

#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsHeadlineGridWidget.h"

// A saved search as a grid ("NEWS SEARCH"); its widget data carries the search itself.
class F2NewsSearchHeadlineGridWidget : public F2NewsHeadlineGridWidget {
public:
    // The title is always the search's name (the fallback is not used).
    static std::shared_ptr<F2WidgetData> widgetDataWithSavedSearch(const F2NewsSavedSearch& savedSearch,
                                                                  const std::optional<std::string>& fallbackTitle = std::nullopt);
    static std::shared_ptr<F2WidgetData> widgetDataWithArticleListId(const platform::Value& articleListId,
                                                                    const std::optional<std::string>& fallbackTitle);
    static bool isMyWidgetData(const std::shared_ptr<F2WidgetData>& data);
    // None unless the data is this kind's and its search reads.
    static std::shared_ptr<F2NewsSavedSearch> savedSearchFromWidgetData(const std::shared_ptr<F2WidgetData>& data);
    static std::optional<platform::Value> articleListIdFromWidgetData(const std::shared_ptr<F2WidgetData>& data);

    static std::shared_ptr<F2NewsSearchHeadlineGridWidget> create(std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionFactory,
                                                                  std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellFactory,
                                                                  std::shared_ptr<F2NewsHeadlineListModelLoader> loader,
                                                                  std::size_t numberOfRows, std::optional<std::string> fallbackTitle,
                                                                  std::shared_ptr<F2WidgetData> data,
                                                                  const std::shared_ptr<F2UserContext>& userContext);
    using F2NewsHeadlineGridWidget::F2NewsHeadlineGridWidget;
};

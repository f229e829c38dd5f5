/*
 * Makes and recognises widget data for a company news list: both functions use kNewsCompanyWidget,
 * so data written by one is matched by the other, while display and loading stay with
 * F2NewsHeadlineWidget.
 */
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsCompanyHeadlineWidget.h"

#include "src/news/ui/Widgets/F2NewsWidgetData.h"

std::shared_ptr<F2WidgetData> F2NewsCompanyHeadlineWidget::widgetDataWithArticleListId(const platform::Value& articleListId,
                                                                                      const std::optional<std::string>& title) {
    return F2NewsWidgetData::withArticleListId(F2NewsWidgetData::kNewsCompanyWidget, articleListId, title);
}

bool F2NewsCompanyHeadlineWidget::isMyWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return F2NewsWidgetData::isNewsData(data, F2NewsWidgetData::kNewsCompanyWidget);
}

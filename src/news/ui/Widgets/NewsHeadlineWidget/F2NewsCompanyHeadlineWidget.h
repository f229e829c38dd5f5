#pragma once

#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidget.h"

// One security's company news as a list ("News Company Widget").
class F2NewsCompanyHeadlineWidget : public F2NewsHeadlineWidget {
public:
    static std::shared_ptr<F2WidgetData> widgetDataWithArticleListId(const platform::Value& articleListId, const std::optional<std::string>& title);
    static bool isMyWidgetData(const std::shared_ptr<F2WidgetData>& data);
    using F2NewsHeadlineWidget::F2NewsHeadlineWidget;
};

#pragma once

#include <memory>
#include <string>

#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidget.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"

class F2NewsCommandParameters;

// The news of the security the user viewed last, as a list, following it.
class F2NewsCurrentCompanyHeadlineWidget : public F2NewsHeadlineWidget, public F2LastViewedSecurityObserver {
public:
    // (`widgetData` of the class; the instance method of that name is the base's.)
    static std::shared_ptr<F2WidgetData> currentCompanyWidgetData();
    // The key and app; any version.
    static bool isMyWidgetData(const std::shared_ptr<F2WidgetData>& data);

    using F2NewsHeadlineWidget::F2NewsHeadlineWidget;
    // Follows the last viewed security from now on (the factory calls it once).
    void start();

    const std::shared_ptr<F2NewsCommandParameters>& commandParameters() const { return commandParameters_; }
    void setCurrentParseKey(const std::string& parseKey);
    void lastViewedSecurityDidChange(F2LastViewedSecurity& lastViewedSecurity) override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;
    bool isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const override;

private:
    std::shared_ptr<F2NewsCommandParameters> commandParameters_;
};

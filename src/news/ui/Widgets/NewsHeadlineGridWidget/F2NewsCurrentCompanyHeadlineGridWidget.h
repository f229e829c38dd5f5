#pragma once

#include <memory>
#include <string>

#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsHeadlineGridWidget.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"

class F2NewsCommandParameters;

// The news of the security the user viewed last ("<ticker> CN"), following it: a new security
// clears the grid and loads its news at once, shown or not.
class F2NewsCurrentCompanyHeadlineGridWidget : public F2NewsHeadlineGridWidget, public F2LastViewedSecurityObserver {
public:
    // (`widgetData` of the class; the instance method of the same name is the base's.)
    static std::shared_ptr<F2WidgetData> currentCompanyWidgetData();
    // The key and app; any version.
    static bool isMyWidgetData(const std::shared_ptr<F2WidgetData>& data);

    static std::shared_ptr<F2NewsCurrentCompanyHeadlineGridWidget> create(
        std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionFactory, std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellFactory,
        std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::size_t numberOfRows, std::optional<std::string> fallbackTitle,
        std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext);
    using F2NewsHeadlineGridWidget::F2NewsHeadlineGridWidget;
    ~F2NewsCurrentCompanyHeadlineGridWidget() override;

    const std::shared_ptr<F2NewsCommandParameters>& commandParameters() const { return commandParameters_; }
    void setCurrentParseKey(const std::string& parseKey);
    void lastViewedSecurityDidChange(F2LastViewedSecurity& lastViewedSecurity) override;
    std::string evaluateSubtitle() const override { return "Last Viewed Security"; }
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;
    bool isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const override;

private:
    void start();

    std::shared_ptr<F2NewsCommandParameters> commandParameters_;
    std::weak_ptr<F2LastViewedSecurity> observed_;
};

#pragma once

#include <memory>
#include <string>

#include "src/research/ui/Widgets/F2ResearchHeadlineWidget.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"

// The research of the security the user viewed last, as a list: an equity's reports, asked for
// through the widget's deferred refresh on every change (an equal text included); any other
// security empties the list and says that only equities are supported. Main thread.
class F2ResearchCurrentCompanyHeadlineWidget : public F2ResearchHeadlineWidget, public F2LastViewedSecurityObserver {
public:
    static constexpr const char* kSubtitle = "Last Viewed Security";
    static constexpr const char* kPrototypeTitle = "Last Security Research Widget";

    static const char* widgetKey();
    static std::shared_ptr<F2WidgetData> currentCompanyWidgetData();
    // The key and application; any version.
    static bool isMyWidgetData(const std::shared_ptr<F2WidgetData>& data);
    static std::shared_ptr<F2WidgetPrototype> widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data);

    static std::shared_ptr<F2ResearchCurrentCompanyHeadlineWidget> create(
        std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext, std::uint32_t style,
        std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::shared_ptr<F2NewsHeadlineListSectionFactoryProtocol> sectionFactory,
        std::shared_ptr<F2NewsHeadlineWidgetCellFactory> cellFactory);
    using F2ResearchHeadlineWidget::F2ResearchHeadlineWidget;
    ~F2ResearchCurrentCompanyHeadlineWidget() override;

    const std::string& currentParseKey() const { return currentParseKey_; }
    void setCurrentParseKey(const std::string& parseKey);
    void setSavedSearch(std::shared_ptr<F2NewsSavedSearch> savedSearch) override;
    void lastViewedSecurityDidChange(F2LastViewedSecurity& lastViewedSecurity) override;
    void refreshWidget(bool force) override;
    void clearUnsupportedSecurityError();
    void displayUnsupportedSecurityError();
    bool isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const override;

private:
    void startObserving();

    std::string currentParseKey_;
};

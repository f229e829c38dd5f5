#pragma once

#include <memory>
#include <string>

#include "src/research/ui/Widgets/F2ResearchHeadlineGridWidget.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"

// The research of the security the user viewed last, as a grid: an equity's reports, fetched at
// once on every change (an equal text again included), shown or not; any other security hides
// the grid and says that only equities are supported. Main thread.
class F2ResearchCurrentCompanyHeadlineGridWidget : public F2ResearchHeadlineGridWidget, public F2LastViewedSecurityObserver {
public:
    static constexpr const char* kSavedSearchName = "Last Viewed Security Research";
    static constexpr const char* kPrototypeTitle = "Last Security Research Widget";
    static constexpr const char* kUnsupportedFormat =
        "Could not load research articles for %@ \n The Last Viewed Security Research Widget only supports Equities. \n";

    static const char* widgetKey();
    static std::shared_ptr<F2WidgetData> currentCompanyWidgetData();
    // The key and application; any version.
    static bool isMyWidgetData(const std::shared_ptr<F2WidgetData>& data);
    static std::shared_ptr<F2WidgetPrototype> widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data);
    // The saved search of one equity, or none for any other security.
    static std::shared_ptr<F2NewsSavedSearch> savedSearchForSecurity(const std::string& security);

    static std::shared_ptr<F2ResearchCurrentCompanyHeadlineGridWidget> create(
        std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionFactory, std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellFactory,
        std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::size_t numberOfRows, std::optional<std::string> fallbackTitle,
        std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext);
    using F2ResearchHeadlineGridWidget::F2ResearchHeadlineGridWidget;
    ~F2ResearchCurrentCompanyHeadlineGridWidget() override;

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
    std::weak_ptr<F2LastViewedSecurity> observed_;
};

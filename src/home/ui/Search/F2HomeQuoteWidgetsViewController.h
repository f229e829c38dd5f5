#pragma once

#include <memory>

#include "src/home/ui/Customize/F2HomeAppWidgetsViewController.h"
#include "src/home/ui/Search/F2HomeAutoCompleteSearchControllerDelegate.h"

class F2HomeQuoteWidgetSearchController;
class F2SearchDisplayController;
class F2WidgetData;

// The security app's widget picker with a security search above its ready-made widgets: a chosen
// security becomes a quote widget at the end of the home screen's column, or, when its quote
// widget is already there, the home screen scrolls to it. Main thread only.
class F2HomeQuoteWidgetsViewController : public F2HomeAppWidgetsViewController,
                                         public F2HomeAutoCompleteSearchControllerDelegate {
public:
    static constexpr const char* kPlaceholder = "Search Securities";
    static constexpr const char* kQuoteWidgetKey = "Quote";
    static constexpr const char* kTickerProperty = "tickerString";

    static std::shared_ptr<F2HomeQuoteWidgetsViewController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2WidgetConfiguration>& configuration);
    F2HomeQuoteWidgetsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                     std::shared_ptr<F2WidgetConfiguration> configuration);

    // The quote widget of a security (app "Security", version 1).
    static std::shared_ptr<F2WidgetData> widgetDataWithTickerString(const std::string& ticker);

    const std::shared_ptr<F2SearchDisplayController>& searchDisplayController() const { return m_searchDisplayController; }
    const std::shared_ptr<F2HomeQuoteWidgetSearchController>& searchController() const { return m_searchController; }

    void viewDidLoad() override;
    void refreshWidgets() override;
    void autoCompleteSearchDidSelectAutoCompleteRow(F2HomeAutoCompleteSearchController& search,
                                                   const std::shared_ptr<F2AutoCompleteRow>& row) override;

private:
    std::shared_ptr<F2SearchDisplayController> m_searchDisplayController;
    std::shared_ptr<F2HomeQuoteWidgetSearchController> m_searchController;
};

#pragma once

#include <memory>

#include "src/home/ui/Customize/F2HomeAppWidgetsViewController.h"
#include "src/home/ui/Search/F2HomeAutoCompleteSearchControllerDelegate.h"

class F2HomeNewsSearchWidgetSearchController;
class F2HomeSearchWidgetBuilder;
class F2SearchDisplayController;
class F2WidgetData;

// A feature app's widget picker with a news-style search above its ready-made widgets; a chosen
// result becomes the app's headline widget for that search, made by the builder the app registers.
// The news and research pickers differ only in app, placeholder and what an existing widget means.
// Main thread only.
class F2HomeSearchWidgetsViewController : public F2HomeAppWidgetsViewController,
                                          public F2HomeAutoCompleteSearchControllerDelegate {
public:
    const std::shared_ptr<F2SearchDisplayController>& searchDisplayController() const { return m_searchDisplayController; }
    const std::shared_ptr<F2HomeNewsSearchWidgetSearchController>& searchController() const { return m_searchController; }

    ~F2HomeSearchWidgetsViewController() override;
    void viewDidLoad() override;
    void refreshWidgets() override;

protected:
    F2HomeSearchWidgetsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                      std::shared_ptr<F2WidgetConfiguration> configuration, const char* appName,
                                      const char* placeholder);
    std::shared_ptr<F2HomeSearchWidgetBuilder> builder() const;
    virtual std::shared_ptr<F2HomeSearchWidgetBuilder> builderFrom(const F2UserContext& context) const = 0;
    // Scrolls the home screen to the widget of `data` when it is there; otherwise appends a new one
    // to the configuration and logs it. Used by pickers whose choice never removes a widget.
    void showOrAppend(const std::shared_ptr<F2WidgetData>& data);

private:
    const char* appName_;
    const char* placeholder_;
    std::shared_ptr<F2SearchDisplayController> m_searchDisplayController;
    std::shared_ptr<F2HomeNewsSearchWidgetSearchController> m_searchController;
};

// News: a chosen result adds the headline widget of that search and saves the search; choosing it
// again while the widget is on the home screen removes the widget. Banner form with `isBanner`.
class F2HomeNewsWidgetsViewController : public F2HomeSearchWidgetsViewController {
public:
    static constexpr const char* kPlaceholder = "Search News";

    static std::shared_ptr<F2HomeNewsWidgetsViewController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2WidgetConfiguration>& configuration);
    F2HomeNewsWidgetsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                    std::shared_ptr<F2WidgetConfiguration> configuration);

    void saveNewsSearch(const F2AutoCompleteRow& row);
    void autoCompleteSearchDidSelectAutoCompleteRow(F2HomeAutoCompleteSearchController& search,
                                                   const std::shared_ptr<F2AutoCompleteRow>& row) override;

protected:
    std::shared_ptr<F2HomeSearchWidgetBuilder> builderFrom(const F2UserContext& context) const override;
};

// Research: a chosen result's headline widget is scrolled to when present, else appended.
class F2HomeResearchWidgetsViewController : public F2HomeSearchWidgetsViewController {
public:
    static constexpr const char* kPlaceholder = "Search";

    static std::shared_ptr<F2HomeResearchWidgetsViewController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2WidgetConfiguration>& configuration);
    F2HomeResearchWidgetsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                        std::shared_ptr<F2WidgetConfiguration> configuration);

    void autoCompleteSearchDidSelectAutoCompleteRow(F2HomeAutoCompleteSearchController& search,
                                                   const std::shared_ptr<F2AutoCompleteRow>& row) override;

protected:
    std::shared_ptr<F2HomeSearchWidgetBuilder> builderFrom(const F2UserContext& context) const override;
};

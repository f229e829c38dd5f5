#pragma once

#include <memory>
#include <string>

#include "src/alerts/ui/Views/F2Selectable.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/bars/F2SegmentedNavigatorDelegate.h"

namespace platform::ui {
class ActivityIndicatorView;
class Label;
}  // namespace platform::ui
class F2ACDetailViewDatasource;
class F2ACDetailViewDelegate;
class F2ActionItem;
class F2BarButtonItemNavigator;

// The screen in which one alert is read: it hosts the data source's detail screen of the current
// alert and adds the title "Details", Share and Star (and Add to Calendar for an economic alert),
// up and down paging, a spinner while the alert is on its way, and a notice when it failed. It
// keeps no alert of its own. Main thread only.
class F2AlertDetailContainer : public F2ViewController, public F2SegmentedNavigatorDelegate {
public:
    static constexpr const char* kFailureText = "The alert could not be loaded";
    static constexpr double kNavigatorDelay = 0.2;

    static std::shared_ptr<F2AlertDetailContainer> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2AlertDetailContainer(const std::shared_ptr<F2UserContext>& userContext);
    ~F2AlertDetailContainer() override;

    bool showNavigation() const { return m_showNavigation; }
    void setShowNavigation(bool show) { m_showNavigation = show; }
    std::shared_ptr<F2ACDetailViewDatasource> datasource() const { return m_datasource.lock(); }
    void setDatasource(std::weak_ptr<F2ACDetailViewDatasource> datasource) { m_datasource = std::move(datasource); }
    std::shared_ptr<F2ACDetailViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ACDetailViewDelegate> delegate) { m_delegate = std::move(delegate); }
    bool populated() const { return m_populated; }
    void setPopulated(bool populated) { m_populated = populated; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void populateWithDetailViewController();
    // The failure notice in place of the spinner (the message is not shown).
    void showError(const std::string& message);
    void navigatorDidPressUp(F2SegmentedNavigator* navigator) override;
    void navigatorDidPressDown(F2SegmentedNavigator* navigator) override;
    void share(const std::shared_ptr<platform::Object>& sender);
    void star(const std::shared_ptr<platform::Object>& sender);
    void addToCalendar(const std::shared_ptr<platform::Object>& sender);
    void createToolbarItems();
    void removeToolbarItems();
    void disableNavigationControl();
    void updateNavigationControl();
    bool isEcoEvent();

    const std::shared_ptr<F2BarButtonItemNavigator>& itemNavigator() const { return m_itemNavigator; }
    // The bar items, while they exist, and their selected state.
    std::shared_ptr<F2ActionItem> starControl() const { return m_starControl.item(); }
    std::shared_ptr<F2ActionItem> shareControl() const { return m_shareControl.item(); }
    std::shared_ptr<F2ActionItem> addToCalendarControl() const { return m_addToCalendarControl.item(); }
    const F2Selectable& starSelectable() const { return m_starControl; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinner() const { return m_spinner; }
    const std::shared_ptr<platform::ui::Label>& informationLabel() const { return m_informationLabel; }

private:
    void page(bool up);
    std::shared_ptr<F2AlertDetailContainer> self();

    bool m_showNavigation = false;
    std::weak_ptr<F2ACDetailViewDatasource> m_datasource;
    std::weak_ptr<F2ACDetailViewDelegate> m_delegate;
    bool m_populated = false;
    std::shared_ptr<F2BarButtonItemNavigator> m_itemNavigator;
    F2Selectable m_starControl;
    F2Selectable m_shareControl;
    F2Selectable m_addToCalendarControl;
    std::shared_ptr<platform::ui::ActivityIndicatorView> m_spinner;
    std::shared_ptr<platform::ui::Label> m_informationLabel;
};

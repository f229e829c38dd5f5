#pragma once

#include <memory>

#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/bars/F2SegmentedNavigatorDelegate.h"

class F2ACDetailViewDatasource;
class F2AlertWrapper;
class F2BarButtonItemNavigator;

// The base of the alert detail screens (market, news, economic): made for the data source's current
// alert, hosted by the alert detail container, which supplies the title, bar items and paging.
class F2AlertDetailViewController : public F2ViewController, public F2SegmentedNavigatorDelegate {
public:
    explicit F2AlertDetailViewController(const std::shared_ptr<F2UserContext>& userContext);

    // Whether the data source's current alert is a real one (no screen is made for the invalid alert).
    static bool hasAlertToShow(const std::shared_ptr<F2ACDetailViewDatasource>& datasource);

    // The wrapper of the shown alert.
    virtual std::shared_ptr<F2AlertWrapper> alertView() const = 0;
    std::shared_ptr<F2ACDetailViewDatasource> datasource() const { return m_datasource.lock(); }
    void setDatasource(std::weak_ptr<F2ACDetailViewDatasource> datasource) { m_datasource = std::move(datasource); }

    void viewWillAppear(bool animated) override;
    void navigatorDidPressUp(F2SegmentedNavigator* navigator) override;
    void navigatorDidPressDown(F2SegmentedNavigator* navigator) override;
    void updateNavigationControl();

private:
    std::weak_ptr<F2ACDetailViewDatasource> m_datasource;
    std::shared_ptr<F2BarButtonItemNavigator> m_itemNavigator;
};

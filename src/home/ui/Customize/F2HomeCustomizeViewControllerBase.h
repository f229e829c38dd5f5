#pragma once

#include <memory>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/home/ui/Customize/F2HomeCustomizeProtocol.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2TableView;
class F2WidgetConfiguration;

// The common ground of the home customisation screens and the widget pickers: a grouped table on
// the dark background (content inset 15 at the top, under an optional title view), the user's
// live widget configuration, the 380 × 550 popover size, and the picker's side of the
// customisation protocol, which asks the screen that opened it (`delegate`). A screen that is
// itself a parent replaces the protocol's operations. Main thread only.
class F2HomeCustomizeViewControllerBase : public F2ViewController,
                                          public platform::ui::TableViewDataSource,
                                          public platform::ui::TableViewDelegate,
                                          public F2HomeCustomizeProtocol {
public:
    static constexpr double kTableTopInset = 15;

    F2HomeCustomizeViewControllerBase(const std::shared_ptr<F2UserContext>& userContext,
                                      std::shared_ptr<F2WidgetConfiguration> configuration);
    ~F2HomeCustomizeViewControllerBase() override;

    // The screen picks banner content rather than widgets for the column.
    bool isBanner() const { return isBanner_; }
    void setIsBanner(bool banner) { isBanner_ = banner; }
    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<F2WidgetConfiguration>& widgetConfiguration() const { return m_widgetConfiguration; }
    // A view shown above the table (set before the view loads).
    const std::shared_ptr<platform::ui::View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<platform::ui::View> view) { titleView_ = std::move(view); }
    std::shared_ptr<F2HomeCustomizeProtocol> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<F2HomeCustomizeProtocol>& delegate) { delegate_ = delegate; }

    // Pushes on the screen's navigation controller, or on the stack's navigation controller when
    // it has none; always animated.
    void customPushViewController(const std::shared_ptr<platform::ui::ViewController>& controller, bool animated);

    // Forwarded to the delegate; false without one.
    bool isWidgetOnScreen(const std::shared_ptr<F2WidgetData>& data) override;
    bool addWidget(const std::shared_ptr<F2WidgetController>& widget) override;
    bool removeWidget(const std::shared_ptr<F2WidgetController>& widget) override;

    // No rows; a plain cell.
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;

    void viewDidLoad() override;

protected:
    // Puts another table in place of the present one (a picker's plain table), with this screen
    // as its delegate and data source; the one it replaces leaves the view.
    void replaceTableView(std::shared_ptr<F2TableView> table);

    std::shared_ptr<F2WidgetConfiguration> m_widgetConfiguration;
    std::shared_ptr<F2TableView> tableView_;

private:
    std::shared_ptr<platform::ui::View> titleView_;
    std::weak_ptr<F2HomeCustomizeProtocol> delegate_;
    bool isBanner_ = false;
};

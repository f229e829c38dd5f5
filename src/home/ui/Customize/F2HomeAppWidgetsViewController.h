#pragma once

#include <memory>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/ui/Configuration/F2WidgetConfigurationObserver.h"
#include "src/home/ui/Customize/F2HomeCustomizeViewControllerBase.h"

class F2HomeCustomizeProtocol;
class F2SearchBar;
class F2TableView;

// The picker of one app's widgets: its sections and prototypes as rows ("title: subtitle" when
// there is a subtitle), ticked when the widget is on the home screen; a tap asks the screen that
// opened it to add or remove the widget. For the banner (`isBanner`) it offers banner widgets.
// Main thread only.
class F2HomeAppWidgetsViewController : public F2HomeCustomizeViewControllerBase,
                                       public F2WidgetConfigurationObserver,
                                       public F2AppWidgetsDelegate {
public:
    static constexpr const char* kCellIdentifier = "F2WidgetSelectionListViewController";
    static constexpr double kSearchBarHeight = 44;

    static std::shared_ptr<F2HomeAppWidgetsViewController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2WidgetConfiguration>& configuration);
    F2HomeAppWidgetsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                   std::shared_ptr<F2WidgetConfiguration> configuration);
    ~F2HomeAppWidgetsViewController() override;

    const std::shared_ptr<F2AppWidgets>& appWidgets() const { return appWidgets_; }
    void setAppWidgets(const std::shared_ptr<F2AppWidgets>& appWidgets);
    // With `showSearch` (set before the view loads) a search bar heads the table.
    bool showSearch() const { return showSearch_; }
    void setShowSearch(bool show) { showSearch_ = show; }
    const std::shared_ptr<F2SearchBar>& searchBar() const { return searchBar_; }
    // Reloads the list; pickers that follow an app's newest widget list take it first.
    virtual void refreshWidgets();

    bool isWidgetOnScreenAtIndexPath(const platform::ui::IndexPath& indexPath);
    // The widget in the column with equal data, or none.
    std::shared_ptr<F2WidgetController> visibleWidgetControllerForData(const std::shared_ptr<F2WidgetData>& data) const;
    // The tick of a row: a checkmark for the banner, the checkbox's switch for the widget list (a
    // cell that is no checkbox is left as it is there).
    void setCell(platform::ui::TableViewCell& cell, bool checked) const;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    void didAddWidget(F2WidgetConfiguration&, const Widget&, int) override { reload(); }
    void didRemoveWidget(F2WidgetConfiguration&, const Widget&) override { reload(); }
    void didUpdateWidgets(const std::shared_ptr<F2AppWidgets>&) override { reload(); }

    void viewDidLoad() override;

private:
    void reload();
    // The row forms: a plain cell ticked with a checkmark for the banner, a checkbox for the column.
    std::shared_ptr<platform::ui::TableViewCell> bannerStyleCellForRow(const platform::ui::IndexPath& indexPath);
    std::shared_ptr<platform::ui::TableViewCell> newWidgetStyleCellForRow(const platform::ui::IndexPath& indexPath);
    void fillCell(platform::ui::TableViewCell& cell, const platform::ui::IndexPath& indexPath);

    std::shared_ptr<F2AppWidgets> appWidgets_;
    std::shared_ptr<F2SearchBar> searchBar_;
    bool showSearch_ = false;
};

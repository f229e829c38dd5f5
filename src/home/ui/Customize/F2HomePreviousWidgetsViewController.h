#pragma once

#include <memory>
#include <vector>

#include "src/home/ui/Configuration/F2WidgetConfigurationObserver.h"
#include "src/home/ui/Customize/F2HomeCustomizeViewControllerBase.h"

class F2TableView;
class F2WidgetData;
class F2WidgetPrototype;

// "Previous Widgets": the widgets the user removed, newest first as the history had them when the
// screen opened, with later removals appended (a prototype that leaves the history stays listed).
// A tap puts the widget back in the column or takes it off again ("WIDGET_ADDED",
// "WIDGET_REMOVED"); rows are ticked while the widget is in the column. Main thread only.
class F2HomePreviousWidgetsViewController : public F2HomeCustomizeViewControllerBase,
                                            public F2WidgetConfigurationObserver {
public:
    static std::shared_ptr<F2HomePreviousWidgetsViewController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2WidgetConfiguration>& configuration);
    F2HomePreviousWidgetsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                        std::shared_ptr<F2WidgetConfiguration> configuration);
    ~F2HomePreviousWidgetsViewController() override;

    const std::vector<std::shared_ptr<F2WidgetPrototype>>& widgetPrototypes() const { return widgetPrototypes_; }
    // Whether the widget is in the column (this screen is its own parent).
    bool isWidgetOnScreen(const std::shared_ptr<F2WidgetData>& data) override;
    bool isWidgetOnScreenAtIndexPath(const platform::ui::IndexPath& indexPath);
    // The widget in the column with equal data, or none.
    std::shared_ptr<F2WidgetController> visibleWidgetControllerForData(const std::shared_ptr<F2WidgetData>& data) const;
    void reloadData();

    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    void didAddWidget(F2WidgetConfiguration&, const Widget&, int) override { reloadData(); }
    void didRemoveWidget(F2WidgetConfiguration&, const Widget&) override { reloadData(); }

    void viewDidLoad() override;

private:
    void logWidgetEvent(const char* event, const std::shared_ptr<F2WidgetController>& widget);

    std::vector<std::shared_ptr<F2WidgetPrototype>> widgetPrototypes_;
};

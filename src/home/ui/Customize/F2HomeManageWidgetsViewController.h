#pragma once

#include <memory>
#include <vector>

#include "src/home/ui/Configuration/F2WidgetConfigurationObserver.h"
#include "src/home/ui/Customize/F2HomeCustomizeViewControllerBase.h"

class F2App;
class F2HomeWidgetsGroup;
class F2TableView;

// "Add New": the widget sources of the user's feature apps (News, Markets, ZQ, MSG, Security as
// "Securities/Charts", Monitors, the "eco" web app, Research; apps the user does not have are left
// out), then "Previous Widgets", unusable while the removed-widget history is empty. A source opens
// its app's picker, for which this screen adds widgets to the column ("WIDGET_ADDED") and removes
// them ("WIDGET_REMOVED"). Main thread only.
class F2HomeManageWidgetsViewController : public F2HomeCustomizeViewControllerBase,
                                          public F2WidgetConfigurationObserver {
public:
    static constexpr const char* kCellIdentifier = "F2HomeManageWidgetsViewController";

    static std::shared_ptr<F2HomeManageWidgetsViewController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2WidgetConfiguration>& configuration);
    F2HomeManageWidgetsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                      std::shared_ptr<F2WidgetConfiguration> configuration);
    ~F2HomeManageWidgetsViewController() override;

    // One group named by the app's description with the last of its widget lists; nothing for no
    // app or an app offering no widgets.
    static void addWidgetsForApp(const std::shared_ptr<F2App>& app, std::vector<std::shared_ptr<F2HomeWidgetsGroup>>& groups);
    const std::vector<std::shared_ptr<F2HomeWidgetsGroup>>& widgetGroups() const { return m_widgetGroups; }

    bool isWidgetOnScreen(const std::shared_ptr<F2WidgetData>& data) override;
    bool addWidget(const std::shared_ptr<F2WidgetController>& widget) override;
    bool removeWidget(const std::shared_ptr<F2WidgetController>& widget) override;

    std::size_t numberOfSections(platform::ui::TableView&) override { return 2; }
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::IndexPath> willSelect(platform::ui::TableView& tableView,
                                                      const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    void didAddWidget(F2WidgetConfiguration&, const Widget&, int) override;
    void didRemoveWidget(F2WidgetConfiguration&, const Widget&) override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void buildWidgetGroups();
    void logWidgetEvent(const char* event, const std::shared_ptr<F2WidgetController>& widget);

    std::vector<std::shared_ptr<F2HomeWidgetsGroup>> m_widgetGroups;
};

#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/home/ui/Configuration/F2WidgetConfigurationObserver.h"
#include "src/home/ui/Customize/F2HomeCustomizeProtocol.h"
#include "src/home/ui/Customize/F2HomeCustomizeViewControllerBase.h"

class F2App;
class F2HomeWidgetsGroup;
class F2TableView;

// "Select Content": the banner sources the message app offers (one per list, "Message: …", when it
// offers several), under the two banner illustrations (portrait and landscape). A source opens a
// banner picker; only a rotating widget is taken, as the banner, and a banner is never removed
// from here. Main thread only.
class F2HomeSelectBannerViewController : public F2HomeCustomizeViewControllerBase,
                                         public F2WidgetConfigurationObserver {
public:
    static std::shared_ptr<F2HomeSelectBannerViewController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2WidgetConfiguration>& configuration);
    F2HomeSelectBannerViewController(const std::shared_ptr<F2UserContext>& userContext,
                                     std::shared_ptr<F2WidgetConfiguration> configuration);
    ~F2HomeSelectBannerViewController() override;

    // One group named by the app's description with the last of its banner lists; nothing for no
    // app or an app offering no banner widgets.
    static void addWidgetsForApp(const std::shared_ptr<F2App>& app, std::vector<std::shared_ptr<F2HomeWidgetsGroup>>& groups);
    const std::vector<std::shared_ptr<F2HomeWidgetsGroup>>& widgetGroups() const { return m_widgetGroups; }

    bool isWidgetOnScreen(const std::shared_ptr<F2WidgetData>& data) override;
    bool addWidget(const std::shared_ptr<F2WidgetController>& widget) override;
    bool removeWidget(const std::shared_ptr<F2WidgetController>&) override { return false; }

    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void buildWidgetGroups();
    void makeBannerTitleView();

    std::vector<std::shared_ptr<F2HomeWidgetsGroup>> m_widgetGroups;
};

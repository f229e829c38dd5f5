#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/datagrid/viewlib/F2ViewLibViewController.h"
#include "src/markets/Monitors/F2MonitorsAddSecurityModel.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"

class F2ActionItem;
class F2KeyValueDatabase;
class F2Segue;

namespace platform::ui {
class BarButtonItem;
}

// One of the user's monitors: a view-library grid on application 144. Its view key names the
// security list behind it ("MONITOR TICKERLIST:<list>;…", "KLP <id>", "SKLP <id>"); with one the
// screen offers the list's news and events (pad: two toolbar items; phone: a "View" button with
// both). The user's sort choice is kept per monitor for 90 days. Main thread.
class F2MonitorsViewController : public F2ViewLibViewController, public F2MonitorsAddSecurityModelDelegate {
public:
    static constexpr const char* kSortOptionsBucket = "Sort options bucket";
    static constexpr const char* kSortOptionKey = "Sort Option";
    static constexpr const char* kSortTypeKey = "Sort type";
    static constexpr const char* kSortColumnKey = "Sort Column";

    static std::shared_ptr<F2MonitorsViewController> create(const std::string& title, const std::string& viewKey,
                                                            const std::shared_ptr<F2UserContext>& userContext,
                                                            std::int32_t appId = kF2MonitorsAppId);
    explicit F2MonitorsViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2MonitorsViewController() override;

    // The security list behind a monitor's view key, if it names one.
    static std::optional<std::string> listIdForViewKey(const std::string& viewKey);
    // The segue that opens a monitor in the Monitors app: the detail pane on the pad, pushed on the phone.
    static std::shared_ptr<F2Segue> monitorsSegueWithKey(const std::string& viewKey, const std::string& title);

    const std::optional<std::string>& listId() const { return m_nseTickerListKey; }
    bool isOwnedSharedMonitor() const { return m_isOwnedSharedMonitor; }
    const std::shared_ptr<F2MonitorsAddSecurityModel>& addSecurityModel() const { return m_addSecurityModel; }
    const std::shared_ptr<F2ActionItem>& addSecurityItem() const { return m_addSecurityItem; }
    const std::shared_ptr<F2ActionItem>& newsItem() const { return m_newsItem; }
    const std::shared_ptr<F2ActionItem>& eventsItem() const { return m_eventsItem; }
    const std::shared_ptr<platform::ui::BarButtonItem>& relatedButton() const { return m_btnRelated; }
    bool scrollAfterNewSecuritiesAdded() const { return m_scrollAfterNewSecuritiesAdded; }

    std::shared_ptr<F2WidgetData> createWidgetData() override;
    void viewWillAppear(bool animated) override;
    void sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController& screen, GridSortOptions options) override;
    void newDataAvailableInDataSource(F2MarketDataSource& dataSource, const std::optional<std::vector<platform::ui::IndexPath>>& cells,
                                      platform::Date requestTime) override;

    void launchNews();
    // The events calendar's list for the monitor's securities; without it an alert says so.
    void launchEVTS();
    // Phone: a small popover with "News" and "Events" under the "View" button.
    void showRelatedOptions();
    void showAddSecurity(const std::shared_ptr<platform::Object>& sender);

    void storeSortOption(const GridSortOptions& options, const std::string& viewKey);
    GridSortOptions loadSortOptionsForViewKey(const std::string& viewKey) const;

    void didGetSourcesFilter(const std::vector<std::string>& sources) override;
    void requestedAddSecurities(const std::vector<std::string>& securities) override;
    void didAddSecurities(const std::vector<std::string>& securities) override;
    void didFailToAddSecurity(const std::string& message) override;

    // The alert's title and message after an addition.
    static std::pair<std::string, std::string> addedSecuritiesMessage(const std::vector<std::string>& securities);

private:
    void buildScreen(const std::string& title);
    void performSegueAnimated(const std::shared_ptr<F2Segue>& segue);

    std::optional<std::string> m_nseTickerListKey;
    std::shared_ptr<F2KeyValueDatabase> m_sortOptionsDB;
    std::shared_ptr<F2ActionItem> m_addSecurityItem;
    std::shared_ptr<F2ActionItem> m_newsItem;
    std::shared_ptr<F2ActionItem> m_eventsItem;
    std::shared_ptr<F2MonitorsAddSecurityModel> m_addSecurityModel;
    bool m_scrollAfterNewSecuritiesAdded = false;
    bool m_isOwnedSharedMonitor = false;
    std::shared_ptr<platform::ui::BarButtonItem> m_btnRelated;
};

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewDataSource.h"
#include "src/markets/IBCM/F2IBCMCorePresence.h"
#include "src/markets/Monitors/F2ViewLibListModel.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

class F2Segue;
class F2TableView;

namespace platform {
class Timer;
}
namespace platform::ui {
class Label;
}

// The Monitors app's root: the user's monitors (view "Monitors" on application 144), one section
// per group (its name in upper case), one row per monitor. A row opens the monitor screen and is
// remembered as the last viewed monitor. Phone: the list fills the screen, "No monitors found"
// over it when the user has none. Pad ("All Monitors"): the master column; once the list and the
// coverage answers are in, it opens the monitor asked for, else the last viewed one, else the
// first, else a placeholder; with coverage an "Investment Banking" section stands first.
//
// The coverage core may never answer: 10 s (platform time) after the list answer the pad goes on
// as without coverage, and a later answer adds the section. Main thread.
class F2MonitorsListViewController : public F2ViewController,
                                     public platform::ui::TableViewDataSource,
                                     public F2TableViewDelegate,
                                     public F2ViewLibListModelDelegate,
                                     public F2IBCMCorePresenceDelegate {
public:
    static constexpr const char* kCellIdentifier = "Monitors";
    static constexpr const char* kMonitorsViewKey = "Monitors";
    static constexpr const char* kNoMonitorsText = "No monitors found";
    static constexpr double kCoverageWait = 10;

    // Pushes the list on a Monitors stack not set up yet; else the stack keeps what it shows.
    static std::shared_ptr<F2Segue> launchSegue();
    // Pops the list column to its root.
    static std::shared_ptr<F2Segue> monitorsListSegue();
    // A new list as the only screen of the list column, opening `viewKey` once both answers are in (pad).
    static std::shared_ptr<F2Segue> segueForMonitorWithViewKey(const std::string& viewKey);
    // The pad's or the phone's list, by the device. Without a coverage core given, the user's own
    // (none without a user to ask for: no coverage).
    static std::shared_ptr<F2MonitorsListViewController> controllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2IBCMCorePresence> coverage = nullptr);

    F2MonitorsListViewController(const std::shared_ptr<F2UserContext>& userContext, bool pad, std::shared_ptr<F2IBCMCorePresence> coverage);
    ~F2MonitorsListViewController() override;

    bool isPad() const { return m_pad; }
    bool ibcmIsSupported() const { return m_pad; }
    const std::shared_ptr<F2ViewLibListModel>& model() const { return m_monitorsListModel; }
    const std::shared_ptr<F2IBCMCorePresence>& coverage() const { return m_ibcmCore; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::ui::Label>& errorLabel() const { return m_errorLabel; }
    const std::optional<std::string>& currentViewKey() const { return m_currentViewKey; }
    const std::optional<std::string>& initialMonitorViewKey() const { return m_initialMonitorViewKey; }
    void setInitialMonitorViewKey(std::optional<std::string> key) { m_initialMonitorViewKey = std::move(key); }
    bool includedIBCM() const { return m_includedIBCM; }

    void showMonitorWithViewKey(const std::optional<std::string>& viewKey);
    void selectViewKey(const std::string& viewKey, bool loadMonitor);
    void showMostAppropriateMonitor();
    void attemptToShowAMonitor();
    std::optional<std::string> lastViewedMonitorViewKeyAndIncludeIBCM(bool includeIBCM) const;
    void setLastViewedMonitorViewKey(const std::string& viewKey);
    std::optional<platform::ui::IndexPath> tableViewIndexPathForViewKey(const std::string& viewKey) const;

    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }
    bool usesMarketData() const override { return false; }
    void transportRunningStateDidStart() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didTapRowAtIndexPath(F2TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    void responseReady(F2ViewLibListModel& model) override;
    void didGetPresenceStatusForCoverageMonitor() override;

private:
    bool hasCoverage() const { return m_pad && m_ibcmCore && m_ibcmCore->hasCoverageMonitor(); }
    bool isIBCMSection(std::size_t section) const { return section == 0 && m_includedIBCM && hasCoverage(); }
    std::size_t toMonitorsListSection(std::size_t section) const { return m_includedIBCM && hasCoverage() ? section - 1 : section; }
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated);
    void presenceSettled();

    bool m_pad;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<platform::ui::Label> m_errorLabel;
    std::shared_ptr<F2ViewLibListModel> m_monitorsListModel;
    std::shared_ptr<F2IBCMCorePresence> m_ibcmCore;
    std::optional<std::string> m_currentViewKey;
    std::optional<std::string> m_initialMonitorViewKey;
    bool m_includedIBCM = false;
    bool m_gotIBCMPresence = false;
    bool m_gotMonitorList = false;
    std::shared_ptr<platform::Timer> m_coverageWait;
};

class F2MonitorsListViewControllerPhone : public F2MonitorsListViewController {
public:
    F2MonitorsListViewControllerPhone(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2IBCMCorePresence> coverage)
        : F2MonitorsListViewController(userContext, false, std::move(coverage)) {}
};

class F2MonitorsListViewControllerPad : public F2MonitorsListViewController {
public:
    F2MonitorsListViewControllerPad(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2IBCMCorePresence> coverage)
        : F2MonitorsListViewController(userContext, true, std::move(coverage)) {}
};

// The pad's detail pane while the user has no monitor.
class F2NoMonitorSelectedViewController : public F2ViewController {
public:
    static constexpr const char* kMessage = "No Monitor Selected";
    explicit F2NoMonitorSelectedViewController(const std::shared_ptr<F2UserContext>& userContext);
    const std::shared_ptr<platform::ui::Label>& messageLabel() const { return m_messageLabel; }
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ui::Label> m_messageLabel;
};

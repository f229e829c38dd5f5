/*
 * Declares a screen that is at once its table's data source and delegate and the receiver of the
 * data service's answers. The public actions send requests and return at once; the matching did...
 * or failedTo... callback later changes the state. That state is mainly the chosen number list,
 * the current guid and the poller, and the table and controls are refreshed from it. The read-only
 * accessors expose the controls and state without giving up ownership.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/TableViewDataSource.h"
#include "src/people/API/Ring/F2RingDataServiceDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

namespace platform::ui {
class Button;
class Label;
}
class F2RingCallStatusPoller;
class F2RingDataService;
class F2RingOptionList;
class F2TableView;

// The call screen: places a call through the office phone system from one of the user's numbers
// (FROM, chosen in "Call From") to the number given (TO), follows it by polling its status every
// 2 seconds ("Connecting...", "Connected", "Disconnected") and ends it ("End Call"). A status
// failure more than 60 seconds after the last good status (or before any) ends the wait with
// "Call timed out". Main thread.
class F2RingCallViewController : public F2ViewController,
                                 public platform::ui::TableViewDataSource,
                                 public F2TableViewDelegate,
                                 public F2RingDataServiceDelegate {
public:
    static constexpr double kTimeoutSeconds = 60;
    // The way to make a working screen: the constructor alone leaves service, buttons and label
    // null, and placeCall() and the call callbacks use them without a check.
    static std::shared_ptr<F2RingCallViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                         const std::string& toNumber, const std::string& appName);
    F2RingCallViewController(const std::shared_ptr<F2UserContext>& userContext, std::string toNumber, std::string appName);
    ~F2RingCallViewController() override;

    const std::shared_ptr<F2RingOptionList>& fromList() const { return m_fromList; }
    void setFromList(std::shared_ptr<F2RingOptionList> list);
    void placeCall();
    void endCall();
    void closeTapped();

    const std::shared_ptr<platform::ui::Button>& placeCallButton() const { return m_placeCallButton; }
    const std::shared_ptr<platform::ui::Button>& endCallButton() const { return m_endCallButton; }
    const std::shared_ptr<platform::ui::Label>& statusLabel() const { return m_status; }
    // Empty until a call has been placed, and again after a successful cancel.
    const std::optional<std::string>& currentCallGuid() const { return m_currentCallGuid; }
    // Null before the first call; a stopped poller stays here until the next call replaces it.
    const std::shared_ptr<F2RingCallStatusPoller>& poller() const { return m_poller; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Table.
    std::size_t numberOfSections(platform::ui::TableView&) override { return 2; }
    // One number per section: FROM is section 0, TO is section 1.
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return 1; }
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForFooter(platform::ui::TableView&, std::size_t) override { return 20.0; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                             const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // F2RingDataServiceDelegate.
    void didGetCallInfoForQuery(const F2RingGetCallInfoQuery& query, const List& fromList) override;
    void failedToGetCallInfoForQuery(const F2RingGetCallInfoQuery& query, const platform::Error& error) override;
    void didMakeCallForQuery(const F2RingMakeCallQuery& query, const std::string& guid) override;
    void failedToMakeCallForQuery(const F2RingMakeCallQuery& query, const platform::Error& error) override;
    void didGetCallStatusForQuery(const F2RingGetCallStatusQuery& query, const std::string& status) override;
    void failedToGetCallStatusForQuery(const F2RingGetCallStatusQuery& query, const platform::Error& error) override;
    void didCancelCallForQuery(const F2RingCancelCallQuery& query, const std::string& guid) override;
    void failedToCancelCallForQuery(const F2RingCancelCallQuery& query, const platform::Error& error) override;

private:
    // Runs once, from initWithUserContext(), before the view is loaded.
    void start();
    void layout();
    void showInCall(bool inCall);
    void reload();

    // Null until viewDidLoad(), though service answers can arrive earlier, so reload() checks it.
    std::shared_ptr<F2TableView> m_tableView;
    // The poller holds this weakly, so polling does not keep the service alive after the screen
    // lets go of it.
    std::shared_ptr<F2RingDataService> m_dataService;
    std::string m_toNumber;
    std::string m_appName;
    std::shared_ptr<platform::ui::Button> m_placeCallButton;
    std::shared_ptr<platform::ui::Button> m_endCallButton;
    std::shared_ptr<platform::ui::Label> m_status;
    std::shared_ptr<F2RingCallStatusPoller> m_poller;
    std::optional<std::string> m_currentCallGuid;
    // Seconds since 1970 at the last good status other than CALL_DISCONNECTED; 0 means none so
    // far.
    double m_lastPoll = 0;
    // Null until the call info arrives.
    std::shared_ptr<F2RingOptionList> m_fromList;
};

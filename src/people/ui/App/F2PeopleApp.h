#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/people/API/F2ProsPrivilegeChecker.h"
#include "src/people/API/Ring/F2RingPrivilegeChecker.h"
#include "src/shell/F2App/F2App.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "src/uihelpers/PhoneNumber/F2RingCallApp.h"

class CocoaTransactionCallback;
class CocoaTransactionResult;
class F2PeoplePrivilegeObserver;
class FonPrivilegeRequest;
class TarvoTransport;

// The People feature as the shell sees it: the people search as its launch screen, its settings
// entry (enabled once the user may place calls) and settings screen, its widget, its commands,
// and the user's four rights: FON (asked at every start of the transport's running state and
// may be withdrawn), PROS, RING call and RING forward (asked while not held). Every answer reaches
// the observers on the main thread; the rights start false for each signed-in user.
class F2PeopleApp : public F2App,
                    public F2RingCallApp,
                    public TarvoTransportStateRunningObserver,
                    public F2ProsPrivilegeCheckerDelegate,
                    public F2RingPrivilegeCheckerDelegate {
public:
    static constexpr const char* kClassName = "F2PeopleApp";
    explicit F2PeopleApp(const std::shared_ptr<F2UserContext>& userContext);
    ~F2PeopleApp() override;

    std::string name() const override;
    std::string userDescription() const override;
    std::string menuIconName() const override { return "contacts"; }
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
    std::shared_ptr<F2SettingsServiceItem> createSettingsItem() override;
    std::shared_ptr<platform::ui::ViewController> createSettingsViewController() override;
    // The People widget for its widget data; none for any other.
    std::shared_ptr<platform::Object> createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                             const std::shared_ptr<F2UserContext>& userContext) override;
    void setup() override;
    void tearDown() override;

    bool isPrivilegedForFON() const { return m_fon; }
    bool isPrivilegedForPROS() const { return m_pros; }
    bool isPrivilegedForRingFwd() const { return m_ringFwd; }
    // F2RingCallApp.
    bool isPrivilegedForRingCall() const override { return m_ringCall; }
    std::shared_ptr<platform::ui::ViewController> ringCallViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                         const std::string& number,
                                                                         const std::string& appName) override;

    void addPrivilegeObserver(const std::weak_ptr<F2PeoplePrivilegeObserver>& observer);
    void removePrivilegeObserver(const F2PeoplePrivilegeObserver* observer);

    // The transport's running state began (any thread): the rights are asked for on the main queue.
    void runningStateDidStart() override;
    void onFonPrivilegeResponse(const std::shared_ptr<CocoaTransactionResult>& result);
    // A FON answer: kept and told to the observers only when it differs from the right held.
    void fonPrivilegeAnswered(bool privileged);
    // Stops observing the transport.
    void wipeData();

    // F2ProsPrivilegeCheckerDelegate / F2RingPrivilegeCheckerDelegate (main thread).
    void didGetProsPrivilegeForQuery(const F2ProsPrivilegeQuery& query, bool privileged) override;
    void failedToGetProsPrivilegeForQuery(const F2ProsPrivilegeQuery& query, const platform::Error& error) override;
    void didGetCallPrivilegeForQuery(const F2RingGetCallPrivilegeQuery& query, bool privileged) override;
    void failedToGetCallPrivilegeForQuery(const F2RingGetCallPrivilegeQuery& query, const platform::Error& error) override;
    void didGetFwdPrivilegeForQuery(const F2RingGetFwdPrivilegeQuery& query, bool privileged) override;
    void failedToGetFwdPrivilegeForQuery(const F2RingGetFwdPrivilegeQuery& query, const platform::Error& error) override;

    const std::shared_ptr<F2RingPrivilegeChecker>& ringPrivilegeChecker() const { return m_ringChecker; }
    const std::shared_ptr<F2ProsPrivilegeChecker>& prosPrivilegeChecker() const { return m_prosChecker; }

private:
    void askForRights();
    void fillContactsHooks();
    void clearContactsHooks();
    template <typename F>
    void tellObservers(F&& f);

    std::weak_ptr<TarvoTransport> m_transport;
    std::shared_ptr<CocoaTransactionCallback> m_fonPrivilegeCallback;
    std::shared_ptr<FonPrivilegeRequest> m_fonPrivilegeRequest;
    std::shared_ptr<F2RingPrivilegeChecker> m_ringChecker;
    std::shared_ptr<F2ProsPrivilegeChecker> m_prosChecker;
    std::vector<std::weak_ptr<F2PeoplePrivilegeObserver>> m_observers;
    bool m_fon = false;
    bool m_pros = false;
    bool m_ringCall = false;
    bool m_ringFwd = false;
};

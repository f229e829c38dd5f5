#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/startup/RunLevel/F2RunLevelSession.h"
#include "src/startup/screens/F2LoginScreenSlot.h"
#include "src/startup/screens/F2VFobAuthCheckDelegate.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class DiagnosticsProvider;
class DiagnosticsSender;
class F2FunctionLockManager;
class F2MarketDataLockManager;
class F2ModalLoadingView;
class F2VFobAuthCheck;
class F2TransportConnectionStatus;
class F2AlertView;

// What the next login level does once a log-off is finished: log in with the values typed for a
// new user (kept in memory only), or show why the session ended.
struct F2LoginFollowUp {
    struct Login {
        std::string username;
        std::string password;
        std::optional<std::string> vfob;
    };
    std::optional<Login> login;
    std::optional<F2LoginError> error;
};

// The level that owns what exists once per run, across users: the transport (started logged
// off), the diagnostics sender, the connection status, the market-data and function lock
// managers, the transaction manager and the V-Fob check. Every log-off comes back here: it pops
// the levels above, logs the transport off, wipes the user's stores when asked and pushes a fresh
// login level. It also shows the gateway's text pushes (application id -55).
class F2RunLevelAuth : public F2RunLevelSession,
                       public TarvoTransportRequestManagerPushObserver,
                       public F2VFobAuthCheckDelegate {
public:
    static constexpr std::int32_t kTextPushApplicationId = -55;
    // How long a log-off without wipe waits for the notification service before it offers "Lock".
    static constexpr double kLogoffReplyTimeout = 30;

    static std::shared_ptr<F2RunLevelAuth> create(F2RunLevelServices services);
    ~F2RunLevelAuth() override;

    void enterFromPush() override;
    void willPop() override;

    // From the levels above: a log-off that needs the server when the data is kept.
    void logoffAndWipe(bool wipe) override { logoffAndWipe(wipe, true); }
    void logoffAndWipe(bool wipe, bool requireDataConnectivity);
    // Carries out a log-off; `followUp` goes to the fresh login level.
    void handleLogoffAndWipe(bool wipe, F2LoginFollowUp followUp = {});

    // The session's secret and password hash go, the data stays: the next login needs the V-Fob
    // code. `error` is shown on the login screen that follows.
    void vfobLogout(std::optional<F2LoginError> error);
    void vfobAuthCheckShouldLogoutUser(F2VFobAuthCheck& check) override {
        (void)check;
        vfobLogout(std::nullopt);
    }

    void tarvoTransportRequestManagerDidReceivePush(TarvoTransportRequestManager& manager,
                                                    const platform::Data& payload, std::int32_t applicationId) override;

    // Owned here.
    std::shared_ptr<TarvoTransport> transport() const { return transport_; }
    std::shared_ptr<F2ModalLoadingView> logOffLoadingView() const { return logOffLoadingView_; }
    std::shared_ptr<F2AlertView> cannotLogOutAlert() const { return cannotLogOutAlert_; }

    // The login screen last shown and the controller it was shown in, so that the next login level
    // takes it over instead of replacing it. Held here while it is on display (nothing else holds
    // the screen's adapter); the user view's arrival lets it go.
    std::shared_ptr<F2LoginScreenSlot> shownLoginScreen;
    std::weak_ptr<platform::ui::ViewController> shownLoginContainer;

    std::string className() const override { return "F2RunLevelAuth"; }

private:
    explicit F2RunLevelAuth(F2RunLevelServices services) : F2RunLevelSession(std::move(services)) {}
    std::shared_ptr<F2RunLevelAuth> self();
    void pushLoginLevel(F2LoginFollowUp followUp);
    void wipeUserData(std::int64_t userUuid, const std::string& username);
    void logoffRequestAnswered(bool success, std::uint64_t generation);
    void hideLogOffLoadingView();

    std::shared_ptr<TarvoTransport> transport_;
    std::shared_ptr<DiagnosticsProvider> diagnosticsProvider_;
    std::shared_ptr<DiagnosticsSender> diagnosticsSender_;
    std::shared_ptr<F2TransportConnectionStatus> transportConnectionStatus_;
    std::shared_ptr<F2MarketDataLockManager> marketDataLockManager_;
    std::shared_ptr<F2FunctionLockManager> functionLockManager_;
    std::shared_ptr<F2VFobAuthCheck> vfobAuthCheck_;
    std::shared_ptr<F2ModalLoadingView> logOffLoadingView_;
    std::shared_ptr<F2AlertView> cannotLogOutAlert_;
    std::uint64_t logoffGeneration_ = 0;  // answers to an older log-off request are ignored
    bool logoffPending_ = false;
};

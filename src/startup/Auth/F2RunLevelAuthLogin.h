#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/startup/Auth/F2RunLevelAuth.h"
#include "src/startup/RunLevel/F2RunLevelSession.h"
#include "src/startup/screens/F2LoginScreenSlot.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class F2Metrics;
class F2RunLevelAuth;

// Signs the user in: re-login with the stored session secret, the inactivity lock, the offline
// password check and the login screen. It stays under the signed-in levels for the whole session,
// following the transport's authentication and running events; the failure paths end in a log-off
// without wipe and so in a fresh login level.
class F2RunLevelAuthLogin : public F2RunLevelSession,
                            public TarvoTransportStateAuthenticateObserver,
                            public TarvoTransportStateRunningObserver,
                            public F2LoginScreenActions {
public:
    // Usage-event types: the inactivity lock, and everything else of signing in.
    static constexpr int kUsageEventInactivity = 2;
    static constexpr int kUsageEventAuth = 3;

    static std::shared_ptr<F2RunLevelAuthLogin> create(F2RunLevelServices services, F2LoginFollowUp followUp = {});
    ~F2RunLevelAuthLogin() override;

    void enterFromPush() override;
    void willPop() override;
    void enterFromPoppedLevel(const std::shared_ptr<F2RunLevelBase>& popped,
                              const std::shared_ptr<F2RunLevelBase>& target) override;

    void checkLogin();
    void showLoginView();
    void pushMarketDataLevel();
    static void clearCaches();

    void logoffAndWipe(bool wipe) override;
    void logoffAndWipe(bool wipe, bool requireDataConnectivity);

    // F2LoginScreenActions.
    void loginWithUsername(const std::string& username, const std::string& password,
                           const std::optional<std::string>& vfob) override;
    void logoffAndWipeData() override;
    void sendDiagnosticsLog() override;

    // The transport's events (its thread).
    void authenticationStateDidAuthenticate(TarvoTransportStateAuthenticate& state) override;
    void authenticationStateDidAuthenticateWithLoginDetails(TarvoTransportStateAuthenticate& state,
                                                            const platform::Value& loginDetails) override;
    void authenticationStateDidFail(TarvoTransportStateAuthenticate& state, const std::string& error) override;
    void authenticationStateDidFailNoConnection(TarvoTransportStateAuthenticate& state) override;
    void authenticationStateDidFailNeedsVfob(TarvoTransportStateAuthenticate& state) override;
    void runningStateDidStart() override;

    std::shared_ptr<F2LoginScreenSlot> loginScreen() const { return loginScreen_; }
    std::shared_ptr<F2Metrics> metrics() const { return metrics_; }

    std::string className() const override { return "F2RunLevelAuthLogin"; }

private:
    F2RunLevelAuthLogin(F2RunLevelServices services, F2LoginFollowUp followUp)
        : F2RunLevelSession(std::move(services)), followUp_(std::move(followUp)) {}
    std::shared_ptr<F2RunLevelAuthLogin> self();
    std::shared_ptr<F2RunLevelAuth> authLevel() const;
    void record(const std::string& event, const std::optional<std::string>& argument = std::nullopt,
                int type = kUsageEventAuth);
    // The session's metrics, when the stored user's key store gives their key; none before anyone
    // has signed in. Made at entry, and again once a first login has stored its user.
    void startMetrics();
    // A refusal: back to the login screen with `error`, the session's secret forgotten.
    void loginRefused(F2LoginError error, const char* event, bool logInOut);
    static void logFailureReason(const TarvoTransportStateAuthenticate& state);

    std::shared_ptr<F2Metrics> metrics_;
    std::shared_ptr<Tarvo::Key::Store> keyStore_;  // the stored user's, unlocked for the metrics' key
    std::shared_ptr<F2LoginScreenSlot> loginScreen_;
    F2LoginFollowUp followUp_;
};

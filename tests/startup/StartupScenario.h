#pragma once

// The application started through its delegate against the test gateway, on the virtual clock,
// with stand-in login and lock screens that record what the levels tell them and let a test act
// as the person at the screen.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/startup/screens/F2LockScreenSlot.h"
#include "src/startup/screens/F2LoginScreenSlot.h"
#include "tests/transport/TarvoTransportTestSupport.h"

class F2AppDelegate;
class F2RunLevelManager;
struct F2StartupSlots;
namespace testgateway {
class NotifyService;
class PreferenceServices;
class QueueServices;
}  // namespace testgateway

namespace startup_test {

class FakeLoginScreen : public F2LoginScreenSlot {
public:
    FakeLoginScreen(std::optional<std::string> username, bool hasSharedSecret);
    std::shared_ptr<platform::ui::ViewController> viewController() override { return controller_; }
    void setActions(const std::shared_ptr<F2LoginScreenActions>& actions) override { actions_ = actions; }
    void updateUsername(const std::optional<std::string>& username, bool hasSharedSecret) override;
    void authenticationSucceeded() override { ++successes; }
    void authenticationFailed(const F2LoginError& error) override { errors.push_back(error); }
    std::shared_ptr<F2ModalLoadingView> loadingView() override { return nullptr; }

    // The person: the V-Fob code goes only when the screen shows its field.
    void login(const std::string& user, const std::string& password, const std::string& vfob = {});
    std::shared_ptr<F2LoginScreenActions> actions() const { return actions_.lock(); }

    std::optional<std::string> username;
    bool vfobFieldShown = false;
    int successes = 0;
    std::vector<F2LoginError> errors;

private:
    std::shared_ptr<platform::ui::ViewController> controller_;
    std::weak_ptr<F2LoginScreenActions> actions_;
};

class FakeLockScreen : public F2LockScreenSlot {
public:
    explicit FakeLockScreen(std::string username);
    std::shared_ptr<platform::ui::ViewController> viewController() override { return controller_; }
    void setActions(const std::shared_ptr<F2LockScreenActions>& actions) override { actions_ = actions; }
    std::shared_ptr<F2LockScreenActions> actions() const { return actions_.lock(); }
    bool unlock(const std::string& password);
    std::string username;

private:
    std::shared_ptr<platform::ui::ViewController> controller_;
    std::weak_ptr<F2LockScreenActions> actions_;
};

class StartupScenario : public transport_test::TransportTestBase {
protected:
    static constexpr const char* kUser = "alice";
    static constexpr const char* kPassword = "Pa55-word";
    static constexpr const char* kVfob = "731904";
    static constexpr std::int32_t kUuid = 4242;
    static constexpr const char* kOtherUser = "bob";
    static constexpr std::int32_t kOtherUuid = 5151;

    void SetUp() override;
    void TearDown() override;

    // Launches the application (in front, or woken in the background).
    void launch(bool inBackground = false);
    // Ends the application as a killed process would: the next launch starts afresh.
    void shutDown();
    void restart(bool inBackground = false) {
        shutDown();
        launch(inBackground);
    }

    std::shared_ptr<F2RunLevelManager> manager() const;
    template <typename T>
    std::shared_ptr<T> level() const;
    template <typename T>
    bool waitForLevel(double seconds = 20) {
        return waitWhileTimePasses([&] { return level<T>() != nullptr; }, seconds);
    }
    // Waits for `pred` (real time up to `seconds`, as a safety net), moving the virtual clock one
    // second whenever nothing is under way (isQuiet), so that timers (queue syncs, back-offs,
    // time-outs) fire, but never while a reply or any other work is on its way.
    bool waitWhileTimePasses(const std::function<bool()>& pred, double seconds = 20);
    // Nothing but time is awaited: the main loop has nothing to run, the worker pool nothing
    // waiting or running, the transport's connection and the gateway nothing on its way. From
    // inside a main-loop block, `withMainLoop` false leaves the main loop out (it cannot run).
    bool isQuiet(bool withMainLoop = true);
    // The top level is of that type.
    template <typename T>
    bool waitForTop(double seconds = 20);
    // Moves the virtual clock by `seconds`, firing the main loop's timers on the way.
    void advance(double seconds);

    // Signs in through the login screen from a fresh installation up to the service level.
    void signInFresh();

    std::shared_ptr<testgateway::TestGateway> gateway_;
    std::shared_ptr<testgateway::QueueServices> queues_;
    std::shared_ptr<testgateway::PreferenceServices> prefs_;
    std::shared_ptr<F2StartupSlots> slots_;
    std::shared_ptr<F2AppDelegate> delegate_;
    std::vector<std::shared_ptr<FakeLoginScreen>> loginScreens_;
    // False: login screens made from then on live only as long as the application holds them (they
    // are listed in madeLoginScreens_ alone), as the real screens do.
    bool keepLoginScreens_ = true;
    std::vector<std::weak_ptr<FakeLoginScreen>> madeLoginScreens_;
    std::vector<std::shared_ptr<FakeLockScreen>> lockScreens_;
    std::shared_ptr<FakeLoginScreen> loginScreen() const { return loginScreens_.empty() ? nullptr : loginScreens_.back(); }
};

}  // namespace startup_test

#include "tests/startup/StartupScenarioLevels.h"

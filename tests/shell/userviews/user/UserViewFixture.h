#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "testing/harness/ScreenHarness.h"

class F2App;
class F2EducationPopoverManager;
class F2FunctionLockManager;
class F2MarketDataLockManager;
class F2Metrics;
class TarvoTransport;
class F2KeyValueStore;
class F2Segue;
class F2UserContext;
class F2UserViewController;
class F2ViewController;
namespace Tarvo::Key {
class Store;
}

namespace user_view_test {

// A signed-in user on a phone or a pad with the apps of the given names, the user view made the
// way start-up makes it (the form of the idiom) and shown once `show` is called; the statuses it
// reports and the notifications it posts are recorded.
class UserViewFixture {
public:
    // With `pushService`, the user's services are started on a transport that is not connected, so
    // that the push service can hand over a launch command.
    explicit UserViewFixture(platform::Device::Idiom idiom = platform::Device::Idiom::Phone, bool pushService = false);
    ~UserViewFixture();

    // Registers plain apps of these names, in order.
    void registerApps(const std::vector<std::string>& names);
    // The news app's "my news" segue: pushes a screen titled "My News" onto the stack it runs in.
    void offerMyNews();
    // The launch segue of the app `app` (its icon's in the menu): a screen titled `title` in its stack.
    void offerLaunchScreen(const std::string& app, const std::string& title);
    // The last run ended in a crash.
    void recordCrash();
    void setLastRunApp(const std::string& name);

    // Makes the user view and shows it.
    std::shared_ptr<F2UserViewController> show();

    // A segue of `app` whose screen is a new screen titled `title`.
    std::shared_ptr<F2Segue> screenSegue(const std::string& app, const std::string& title, bool requiresDefaultApp = true);
    // The title of the top screen of the stack of `app` (empty without one).
    std::string topTitle(const std::string& app) const;
    std::string currentAppName() const;
    std::string storedLastRunApp() const;
    // The usage events recorded so far whose names start with `prefix`: "NAME META" each.
    std::vector<std::string> usageEvents(const std::string& prefix) const;

    testing_support::ScreenHarness harness;
    std::shared_ptr<Tarvo::Key::Store> keyStore;
    std::shared_ptr<F2KeyValueStore> kvs;
    std::shared_ptr<F2Metrics> metrics;
    std::shared_ptr<TarvoTransport> transport;
    // The session's lock managers, as the signed-in levels hand them to the context.
    std::shared_ptr<F2MarketDataLockManager> marketDataLocks;
    std::shared_ptr<F2FunctionLockManager> functionLocks;
    std::shared_ptr<F2UserContext> context;
    // Over a view of no window: contexts are kept, no hint is shown.
    std::shared_ptr<F2EducationPopoverManager> hints;
    std::shared_ptr<F2UserViewController> controller;
    std::vector<int> statuses;
    std::vector<platform::Notification> notifications;

private:
    std::vector<platform::ObserverToken> observations_;
};

}  // namespace user_view_test

/*
 * Builds a signed-in user's context on real stores and managers, lets a test arrange what the user
 * view will find, then shows the view and records what it reports. The constructor starts from a
 * cleared crash record and wires stores, metrics, locks and the optional transport into the
 * context. Apps, the last-run app, a crash or a news provider are set up next, before show(),
 * because the start app is chosen from them. The query methods then read the controller, the
 * key-value store and the metrics database. The destructor takes everything apart in dependency
 * order and wipes the stored data, so that no test inherits another's state.
 */
#include "tests/shell/userviews/user/UserViewFixture.h"

#include <list>
#include <stdexcept>

#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/diagnostics/crash/F2AppCrashed.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricEvent.h"
#include "src/diagnostics/metrics/MetricManager.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/settings/Authentication/F2FunctionLockManager.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "platform/ui/View.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2NewsInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportStateLogoff.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"

namespace user_view_test {

namespace {

// Holds the fixture by reference and builds a new segue on each request, so it must not be asked
// for one after the fixture is gone.
class MyNewsProvider : public F2NewsInterface {
public:
    explicit MyNewsProvider(UserViewFixture& fixture) : fixture_(fixture) {}
    std::shared_ptr<F2Segue> myMobileNews() override { return fixture_.screenSegue(kF2AppNameNews, "My News"); }

private:
    UserViewFixture& fixture_;
};

testing_support::ScreenHarness::Options optionsFor(platform::Device::Idiom idiom) {
    return idiom == platform::Device::Idiom::Pad ? testing_support::ScreenHarness::Options::pad()
                                                 : testing_support::ScreenHarness::Options::phone();
}

}  // namespace

UserViewFixture::UserViewFixture(platform::Device::Idiom idiom, bool pushService) : harness(optionsFor(idiom)) {
    // Drops the shared crash recorder and clears the last crash, so a crash recorded by an earlier
    // test cannot change which app this one starts in.
    F2AppCrashed::resetForTesting();
    F2AppCrashed::sharedInstance().clearLastCrash();
    shell_frame_test::setStoredUser(4242, 7);
    keyStore = Tarvo::Key::Store::create(77);
    keyStore->unlock();
    kvs = F2KeyValueStore::create(keyStore);
    auto services = std::make_shared<KXAUserServiceRegistry>();
    services->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", kvs, {}));
    metrics = F2Metrics::initWithUserTransport(nullptr, nullptr, std::string(32, '\x42'));
    // Without the push service the transport stays null, and the lock managers and the context
    // below are given that null pointer.
    if (pushService) transport = TarvoTransport::create(TarvoTransportStateLogoff::logoffStateNoReset(), false);
    hints = F2EducationPopoverManager::create(platform::ui::View::create());
    marketDataLocks = F2MarketDataLockManager::create(transport);
    functionLocks = F2FunctionLockManager::create(transport);
    context = F2UserContext::create({.metrics = metrics,
                                     .marketDataLockManager = marketDataLocks,
                                     .functionLockManager = functionLocks,
                                     .transport = transport,
                                     .educationPopoverManager = hints,
                                     .userServices = services});
    if (pushService) context->startServices();
    auto& center = platform::NotificationCenter::defaultCenter();
    // Observers are in place before show(), so notifications posted while the view is first
    // loading are recorded too. The callbacks capture this, and their tokens are kept in
    // observations_.
    for (const char* name : {F2UserViewControllerDidChangeAppStackNotification, F2UserViewControllerWillShowMenuNotification,
                             F2UserViewControllerWillDismissMenuNotification}) {
        observations_.push_back(
            center.addObserver(name, [this](const platform::Notification& n) { notifications.push_back(n); }));
    }
}

UserViewFixture::~UserViewFixture() {
    // Observers go first so that nothing posted during teardown is recorded. The controller is
    // released before the context it was made with, and services stop while both context and
    // transport still exist. A test that keeps the pointer from show() should let it go before the
    // fixture.
    observations_.clear();
    controller.reset();
    if (context && context->servicesStarted()) context->stopServices();
    context.reset();
    if (transport) transport->stop();
    transport.reset();
    kvs.reset();
    F2KeyValueStore::wipeData();
    // Pending metric work is finished before the data is wiped; otherwise a late write could land
    // after the wipe and show up in the next test.
    if (metrics) metrics->waitForQueue();
    metrics.reset();
    F2Metrics::wipeData();
    F2AppCrashed::resetForTesting();
}

void UserViewFixture::registerApps(const std::vector<std::string>& names) {
    for (const auto& name : names)
        context->appRegistry()->registerApp(std::make_shared<shell_frame_test::TestApp>(context, name));
}

void UserViewFixture::offerMyNews() {
    auto provider = std::make_shared<MyNewsProvider>(*this);
    context->interfaceManager()->registerProvider<F2NewsInterface>(provider);
}

void UserViewFixture::offerLaunchScreen(const std::string& app, const std::string& title) {
    // The app must have been registered through registerApps first: an unknown name, or an app of
    // another type, gives null here and throws instead of leaving a test without its launch
    // screen.
    auto registered = std::dynamic_pointer_cast<shell_frame_test::TestApp>(context->appWithName(app));
    if (!registered) throw std::logic_error("offerLaunchScreen: no test app " + app);
    registered->launch_ = screenSegue(app, title);
}

// Imitates a crash and the next launch: one recorder stores the exception, the reset discards it,
// and a new one starts and finds the record. Call it after construction, which clears crashes, and
// before show().
void UserViewFixture::recordCrash() {
    F2AppCrashed::sharedInstance().caughtCxxException(std::runtime_error("test crash"));
    F2AppCrashed::resetForTesting();
    F2AppCrashed::sharedInstance().start();
}

void UserViewFixture::setLastRunApp(const std::string& name) {
    kvs->setObject(platform::Value(name), F2UserViewController::kLastRunAppKey, F2UserViewController::kContext);
}

std::shared_ptr<F2UserViewController> UserViewFixture::show() {
    controller = F2UserViewController::controllerWithUserContext(context);
    // The reporter is set before the view is shown because a status can arrive during the showing
    // itself; a phone with an existing last-run app has reported 1 by the time show() returns.
    controller->setUserStatusReporter([this](int status) { statuses.push_back(status); });
    harness.show(controller);
    return controller;
}

std::shared_ptr<F2Segue> UserViewFixture::screenSegue(const std::string& app, const std::string& title,
                                                      bool requiresDefaultApp) {
    auto segue = F2Segue::segueWithApp(app);
    segue->setRequiresDefaultApp(requiresDefaultApp);
    // Nothing is created until the segue is performed. The title is captured by value, so the
    // caller's string may be gone by then, while context, stack and animation come from the segue
    // as it runs. Each run pushes a new screen.
    segue->setPerform([title](F2Segue& s) {
        auto screen = std::make_shared<F2ViewController>(s.userContext());
        screen->setTitle(title);
        s.appStack()->pushViewController(screen, s.animated());
    });
    return segue;
}

std::string UserViewFixture::topTitle(const std::string& app) const {
    // Looks the stack up by app name, so it also works for an app that is not current. It needs
    // show() to have been called, unlike currentAppName, which accepts a null controller.
    const auto found = controller->appStackCache().find(app);
    if (found == controller->appStackCache().end()) return {};
    const auto top = found->second->topViewController();
    return top ? top->title() : std::string();
}

std::string UserViewFixture::currentAppName() const {
    // An empty name covers three cases: no view yet, no current stack, or a stack without an app.
    // The start tests use it to recognise the menu standing alone.
    const auto stack = controller ? controller->currentAppStack() : nullptr;
    return stack && stack->app() ? stack->app()->name() : std::string();
}

std::string UserViewFixture::storedLastRunApp() const {
    // Reads the store under the key and context that setLastRunApp writes, so it shows what was
    // saved and not merely what is current.
    return kvs->objectForKey(F2UserViewController::kLastRunAppKey, F2UserViewController::kContext).stringValue();
}

std::vector<std::string> UserViewFixture::usageEvents(const std::string& prefix) const {
    // Events still waiting in the queue would be missing from the database query below.
    metrics->waitForQueue();
    std::list<std::shared_ptr<F2Metric::MetricEventGroup>> groups;
    metrics->manager()->database().groupEvents(groups, F2Metric::Unsent, 5000);
    std::vector<std::string> events;
    for (const auto& group : groups) {
        // With start position 0, rfind can match only at the beginning, so "app" accepts
        // "app.open" but not "my.app". An empty prefix accepts every group.
        if (group->metricName.rfind(prefix, 0) != 0) continue;
        // A group holds one name and metadata with a time for each occurrence; three times give
        // three equal strings, so callers can count repeats. The result is ordered by group, not
        // by time across groups.
        for (std::size_t i = 0; i < group->times.size(); ++i) events.push_back(group->metricName + " " + group->metaData);
    }
    return events;
}

}  // namespace user_view_test

#include "tests/startup/StartupScenario.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/app/Application.h"
#include "platform/dispatch/PoolActivity.h"
#include "platform/ui/ViewController.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/startup/Auth/F2RunLevelAuth.h"
#include "src/startup/F2AppDelegate.h"
#include "src/startup/F2StartupComposition.h"
#include "src/startup/Levels/F2RunLevelService.h"
#include "src/startup/Root/F2RunLevelRootView.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/profile/ProfileManager.h"
#include "testing/gateway/NotifyService.h"
#include "testing/gateway/PreferenceServices.h"
#include "testing/gateway/QueueServices.h"

namespace startup_test {

FakeLoginScreen::FakeLoginScreen(std::optional<std::string> name, bool hasSharedSecret)
    : username(std::move(name)), vfobFieldShown(!hasSharedSecret), controller_(platform::ui::ViewController::create()) {}

void FakeLoginScreen::updateUsername(const std::optional<std::string>& name, bool hasSharedSecret) {
    username = name;
    vfobFieldShown = !hasSharedSecret;
}

void FakeLoginScreen::login(const std::string& user, const std::string& password, const std::string& vfob) {
    auto a = actions();
    ASSERT_TRUE(a) << "the login screen has no level behind it";
    a->loginWithUsername(user, password, vfobFieldShown ? std::optional<std::string>(vfob) : std::nullopt);
}

FakeLockScreen::FakeLockScreen(std::string name)
    : username(std::move(name)), controller_(platform::ui::ViewController::create()) {}

bool FakeLockScreen::unlock(const std::string& password) {
    auto a = actions_.lock();
    return a && a->unlockWithUsername(username, password);
}

void StartupScenario::SetUp() {
    TransportTestBase::SetUp();
    platform::Application::resetForTesting();
    // The process-wide databases of an earlier test's home (gone with it) are not this one's, nor
    // is the transaction managers' factory, whose response cache holds the old home's database.
    DatabaseManager::resetForTesting();
    TransactionManagerFactory::replaceFactoryForTesting(nullptr);
    // Nor are the log folders of the process's diagnostics.
    F2RunLevelRootView::resetProcessDiagnosticsForTesting();
    ProfileManager::resetForTesting();
    testgateway::User alice{.user = kUser, .password = kPassword, .vfob = kVfob, .firm = 7, .uuid = kUuid,
                            .fullName = "Alice Example", .email = "alice@example.test"};
    testgateway::User bob{.user = kOtherUser, .password = kPassword, .vfob = kVfob, .firm = 7, .uuid = kOtherUuid,
                          .fullName = "Bob Example", .email = "bob@example.test"};
    gateway_ = testgateway::TestGateway::create({.users = {alice, bob}});
    queues_ = testgateway::QueueServices::install(*gateway_);
    queues_->addUser(kUser, kUuid);
    queues_->addUser(kOtherUser, kOtherUuid);
    prefs_ = testgateway::PreferenceServices::install(*gateway_, queues_);
    prefs_->addUser(kUser, kUuid);
    prefs_->addUser(kOtherUser, kOtherUuid);
    // A user with no preference at all has an empty queue the backfill never completes on; each
    // has one shared preference, as a user of the service does.
    for (const auto owner : {kUuid, kOtherUuid}) prefs_->setPreference(owner, "pref.startup.seen", false, {}, "1", "web", false);
    testgateway::NotifyService::install(*gateway_);
    const auto port = gateway_->start();
    const auto caFile = (dir_.path() / "gateway-ca.pem").string();
    gateway_->writeCaFile(caFile);
    TarvoTransportSettings::setGatewayCaFile(caFile);
    platform::UserDefaults::standard().set("gatewayAddressKey", "localhost:" + std::to_string(port));

    slots_ = F2StartupComposition::makeSlots();
    slots_->makeLandingScreen = nullptr;  // the first run goes straight on, as after "continue"
    slots_->makeLoginScreen = [this](const std::optional<std::string>& username, bool hasSecret) {
        auto screen = std::make_shared<FakeLoginScreen>(username, hasSecret);
        madeLoginScreens_.push_back(screen);
        if (keepLoginScreens_) loginScreens_.push_back(screen);
        return screen;
    };
    slots_->makeLockScreen = [this](const std::string& username) {
        lockScreens_.push_back(std::make_shared<FakeLockScreen>(username));
        return lockScreens_.back();
    };
}

void StartupScenario::TearDown() {
    if (HasFailure()) {
        // The way the levels went, for whoever reads the failure.
        const auto all = lines();
        for (std::size_t i = all.size() > 80 ? all.size() - 80 : 0; i < all.size(); ++i)
            std::fprintf(stderr, "  | %s\n", all[i].c_str());
    }
    shutDown();
    // Work the levels left on the worker pool (a database commit, a file write) finishes before
    // the home it writes to goes with this test: on a loaded machine it could otherwise run into
    // the next test and fail there on files that are gone.
    transport_test::waitFor(
        [] {
            const auto pool = platform::dispatch::poolActivity();
            return pool.waiting == 0 && pool.running == 0;
        },
        60);
    if (gateway_) gateway_->stop();
    gateway_.reset();
    TarvoTransportSettings::resetForTesting();
    platform::Application::resetForTesting();
    ProfileManager::resetForTesting();
    TransactionManagerFactory::replaceFactoryForTesting(nullptr);
    DatabaseManager::resetForTesting();
    TransportTestBase::TearDown();
}

void StartupScenario::launch(bool inBackground) {
    delegate_ = F2AppDelegate::create(slots_);
    auto& application = platform::Application::shared();
    application.setDelegate(delegate_);
    if (inBackground) {
        // Woken for a fetch: the launch leaves it in the background.
        application.launch();
        application.enterBackground();
    } else {
        application.launch();
    }
}

void StartupScenario::shutDown() {
    if (!delegate_) return;
    // Every level but the first runs its exit, as at the end of the run: the transport stops.
    if (auto m = manager(); m && delegate_->runLevel()) {
        bool done = false;
        m->popToLevel(delegate_->runLevel(), [&] { done = true; });
        // The exits end by themselves; the bound is only a safety net.
        transport_test::waitFor([&] { return done; }, 60);
    }
    delegate_.reset();
    platform::Application::resetForTesting();
    platform::RunLoop::main().pump();
    loginScreens_.clear();
    lockScreens_.clear();
}

std::shared_ptr<F2RunLevelManager> StartupScenario::manager() const {
    return delegate_ ? delegate_->runLevelManager() : nullptr;
}

bool StartupScenario::isQuiet(bool withMainLoop) {
    std::shared_ptr<TarvoConnection> connection;
    if (auto auth = level<F2RunLevelAuth>(); auth && auth->transport()) connection = auth->transport()->connection();
    // One look at each part; the counts move with any work done meanwhile.
    const auto look = [&](std::array<std::uint64_t, 3>& counts) {
        bool quiet = !withMainLoop || platform::RunLoop::main().pump() == 0;
        const auto pool = platform::dispatch::poolActivity();
        quiet = quiet && pool.waiting == 0 && pool.running == 0 && pool.delayedDue == 0;
        counts[0] = pool.finished;
        // A part that does not answer soon (its thread may wait for the main loop) is not quiet.
        if (connection) quiet = connection->isQuiet(&counts[1], 1) && quiet;
        quiet = gateway_->isQuiet(&counts[2], 1) && quiet;
        return quiet;
    };
    // Work passes from one part to the next (the main loop, the pool, the connection, the
    // gateway and back); two quiet looks with nothing done in between see it wherever it is.
    std::array<std::uint64_t, 3> first{}, second{};
    return look(first) && look(second) && first == second;
}

bool StartupScenario::waitWhileTimePasses(const std::function<bool()>& pred, double seconds) {
    // The real-time bound is only a safety net: the clock moves while nothing but time is awaited.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (pred()) return true;
        if (!isQuiet()) {
            transport_test::waitFor(pred, 0.05);  // serves the main loop while the work goes on
            continue;
        }
        if (pred()) return true;
        platform::RunLoop::main().advance(1);
        // The connection's tick of that second is handled before anything is judged again.
        std::shared_ptr<TarvoTransport> transport;
        if (auto auth = level<F2RunLevelAuth>()) transport = auth->transport();
        if (transport && transport->connection() && transport->connection()->isRunning()) {
            const auto now = static_cast<std::int64_t>(std::floor(platform::Date::now().secondsSince1970));
            transport_test::waitFor([&] { return transport->lastSeen() >= now; }, 5);
        }
    }
    return pred();
}

void StartupScenario::advance(double seconds) { platform::RunLoop::main().advance(seconds); }

void StartupScenario::signInFresh() {
    launch();
    ASSERT_TRUE(transport_test::waitFor([&] { return loginScreen() != nullptr; }));
    loginScreen()->login(kUser, kPassword, kVfob);
    ASSERT_TRUE(waitForLevel<F2RunLevelService>()) << "the service level was not reached";
}

}  // namespace startup_test

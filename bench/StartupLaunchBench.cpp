// A launch with a stored session, from the application's launch until the signed-in user's main
// interface (the user view) is on screen, against a bare transport login to the same in-process
// test gateway, in the same run.
//
// BM_StartupLaunchToUserView: each iteration launches the application through its delegate with
// the session a first sign-in stored (the levels re-login with the stored secret, start the user's
// services, take the queue keys and preferences, migrate and show the user view), then ends it as
// a killed process would (not timed). BM_StartupBareLogin: a transport made and logged in again
// with the same stored session (user name and session secret), nothing else. The launch reports
// "launch_ms", "bare_ms" (a bare re-login measured right after each launch) and "ratio" =
// launch / bare (goal: at most 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include "bench/BenchSupport.h"
#include "platform/security/CryptoLifetime.h"
#include "platform/app/Application.h"
#include "platform/dispatch/PoolActivity.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keychain.h"
#include "platform/security/MemoryKeychain.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/startup/F2AppDelegate.h"
#include "src/startup/F2StartupComposition.h"
#include "src/startup/Levels/F2RunLevelApplication.h"
#include "src/startup/Root/F2RunLevelRootView.h"
#include "src/startup/RunLevel/F2RunLevelManager.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/startup/screens/F2LoginScreenSlot.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthenticate.h"
#include "src/transport/TarvoTransport/TarvoTransportStateLogoff.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "testing/gateway/NotifyService.h"
#include "testing/gateway/PreferenceServices.h"
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/TestGateway.h"

namespace {

constexpr const char* kLaunchBenchUser = "bench";
constexpr const char* kLaunchBenchPassword = "bench-Pa55";
constexpr std::int32_t kLaunchBenchUuid = 7001;
constexpr double kLaunchBenchTimeout = 60;

double launchBenchSeconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The login screen of the first sign-in: it signs in as soon as the login level gives it its actions.
class LaunchBenchLoginScreen : public F2LoginScreenSlot {
public:
    // Without a stored secret the screen shows its V-Fob field, and the login carries its code.
    explicit LaunchBenchLoginScreen(bool hasSharedSecret) : vfobShown_(!hasSharedSecret) {}
    std::shared_ptr<platform::ui::ViewController> viewController() override { return controller_; }
    void setActions(const std::shared_ptr<F2LoginScreenActions>& actions) override {
        // As a person would: once the screen is up, not inside the level's own step.
        std::weak_ptr<F2LoginScreenActions> weak = actions;
        const auto vfob = vfobShown_ ? std::optional<std::string>("") : std::nullopt;
        platform::dispatch::Queue::main()->async([weak, vfob] {
            if (auto a = weak.lock()) a->loginWithUsername(kLaunchBenchUser, kLaunchBenchPassword, vfob);
        });
    }
    void updateUsername(const std::optional<std::string>&, bool hasSharedSecret) override { vfobShown_ = !hasSharedSecret; }
    void authenticationSucceeded() override {}
    void authenticationFailed(const F2LoginError&) override {}
    std::shared_ptr<F2ModalLoadingView> loadingView() override { return nullptr; }

private:
    bool vfobShown_;
    std::shared_ptr<platform::ui::ViewController> controller_ = platform::ui::ViewController::create();
};

// The gateway with the bench user's queues and one preference, and a device that signed in once.
struct LaunchBenchWorld {
    std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("kxa-launch-bench-" + std::to_string(::getpid()));
    std::shared_ptr<testgateway::TestGateway> gateway;
    std::shared_ptr<testgateway::QueueServices> queues;
    std::shared_ptr<testgateway::PreferenceServices> prefs;
    std::shared_ptr<F2StartupSlots> slots;
    std::shared_ptr<F2AppDelegate> delegate;
    // A launch whose stored session works never shows the login screen.
    int loginScreensMade = 0;

    LaunchBenchWorld() {
        platform::DeviceHome::use(home);
        platform::Bundle::setMain(KXA_BENCH_RESOURCES);
        platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
        platform::Application::resetForTesting();
        gateway = testgateway::TestGateway::create(
            {.users = {testgateway::User{.user = kLaunchBenchUser, .password = kLaunchBenchPassword, .firm = 7,
                                         .uuid = kLaunchBenchUuid, .fullName = "Bench User"}}});
        queues = testgateway::QueueServices::install(*gateway);
        queues->addUser(kLaunchBenchUser, kLaunchBenchUuid);
        prefs = testgateway::PreferenceServices::install(*gateway, queues);
        prefs->addUser(kLaunchBenchUser, kLaunchBenchUuid);
        // The backfill completes on a queue that holds something, as a real user's does.
        prefs->setPreference(kLaunchBenchUuid, "pref.bench.seen", false, {}, "1", "web", false);
        testgateway::NotifyService::install(*gateway);
        const auto port = gateway->start();
        const auto caFile = (home / "gateway-ca.pem").string();
        gateway->writeCaFile(caFile);
        TarvoTransportSettings::setGatewayCaFile(caFile);
        platform::UserDefaults::standard().set("gatewayAddressKey", "localhost:" + std::to_string(port));

        slots = F2StartupComposition::makeSlots();
        slots->makeLandingScreen = nullptr;
        slots->makeLoginScreen = [this](const std::optional<std::string>&, bool hasSharedSecret) {
            ++loginScreensMade;
            return std::static_pointer_cast<F2LoginScreenSlot>(std::make_shared<LaunchBenchLoginScreen>(hasSharedSecret));
        };
        // The first sign-in stores the session the measured launches use.
        launchUntilUserView();
        // The password hash of that sign-in is made on a worker; a later process finds it stored.
        TarvoTransportUserStore::store()->waitUntilSaved();
        shutDown();
        // One launch untimed, as on a device that has launched since its first sign-in: the first
        // launch after it makes the session metrics' key and database (about 5 ms), which every
        // later launch finds; timed, it fell on the first repetition alone.
        launchUntilUserView();
        shutDown();
    }
    ~LaunchBenchWorld() {
        shutDown();
        gateway->stop();
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }

    bool userViewOnScreen() const {
        const auto levels = delegate ? delegate->runLevelManager() : nullptr;
        const auto level = levels ? levels->find<F2RunLevelApplication>() : nullptr;
        const auto& userView = level ? level->userViewController() : nullptr;
        const auto view = userView ? userView->viewIfLoaded() : nullptr;
        return view && view->window();
    }

    void launchUntilUserView() {
        delegate = F2AppDelegate::create(slots);
        auto& application = platform::Application::shared();
        application.setDelegate(delegate);
        application.launch();
        if (!platform::RunLoop::main().runUntil([&] { return userViewOnScreen(); }, kLaunchBenchTimeout)) {
            const auto levels = delegate->runLevelManager();
            const auto top = levels ? levels->top() : nullptr;
            throw std::runtime_error("the launch did not reach the user view; it stopped at " +
                                     (top ? top->className() : std::string("no level")));
        }
    }

    // As a killed process: every level above the first runs its exit, then the application goes.
    void shutDown() {
        if (!delegate) return;
        if (auto levels = delegate->runLevelManager(); levels && delegate->runLevel()) {
            bool done = false;
            levels->popToLevel(delegate->runLevel(), [&] { done = true; });
            platform::RunLoop::main().runUntil([&] { return done; }, kLaunchBenchTimeout);
        }
        delegate.reset();
        platform::Application::resetForTesting();
        platform::RunLoop::main().pump();
    }
};

// The world, made on first use and ended by main before the program's statics go; null (after
// saying why on standard error) when it could not be made.
std::unique_ptr<LaunchBenchWorld> launchBenchWorldInstance;
bool launchBenchWorldTried = false;

LaunchBenchWorld* launchBenchWorld() {
    if (!launchBenchWorldTried) {
        launchBenchWorldTried = true;
        try {
            launchBenchWorldInstance = std::make_unique<LaunchBenchWorld>();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "launch bench: %s\n", error.what());
        }
    }
    return launchBenchWorldInstance.get();
}


// A transport made and logged in again to the bench gateway with the stored session, as the launch
// does (a login with the password would make the gateway issue a new secret and end the stored
// session the next launch relies on); seconds until it takes requests.
double launchBenchBareLogin() {
    const auto username = TarvoTransportUserStore::username().value_or("");
    const auto secret = TarvoTransportUserStore::store()->secret().value_or("");
    if (username.empty() || secret.empty()) throw std::runtime_error("no stored session for the bare re-login");
    const auto start = std::chrono::steady_clock::now();
    auto transport = TarvoTransport::create(TarvoTransportStateLogoff::logoffStateNoReset(), true);
    transport->moveToState(TarvoTransportStateAuthenticate::authenticateWithUsername(username, secret));
    if (!platform::RunLoop::main().runUntil([&] { return transport->isReadyForRequests(); }, kLaunchBenchTimeout))
        throw std::runtime_error("the bare transport did not log in");
    const double seconds = launchBenchSeconds(start);
    transport->stop();
    return seconds;
}

// With KXA_LAUNCH_TRACE set, every log line of a measured launch goes to standard error after three
// columns: the milliseconds since the launch began, the main thread's processor time over the
// same span, and the id of the thread that logged it. Where the first two grow apart, the main
// thread waited.
double launchBenchMainThreadCpuMs(clockid_t clock) {
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

void launchBenchTraceFrom(std::chrono::steady_clock::time_point start) {
    kxConsole_overrideConfig(platform::Value::dictionary(
        {{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "NONE"}, {"logfileLevel", "DEBUG"}})}}));
    clockid_t mainClock{};
    ::pthread_getcpuclockid(::pthread_self(), &mainClock);
    const double mainCpuAtStart = launchBenchMainThreadCpuMs(mainClock);
    kxConsole_installTap([start, mainClock, mainCpuAtStart](LogLevelType, const std::string& text) {
        std::fprintf(stderr, "%8.2f %8.2f %6ld %s\n", launchBenchSeconds(start) * 1000,
                     launchBenchMainThreadCpuMs(mainClock) - mainCpuAtStart, (long)::gettid(), text.substr(0, 150).c_str());
    });
}

void launchBenchTraceEnd(double seconds) {
    kxConsole_installTap({});
    std::fprintf(stderr, "%8.2f the user view is on screen\n", seconds * 1000);
}

// Until the worker pool is idle (at most five seconds): what a launch's or a re-login's end left
// running on workers is not the next timed side's to share.
double launchBenchSettle() {
    const auto start = std::chrono::steady_clock::now();
    platform::dispatch::waitForPoolIdle(std::chrono::seconds(5));
    platform::RunLoop::main().pump();
    return launchBenchSeconds(start);
}

void BM_StartupLaunchToUserView(benchmark::State& state) {
    auto* world = launchBenchWorld();
    if (!world) {
        state.SkipWithError("no stored session to launch with");
        return;
    }
    const bool trace = std::getenv("KXA_LAUNCH_TRACE") != nullptr;
    double launch = 0;
    double bare = 0;
    double settle = 0;
    for (auto _ : state) {
        settle += launchBenchSettle();
        const int loginScreensBefore = world->loginScreensMade;
        const auto start = std::chrono::steady_clock::now();
        if (trace) launchBenchTraceFrom(start);
        world->launchUntilUserView();
        const double seconds = launchBenchSeconds(start);
        if (trace) launchBenchTraceEnd(seconds);
        if (world->loginScreensMade != loginScreensBefore) {
            state.SkipWithError("the stored session was refused: the launch went through the login screen");
            break;
        }
        state.SetIterationTime(seconds);
        launch += seconds;
        state.PauseTiming();
        world->shutDown();
        settle += launchBenchSettle();
        bare += launchBenchBareLogin();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["launch_ms"] = launch / n * 1000;
    state.counters["bare_ms"] = bare / n * 1000;
    state.counters["ratio"] = bare > 0 ? launch / bare : 0;
    state.counters["settle_ms"] = settle / n * 1000;
}
BENCHMARK(BM_StartupLaunchToUserView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(5));

void BM_StartupBareLogin(benchmark::State& state) {
    if (!launchBenchWorld()) {
        state.SkipWithError("no bench gateway");
        return;
    }
    for (auto _ : state) state.SetIterationTime(launchBenchBareLogin());
}
BENCHMARK(BM_StartupBareLogin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(5));

}  // namespace

int main(int argc, char** argv) {
    platform::security::keepCryptoLibraryUntilExit();  // see support/BenchMain.cpp
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    launchBenchWorldInstance.reset();
    benchmark::Shutdown();
    return 0;
}

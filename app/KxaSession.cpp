#include "app/KxaDiagnostics.h"
#include "src/foundation/UserService/KXAFunctionUserService.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "app/KxaSession.h"
#include "app/driver/KxaDriver.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/core/KXAUserSignIn.h"
#include "src/startup/KXAModules.h"
#include "src/transport/TarvoNotify/TarvoNotify.h"
#include "src/transport/TarvoNotify/TarvoNotifyManager.h"
#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthenticate.h"
#include "src/transport/TarvoTransport/TarvoTransportStateLogoff.h"
#include "src/upload/TarvoWidebandSettings.h"
#include "src/upload/TarvoWidebandTransport.h"
#include "src/upload/cryptwrapper/GlobalResourceManager.h"
#include "src/upload/cryptwrapper/X509Factory.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"

namespace {

constexpr std::int32_t kEchoApplicationId = 148;
// Leaving must not wait on the gateway for long: the replies still due, the log-off, and a
// sign-in still under way when the input ends each get a few seconds at most.
constexpr double kRepliesTimeoutSeconds = 2.0;
constexpr double kLogoffTimeoutSeconds = 3.0;
constexpr double kSignInAfterInputEndsSeconds = 5.0;

std::mutex kxaOutputMutex;  // guards standard output: observers print from the transport's threads

// What came from outside (the gateway, the user's input) goes through this before it is printed:
// it can neither drive the terminal nor run on for pages.
std::string kxaOutside(std::string_view text, std::size_t maxCharacters = SafeDisplayText::kDefaultMaxCharacters) {
    return SafeDisplayText::sanitize(text, maxCharacters);
}
constexpr std::size_t kKxaFieldCharacters = 80;

void kxaSay(const std::string& line) {
    std::lock_guard lock(kxaOutputMutex);
    std::cout << line << "\n" << std::flush;
}

const char* kxaConnectionStateName(int state) {
    switch (state) {
        case 0: return "disconnected";
        case 1: return "connecting";
        case 2: return "ready to announce";
        case 3: return "connected";
        case 4: return "authenticated";
        default: return "unknown";
    }
}

// Prints what the transport tells. The login details carry the password and the V-Fob code: only
// the identity fields are shown.
class KxaSessionObserver : public platform::Object,
                           public TarvoTransportStateAuthenticateObserver,
                           public TarvoTransportStateRunningObserver,
                           public TarvoTransportConnectionStateObserver,
                           public TarvoTransportRequestManagerPushObserver {
public:
    void authenticationStateDidAuthenticate(TarvoTransportStateAuthenticate&) override {
        kxaSay("signed in again with the session secret");
    }
    void authenticationStateDidAuthenticateWithLoginDetails(TarvoTransportStateAuthenticate&,
                                                            const platform::Value& details) override {
        const auto field = [&](const char* key) { return kxaOutside(details[key].stringValue(), kKxaFieldCharacters); };
        kxaSay("signed in: user " + field("user") + ", firm " + field("firm") + ", uuid " + field("uuid") + ", name " +
               field("fullName"));
        std::lock_guard lock(mFieldsMutex);
        mLoginDetails = details;
        loginDetailsWaiting = true;
    }
    // A person must be able to tell a refused certificate (perhaps someone in the middle) from a
    // peer that speaks no TLS, a silent one and a network that is down: the state says which.
    void authenticationStateDidFail(TarvoTransportStateAuthenticate& state, const std::string& error) override {
        kxaSay("sign-in failed: " + kxaOutside(state.failureReason().empty() ? error : state.failureReason()));
        failed = true;
    }
    void authenticationStateDidFailNoConnection(TarvoTransportStateAuthenticate& state) override {
        kxaSay("sign-in failed: " +
               (state.failureReason().empty() ? std::string("the gateway cannot be reached") : kxaOutside(state.failureReason())));
        failed = true;
    }
    void authenticationStateDidFailNeedsVfob(TarvoTransportStateAuthenticate&) override {
        kxaSay("sign-in failed: the gateway asks for a login with the V-Fob code (--vfob)");
        failed = true;
    }
    void runningStateDidStart() override {
        kxaSay("session running");
        running = true;
    }
    void runningStateDidStop() override {
        kxaSay("session interrupted");
        running = false;
    }
    void tarvoTransportConnectionDidChangeState(int connectionState, int) override {
        kxaSay(std::string("connection ") + kxaConnectionStateName(connectionState));
        connection = connectionState;
    }
    void tarvoTransportRequestManagerDidReceivePush(TarvoTransportRequestManager&, const platform::Data& payload,
                                                    std::int32_t applicationId) override {
        kxaSay("push on application " + std::to_string(applicationId) + ": " + std::to_string(payload.size()) +
               " bytes");
    }

    // Taken once by the main thread to record the last user.
    std::optional<platform::Value> takeLoginDetails() {
        std::lock_guard lock(mFieldsMutex);
        auto details = std::move(mLoginDetails);
        mLoginDetails.reset();
        loginDetailsWaiting = false;
        return details;
    }

    std::atomic<bool> loginDetailsWaiting{false};
    std::atomic<bool> failed{false};
    std::atomic<bool> running{false};
    std::atomic<int> connection{0};

private:
    std::mutex mFieldsMutex;  // guards mLoginDetails
    std::optional<platform::Value> mLoginDetails;
};

// Lines of standard input, read by the main run loop and queued: a command runs outside the read
// handler, so a command that lets the loop run (a gesture, a wait) never starts the next one
// inside it and the commands keep their order.
class KxaInput {
public:
    KxaInput() {
        mSource = platform::RunLoop::main().addSource(STDIN_FILENO, POLLIN, [this](short) { readSome(); });
    }
    ~KxaInput() { stop(); }
    KxaInput(const KxaInput&) = delete;
    KxaInput& operator=(const KxaInput&) = delete;

    bool hasLine() const { return !mLines.empty(); }
    std::optional<std::string> nextLine() {
        if (mLines.empty()) return std::nullopt;
        std::string line = std::move(mLines.front());
        mLines.pop_front();
        return line;
    }
    // The input ended and every line was taken.
    bool finished() const { return mEnded && mLines.empty(); }
    bool ended() const { return mEnded; }

private:
    void readSome() {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            if (!mPending.empty()) mLines.push_back(mPending);
            mPending.clear();
            stop();
            mEnded = true;
            return;
        }
        mPending.append(buffer, static_cast<std::size_t>(n));
        std::size_t newline;
        while ((newline = mPending.find('\n')) != std::string::npos) {
            mLines.push_back(mPending.substr(0, newline));
            mPending.erase(0, newline + 1);
        }
    }
    void stop() {
        if (mSource) platform::RunLoop::main().removeSource(mSource);
        mSource = 0;
    }

    platform::RunLoop::SourceId mSource = 0;
    std::string mPending;
    std::deque<std::string> mLines;
    bool mEnded = false;
};

void kxaRecordLastUser(TarvoTransport& transport, const platform::Value& details, const std::string& password) {
    auto store = transport.userStore();
    if (!store) return;
    store->setLastUser(details["user"].stringValue(), details["secret"].stringValue(), password,
                       details["uuid"].intValue(), details["firm"].intValue(), details["emailAddr"].stringValue(),
                       details["fullName"].stringValue());
    store->setTtl();
}

// The transaction layer over the gateway, which the log uploads travel on.
void kxaEnsureTransactionManager(const std::shared_ptr<TarvoTransport>& transport) {
    try {
        (void)TransactionManager::getInstance(TransactionServerRequest::TYPE_NAME);
    } catch (const std::exception&) {
        TransactionManagerFactory::getFactory()->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport));
    }
}

}  // namespace

std::string kxaReadPassword(const std::string& user) {
    if (const char* fromEnvironment = std::getenv("KXA_PASSWORD")) return fromEnvironment;
    const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0) return {};
    const std::string prompt = "password for " + user + ": ";
    (void)!::write(tty, prompt.data(), prompt.size());
    termios saved{};
    const bool haveTerminal = ::tcgetattr(tty, &saved) == 0;
    if (haveTerminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(tty, TCSAFLUSH, &quiet);
    }
    std::string password;
    char c;
    while (::read(tty, &c, 1) == 1 && c != '\n') password += c;
    if (haveTerminal) ::tcsetattr(tty, TCSAFLUSH, &saved);
    (void)!::write(tty, "\n", 1);
    ::close(tty);
    return password;
}

void runKxaCommands(KxaDriver& driver) {
    KxaInput input;
    auto& loop = platform::RunLoop::main();
    driver.noticeScreenChange();
    for (;;) {
        if (auto line = input.nextLine()) {
            if (driver.runLine(*line) == KxaDriver::Outcome::Quit) return;
            continue;
        }
        if (input.finished()) return;
        loop.runUntil([&] { return input.hasLine() || input.finished(); }, 0.25);
        driver.noticeScreenChange();
    }
}

int runKxaSession(const KxaSessionOptions& options, TarvoNotifyManager& notifyManager) {
    platform::UserDefaults::standard().set("gatewayAddressKey", options.gateway);
    TarvoTransportSettings::setGatewayCaFile(options.caFile);

    // The secure upload channel: made at start, attached after sign-in, keys per login.
    const auto cryptResources = KestrolanLP::security::cryptwrapper::X509::Factory::createGlobalResourceManager();
    if (!options.uploadConfig.empty() && !TarvoWidebandSettings::applyConfigurationFile(options.uploadConfig))
        kxaSay("upload settings not read from " + options.uploadConfig);
    const auto wideband = TarvoWidebandTransport::widebandTransportAvailable() ? TarvoWidebandTransport::create() : nullptr;

    auto observer = std::make_shared<KxaSessionObserver>();
    auto transport = TarvoTransport::create(TarvoTransportStateLogoff::logoffStateNoReset(), true);
    transport->addStateObserver(observer);
    auto notify = TarvoNotify::tarvoNotifyWithTransport(transport);
    transport->addStateObserver(notify);
    notifyManager.setDelegate(notify);

    kxaSay("signing in as " + options.user + " at " + options.gateway);
    transport->moveToState(
        TarvoTransportStateAuthenticate::authenticateWithUsername(options.user, options.password, options.vfob));

    // Commands are read once the session runs, so that those typed (or piped) early are not
    // refused for want of a connection.
    auto& loop = platform::RunLoop::main();
    KxaInput input;
    std::int64_t userUuid = 0;
    auto recordLogin = [&] {
        if (auto details = observer->takeLoginDetails()) {
            userUuid = (*details)["uuid"].intValue();
            kxaRecordLastUser(*transport, *details, options.password);
        }
    };
    std::optional<platform::Date> inputEndedAt;
    while (!observer->failed && !observer->running) {
        loop.runUntil([&] { return observer->failed || observer->running || observer->loginDetailsWaiting; }, 0.25);
        recordLogin();
        if (input.ended() && !inputEndedAt) inputEndedAt = platform::Date::now();
        if (inputEndedAt && platform::Date::now().timeIntervalSince(*inputEndedAt) > kSignInAfterInputEndsSeconds) break;
    }
    const bool gaveUp = !observer->failed && !observer->running;
    if (gaveUp) {
        kxaSay("the gateway did not answer the sign-in; leaving");
        transport->stop();
        notifyManager.setDelegate(nullptr);
        return 0;
    }

    // The signed-in user's services of every module, made and started as the run levels will.
    KXAModuleRegistry modules;
    registerAllModules(modules);
    KXAUserServiceRegistry userServices;
    if (!observer->failed) {
        modules.makeUserServices({.userUuid = userUuid, .username = options.user, .transport = transport},
                                 userServices);
        userServices.startAll();
    }

    // The diagnostics of the signed-in session: log uploads, metrics, the crash hand-over.
    std::optional<KxaDiagnosticsSession> diagnostics;
    if (!observer->failed && options.diagnostics) {
        kxaEnsureTransactionManager(transport);
        diagnostics.emplace(options.diagnostics, transport);
        diagnostics->didStartRunning();
    }

    if (wideband && !observer->failed) {
        // The upload channel is per user too: attached with fresh device keys at sign-in; log-off
        // with wipe drops the user's unfinished uploads and the keys.
        userServices.add(KXAFunctionUserService::create(
            "upload channel", {.start = [wideband, transport] {
                                   wideband->setNarrowbandTransport(transport);
                                   wideband->generateKeys();
                               },
                               .stop = [wideband] {
                                   wideband->clearKeys();
                                   wideband->setNarrowbandTransport(nullptr);
                               },
                               .wipe = [wideband] {
                                   wideband->cancelAllPersistedRequests();
                                   wideband->clearKeys();
                               }}));
    } else if (wideband) {
        wideband->clearKeys();
    }

    auto outstanding = std::make_shared<std::atomic<int>>(0);
    auto echo = [&](const std::string& text) {
        ++*outstanding;
        transport->enqueueRequestForAppId(
            kEchoApplicationId, 0, platform::Data(text.begin(), text.end()),
            [outstanding](std::int32_t, const platform::Data&, const platform::Data& reply, platform::Date) {
                kxaSay("echo: " + kxaOutside(std::string_view(reinterpret_cast<const char*>(reply.data()), reply.size())));
                --*outstanding;
            },
            [outstanding](std::int32_t, const platform::Data&, int code) {
                kxaSay("echo failed with code " + std::to_string(code));
                --*outstanding;
            });
    };
    KxaDriver driver({.pace = platform::ui::input::Gestures::Pace::RealTime,
                      .screensFolder = options.screensFolder,
                      .pngEachScreen = options.pngEachScreen,
                      .say = [](const std::string& line) { kxaSay(line); },
                      .echo = echo});
    driver.noticeScreenChange();

    bool quit = false;
    while (!quit && !observer->failed) {
        if (auto line = input.nextLine()) {
            quit = driver.runLine(*line) == KxaDriver::Outcome::Quit;
            recordLogin();
            continue;
        }
        if (input.finished()) break;
        loop.runUntil([&] { return input.hasLine() || input.finished() || observer->failed || observer->loginDetailsWaiting; },
                      0.25);
        recordLogin();
        driver.noticeScreenChange();
    }
    // Replies to the last commands may still be on their way.
    loop.runUntil([&] { return *outstanding == 0 || observer->failed; }, kRepliesTimeoutSeconds);

    const bool failed = observer->failed;
    diagnostics.reset();
    if (!failed) {
        kxaSay("logging off");
        transport->moveToState(TarvoTransportStateLogoff::logoffState());
        loop.runUntil([&] { return observer->connection == 0; }, kLogoffTimeoutSeconds);
        // Logging off forgets the user: the stored sign-in and every per-user file and key.
        for (const auto& name : userServices.logOff(true)) kxaSay("could not wipe " + name);
    }
    userServices.logOff(false);  // after a failure: stopped, files kept for the next try
    transport->stop();
    notifyManager.setDelegate(nullptr);
    kxaSay(failed ? "not signed in" : "logged off");
    return failed ? 1 : 0;
}

#include "app/KxaSession.h"

#include <fcntl.h>
#include <signal.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "app/driver/KxaDriver.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoopEscape.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/input/ViewFinder.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/startup/Auth/F2RunLevelAuth.h"
#include "src/startup/Levels/F2RunLevelApplication.h"
#include "src/startup/RunLevel/F2RunLevelBase.h"
#include "src/startup/RunLevel/F2RunLevelManager.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

namespace {

using platform::ui::input::ViewFinder;
using platform::ui::input::ViewQuery;

// Leaving must not wait on the gateway for long: once the input has ended and the login was sent,
// the gateway gets a few seconds to answer; the screens get longer to come up to the login. Once
// the gateway has accepted the login, what is left is this process's own start of the user's
// services, which always ends: it gets a generous bound (a loaded machine can be slow at it).
constexpr double kSignInAfterInputEndsSeconds = 5.0;
constexpr double kScreensAfterInputEndsSeconds = 15.0;
constexpr double kStartAfterLoginAcceptedSeconds = 120.0;
// A sign-in still under way after this long says what it waits for, once.
constexpr double kSayWhatItWaitsForSeconds = 5.0;

constexpr const char* kLandingScreen = "kxat.screen.Landing";
constexpr const char* kLoginScreen = "kxat.screen.Login";
constexpr const char* kLockScreen = "kxat.screen.LoginLocked";
constexpr const char* kLoginErrorTitle = "Login Error";

std::shared_ptr<platform::ui::TextField> shownField(const std::string& label) {
    return std::dynamic_pointer_cast<platform::ui::TextField>(ViewFinder::find(ViewQuery::label(label)));
}

// Puts `text` into the field as a person would: a tap, the old text deleted, the new typed.
void fillField(platform::ui::input::Gestures& gestures, const std::shared_ptr<platform::ui::TextField>& field,
               const std::string& text) {
    gestures.tap(field);
    if (!field->text().empty()) gestures.deleteBackward(field->text().size());
    gestures.type(text);
}

std::shared_ptr<platform::ui::AlertView> loginErrorShown() {
    for (const auto& alert : platform::ui::AlertView::visibleAlerts())
        if (alert->title() == kLoginErrorTitle) return alert;
    return nullptr;
}

// The gateway has accepted the login: the transport's session is running.
bool loginAccepted(const F2RunLevelManager& levels) {
    const auto auth = levels.find<F2RunLevelAuth>();
    const auto transport = auth ? auth->services().transport.lock() : nullptr;
    return transport && transport->isReadyForRequests();
}

// Why the transport last failed to reach the gateway, or empty.
std::string connectionFailureReason(const F2RunLevelManager& levels) {
    const auto auth = levels.find<F2RunLevelAuth>();
    const auto transport = auth ? auth->services().transport.lock() : nullptr;
    return transport ? transport->connectionFailureReason() : std::string();
}

}  // namespace

namespace {

// The write end is for the signal handler, the read end for the main run loop.
int kxaQuitPipe[2] = {-1, -1};
volatile std::sig_atomic_t kxaQuitSignalled = 0;

void kxaOnQuitSignal(int) {
    kxaQuitSignalled = 1;
    const char byte = 'q';
    (void)!::write(kxaQuitPipe[1], &byte, 1);
}

}  // namespace

void KxaInput::catchQuitSignals() {
    if (kxaQuitPipe[0] >= 0 || ::pipe2(kxaQuitPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = kxaOnQuitSignal;
    sigemptyset(&action.sa_mask);
    // The first signal asks for the orderly end; the handler then goes, so a second one ends the
    // program at once, as a person pressing Ctrl-C again expects.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

bool KxaInput::signalled() { return kxaQuitSignalled != 0; }

KxaInput::KxaInput() {
    mSource = platform::RunLoop::main().addSource(STDIN_FILENO, POLLIN, [this](short) { readSome(); });
    // The signal's byte wakes the main run loop; the flag says what it was.
    if (kxaQuitPipe[0] >= 0) {
        mSignalSource = platform::RunLoop::main().addSource(kxaQuitPipe[0], POLLIN, [](short) {
            char bytes[16];
            while (::read(kxaQuitPipe[0], bytes, sizeof bytes) > 0) {
            }
        });
    }
}

KxaInput::~KxaInput() {
    stop();
    if (mSignalSource) platform::RunLoop::main().removeSource(mSignalSource);
}

bool KxaInput::quitRequested() const {
    if (signalled()) return true;
    if (mLines.empty()) return false;
    const auto& line = mLines.front();
    const auto first = line.find_first_not_of(" \t\r");
    const auto last = line.find_last_not_of(" \t\r");
    return first != std::string::npos && line.compare(first, last - first + 1, "quit") == 0;
}

std::optional<std::string> KxaInput::nextLine() {
    if (mLines.empty()) return std::nullopt;
    std::string line = std::move(mLines.front());
    mLines.pop_front();
    return line;
}

void KxaInput::readSome() {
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

void KxaInput::stop() {
    if (mSource) platform::RunLoop::main().removeSource(mSource);
    mSource = 0;
}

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

KxaSignInOutcome kxaSignInThroughScreens(KxaDriver& driver, KxaInput& input, const F2RunLevelManager& levels,
                                         const KxaSignInOptions& options,
                                         const std::function<void(const std::string&)>& say) {
    auto& loop = platform::RunLoop::main();
    auto& gestures = driver.gestures();
    // Signed in once the running application is up: a stored session reaches the levels below it
    // at launch, and its re-login may still be refused (the login screen then comes back).
    const auto authenticated = [&] { return levels.find<F2RunLevelApplication>() != nullptr; };
    const std::string user = SafeDisplayText::sanitize(options.user, 80);
    bool landingTapped = false;
    bool loginTyped = false;
    bool lockTyped = false;
    bool storedSessionRefused = false;
    std::optional<platform::Date> waitingSince;  // the input ended (and the login was sent)
    std::optional<platform::Date> loginSentAt;
    bool saidWhatItWaitsFor = false;
    bool loginWasAccepted = false;  // the gateway took the login typed (or unlocked) in this run
    for (;;) {
        driver.noticeScreenChange();
        if ((loginTyped || lockTyped) && loginAccepted(levels)) loginWasAccepted = true;
        if (input.quitRequested()) {
            say("quitting before the sign-in finished");
            return KxaSignInOutcome::Quit;
        }
        if (authenticated()) {
            say("signed in as " + user);
            return KxaSignInOutcome::SignedIn;
        }
        if (const auto alert = loginErrorShown()) {
            // The session stored by an earlier run was refused (a gateway that no longer knows it),
            // at launch or once the lock screen was unlocked: a person answers the alert and signs
            // in on the login screen below it.
            const bool unlockedSessionRefused = lockTyped && !loginTyped && KxaDriver::currentScreenId() == kLoginScreen;
            if (!loginTyped && (!lockTyped || unlockedSessionRefused) && !storedSessionRefused) {
                storedSessionRefused = true;
                say("stored session refused: " + SafeDisplayText::sanitize(alert->message()));
                alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex() >= 0 ? alert->cancelButtonIndex() : 0, false);
                continue;
            }
            // The screen keeps the short text a person acts on; this line also says what the
            // transport knows of why (a refused certificate, a peer without TLS, a silent one).
            std::string line = "sign-in refused: " + SafeDisplayText::sanitize(alert->message());
            const std::string cause = connectionFailureReason(levels);
            if (loginWasAccepted) {
                // The gateway took this login and the session was lost afterwards: the screen's
                // text alone would read as a gateway that was never reached.
                line += " (after the login was accepted: " +
                        (cause.empty() ? std::string("the connection dropped") : SafeDisplayText::sanitize(cause)) + ")";
            } else if (!cause.empty()) {
                line += " (" + SafeDisplayText::sanitize(cause) + ")";
            }
            say(line);
            return KxaSignInOutcome::Refused;
        }
        const std::string screen = KxaDriver::currentScreenId();
        try {
            if (screen == kLandingScreen && !landingTapped) {
                landingTapped = true;
                gestures.tap(ViewQuery::id("landing.subscriber"));
                continue;
            }
            if (screen == kLoginScreen && !loginTyped) {
                loginTyped = true;
                say("signing in as " + user);
                if (const auto field = shownField("Username"); field && field->text() != options.user)
                    fillField(gestures, field, options.user);
                // Return in the password field sends the login, or moves to the V-Fob field when
                // the gateway wants a code; return in the V-Fob field sends it, code or none.
                if (const auto field = shownField("Password")) fillField(gestures, field, options.password);
                gestures.pressReturn();
                if (const auto vfob = shownField("V-Fob token")) {
                    fillField(gestures, vfob, options.vfob);
                    gestures.pressReturn();
                }
                if (input.ended()) waitingSince = platform::Date::now();
                loginSentAt = platform::Date::now();
                continue;
            }
            if (screen == kLockScreen && !lockTyped) {
                lockTyped = true;
                say("unlocking as " + user);
                gestures.type(options.password);
                gestures.pressReturn();
                if (input.ended()) waitingSince = platform::Date::now();
                loginSentAt = platform::Date::now();
                continue;
            }
        } catch (const std::exception& error) {
            if (platform::runLoopWorkEscaped(std::current_exception())) throw;  // the application's, not the gesture's
            say("error: " + SafeDisplayText::sanitize(error.what()));
        }
        if (input.ended() && !waitingSince) waitingSince = platform::Date::now();
        const double patience = !(loginTyped || lockTyped) ? kScreensAfterInputEndsSeconds
                                : loginWasAccepted         ? kStartAfterLoginAcceptedSeconds
                                                           : kSignInAfterInputEndsSeconds;
        if (waitingSince && platform::Date::now().timeIntervalSince(*waitingSince) > patience) {
            say(loginWasAccepted ? "the login was accepted but the application did not start; leaving"
                                 : "the gateway did not answer the sign-in; leaving");
            return KxaSignInOutcome::NoAnswer;
        }
        if (!saidWhatItWaitsFor && loginSentAt &&
            platform::Date::now().timeIntervalSince(*loginSentAt) > kSayWhatItWaitsForSeconds) {
            saidWhatItWaitsFor = true;
            const auto top = levels.top();
            say(loginAccepted(levels) ? "waiting for the application to start after the login (at " +
                                            (top ? top->className() : std::string("no level")) + ")"
                                      : "waiting for the gateway to answer the login");
        }
        loop.runUntil(
            [&] { return authenticated() || loginErrorShown() || (input.ended() && !waitingSince) || input.quitRequested(); },
            0.25);
    }
}

void runKxaCommands(KxaDriver& driver, KxaInput& input, const std::function<void()>& onIdle) {
    auto& loop = platform::RunLoop::main();
    driver.noticeScreenChange();
    for (;;) {
        if (KxaInput::signalled()) return;
        if (auto line = input.nextLine()) {
            if (driver.runLine(*line) == KxaDriver::Outcome::Quit) return;
            if (onIdle) onIdle();
            continue;
        }
        if (input.finished()) return;
        loop.runUntil([&] { return input.hasLine() || input.finished() || KxaInput::signalled(); }, 0.25);
        driver.noticeScreenChange();
        if (onIdle) onIdle();
    }
}

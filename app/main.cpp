// kxa: starts the application on the device layer and reports what it found; with a gateway and a
// user, signs in through the screens; then drives the screens from its input until the input ends.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/KxaSession.h"
#include "app/driver/KxaDriver.h"
#include "platform/assets/PhotoLibrary.h"
#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/dispatch/ProcessEnd.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/network/Reachability.h"
#include "platform/security/CryptoLifetime.h"
#include "platform/security/FileKeychain.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/input/Settling.h"
#include "src/diagnostics/crash/F2AppCrashed.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/logging/StandardErrorLoggingProvider.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "src/startup/F2AppDelegate.h"
#include "src/startup/F2StartupComposition.h"
#include "src/startup/Levels/F2RunLevelApplication.h"
#include "src/startup/RunLevel/F2RunLevelManager.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"
#include "src/upload/TarvoWidebandSettings.h"
#include "src/news/Model/Media/F2NewsMediaServiceSettings.h"
#include "src/terminal/Model/KXATerminalSettings.h"
#include "src/mail/ui/reader/F2MessagePictureProtocol.h"
#include "src/diagnostics/screens/Crash/F2DeveloperApps.h"

namespace {

namespace fs = std::filesystem;

// The levels above the sign-in (queues, preferences, migration) come up on their own within this.
constexpr double kUserViewSeconds = 30.0;
// Once the session has stopped, the process's threads get this long to end (the queues' last jobs
// included); after the first few seconds the program says what it waits for.
constexpr double kQuietEndSeconds = 3.0;
constexpr double kEndSeconds = 8.0;
// The status of a run that an uncaught exception ended (the software's own fault).
constexpr int kUncaughtExceptionStatus = 70;

constexpr const char* kUsage =
    "usage: kxa [--home PATH] [--idiom phone|pad] [--console-log] [--png-screens] [--developer] [--seed-photos N] [--help]\n"
    "           [--gateway HOST:PORT --user NAME [--vfob CODE] [--ca-file FILE] [--upload-config FILE]\n"
    "            [--news-config FILE] [--terminal-config FILE] [--picture-ca FILE]]\n"
    "\n"
    "  --home PATH         the device home (default: $KXA_HOME, else $XDG_DATA_HOME/kxa or ~/.local/share/kxa)\n"
    "  --idiom phone|pad   the kind of device (default: $KXA_IDIOM, else phone)\n"
    "  --console-log       also write log lines to standard error (development runs)\n"
    "  --developer         let the developer apps register (the \"CRASH\" command)\n"
    "  --gateway HOST:PORT sign in at this gateway (port 443 when left out)\n"
    "  --user NAME         the user to sign in; the password comes from $KXA_PASSWORD or the terminal\n"
    "  --vfob CODE         the code the hardware token shows\n"
    "  --ca-file FILE      PEM certificates the gateway's chain must lead to (default: the system's)\n"
    "  --upload-config FILE  upload channel settings (endpoints, trusted roots), as kxa-gateway writes them\n"
    "  --news-config FILE  news media service addresses, as kxa-gateway writes them\n"
    "  --terminal-config FILE  the terminal's web and help hosts, as kxa-gateway writes them\n"
    "  --picture-ca FILE   PEM certificates the servers of mail's outside pictures must lead to (default: the system's)\n"
    "  --png-screens       a picture of each new screen in the home's screens/ folder\n"
    "  --seed-photos N     the device's photo library holds at least N demo photos (up to 20)\n"
    "  --help              this text\n"
    "\n"
    "kxa runs the application from its first screen; with --gateway it signs in through the\n"
    "screens as a person does and says the outcome (status 1 when refused). Either way it is driven\n"
    "like the device from standard input: a person's gestures and the system's events, one a line\n"
    "(\"help\" lists them). Each screen change prints the new screen's id. End of input, \"quit\",\n"
    "SIGINT or SIGTERM ends the application and leaves within a few seconds (a \"quit\" typed first and\n"
    "the signals also while the sign-in is still under way; a second signal leaves at once).\n"
    "An exception that nothing caught is recorded by the crash guard, said in one line, and ends\n"
    "the application the same way, with status 70.\n"
    "\n"
    "The bundle is the folder \"resources\" beside the program, or $KXA_RESOURCES.\n";

struct Options {
    fs::path home;
    std::optional<platform::Device::Idiom> idiom;
    bool help = false;
    bool consoleLog = false;
    bool pngScreens = false;
    int seedPhotos = 0;
    bool developer = false;
    std::string gateway;
    std::string user;
    std::string vfob;
    std::string caFile;
    std::string uploadConfig;
    std::string newsConfig;
    std::string terminalConfig;
    std::string pictureCa;
};

// Thrown for a command line that cannot be used; main prints it with the usage.
struct UsageError {
    std::string message;
};

Options parseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument(argv[i]);
        auto valueOf = [&](std::string_view name) -> std::string {
            if (i + 1 >= argc) throw UsageError{std::string(name) + " needs a value"};
            return argv[++i];
        };
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--console-log") {
            options.consoleLog = true;
        } else if (argument == "--png-screens") {
            options.pngScreens = true;
        } else if (argument == "--seed-photos") {
            const std::string count = valueOf(argument);
            if (count.empty() || count.size() > 2 || count.find_first_not_of("0123456789") != std::string::npos || std::stoi(count) > 20)
                throw UsageError{"--seed-photos takes a count from 0 to 20"};
            options.seedPhotos = std::stoi(count);
        } else if (argument == "--developer") {
            options.developer = true;
        } else if (argument == "--home") {
            options.home = valueOf(argument);
            if (options.home.empty()) throw UsageError{"--home needs a non-empty path"};
        } else if (argument == "--gateway") {
            options.gateway = valueOf(argument);
        } else if (argument == "--user") {
            options.user = valueOf(argument);
        } else if (argument == "--vfob") {
            options.vfob = valueOf(argument);
        } else if (argument == "--ca-file") {
            options.caFile = valueOf(argument);
        } else if (argument == "--upload-config") {
            options.uploadConfig = valueOf(argument);
        } else if (argument == "--news-config") {
            options.newsConfig = valueOf(argument);
        } else if (argument == "--terminal-config") {
            options.terminalConfig = valueOf(argument);
        } else if (argument == "--picture-ca") {
            options.pictureCa = valueOf(argument);
        } else if (argument == "--idiom") {
            auto idiom = valueOf(argument);
            if (idiom == "phone") {
                options.idiom = platform::Device::Idiom::Phone;
            } else if (idiom == "pad") {
                options.idiom = platform::Device::Idiom::Pad;
            } else {
                throw UsageError{"--idiom takes phone or pad, not \"" + idiom + "\""};
            }
        } else {
            throw UsageError{"unknown argument \"" + std::string(argument) + "\""};
        }
    }
    if (options.gateway.empty() != options.user.empty()) throw UsageError{"--gateway and --user go together"};
    if (!options.gateway.empty() && options.gateway.front() == ':') throw UsageError{"--gateway needs a host"};
    return options;
}

// The signed-in user's main interface when it is on screen (in a window), else null.
std::shared_ptr<platform::ui::ViewController> userViewOnScreen(F2AppDelegate& appDelegate) {
    const auto levels = appDelegate.runLevelManager();
    const auto level = levels ? levels->find<F2RunLevelApplication>() : nullptr;
    const auto& userView = level ? level->userViewController() : nullptr;
    const auto view = userView ? userView->viewIfLoaded() : nullptr;
    return view && view->window() ? userView : nullptr;
}

// Lets the process's threads end (docs/startup.md, "Quitting"); a wait longer than a few seconds
// says what it waits for. A thread that does not end within the bound is named on standard error
// and the program leaves at once with its status, without destroying the statics that thread may
// still use.
void endTheThreads(int status) {
    const auto names = [](const std::vector<std::string>& threads) {
        std::string text;
        for (const auto& name : threads) text += (text.empty() ? "" : ", ") + name;
        return text;
    };
    auto running = platform::endProcessThreads(kQuietEndSeconds);
    if (running.empty()) return;
    std::cout << "kxa: waiting for threads to end: " << names(running) << "\n" << std::flush;
    running = platform::endProcessThreads(kEndSeconds - kQuietEndSeconds);
    if (running.empty()) return;
    std::cerr << "kxa: leaving while these threads still run: " << names(running) << "\n" << std::flush;
    platform::UserDefaults::endWriting();
    std::cout << std::flush;
    std::_Exit(status);
}

int fail(const std::string& message) {
    std::cerr << "kxa: " << message << "\n";
    return 1;
}

// An exception escaped the application's run (a main-loop block, a screen's handler): the crash
// guard has recorded it in its marker file. The program says so in one line and stops the session
// as at any other end, so that the transport, the queues and the services' threads end and the
// status is the program's own rather than a crash's.
int stopAfterUncaughtException() {
    const auto& record = F2AppCrashed::sharedInstance().crashInfo();
    std::string why = record.crashTypeString();
    if (!record.name().empty()) why += " " + record.name();
    if (!record.reason().empty()) why += ": " + record.reason();
    std::cerr << "kxa: stopped by an uncaught exception (" << SafeDisplayText::sanitize(why) << ")\n" << std::flush;
    try {
        platform::ui::AlertView::cancelAll();
        platform::Application::shared().terminate();
    } catch (const std::exception& error) {
        std::cerr << "kxa: the stop after it failed as well: " << SafeDisplayText::sanitize(error.what()) << "\n" << std::flush;
    }
    return kUncaughtExceptionStatus;
}

int run(const Options& options) {
    // The console configuration was named by the entry's preparation, before anything logged.
    if (options.consoleLog) StandardErrorLoggingProvider::install();
    F2DeveloperApps::setEnabled(options.developer);

    auto& home = platform::DeviceHome::use(platform::DeviceHome::resolveRoot(options.home));
    if (options.seedPhotos > 0) platform::assets::PhotoLibrary::current().seedDemoPhotos(options.seedPhotos);

    auto& device = platform::Device::current();
    if (options.idiom) device.setIdiom(*options.idiom);

    auto bundle = platform::Bundle::main();
    std::error_code ec;
    if (!fs::is_directory(bundle.path(), ec)) {
        return fail("no application bundle at " + bundle.path().string() +
                    " (build the program, or set KXA_RESOURCES to the resources folder)");
    }
    if (!fs::is_regular_file(bundle.path() / "Info.plist", ec)) {
        return fail("the application bundle at " + bundle.path().string() + " has no Info.plist");
    }
    const auto& version = bundle.objectForInfoKey("KXApplicationVersion");
    if (!version.isString() && !version.isNumber()) {
        return fail("the Info.plist of " + bundle.path().string() + " has no KXApplicationVersion");
    }

    auto& defaults = platform::UserDefaults::standard();

    auto keychain = platform::security::FileKeychain::open(home.keychainItems(), home.keychainKey());
    platform::security::Keychain::setShared(keychain);

    auto reachability = platform::Reachability::forInternet();
    reachability->start();

    // With a gateway, the device is set up as a person would have it: the gateway's address and the
    // certificates its chain must lead to, and the upload channel's settings.
    if (!options.gateway.empty()) {
        defaults.set("gatewayAddressKey", options.gateway);
        TarvoTransportSettings::setGatewayCaFile(options.caFile);
    }
    if (!options.uploadConfig.empty() && !TarvoWidebandSettings::applyConfigurationFile(options.uploadConfig))
        std::cerr << "kxa: upload settings not read from " << options.uploadConfig << "\n";
    if (!options.newsConfig.empty() && !F2NewsMediaServiceSettings::applyConfigurationFile(options.newsConfig))
        std::cerr << "kxa: news media settings not read from " << options.newsConfig << "\n";
    if (!options.terminalConfig.empty() && !KXATerminalSettings::applyConfigurationFile(options.terminalConfig))
        std::cerr << "kxa: terminal settings not read from " << options.terminalConfig << "\n";
    if (!options.pictureCa.empty()) F2MessagePictureProtocol::setCaFile(options.pictureCa);
    // The password is asked before the application starts, so the prompt is not lost among its output.
    std::string password;
    if (!options.user.empty()) {
        password = kxaReadPassword(options.user);
        if (KxaInput::signalled()) {
            reachability->stop();
            return 0;
        }
        if (password.empty()) {
            reachability->stop();
            return fail("no password: set KXA_PASSWORD or run kxa on a terminal");
        }
    }

    auto& application = platform::Application::shared();
    const std::shared_ptr<F2AppDelegate> appDelegate = F2StartApplication();

    const char* keychainState = "loaded";
    switch (keychain->openState()) {
        case platform::security::FileKeychain::OpenState::Loaded: break;
        case platform::security::FileKeychain::OpenState::New: keychainState = "new"; break;
        case platform::security::FileKeychain::OpenState::KeyMissing: keychainState = "key missing, started empty"; break;
        case platform::security::FileKeychain::OpenState::Unreadable: keychainState = "unreadable, started empty"; break;
    }

    auto line = [](std::string_view label, const std::string& value) {
        std::cout << label << std::string(label.size() < 22 ? 22 - label.size() : 1, ' ') << value << "\n";
    };
    auto number = [](double value) {
        std::ostringstream text;
        text << value;
        return text.str();
    };
    line("home:", home.root().string());
    line("  documents:", home.documents().string());
    line("  library:", home.library().string());
    line("  caches:", home.caches().string());
    line("  preferences:", home.preferences().string());
    line("  app support:", home.applicationSupport().string());
    line("  temporary:", home.temporary().string());
    line("  keychain items:", home.keychainItems().string());
    line("bundle:", bundle.path().string());
    line("  version:", version.stringValue());
    line("user defaults:", defaults.path().string() + " (" +
                               std::to_string(defaults.dictionaryRepresentation().size()) + " keys)");
    line("device:", std::string(platform::idiomName(device.idiom())) + ", " + device.model() + " (" +
                        device.hardwareModel() + "), " + device.systemName() + " " + device.systemVersion());
    line("  screen:", number(device.screenWidth()) + "x" + number(device.screenHeight()) + " @" +
                          number(device.screenScale()) + "x");
    line("  vendor identifier:", device.identifierForVendor());
    line("application:", platform::applicationStateName(application.state()));
    line("reachability:", platform::reachabilityStatusName(reachability->status()));
    line("keychain:", keychainState);

    std::cout << "driving the application's screens (\"help\" lists the commands)\n" << std::flush;
    // Registration after launch, as the application asks for it; the token goes to the
    // application's notification manager.
    application.registerForRemoteNotifications();
    const auto say = [](const std::string& text) { std::cout << text << "\n" << std::flush; };
    KxaDriver driver({.pace = platform::ui::input::Gestures::Pace::RealTime,
                      .screensFolder = home.root() / "screens",
                      .pngEachScreen = options.pngScreens,
                      .say = say,
                      .echo = {},
                      .interrupted = [] { return KxaInput::signalled(); }});
    KxaInput input;
    int status = 0;
    bool commands = true;
    if (!options.user.empty()) {
        switch (kxaSignInThroughScreens(driver, input, *appDelegate->runLevelManager(),
                                        {.user = options.user, .password = password, .vfob = options.vfob}, say)) {
            case KxaSignInOutcome::SignedIn:
                platform::RunLoop::main().runUntil(
                    [&] { return userViewOnScreen(*appDelegate) != nullptr || input.quitRequested(); }, kUserViewSeconds);
                // The first gesture comes once the first screens are up and have settled (a
                // phone's first sign-in slides the menu in a moment after the start app).
                {
                    platform::ui::input::Settling settling;
                    platform::RunLoop::main().runUntil(
                        [&] {
                            const auto shown = std::dynamic_pointer_cast<F2UserViewController>(userViewOnScreen(*appDelegate));
                            return !shown || shown->hasLaunchedUserInterface() || input.quitRequested();
                        },
                        kUserViewSeconds);
                    if (const std::string still = settling.settle(platform::ui::input::Gestures::Pace::RealTime); !still.empty())
                        say("error: " + still);
                }
                break;
            case KxaSignInOutcome::Refused: status = 1; commands = false; break;
            case KxaSignInOutcome::NoAnswer: commands = false; break;
            case KxaSignInOutcome::Quit: commands = false; break;
        }
    }
    std::fill(password.begin(), password.end(), '\0');
    if (commands && !KxaInput::signalled()) {
        // The road up ends in the user view; it leaves the screen while the session is locked and
        // comes back, the same one, after the unlock.
        std::weak_ptr<platform::ui::ViewController> lastUserView;
        bool userViewShown = false;
        const auto noticeUserView = [&] {
            const auto shown = userViewOnScreen(*appDelegate);
            if (shown && !userViewShown) {
                const bool same = lastUserView.lock() == shown;
                say(std::string(same ? "back at the same user view" : "at the user view") + " (" +
                    platform::idiomName(platform::Device::current().idiom()) + ")");
                lastUserView = shown;
            }
            userViewShown = shown != nullptr;
        };
        noticeUserView();
        runKxaCommands(driver, input, noticeUserView);
    }

    // Alerts still on screen are closed with their cancel button, as the system does when the
    // application leaves the screen: an alert holds itself (and its owner) until it is dismissed.
    platform::ui::AlertView::cancelAll();
    application.terminate();
    reachability->stop();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Before any thread starts: SIGINT and SIGTERM then take the orderly end wherever they land.
    KxaInput::catchQuitSignals();
    platform::security::keepCryptoLibraryUntilExit();
    Options options;
    try {
        options = parseArguments(argc, argv);
    } catch (const UsageError& error) {
        std::cerr << "kxa: " << error.message << "\n" << kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    // The crash bookkeeping keeps its marker file in the device home: choose it first.
    platform::DeviceHome::use(platform::DeviceHome::resolveRoot(options.home));
    int status = app_main(argc, argv, [&](int, char**) { return run(options); });
    if (status == -1) status = stopAfterUncaughtException();
    // The application has stopped its session (every service, the transport and its thread); the
    // process's own threads end next: the queues run what they were given and their threads are
    // joined. Only then may the statics go, since no thread of ours is left to meet them gone.
    endTheThreads(status);
    return status;
}

// kxa: starts the application on the device layer and reports what it found; with a gateway and a
// user, signs in and runs the session until its input ends.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "app/KxaDiagnostics.h"
#include "app/KxaSession.h"
#include "app/driver/KxaDriver.h"
#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/network/Reachability.h"
#include "platform/security/CryptoLifetime.h"
#include "platform/security/FileKeychain.h"
#include "src/diagnostics/crash/F2AppCrashed.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/logging/StandardErrorLoggingProvider.h"
#include "src/startup/F2AppDelegate.h"
#include "src/startup/F2StartupComposition.h"
#include "src/transport/TarvoNotify/TarvoNotifyManager.h"
#include "src/diagnostics/screens/Crash/F2DeveloperApps.h"

namespace {

namespace fs = std::filesystem;

constexpr double kPushRegistrationTimeoutSeconds = 5.0;

constexpr const char* kUsage =
    "usage: kxa [--home PATH] [--idiom phone|pad] [--console-log] [--png-screens] [--developer] [--help]\n"
    "           [--gateway HOST:PORT --user NAME [--vfob CODE] [--ca-file FILE] [--upload-config FILE]]\n"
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
    "  --png-screens       a picture of each new screen in the home's screens/ folder\n"
    "  --help              this text\n"
    "\n"
    "Without --gateway kxa runs the application from its first screen; with it, kxa signs in and\n"
    "reports the session, its state changes and pushes as they come. Either way it is driven\n"
    "like the device from standard input: a person's gestures and the system's events, one a line\n"
    "(\"help\" lists them). Each screen change prints the new screen's id. End of input or \"quit\"\n"
    "logs off and leaves within a few seconds.\n"
    "\n"
    "The bundle is the folder \"resources\" beside the program, or $KXA_RESOURCES.\n";

struct Options {
    fs::path home;
    std::optional<platform::Device::Idiom> idiom;
    bool help = false;
    bool consoleLog = false;
    bool pngScreens = false;
    bool developer = false;
    std::string gateway;
    std::string user;
    std::string vfob;
    std::string caFile;
    std::string uploadConfig;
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

// The application delegate: notes the push service's answer and hands push events to the
// notification manager, which passes them to the signed-in user's registration.
class KxaDelegate : public platform::ApplicationDelegate {
public:
    void didRegisterForRemoteNotifications(const platform::Data& deviceToken) override {
        tokenLength = deviceToken.size();
        notifyManager.applicationDidRegisterForRemoteNotificationsWithDeviceToken(deviceToken);
    }
    void didFailToRegisterForRemoteNotifications(const platform::Error& error) override {
        registrationError = error.localizedDescription();
        notifyManager.applicationDidFailToRegisterForRemoteNotificationsWithError(error.localizedDescription());
    }
    void didReceiveRemoteNotification(const platform::Value& userInfo) override {
        notifyManager.applicationDidReceiveRemoteNotification(userInfo);
    }

    TarvoNotifyManager notifyManager;
    std::optional<std::size_t> tokenLength;
    std::optional<std::string> registrationError;
};

int fail(const std::string& message) {
    std::cerr << "kxa: " << message << "\n";
    return 1;
}

int run(const Options& options) {
    // The console configuration was named by the entry's preparation, before anything logged.
    if (options.consoleLog) StandardErrorLoggingProvider::install();
    F2DeveloperApps::setEnabled(options.developer);

    auto& home = platform::DeviceHome::use(platform::DeviceHome::resolveRoot(options.home));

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

    auto& application = platform::Application::shared();
    // Without a gateway the device runs the application itself, from its first screen; with one,
    // kxa signs in at the transport level until the sign-in screens can do it.
    const bool runsTheApplication = options.gateway.empty();
    auto delegate = std::make_shared<KxaDelegate>();
    std::shared_ptr<F2AppDelegate> appDelegate;
    if (runsTheApplication) {
        appDelegate = F2StartApplication();
    } else {
        application.setDelegate(delegate);
        application.launch();
        application.registerForRemoteNotifications();
        platform::RunLoop::main().runUntil([&] { return delegate->tokenLength || delegate->registrationError; },
                                           kPushRegistrationTimeoutSeconds);
        if (delegate->registrationError) {
            return fail("registration for remote notifications failed: " +
                        SafeDisplayText::sanitize(*delegate->registrationError));
        }
        if (!delegate->tokenLength) return fail("the push service gave no device token within 5 seconds");
    }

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
    // The token itself is a secret of the device: only its length is shown.
    if (delegate->tokenLength) line("push token:", std::to_string(*delegate->tokenLength) + " bytes");
    // The application makes its own diagnostics at its first run level; the transport-level
    // session needs them made here.
    auto diagnostics = runsTheApplication ? nullptr : kxaStartDiagnostics();

    int status = 0;
    if (runsTheApplication) {
        std::cout << "driving the application's screens (\"help\" lists the commands)\n" << std::flush;
        // Registration after launch, as the application asks for it; the token goes to the
        // application's notification manager.
        application.registerForRemoteNotifications();
        KxaDriver driver({.pace = platform::ui::input::Gestures::Pace::RealTime,
                          .screensFolder = home.root() / "screens",
                          .pngEachScreen = options.pngScreens,
                          .say = [](const std::string& text) { std::cout << text << "\n" << std::flush; },
                          .echo = {}});
        runKxaCommands(driver);
    } else {
        KxaSessionOptions session{options.gateway, options.user, kxaReadPassword(options.user), options.vfob,
                                  options.caFile, diagnostics, options.uploadConfig, home.root() / "screens",
                                  options.pngScreens};
        if (session.password.empty()) {
            application.terminate();
            reachability->stop();
            return fail("no password: set KXA_PASSWORD or run kxa on a terminal");
        }
        std::cout << std::flush;
        status = runKxaSession(session, delegate->notifyManager);
    }

    application.terminate();
    reachability->stop();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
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
    const int status = app_main(argc, argv, [&](int, char**) { return run(options); });
    if (status == -1) fail(F2AppCrashed::sharedInstance().crashInfo().reason());
    return status;
}

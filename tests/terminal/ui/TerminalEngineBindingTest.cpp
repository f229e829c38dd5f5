#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/remotedesktop/Settings.h"
#include "platform/network/Reachability.h"
#include "platform/remotedesktop/AppLauncher.h"
#include "platform/remotedesktop/EngineLoader.h"
#include "src/terminal/Session/EnginePlatform.h"
#include "src/terminal/Session/EngineSessionSharing.h"
#include "src/terminal/ui/App/F2CitrixLaunchController.h"
#include "src/terminal/ui/Session/CitrixApplicationDelegate.h"
#include "src/terminal/ui/Session/EngineBinding.h"
#include "src/terminal/ui/Session/ICAEngineBridge.h"
#include "src/terminal/ui/Session/KXACitrixSession.h"
#include "src/terminal/ui/Session/SessionViewController.h"
#include "tests/terminal/ui/TerminalFixture.h"

namespace terminal_test {
namespace {

namespace rd = platform::remotedesktop;

class TerminalEngineBindingTest : public TerminalFixture {
protected:
    void TearDown() override {
        ica_free_c_strings();
        TerminalFixture::TearDown();
    }

    // Runs the engine's load sequence over `file` on a loader whose connection does `connect`.
    struct Run {
        int status = -1;
        std::vector<std::string> trace;
        std::vector<std::string> virtualDrivers;
        std::optional<rd::EngineLoader::SessionInitParameters> session;
        std::optional<rd::EngineLoader::OpenParameters> open;
        std::vector<rd::EngineLoader::HostError> hostErrors;
        std::vector<std::string> dialogs;
        bool tableHeldWhileLoading = false;
        bool tableHeldAfter = true;
        bool polling = false;
        bool shutDown = false;
    };
    Run load(const std::string& file, std::function<void()> connect = [] {}) {
        Run run;
        EXPECT_EQ(ica_lines_to_c_strings(file), 0);
        rd::EngineLoader::ApplicationCallbacks callbacks;
        callbacks.hostErrorDialog = [&run](int number, int options, const char* text) {
            run.dialogs.push_back(std::to_string(number) + "/" + std::to_string(options) + "/" + (text ? text : "(null)"));
            return 0;
        };
        rd::EngineLoader loader(1024, 724, std::move(connect), callbacks);
        rd::EngineLoader::Current current(&loader);
        EXPECT_EQ(NCSbind_start(), 1);
        run.tableHeldWhileLoading = NCSbind_holdsModuleTable();
        run.status = NCSbind_connect();
        NCSbind_finish(run.status);
        run.tableHeldAfter = NCSbind_holdsModuleTable();
        run.trace = loader.trace();
        for (const auto& driver : loader.loadedDrivers())
            if (driver.kind == rd::EngineLoader::DriverKind::Virtual) run.virtualDrivers.push_back(driver.name);
        run.session = loader.sessionParameters();
        run.open = loader.openParameters();
        run.hostErrors = loader.hostErrors();
        run.polling = loader.polling();
        run.shutDown = loader.wasShutDown();
        return run;
    }

    static bool has(const std::vector<std::string>& trace, const std::string& entry) {
        return std::find(trace.begin(), trace.end(), entry) != trace.end();
    }
    // Whether `expected` appears in `trace` in this order (other entries between them).
    static bool inOrder(const std::vector<std::string>& trace, const std::vector<std::string>& expected) {
        auto at = trace.begin();
        for (const auto& entry : expected) {
            at = std::find(at, trace.end(), entry);
            if (at == trace.end()) return false;
            ++at;
        }
        return true;
    }
};

constexpr const char* kFile =
    "[WFClient]\r\nClientName=DESK01\r\n\r\n[Server]\r\nUseEUKS=1\r\nDesiredHRES=1280\r\nDesiredVRES=800\r\n\r\n[KestrolanDesktop]\r\n"
    "Address=desk.example:2598\r\n";

TEST_F(TerminalEngineBindingTest, TheStartUpLoadsTheBuiltInModulesOpensTheSessionAndConnectsThroughTheEngine) {
    const std::vector<std::string> names{"TCP", "Encrypt", "EncRC5", "RFrame", "ICA 3.0", "Thinwire3.0", "TWI", "Kestrolan",
                                         "Clipboard", "ClientDrive", "ClientAudio", "NRUDP", "NRHTTP", "ICACTL", "TUI"};
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kEngineBuiltinModuleCount));
    for (int i = 0; i < kEngineBuiltinModuleCount; ++i) {
        EXPECT_EQ(EngineBuiltinModules()[i].name, names[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(EngineBuiltinModules()[i].load);
    }

    const auto run = load(kFile);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(inOrder(run.trace, {"ICAEngLoad", "miSetProfilePointer", "ICAEngOpen", "RegisterHotKeys 504", "ICAEngSetInfo 10 504",
                                    "ICAEngInitSession 640x480", "ICAEngLoadPd TCP", "ICAEngLoadPd RFrame", "ICAEngLoadPd Encrypt",
                                    "ICAEngLoadWd ICA 3.0", "ICAEngLoadVd Thinwire3.0", "ICAEngLoadVd Kestrolan", "ncsConnecting desk.example:2598",
                                    "ICAEngConnect", "ModuleCall TCP info", "ncsConnected desk.example 0", "NCSPollInit ICA 3.0"}))
        << ::testing::PrintToString(run.trace);
    EXPECT_FALSE(has(run.trace, "ICAEngLoadPd Compress")) << "switched off in the transport's section";
    // Drivers the configuration switches on that are not built in fail by name; the load goes on.
    EXPECT_TRUE(inOrder(run.trace, {"failed ClientPrinter 1", "ICAEngLoadVd Clipboard", "failed SSPI 1", "ICAEngLoadVd TUI"}));
    EXPECT_EQ(run.virtualDrivers,
              (std::vector<std::string>{"Thinwire3.0", "ClientDrive", "ClientAudio", "Clipboard", "Kestrolan", "TWI", "ICACTL", "TUI"}));
    ASSERT_TRUE(run.open);
    EXPECT_EQ(run.open->version, 5);
    EXPECT_EQ(run.open->statusMessage, &rd::FakeUIStatusMsg);
    ASSERT_TRUE(run.session);
    EXPECT_EQ(run.session->version, 1);
    EXPECT_EQ(run.session->winstationSection, "ICA 3.0");
    EXPECT_EQ(run.session->maxWidth, 8000);
    EXPECT_EQ(run.session->maxHeight, 6000);
    // The file's sizes were made unknown for the engine: the fixed 640 x 480 unless the settings
    // ask for one.
    EXPECT_EQ(run.session->width, 640);
    EXPECT_EQ(run.session->height, 480);
    EXPECT_EQ(run.session->colorDepth, 6) << "the configuration's DesiredColor 4";
    EXPECT_EQ(run.session->displayMode, rd::Graph_getDisplayMode(nullptr));
    EXPECT_TRUE(run.tableHeldWhileLoading);
    EXPECT_FALSE(run.tableHeldAfter) << "the finish frees the copy";
    EXPECT_TRUE(run.polling);
    EXPECT_FALSE(run.shutDown);
    EXPECT_TRUE(run.hostErrors.empty());
    EXPECT_EQ(NCSbind_useEUKS(), 1);
    EXPECT_EQ(NCSbind_connectionState(), 0);
    EXPECT_FALSE(NCSbind_fullScreen());
}

TEST_F(TerminalEngineBindingTest, TheColourDepthAndTheDesiredSizeComeFromTheProfileAndTheSettings) {
    struct Case {
        const char* file;
        std::optional<std::pair<int, int>> settings;  // "settings_resolution_h" / "_v"
        int depth;
        int width;
        int height;
        bool full;
    };
    const std::string base = kFile;
    const std::string depth8 = base + "\r\n[Thinwire3.0]\r\nDesiredColor=8\r\n";
    const std::string depth4 = base + "\r\n[Thinwire3.0]\r\nDesiredColor=4\r\n";
    const std::string depth16 = base + "\r\n[Thinwire3.0]\r\nDesiredColor=16\r\n";
    const std::string full = "[WFClient]\r\n[Server]\r\nUseFullScreen=On\r\n[KestrolanDesktop]\r\nAddress=desk.example:2598\r\n";
    const Case cases[] = {
        {depth8.c_str(), std::nullopt, 7, 640, 480, false},
        {depth4.c_str(), std::nullopt, 6, 640, 480, false},
        {depth16.c_str(), std::nullopt, 4, 640, 480, false},
        {base.c_str(), std::pair{1280, 800}, 6, 1280, 800, false},
        {base.c_str(), std::pair{9000, 50}, 6, 8000, 80, false},
        // The device's shape: the pad in portrait, above the keyboard and its bar.
        {base.c_str(), std::pair{-2, -2}, 6, 768, 676, false},
        // Full screen takes the engine's screen: the session's desktop area.
        {full.c_str(), std::nullopt, 6, 1024, 724, true},
    };
    auto& defaults = platform::UserDefaults::standard();
    for (const auto& c : cases) {
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        if (c.settings) {
            defaults.set(rd::Settings::kResolutionHorizontalKey, platform::Value(static_cast<double>(c.settings->first)));
            defaults.set(rd::Settings::kResolutionVerticalKey, platform::Value(static_cast<double>(c.settings->second)));
        } else {
            defaults.remove(rd::Settings::kResolutionHorizontalKey);
            defaults.remove(rd::Settings::kResolutionVerticalKey);
        }
        const auto run = load(c.file);
        ASSERT_TRUE(run.session) << label;
        EXPECT_EQ(run.session->colorDepth, c.depth) << label;
        EXPECT_EQ(run.session->width, c.width) << label;
        EXPECT_EQ(run.session->height, c.height) << label;
        EXPECT_EQ(NCSbind_fullScreen(), c.full) << label;
    }
    defaults.remove(rd::Settings::kResolutionHorizontalKey);
    defaults.remove(rd::Settings::kResolutionVerticalKey);
}

TEST_F(TerminalEngineBindingTest, AConnectionThatFailsIsShutDownWithTheStateOfItsError) {
    struct Case {
        const char* error;
        int state;
    };
    for (const Case& c : {Case{"cannot connect to the session host", 2}, Case{"Browser", 3}}) {
        const std::string error = c.error;
        const auto run = load(kFile, [error] { throw std::runtime_error(error); });
        EXPECT_EQ(run.status, rd::EngineLoader::kStatusConnectFailed);
        EXPECT_EQ(NCSbind_connectionState(), c.state) << c.error;
        EXPECT_TRUE(has(run.trace, "failed TdInfo 5")) << "no transport information without a connection";
        EXPECT_TRUE(inOrder(run.trace, {"ICAEngConnect", "failed ICAEngDisconnect(hICAEng) 2", "ICAEngUnloadDrivers", "ModuleCall TUI 1 4",
                                        "ICAEngClose", "ICAEngUnload", "host_NCS_shutdown"}))
            << ::testing::PrintToString(run.trace);
        EXPECT_FALSE(has(run.trace, "NCSPollInit ICA 3.0"));
        EXPECT_TRUE(run.shutDown);
        EXPECT_FALSE(run.polling);
        EXPECT_FALSE(run.tableHeldAfter);
    }
}

TEST_F(TerminalEngineBindingTest, AFailedEncryptionDriverIsReportedToTheErrorDialogAndTheLoadGoesOn) {
    const auto run = load(std::string(kFile) + "\r\n[Encrypt]\r\nDriverName=EncXX\r\n");
    ASSERT_EQ(run.hostErrors.size(), 1u);
    EXPECT_EQ(run.hostErrors[0].number, 8);
    EXPECT_EQ(run.hostErrors[0].errorClass, 3);
    EXPECT_EQ(run.hostErrors[0].text, "EncXX");
    EXPECT_EQ(run.dialogs, std::vector<std::string>{"8/3/EncXX"});
    EXPECT_TRUE(inOrder(run.trace, {"ICAEngLoadPd EncXX", "failed Encrypt 1", "ICAEngLoadWd ICA 3.0", "ICAEngConnect"}));
    // A transport that cannot load is reported without a text.
    const auto noTransport = load(std::string(kFile) + "\r\n[TCP/IP]\r\nDriverName=UDP\r\n");
    EXPECT_EQ(noTransport.dialogs.front(), "1/1/(null)");
    EXPECT_TRUE(has(noTransport.trace, "failed ICAEngLoadPd 1"));
}

TEST_F(TerminalEngineBindingTest, TheErrorDialogKeepsTheTextWithItsNumberAndLeavesTheSessionOnBitZero) {
    std::vector<std::string> posted;
    auto observer = platform::NotificationCenter::defaultCenter().addObserver(
        SessionViewController::kHostErrorNotification, [&posted](const platform::Notification& n) {
            const auto text = std::static_pointer_cast<const std::string>(n.object);
            posted.push_back(text ? *text : "(none)");
        });
    struct Case {
        bool messages;
        const char* text;
        int options;
        std::optional<std::string> kept;
        std::vector<std::string> posted;
    };
    const Case cases[] = {
        {true, "Line dropped", 1, "Line dropped\nError Number: 5", {"Line dropped\nError Number: 5"}},
        {true, "Line dropped", 2, "Line dropped\nError Number: 5", {}},
        {true, nullptr, 3, std::nullopt, {"(none)"}},
        // Before the switch is on, nothing is kept.
        {false, "Line dropped", 1, std::nullopt, {"(none)"}},
    };
    for (const auto& c : cases) {
        ica_lines_to_c_strings(std::string(kFile));
        rd::EngineLoader loader(1024, 724, [] {}, {});
        rd::EngineLoader::Current current(&loader);
        NCSbind_start();  // a new session starts without an error text
        posted.clear();
        setEngineMessagesEnabled(c.messages);
        EXPECT_EQ(host_error_dialog(5, c.options, nullptr, c.text), 0);
        EXPECT_EQ(engineErrorText(), c.kept) << c.text << " " << c.options;
        harness_->pump();
        EXPECT_EQ(posted, c.posted) << c.text << " " << c.options;
    }
}

TEST_F(TerminalEngineBindingTest, TheSessionLoadsThroughTheBridgeAndAnEngineErrorLeavesItWithTheNumberedText) {
    setEngineMessagesEnabled(false);
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto session = startSession();
    ASSERT_TRUE(session);
    EXPECT_TRUE(engineMessagesEnabled()) << "the first session screen switches the engine's messages on";
    ASSERT_TRUE(runUntil([&] { return session->viewController()->isConnected(); }));
    auto* engine = rd::EngineLoader::current();
    ASSERT_TRUE(engine) << "the running session's engine";
    EXPECT_TRUE(engine->polling());
    const auto drivers = engine->loadedDrivers();
    EXPECT_TRUE(std::any_of(drivers.begin(), drivers.end(), [](const auto& d) { return d.name == "Kestrolan"; }));
    EXPECT_TRUE(has(engine->trace(), "ncsConnected localhost 0"));

    host_error_dialog(5, 1, nullptr, "Line dropped");
    EXPECT_EQ(ICAEngineBridge::global_error_string(), "Line dropped\nError Number: 5");
    ASSERT_TRUE(runUntil([&] { return !recorder_->ends.empty(); }));
    EXPECT_EQ(recorder_->ends, std::vector<std::string>{"Line dropped\nError Number: 5"});
    EXPECT_TRUE(runUntil([] { return !rd::EngineLoader::current(); })) << "the engine shut down";
    EXPECT_FALSE(engineErrorText()) << "cleared with the session";
}

// The session object hears "SessionFailedToConnect" from anyone: its text, else "Connection Error".
TEST_F(TerminalEngineBindingTest, TheSessionObjectReportsSessionFailedToConnectFromAnySender) {
    struct Case {
        std::shared_ptr<const std::string> object;
        std::string told;
    };
    const Case cases[] = {
        {nullptr, "Connection Error"},
        {std::make_shared<const std::string>(""), "Connection Error"},
        {std::make_shared<const std::string>("Your terminal session has expired."), "Your terminal session has expired."},
    };
    for (const auto& c : cases) {
        recorder_->ends.clear();
        auto session = KXACitrixSession::create("[WFClient]\r\n", false);
        session->setDelegate(recorder_);
        ASSERT_TRUE(CitrixGetApplicationDelegate().isLaunchInProgress());
        platform::NotificationCenter::defaultCenter().post(SessionViewController::kSessionFailedToConnectNotification, c.object);
        EXPECT_EQ(recorder_->ends, std::vector<std::string>{c.told});
        EXPECT_FALSE(CitrixGetApplicationDelegate().isLaunchInProgress());
        platform::NotificationCenter::defaultCenter().post(SessionViewController::kSessionFailedToConnectNotification, c.object);
        EXPECT_EQ(recorder_->ends.size(), 1u) << "told once";
    }
}

TEST_F(TerminalEngineBindingTest, AnEngineThatCannotConnectEndsTheLaunchWithItsErrorOrConnectionError) {
    const struct {
        const char* file;
        const char* told;
    } cases[] = {
        // Nothing listens on port 1: the engine's connection fails before any desktop.
        {"[WFClient]\r\n[KestrolanDesktop]\r\nAddress=localhost:1\r\nLogonTicket=T\r\n", "cannot connect to the session host"},
        // No address: the screen's own check.
        {"[WFClient]\r\n[KestrolanDesktop]\r\nLogonTicket=T\r\n", "Connection Error"},
    };
    for (const auto& c : cases) {
        recorder_->ends.clear();
        auto session = KXACitrixSession::create(c.file, false);
        session->setDelegate(recorder_);
        harness_->show(std::static_pointer_cast<platform::ui::ViewController>(session->viewController()));
        harness_->advance(SessionViewController::kStartDelay);
        ASSERT_TRUE(runUntil([&] { return !recorder_->ends.empty(); })) << c.file;
        EXPECT_EQ(recorder_->ends, std::vector<std::string>{c.told}) << c.file;
        EXPECT_FALSE(CitrixGetApplicationDelegate().isLaunchInProgress()) << c.file;
        harness_->pump();
        EXPECT_EQ(recorder_->ends.size(), 1u);
    }
}

// With a session up, the kit's launcher offers a seamless application to the running session
// first; only one that does not go in is launched as a session of its own.
TEST_F(TerminalEngineBindingTest, TheKitsLauncherOffersASeamlessApplicationToTheRunningSession) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    platform::Reachability::setSimulatedStatus(platform::Reachability::Status::Mobile);  // the launch waits at its warning
    auto launch = F2CitrixLaunchController::create(context_);
    harness_->show(launch);
    const std::string seamless = "[WFClient]\r\n[Notepad]\r\nInitialProgram=#Notepad\r\nTWIMode=On\r\n";
    const std::string desktop = "[WFClient]\r\n[Notepad]\r\nInitialProgram=#Notepad\r\nTWIMode=Off\r\n";
    struct Case {
        const std::string* file;
        int sharedAnswer;  // what the running session answers the sharing request
        bool wentIn;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {&seamless, 42, true, {"#Notepad"}},
        {&seamless, 0, false, {"#Notepad"}},
        {&desktop, 42, false, {}},
    };
    for (const auto& c : cases) {
        launch->launchSession(KXACitrixSession::create("[WFClient]\r\n", false));
        const auto running = launch->citrixSession();
        ASSERT_TRUE(rd::AppLauncher::shared().hasSessionViewController());
        // The handler runs on a global queue.
        std::mutex askedMutex;
        std::vector<std::string> asked;
        const auto askedNow = [&] {
            std::lock_guard lock(askedMutex);
            return asked;
        };
        SessionSharingOperations kit;
        kit.considerSessionSharing = [] { return 0; };
        kit.sharingRequestHandler = [&](const std::string& program, const std::string&) {
            std::lock_guard lock(askedMutex);
            asked.push_back(program);
            return 0;
        };
        kit.waitForSeamlessSessionLaunch = [answer = c.sharedAnswer] { return answer; };
        SharingInstallKitOperations(kit);
        ASSERT_TRUE(rd::AppLauncher::shared().launchICASession(*c.file, true));
        ASSERT_TRUE(runUntil([&] { return c.wentIn ? askedNow().size() == 1 : launch->citrixSession() != running; })) << *c.file;
        harness_->pump();
        EXPECT_EQ(askedNow(), c.asked) << *c.file;
        EXPECT_EQ(launch->citrixSession() == running, c.wentIn) << *c.file;
        SharingInstallKitOperations({});
    }
    platform::Reachability::setSimulatedStatus(std::nullopt);
}

}  // namespace
}  // namespace terminal_test

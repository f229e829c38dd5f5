// The application delegate without a gateway: the launch, the routing of remote notifications and
// fetches, the settings defaults and the first-run defaults.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/app/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keychain.h"
#include "platform/security/MemoryKeychain.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "src/shell/ModalControl/F2ModalControl.h"
#include "src/startup/Auth/F2RunLevelAuthLogin.h"
#include "src/startup/F2AppDelegate.h"
#include "src/startup/F2StartupComposition.h"
#include "src/startup/Root/F2RootViewController.h"
#include "src/startup/Root/F2RunLevelRootService.h"
#include "src/startup/Root/F2RunLevelRootView.h"
#include "src/startup/RunLevel/F2RunLevelManager.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/transport/TarvoNotify/TarvoNotifyManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/uihelpers/Utility/KXConsoleConfigObserver.h"
#include "testing/support/TempDir.h"

namespace {

// Runs each case against a fresh temporary home, an in-memory keychain and a virtual clock, so
// stored defaults, secrets and time belong to the case alone. Cases that need a running
// application call launch(), which creates a delegate, gives it to the shared Application and
// launches it; they then drive the delegate directly or turn the main run loop, on which the later
// run levels are built. The shared Application and the main run loop outlive a case, so TearDown
// unwinds the levels while the delegate still exists, and both ends of the fixture reset the
// application.
class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The home comes first, so that nothing later in the case touches the defaults of the case
        // before it.
        platform::DeviceHome::use(dir_.path() / "home");
        platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
        platform::Clock::useVirtual(platform::Date{1'700'000'000});
        platform::Application::resetForTesting();
    }
    void TearDown() override {
        // Cases that never launch have no delegate and nothing to unwind.
        if (delegate_ && delegate_->runLevelManager()) {
            bool done = false;
            // The pop finishes on the run loop, not within this call, so the loop is run until the
            // callback sets the flag. The delegate's own run level stays; the levels pushed above
            // it go.
            delegate_->runLevelManager()->popToLevel(delegate_->runLevel(), [&] { done = true; });
            platform::RunLoop::main().runUntil([&] { return done; }, 10);
        }
        delegate_.reset();
        platform::Application::resetForTesting();
    }

    // The delegate has to be set before the launch, or the launch would not reach it. The options
    // default to a null value, a launch without any cause such as a notification.
    void launch(platform::Value options = {}) {
        delegate_ = F2AppDelegate::create(std::make_shared<F2StartupSlots>());
        platform::Application::shared().setDelegate(delegate_);
        platform::Application::shared().launch(std::move(options));
    }
    // Usable only after launch(), as it goes through the delegate's run level.
    std::shared_ptr<TarvoNotifyManager> notify() { return delegate_->runLevel()->notifyManager(); }

    testing_support::TempDir dir_;
    std::shared_ptr<F2AppDelegate> delegate_;
};

// The two sources are told apart by category: AC has no override and keeps the bundle's level, so
// WARN is on and DEBUG off, while the stored override opens LOG down to DEBUG. The override has to
// be stored before app_prepare() runs, which is when it is read.
TEST_F(AppDelegateTest, PreparingTheProcessLogsByTheBundlesConfigurationAndTheOverrideStoredLastTime) {
    platform::UserDefaults::standard().set(
        KXConsoleConfigObserver::kConsoleConfigKey,
        platform::Value::dictionary({{"LOG", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
    kxConsole_resetForTesting();
    app_prepare();
    EXPECT_TRUE(kxConsole_isEnabled(KXConsoleCategory::AC, LogLevelType::WARN)) << "the bundle's configuration";
    EXPECT_FALSE(kxConsole_isEnabled(KXConsoleCategory::AC, LogLevelType::DEBUG));
    EXPECT_TRUE(kxConsole_isEnabled(KXConsoleCategory::LOG, LogLevelType::DEBUG)) << "the stored override";
    EXPECT_EQ(platform::UserDefaults::standard().object("F2NeoClassiciPad"), platform::Value(false))
        << "a first start stores NO";
    // The console's configuration is shared by the whole process; without this, LOG would stay at
    // DEBUG for later cases.
    kxConsole_resetForTesting();
}

TEST_F(AppDelegateTest, LaunchShowsTheRootControllerAndWalksTheLevelsAfterwards) {
    setupDefaultValues();
    auto& defaults = platform::UserDefaults::standard();
    EXPECT_EQ(defaults.object("F2NeoClassiciPad"), platform::Value(false)) << "a first start stores NO";
    // True is the opposite of the first-start value, so a second call that overwrote stored values
    // would show.
    defaults.set("F2NeoClassiciPad", true);
    setupDefaultValues();
    EXPECT_TRUE(defaults.boolValue("F2NeoClassiciPad")) << "a stored value stays";

    const auto launchNotification = platform::Value::dictionary({{"command", "MSG1 /ID 123"}});
    launch(platform::Value::dictionary({{F2AppDelegate::kLaunchRemoteNotificationKey, launchNotification}}));
    ASSERT_TRUE(delegate_->window());
    EXPECT_EQ(delegate_->rootViewController(), delegate_->runLevel()->rootViewController());
    ASSERT_TRUE(notify()->launchNotification());
    EXPECT_EQ(platform::Application::shared().minimumBackgroundFetchInterval(),
              platform::Application::kBackgroundFetchIntervalMinimum)
        << "no stored interval: the minimum";
    // The next level was only queued during the launch.
    EXPECT_EQ(delegate_->runLevelManager()->levels().size(), 1u);
    // Turning the loop lets the queued levels run until the login level exists, for at most ten
    // seconds.
    EXPECT_TRUE(platform::RunLoop::main().runUntil(
        [&] { return delegate_->runLevelManager()->find<F2RunLevelAuthLogin>() != nullptr; }, 10));
    EXPECT_TRUE(F2AppDelegate::appDelegate() == delegate_);
}

// A picker slides up in the application's window, not in the window of an alert that is key.
TEST_F(AppDelegateTest, ModalControlsSlideUpInTheApplicationWindow) {
    launch();
    auto alertWindow = platform::ui::Window::create(platform::ui::Screen::main().bounds());
    alertWindow->makeKeyAndVisible();
    // Without the alert's window being key, the check below would also pass for a panel that
    // simply went to the key window.
    ASSERT_EQ(platform::ui::Window::keyWindow(), alertWindow);
    auto picker = platform::ui::View::create({0, 0, 320, 216});
    auto panel = F2ModalControl::presentControl(picker, false);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->superview(), std::static_pointer_cast<platform::ui::View>(delegate_->window()));
    panel->dismissAnimated(false);
    // The panel may leave its superview only when the loop turns, even without animation.
    platform::RunLoop::main().runUntil([&] { return !panel->superview(); }, 5);
    alertWindow->setHidden(true);
}

// With content-available 1 the completion is held by the fetch handler and comes after its 28
// seconds; with 0, or without the key, it is called before didReceiveRemoteNotification returns.
// Both ways report NewData, so only the timing tells them apart.
TEST_F(AppDelegateTest, RemoteNotificationsGoToTheFetchHandlerOnlyWithContentAvailable) {
    launch();
    const struct {
        platform::Value aps;
        bool waitsForFetch;
    } cases[] = {
        {platform::Value::dictionary({{"content-available", 1}}), true},
        {platform::Value::dictionary({{"content-available", 0}}), false},
        {platform::Value::dictionary({{"alert", "hello"}}), false},
    };
    for (const auto& c : cases) {
        std::optional<platform::FetchResult> result;
        delegate_->didReceiveRemoteNotification(platform::Value::dictionary({{"aps", c.aps}}),
                                                [&](platform::FetchResult r) { result = r; });
        EXPECT_EQ(result.has_value(), !c.waitsForFetch) << c.aps.description();
        if (c.waitsForFetch) {
            // Just past the 28 second wait, on the virtual clock, so no real time is spent and no
            // fetch is left over for the next case.
            platform::RunLoop::main().advance(28.5);
            ASSERT_TRUE(result);
        }
        EXPECT_EQ(*result, platform::FetchResult::NewData);
    }
}

// Of the four entries, "fresh" has a default and no stored value and takes true, "kept" already
// holds false and keeps it, and the two incomplete entries, one without a default and one without
// a key, store nothing.
TEST_F(AppDelegateTest, SettingsDefaultsFillOnlyKeysWithoutAValue) {
    const auto resources = dir_.path() / "resources";
    std::filesystem::create_directories(resources / "Settings.bundle");
    std::ofstream(resources / "Settings.bundle" / "Root.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>PreferenceSpecifiers</key><array>
<dict><key>Key</key><string>fresh</string><key>DefaultValue</key><true/></dict>
<dict><key>Key</key><string>kept</string><key>DefaultValue</key><true/></dict>
<dict><key>Key</key><string>noDefault</string></dict>
<dict><key>DefaultValue</key><string>noKey</string></dict>
</array></dict></plist>)";
    // The main bundle is process-wide, so its path is put back as soon as the settings have been
    // read.
    const auto previous = platform::Bundle::main().path();
    platform::Bundle::setMain(resources);
    auto& defaults = platform::UserDefaults::standard();
    defaults.set("kept", false);
    F2RunLevelRootService::ensureUserDefaultsAreLoaded();
    platform::Bundle::setMain(previous);
    EXPECT_TRUE(defaults.boolValue("fresh"));
    EXPECT_FALSE(defaults.boolValue("kept"));
    EXPECT_TRUE(defaults.object("noDefault").isNull());
    // An entry without a key stores its value under no key at all.
    EXPECT_TRUE(defaults.object("").isNull());
    // Looks through every stored pair, as the keyless default might have landed under some
    // unexpected key.
    for (const auto& [key, value] : defaults.dictionaryRepresentation())
        EXPECT_NE(value, platform::Value("noKey")) << "stored under \"" << key << "\"";

    // "TarvoPrefEnabled" is registered, never stored: the file has none, and a value set and
    // removed again leaves the registered "YES".
    EXPECT_EQ(defaults.string("TarvoPrefEnabled"), "YES");
    // Writes the defaults out, so that the file can be compared with what lookups answer: a
    // registered value answers a lookup but has no entry in the file.
    ASSERT_TRUE(defaults.synchronize());
    const auto stored = platform::PropertyList::tryReadFile(defaults.path());
    ASSERT_TRUE(stored && stored->isDictionary());
    EXPECT_TRUE(stored->find("TarvoPrefEnabled") == nullptr);
    EXPECT_TRUE(stored->find("fresh") != nullptr) << "the settings defaults are stored";
    defaults.set("TarvoPrefEnabled", "NO");
    EXPECT_EQ(defaults.string("TarvoPrefEnabled"), "NO");
    defaults.remove("TarvoPrefEnabled");
    EXPECT_EQ(defaults.string("TarvoPrefEnabled"), "YES");
}

}  // namespace

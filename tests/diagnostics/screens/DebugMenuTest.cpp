#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "src/diagnostics/autolog/F2AutoLogging.h"
#include "src/diagnostics/screens/Debug/F2DebugAction.h"
#include "src/diagnostics/screens/Debug/F2DebugPreferenceReset.h"
#include "src/diagnostics/screens/Debug/F2DebugViewController.h"
#include "src/foundation/kxcpplib/Base64.h"
#include "src/foundation/logging/Diagnostics.h"
#include "src/foundation/logging/KXLog.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2MessageDialogInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2MessageDialog/F2MessageDialogView.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "testing/harness/ScreenHarness.h"

using platform::ui::AlertView;
using Step = F2DebugPreferenceReset::Step;
using Texts = std::vector<std::string>;

namespace {

struct Messages : F2MessageDialogInterface {
    void displayMessage(const std::string& message, int durationKind) override {
        EXPECT_EQ(durationKind, kDurationShort);
        shown.push_back(message);
    }
    Texts shown;
};

struct Menu {
    Menu() {
        transport->setLoggedInUsername("ALICE");
        context = F2UserContext::create({.transport = transport});
        context->interfaceManager()->registerProvider<F2MessageDialogInterface>(messages);
        screen = F2DebugViewController::initWithUserContext(context);
        harness.show(screen);
        F2DebugViewController::setProcessExit([this](int status) { exitStatus = status; });
    }
    ~Menu() {
        F2DebugViewController::setProcessExit({});
        // Alerts hold themselves until dismissed: close them so that they let go.
        AlertView::cancelAll();
        harness.advance(1);
    }
    // Taps the row of that title, as a person does; the row does not stay selected.
    void choose(const std::string& title) {
        const auto& actions = screen->actions();
        for (std::size_t row = 0; row < actions.size(); ++row) {
            if (actions[row]->title() != title) continue;
            screen->table()->tapRow(platform::ui::IndexPath{0, row});
            EXPECT_FALSE(screen->table()->indexPathForSelectedRow()) << title;
            return;
        }
        FAIL() << "no row " << title;
    }
    std::shared_ptr<AlertView> topAlert() const {
        auto alerts = AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
    static Texts buttons(const AlertView& alert) {
        Texts out;
        for (long i = 0; i < alert.numberOfButtons(); ++i) out.push_back(alert.buttonTitleAtIndex(i));
        return out;
    }

    testing_support::ScreenHarness harness;
    std::shared_ptr<TarvoTransport> transport = TarvoTransport::create(nullptr, false);
    std::shared_ptr<Messages> messages = std::make_shared<Messages>();
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<F2DebugViewController> screen;
    std::optional<int> exitStatus;
};

}  // namespace

TEST(DebugMenuTest, ListsTheActionsInOrderAndShowsThemInItsTable) {
    Menu menu;
    const Texts expected = {"Reset widget config and exit",
                            "Reset all NEW TarvoPref preferences for current user and this device",
                            "Reset saved searches",
                            "Reset ALL TarvoPref preferences for current user, and wipe local KVS",
                            "Grid debug",
                            "New Grid debug",
                            "Start auto download",
                            "Logs Test 1",
                            "Logs Test 2",
                            "Test AutoLogging",
                            "GV: Fill Available Space",
                            "GV: Performance Test",
                            "Upload Test (Using appid wrappers)",
                            "Upload Test (Using file wrappers)",
                            "Pause current upload",
                            "Resume current upload",
                            "Resume persisted uploads",
                            "Toogle Alert Catcher developer mode"};
    Texts titles, shown;
    for (const auto& action : menu.screen->actions()) titles.push_back(action->title());
    EXPECT_EQ(titles, expected);
    auto& table = *menu.screen->table();
    for (std::size_t row = 0; row < menu.screen->numberOfRows(table, 0); ++row) {
        shown.push_back(menu.screen->cellForRow(table, platform::ui::IndexPath{0, row})->textLabel()->text());
    }
    EXPECT_EQ(shown, expected);
    menu.harness.savePng("debug-menu");

    // A test screen nobody registered says so instead of opening.
    menu.choose("GV: Performance Test");
    auto alert = menu.topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), F2DebugViewController::kPerformanceClass);
    EXPECT_EQ(alert->message(), "Not available in this build");
}

TEST(DebugMenuTest, PreferenceResetsTreatEachMirrorFormByItsName) {
    const std::vector<KXATarvoPrefPreferenceKeyPair> keys = {
        {"F2KVS.Watch", false}, {"F2KVS-iPad.Watch", true}, {"F2KVS-iPad", true}, {"news.sources", false}, {"F2KVS-iPhone.Home", true}};
    auto remove = [](const char* context) { return Step{Step::Kind::RemoveContext, context, {}}; };
    auto erase = [&](std::size_t i) { return Step{Step::Kind::DeletePreference, {}, keys[i]}; };
    // This device: the older shared mirror goes like any preference; the device mirrors keep their
    // preference and lose their local context; a nameless mirror is left alone.
    EXPECT_EQ(F2DebugPreferenceReset::userAndDeviceSteps(keys),
              (std::vector<Step>{erase(0), remove("Watch"), erase(3), remove("Home")}));
    // Every mirror: contexts removed and preferences deleted; other preferences untouched.
    EXPECT_EQ(F2DebugPreferenceReset::allMirrorSteps(keys),
              (std::vector<Step>{remove("Watch"), erase(0), remove("Watch"), erase(1), erase(2), remove("Home"), erase(4)}));
    EXPECT_TRUE(F2DebugPreferenceReset::allMirrorSteps({{"news.sources", false}}).empty());
}

TEST(DebugMenuTest, DeletingPreferencesAsksForTheUserNameAndEndsTheProcessAfterTheSyncWait) {
    Menu menu;
    menu.choose("Reset all NEW TarvoPref preferences for current user and this device");
    auto first = menu.topAlert();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->title(), "Let's make sure you know what you're doing...");
    EXPECT_EQ(Menu::buttons(*first), (Texts{"Continue", "Cancel"}));
    first->clickButtonAtIndex(0);
    ASSERT_TRUE(menu.harness.advanceUntil([&] { return menu.screen->deleteTarvoPrefsAlertFinal() != nullptr; }));

    auto& second = *menu.screen->deleteTarvoPrefsAlertFinal();
    EXPECT_EQ(second.title(), "To delete, type in your username...");
    EXPECT_EQ(Menu::buttons(second), (Texts{"Cancel", "Delete Prefs"}));
    struct Case {
        const char* typed;
        bool enabled;
    };
    for (const Case& c : {Case{"alice", true}, Case{"ALICE", true}, Case{"alic", false}, Case{"", false}, Case{"bob", false}}) {
        SCOPED_TRACE(c.typed);
        second.textFieldAtIndex(0)->setText(c.typed);
        EXPECT_EQ(menu.screen->alertViewShouldEnableFirstOtherButton(second), c.enabled);
    }
    second.textFieldAtIndex(0)->setText("alice");
    second.clickButtonAtIndex(1);
    EXPECT_TRUE(menu.screen->haveDeletedAllPrefs());
    menu.harness.advance(F2DebugViewController::kSyncWait - 1);
    EXPECT_FALSE(menu.exitStatus);
    menu.harness.advance(2);
    EXPECT_EQ(menu.exitStatus, 1);
}

TEST(DebugMenuTest, LocalResetsShowTheirStatusAndOnlyTheWidgetResetExits) {
    {
        Menu menu;
        menu.choose("Reset saved searches");
        auto alert = menu.topAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message(), "Removing saved searches...");
        menu.harness.advance(F2DebugViewController::kExitDelay + 1);
        EXPECT_FALSE(alert->isVisible());
        EXPECT_FALSE(menu.exitStatus);
    }
    Menu menu;
    menu.choose("Reset widget config and exit");
    ASSERT_TRUE(menu.topAlert());
    EXPECT_EQ(menu.topAlert()->message(), "Removing all widget data...");
    menu.harness.advance(F2DebugViewController::kExitDelay - 1);
    EXPECT_FALSE(menu.exitStatus);
    menu.harness.advance(2);
    EXPECT_EQ(menu.exitStatus, 1);
}

TEST(DebugMenuTest, UploadTestsReportThroughMessagesAndAlerts) {
    Menu menu;
    menu.choose("Pause current upload");
    menu.choose("Resume current upload");
    EXPECT_EQ(menu.messages->shown, (Texts{"No upload present", "No upload present"}));

    auto callbacks = menu.screen->uploadCallbacks(true);
    callbacks.progress(200, 50, platform::Date{});
    EXPECT_EQ(menu.messages->shown.back(), "50 of 200");
    // An error without a request offers nothing to retry.
    callbacks.error(1, nullptr, nullptr, 7);
    ASSERT_TRUE(menu.harness.advanceUntil([&] { return menu.topAlert() != nullptr; }));
    EXPECT_EQ(menu.topAlert()->title(), "Failure");
    EXPECT_EQ(menu.topAlert()->message(), "Error: 7, 0");
    EXPECT_EQ(Menu::buttons(*menu.topAlert()), (Texts{"OK"}));

    // The echo request: a MIME entity whose base64 body decodes to readable text.
    auto echo = platform::JsonSerialization::parse(F2DebugViewController::echoRequestText())["EchoRequest"];
    EXPECT_EQ(echo["testRequestInt"].intValue(), 42);
    const std::string header = "MIME-Version: 1.0\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    auto entity = echo["testRequestString"].stringValue();
    ASSERT_EQ(entity.compare(0, header.size(), header), 0);
    auto body = Kestrolan::Base64::decode(entity.substr(header.size()));
    EXPECT_FALSE(body.empty());
}

TEST(DebugMenuTest, TheDirectLogTestWritesTenThousandLinesToTheGeneralLog) {
    struct Recorder : Diagnostics {
        void logGeneral(LogLevelType level, const std::string& line) override {
            std::lock_guard lock(mutex);
            if (level == LogLevelType::INFO) lines.push_back(line);
        }
        void logTransport(const std::string&) override {}
        std::mutex mutex;
        Texts lines;
    };
    auto recorder = std::make_shared<Recorder>();
    auto previous = KXLog::diagnosticsProvider();
    KXLog::setDiagnosticsProvider(recorder);
    {
        Menu menu;
        menu.choose("Logs Test 2");
    }
    KXLog::setDiagnosticsProvider(previous);
    ASSERT_EQ(recorder->lines.size(), 10000u);
    EXPECT_EQ(recorder->lines.front(),
              "This needs to be a long line, definitely longer than this, and maybe a bit longer than that, sequence: 0");
    EXPECT_EQ(recorder->lines.back().substr(recorder->lines.back().rfind(' ') + 1), "9999");
}

// The self-test needs no engine: before the user's rules have one (or without synced preferences)
// it still runs its cases and says how many failed.
TEST(DebugMenuTest, TheAutoLoggingSelfTestRunsWithoutAnEngine) {
    Menu menu;
    ASSERT_FALSE(F2AutoLogging::sharedInstance());
    testing::internal::CaptureStderr();
    menu.choose("Test AutoLogging");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("AutoLogging Test: 0 failed.\n"), std::string::npos) << said;
}

TEST(DebugMenuTest, ShortResultsShowInTheMessageDialogOfTheUserContext) {
    testing_support::ScreenHarness harness;
    auto context = F2UserContext::create({});
    auto screen = F2DebugViewController::initWithUserContext(context);
    harness.show(screen);
    auto choose = [&](const std::string& title) {
        const auto& actions = screen->actions();
        for (std::size_t row = 0; row < actions.size(); ++row) {
            if (actions[row]->title() == title) return screen->didSelect(*screen->table(), platform::ui::IndexPath{0, row});
        }
        FAIL() << "no row " << title;
    };
    choose("Pause current upload");
    auto label = harness.require(testing_support::ViewQuery::text("No upload present"));
    auto panel = label->superview();
    ASSERT_TRUE(std::dynamic_pointer_cast<F2MessageDialogView>(panel));
    EXPECT_EQ(panel->superview(), std::static_pointer_cast<platform::ui::View>(harness.keyWindow()));
}

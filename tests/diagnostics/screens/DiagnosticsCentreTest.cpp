#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keychain.h"
#include "platform/security/KeychainItem.h"
#include "platform/app/Device.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextView.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/logs/F2DiagnosticsManager.h"
#include "src/diagnostics/screens/DiagnosticsCenterController.h"
#include "src/diagnostics/screens/DiagnosticsCenterGestureRecognizerDelegate.h"
#include "src/diagnostics/screens/F2DiagnosticsCenterViewController.h"
#include "src/diagnostics/screens/F2DiagnosticsLogViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/uihelpers/TextViews/F2CopyableUITableViewCell.h"
#include "testing/harness/ScreenHarness.h"

using platform::ui::IndexPath;
using Texts = std::vector<std::string>;

namespace {

struct Centre {
    explicit Centre(std::int64_t firm = 7, platform::Device::Idiom idiom = platform::Device::Idiom::Phone)
        : harness(idiom == platform::Device::Idiom::Pad ? testing_support::ScreenHarness::Options::pad()
                                                        : testing_support::ScreenHarness::Options::phone()) {
        platform::UserDefaults::standard().set("firmIdKey", platform::Value(firm));
        provider = std::make_shared<DiagnosticsProvider>(DiagnosticsProvider::DeviceStrings{"1.2", "KXA iPhone", "Model X", "OS 12"});
        context = F2UserContext::create({.diagnosticsManager = F2DiagnosticsManager::createWithProvider(provider)});
        screen = F2DiagnosticsCenterViewController::initWithUserContext(context);
        navigation = platform::ui::NavigationController::create(screen);
        harness.show(navigation);
    }
    // Every section as "HEADER: row, row".
    Texts sections() {
        Texts out;
        auto model = screen->controller()->model();
        auto& table = *screen->tableView();
        for (std::size_t s = 0; s < model->numberOfSections(table); ++s) {
            std::string line = model->titleForHeader(table, s).value_or("") + ":";
            for (std::size_t r = 0; r < model->numberOfRows(table, s); ++r) {
                auto position = model->positionFor(IndexPath{s, r});
                line += " " + (position.kind == DiagnosticsCenterModel::Position::Info ? model->infoToDisplay()[position.index].value()
                               : position.kind == DiagnosticsCenterModel::Position::Log ? position.text
                                                                                        : model->actionsToDisplay()[position.index].title());
            }
            out.push_back(line);
        }
        return out;
    }

    testing_support::ScreenHarness harness;
    std::shared_ptr<DiagnosticsProvider> provider;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<F2DiagnosticsCenterViewController> screen;
    std::shared_ptr<platform::ui::NavigationController> navigation;
};

}  // namespace

// Without files: the information, the transport category's "Real Time Log" and the actions; the
// internal firm also gets the V-Fob reset.
TEST(DiagnosticsCentreTest, SectionsWithoutFilesAndActionsByFirm) {
    {
        Centre c;
        EXPECT_EQ(c.screen->title(), "Diagnostics");
        EXPECT_EQ(c.screen->tableView()->separatorColor(), platform::ui::Color::black());
        EXPECT_EQ(c.screen->tableView()->indicatorStyle(), platform::ui::ScrollViewIndicatorStyle::White);
        EXPECT_EQ(c.sections(), (Texts{"Device Id: ", "Device Model: Model X", "OS Name and Version: OS 12", "Application Version: 1.2",
                                       "Transport Logs: Real Time Log", "Diagnostic Actions: Remove Persistent Data"}));
    }
    Centre internal(9001);
    internal.harness.savePng("diagnostics-centre");
    EXPECT_EQ(internal.sections().back(), "Diagnostic Actions: Remove Persistent Data Remove V-Fob Auth Data");
}

// "Remove V-Fob Auth Data" clears the check's whole state, its stored policy included, so that the
// next connection asks the server again.
TEST(DiagnosticsCentreTest, RemovingVFobDataClearsTheChecksStoredPolicy) {
    const char* keys[] = {"F2VFobAuthCheck-VFobPrompting", "F2VFobAuthCheck-VFob", "F2VFobAuthCheck-VFobDialog",
                          "F2VFobAuthCheck-TarvodFPing", "F2VFobAuthCheck-TarvodPing", "F2VFobAuthCheck-TarvodInterval",
                          "F2VFobAuthCheck-TarvodPromptInterval", "F2VFobAuthCheck-TarvodDeadlineInterval"};
    Centre internal(9001);
    auto& defaults = platform::UserDefaults::standard();
    for (const char* key : keys) defaults.set(key, platform::Value(std::int64_t{1}));
    internal.harness.pump();
    internal.harness.tap("Remove V-Fob Auth Data");
    internal.harness.tapAlertButton("Continue");
    internal.harness.tapAlertButton("OK");
    for (const char* key : keys) EXPECT_TRUE(defaults.object(key).isNull()) << key;
}

// A long press on an information row offers "Copy" at that row and shows it as the one selected
// row; "Copy" puts its value on the pasteboard. A log row's press does nothing of the kind.
TEST(DiagnosticsCentreTest, ALongPressedInformationRowOffersCopy) {
    Centre c;
    c.harness.pump();
    auto& table = *c.screen->tableView();
    auto model = std::dynamic_pointer_cast<F2CopyableUITableViewCell>(table.cellForRow(IndexPath{1, 0}));
    auto system = std::dynamic_pointer_cast<F2CopyableUITableViewCell>(table.cellForRow(IndexPath{2, 0}));
    ASSERT_TRUE(model && system);
    auto& menu = platform::ui::MenuController::shared();

    c.harness.longPress(model);
    EXPECT_TRUE(menu.isMenuVisible());
    EXPECT_EQ(menu.visibleItemTitles(), Texts{"Copy"});
    EXPECT_EQ(menu.targetView(), model->superview());
    EXPECT_EQ(menu.targetRect(), model->frame());
    EXPECT_TRUE(model->isFirstResponder());
    EXPECT_TRUE(model->isSelected());

    c.harness.longPress(system);
    EXPECT_TRUE(system->isSelected());
    EXPECT_FALSE(model->isSelected()) << "only the row pressed last shows selected";
    EXPECT_EQ(c.screen->controller()->gestureRecognizerDelegate()->selectedCells().size(), 1u);

    ASSERT_TRUE(menu.performItem("Copy"));
    EXPECT_EQ(platform::ui::Pasteboard::general()->string(), "OS 12");
    EXPECT_FALSE(menu.isMenuVisible());
    EXPECT_FALSE(system->isSelected()) << "the row is deselected when the menu goes";

    // A log row (a cell may be reused from an information row) has no live long press.
    auto logRow = table.cellForRow(IndexPath{4, 0});
    ASSERT_TRUE(logRow);
    for (const auto& recognizer : logRow->gestureRecognizers()) {
        if (std::dynamic_pointer_cast<platform::ui::LongPressGestureRecognizer>(recognizer)) {
            EXPECT_FALSE(recognizer->isEnabled()) << "a log row offers no copy menu";
        }
    }
    menu.resetForTesting();
}

// A general log file gets its section; tapping it opens the viewer, which follows that file only
// and says so when the file is gone.
TEST(DiagnosticsCentreTest, FileRowsOpenTheViewerWhichReloadsOnlyForItsFile) {
    Centre c;
    c.provider->log(DiagnosticsProvider::General, LogLevelType::INFO, "first line");
    c.provider->flush();
    c.harness.runUntil([&] { return c.sections().size() == 7; });
    auto rows = c.screen->controller()->model()->logListForCategory(DiagnosticsProvider::General);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(c.sections()[5], "General Logs: " + rows[0]);

    c.screen->tableView()->tapRow(IndexPath{5, 0});
    c.harness.pump();
    auto viewer = std::dynamic_pointer_cast<F2DiagnosticsLogViewController>(c.navigation->topViewController());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->title(), rows[0]);
    EXPECT_FALSE(viewer->textView()->isEditable());
    EXPECT_EQ(viewer->textView()->indicatorStyle(), platform::ui::ScrollViewIndicatorStyle::White);
    // Entries are framed (and their text sealed): the viewer shows one readable block per entry.
    auto entries = [&] {
        const std::string& text = viewer->textView()->text();
        std::size_t count = 0;
        for (auto at = text.find(" INFO\n"); at != std::string::npos; at = text.find(" INFO\n", at + 1)) ++count;
        return count;
    };
    EXPECT_EQ(entries(), 1u);

    c.provider->log(DiagnosticsProvider::General, LogLevelType::INFO, "second line");
    c.provider->flush();
    EXPECT_TRUE(c.harness.runUntil([&] { return entries() == 2; }));

    c.harness.savePng("diagnostics-log-viewer");
}

// Two general files: the newer is listed first.
TEST(DiagnosticsCentreTest, TheNewerFileIsListedFirst) {
    Centre c;
    const auto general = platform::DeviceHome::current().caches() / "logs" / "logs_general";
    std::filesystem::create_directories(general);
    for (const char* name : {"2019-03-13_09-30-00_000-GMT.log", "2019-03-14_09-30-00_000-GMT.log"})
        std::ofstream(general / name) << "a line";
    // Shown again after another screen: the list is read anew.
    c.navigation->pushViewController(std::make_shared<platform::ui::ViewController>(), false);
    c.harness.pump();
    c.navigation->popViewController(false);
    c.harness.pump();
    EXPECT_EQ(c.sections()[5], "General Logs: 2019-03-14_09-30-00_000-GMT.log 2019-03-13_09-30-00_000-GMT.log");
}

// A crash file is shown as stored. Another file of the category does not reload the viewer; when
// the viewer next loads and its own file is gone, it says so.
TEST(DiagnosticsCentreTest, TheViewerShowsACrashAsStoredAndFollowsOnlyItsOwnFile) {
    Centre c;
    c.provider->logCrash("the first crash");
    ASSERT_TRUE(c.harness.runUntil([&] { return c.sections().size() == 7; }));
    const auto rows = c.screen->controller()->model()->logListForCategory(DiagnosticsProvider::Crashes);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(c.sections()[4], "Crash Logs: " + rows[0]);
    c.screen->tableView()->tapRow(IndexPath{4, 0});
    c.harness.pump();
    auto viewer = std::dynamic_pointer_cast<F2DiagnosticsLogViewController>(c.navigation->topViewController());
    ASSERT_TRUE(viewer);
    const std::string shown = viewer->textView()->text();
    EXPECT_EQ(shown.find("the first crash"), 0u) << shown;

    // Changed behind the provider's back: only a reload would show it.
    const auto crashes = platform::DeviceHome::current().caches() / "logs" / "logs_crashes";
    std::ofstream(crashes / rows[0], std::ios::trunc) << "changed unseen";
    c.provider->logCrash("the second crash");
    c.harness.runUntil([&] { return std::distance(std::filesystem::directory_iterator(crashes), {}) == 2; });
    c.harness.pump();
    EXPECT_EQ(viewer->textView()->text(), shown) << "another file's change reloaded the viewer";

    // Back on the viewer after another screen with its file gone: it loads again and says so.
    ASSERT_TRUE(std::filesystem::remove(crashes / rows[0]));
    c.navigation->pushViewController(std::make_shared<platform::ui::ViewController>(), false);
    c.harness.pump();
    c.navigation->popViewController(false);
    c.harness.pump();
    EXPECT_EQ(viewer->textView()->text(), "This file is empty or no longer exists.");
}

// "Send Connection Logs" opens a mail with the crash logs for the person to send, which goes away
// once they are done with it; without a mail account the device says so instead.
TEST(DiagnosticsCentreTest, SendConnectionLogsOpensTheMailUntilThePersonIsDone) {
    for (const auto idiom : {platform::Device::Idiom::Phone, platform::Device::Idiom::Pad}) {
        const bool pad = idiom == platform::Device::Idiom::Pad;
        SCOPED_TRACE(pad ? "pad" : "phone");
        Centre c(7, idiom);
        c.provider->logCrash("the crash report");
        c.harness.pump();
        const auto chooseConnectionLogs = [&] {
            c.harness.tap("Send");
            c.harness.pump();
            c.harness.tap("Send Connection Logs");
            c.harness.pump();
        };

        chooseConnectionLogs();
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u) << "no word that mail cannot be sent";
        EXPECT_EQ(alerts.front()->message(), "Email is not configured on this device. Please configure the email and try again.");
        c.harness.tapAlertButton("OK");
        EXPECT_FALSE(c.screen->presentedViewController());

        platform::ui::MailComposeViewController::configureAccount("person@example.test");
        chooseConnectionLogs();
        const auto composer = std::dynamic_pointer_cast<platform::ui::MailComposeViewController>(c.screen->presentedViewController());
        ASSERT_TRUE(composer) << "no mail composer";
        EXPECT_NE(composer->messageBody().find("Crash Logs: 1\n\nthe crash report"), std::string::npos);
        c.harness.savePng(pad ? "diagnostics-connection-mail-pad" : "diagnostics-connection-mail-phone");
        c.harness.tap(testing_support::ViewQuery::id("mail.cancel"));
        EXPECT_FALSE(c.screen->presentedViewController()) << "the composer stays over the centre";
        c.harness.savePng(pad ? "diagnostics-centre-pad" : "diagnostics-centre-phone");
    }
}

// "Remove Persistent Data" logs off, empties the keychain 1.5 s later and closes the application
// with status 0 when the person taps OK.
TEST(DiagnosticsCentreDeathTest, RemovePersistentDataEmptiesTheKeychainAndExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Centre c;
            auto keychain = platform::security::Keychain::shared();
            platform::security::KeychainItem item;
            item.service = "kxa.test";
            item.account = "someone";
            keychain->add(item);
            std::size_t actionSection = c.sections().size() - 1;
            c.screen->tableView()->tapRow(IndexPath{actionSection, 0});
            c.harness.pump();
            c.harness.tapAlertButton("Continue");
            c.harness.advance(1.4);
            if (keychain->findAll("kxa.test").empty()) std::exit(5);  // emptied before 1.5 s
            c.harness.advance(0.2);
            if (!keychain->findAll("kxa.test").empty()) std::exit(3);
            const auto alerts = platform::ui::AlertView::visibleAlerts();
            if (alerts.empty() || alerts.back()->title() != "Application must now close") std::exit(6);
            c.harness.tapAlertButton("OK");
            std::exit(4);  // OK did not end the process
        },
        ::testing::ExitedWithCode(0), "");
}

/*
 * Exercises the options around a running terminal session (network statistics, settings, help and
 * home) and the help screen on its own. The option tests start a real session against the
 * fixture's desktop host, open the panels through the toolbar's popover as a user would, and check
 * both the screen and the stored settings. The help tests serve an index from a local web host and
 * change the simulated network status to move the screen between topics and failure. The help
 * host, the audio setting and the network status are kept outside the test objects, so the
 * fixtures set or reset them around each test.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <algorithm>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/network/Reachability.h"
#include "platform/remotedesktop/Settings.h"
#include "platform/remotedesktop/ui/HelpWebViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"
#include "src/terminal/Heartbeat/KXAHeartbeatDataManager.h"
#include "src/terminal/Model/KXATerminalSettings.h"
#include "src/terminal/ui/Heartbeat/KXAHeartbeat.h"
#include "src/terminal/ui/Heartbeat/KXAHeartbeatGraph.h"
#include "src/terminal/ui/Heartbeat/KXANetworkStatsViewController.h"
#include "src/terminal/ui/Help/HelpViewController.h"
#include "src/terminal/ui/Session/CitrixApplicationDelegate.h"
#include "src/terminal/ui/Session/KXACitrixSession.h"
#include "src/terminal/ui/Session/SessionKeyboardManager.h"
#include "src/terminal/ui/Session/SessionViewController.h"
#include "src/terminal/ui/Toolbars/KXAPortraitToolbarViewController.h"
#include "src/terminal/ui/Settings/KXASettingsViewController.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/terminal/TerminalWebHost.h"
#include "tests/terminal/ui/TerminalFixture.h"

namespace terminal_test {
namespace {

using testgateway::TerminalWebHost;

// The session's options: statistics, settings, help and home, on a running session.
class TerminalOptionsTest : public TerminalFixture {
protected:
    // The web host is started before its address goes into the settings, and both are in place
    // before a test opens a session, whose help reads that address.
    void SetUp() override {
        TerminalFixture::SetUp();
        TerminalWebHost::Options options;
        options.certificates = gateway_->certificates();
        web_ = TerminalWebHost::create(options);
        web_->start();
        KXATerminalSettings::setHelpHost(web_->host());
        // Removes a value left by an earlier run, so the audio switch starts from off.
        platform::UserDefaults::standard().remove(platform::remotedesktop::Settings::kAudioStreamKey);
    }
    void TearDown() override {
        // A session still running ends first, so that the desktop host can stop.
        if (session_ && !session_->hasEnded()) session_->viewController()->transitionBackToPreviousView();
        web_->stop();
        // The help host set in SetUp is static and would otherwise point later tests at a web host
        // that has stopped.
        KXATerminalSettings::resetForTesting();
        TerminalFixture::TearDown();
    }
    // Returns null when the session does not start, or is not connected with a heartbeat in time,
    // so callers must assert on the result. The session is stored before the wait, so TearDown can
    // end it even when the wait fails.
    std::shared_ptr<SessionViewController> connectedSession() {
        session_ = startSession();
        if (!session_) return nullptr;
        auto screen = session_->viewController();
        if (!runUntil([&] { return screen->isConnected() && screen->heartbeat() != nullptr; })) return nullptr;
        return screen;
    }
    std::shared_ptr<KXACitrixSession> session_;
    std::shared_ptr<TerminalWebHost> web_;
};

TEST_F(TerminalOptionsTest, StatisticsShowTheRoundTripsAndSettingsKeepTheAudioSwitch) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto screen = connectedSession();
    ASSERT_TRUE(screen);
    // A few beats and their echoes make a history.
    auto history = screen->heartbeat()->dataManager();
    // Each round moves the clock by one beat and waits for its echo: round 0 for a first entry,
    // round 1 for a second. It stops at three entries, and six rounds leave room for echoes that
    // come late.
    for (int beat = 0; beat < 6 && history->heartbeatData().size() < 3; ++beat) {
        harness_->advance(2);
        // A missed wait is not an error here; the assertion after the loop decides whether there
        // is enough history.
        runUntil([&] { return history->heartbeatData().size() > static_cast<std::size_t>(beat); }, 5);
    }
    ASSERT_GE(history->heartbeatData().size(), 2u);

    auto bar = screen->keyboardManager()->portraitToolbar();
    harness_->tap("More");
    ASSERT_TRUE(bar->optionsPopover() && bar->optionsPopover()->isPopoverVisible());
    picture("terminal-options-pad.png");
    harness_->tap("Network Statistics");
    // Choosing an entry closes the popover, so each later choice needs another tap on More.
    EXPECT_FALSE(bar->optionsPopover()->isPopoverVisible());
    auto stats = screen->heartbeat()->networkStats();
    ASSERT_TRUE(stats);
    ASSERT_TRUE(stats->view()->superview());
    EXPECT_EQ(stats->heartbeatGraph()->info().maxMilliseconds, 1000u + 2 * 500u);
    harness_->pump();
    picture("terminal-network-stats-pad.png");
    // The segments belong to one control, so the tap picks one by its position inside that
    // control; the middle one stands for 900 s, a quarter of an hour.
    harness_->tapAt(std::static_pointer_cast<platform::ui::View>(stats->graphScale()), {110, 15});  // the middle segment
    EXPECT_EQ(stats->heartbeatGraph()->timespanSeconds(), 900u);
    harness_->tap(std::static_pointer_cast<platform::ui::View>(stats->doneButton()));
    // The heartbeat has dropped the panel, while the local pointer keeps it alive so that its view
    // can still be asked for its parent.
    EXPECT_FALSE(screen->heartbeat()->networkStats());
    EXPECT_FALSE(stats->view()->superview());

    // Settings: the switch shows what is stored; two turns leave it as it was.
    harness_->tap("More");
    harness_->tap("Settings");
    auto settings = screen->keyboardManager()->settingsViewController();
    ASSERT_TRUE(settings && settings->audioSwitch());
    EXPECT_FALSE(settings->audioSwitch()->isOn());
    picture("terminal-settings-pad.png");
    harness_->tap(std::static_pointer_cast<platform::ui::View>(settings->audioSwitch()));
    EXPECT_TRUE(platform::UserDefaults::standard().boolValue(platform::remotedesktop::Settings::kAudioStreamKey));
    // A newly made Settings object reads the stored value, which shows that the panel and the kit
    // use the same key.
    EXPECT_TRUE(platform::remotedesktop::Settings().audioStream()) << "the kit reads what the panel stored";
    harness_->tap(std::static_pointer_cast<platform::ui::View>(settings->audioSwitch()));
    EXPECT_FALSE(platform::UserDefaults::standard().boolValue(platform::remotedesktop::Settings::kAudioStreamKey));
    // The third tap leaves the switch on. A new panel that ignored the store would show off, so
    // the last check can tell the two apart.
    harness_->tap(std::static_pointer_cast<platform::ui::View>(settings->audioSwitch()));
    harness_->tap(std::static_pointer_cast<platform::ui::View>(settings->doneButton()));
    EXPECT_FALSE(settings->view()->superview());
    // Opens the panel through the manager this time; the one before was closed by its Done button,
    // so this panel has to read the store afresh.
    screen->keyboardManager()->showSettings();
    harness_->pump();
    ASSERT_TRUE(screen->keyboardManager()->settingsViewController()->audioSwitch());
    EXPECT_TRUE(screen->keyboardManager()->settingsViewController()->audioSwitch()->isOn()) << "a new panel shows the stored state";
}

TEST_F(TerminalOptionsTest, HelpShowsTheHostsTopicsAndHomeLeavesTheSession) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto screen = connectedSession();
    ASSERT_TRUE(screen);
    harness_->tap("More");
    harness_->tap("Help");
    auto keyboard = screen->keyboardManager();
    ASSERT_TRUE(keyboard->helpIsDisplayed());
    auto help = keyboard->helpViewController();
    ASSERT_TRUE(help);
    // The hidden input receives the typing for the session; as long as it is first responder, the
    // keyboard stays up.
    EXPECT_FALSE(screen->hiddenInput()->isFirstResponder()) << "the keyboard goes while the help shows";
    // The index is fetched over the network, so the topics arrive some time after the screen
    // shows.
    ASSERT_TRUE(runUntil([&] { return !help->sections().empty(); }));
    ASSERT_EQ(help->sections().size(), 2u);
    EXPECT_EQ(help->sections()[0].title, "Getting Started");
    EXPECT_EQ(help->sections()[0].topics.size(), 3u);
    EXPECT_EQ(help->sections()[1].topics.size(), 1u);
    EXPECT_FALSE(help->showsFailure());
    harness_->pump();
    picture("terminal-help-pad.png");

    harness_->tap("Connecting");
    // The cast gives null unless the tap has pushed a web page onto the help's navigation stack.
    auto page = std::dynamic_pointer_cast<platform::remotedesktop::HelpWebViewController>(help->navigationController()->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "Connecting");
    // Not loading is also true before a load has begun, so the title is needed as well to prove
    // that this page has arrived.
    ASSERT_TRUE(runUntil([&] { return !page->webView()->isLoading() && page->webView()->stringByEvaluatingJavaScript("document.title") == "connecting.html"; }));
    picture("terminal-help-page-pad.png");

    keyboard->dismissHelp();
    ASSERT_TRUE(runUntil([&] { return !keyboard->helpIsDisplayed(); }));
    // The watchdog brings the portrait keyboard back a second later.
    harness_->advance(SessionKeyboardManager::kKeyboardCheckDelay);
    EXPECT_TRUE(runUntil([&] { return screen->hiddenInput()->isFirstResponder(); }, 3)) << "the keyboard comes back";

    // The options' Home (the bar has a Home of its own) leaves after 0.3 s.
    harness_->tap("More");
    // The options are reached through the popover's content, so that the Home pressed is theirs
    // and not the bar's.
    auto options = std::dynamic_pointer_cast<KXAOptionsToolbarViewController>(
        screen->keyboardManager()->portraitToolbar()->optionsPopover()->contentViewController());
    ASSERT_TRUE(options);
    options->homePress();
    // Home acts after a delay, so right after the press the session must not have ended.
    EXPECT_TRUE(recorder_->ends.empty());
    harness_->advance(SessionKeyboardManager::kGoHomeDelay);
    ASSERT_TRUE(runUntil([&] { return recorder_->ends.size() == 1; }));
    EXPECT_EQ(recorder_->ends[0], "(none)");
}

// The help's index and its failures, without a session.
class TerminalHelpTest : public TerminalFixture {
protected:
    // The index test starts no web host, so the pointer may be null here.
    void TearDown() override {
        platform::Reachability::setSimulatedStatus(std::nullopt);
        if (web_) web_->stop();
        TerminalFixture::TearDown();
    }
    std::shared_ptr<TerminalWebHost> web_;
};

TEST_F(TerminalHelpTest, IndexItemsSplitAtTheirSemicolons) {
    // The items cover a plain title and address, an address followed by further parts, a title
    // alone, and a section with no items.
    const auto index = platform::Value::array({
        platform::Value::dictionary({{"sectionTitle", platform::Value("A")},
                                     {"sectionItems", platform::Value::array({platform::Value("One;https://h/1.html"),
                                                                             platform::Value("Two;https://h/2.html;v=1;x"),
                                                                             platform::Value("Three")})}}),
        platform::Value::dictionary({{"sectionTitle", platform::Value("B")}, {"sectionItems", platform::Value::array({})}}),
    });
    // The index is split by a static function, so this needs neither a screen nor a host.
    const auto sections = HelpViewController::sectionsOf(index);
    ASSERT_EQ(sections.size(), 2u);
    ASSERT_EQ(sections[0].topics.size(), 3u);
    EXPECT_EQ(sections[0].topics[0].address, std::optional<std::string>("https://h/1.html"));
    EXPECT_EQ(sections[0].topics[1].title, "Two");
    EXPECT_EQ(sections[0].topics[1].address, std::optional<std::string>("https://h/2.html"));
    // Without a semicolon the whole item is the title, and the topic has no address rather than an
    // empty one.
    EXPECT_EQ(sections[0].topics[2].address, std::nullopt);
    // A section without items still counts as a section.
    EXPECT_TRUE(sections[1].topics.empty());
    // A value that is not an array gives no sections instead of an error.
    EXPECT_TRUE(HelpViewController::sectionsOf(platform::Value("not an index")).empty());
}

TEST_F(TerminalHelpTest, AnUnreachableHostOrAnEmptyIndexShowsTheFailureUntilARetrySucceeds) {
    TerminalWebHost::Options options;
    options.certificates = gateway_->certificates();
    web_ = TerminalWebHost::create(options);
    web_->start();
    // Set before the help is created, so that its first check already finds no network.
    platform::Reachability::setSimulatedStatus(platform::Reachability::Status::NotReachable);
    auto help = HelpViewController::create("https://" + web_->host() + TerminalWebHost::kHelpIndexPath);
    harness_->show(platform::ui::NavigationController::create(help));
    ASSERT_TRUE(runUntil([&] { return help->showsFailure(); }));
    EXPECT_FALSE(help->isLoading());
    // With no network the help must fail without sending a request; this also makes the count of 1
    // further down meaningful.
    EXPECT_TRUE(web_->received().empty());
    picture("terminal-help-failed-pad.png");

    // Reachable again: the change fetches the index; an empty one keeps the failure.
    web_->setHelpIndex(std::string(""));
    platform::Reachability::setSimulatedStatus(platform::Reachability::Status::WiFi);
    // Exactly one request, and no tap on Retry: the change of status alone started the fetch.
    ASSERT_TRUE(runUntil([&] { return web_->received().size() == 1 && !help->isLoading(); }));
    EXPECT_TRUE(help->showsFailure());
    // A retry clears the failure and begins to load at once, before the host answers; the reply,
    // unchanged, then brings the failure back.
    help->checkHostDelegate();
    EXPECT_FALSE(help->showsFailure()) << "the retry takes the failure away";
    EXPECT_TRUE(help->isLoading());
    ASSERT_TRUE(runUntil([&] { return help->showsFailure(); }));
    EXPECT_TRUE(help->sections().empty());

    // With no index set by the test, the host serves its own again, which has two sections.
    web_->setHelpIndex(std::nullopt);
    harness_->tap("Retry");
    ASSERT_TRUE(runUntil([&] { return help->sections().size() == 2; }));
    EXPECT_FALSE(help->showsFailure());
    EXPECT_EQ(help->helpTableView()->separatorStyle(), platform::ui::TableViewCellSeparatorStyle::SingleLine);
}


// Only a topic whose page is https shows the disclosure and opens it; the others stay put. The
// network lost while the topics show brings the failure. The help turns as the kit's screens do.
TEST_F(TerminalHelpTest, OnlyTopicsWithAnHttpsPageShowTheDisclosureAndOpenIt) {
    TerminalWebHost::Options options;
    options.certificates = gateway_->certificates();
    web_ = TerminalWebHost::create(options);
    web_->start();
    // The secure topic's page lies on the running host, so tapping it opens an address that can be
    // reached.
    const std::string page = "https://" + web_->host() + "/default/help/ipad/en/connecting.html";
    const auto index = platform::Value::array({platform::Value::dictionary(
        {{"sectionTitle", platform::Value("Topics")},
         {"sectionItems", platform::Value::array({platform::Value("Secure;" + page), platform::Value("Plain;http://" + web_->host() + "/x.html"),
                                                 platform::Value("Mail;mailto:help@example.com"), platform::Value("Nothing")})}})});
    // The help reads its index as a property list, so the test's value is written out as XML and
    // handed to the host as text.
    const auto bytes = platform::PropertyList::write(index, platform::PropertyList::Format::Xml);
    web_->setHelpIndex(std::string(bytes.begin(), bytes.end()));
    auto help = HelpViewController::create("https://" + web_->host() + TerminalWebHost::kHelpIndexPath);
    auto navigation = platform::ui::NavigationController::create(help);
    harness_->show(navigation);
    ASSERT_TRUE(runUntil([&] { return help->sections().size() == 1 && !help->isLoading(); }));
    harness_->pump();
    using Accessory = platform::ui::TableViewCellAccessoryType;
    struct Case {
        const char* title;
        Accessory accessory;
        bool opens;
    } cases[] = {{"Plain", Accessory::None, false}, {"Mail", Accessory::None, false}, {"Nothing", Accessory::None, false},
                 {"Secure", Accessory::DisclosureIndicator, true}};
    // Covers the four topics of the single section; a topic added to the index above needs this
    // count and the cases changed with it.
    for (std::size_t row = 0; row < 4; ++row) {
        const auto cell = help->helpTableView()->cellForRow(platform::ui::IndexPath::forRow(row, 0));
        ASSERT_TRUE(cell);
        // Rows are matched by title, since the index lists Secure first and the cases list it
        // last. The result is used without a check, so every title in the index must have its
        // case.
        const auto& c = *std::find_if(std::begin(cases), std::end(cases), [&](const Case& k) { return cell->textLabel()->text() == k.title; });
        EXPECT_EQ(cell->accessoryType(), c.accessory) << c.title;
    }
    picture("terminal-help-topics-pad.png");
    for (const auto& c : cases) {
        harness_->tap(c.title);
        harness_->pump();
        const auto top = navigation->topViewController();
        // A topic that does not open leaves the help itself on top of the stack; one that opens
        // puts its page there.
        EXPECT_EQ(top != help, c.opens) << c.title;
        if (top != help) {
            EXPECT_EQ(top->title(), c.title);
            // Goes back without animation, so the topics are in place again for whatever follows.
            navigation->popViewController(false);
            harness_->pump();
        }
    }

    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Topics"))) << "the section's header shows";

    // The network lost while the topics show: the failure, in the help's own view.
    platform::Reachability::setSimulatedStatus(platform::Reachability::Status::NotReachable);
    ASSERT_TRUE(runUntil([&] { return help->showsFailure(); }));
    // The failure is laid into the help's own view, over the table, and no new screen is pushed;
    // the table drops its separators meanwhile.
    EXPECT_EQ(help->failedViewController()->view()->superview(), help->view());
    EXPECT_EQ(help->helpTableView()->separatorStyle(), platform::ui::TableViewCellSeparatorStyle::None);

    // The delegate is shared by the whole program, so its rotation setting is put back to true at
    // the end.
    auto& kit = CitrixGetApplicationDelegate();
    EXPECT_TRUE(help->shouldAutorotate());
    kit.setAutorotates(false);
    EXPECT_FALSE(help->shouldAutorotate()) << "as the kit answers";
    kit.setAutorotates(true);
}

TEST_F(TerminalOptionsTest, SettingsOpenedTwiceLeaveOnePanelWhoseDoneAndSwitchWork) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto screen = connectedSession();
    ASSERT_TRUE(screen);
    harness_->tap("More");
    harness_->tap("Settings");
    // Kept for the comparison after Settings is opened a second time, when the manager may hold
    // the same panel or another one.
    auto first = screen->keyboardManager()->settingsViewController();
    ASSERT_TRUE(first && first->view()->superview());
    // The options are still at hand while the panel shows: a person opens Settings again.
    harness_->tap("More");
    harness_->tap("Settings");
    auto panel = screen->keyboardManager()->settingsViewController();
    ASSERT_TRUE(panel && panel->audioSwitch());
    const auto& siblings = panel->view()->superview()->subviews();
    // Counts the views that belong to either panel: two panels on top of each other would give 2,
    // while one that was reused or replaced gives 1.
    EXPECT_EQ(std::count_if(siblings.begin(), siblings.end(),
                            [&](const auto& view) { return view == first->view() || view == panel->view(); }),
              1)
        << "one panel on screen";
    // Subviews are drawn in order, so the last one lies in front and receives the taps.
    EXPECT_EQ(siblings.back(), panel->view()) << "the open panel comes forward";
    harness_->tap(std::static_pointer_cast<platform::ui::View>(panel->audioSwitch()));
    EXPECT_TRUE(platform::UserDefaults::standard().boolValue(platform::remotedesktop::Settings::kAudioStreamKey));
    // On and off twice: as it was.
    for (int turn = 0; turn < 3; ++turn) harness_->tap(std::static_pointer_cast<platform::ui::View>(panel->audioSwitch()));
    EXPECT_FALSE(platform::UserDefaults::standard().boolValue(platform::remotedesktop::Settings::kAudioStreamKey));
    EXPECT_FALSE(platform::remotedesktop::Settings().audioStream());
    harness_->tap(std::static_pointer_cast<platform::ui::View>(panel->doneButton()));
    // Both pointers are checked, since a first panel left behind would stay on screen after Done
    // closed the second.
    EXPECT_FALSE(first->view()->superview());
    EXPECT_FALSE(panel->view()->superview());
}

}  // namespace
}  // namespace terminal_test

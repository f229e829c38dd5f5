/*
 * Runs the Info screen in a navigation stack and checks what its rows show, what they open and who
 * is the version manager's delegate before, during and after a run. Most tests build an
 * InfoFixture from a small section list, tap a row, pump the harness and read the outcome from the
 * screen, the stack or a recording double. The fake manager never reports back, so the tests
 * deliver each outcome by calling the screen's delegate methods themselves. The application object
 * is shared by the whole process, so tests compare counts or undo what they set on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/foundation/Error.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "src/diagnostics/screens/F2DiagnosticsCenterViewController.h"
#include "src/foundation/kxlib/F2UtilsApplication.h"
#include "src/foundation/URLHandling/F2URLConstants.h"
#include "platform/app/ApplicationDelegate.h"
#include "src/info/ui/F2InfoCustSupportViewController.h"
#include "src/info/ui/F2InfoLegalViewController.h"
#include "src/info/ui/F2InfoRootViewController.h"
#include "src/settings/Version/KXAVersionManager.h"
#include "src/settings/screens/Version/F2NewVersionViewController.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2MessageAppInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/terminal/Model/F2MDIDAccessor.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "testing/harness/ScreenHarness.h"

using platform::Value;
using platform::ui::IndexPath;
using platform::ui::input::ViewQuery;
using testing_support::ScreenHarness;

namespace {

// An empty command leaves the "Command" key out altogether, so row("Row", "") describes a row
// without a command, not one whose command is blank.
Value row(const std::string& title, const std::string& command = {}) {
    Value r = Value::dictionary({{"Title", Value(title)}});
    if (!command.empty()) r["Command"] = Value(command);
    return r;
}

// All rows go into one section, so a row's index path is section 0 plus its place in the vector:
// the third row given is IndexPath{0, 2}.
Value sectionList(std::vector<Value> rows) {
    return Value::dictionary({{"Sections", Value::array({Value::dictionary({{"Title", Value("About")}, {"SubSections", Value(std::move(rows))}})})}});
}

// Stands in for the update service: records the calls and runs when told.
class FakeVersionManager : public KXAVersionManager {
public:
    // The one answer serves as both return value and running flag: true means started and still
    // checking, false means refused and idle. Nothing here turns the flag off again, so a test
    // clears it before it reports an outcome.
    bool checkForUpdates(bool force) override {
        ++checks;
        forced = force;
        checking = startAnswer;
        return startAnswer;
    }
    bool getWhatsNew() override {
        ++whatsNews;
        gettingWhatsNew = startAnswer;
        return startAnswer;
    }
    bool isCheckingForUpdates() const override { return checking; }
    bool isGettingWhatsNew() const override { return gettingWhatsNew; }

    // Set it to false before the tap to have both kinds of run refused; it is read at the moment a
    // run is asked for.
    bool startAnswer = true;
    bool checking = false, gettingWhatsNew = false, forced = false;
    int checks = 0, whatsNews = 0;
};

// Plays the delegate that was in place before the screen took over. It keeps the two verdicts the
// tests expect to be passed on to it; the other callbacks do nothing.
class RecordingDelegate : public KXAVersionManagerDelegate {
public:
    void versionAvailable(const Value& info) override { available.push_back(info); }
    void versionUpToDate(const Value&) override {}
    void versionUnsupportedDevice(const Value&) override { ++unsupported; }
    void versionNonProductionAvailable(const Value&) override {}
    void versionWhatsNew(const Value&) override {}
    std::vector<Value> available;
    int unsupported = 0;
};

// Keeps the arguments of the feedback mail. The person and the segue it returns are null, so the
// command has to run to its end with nothing to present.
class RecordingMail : public F2MessageAppInterface {
public:
    std::shared_ptr<KXAMessagePerson> personWithUUID(std::uint32_t id, const std::string& name) override {
        uuid = id;
        recipient = name;
        return nullptr;
    }
    std::shared_ptr<KXAMessagePerson> personWithEmail(const std::string&, const std::string&) override { return nullptr; }
    std::shared_ptr<KXAMessageAttachment> attachmentWithCommand(const std::string&, const std::string&) override { return nullptr; }
    std::shared_ptr<F2Segue> composeSegueWithRecipient(const std::shared_ptr<KXAMessagePerson>&, const std::string& s, const std::string& b,
                                                       const std::shared_ptr<KXAMessageAttachment>&) override {
        subject = s;
        body = b;
        ++composes;
        return nullptr;
    }
    std::uint32_t uuid = 0;
    // The body starts as "unset" so that an empty body after the tap proves compose was given an
    // empty string, rather than never being called.
    std::string recipient, subject, body = "unset";
    int composes = 0;
};

// The Info screen of a signed-in user in a navigation stack, with a fake version manager.
struct InfoFixture {
    // The order matters: beforeScreen runs once the harness exists but before the context and the
    // screen do, so stored state such as a device identity is there when the rows are first worked
    // out. The fake manager is set before the screen is shown, so drawing and taps meet the fake.
    explicit InfoFixture(const Value& sections = F2InfoRootViewController::bundledSections(),
                         ScreenHarness::Options options = ScreenHarness::Options::phone(), const std::function<void()>& beforeScreen = {})
        : harness(options) {
        if (beforeScreen) beforeScreen();
        context = F2UserContext::create({});
        manager = std::make_shared<FakeVersionManager>();
        screen = F2InfoRootViewController::initWithUserContext(context, sections);
        screen->setVersionManager(manager);
        navigation = platform::ui::NavigationController::create(screen);
        harness.show(navigation);
    }
    void tap(std::size_t section, std::size_t rowIndex) {
        screen->tableView()->tapRow(IndexPath{section, rowIndex});
        harness.pump();
    }
    // Looks at the direct subviews of the cell's content view, not deeper. A row that has no cell
    // at the moment counts as having no spinner.
    bool rowHasSpinner(const IndexPath& path) {
        auto cell = screen->tableView()->cellForRow(path);
        if (!cell) return false;
        for (const auto& view : cell->contentView()->subviews()) {
            if (std::dynamic_pointer_cast<platform::ui::ActivityIndicatorView>(view)) return true;
        }
        return false;
    }

    // Declared first so that it is built first and destroyed last: the stack, the screen and the
    // context are released while the harness still exists.
    ScreenHarness harness;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<FakeVersionManager> manager;
    std::shared_ptr<F2InfoRootViewController> screen;
    std::shared_ptr<platform::ui::NavigationController> navigation;
};

}  // namespace

// Rows whose "MaxOSVersion" is below the OS's major version go; a section keeps its header when
// all its rows went; a row without the key stays.
TEST(InfoRootTest, SectionListIsFilteredByOSVersion) {
    // With a limit of 6 the row stays on OS 5 and 6 and goes on 7 and 12, so the limit itself is
    // still included.
    Value old = row("Old");
    old["MaxOSVersion"] = Value(6);
    const Value list = Value::dictionary({{"Sections", Value::array({Value::dictionary({{"Title", Value("A")}, {"SubSections", Value::array({old, row("Always")})}}),
                                                                       Value::dictionary({{"Title", Value("B")}, {"SubSections", Value::array({old})}})})}});
    struct Case {
        int os;
        std::size_t rowsOfA, rowsOfB;
    };
    // On OS 7 the old row goes from both sections: A keeps "Always" (1 row) and B is left with 0.
    // On OS 6 nothing goes, which gives 2 and 1.
    for (const Case& c : {Case{7, 1, 0}, Case{6, 2, 1}, Case{12, 1, 0}, Case{5, 2, 1}}) {
        const Value filtered = F2InfoRootViewController::filteredSections(list, c.os);
        // Fatal on purpose, because the lines below index both sections.
        ASSERT_EQ(filtered["Sections"].size(), 2u) << c.os;
        EXPECT_EQ(filtered["Sections"][0]["SubSections"].size(), c.rowsOfA) << c.os;
        EXPECT_EQ(filtered["Sections"][1]["SubSections"].size(), c.rowsOfB) << c.os;
        EXPECT_EQ(filtered["Sections"][1]["Title"].stringValue(), "B");
    }
}

// The row tokens and flags, as drawn.
TEST(InfoRootTest, RowTitlesResolveTheirTokens) {
    Value unclickable = row("Plain text");
    unclickable["Clickable"] = Value(false);
    Value noChevron = row("No chevron", "/LEGALINFO");
    noChevron["HideChevron"] = Value(true);
    // One row for each token or flag, in the order of the cases below, whose first number is the
    // row's place in this list.
    InfoFixture f(sectionList({row("Version __VERSION__"), row("Device __MDID__", "/DELETEMDID"), unclickable, noChevron,
                               row("What's New__WHATSNEW__", "/WHATSNEW"), row("Check__VERSIONCHECK__", "/VERSIONCHECK")}));
    struct Case {
        std::size_t row;
        std::string text;
        bool enabled, accessory;
    };
    const std::string version = F2Utils::appVersionFromBundle();
    // By default a row is enabled with an accessory, even without a command, as row 0 shows.
    // "Clickable" false takes away both, "HideChevron" the accessory alone, and a missing device
    // identity both again. The what's-new and version-check tokens leave no text behind.
    for (const Case& c : {Case{0, "Version " + version, true, true}, Case{1, "Device Not installed", false, false},
                          Case{2, "Plain text", false, false}, Case{3, "No chevron", true, false}, Case{4, "What's New", true, true},
                          Case{5, "Check", true, true}}) {
        const auto look = f.screen->lookForRow(IndexPath{0, c.row});
        EXPECT_EQ(look.text, c.text) << c.row;
        EXPECT_EQ(look.enabled, c.enabled) << c.row;
        EXPECT_EQ(look.accessory, c.accessory) << c.row;
        // The drawn cell is checked as well as the computed look, so the two cannot drift apart.
        auto cell = f.screen->tableView()->cellForRow(IndexPath{0, c.row});
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->textLabel()->text(), c.text);
        EXPECT_EQ(cell->isUserInteractionEnabled(), c.enabled);
    }
    EXPECT_EQ(f.screen->title(), "Info");
}

// A stored device identity shows as "M" and its number; uninstalling it (the sheet's destructive
// button) deletes it and the row reads "Not installed". Without one the command shows nothing.
TEST(InfoRootTest, DeviceIdentityRowAndUninstall) {
    {
        // Scoped so that this harness is gone before the next fixture builds its own.
        InfoFixture none(sectionList({row("Device __MDID__", "/DELETEMDID")}));
        // Without an identity the row is disabled, so the command is run directly to get past the
        // row and test the command's own check.
        none.screen->runRowCommand("/DELETEMDID", Value());
        none.harness.pump();
        EXPECT_FALSE(F2ActionSheet::visibleActionSheet());
    }
    // The identity is stored through a separate accessor before the screen exists. The screen
    // finds it through the shared store, and the number 1234 then shows as "M1234".
    InfoFixture f(sectionList({row("Device __MDID__", "/DELETEMDID")}), ScreenHarness::Options::phone(), [] {
        F2MDIDAccessor accessor;
        accessor.generateKeys();
        accessor.setMDID(1234);
    });
    EXPECT_EQ(f.screen->lookForRow(IndexPath{0, 0}).text, "Device M1234");
    EXPECT_TRUE(f.screen->lookForRow(IndexPath{0, 0}).enabled);
    f.tap(0, 0);
    auto sheet = F2ActionSheet::visibleActionSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "Uninstall MDID on this device?");
    f.harness.tap("Uninstall");
    // A fresh accessor reads the store again, so this shows that the identity itself was deleted
    // and not just the row's text changed.
    EXPECT_FALSE(F2MDIDAccessor().mdid());
    EXPECT_EQ(f.screen->tableView()->cellForRow(IndexPath{0, 0})->textLabel()->text(), "Device Not installed");
}

// Row commands ignore case and a trailing "<GO>"; each pushes its screen or opens its link; an
// unknown command does nothing.
TEST(InfoRootTest, RowCommandsPushTheirScreens) {
    struct Case {
        std::string command;
        std::string pushed;  // class of the top screen afterwards; empty: the Info screen stays
    };
    const std::vector<Case> cases = {{"/LEGALINFO", "legal"},         {"/legalinfo", "legal"},         {"/LEGALINFO <GO>", "legal"},
                                     {"/CUSTSUPPORT", "support"},     {"/DIAGNOSTICS", "diagnostics"}, {"/NOSUCHROW", ""},
                                     {"", ""}};
    // A new fixture for each command, so every case starts with the Info screen on top and no page
    // left over from the case before.
    for (const Case& c : cases) {
        InfoFixture f(sectionList({row("Row", c.command)}));
        f.tap(0, 0);
        auto top = f.navigation->topViewController();
        // An unexpected screen becomes "other", which no case expects, so the test fails with a
        // readable kind instead of passing as "nothing happened".
        const std::string kind = std::dynamic_pointer_cast<F2InfoLegalViewController>(top)         ? "legal"
                                 : std::dynamic_pointer_cast<F2InfoCustSupportViewController>(top) ? "support"
                                 : std::dynamic_pointer_cast<F2DiagnosticsCenterViewController>(top) ? "diagnostics"
                                 : top == f.screen                                                 ? ""
                                                                                                   : "other";
        EXPECT_EQ(kind, c.pushed) << c.command;
    }
    // The link is a key of the row beside its command; "/WEB" by itself names no address.
    Value web = row("Help", "/WEB");
    web["URL"] = Value("https://www.kestrolan.invalid/mobile/help");
    InfoFixture f(sectionList({web}));
    f.tap(0, 0);
    const auto opened = platform::Application::shared().openedUrls();
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().string(), "https://www.kestrolan.invalid/mobile/help");
}

// A link of the application's own scheme goes to the application itself, not out of it.
TEST(InfoRootTest, AWebRowOfTheApplicationsOwnSchemeOpensInTheApplication) {
    // Returning true tells the application that the link was handled here.
    struct OwnLinks : platform::ApplicationDelegate {
        std::vector<std::string> urls;
        bool openUrl(const platform::Url& url, const std::string&, const Value&) override {
            urls.push_back(url.string());
            return true;
        }
    };
    Value own = row("News", "/WEB");
    own["URL"] = Value(F2URLConstants::urlScheme() + "://news");
    InfoFixture g(sectionList({own}));
    auto delegate = std::make_shared<OwnLinks>();
    platform::Application::shared().setDelegate(delegate);
    // The list of opened links belongs to the shared application and may hold links from earlier
    // tests, so the test compares its length instead of expecting it to be empty.
    const std::size_t before = platform::Application::shared().openedUrls().size();
    g.tap(0, 0);
    // Taken off again before the checks, so that later tests do not meet this delegate.
    platform::Application::shared().setDelegate(nullptr);
    EXPECT_EQ(delegate->urls, std::vector<std::string>{F2URLConstants::urlScheme() + "://news"});
    EXPECT_EQ(platform::Application::shared().openedUrls().size(), before);
}

// One version check at a time: the screen is the manager's delegate while it runs, the row shows
// its spinner, and the earlier delegate comes back when the check completes.
TEST(InfoRootTest, VersionCheckRunsOnceAndRestoresTheDelegate) {
    InfoFixture f(sectionList({row("Check__VERSIONCHECK__", "/VERSIONCHECK")}));
    auto earlier = std::make_shared<RecordingDelegate>();
    // Must be set before the tap: the screen puts back the delegate it found when the run began.
    f.manager->setDelegate(earlier);
    f.tap(0, 0);
    // The fake still says it is checking, so this second tap must not reach checkForUpdates.
    f.tap(0, 0);
    EXPECT_EQ(f.manager->checks, 1);
    EXPECT_TRUE(f.manager->forced);
    EXPECT_EQ(f.manager->delegate(), std::static_pointer_cast<KXAVersionManagerDelegate>(f.screen));
    // The fake does not announce the start, so the test does; the spinner is looked for after this
    // call.
    f.screen->versionCheckStarted();
    f.harness.pump();
    EXPECT_TRUE(f.rowHasSpinner(IndexPath{0, 0}));
    // Cleared before the completion is reported, so the manager no longer claims to be busy when
    // the screen hears that the check is over.
    f.manager->checking = false;
    f.screen->versionCheckCompleted();
    f.harness.pump();
    EXPECT_FALSE(f.rowHasSpinner(IndexPath{0, 0}));
    EXPECT_EQ(f.manager->delegate(), std::static_pointer_cast<KXAVersionManagerDelegate>(earlier));
    EXPECT_FALSE(f.screen->isRunInProgress());
    // Three taps give two checks: the first starts one, the second is ignored, and this one shows
    // that a finished run does not block the next.
    f.tap(0, 0);
    EXPECT_EQ(f.manager->checks, 2);
}

// A failure alerts and restores the delegate (also when there was none); a refused start ends the
// run at once; a screen that goes away mid-run leaves the earlier delegate in place.
TEST(InfoRootTest, FailuresRefusalsAndClosingRestoreTheDelegate) {
    {
        // No delegate is set in this block, so putting the earlier one back means the manager ends
        // with none.
        InfoFixture f(sectionList({row("Check__VERSIONCHECK__", "/VERSIONCHECK"), row("New__WHATSNEW__", "/WHATSNEW")}));
        f.tap(0, 0);
        f.manager->checking = false;
        f.screen->versionCheckFailed(platform::Error("test", 1));
        f.harness.pump();
        EXPECT_FALSE(f.manager->delegate());
        EXPECT_TRUE(f.harness.find(ViewQuery::text("Unable to check for Updates")));
        EXPECT_TRUE(f.harness.find(ViewQuery::text("Sorry, an error occured while attempting to check for updates.")));
        f.harness.tapAlertButton("Close");
        // The what's-new run starts right after the failed check, which shows that the failure
        // ended the first run and did not leave the screen busy.
        f.tap(0, 1);
        EXPECT_EQ(f.manager->whatsNews, 1);
        f.manager->gettingWhatsNew = false;
        f.screen->versionGetWhatsNewFailed(platform::Error("test", 1));
        f.harness.pump();
        EXPECT_TRUE(f.harness.find(ViewQuery::text("Unable to check for What's New")));
        f.harness.tapAlertButton("Close");
        EXPECT_FALSE(f.manager->delegate());
    }
    {
        InfoFixture f(sectionList({row("Check__VERSIONCHECK__", "/VERSIONCHECK")}));
        auto earlier = std::make_shared<RecordingDelegate>();
        f.manager->setDelegate(earlier);
        // With a refused start no callback will ever arrive, so the screen has to end the run and
        // give the delegate back on the strength of the return value alone.
        f.manager->startAnswer = false;
        f.tap(0, 0);
        EXPECT_FALSE(f.screen->isRunInProgress());
        EXPECT_EQ(f.manager->delegate(), std::static_pointer_cast<KXAVersionManagerDelegate>(earlier));
    }
    // Manager and earlier delegate live outside the block below, so they can still be looked at
    // once the screen is gone.
    auto manager = std::make_shared<FakeVersionManager>();
    auto earlier = std::make_shared<RecordingDelegate>();
    manager->setDelegate(earlier);
    {
        ScreenHarness harness;
        auto context = F2UserContext::create({});
        auto screen = F2InfoRootViewController::initWithUserContext(context, sectionList({row("Check", "/VERSIONCHECK")}));
        screen->setVersionManager(manager);
        // The command is run directly because this screen is never shown. The block then ends with
        // the run still open, and nothing but the screen's going away can give the delegate back.
        screen->runRowCommand("/VERSIONCHECK", Value());
        EXPECT_EQ(manager->delegate(), std::static_pointer_cast<KXAVersionManagerDelegate>(screen));
    }
    EXPECT_EQ(manager->delegate(), std::static_pointer_cast<KXAVersionManagerDelegate>(earlier));
}

// A newer version that may still run (freshness 1) opens the update page here; any other
// freshness, an unsupported device and a non-production build go to the earlier delegate; what's
// new opens its page; up to date alerts with the service's message.
TEST(InfoRootTest, VersionVerdicts) {
    InfoFixture f(sectionList({row("Check__VERSIONCHECK__", "/VERSIONCHECK")}));
    auto earlier = std::make_shared<RecordingDelegate>();
    f.manager->setDelegate(earlier);
    // The tap makes the screen take over from the earlier delegate; the verdicts below are then
    // passed on to that one.
    f.tap(0, 0);
    f.screen->versionAvailable(Value::dictionary({{KXAVersionFreshness, Value(2)}}));
    f.screen->versionUnsupportedDevice(Value::dictionary({}));
    f.harness.pump();
    ASSERT_EQ(earlier->available.size(), 1u);
    EXPECT_EQ(earlier->unsupported, 1);
    EXPECT_EQ(f.navigation->topViewController(), f.screen);
    // Freshness 1 stays with the screen: the page is pushed and the earlier delegate's count
    // remains 1, from the freshness 2 verdict above.
    f.screen->versionAvailable(Value::dictionary({{KXAVersionFreshness, Value(1)}, {KXAVersionShortMessage, Value("Version 9 is out")}}));
    f.harness.pump();
    EXPECT_TRUE(std::dynamic_pointer_cast<F2NewVersionViewController>(f.navigation->topViewController()));
    EXPECT_EQ(earlier->available.size(), 1u);
    // Back to the Info screen, since the same page class is expected again at the end and a page
    // left on the stack would satisfy that check by itself.
    f.navigation->popViewController(false);
    f.screen->versionUpToDate(Value::dictionary({{KXAVersionShortMessage, Value("You have the latest version.")}}));
    f.harness.pump();
    EXPECT_TRUE(f.harness.find(ViewQuery::text("Check Completed")));
    EXPECT_TRUE(f.harness.find(ViewQuery::text("You have the latest version.")));
    f.harness.tapAlertButton("Close");
    f.screen->versionWhatsNew(Value::dictionary({{KXAVersionLongMessageHtml, Value("<p>New</p>")}}));
    f.harness.pump();
    EXPECT_TRUE(std::dynamic_pointer_cast<F2NewVersionViewController>(f.navigation->topViewController()));
}

// The feedback mail goes to the feedback account, named and titled for the device and version,
// with an empty body.
TEST(InfoRootTest, FeedbackRecipientAndSubject) {
    for (const auto& options : {ScreenHarness::Options::phone(), ScreenHarness::Options::pad()}) {
        InfoFixture f(sectionList({row("Send Feedback", "/FEEDBACK")}), options);
        auto mail = std::make_shared<RecordingMail>();
        // Registered after the screen is already showing, so the screen has to look the mail
        // provider up when the command runs, not when it is created.
        f.context->interfaceManager()->registerProvider<F2MessageAppInterface>(mail);
        f.tap(0, 0);
        // The expected name comes from the harness options, so on the pad the recipient reads "KXA
        // iPad Feedback" and the subject names the iPad too.
        const std::string device = options.idiom == platform::Device::Idiom::Phone ? "iPhone" : "iPad";
        EXPECT_EQ(mail->composes, 1);
        EXPECT_EQ(mail->uuid, 10000001u);
        EXPECT_EQ(mail->recipient, "KXA " + device + " Feedback");
        EXPECT_EQ(mail->subject, "Feedback for KXA " + device + " (" + F2Utils::appVersionFromBundle() + ")");
        EXPECT_EQ(mail->body, "");
    }
}

// The shipped section list, as a person sees it on the phone.
TEST(InfoRootTest, ShippedSectionsPicture) {
    // Built with the defaults, so this test uses the bundled section list rather than a made-up
    // one.
    InfoFixture f;
    ASSERT_GE(f.screen->sections()["Sections"].size(), 3u);
    // The picture is saved for a person to look at; this test compares it with nothing.
    f.harness.savePng("info-phone");
}

// The update and what's-new page: the release notes' preparations, its layout and close items by
// how it is shown, and what its links do.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/ApplicationDelegate.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Url.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "src/settings/screens/Version/F2NewVersionViewController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2SeguePerformer.h"
#include "src/shell/User/F2UserContext.h"
#include "testing/gateway/UpdateService.h"
#include "testing/support/TempDir.h"
#include "tests/settings/screens/SettingsAppSupport.h"

using settings_app_test::AppFixture;

namespace {

// Stands in for the part of the application that carries out segues. It keeps them without running
// them, and reports a dismissal as finished at once, so page code that waits for the completion
// goes on within the same call.
class RecordingPerformer : public F2SeguePerformer {
public:
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool) override { segues.push_back(segue); }
    void dismissAnyVisibleModalScreensAnimated(bool, std::function<void()> completion) override {
        // Calling an empty std::function throws, so a dismissal without a completion has to be let
        // through here.
        if (completion) completion();
    }
    std::vector<std::shared_ptr<F2Segue>> segues;
};

// Takes the application's own links whose path ends in "taken".
class OwnLinksDelegate : public platform::ApplicationDelegate {
public:
    // The link is noted whether it is taken or not, so a test can tell a link that was refused
    // from one that was not offered at all.
    bool openUrl(const platform::Url& url, const std::string&, const platform::Value&) override {
        handed = url.string();
        return url.path().ends_with("taken");
    }
    std::string handed;
};

// The marker in the head is there to be replaced by the script or, when there is none, to be
// removed; the expected pages below differ in just that place.
const platform::Value kInfo = platform::Value::dictionary(
    {{"Message", "Version 5 is out."}, {"MessageHtml", "<html><head><clientscript/></head><body><p>Notes</p></body></html>"}});

}  // namespace

TEST(NewVersionPageTest, ReleaseNotesGetTheScriptAndTheBundleFonts) {
    struct Case {
        const char* html;
        std::optional<std::string> script;
        const char* prepared;
    };
    // The script goes in only where the marker stands, so plain text stays as it is even when a
    // script is given. Font addresses get quotes and the font folder in front. Their letter case
    // is kept, and a name that occurs twice is changed both times.
    const Case cases[] = {
        {"<head><clientscript/></head>", std::nullopt, "<head></head>"},
        {"<head><clientscript/></head>", std::string("var a;"), "<head><script>\nvar a;\n</script>\n</head>"},
        {"<p>plain</p>", std::string("var a;"), "<p>plain</p>"},
        {"src: url(kestrolan-propu_i.ttf); src: url(Kestrolan-PropU_B-Bold.ttf); url(kestrolan-propu_i.ttf)", std::nullopt,
         "src: url('font/kestrolan-propu_i.ttf'); src: url('font/Kestrolan-PropU_B-Bold.ttf'); url('font/kestrolan-propu_i.ttf')"},
    };
    for (const auto& c : cases) EXPECT_EQ(F2NewVersionViewController::preparedHtml(c.html, c.script), c.prepared) << c.html;
}

TEST(NewVersionPageTest, ReleaseNotesTakeTheScriptLibraryOfTheFrameworkBundle) {
    AppFixture f;
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "R2Ezo.bundle");
    std::ofstream(dir.path() / "R2Ezo.bundle" / "jquery.js") << "var library;";
    const auto formerMain = platform::Bundle::main().path();
    // The temporary folder stays the main bundle until the page has been created and shown, so the
    // script is found whenever in that time the page reads it. The former bundle is put back
    // before the check.
    platform::Bundle::setMain(dir.path());
    auto page = F2NewVersionViewController::initWithWhatsNewInfo(f.context, kInfo);
    f.harness.show(platform::ui::NavigationController::create(page));
    platform::Bundle::setMain(formerMain);
    EXPECT_EQ(page->webView()->html(), "<html><head><script>\nvar library;\n</script>\n</head><body><p>Notes</p></body></html>");
}

TEST(NewVersionPageTest, UpdatePageAsFirstChildOfANavigationControllerLaysOutAndCanClose) {
    AppFixture f;
    auto page = F2NewVersionViewController::initWithUserContext(f.context, kInfo);
    auto navigation = platform::ui::NavigationController::create(page);
    f.harness.show(navigation);
    EXPECT_EQ(page->title(), "Update Available");
    EXPECT_TRUE(page->canDismiss());
    ASSERT_TRUE(page->navigationItem()->rightBarButtonItem());
    EXPECT_EQ(page->navigationItem()->rightBarButtonItem()->systemItem(), platform::ui::BarButtonSystemItem::Cancel);
    EXPECT_EQ(page->introduction()->text(), "Version 5 is out.");
    ASSERT_TRUE(page->upgradeButton());
    EXPECT_EQ(page->upgradeButton()->currentTitle(), "Update");
    // A narrow page: the button stays at 128 points, centred, 20 below the message.
    const double width = page->view()->bounds().size.width;
    const auto button = page->upgradeButton()->frame();
    const auto label = page->introduction()->frame();
    // The message keeps 20 points free on either side. On a view 320 wide, for example, it is 280
    // wide, and the button starts at 160 - 64 = 96.
    EXPECT_EQ(label.size.width, width - 40);
    EXPECT_EQ(button.size.width, 128);
    EXPECT_EQ(button.origin.x, width / 2 - 64);
    EXPECT_EQ(button.origin.y, label.origin.y + label.size.height + 20);
    // The main bundle has no script library here, so the marker is removed and nothing takes its
    // place.
    EXPECT_EQ(page->webView()->html(), "<html><head></head><body><p>Notes</p></body></html>");
    // The prepared notes name their fonts by relative paths such as font/..., which need a base
    // address to be resolved against.
    EXPECT_TRUE(page->webView()->baseUrl() && page->webView()->baseUrl()->isFileUrl());
    f.harness.savePng("settings-update-page");
}

TEST(NewVersionPageTest, OnThePadTheUpdatePageIsLaidOutForItsFormSheet) {
    AppFixture f(platform::Device::Idiom::Pad);
    auto root = platform::ui::ViewController::create();
    // The sheet needs a controller on screen to be presented from.
    f.harness.show(root);
    auto page = F2NewVersionViewController::initWithUserContext(f.context, kInfo);
    auto navigation = platform::ui::NavigationController::create(page);
    // Set before the presentation, which takes the style into account.
    navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
    root->presentViewController(navigation, true);
    f.harness.pump();
    const double width = page->view()->bounds().size.width;
    // Fatal on purpose: if the sheet were as wide as the screen, the checks below would say
    // nothing about its layout.
    ASSERT_LT(width, 768) << "the sheet is narrower than the screen";
    const auto label = page->introduction()->frame();
    const auto button = page->upgradeButton()->frame();
    EXPECT_EQ(label.size.width, width - 40);
    EXPECT_EQ(button.midX(), width / 2);
    EXPECT_EQ(button.origin.y, label.origin.y + label.size.height + 20);
    EXPECT_EQ(page->webView()->frame().size.width, width - 40);
    f.harness.savePng("settings-update-page-pad");
}

TEST(NewVersionPageTest, WhatsNewPageFillsItsViewAndOnlyTheFirstChildHasDone) {
    AppFixture f;
    auto first = F2NewVersionViewController::initWithWhatsNewInfo(f.context, kInfo);
    auto navigation = platform::ui::NavigationController::create(first);
    f.harness.show(navigation);
    EXPECT_EQ(first->title(), "What's New");
    // The label exists on this page too but is hidden, whereas the update button is not created at
    // all. Code that uses the button has to allow for null.
    EXPECT_TRUE(first->introduction()->isHidden());
    EXPECT_FALSE(first->upgradeButton());
    ASSERT_TRUE(first->navigationItem()->rightBarButtonItem());
    EXPECT_EQ(first->navigationItem()->rightBarButtonItem()->title(), "Done");
    EXPECT_EQ(first->webView()->frame().origin.y, 0);
    EXPECT_EQ(first->webView()->frame().size.width, first->view()->bounds().size.width);
    // Presented as a form sheet on the pad the view shrinks after it appeared: the page follows.
    navigation->view()->setFrame({0, 0, 540, 620});
    f.harness.pump();
    // Compares the whole size, so the notes have to follow the height of the view as well as its
    // width.
    EXPECT_EQ(first->webView()->frame().size, first->view()->bounds().size);

    auto second = F2NewVersionViewController::initWithWhatsNewInfo(f.context, kInfo);
    navigation->pushViewController(second, false);
    f.harness.pump();
    // A page pushed onto others is left by going back, so it offers no close item and says that it
    // cannot be dismissed.
    EXPECT_FALSE(second->canDismiss());
    EXPECT_FALSE(second->navigationItem()->rightBarButtonItem());
}

TEST(NewVersionPageTest, LinksRunCommandsOrLoad) {
    AppFixture f;
    f.addApp(kF2AppNameMessage, "Mail");
    auto performer = std::make_shared<RecordingPerformer>();
    f.context->setURLSeguePerformer(performer);
    auto delegate = std::make_shared<OwnLinksDelegate>();
    // The application object is shared by the tests of the process, so the delegate is taken off
    // again at the end.
    platform::Application::shared().setDelegate(delegate);
    auto root = platform::ui::ViewController::create();
    f.harness.show(root);
    struct Case {
        const char* link;
        bool loads;
        std::size_t segues;
        bool alert;
        bool closes;
        const char* handed;  // what the application was given
    };
    // A kestrolan link is kept by the page even when it names no function. Its path is decoded
    // before use, %2F to a slash and %20 to a space, and a function that cannot be run brings up
    // an alert with that text. A kxg link goes to the application first and is loaded only if
    // refused there.
    const Case cases[] = {
        {"https://example.test/notes", true, 0, false, false, ""},
        {"kestrolan:/", false, 0, false, false, ""},
        {"kestrolan:/%2FSETTINGS%20OTHER%20MSG", false, 0, true, false, ""},
        {"kestrolan:/%2FSETTINGS%20APP%20MSG", false, 1, false, true, ""},
        {"kxg://news/taken", false, 0, false, false, "kxg://news/taken"},
        {"kxg://news/refused", true, 0, false, false, "kxg://news/refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // A fresh page each time, shown first in its navigation controller: a link that runs a
        // function closes it.
        auto page = F2NewVersionViewController::initWithWhatsNewInfo(f.context, kInfo);
        auto navigation = platform::ui::NavigationController::create(page);
        root->presentViewController(navigation, false);
        f.harness.pump();
        // Without this check, a page that did not come up at all would pass as one closed by its
        // link.
        ASSERT_EQ(root->presentedViewController(), navigation);
        // The performer and the delegate serve all rows, so what the last one left is cleared
        // first.
        performer->segues.clear();
        delegate->handed.clear();
        const auto shownBefore = page->webView()->html();
        // A person taps the link in the notes.
        EXPECT_EQ(page->webView()->followLink(c.link), c.loads);
        f.harness.pump();
        EXPECT_EQ(delegate->handed, c.handed);
        EXPECT_EQ(performer->segues.size(), c.segues);
        if (!performer->segues.empty()) {
            EXPECT_TRUE(performer->segues[0]->requiresDefaultApp());
        }
        EXPECT_EQ(root->presentedViewController() == nullptr, c.closes);
        if (!c.loads) {
            EXPECT_EQ(page->webView()->html(), shownBefore) << "a link the page takes is not loaded";
        }
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        // Fatal on a mismatch, so that the first alert is looked at only when there is one.
        ASSERT_EQ(alerts.size(), c.alert ? 1u : 0u);
        if (c.alert) {
            EXPECT_EQ(alerts[0]->title(), "Could not run the function");
            EXPECT_EQ(alerts[0]->message(), "/SETTINGS OTHER MSG");
        }
        // Alerts are kept for the whole application, so one left open would be counted in the next
        // row.
        for (const auto& alert : platform::ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        // A page still open has to be taken down, as the next row presents its own from the same
        // root.
        if (!c.closes) navigation->dismissViewController(false);
        f.harness.pump();
    }
    platform::Application::shared().setDelegate(nullptr);
}

TEST(NewVersionPageTest, TheDemoReleaseNotesLinkRunsAFunction) {
    AppFixture f;
    f.addApp(kF2AppNameMessage, "Mail");
    auto performer = std::make_shared<RecordingPerformer>();
    f.context->setURLSeguePerformer(performer);
    // The notes the demo update service sends, as the version manager hands them to the page.
    Json::Value reply;
    // Parses the very reply the demo service sends, so a change to its notes that breaks the link
    // shows up here.
    ASSERT_TRUE(Json::Reader().parse(testgateway::UpdateService::kDemoWhatsNewReply, reply));
    const auto notes = reply["whatsNewInformation"]["longDescriptionHtml"].asString();
    auto page = F2NewVersionViewController::initWithWhatsNewInfo(f.context, platform::Value::dictionary({{"MessageHtml", notes}}));
    f.harness.show(platform::ui::NavigationController::create(page));
    // A person taps the link where the page shows it.
    std::optional<platform::ui::Rect> link;
    // The link can be found only once the web view has laid out the notes, so the search is
    // repeated until it turns up or the harness gives up; the assertion keeps the tap from using
    // an empty frame.
    ASSERT_TRUE(f.harness.runUntil([&] {
        for (const auto& element : page->webView()->accessibilityElements())
            if (element.label == "Open the message settings") link = element.frame;
        return link.has_value();
    }));
    f.harness.tapAt(platform::ui::Point{link->midX(), link->midY()});
    // One segue means that the tap went through the web view to the page's link handling and ran a
    // function, as the direct call does in the test before.
    EXPECT_EQ(performer->segues.size(), 1u);
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    // Finds something to close only when the expectation above has failed, and then keeps the
    // alert from reaching later tests.
    for (const auto& alert : platform::ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
}

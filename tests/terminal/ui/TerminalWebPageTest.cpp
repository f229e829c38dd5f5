// The terminal web login page the kit's own screens open: its two sites, its bar, and the session
// files its pages lead to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/network/HttpCookieStorage.h"
#include "platform/remotedesktop/AppLauncher.h"
#include "platform/remotedesktop/StoreManager.h"
#include "platform/remotedesktop/ui/SettingsViewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/WebView.h"
#include "src/terminal/Model/KXATerminalSettings.h"
#include "src/terminal/ui/Login/WebViewController.h"
#include "src/terminal/ui/Session/CitrixApplicationDelegate.h"
#include "platform/app/Device.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/terminal/TerminalWebHost.h"
#include "tests/terminal/ui/TerminalFixture.h"

namespace terminal_test {
namespace {

using testgateway::TerminalWebHost;
namespace rd = platform::remotedesktop;
namespace ui = platform::ui;

// Runs two web hosts, one for each site the page offers, and stands in for the kit's launcher: the
// hooks record each session file handed over and answer whether a session is running. Tests show
// the page, choose a site and then look at three places, the page, the hosts' received requests
// and launched_.
class TerminalWebPageTest : public TerminalFixture {
protected:
    void SetUp() override {
        TerminalFixture::SetUp();
        // Both hosts get the same options, so only their received lists tell which site the page
        // went to.
        for (auto* web : {&web_, &alternate_}) {
            TerminalWebHost::Options options;
            options.certificates = gateway_->certificates();
            options.passwords = {{kUser, kPassword}};
            options.desktop = host_;
            *web = TerminalWebHost::create(options);
            (*web)->start();
        }
        KXATerminalSettings::setWebHost(web_->host());
        KXATerminalSettings::setWebHostAlternate(alternate_->host());
        platform::HttpCookieStorage::shared()->deleteAllCookies();
        rd::AppLauncher::Hooks hooks;
        // The hooks capture this and are held by the shared launcher, which outlives the test.
        // TearDown therefore replaces them with empty ones before anything else.
        hooks.launch = [this](const std::string& file, bool sharing) {
            launched_.push_back(file);
            sharing_ = sharing;
        };
        // The flag is read at each call, so a test can switch a running session on and off between
        // two links.
        hooks.hasSessionViewController = [this] { return sessionRunning_; };
        rd::AppLauncher::shared().setHooks(std::move(hooks));
    }
    void TearDown() override {
        rd::AppLauncher::shared().setHooks({});
        web_->stop();
        alternate_->stop();
        KXATerminalSettings::resetForTesting();
        platform::HttpCookieStorage::shared()->deleteAllCookies();
        TerminalFixture::TearDown();
    }
    std::shared_ptr<WebViewController> showPage() {
        auto page = WebViewController::create();
        harness_->show(ui::NavigationController::create(page));
        // The site control is made only after the page is shown, hence the wait. Its result is not
        // checked here, so a page without the control shows up as a failure in the test itself.
        runUntil([&] { return page->siteControl() != nullptr; });
        return page;
    }
    bool loaded(WebViewController& page, const std::string& title) {
        return runUntil([&] { return !page.webView()->isLoading() && page.webView()->stringByEvaluatingJavaScript("document.title") == title; });
    }
    // The person logs in with the form the site shows.
    void logIn(WebViewController& page) {
        // Posts the form straight through the web view instead of typing into the page. It goes to
        // the first host, so the first site should be the one on show.
        ui::WebRequest form;
        form.url = *platform::Url::parse("https://" + web_->host() + TerminalWebHost::kLoginPath);
        form.method = "POST";
        // Only the password is percent-encoded; the user's name goes in as it stands.
        form.body = "LoginType=Explicit&user=" + std::string(kUser) + "&password=" + platform::Url::percentEncode(kPassword);
        page.webView()->loadRequest(form);
    }

    // A tap on one of the two sites (each half of the control).
    void chooseSite(WebViewController& page, int segment) {
        // The point is in the control's own coordinates: x = 40 falls on the first site and x =
        // 120 on the second.
        harness_->tapAt(std::static_pointer_cast<ui::View>(page.siteControl()), {segment == 0 ? 40.0 : 120.0, 18});
    }

    std::shared_ptr<TerminalWebHost> web_;
    std::shared_ptr<TerminalWebHost> alternate_;
    std::vector<std::string> launched_;
    bool sharing_ = false;
    bool sessionRunning_ = false;
};

TEST(TerminalWebPageAddressTest, AnAddressWithoutASchemeIsHttps) {
    EXPECT_EQ(WebViewController::normalizedAddress("web.example.test/default"), "https://web.example.test/default");
    EXPECT_EQ(WebViewController::normalizedAddress("https://a.test/b"), "https://a.test/b");
    EXPECT_EQ(WebViewController::normalizedAddress("http://a.test/b"), "http://a.test/b") << "a scheme is kept (and refused by the page handler)";
}

TEST_F(TerminalWebPageTest, TheFirstSiteLeadsToASessionFileWhichTheKitLaunches) {
    auto page = showPage();
    ASSERT_TRUE(page->siteControl());
    EXPECT_EQ(page->siteControl()->superview(), page->view());
    // There is nothing to go back to before a site was chosen; the button is enabled once the
    // login has led on to a second page.
    EXPECT_FALSE(page->backButton()->isEnabled());
    picture("terminal-web-page-sites-pad.png");

    chooseSite(*page, 0);
    ASSERT_TRUE(loaded(*page, "Terminal Web Login"));
    const auto& subviews = page->view()->subviews();
    // Gives a view's position among its siblings. Later siblings are drawn over earlier ones, so
    // the smaller position is the one behind.
    const auto at = [&](const ui::View* v) { return std::find_if(subviews.begin(), subviews.end(), [v](auto& s) { return s.get() == v; }); };
    EXPECT_LT(at(page->siteControl().get()), at(page->webView().get())) << "the sites go behind the page";
    auto received = web_->received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].target, TerminalWebHost::kLoginPath);
    // The page sends its own user agent instead of the web view's. The header is looked up by its
    // lower-case name.
    EXPECT_EQ(received[0].headers["user-agent"], WebViewController::kUserAgent);
    EXPECT_FALSE(page->loadingView()->isAnimating());

    logIn(*page);
    ASSERT_TRUE(loaded(*page, "Your Desktop"));
    EXPECT_TRUE(page->backButton()->isEnabled());
    picture("terminal-web-page-desktop-pad.png");
    // The session file is not a page: fetched with the site's cookie and handed to the kit.
    EXPECT_FALSE(page->webView()->followLink(TerminalWebHost::kSessionFilePath));
    ASSERT_TRUE(runUntil([&] { return launched_.size() == 1; }));
    EXPECT_NE(launched_[0].find("[WFClient]"), std::string::npos);
    EXPECT_NE(launched_[0].find("LogonTicket="), std::string::npos);
    // The launcher's second argument, kept by the hook, is true for files that come from this
    // page.
    EXPECT_TRUE(sharing_);
    EXPECT_EQ(platform::remotedesktop::AppLauncher::shared().launchedAppName(), "KXA:KestrolanDesktop") << "named by the site it came from";
    // front() needs an entry, so an empty list ends the test here.
    ASSERT_FALSE(platform::remotedesktop::StoreManager::sharedStoreManager().recentAppList().empty());
    EXPECT_EQ(platform::remotedesktop::StoreManager::sharedStoreManager().recentAppList().front().uniqueAppName, "KXA:KestrolanDesktop");
    EXPECT_EQ(page->webView()->stringByEvaluatingJavaScript("document.title"), "Your Desktop") << "the page stays";
    EXPECT_EQ(page->toolBarTitle()->title(), "Untitled") << "a page's own title leaves the bar as it was";
    EXPECT_EQ(web_->received().back().target, TerminalWebHost::kSessionFilePath);

    // While a session runs another file is dropped without a word; capitals are a page.
    sessionRunning_ = true;
    // The count is taken first because a dropped file leaves no other trace: no alert, no launch
    // and, as checked below, no request.
    const auto requests = web_->received().size();
    EXPECT_FALSE(page->webView()->followLink(TerminalWebHost::kSessionFilePath));
    // Lets the loop turn once, so that a request made by mistake would have the time to be
    // counted.
    harness_->pump();
    EXPECT_EQ(web_->received().size(), requests);
    sessionRunning_ = false;
    // The check for session files looks at the exact case of the ending, so this address is
    // followed as an ordinary page. The request reaches the host, the load fails with an alert,
    // and the number of launches stays at 1.
    EXPECT_TRUE(page->webView()->followLink("/default/auth/launch.ICA"));
    ASSERT_TRUE(runUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    EXPECT_EQ(web_->received().back().target, "/default/auth/launch.ICA");
    EXPECT_EQ(launched_.size(), 1u);
    EXPECT_EQ(page->toolBarTitle()->title(), "Untitled") << "a page that failed has no title";
    ASSERT_EQ(alertTexts().size(), 1u);
    // rfind with position 0 tests only the beginning: the title is fixed, while the reason after
    // it is left open.
    EXPECT_EQ(alertTexts()[0].rfind("Cannot Open Page / ", 0), 0u);
    dismissAlert("Dismiss");
}

TEST_F(TerminalWebPageTest, TheSecondSiteIsTheAlternateHostAndAddressesComeFromTheKit) {
    auto page = showPage();
    chooseSite(*page, 1);
    ASSERT_TRUE(loaded(*page, "Terminal Web Login"));
    // The first host must have seen nothing, or the second half of the control would lead to the
    // wrong site.
    EXPECT_TRUE(web_->received().empty());
    ASSERT_EQ(alternate_->received().size(), 1u);
    EXPECT_EQ(alternate_->received()[0].target, TerminalWebHost::kLoginPath);

    // The kit's address screens hand an address over by notification, while the page shows.
    platform::NotificationCenter::defaultCenter().post(
        WebViewController::kLoadNewStoreAddressNotification, nullptr,
        platform::Value::dictionary({{WebViewController::kAddressKey, web_->host() + "/default/help/ipad/en/keys.html"}}));
    ASSERT_TRUE(loaded(*page, "keys.html"));
    EXPECT_TRUE(page->newStoreLoad());
    EXPECT_EQ(page->urlAddress(), "https://" + web_->host() + "/default/help/ipad/en/keys.html");
    page->reloadWebsite();
    ASSERT_TRUE(loaded(*page, "keys.html"));
    // One request for the posted address and one for the reload. The login page at the start went
    // to the alternate host and is not counted here.
    EXPECT_EQ(web_->received().size(), 2u);
}

TEST_F(TerminalWebPageTest, ASessionFileThatCannotBeUsedStartsNothing) {
    auto page = showPage();
    chooseSite(*page, 0);
    ASSERT_TRUE(loaded(*page, "Terminal Web Login"));
    logIn(*page);
    ASSERT_TRUE(loaded(*page, "Your Desktop"));
    struct Case {
        const char* name;
        std::string body;
    } cases[] = {
        {"over 1 MB", std::string(1024 * 1024 + 1, 'x')},
        {"not UTF-8", std::string("[WFClient]\nAddress=\xff\xfe\n")},
    };
    for (const auto& c : cases) {
        // The body is replaced on the host while the page stays logged in, so each case only has
        // to follow the link again.
        web_->setSessionFileBody(c.body);
        EXPECT_FALSE(page->webView()->followLink(TerminalWebHost::kSessionFilePath));
        // Waits for the fetch to end as well as for the alert, so the next case does not start
        // while the page is still busy.
        ASSERT_TRUE(runUntil([&] { return !page->isFetchingSessionFile() && !ui::AlertView::visibleAlerts().empty(); })) << c.name;
        EXPECT_EQ(alertTexts(), std::vector<std::string>{"Cannot Open Page / Could not start session"}) << c.name;
        // The alert has to go before the next case: it would satisfy that case's wait at once and
        // add a second text to alertTexts.
        dismissAlert("Dismiss");
    }
    // Checked after both cases, so neither file may have reached the launcher.
    EXPECT_TRUE(launched_.empty());
}

// Nothing here lists the kit's stores, so a failed page's "ShowStoreList" finds no listener: the
// person dismisses the alert and is still on the page, whose bar closes it.
TEST_F(TerminalWebPageTest, AFailedPageLeavesThePageWhoseBarClosesIt) {
    auto page = WebViewController::create();
    auto navigation = ui::NavigationController::create(page);
    auto presenter = ui::ViewController::create();
    harness_->show(presenter);
    // The page is presented from another controller, because its bar closes it by ending that
    // presentation. Shown as the harness's own root it would have nothing to return to.
    presenter->presentViewController(navigation, false);
    ASSERT_TRUE(runUntil([&] { return page->siteControl() != nullptr; }));
    int storeListPosts = 0;
    // Counts the posts, so that the check below can demand exactly one for one failed page.
    auto observer = platform::NotificationCenter::defaultCenter().addObserver(WebViewController::kShowStoreListNotification,
                                                                             [&](const platform::Notification&) { ++storeListPosts; });
    page->updateWebSiteWithAddress(web_->host() + "/default/auth/nothing-here.aspx");
    ASSERT_TRUE(runUntil([&] { return !ui::AlertView::visibleAlerts().empty(); }));
    EXPECT_EQ(storeListPosts, 1);
    ASSERT_EQ(alertTexts().size(), 1u);
    EXPECT_EQ(alertTexts()[0].rfind("Cannot Open Page / ", 0), 0u);
    dismissAlert("Dismiss");
    // Dismissing the alert must not take the page with it.
    EXPECT_EQ(presenter->presentedViewController(), navigation) << "the page stays";
    EXPECT_EQ(page->toolBarTitle()->title(), "Untitled");
    picture("terminal-web-page-failed-pad.png");
    // The same title as the alert's button. The alert is gone by now, so this tap reaches the
    // button in the page's bar, and the presentation ends.
    harness_->tap("Dismiss");
    ASSERT_TRUE(runUntil([&] { return presenter->presentedViewController() == nullptr; }));
}

TEST_F(TerminalWebPageTest, SettingsShowTheKitsSettingsInAPopover) {
    auto page = showPage();
    page->showSettings();
    ASSERT_TRUE(page->popoverController());
    EXPECT_TRUE(page->popoverController()->isPopoverVisible());
    harness_->pump();
    // The popover holds a navigation controller with the settings on top. A cast to the wrong type
    // gives null, so each step is asserted before the next one uses it.
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(page->popoverController()->contentViewController());
    ASSERT_TRUE(navigation);
    auto settings = std::dynamic_pointer_cast<rd::SettingsViewController>(navigation->topViewController());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->title(), "Settings");
    // The row's switch is not there as soon as the popover opens, so the test waits for it before
    // reading its state.
    ASSERT_TRUE(runUntil([&] { return settings->switchForRow(1) != nullptr; }));
    EXPECT_TRUE(settings->switchForRow(1)->isOn()) << "mirroring is on unless stored off";
    picture("terminal-web-page-settings-pad.png");
    const auto popover = page->popoverController();
    // A second request has to give back the same popover object and not build a new one.
    page->showSettings();
    EXPECT_EQ(page->popoverController(), popover) << "made once and kept";
}

TEST(TerminalWebPageOrientationTest, ThePageTurnsAsTheKitsDelegateAnswers) {
    // The idiom belongs to the shared device object, so it is saved here and put back at the end
    // for the tests that follow.
    const auto idiom = platform::Device::current().idiom();
    // One page serves both cases, which shows that the orientations are worked out at each
    // question and not fixed when the page is made.
    auto page = WebViewController::create();
    const struct {
        platform::Device::Idiom idiom;
        platform::InterfaceOrientationMask mask;
    } cases[] = {{platform::Device::Idiom::Pad, platform::InterfaceOrientationMask::All},
                 {platform::Device::Idiom::Phone, platform::InterfaceOrientationMask::AllButUpsideDown}};
    for (const auto& c : cases) {
        platform::Device::current().setIdiom(c.idiom);
        EXPECT_EQ(page->supportedInterfaceOrientations(), c.mask);
        // The delegate's answer has to agree with the mask: upside down is allowed on the pad and
        // refused on the phone.
        EXPECT_EQ(CitrixApplicationDelegate::sharedInstance().shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation::PortraitUpsideDown),
                  c.idiom == platform::Device::Idiom::Pad);
    }
    // The checks in the loop are EXPECTs, which do not leave the test, so a failed case still gets
    // here.
    platform::Device::current().setIdiom(idiom);
}

}  // namespace
}  // namespace terminal_test

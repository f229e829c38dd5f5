/*
 * Exercises F2WebRootViewController as a screen: which layout it takes, how pages are pushed and
 * popped with data, its colour, toolbar and navigation bar state, geo links, and the market data
 * lock. Pages are made for a user context and shown by a ScreenHarness, which also stands for the
 * device, phone or pad. Changes on screen take effect while the harness pumps or advances, so
 * tests do that before they look. The load queue and page handler factory of TarvoWebView are
 * static and are put back where a test has used them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/location/MapItem.h"
#include "platform/location/Placemark.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RecordingWebPageHandler.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/settings/ui/KXDeniedView/KXDeniedView.h"
#include "src/web/ui/TarvoWeb/TarvoWebView.h"
#include "src/web/ui/Web/F2WebApp.h"
#include "src/web/ui/Web/F2WebRootViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using testing_support::ScreenHarness;

// What a page's pop delegate heard each time its screen showed again.
struct PopRecorder : RuzUPopPageDelegate {
    // An empty pop is recorded too, as nullopt, so the length of the list counts how often the
    // screen showed again.
    void didPopWithData(const std::optional<platform::Value>& data) override { heard.push_back(data); }
    std::vector<std::optional<platform::Value>> heard;
};

// Makes a full-screen page of the "appt" package without data; the layout is a suggestion that
// both devices keep.
std::shared_ptr<F2WebRootViewController> page(const std::shared_ptr<F2UserContext>& context, const std::string& file) {
    return F2WebRootViewController::create(context, "appt", file, std::nullopt, F2WebLayoutFullScreen);
}

TEST(WebRootScreenTest, LayoutsFollowTheDeviceAndThePackage) {
    struct Case {
        bool pad;
        std::int64_t suggested;
        bool split;
        std::int64_t layout;
    };
    // Detail holds only on a pad with a split package: on a phone, or without the split, it
    // becomes full screen. Embedded and widget pass through untouched, whatever the device and
    // package.
    for (const Case& c : {Case{false, F2WebLayoutDetail, true, F2WebLayoutFullScreen}, Case{true, F2WebLayoutDetail, true, F2WebLayoutDetail},
                          Case{true, F2WebLayoutDetail, false, F2WebLayoutFullScreen}, Case{true, F2WebLayoutMaster, true, F2WebLayoutMaster},
                          Case{false, F2WebLayoutEmbedded, true, F2WebLayoutEmbedded}, Case{true, F2WebLayoutWidget, false, F2WebLayoutWidget}}) {
        // layoutFor takes no device argument; it follows the device the harness sets up, so each
        // row needs a harness of its own.
        ScreenHarness harness(c.pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        EXPECT_EQ(F2WebRootViewController::layoutFor(c.suggested, c.split), c.layout) << c.pad << " " << c.suggested << " " << c.split;
    }
    // Kept alive to the end of the test, because the screens created below pick their layout from
    // the current device.
    ScreenHarness pad(ScreenHarness::Options::pad());
    const auto context = F2UserContext::create({});
    // "appt" lists the split screen; "eco" does not.
    EXPECT_EQ(F2WebRootViewController::create(context, "appt", std::nullopt, std::nullopt, F2WebLayoutDetail)->layout(), F2WebLayoutDetail);
    EXPECT_EQ(F2WebRootViewController::create(context, "eco", std::nullopt, std::nullopt, F2WebLayoutDetail)->layout(), F2WebLayoutFullScreen);
    // With no other title given, the page is titled with its capitalised package name.
    EXPECT_EQ(F2WebRootViewController::create(context, "eco", std::nullopt, std::nullopt)->pageTitle(), "Eco");
}

TEST(WebRootScreenTest, PopsNeverPassTheBottomAndLeaveTheirData) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    struct Case {
        std::int64_t count;
        std::size_t left;  // pages left of three
    };
    // Three pages are on the stack. Counts of 0 and -3 act as 1 and leave two pages; 2 leaves one;
    // 5 would go past the bottom and stops there, also leaving one.
    for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{2, 1}, Case{5, 1}, Case{-3, 2}}) {
        SCOPED_TRACE(c.count);
        // The queue is static, so loads left by the previous row would otherwise carry over into
        // this one.
        TarvoWebView::resetLoadQueueForTesting();
        const auto context = F2UserContext::create({});
        auto bottom = page(context, "menu.html");
        auto navigation = platform::ui::NavigationController::create(bottom);
        harness.show(navigation);
        auto middle = page(context, "index.html");
        auto top = page(context, "detail.html");
        navigation->pushViewController(middle, false);
        navigation->pushViewController(top, false);
        // The pushes settle before the recorders are attached, so what they hear comes from the
        // pops alone.
        harness.pump();
        const auto bottomHeard = std::make_shared<PopRecorder>();
        const auto middleHeard = std::make_shared<PopRecorder>();
        bottom->setRuzUPopPageDelegate(bottomHeard);
        middle->setRuzUPopPageDelegate(middleHeard);
        top->pop(c.count, std::string(R"({"back":true})"));
        harness.pump();
        // An ASSERT, since the next line takes the last controller of this list.
        ASSERT_EQ(navigation->viewControllers().size(), c.left);
        const auto target = std::dynamic_pointer_cast<F2WebRootViewController>(navigation->viewControllers().back());
        // Shown again: the data went to the page as its pop event and is gone.
        EXPECT_FALSE(target->popData());
        // A reference rather than a copy, so the entry added by the second pop further down shows
        // up in it as well.
        const auto& targetHeard = c.left == 1 ? bottomHeard->heard : middleHeard->heard;
        ASSERT_EQ(targetHeard.size(), 1u) << "the page left on top hears the data once";
        EXPECT_EQ(targetHeard[0], std::optional<platform::Value>(platform::Value::dictionary({{"back", true}})));
        // Shown again later, after a page that leaves nothing: no data comes back.
        auto next = page(context, "detail.html");
        navigation->pushViewController(next, false);
        harness.pump();
        // This pop leaves no data, yet the delegate is still told, with nullopt. Had the target
        // kept its first data, it would be heard a second time here.
        next->pop(1, std::nullopt);
        harness.pump();
        ASSERT_EQ(navigation->viewControllers().back(), target);
        ASSERT_EQ(targetHeard.size(), 2u);
        EXPECT_EQ(targetHeard[1], std::nullopt);
    }
    TarvoWebView::resetLoadQueueForTesting();
}

TEST(WebRootScreenTest, TheBackgroundColourReachesTheScreenAndItsWebView) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    TarvoWebView::resetLoadQueueForTesting();
    const auto context = F2UserContext::create({});
    const auto white = platform::ui::Color::whiteColor();
    auto before = page(context, "index.html");
    EXPECT_EQ(before->backgroundColor(), platform::ui::Color::black());
    // There is no view to colour yet, so the screen has to remember the value and apply it to both
    // views when they load.
    before->setBackgroundColor(white);  // before the view loads: kept for it
    harness.show(before);
    harness.pump();
    ASSERT_TRUE(before->tarvoWebView());
    EXPECT_EQ(before->view()->backgroundColor(), std::optional<platform::ui::Color>(white));
    EXPECT_EQ(before->tarvoWebView()->backgroundColor(), std::optional<platform::ui::Color>(white));
    const auto grey = platform::ui::Color::white(0.5);
    // Checks the other path: with the views already there, both change without a pump in between.
    before->setBackgroundColor(grey);  // once loaded: at once
    EXPECT_EQ(before->view()->backgroundColor(), std::optional<platform::ui::Color>(grey));
    EXPECT_EQ(before->tarvoWebView()->backgroundColor(), std::optional<platform::ui::Color>(grey));
    TarvoWebView::resetLoadQueueForTesting();
}

TEST(WebRootScreenTest, AStackDescriptionListsTheWebPagesBottomFirst) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    TarvoWebView::resetLoadQueueForTesting();
    const auto context = F2UserContext::create({});
    auto a = F2WebRootViewController::create(context, "appt", std::string("menu.html"), std::nullopt);
    auto b = F2WebRootViewController::create(context, "appt", std::string("index.html"), std::string(R"({"x":1})"));
    // The plain view controller in the middle is no web page and gets no entry, so three
    // controllers give two descriptions.
    const auto description = F2WebRootViewController::describe({a, platform::ui::ViewController::create(), b});
    ASSERT_EQ(description.size(), 2u);
    // A page without data is described with an empty string, so the "data" key is present in
    // either case.
    EXPECT_EQ(description[0], platform::Value::dictionary({{"package", "appt"}, {"filename", "menu.html"}, {"data", ""}}));
    // The data stays the text the page was given; it is not parsed into a dictionary.
    EXPECT_EQ(description[1]["data"], platform::Value(R"({"x":1})"));
    TarvoWebView::resetLoadQueueForTesting();
}

}  // namespace

namespace {

TEST(WebRootScreenTest, ToolbarIconsBarButtonAndCommands) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    const auto context = F2UserContext::create({});
    auto screen = F2WebRootViewController::create(context, "appt", std::nullopt, std::nullopt);
    // Icon numbers have bounds on both sides: -1 and 21 are refused even while the toolbar is
    // empty.
    EXPECT_FALSE(screen->canAddToolbarIcon(-1));
    EXPECT_FALSE(screen->canAddToolbarIcon(21));
    screen->addToolbarIcon(13);  // the refresh button: no item
    EXPECT_TRUE(screen->overridesRefresh());
    // A repeated number makes a second item, and 0 is a valid icon. With the 13 above taking no
    // place, these four fill the toolbar, so the next icon is refused.
    for (const std::int64_t icon : {17, 18, 17, 0}) screen->addToolbarIcon(icon);
    EXPECT_EQ(screen->toolbarActionItems().size(), 4u);
    EXPECT_FALSE(screen->canAddToolbarIcon(2));
    EXPECT_TRUE(screen->toolbarActionItems()[0]->isSelected()) << "17: the star shown selected";
    EXPECT_FALSE(screen->toolbarActionItems()[1]->isSelected());
    screen->clearToolbarIcons();
    EXPECT_TRUE(screen->toolbarActionItems().empty());
    // Clearing removes the items but not the refresh override, which is kept apart from them.
    EXPECT_TRUE(screen->overridesRefresh());

    EXPECT_TRUE(screen->canAddNavbarButton("Edit"));
    screen->addNavbarButton(2, "Edit");
    // There is one place for a button. While "Edit" holds it, the same name may be added again but
    // another name is refused; clearing frees the place for "Share".
    EXPECT_TRUE(screen->canAddNavbarButton("Edit"));
    EXPECT_FALSE(screen->canAddNavbarButton("Share"));
    screen->clearNavbarButton();
    screen->addNavbarButton(-1, "Share");
    EXPECT_EQ(screen->navbarButtonName(), std::optional<std::string>("Share"));

    // The screen accepts its own package's name as a command, but not the general WEB command.
    EXPECT_TRUE(screen->supportedCommand("appt"));
    EXPECT_FALSE(screen->supportedCommand("WEB"));
}

}  // namespace

namespace {

TEST(WebRootScreenTest, GeoLinksBecomeMapWebLinks) {
    const std::string base = "https://maps.example.com";
    // The label is percent-decoded to "Head (Office)", loses its parentheses and is encoded again
    // as Head%20Office. The coordinates are written with six decimals, and the u parameter plays
    // no part.
    EXPECT_EQ(F2WebRootViewController::mapLinkForGeo("40.7,-74.01;u=35&label=Head%20(Office)", base),
              std::optional<std::string>("https://maps.example.com/maps?q=Head%20Office@40.700000,-74.010000"));
    // A third number is accepted but left out of the link, and a missing label leaves nothing
    // between "q=" and "@".
    EXPECT_EQ(F2WebRootViewController::mapLinkForGeo("1,2,3", base), std::optional<std::string>("https://maps.example.com/maps?q=@1.000000,2.000000"));
    // Text that is not a number counts as 0, so "x" gives 0.000000, and the last of two labels
    // wins.
    EXPECT_EQ(F2WebRootViewController::mapLinkForGeo("x,2;label=a&label=b", base), std::optional<std::string>("https://maps.example.com/maps?q=b@0.000000,2.000000"));
    EXPECT_FALSE(F2WebRootViewController::mapLinkForGeo("40.7,-74.01", base));
    // For the maps application: the place, named by the label as it is.
    const auto item = F2WebRootViewController::mapItemForGeo("40.7,-74.01;u=35&label=Head%20(Office)");
    ASSERT_TRUE(item && item->placemark());
    // The parentheses stay here, unlike in the web link, where they are dropped.
    EXPECT_EQ(item->name(), std::optional<std::string>("Head (Office)"));
    EXPECT_DOUBLE_EQ(item->placemark()->coordinate().latitude, 40.7);
    EXPECT_DOUBLE_EQ(item->placemark()->coordinate().longitude, -74.01);
    EXPECT_TRUE(item->placemark()->addressDictionary().empty());
    // Without a label there is still an item, only with no name.
    EXPECT_FALSE(F2WebRootViewController::mapItemForGeo("1,2,3")->name());
    EXPECT_FALSE(F2WebRootViewController::mapItemForGeo("40.7,-74.01"));
}

// A page of a package without market data that made itself a market-data screen hears the lock
// come back: the prompt over it goes and the page is told.
TEST(WebRootScreenTest, APageThatUnlockedMarketDataHearsItComeBack) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    TarvoWebView::resetLoadQueueForTesting();
    std::vector<std::shared_ptr<platform::ui::RecordingWebPageHandler>> handlers;
    // Records the scripts sent to the page instead of loading it. Every web view made from now on
    // gets its handler here, and the last in the list belongs to the newest one.
    TarvoWebView::setPageHandlerFactory([&handlers] {
        handlers.push_back(platform::ui::RecordingWebPageHandler::create());
        return handlers.back();
    });
    const auto locks = F2MarketDataLockManager::create(nullptr);
    const auto context = F2UserContext::create({.marketDataLockManager = locks});
    auto screen = page(context, "menu.html");
    // The starting point matters: because the package declares no market data, the change seen
    // below can come only from unlockMarketData.
    ASSERT_FALSE(screen->usesMarketData()) << "the demo package declares no market data";
    harness.show(platform::ui::NavigationController::create(screen));
    ASSERT_FALSE(handlers.empty());
    // The status is set before the screen asks for market data, so the screen finds it locked and
    // has to put up the prompt.
    locks->setStatus(1);
    screen->unlockMarketData();
    harness.pump();
    EXPECT_TRUE(screen->usesMarketData());
    ASSERT_TRUE(screen->deniedView());
    EXPECT_TRUE(screen->deniedView()->superview()) << "locked: the prompt covers the page";

    // Looks the handler up anew on each call and searches its scripts for the page's unlock
    // function.
    const auto unlockTold = [&] {
        const auto& told = handlers.back()->scripts();
        return std::any_of(told.begin(), told.end(), [](const std::string& s) { return s.find("TarvoApp.onMarketDataUnlock") != std::string::npos; });
    };
    // Drops the scripts sent while the page came up, so that a match can come only from the status
    // changes below.
    handlers.back()->clear();
    for (const int status : {0, 1}) {
        locks->setStatus(status);
        harness.advance(1);
        EXPECT_FALSE(unlockTold()) << "status " << status << " is no unlock";
    }
    // Of the statuses tried, 2 is the one that counts as acquired: it removes the prompt and tells
    // the page.
    locks->setStatus(2);
    harness.advance(1);
    // The prompt is taken out of its superview but the screen still holds the view, so the pointer
    // can be followed here.
    EXPECT_FALSE(screen->deniedView()->superview()) << "acquired: the prompt goes";
    const auto& scripts = handlers.back()->scripts();
    EXPECT_TRUE(std::any_of(scripts.begin(), scripts.end(), [](const std::string& s) { return s.find("TarvoApp.onMarketDataUnlock") != std::string::npos; }))
        << "the page hears that the data is back";
    // The factory captures this test's local list by reference and is static, so it must be
    // removed before the list goes away.
    TarvoWebView::setPageHandlerFactory(nullptr);
    TarvoWebView::resetLoadQueueForTesting();
}

}  // namespace

namespace {

// A page shown in a widget opens its next page full size: on the pad as a detail page, on the
// phone full screen; the widget's own layout is never handed on.
TEST(WebRootScreenTest, AWidgetsPageOpensItsNextPageFullSize) {
    // The device decides the result, so the whole scene is built again for each, with its own
    // harness, context and stack.
    for (const bool pad : {true, false}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        ScreenHarness harness(pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        TarvoWebView::resetLoadQueueForTesting();
        const auto context = F2UserContext::create({});
        auto widgetPage = F2WebRootViewController::create(context, "appt", std::string("index.html"), std::nullopt, F2WebLayoutWidget);
        // Makes sure the first page really has the widget layout; otherwise the check on the next
        // page would prove nothing.
        ASSERT_EQ(widgetPage->layout(), F2WebLayoutWidget);
        // The page needs a navigation controller around it, as that is the stack pushWebPage adds
        // to.
        auto navigation = platform::ui::NavigationController::create(widgetPage);
        harness.show(navigation);
        harness.pump();
        widgetPage->pushWebPage("appt", "detail.html", std::nullopt);
        harness.pump();
        ASSERT_EQ(navigation->viewControllers().size(), 2u);
        const auto next = std::dynamic_pointer_cast<F2WebRootViewController>(navigation->viewControllers().back());
        ASSERT_TRUE(next);
        // No layout was passed to pushWebPage, so the screen chose it: detail on the pad, where
        // "appt" supports the split, and full screen on the phone.
        EXPECT_EQ(next->layout(), pad ? F2WebLayoutDetail : F2WebLayoutFullScreen);
        TarvoWebView::resetLoadQueueForTesting();
    }
}

}  // namespace

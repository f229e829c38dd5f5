/*
 * Checks a handful of independent interface helpers: index path conversion, gradient building, web
 * view and status bar lookups, and the action sheet's refusal of a sender it cannot present from.
 * The tests share no state; those that need a screen set up a phone harness first.
 */
#include <gtest/gtest.h>

#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/uihelpers/Utility/F2ActionSheetTargetAction.h"
#include "src/uihelpers/Utility/NSIndexSetF2IndexPaths.h"
#include "src/uihelpers/Utility/UIApplicationF2StatusBar.h"
#include "src/uihelpers/kxuilib/KXUIUtils.h"
#include "src/uihelpers/core/Utility/NSInternalInconsistencyException.h"
#include "src/uihelpers/kxuilib/UIWebViewKXCategory.h"
#include "testing/harness/ScreenHarness.h"

using namespace platform::ui;

TEST(UiUtilities, IndexPathsOfOneSection) {
    // The rows come back in ascending order although 4 is given first.
    const auto paths = NSIndexSetF2IndexPaths::indexPathsForSection({4, 1}, 2);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], IndexPath::forRow(1, 2));
    // Keeps the rows of the section asked for: row 5 belongs to section 1 and is left out.
    EXPECT_EQ(NSIndexSetF2IndexPaths::indexSetWithIndexPaths({IndexPath::forRow(3, 0), IndexPath::forRow(5, 1), IndexPath::forRow(7, 0)}, 0),
              (std::set<std::size_t>{3, 7}));
}

TEST(UiUtilities, GradientSpreadsColoursEvenly) {
    const auto gradient = KXUIUtils::createGradientWithColors({Color::white(0.5, 0.25), Color::hex(0xFF0000), Color::black()});
    ASSERT_EQ(gradient.stops.size(), 3u);
    // Three colours sit at 0, 0.5 and 1, in the order given.
    EXPECT_DOUBLE_EQ(gradient.stops[1].location, 0.5);
    EXPECT_EQ(gradient.stops[0].color, Color(0.5, 0.5, 0.5, 0.25));
    EXPECT_DOUBLE_EQ(gradient.stops[2].location, 1.0);
}

TEST(UiUtilities, WebViewScrollViewAndStatusBarHeight) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto web = WebView::create(Rect(0, 0, 320, 480));
    EXPECT_EQ(UIWebViewKXCategory::f2ScrollView(web), web->scrollView());
    // A null web view gives a null scroll view instead of failing.
    EXPECT_FALSE(UIWebViewKXCategory::f2ScrollView(nullptr));
    EXPECT_DOUBLE_EQ(UIApplicationF2StatusBar::f2StatusBarHeight(), 20);
}

TEST(UiUtilities, PresentingFromAnUnsupportedSenderNamesIt) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto sheet = F2ActionSheet::create("Share");
    auto gesture = TapGestureRecognizer::create();
    try {
        F2ActionSheetTargetAction::present(*sheet, gesture);
        // Reached only if nothing was thrown, so a silent return fails the test too.
        FAIL();
    } catch (const NSInternalInconsistencyException& e) {
        EXPECT_EQ(std::string(e.what()), "unsupport sender " + gesture->description());
    }
    try {
        F2ActionSheetTargetAction::presentViewController(ViewController::create(), gesture);
        FAIL();
    } catch (const NSInternalInconsistencyException& e) {
        // The two entry points word their message differently, here with a colon and no space, and
        // the text is compared exactly.
        EXPECT_EQ(std::string(e.what()), "unsupport sender:" + gesture->description());
    }
}

/*
 * Exercises web pages used as home-screen widgets, from recognising widget data and reading a
 * package's manifest to comparing widgets and turning an old command into widget data. The plain
 * tests inspect data and controllers directly, while the parameterised fixture at the end shows a
 * widget on phone and pad and waits for its page to load. Packages "eco" and "appt" must be
 * available to F2WebApp::create; the test needing odd manifests adds its own through a
 * PackageBundle.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/ScrollView.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/web/ui/TarvoWeb/TarvoPackagePageHandler.h"
#include "src/web/ui/TarvoWeb/TarvoWebView.h"
#include "src/web/ui/Web/F2WebApp.h"
#include "src/web/ui/Web/Widgets/F2WebWidget.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/web/WebTestSupport.h"

namespace {

using testing_support::ScreenHarness;
using V = platform::Value;

TEST(WebWidgetTest, WidgetDataNamesItsAppWithCaseAndVersionOne) {
    const auto context = F2UserContext::create({});
    const auto eco = F2WebApp::create(context, "eco");
    ASSERT_TRUE(eco);
    struct Case {
        std::string app, key;
        std::int32_t version;
        bool web;
    };
    for (const Case& c : {Case{"eco", "WebWidget", 1, true}, Case{"eco", "WebWidget", 2, false}, Case{"ECO", "WebWidget", 1, false},
                          Case{"eco", "Widget", 1, false}, Case{"appt", "WebWidget", 1, false}}) {
        // Each row carries the package "eco", so a refused row fails on app, key or version alone:
        // "ECO" differs only in case, and version 2 is refused although app and key match.
        const auto data = F2WidgetData::dataWithApp(c.app, c.key, c.version, V::dictionary({{"package", "eco"}}));
        EXPECT_EQ(F2WebWidget::isWebWidgetData(data, *eco), c.web) << c.app << " " << c.key << " " << c.version;
        // The factory has to agree with the predicate: data it does not recognise yields null, not
        // a substitute widget.
        EXPECT_EQ(eco->createWidgetController(data, context) != nullptr, c.web);
    }
    // The absent third argument must leave no "data" key behind, because the whole dictionary is
    // compared and an extra entry would fail.
    const auto data = F2WebWidget::widgetDataFromPackage("eco", std::string("widget.html"), std::nullopt, std::string("ECO US"));
    EXPECT_EQ(*data->properties(), V::dictionary({{"package", "eco"}, {"fileName", "widget.html"}, {"linkedFrom", "ECO US"}}));
}

TEST(WebWidgetTest, TheManifestsSectionsBecomePrototypes) {
    const auto context = F2UserContext::create({});
    const auto eco = F2WebApp::create(context, "eco");
    ASSERT_EQ(eco->appWidgets().size(), 1u);
    const auto& widgets = *eco->appWidgets()[0];
    ASSERT_EQ(widgets.sectionCount(), 1u);
    EXPECT_EQ(widgets.nameForSection(0), "Economic Releases");
    ASSERT_EQ(widgets.widgetCountForSection(0), 1u);
    const auto prototype = widgets.widgetForSection(0, 0);
    EXPECT_EQ(prototype->title(), std::optional<std::string>("ECO"));
    EXPECT_EQ(prototype->subtitle(), std::optional<std::string>("Releases this week"));
    EXPECT_EQ(*prototype->data()->properties(), V::dictionary({{"package", "eco"}, {"fileName", "widget.html"}}));

    // A section whose list is no list, without a title; entries that are no objects are skipped.
    web_test::PackageBundle bundle;
    // Of the three array entries, 7 is dropped, so the section titled "Two" gets index 1 although
    // it stands third. In its own list the 1 is dropped too, which puts the widget "T" at index 0.
    bundle.addPackage("odd", std::string(R"({"metadata":{"widgetPrototypes":[{"listOfWidgetData":"x"},7,)"
                                          R"({"sectionTitle":"Two","listOfWidgetData":[1,{"title":"T","filename":"a.html","data":"d"}]}]}})"));
    // An object where the array belongs reads as no sections; the app still has an entry in
    // appWidgets(), with a section count of 0.
    bundle.addPackage("none", std::string(R"({"metadata":{"widgetPrototypes":{}}})"));
    const auto odd = F2WebApp::create(context, "odd");
    ASSERT_TRUE(odd);
    const auto& sections = *odd->appWidgets()[0];
    ASSERT_EQ(sections.sectionCount(), 2u);
    EXPECT_EQ(sections.nameForSection(0), "List of Widgets");
    // The section with the unusable list stays, empty and under the default name, so it still
    // takes up an index.
    EXPECT_EQ(sections.widgetCountForSection(0), 0u);
    ASSERT_EQ(sections.widgetCountForSection(1), 1u);
    EXPECT_EQ((*sections.widgetForSection(1, 0)->data()->properties())["data"], V("d"));
    EXPECT_EQ(F2WebApp::create(context, "none")->appWidgets()[0]->sectionCount(), 0u);
}

TEST(WebWidgetTest, EqualityNeedsThePageFileAndTheData) {
    const auto context = F2UserContext::create({});
    const auto app = F2WebApp::create(context, "appt");
    const auto full = F2WebWidget::widgetDataFromPackage("appt", std::string("widget.html"), std::string("{}"), std::nullopt);
    const auto widget = F2WebWidget::webWidgetWithData(full, context, app);
    EXPECT_EQ(widget->title(), "APPT");
    EXPECT_EQ(widget->preferredHeight(), 162.0);
    EXPECT_TRUE(widget->isEqualToWidgetData(full));
    // Linked-from text does not count; another page or data does.
    EXPECT_TRUE(widget->isEqualToWidgetData(F2WebWidget::widgetDataFromPackage("appt", std::string("widget.html"), std::string("{}"), std::string("X"))));
    EXPECT_FALSE(widget->isEqualToWidgetData(F2WebWidget::widgetDataFromPackage("appt", std::string("store.html"), std::string("{}"), std::nullopt)));
    EXPECT_FALSE(widget->isEqualToWidgetData(F2WebWidget::widgetDataFromPackage("eco", std::string("widget.html"), std::string("{}"), std::nullopt)));
    // Without data the widget equals nothing, not even its own widget data.
    const auto bare = F2WebWidget::widgetDataFromPackage("appt", std::string("store.html"), std::nullopt, std::nullopt);
    // A search for an existing widget through this comparison therefore cannot find one made
    // without data.
    EXPECT_FALSE(F2WebWidget::webWidgetWithData(bare, context, app)->isEqualToWidgetData(bare));
}

TEST(WebWidgetTest, ADetailPageWithDataOffersItselfAsAWidget) {
    ScreenHarness pad(ScreenHarness::Options::pad());
    const auto context = F2UserContext::create({});
    const auto detail = F2WebRootViewController::create(context, "appt", std::string("index.html"), std::string("{}"), F2WebLayoutDetail);
    ASSERT_TRUE(detail->stackItem()->widgetData());
    // The text "{}" counts as data even though it is an empty JSON object; the case without data
    // below passes nullopt.
    EXPECT_EQ(*detail->stackItem()->widgetData()->properties(), V::dictionary({{"package", "appt"}, {"fileName", "index.html"}, {"data", "{}"}}));
    // Each counterexample changes one condition: the first drops the data, the second swaps the
    // detail layout for the master layout.
    for (const auto& other : {F2WebRootViewController::create(context, "appt", std::string("index.html"), std::nullopt, F2WebLayoutDetail),
                              F2WebRootViewController::create(context, "appt", std::string("index.html"), std::string("{}"), F2WebLayoutMaster)})
        EXPECT_FALSE(other->stackItem()->widgetData());
}

TEST(WebWidgetTest, EconomicReleaseSummariesMigrateToTheEcoWidget) {
    const auto context = F2UserContext::create({});
    F2WebWidgetMigrationCommandParser parser(context);
    auto command = F2Command::create("eco us");
    const auto data = parser.widgetDataForCommand(command, nullptr);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->app(), std::optional<std::string>("eco"));
    EXPECT_EQ(data->key(), std::optional<std::string>("WebWidget"));
    // No "fileName" is set, and the linked text is compared with the command's own originalText(),
    // so this test does not fix its letter case.
    EXPECT_EQ(*data->properties(), V::dictionary({{"package", "eco"}, {"linkedFrom", command->originalText()}}));
    EXPECT_FALSE(parser.widgetDataForCommand(F2Command::create("TOP"), nullptr));
}

// Runs each test once per device idiom. The load queue is static state shared between tests, so it
// is reset on both sides of a test to keep leftover loads from reaching the next one. The
// destructor body runs before harness_ is destroyed, so the last reset happens while the harness
// still exists.
class WebWidgetScreenTest : public ::testing::TestWithParam<platform::Device::Idiom> {
protected:
    WebWidgetScreenTest() : harness_(GetParam() == platform::Device::Idiom::Pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone()) {
        TarvoWebView::resetLoadQueueForTesting();
    }
    ~WebWidgetScreenTest() override { TarvoWebView::resetLoadQueueForTesting(); }
    // Keeps the phone and pad screenshots under separate file names.
    std::string idiom() const { return GetParam() == platform::Device::Idiom::Pad ? "pad" : "phone"; }
    ScreenHarness harness_;
};

TEST_P(WebWidgetScreenTest, AMigratedEcoWidgetShowsItsPageWithTheOldCommand) {
    const auto context = F2UserContext::create({});
    const auto app = F2WebApp::create(context, "eco");
    // The widget an old home screen's "ECO US" becomes: no page file, so the package's index page.
    F2WebWidgetMigrationCommandParser parser(context);
    auto data = parser.widgetDataForCommand(F2Command::create("ECO US"), nullptr);
    ASSERT_TRUE(data);
    ASSERT_TRUE(F2WebWidget::isWebWidgetData(data, *app));
    auto widget = std::dynamic_pointer_cast<F2WebWidget>(app->createWidgetController(data, context));
    ASSERT_TRUE(widget);
    harness_.show(widget);
    // Leaves 20 points on each side: a window 320 wide gives a widget 280 wide, reaching from x 20
    // to 300.
    const double width = harness_.keyWindow()->bounds().width() - 40;
    widget->view()->setFrame(platform::ui::Rect(20, 10, width, widget->recomendedWidgetHeight()));
    // The widget is taken through its steps by hand here: frame, view, visibility, then
    // appearance, and only after these is its web controller requested.
    widget->setWidgetView(widget->createWidgetView());
    widget->setIsWidgetVisible(true);
    widget->widgetDidAppear();
    const auto screen = widget->webRootViewController();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->layout(), F2WebLayoutWidget);
    // Loading finishes asynchronously, so the title, subtitle and document are read only once the
    // page is ready and the harness has been pumped again.
    ASSERT_TRUE(harness_.advanceUntil([&] { return screen->tarvoWebView()->ready(); }));
    harness_.pump();
    EXPECT_EQ(widget->title(), "ECO");
    EXPECT_EQ(widget->subtitle(), "Economic Releases") << "the index page's title";
    const auto web = screen->tarvoWebView()->webView();
    EXPECT_EQ(web->document().text("tarvo-linked"), std::optional<std::string>("ECO US"));
    EXPECT_EQ(web->document().text("tarvo-data"), std::optional<std::string>("(none)")) << "no start data";
    EXPECT_FALSE(web->scrollView()->showsVerticalScrollIndicator());
    EXPECT_FALSE(web->scrollView()->showsHorizontalScrollIndicator());
    EXPECT_TRUE(web->scrollView()->bounces());
    EXPECT_FALSE(web->scrollView()->bouncesZoom());
    // Horizontal drags bounce even when the content fits, while vertical ones do so only when it
    // is taller than the view.
    EXPECT_TRUE(web->scrollView()->alwaysBounceHorizontal());
    EXPECT_FALSE(web->scrollView()->alwaysBounceVertical());
    widget->refreshWidget(true);
    // The cast is unchecked and relies on the page being served by a TarvoPackagePageHandler. Its
    // event list shows that the refresh reached the page as a toolbar action.
    const auto& events = static_cast<TarvoPackagePageHandler&>(*web->pageHandler()).events();
    EXPECT_NE(std::find(events.begin(), events.end(), "toolbar: Refresh"), events.end());
    harness_.savePng("web-widget-eco-" + idiom(), *widget->view());
}

// The generator replaces the numeric suffixes with "Phone" and "Pad"; GoogleTest requires these
// names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Idioms, WebWidgetScreenTest, ::testing::Values(platform::Device::Idiom::Phone, platform::Device::Idiom::Pad),
                         [](const auto& info) { return info.param == platform::Device::Idiom::Pad ? std::string("Pad") : std::string("Phone"); });

}  // namespace

/*
 * Checks how JSON layouts become view trees: classes, frames, properties, outlets, colour forms
 * and the messages for faulty text. The fixture writes files ending in ".layout.json" into a
 * temporary directory, and a Bundle made on that directory serves them to LayoutFile or to a
 * ViewController. SetUp has to run first, because the sample layout names QuoteTileView, which the
 * shared class registry must be able to make, and sets a "symbol" property whose setter is
 * registered with LayoutFile. Tests of faulty text mostly hand it straight to LayoutFile::parse
 * and need no file.
 */
#include "platform/ui/LayoutFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "ControllerTestSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "testing/support/TempDir.h"

namespace {

using platform::Bundle;
using platform::ui::Color;
using platform::ui::LayoutError;
using platform::ui::LayoutFile;
using platform::ui::Rect;
using platform::ui::View;

// A view class a screen would register under its own name.
class QuoteTileView : public View {
public:
    static std::shared_ptr<QuoteTileView> create() { return std::make_shared<QuoteTileView>(); }
    std::string symbol;
};

// Five outlets are named here: titleLabel, bar, tile, badge and spare. The loading test checks
// that count, so adding an outlet means raising its 5. badge lies one level deeper, inside tile,
// and spare stands under "objects" with no parent view. Background colours appear once as a hex
// string and once as a list of components, so both forms are read.
const char* kQuoteLayout = R"({
  "view": {
    "class": "View", "frame": [0, 0, 320, 480],
    "properties": { "backgroundColor": "#102030", "autoresizingMask": "FlexibleWidth|FlexibleHeight" },
    "subviews": [
      { "class": "Label", "frame": [20, 150, 280, 21], "outlet": "titleLabel",
        "properties": { "text": "ABC US Equity", "textAlignment": "Center", "font": { "boldSystem": 15 },
                        "textColor": "#FFFFFF" } },
      { "class": "NavigationBar", "frame": [0, 20, 320, 44], "outlet": "bar",
        "properties": { "barStyle": "Black", "accessibilityIdentifier": "quote.bar" } },
      { "class": "QuoteTileView", "frame": [10, 80, 300, 60], "outlet": "tile",
        "properties": { "symbol": "ABC", "tag": 7, "alpha": 0.5, "hidden": false },
        "subviews": [ { "class": "View", "frame": [0, 0, 10, 10], "outlet": "badge",
                        "properties": { "backgroundColor": [1, 0, 0, 0.5], "cornerRadius": 5 } } ] }
    ]
  },
  "objects": [ { "class": "View", "frame": [0, 0, 50, 50], "outlet": "spare" } ]
})";

class LayoutFileTest : public controller_test::ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // The registry is shared by the whole process while SetUp runs before each test, so the
        // same name is registered again and again and must be accepted each time.
        platform::ClassRegistry::shared().registerClass("QuoteTileView", [] { return QuoteTileView::create(); });
        LayoutFile::registerProperty("QuoteTileView", "symbol", [](View& view, const platform::Value& value) {
            // The cast is unchecked. It holds because the setter is registered for the name whose
            // factory makes exactly this type; registering it for another class would break that.
            static_cast<QuoteTileView&>(view).symbol = value.stringValue();
        });
    }

    void writeLayout(const std::string& name, const std::string& text) {
        // The stream is flushed and closed when the function returns, so a load straight
        // afterwards sees the full text. An existing file of that name is emptied first, which the
        // test that rewrites "Quote" depends on.
        std::ofstream out(dir.path() / (name + ".layout.json"));
        out << text;
    }

    testing_support::TempDir dir;
};

TEST_F(LayoutFileTest, ControllerLoadsItsLayoutAndBindsOutlets) {
    writeLayout("Quote", kQuoteLayout);
    Bundle bundle(dir.path());
    auto controller = platform::ui::ViewController::create();
    controller->loadFromLayout("Quote", bundle);
    auto view = controller->view();
    EXPECT_EQ(view->frame(), Rect(0, 0, 320, 480));
    EXPECT_EQ(view->backgroundColor(), Color::hex(0x102030));
    // Loading must also link the root view to its controller, or events the view does not handle
    // would not travel on to it.
    EXPECT_EQ(view->nextResponder(), controller);

    auto bar = controller->outletAs<platform::ui::NavigationBar>("bar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->barStyle(), platform::ui::BarStyle::Black);
    EXPECT_EQ(bar->accessibilityIdentifier(), "quote.bar");
    EXPECT_EQ(bar->superview(), view);

    auto tile = controller->outletAs<QuoteTileView>("tile");
    ASSERT_TRUE(tile) << "made through the class registry";
    EXPECT_EQ(tile->symbol, "ABC");
    EXPECT_EQ(tile->tag(), 7);
    EXPECT_EQ(tile->alpha(), 0.5);
    EXPECT_EQ(tile->frame(), Rect(10, 80, 300, 60));
    auto badge = controller->outlet("badge");
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->superview(), tile);
    // In the list form the components run from 0 to 1 and the fourth is alpha, so [1, 0, 0, 0.5]
    // is half-transparent red.
    EXPECT_EQ(badge->backgroundColor(), Color::rgb(1, 0, 0, 0.5));
    EXPECT_EQ(badge->layer()->cornerRadius(), 5);
    auto spare = controller->outlet("spare");
    ASSERT_TRUE(spare);
    EXPECT_EQ(spare->superview(), nullptr) << "a top-level object outside the tree";
    EXPECT_EQ(controller->outlet("missing"), nullptr);
    auto label = controller->outletAs<platform::ui::Label>("titleLabel");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "ABC US Equity");
    EXPECT_EQ(label->textAlignment(), platform::ui::TextAlignment::Center);
    EXPECT_EQ(label->font(), platform::ui::Font::boldSystemFont(15));
    EXPECT_EQ(controller->outlets().size(), 5u);
}

TEST_F(LayoutFileTest, LayoutNamedAtCreationIsLoadedLazily) {
    writeLayout("Quote", kQuoteLayout);
    // The main bundle is global state, so its path is kept and put back at the end. The checks in
    // between are EXPECTs, which go on after a failure; an ASSERT would return before the
    // restoring line and leave later tests with this directory.
    auto formerMain = Bundle::main().path();
    Bundle::setMain(dir.path());
    auto controller = platform::ui::ViewController::create("Quote");
    // This has to come before view(), the call that triggers the loading. The outlets are there
    // once that call has returned.
    EXPECT_FALSE(controller->isViewLoaded());
    EXPECT_TRUE(controller->view());
    EXPECT_TRUE(controller->outlet("tile"));
    Bundle::setMain(formerMain);
}

// A layout read again makes views of its own each time, and a file rewritten under the same name
// is read as it now stands; a faulty text stays refused however often it is given.
TEST_F(LayoutFileTest, EveryLoadMakesFreshViewsOfTheFileAsItStands) {
    writeLayout("Quote", kQuoteLayout);
    Bundle bundle(dir.path());
    auto first = LayoutFile::load("Quote", bundle);
    auto second = LayoutFile::load("Quote", bundle);
    ASSERT_TRUE(first.outlet("tile") && second.outlet("tile"));
    EXPECT_NE(first.rootView(), second.rootView());
    EXPECT_NE(first.outlet("tile"), second.outlet("tile"));
    EXPECT_EQ(std::static_pointer_cast<QuoteTileView>(second.outlet("tile"))->symbol, "ABC");

    // Frame, subviews and "objects" are left out here, so they are optional, and the root view may
    // itself carry an outlet.
    writeLayout("Quote", R"({"view": {"class": "Label", "outlet": "only", "properties": {"text": "XYZ"}}})");
    auto rewritten = LayoutFile::load("Quote", bundle);
    EXPECT_FALSE(rewritten.outlet("tile"));
    ASSERT_TRUE(rewritten.outlet("only"));
    EXPECT_EQ(std::static_pointer_cast<platform::ui::Label>(rewritten.outlet("only"))->text(), "XYZ");

    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(LayoutFile::parse(R"({"view": {"class": "Gauge"}})", "Again.layout.json"), LayoutError);
    }
}

TEST_F(LayoutFileTest, FaultyLayoutsAreRefusedNamingTheNode) {
    struct Case {
        const char* name;
        const char* json;
        const char* mentions;
    };
    // The last text is a fragment the message must contain. Paths start at "view" and count
    // subviews from 0, so an unknown class in the first child is reported at view.subviews[0]. The
    // number 1 for "hidden" is refused: it does not pass for true.
    const std::vector<Case> cases = {
        {"not JSON", "{ view: }", "not a layout"},
        {"no view", "{}", "\"view\" or \"objects\""},
        {"unknown key", R"({"view": {"class": "View", "colour": 1}})", "view: unknown key \"colour\""},
        {"unknown class", R"({"view": {"class": "View", "subviews": [{"class": "Gauge"}]}})",
         "view.subviews[0]: unknown class \"Gauge\""},
        {"not a view class", R"({"view": {"class": "NotAView"}})", "is not a view"},
        {"unknown property", R"({"view": {"class": "View", "properties": {"text": "x"}}})", "has no property \"text\""},
        {"bad colour", R"({"view": {"class": "View", "properties": {"backgroundColor": "red"}}})",
         "view.properties.backgroundColor"},
        {"wrong type", R"({"view": {"class": "View", "properties": {"hidden": 1}}})", "a boolean is expected"},
        {"bad frame", R"({"view": {"class": "View", "frame": [1, 2, 3]}})", "view.frame"},
        {"outlet used twice",
         R"({"view": {"class": "View", "outlet": "a", "subviews": [{"class": "View", "outlet": "a"}]}})", "used twice"},
        {"bad resizing", R"({"view": {"class": "View", "properties": {"autoresizingMask": "Wide"}}})",
         "unknown resizing \"Wide\""},
    };
    // The name is known to the registry, but its factory makes a bar button item. That reaches a
    // different refusal from "Gauge", for which there is no factory.
    platform::ClassRegistry::shared().registerClass("NotAView", [] { return platform::ui::BarButtonItem::create("x"); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            LayoutFile::parse(c.json, "Faulty.layout.json");
            // Reached when parse returns normally. An exception of another type is not caught here
            // and fails the test through the framework.
            ADD_FAILURE() << "accepted";
        } catch (const LayoutError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("Faulty.layout.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        }
    }
    Bundle bundle(dir.path());
    EXPECT_THROW(LayoutFile::load("Absent", bundle), LayoutError);
    EXPECT_THROW(LayoutFile::load("../escape", bundle), LayoutError);
}

TEST_F(LayoutFileTest, ColoursInEveryForm) {
    // Eight digits put alpha last: 80 in hex is 128, and 128 / 255 is about 0.502. The division is
    // written out because 0.5 would not be equal.
    EXPECT_EQ(LayoutFile::colorFromValue(platform::Value("#FF000080")), Color::rgb(1, 0, 0, 128 / 255.0));
    EXPECT_EQ(LayoutFile::colorFromValue(platform::Value::dictionary({{"white", 0.5}, {"alpha", 0.25}})),
              Color::white(0.5, 0.25));
    EXPECT_EQ(LayoutFile::colorFromValue(platform::Value("clear")), Color::clear());
    // A direct call reports a bad colour as std::invalid_argument, while the same kind of fault
    // inside a layout surfaces as LayoutError with the path of the property.
    EXPECT_THROW(LayoutFile::colorFromValue(platform::Value("#GG0000")), std::invalid_argument);
}

}  // namespace

/*
 * Checks the messages between the pie view and its page, with a script recorder in the page's
 * place. Calls on the view go out as script strings, which the recorder keeps. The way back is a
 * navigation to a js-frame URL, which the view takes as a callback and turns into state changes
 * and delegate events. Since the recorder never answers, the view stays in its loading state until
 * a test sends the load callback itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/WebPageHandler.h"
#include "platform/ui/WebView.h"
#include "src/uihelpers/OvenView/F2OvenPieView.h"
#include "src/uihelpers/OvenView/F2OvenViewDelegate.h"

namespace {

using platform::Value;

// Plays the page: records every script and answers nothing.
class ScriptRecorder : public platform::ui::WebPageHandler {
public:
    std::string evaluate(platform::ui::WebView&, const std::string& script) override {
        scripts.push_back(script);
        return {};
    }
    std::vector<std::string> scripts;
};

// Unlike the data, the animated and leaf flags reach the delegate as plain booleans, so they are
// written as suffixes to make one string comparison cover both id and flag.
class PieViewDelegate : public F2OvenPieViewDelegate {
public:
    void ovenViewLoaded(F2OvenView&) override { ++loaded; }
    void ovenViewWillDisplayNodeId(F2OvenView&, const std::optional<std::string>& id, bool animated) override {
        events.push_back("display " + id.value_or("(none)") + (animated ? " animated" : ""));
    }
    void ovenViewDidTapNodeId(F2OvenView&, const std::optional<std::string>& id, bool leaf) override {
        events.push_back("tap " + id.value_or("(none)") + (leaf ? " leaf" : ""));
    }
    int loaded = 0;
    std::vector<std::string> events;
};

class OvenPieViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view_ = F2OvenPieView::create({0, 0, 320, 320});
        // Installed before the run loop turns, so that the first script already lands in the
        // recorder.
        view_->webView()->setPageHandler(page_);
        view_->setDelegate(delegate_);
        ASSERT_EQ(view_->state(), F2OvenView::Loading);
        // Waits for the first script rather than the loaded state, which would not come without a
        // callback.
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !page_->scripts.empty(); }, 5));
    }

    // The page calling back, as its script would.
    bool callback(const std::string& name, const std::string& argumentsJson) {
        // The parts are separated by colons, so the JSON is percent-encoded to keep its own colons
        // and quotes out of the way. The returned value tells whether the web view would go on to
        // load the URL.
        auto url = platform::Url::parse("js-frame:" + name + ":7:" + platform::Url::percentEncode(argumentsJson));
        EXPECT_TRUE(url);
        return view_->webView()->navigate(*url, platform::ui::WebViewNavigationType::Other);
    }

    static Value data(std::initializer_list<std::pair<const char*, const char*>> rows) {
        Value::Array values;
        // A pair such as {"tech", "all"} becomes the row ["tech", "all", 1]; an empty parent makes
        // it the root.
        for (const auto& [id, parent] : rows) values.push_back(Value::array({id, parent, 1}));
        return Value::dictionary({{"values", Value(values)}});
    }

    std::shared_ptr<ScriptRecorder> page_ = std::make_shared<ScriptRecorder>();
    std::shared_ptr<PieViewDelegate> delegate_ = std::make_shared<PieViewDelegate>();
    std::shared_ptr<F2OvenPieView> view_;
};

TEST_F(OvenPieViewTest, ThePageReportsReadinessAndGradientsWaitForIt) {
    EXPECT_EQ(page_->scripts, std::vector<std::string>{"loadApp();"});
    EXPECT_EQ(delegate_->loaded, 0);
    view_->setBackgroundGradientStart(platform::ui::Color::rgb(1, 0, 0), platform::ui::Color::rgb(0, 0, 1));
    // Still just the load script: a gradient set while loading sends nothing at that moment.
    EXPECT_EQ(page_->scripts.size(), 1u);

    EXPECT_FALSE(callback("appDidLoad", "[]"));
    EXPECT_EQ(view_->state(), F2OvenView::Loaded);
    EXPECT_EQ(delegate_->loaded, 1);
    view_->setBackgroundGradientStart(platform::ui::Color::rgb(1, 0, 0), platform::ui::Color::rgb(0, 0, 1));
    // Channels are written as two hex digits each, so red 1, green 0, blue 0 becomes #ff0000.
    EXPECT_EQ(page_->scripts.back(), "_app.setBackgroundGradient('#ff0000','#0000ff');");
}

TEST_F(OvenPieViewTest, NodeIdsReachThePageIntact) {
    const std::string id = "it's a \"node\" \\ with \xE2\x80\xA8 separator";
    view_->displayNodeId(id, true);
    const std::string& script = page_->scripts.back();
    ASSERT_TRUE(script.starts_with("_app.setNewRootNode(") && script.ends_with(",true);")) << script;
    // The prefix "_app.setNewRootNode(" has 20 characters and the suffix ",true);" has 7, so what
    // remains is the id's literal with its enclosing quotes.
    const std::string literal = script.substr(20, script.size() - 20 - 7);
    // No quote or separator of the id survives unescaped, and reading the literal back gives the id.
    EXPECT_EQ(literal.find('\''), std::string::npos);
    // These three bytes are U+2028, the line separator. JSON allows it raw inside a string, while
    // JavaScript engines have treated it as a line end that breaks the literal.
    EXPECT_EQ(literal.find("\xE2\x80\xA8"), std::string::npos);
    // The brackets make the literal the single element of an array, which gives the parser a
    // complete document.
    EXPECT_EQ(platform::JsonSerialization::parse("[" + literal + "]").asArray().at(0).stringValue(), id);
}

TEST_F(OvenPieViewTest, DataSetsTheRootAndShowsTheSelectedNodeAgain) {
    view_->setData(data({{"all", ""}, {"tech", "all"}}));
    EXPECT_EQ(view_->rootNodeId(), "all");
    ASSERT_GE(page_->scripts.size(), 2u);
    // Setting data sends two scripts in this order, the rows and then the node to show, because
    // the page can show a node only once it has its rows.
    EXPECT_TRUE(page_->scripts[page_->scripts.size() - 2].starts_with("loadPieChart({\"values\""));
    EXPECT_EQ(page_->scripts.back(), "_app.setNewRootNode(\"all\",false);");

    // A selection made in the page becomes the current node, so the next data shows "tech" again
    // instead of returning to the root.
    EXPECT_FALSE(callback("onSelectNode", R"(["tech", 1])"));
    EXPECT_EQ(view_->currentNodeId(), "tech");
    view_->setData(data({{"tech", "all"}}));  // no root row: the root stays
    EXPECT_EQ(view_->rootNodeId(), "all");
    EXPECT_EQ(page_->scripts.back(), "_app.setNewRootNode(\"tech\",false);");

    const auto before = page_->scripts.size();
    view_->setData(Value::dictionary({{"values", Value::array({Value::array({"x", ""})})}, {"when", platform::Date()}}));
    EXPECT_EQ(page_->scripts.size(), before);  // not JSON: the page is not called
}

TEST_F(OvenPieViewTest, CallbacksAreNeverLoadedAndMalformedOnesAreIgnored) {
    // A tap does not change the current node, before a selection and after it.
    const struct {
        const char* name;
        // The arguments must be a JSON array of exactly two. A first element that is not a string
        // gives no id, as with 3, and a second that is neither a boolean nor a number counts as
        // false, so "yes" is displayed without animation.
        const char* arguments;
        const char* event;    // empty: none
        const char* current;  // the current node after the callback; empty: none
    } cases[] = {
        {"onTapNode", R"(["energy", true])", "tap energy leaf", ""},
        {"onTapNode", R"([3, 0])", "tap (none)", ""},
        {"onTapNode", R"(["energy"])", "", ""},
        {"onSelectNode", R"(["energy", "yes"])", "display energy", "energy"},
        {"onTapNode", R"(["metals", false])", "tap metals", "energy"},
        {"onSelectNode", R"(["a", 1, 2])", "", "energy"},
        {"onSelectNode", "not json", "", "energy"},
        {"somethingElse", R"(["a", 1])", "", "energy"},
    };
    // The cases share one view and depend on their order: the fourth selects "energy", and the
    // later ones expect it to remain the current node.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + c.arguments);
        delegate_->events.clear();
        EXPECT_FALSE(callback(c.name, c.arguments));
        EXPECT_EQ(delegate_->events, c.event[0] ? std::vector<std::string>{c.event} : std::vector<std::string>{});
        EXPECT_EQ(view_->currentNodeId(), c.current[0] ? std::optional<std::string>(c.current) : std::nullopt);
    }
    // A js-frame URL with too few parts is still kept from loading, while an ordinary web address
    // is let through.
    EXPECT_FALSE(view_->webView()->navigate(*platform::Url::parse("js-frame:short"), platform::ui::WebViewNavigationType::Other));
    EXPECT_TRUE(view_->webView()->navigate(*platform::Url::parse("https://example.com/"), platform::ui::WebViewNavigationType::Other));
}

}  // namespace

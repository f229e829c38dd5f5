/*
 * Drives the pie view against its built-in page handler, from data and node calls on the view to
 * slices, taps and drawn pixels on the page. The fixture shows the view in a window and waits
 * until it is loaded, then keeps the page handler to compare its shown node with the view's. What
 * the page reports back arrives at a recording delegate, whose list the tests drain between steps,
 * so the order of the checks matters. A separate test covers the colour scale without a view.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/WebView.h"
#include "src/uihelpers/OvenView/F2OvenPiePageHandler.h"
#include "src/uihelpers/OvenView/F2OvenPieView.h"
#include "src/uihelpers/OvenView/F2OvenViewDelegate.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::Value;
using testing_support::ScreenHarness;

// Writes display and tap callbacks into one list of strings, so a test can also check their order,
// such as a tap before the display it causes.
class RecordingDelegate : public F2OvenPieViewDelegate {
public:
    void ovenViewLoaded(F2OvenView&) override { ++loaded; }
    void ovenViewWillDisplayNodeId(F2OvenView&, const std::optional<std::string>& id, bool) override {
        events.push_back("display " + id.value_or("(none)"));
    }
    void ovenViewDidTapNodeId(F2OvenView&, const std::optional<std::string>& id, bool leaf) override {
        events.push_back("tap " + id.value_or("(none)") + (leaf ? " leaf" : ""));
    }
    int loaded = 0;
    std::vector<std::string> events;
};

// Mixes both quote kinds, a script call, a backslash, a closing script tag and colons. The
// trailing %3A would turn into a colon if the id were percent-decoded once too often.
const std::string kHostile = "sector:\"x');_app.goBack(1);//\\</script>:%3A";

// The array is positional: id, parent id, name, level, size, colour value. An empty parent marks
// the root.
Value row(const std::string& id, const std::string& parent, const std::string& name, unsigned level, double size,
          double colour) {
    return Value::array({id, parent, name, static_cast<std::int64_t>(level), size, colour});
}

// An index with three sectors: Energy (3/5 of the weight, up), Tech (1/5, down) and one whose id
// would end any script literal, holding one member.
Value pieData() {
    // The sector sizes 300, 100 and 100 add up to 500, giving shares of 0.6, 0.2 and 0.2. Just the
    // odd sector has a row naming it as parent, so it can be drilled into while the other two are
    // leaves.
    return Value::dictionary({{"values", Value::array({
                                             row("ABC", "", "ABC", 1, 500, 0.4),
                                             row("sector:Energy", "ABC", "Energy", 2, 300, 1.5),
                                             row("sector:Tech", "ABC", "Tech", 2, 100, -2.0),
                                             row(kHostile, "ABC", "Odd", 2, 100, 0),
                                             row("XYZ US Equity", kHostile, "Xyz Corp", 4, 100, -0.7),
                                         })}});
}

class OvenPiePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        view_ = F2OvenPieView::create({0, 0, 320, 342});
        // Set before the view is shown, so that the load callback counted below is not missed.
        view_->setDelegate(delegate_);
        window_ = harness_.show(std::static_pointer_cast<platform::ui::View>(view_));
        ASSERT_TRUE(harness_.advanceUntil([&] { return view_->state() == F2OvenView::Loaded; }));
        page_ = std::dynamic_pointer_cast<F2OvenPiePageHandler>(view_->webView()->pageHandler());
        ASSERT_TRUE(page_);
        EXPECT_EQ(delegate_->loaded, 1);
    }

    // Pumps first so that pending callbacks arrive, then empties the list. Each call therefore
    // returns what happened since the previous one, and some tests call it just to discard events.
    std::vector<std::string> events() {
        harness_.pump();
        auto out = delegate_->events;
        delegate_->events.clear();
        return out;
    }

    // The middle of a slice, in the window.
    platform::ui::Point sliceCentre(const std::string& id) {
        // Slices carry ids and accessibility elements carry frames, so the two are paired by
        // label: the slice's name, or its id when the name is empty. The odd sector, for example,
        // is found under the label "Odd".
        for (const auto& element : view_->webView()->accessibilityElements()) {
            for (const auto& slice : page_->slices(view_->webView()->pageArea()))
                if (slice.nodeId == id && element.label == (slice.name.empty() ? slice.nodeId : slice.name))
                    return {element.frame.origin.x + element.frame.size.width / 2,
                            element.frame.origin.y + element.frame.size.height / 2};
        }
        // ADD_FAILURE records the failure and carries on, as an ASSERT cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "no slice " << id;
        return {};
    }

    ScreenHarness harness_;
    std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
    std::shared_ptr<F2OvenPieView> view_;
    std::shared_ptr<platform::ui::Window> window_;
    std::shared_ptr<F2OvenPiePageHandler> page_;
};

TEST_F(OvenPiePageTest, FollowsTheViewsCallsAndAnswersAsThePage) {
    view_->setData(pieData());
    EXPECT_EQ(events(), std::vector<std::string>{"display ABC"});
    EXPECT_EQ(page_->shownNodeId(), "ABC");
    const auto slices = page_->slices(view_->webView()->pageArea());
    ASSERT_EQ(slices.size(), 3u);
    // Energy weighs 300 of 500, so it spans 0.6 of the full turn.
    EXPECT_NEAR(slices[0].endAngle - slices[0].startAngle, 2 * M_PI * 0.6, 1e-9);
    EXPECT_NEAR(slices[1].endAngle - slices[1].startAngle, 2 * M_PI * 0.2, 1e-9);
    EXPECT_TRUE(slices[0].leaf);
    EXPECT_FALSE(slices[2].leaf);

    // A hostile id goes to the page and back literally.
    view_->displayNodeId(kHostile, true);
    EXPECT_EQ(events(), std::vector<std::string>{"display " + kHostile});
    EXPECT_EQ(page_->shownNodeId(), kHostile);
    // The view's current node and the page's shown node are held separately; both must match after
    // the id has travelled there and back.
    EXPECT_EQ(view_->currentNodeId(), kHostile);

    view_->goBackAnimated(true);
    EXPECT_EQ(events(), std::vector<std::string>{"display ABC"});
    view_->goBackAnimated(true);  // the root has nothing behind it
    EXPECT_TRUE(events().empty());

    // New rows keep the node shown; the page reads only what it can trust.
    view_->displayNodeId(std::string("sector:Energy"), false);
    // Discards the display event of the call above, so the next check sees just the one caused by
    // the new data.
    events();
    view_->setData(pieData());
    EXPECT_EQ(page_->shownNodeId(), "sector:Energy");
    EXPECT_EQ(events(), std::vector<std::string>{"display sector:Energy"});

    view_->setBackgroundGradientStart(platform::ui::Color::rgb(0, 0, 0), platform::ui::Color::rgb(0, 0, 1));
    ASSERT_TRUE(page_->gradientStart());
    // One script holds two calls, one passes a number as the data, one names an unknown node and
    // one gives a colour by name instead of hex. Each must leave the shown node alone and raise no
    // event.
    for (const char* script : {"_app.setNewRootNode(\"sector:Tech\",true);_app.goBack(true);", "loadPieChart(1);",
                               "_app.setNewRootNode(\"nowhere\",true);", "_app.setBackgroundGradient('red','#00ff00');"}) {
        view_->webView()->stringByEvaluatingJavaScript(script);
        EXPECT_TRUE(events().empty()) << script;
        EXPECT_EQ(page_->shownNodeId(), "sector:Energy") << script;
    }
}

TEST_F(OvenPiePageTest, ATapDrillsIntoASliceOrReportsALeaf) {
    view_->setData(pieData());
    events();
    harness_.tapAt(sliceCentre(kHostile));
    // The tap is reported before the page moves to the node, and it has no leaf mark because the
    // sector has a member.
    EXPECT_EQ(events(), (std::vector<std::string>{"tap " + kHostile, "display " + kHostile}));
    EXPECT_EQ(page_->shownNodeId(), kHostile);
    harness_.savePng("oven-pie-drilled", *view_);

    // One member fills the circle; tapping it reports a leaf and stays.
    harness_.tapAt(sliceCentre("XYZ US Equity"));
    EXPECT_EQ(events(), std::vector<std::string>{"tap XYZ US Equity leaf"});
    EXPECT_EQ(page_->shownNodeId(), kHostile);

    // Outside the circle nothing happens.
    harness_.tapAt({2, 40});
    EXPECT_TRUE(events().empty());
}

TEST_F(OvenPiePageTest, Picture) {
    // Equal start and end colours make the gradient flat, so a single background pixel can be
    // compared with one known colour.
    view_->setBackgroundGradientStart(platform::ui::Color::rgb(0.1, 0.1, 0.12), platform::ui::Color::rgb(0.1, 0.1, 0.12));
    view_->setData(pieData());
    events();
    EXPECT_TRUE(std::filesystem::exists(harness_.savePng("oven-pie", *view_)));

    // The slices show in their colours at their shares (Energy 3/5, Tech and Odd 1/5 each, less
    // the labels drawn over them), on the background.
    const auto image = harness_.screenshot(*view_);
    // The tolerance of 0.02 per channel is about 5 steps out of 255, enough for rounding in the
    // rendered image.
    const auto same = [](const platform::ui::Color& a, const platform::ui::Color& b) {
        return std::abs(a.red - b.red) < 0.02 && std::abs(a.green - b.green) < 0.02 && std::abs(a.blue - b.blue) < 0.02;
    };
    const platform::ui::Color colours[] = {F2OvenPiePageHandler::sliceColour(1.5), F2OvenPiePageHandler::sliceColour(-2.0),
                                           F2OvenPiePageHandler::sliceColour(0)};
    double counts[3] = {0, 0, 0};
    // Sampling every second pixel in both directions reads about a quarter of the image. The
    // checks compare ratios, so the sampling factor cancels out.
    for (int y = 0; y < image->pixelHeight(); y += 2)
        for (int x = 0; x < image->pixelWidth(); x += 2)
            for (int i = 0; i < 3; ++i) counts[i] += same(image->pixel(x, y), colours[i]) ? 1 : 0;
    // Must stop the test when it fails, because the count is the divisor in the next two checks.
    ASSERT_GT(counts[1], 0) << "Tech is drawn";
    // 0.6 against 0.2 gives 3; the slack covers blended edges and the pixels hidden by labels.
    EXPECT_NEAR(counts[0] / counts[1], 3, 0.3) << "Energy against Tech";
    EXPECT_NEAR(counts[2] / counts[1], 1, 0.1) << "Odd against Tech";
    EXPECT_TRUE(same(image->pixel(4, image->pixelHeight() - 4), platform::ui::Color::rgb(0.1, 0.1, 0.12))) << "the background";
}

TEST(OvenPieColours, ScaleRunsFromRedThroughGreyToGreen) {
    const auto grey = F2OvenPiePageHandler::sliceColour(0);
    const auto red = F2OvenPiePageHandler::sliceColour(-100);
    const auto green = F2OvenPiePageHandler::sliceColour(100);
    EXPECT_GT(red.red, 0.8);
    EXPECT_LT(red.green, 0.1);
    EXPECT_GT(green.green, 0.7);
    EXPECT_LT(green.red, 0.1);
    EXPECT_NEAR(grey.red, grey.green, 0.01);
    // Sums the absolute channel differences from the neutral colour, so one number tells how
    // strong a colour is on either side of zero.
    const auto distance = [&](double value) {
        const auto c = F2OvenPiePageHandler::sliceColour(value);
        return std::abs(c.red - grey.red) + std::abs(c.green - grey.green) + std::abs(c.blue - grey.blue);
    };
    const struct {
        double smaller, larger;
    } ordered[] = {{0.5, 2}, {2, 30}, {-0.5, -2}, {-2, -100}};
    // The first value of each pair lies nearer zero and must look greyer, for gains and losses
    // alike.
    for (const auto& c : ordered) EXPECT_LT(distance(c.smaller), distance(c.larger)) << c.smaller << " " << c.larger;
    // Values past 100 are clamped, so 250 looks like 100; a NaN gets exactly the neutral grey.
    EXPECT_EQ(distance(250), distance(100));
    EXPECT_EQ(distance(std::nan("")), 0);
}

}  // namespace

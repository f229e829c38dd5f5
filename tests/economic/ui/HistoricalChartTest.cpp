// The history panel over its view model on the virtual clock: the overlays in order, no error for
// a market-data lock, the cached chart under a later error, one fetch while one is pending, and
// the guard that ends a fetch that never answers.

#include <gtest/gtest.h>

#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>
#include <clocale>
#include <cstring>

#include "platform/foundation/JsonSerialization.h"
#include "src/chart/axes/Axis.h"
#include "src/chart/charts/Axes.h"
#include "src/chart/charts/Chart.h"
#include "src/chart/charts/MultiChart.h"
#include "src/chart/charts/Plots.h"
#include "src/chart/series/Timeseries.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "src/uihelpers/Layout/F2SeeMoreTableSectionHeader.h"
#include "platform/ui/Button.h"
#include "src/chart/ui/F2MultiChartControllerQuartz.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/economic/Model/Chart/F2ECOChartBuilder.h"
#include "src/economic/Model/Chart/F2ECOChartData.h"
#include "src/economic/Model/Chart/F2ECOChartDataFetcher.h"
#include "src/economic/Model/Chart/F2ECOChartParameters.h"
#include "src/economic/Model/F2ECOProvider.h"
#include "src/economic/Utils/F2ECOChartFilterUtils.h"
#include "src/economic/ViewModels/F2ECOChartViewModel.h"
#include "src/economic/ui/ViewControllers/F2ECOHistoricalChartViewController.h"
#include "src/economic/ui/ViewControllers/F2ECOMultiChartController.h"
#include "src/economic/ui/ViewControllers/Views/F2ECOHistoricalChartView.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "tests/chart/ChartTestSupport.h"
#include "tests/economic/ui/EconomicScreensSupport.h"

namespace {

using namespace economic_screens_test;

// A provider whose fetches the test answers: each fetch is kept with its blocks.
class ScriptedProvider : public F2ECOProvider {
public:
    // The base class gets null for both arguments, since the override below answers from the test
    // and never calls the base.
    ScriptedProvider() : F2ECOProvider(nullptr, nullptr) {}
    // One recorded request: the task handed to the caller, both answer blocks, and a copy of the
    // parameters, so a test can still check the requested range after the call has returned.
    struct Fetch {
        std::shared_ptr<F2AsyncTaskBlock> task;
        F2ECOChartDataFetcher::Success success;
        F2ECOChartDataFetcher::Fail fail;
        F2ECOChartParameters params;
    };
    // Nothing is answered here. The call only records the request and returns the same task it
    // stores, so the test decides when and how the fetch ends. The ticker and the flag are not
    // recorded.
    std::shared_ptr<F2AsyncTask> getEcoChartDataForTicker(const std::string&, const F2ECOChartParameters& params, bool,
                                                          F2ECOChartDataFetcher::Success success, F2ECOChartDataFetcher::Fail fail) override {
        fetches.push_back({F2AsyncTaskBlock::task(), std::move(success), std::move(fail), params});
        return fetches.back().task;
    }
    // The index counts fetches from 0 in the order they were requested, and at() throws for one
    // that was never made. The blocks are not used up by an answer, so one fetch can succeed and
    // then fail, as a cached copy followed by a failed live request does.
    void succeed(std::size_t i, const std::shared_ptr<F2ECOChartData>& data) {
        fetches.at(i).task->execute([&] { fetches.at(i).success(data); });
    }
    // The code decides what the user sees: the tests use 3 for locked market data, which stays
    // silent, and 1 for a failure that is shown.
    void fail(std::size_t i, int code) {
        fetches.at(i).task->execute([&] { fetches.at(i).fail(platform::Error(F2ECOChartDataFetcher::kErrorDomain, code)); });
    }
    std::vector<Fetch> fetches;
};

// Three fields of 5, 6 and 2 points, so their dates do not line up: PR291 runs one month past
// PR296, and PR005 has entries for February and April alone. Each call parses the text again.
std::shared_ptr<F2ECOChartData> demoData() {
    return F2ECOChartDataFetcher::chartDataFromData(platform::JsonSerialization::parse(
        R"([{"fieldId":"PR296","date":[20250105,20250205,20250305,20250405,20250505],"value":[150,210,-999998,190,230]},
            {"fieldId":"PR291","date":[20250105,20250205,20250305,20250405,20250505,20250605],"value":[160,185,200,180,215,205]},
            {"fieldId":"PR005","date":[20250205,20250405],"value":[175,180]}])"));
}

// Sets up the whole chain from scripted provider to view model to panel, and shows it in a window.
// No fetch starts here: each test calls refresh itself and then answers through the provider.
struct Panel {
    explicit Panel(platform::Device::Idiom idiom = platform::Device::Idiom::Phone) : s(idiom) {
        provider = std::make_shared<ScriptedProvider>();
        viewModel = F2ECOChartViewModel::initWithTicker("NFP TCH Index", 5, provider);
        panel = F2ECOHistoricalChartViewController::initWithUserContext(s.context, viewModel);
        s.harness.show(std::static_pointer_cast<platform::ui::ViewController>(panel));
        // The width comes from the key window; 200 is the height the chart view reports from
        // sizeThatFits.
        panel->view()->setFrame(platform::ui::Rect{0, 100, s.harness.keyWindow()->bounds().size.width, 200.0});
        s.harness.pump();
    }
    // The spinner and the error are separate overlays with separate state, so a test can check
    // that one is gone while the other is up.
    bool spinner() const { return panel->historicalChartView()->modalLoadingView()->active(); }
    bool error() const { return panel->historicalChartView()->errorView()->active(); }
    // Declared first, so it is built before the provider, view model and panel and destroyed after
    // them.
    EconomicScreens s;
    std::shared_ptr<ScriptedProvider> provider;
    std::shared_ptr<F2ECOChartViewModel> viewModel;
    std::shared_ptr<F2ECOHistoricalChartViewController> panel;
};

// Walks one panel through four fetches: 0 succeeds, 1 fails with the market data lock, 2 delivers
// a cached copy and then fails, and 3 is left unanswered.
TEST(HistoricalChartTest, OverlaysFollowTheViewModel) {
    Panel p;
    // The offered size does not matter: the view asks for a height of 200 even when 9999 is
    // available.
    EXPECT_EQ(p.panel->historicalChartView()->sizeThatFits({123, 9999}).height, 200);
    p.panel->refresh(false);
    p.panel->refresh(false);  // pending: no second fetch
    ASSERT_EQ(p.provider->fetches.size(), 1u);
    // Five years back to now.
    const auto& params = p.provider->fetches[0].params;
    // Date numbers are written as year, month, day, so the same day five years earlier differs by
    // 5 * 10000: 20250605 - 20200605 = 50000.
    EXPECT_EQ(F2ECOChartDataFetcher::dateNumberFromDate(*params.to) - F2ECOChartDataFetcher::dateNumberFromDate(*params.from), 50000);
    // Exact equality works because nothing up to here has moved the virtual clock from its start.
    EXPECT_EQ(params.to->secondsSince1970, p.s.harness.options().start.secondsSince1970);
    // The same time of day (the harness's zone is UTC, without daylight saving).
    EXPECT_EQ(std::fmod(params.to->secondsSince1970 - params.from->secondsSince1970, 86400), 0);
    EXPECT_EQ(params.interval, 0);
    EXPECT_TRUE(p.spinner());
    p.s.harness.savePng("eco_chart_loading_phone");
    p.provider->succeed(0, demoData());
    // Gives the overlay and the chart one virtual second to settle before they are checked.
    p.s.harness.advance(1);
    EXPECT_FALSE(p.spinner());
    ASSERT_TRUE(p.panel->chartController()->controller()->multiChart());
    p.s.harness.savePng("eco_chart_loaded_phone");

    p.panel->refresh(false);
    p.provider->fail(1, 3);  // market data locked: no error overlay
    p.s.harness.advance(1);
    EXPECT_FALSE(p.spinner());
    EXPECT_FALSE(p.error());
    // The view model holds no error either, so the lock is dropped there and not merely left
    // undrawn by the view.
    EXPECT_FALSE(p.viewModel->error());

    p.panel->refresh(true);
    p.provider->succeed(2, demoData());  // a kept copy, then the live request fails
    p.provider->fail(2, 1);
    p.s.harness.advance(1);
    EXPECT_TRUE(p.error());
    EXPECT_EQ(p.viewModel->error()->domain, "Chart data is currently unavailable");
    EXPECT_TRUE(p.panel->chartController()->controller()->multiChart());  // the cached chart stays under it
    p.s.harness.savePng("eco_chart_error_phone");
    p.panel->refresh(false);  // a refresh hides the error (its fade is short)
    // The view model clears its error at once, while the overlay is checked only after the clock
    // has moved, because it fades out.
    EXPECT_FALSE(p.viewModel->error());
    p.s.harness.advance(1);
    EXPECT_FALSE(p.error());
    // Fetch 3, started by the last refresh, has no answer yet, so the spinner has taken the place
    // of the error.
    EXPECT_TRUE(p.spinner());
}

TEST(HistoricalChartTest, AnEmptyHistoryDrawsItsValueAxisLabelsWhole) {
    // A release without history (none of its fields has a point): the grid and the axes alone,
    // the value axis over 0 to 1. Its labels ("0.5") are wider than the ones the axis has before
    // it knows its height ("1"): the axis is as wide as the labels it draws.
    using namespace Kestrolan::Mobile::UI;
    // Each pass builds its own panel, so nothing carries over from the phone to the pad.
    for (const auto idiom : {platform::Device::Idiom::Phone, platform::Device::Idiom::Pad}) {
        const bool pad = idiom == platform::Device::Idiom::Pad;
        SCOPED_TRACE(pad ? "pad" : "phone");
        Panel p(idiom);
        p.panel->refresh(false);
        p.provider->succeed(0, F2ECOChartDataFetcher::chartDataFromData(platform::JsonSerialization::parse("[]")));
        p.s.harness.advance(1);
        const auto multi = p.panel->chartController()->controller()->multiChart();
        ASSERT_TRUE(multi);
        const auto chart = multi->GetChart("PRICE");
        ASSERT_TRUE(chart);
        // The right side can hold several kinds of axis. The cast gives null for the others, and
        // the last value axis found is kept.
        std::shared_ptr<ValueAxis> axis;
        for (const auto& a : chart->GetAxes(Axis::Right).GetAxes())
            if (auto value = std::dynamic_pointer_cast<ValueAxis>(a)) axis = value;
        ASSERT_TRUE(axis);
        // Without labels the loop below would pass without checking anything.
        ASSERT_FALSE(axis->GetTickLabels().empty());
        const auto font = axis->GetFontMetrics();
        const Rectangle view = axis->GetView();
        const float dash = font->GetAdvance(std::string("-"));
        // A label fits if the left edge, the width of a dash and the text together end no more
        // than 1 past the right edge. With an axis from 290 to 320 and a dash 4 wide, a label may
        // be at most 27 wide.
        for (const auto& label : axis->GetTickLabels())
            EXPECT_LE(view.left + dash + font->GetAdvance(label), view.right + 1) << label << " is cut";
        p.s.harness.savePng(pad ? "eco_chart_empty_pad" : "eco_chart_empty_phone");
    }
}

// The panel's two overlays on their own: one box each whatever the calls, the latest error text,
// hiding what is not shown does nothing, the content view below the header at any size.
TEST(HistoricalChartTest, TheLoadingAndErrorOverlays) {
    Panel p;
    const auto view = p.panel->historicalChartView();
    // Counts the loading boxes among the content view's children. The error overlay is the same
    // type, so a count of 1 while an error is up also proves that the spinner's box has been
    // removed.
    const auto boxes = [&] {
        std::size_t n = 0;
        for (const auto& sub : view->contentView()->subviews()) n += dynamic_cast<F2ModalLoadingView*>(sub.get()) != nullptr;
        return n;
    };
    // Hiding comes before anything was shown, and must neither fail nor leave a box behind.
    view->hideLoadingSpinner();
    view->hideError();
    p.s.harness.advance(1);
    EXPECT_EQ(boxes(), 0u);
    view->showLoadingSpinner();
    view->showLoadingSpinner();  // twice: still one box
    p.s.harness.advance(1);
    EXPECT_TRUE(view->modalLoadingView()->active());
    EXPECT_EQ(view->modalLoadingView()->loadingLabel()->text(), "Loading...");
    EXPECT_EQ(boxes(), 1u);
    view->hideLoadingSpinner();
    p.s.harness.advance(1);
    EXPECT_FALSE(view->modalLoadingView()->active());
    view->showError("first");
    // The second call replaces the text in the existing box; it does not queue a message or add
    // another box.
    view->showError("second");
    p.s.harness.advance(1);
    EXPECT_TRUE(view->errorView()->active());
    EXPECT_EQ(view->errorView()->loadingLabel()->text(), "second");
    EXPECT_EQ(boxes(), 1u);
    view->hideError();
    p.s.harness.advance(1);
    EXPECT_FALSE(view->errorView()->active());
    EXPECT_EQ(boxes(), 0u);
    // An error shown while the last one is still fading out stays up with its own text.
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    // With timed animation the fade takes virtual time, so a step of 0.1 lands in the middle of
    // it.
    view->showError("third");
    view->hideError();
    p.s.harness.advance(0.1);
    // If the fade were already over, the steps below would no longer test an overlap, so the test
    // stops here.
    ASSERT_TRUE(view->errorView()->active()) << "still fading";
    view->showError("fourth");
    // Runs past the point where the first fade would have ended. Its completion must not take down
    // the box that has been shown again in the meantime.
    p.s.harness.advance(1);
    EXPECT_TRUE(view->errorView()->active());
    EXPECT_EQ(view->errorView()->loadingLabel()->text(), "fourth");
    EXPECT_EQ(boxes(), 1u);
    view->hideError();
    p.s.harness.advance(1);
    EXPECT_FALSE(view->errorView()->active());
    // The mode is static, so a timed mode left in place would carry over to tests that run later
    // in the same process.
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Immediate);
    const auto& header = view->seeMoreHeader();
    EXPECT_EQ(header->title()->text(), "HISTORICAL CHART");  // the header shows its title in capitals
    // The button may be absent, hidden or outside the view tree. The null check has to come first,
    // as the other two read through the pointer.
    EXPECT_TRUE(!header->seeMoreButton() || header->seeMoreButton()->isHidden() || !header->seeMoreButton()->superview());
    // The header keeps its 43 points at the top and the content takes the rest: 157 of 200, and
    // 277 of 320.
    for (const double height : {200.0, 320.0}) {
        auto frame = view->frame();
        frame.size.height = height;
        view->setFrame(frame);
        // Forces the pending layout now, so the frames read below belong to the new height.
        view->layoutIfNeeded();
        EXPECT_EQ(header->frame(), (platform::ui::Rect{0, 0, frame.size.width, 43})) << height;
        EXPECT_EQ(view->contentView()->frame(), (platform::ui::Rect{0, 43, frame.size.width, height - 43})) << height;
    }
}

TEST(HistoricalChartTest, AFetchThatNeverAnswersEndsAfterThirtySeconds) {
    Panel p(platform::Device::Idiom::Pad);
    p.panel->refresh(false);
    // One second short of the limit, so the fetch must still count as running.
    p.s.harness.advance(29);
    EXPECT_TRUE(p.spinner());
    // This refresh must neither start a second fetch nor restart the limit. If it did restart it,
    // the spinner would last until second 59 and the check at second 31 would fail.
    p.panel->refresh(false);
    EXPECT_EQ(p.provider->fetches.size(), 1u);
    p.s.harness.advance(2);
    EXPECT_FALSE(p.spinner());
    EXPECT_FALSE(p.provider->fetches[0].task->isPending());  // cancelled
    ASSERT_TRUE(p.viewModel->error());
    // The same code as an ordinary failed request, so a timeout is shown as an error and is not
    // silent like the lock.
    EXPECT_EQ(p.viewModel->error()->code, 1);
    p.s.harness.savePng("eco_chart_error_pad");
    // The cancelled fetch no longer blocks the next one, so a second request reaches the provider.
    p.panel->refresh(false);  // refresh works again
    EXPECT_EQ(p.provider->fetches.size(), 2u);
}

TEST(HistoricalChartTest, BuilderDrawsOnlyTheLinesWithValuesAndLeavesTheProcessLocale) {
    // A null locale only queries the current one. The answer is copied into a string because later
    // setlocale calls may overwrite the buffer it points to.
    const std::string before = std::setlocale(LC_TIME, nullptr);
    auto controller = F2MultiChartControllerQuartz::create(platform::ui::Rect{0, 0, 320, 160});
    const auto series = F2ECOChartFilterUtils::buildChartSeriesFromData(platform::JsonSerialization::parse(
        R"([{"fieldId":"PR296","date":[20250105,20250205],"value":[150,210]}])"));
    // One combination of series with the plots expected in the chart; markers tells whether the
    // "PRICESD" selection is expected too.
    struct Case {
        const char* name;
        F2ECOChartBuilder::Series actual, survey, latest;
        std::vector<const char*> plots;
        bool markers;
    };
    // An empty series, not a null one: the builder has to notice that there are no points.
    const auto none = std::make_shared<Kestrolan::Mobile::Util::Timeseries>();
    // The same two points (150 and 210) serve as actual, survey and latest, since only the
    // presence of values matters here.
    const Case cases[] = {
        {"actual only", series.actualSeries, none, none, {"GRIDLINES", "ACTUAL"}, false},
        {"survey and latest", none, series.actualSeries, series.actualSeries, {"GRIDLINES", "SURVEY", "LATEST"}, true},
        {"nothing", none, none, none, {"GRIDLINES"}, false},
    };
    for (const auto& c : cases) {
        F2ECOChartBuilder builder(controller->fontMetrics());
        auto multiChart = builder.buildWithActuals(c.actual, c.survey, c.latest, series.timeSeries);
        auto chart = multiChart->GetChart("PRICE");
        ASSERT_TRUE(chart) << c.name;
        for (const char* name : {"GRIDLINES", "ACTUAL", "SURVEY", "LATEST"}) {
            // The names are C strings, so they are compared by content; == would compare
            // addresses.
            const bool expected = std::find_if(c.plots.begin(), c.plots.end(), [&](const char* p) { return std::strcmp(p, name) == 0; }) != c.plots.end();
            EXPECT_EQ(chart->GetPlot(name) != nullptr, expected) << c.name << " " << name;
        }
        // A chart with no selections at all counts as having no markers, and the check on the left
        // keeps the lookup from going through null.
        EXPECT_EQ(chart->GetSelections() && chart->GetSelections()->Get("PRICESD") != nullptr, c.markers) << c.name;
        // The value axis spans the numbers drawn, 0 to 1 when there is none (never ±the largest double).
        std::shared_ptr<Kestrolan::Mobile::UI::ValueAxis> valueAxis;
        for (const auto& axis : chart->GetAxes(Kestrolan::Mobile::UI::Axis::Right).GetAxes())
            if (auto found = std::dynamic_pointer_cast<Kestrolan::Mobile::UI::ValueAxis>(axis)) valueAxis = found;
        ASSERT_TRUE(valueAxis) << c.name;
        // An axis still spanning from minus to plus the largest double would overflow to infinity
        // in this subtraction.
        EXPECT_TRUE(std::isfinite(valueAxis->GetMaximum() - valueAxis->GetMinimum())) << c.name;
        // A single plot means the grid lines alone, which is the case without values. Then the
        // axis must cover 0 to 1 and span less than 10; otherwise it must cover 150 to 210 and
        // span less than 1000.
        EXPECT_LE(valueAxis->GetMinimum(), c.plots.size() == 1 ? 0 : 150) << c.name;
        EXPECT_GE(valueAxis->GetMaximum(), c.plots.size() == 1 ? 1 : 210) << c.name;
        EXPECT_LT(valueAxis->GetMaximum() - valueAxis->GetMinimum(), c.plots.size() == 1 ? 10 : 1000) << c.name;
    }
    EXPECT_EQ(std::setlocale(LC_TIME, nullptr), before);
}

// Draws like the recording renderer and keeps, in order, the colour of every line drawn and every
// text drawn.
class LineAndTextRecorder : public chart_test::RecordingRenderer {
public:
    // The colour is remembered because DrawPath receives only the path and the width.
    void SetColour(int argb) override {
        colour_ = argb;
        RecordingRenderer::SetColour(argb);
    }
    // Records the colour in force at this call, so a later colour change does not alter earlier
    // entries.
    void DrawPath(const std::shared_ptr<Kestrolan::Mobile::UI::Path>& path, float width) override {
        lines.push_back(chart_test::Hex(colour_));
        RecordingRenderer::DrawPath(path, width);
    }
    void DrawString(const std::string& text, float x, float y) override {
        texts.push_back(text);
        RecordingRenderer::DrawString(text, x, y);
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: a
    // legend text that continues after "Actual" still counts.
    bool drew(const std::string& prefix) const {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
    }
    std::vector<std::string> lines, texts;

private:
    int colour_ = 0;
};

TEST(HistoricalChartTest, BuilderColoursTheLinesAndListsOnlyTheDrawnOnesInTheLegend) {
    // All three fields share the same dates, so the cases differ only in which series are passed
    // on.
    const auto series = F2ECOChartFilterUtils::buildChartSeriesFromData(platform::JsonSerialization::parse(
        R"([{"fieldId":"PR296","date":[20250105,20250205,20250305],"value":[150,210,190]},
            {"fieldId":"PR291","date":[20250105,20250205,20250305],"value":[160,185,200]},
            {"fieldId":"PR005","date":[20250105,20250205,20250305],"value":[155,205,180]}])"));
    const auto none = std::make_shared<Kestrolan::Mobile::Util::Timeseries>();
    struct Case {
        const char* name;
        F2ECOChartBuilder::Series actual, survey, latest;
        std::vector<std::string> lines;   // colours, in drawing order
        std::vector<const char*> legend;  // the labels shown
    };
    // Missing series come both as empty ones and, in the third case, as null; the builder must
    // leave out the line and the legend entry for either. Lines are expected in the order actual
    // (white), survey (green), latest (red).
    const Case cases[] = {
        {"all three", series.actualSeries, series.surveySeries, series.revisedSeries, {"ffffffff", "ff30c030", "ffff0000"},
         {"Actual", "Survey", "Latest"}},
        {"survey alone", none, series.surveySeries, none, {"ff30c030"}, {"Survey"}},
        {"actual and latest", series.actualSeries, nullptr, series.revisedSeries, {"ffffffff", "ffff0000"}, {"Actual", "Latest"}},
        {"nothing", none, none, none, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        F2ECOChartBuilder builder(chart_test::Font());
        auto multiChart = builder.buildWithActuals(c.actual, c.survey, c.latest, series.timeSeries);
        // The chart gets its size before it is drawn, as its layout depends on it.
        multiChart->SetView(Kestrolan::Mobile::UI::Rectangle(0, 0, 320, 200));
        LineAndTextRecorder recorder;
        multiChart->Render(recorder);
        // Comparing the full list fixes the colours, their order and their number. The case
        // without series expects an empty list, so the grid and the axes must not be drawn through
        // DrawPath.
        EXPECT_EQ(recorder.lines, c.lines);
        for (const char* label : {"Actual", "Survey", "Latest"}) {
            const bool shown = std::any_of(c.legend.begin(), c.legend.end(), [&](const char* l) { return std::strcmp(l, label) == 0; });
            EXPECT_EQ(recorder.drew(label), shown) << label;
        }
        // The value axis is labelled with finite numbers, 0 to 1 when there is none at all (the
        // legend's texts begin with their names, the dates with a blank).
        bool labelled = false;
        for (const auto& text : recorder.texts) {
            // Keeps only texts that can start a number. The cast matters because isdigit is
            // undefined for negative values, which a plain char can have for bytes outside ASCII.
            if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) continue;
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            // The whole text must be a number: "0.5" is checked, while "12 Jan" stops after 12 and
            // is skipped.
            if (end != text.c_str() + text.size()) continue;
            labelled = true;
            EXPECT_TRUE(std::isfinite(value)) << text;
            if (c.lines.empty()) {
                EXPECT_TRUE(value >= 0 && value <= 1) << text;
            }
        }
        // Ensures that at least one axis number was found; otherwise the checks in the loop could
        // all have been skipped.
        EXPECT_TRUE(labelled) << ::testing::PrintToString(recorder.texts);
    }
}

TEST(HistoricalChartTest, NewDataKeepsTheUsersZoomAndPan) {
    EconomicScreens s;
    F2ECOMultiChartController eco;
    const auto& controller = eco.controller();
    eco.chartView()->setFrame(platform::ui::Rect{0, 0, 320, 200});
    eco.updateChartWithData(demoData());
    // The chart does not have to be there when the update call returns, so the test runs the
    // harness until it is installed.
    ASSERT_TRUE(s.harness.runUntil([&] { return controller->multiChart() != nullptr; }));
    controller->setZoom(2);
    controller->pan(-60, 0);
    // Reads the pan back instead of assuming -60, so the later comparison uses the value the
    // controller really took.
    const float pan = controller->pan();
    // Holding the first chart keeps it alive, so the new one cannot get the same address and the
    // comparison below is reliable.
    const auto first = controller->multiChart();
    eco.updateChartWithData(demoData());
    ASSERT_TRUE(s.harness.runUntil([&] { return controller->multiChart() != first; }));
    EXPECT_FLOAT_EQ(controller->zoom(), 2);
    EXPECT_FLOAT_EQ(controller->pan(), pan);
    // Zooming and panning put the controller on the custom range, and new data must not switch it
    // back to a preset one.
    EXPECT_EQ(controller->range(), F2ECOMultiChartController::kCustomRange);
}

// Every property of the view model is observable and settable: each set is announced, also an
// unchanged value, and the next fetch uses what was set.
TEST(HistoricalChartTest, EveryViewModelPropertyIsObservableAndSettable) {
    Panel p;
    auto& vm = *p.viewModel;
    std::vector<std::string> announced;
    // Declared after the list its blocks write to, so the tokens are destroyed before that list.
    std::vector<platform::KeyValueObservation> tokens;
    for (const char* key : {F2ECOChartViewModel::kTickerKey, F2ECOChartViewModel::kNumberOfYearsToDisplayKey, F2ECOChartViewModel::kProviderKey,
                            F2ECOChartViewModel::kRefreshTaskKey, F2ECOChartViewModel::kEcoChartDataKey, F2ECOChartViewModel::kErrorKey,
                            F2ECOChartViewModel::kIsRefreshingKey})
        tokens.push_back(vm.keyValueObservable().observe(key, [&announced, key](const platform::KeyValueChange&) { announced.emplace_back(key); }));

    auto other = std::make_shared<ScriptedProvider>();
    vm.setTicker("CPI TCH Index");
    vm.setTicker("CPI TCH Index");  // unchanged, still announced
    vm.setNumberOfYearsToDisplay(2);
    vm.setProvider(other);
    // Only the properties set are announced, in the order of the calls, with the repeated ticker
    // counted twice.
    EXPECT_EQ(announced, (std::vector<std::string>{"ticker", "ticker", "numberOfYearsToDisplay", "provider"}));
    EXPECT_EQ(vm.valueForKeyPath("ticker"), platform::Value("CPI TCH Index"));
    EXPECT_EQ(vm.valueForKeyPath("numberOfYearsToDisplay"), platform::Value(2));
    // Objects are exposed by key path as a flag: true for the provider that is set, false for the
    // task while there is none.
    EXPECT_EQ(vm.valueForKeyPath("provider"), platform::Value(true));
    EXPECT_EQ(vm.valueForKeyPath("refreshTask"), platform::Value(false));

    announced.clear();
    p.panel->refresh(false);
    // The provider given at construction gets no request once another has been set.
    ASSERT_TRUE(p.provider->fetches.empty());
    ASSERT_EQ(other->fetches.size(), 1u);  // the provider set, for two years
    const auto& params = other->fetches[0].params;
    // Two years now, so 2 * 10000 by the same date arithmetic.
    EXPECT_EQ(F2ECOChartDataFetcher::dateNumberFromDate(*params.to) - F2ECOChartDataFetcher::dateNumberFromDate(*params.from), 20000);
    EXPECT_EQ(vm.refreshTask(), other->fetches[0].task);
    // Searches the list instead of comparing it whole, as a refresh may announce other properties
    // as well.
    EXPECT_NE(std::find(announced.begin(), announced.end(), "refreshTask"), announced.end());
    EXPECT_EQ(vm.valueForKeyPath("refreshTask"), platform::Value(true));

    // A task set from outside is the one a refresh waits for.
    auto pending = F2AsyncTaskBlock::task();
    vm.setRefreshTask(pending);
    // The answer to the old fetch arrives after its task was replaced. It must not free the way
    // for a new fetch, because the task now set is still pending.
    other->succeed(0, demoData());
    p.panel->refresh(false);
    EXPECT_EQ(other->fetches.size(), 1u);
}

// A failure after a cached answer of the same fetch keeps that answer's data and its chart.
TEST(HistoricalChartTest, AFailureAfterACachedAnswerKeepsItsChart) {
    Panel p;
    p.panel->refresh(false);
    p.provider->succeed(0, demoData());
    p.s.harness.advance(1);
    const auto controller = p.panel->chartController()->controller();
    const auto first = controller->multiChart();
    p.panel->refresh(true);
    // Kept in a variable so the view model's data can be compared with this very object at the
    // end.
    const auto cached = demoData();
    p.provider->succeed(1, cached);
    // A chart that replaces another is laid out off the main thread before it is installed.
    ASSERT_TRUE(p.s.harness.runUntil([&] { return controller->multiChart() != first; }));
    const auto chart = controller->multiChart();
    ASSERT_TRUE(chart);
    // The same fetch now fails after its cached answer, as a live request behind a cache can.
    p.provider->fail(1, 1);
    p.s.harness.advance(1);
    EXPECT_TRUE(p.error());
    EXPECT_EQ(p.viewModel->ecoChartData(), cached);
    // The same chart object is still installed, so the failure neither removed nor rebuilt it.
    EXPECT_EQ(p.panel->chartController()->controller()->multiChart(), chart);
}

}  // namespace

/*
 * Requests a security's history, keeps it as a model of nodes and builds an interactive chart from
 * it. The end date and the time window determine the start date and the data period, and together
 * these form the request. An answer replaces the model and goes to doUpdateChart, which builds a
 * completely new chart and tells the listener whether one was shown. A caller can also hand in a
 * finished model and skip the request. Gestures act directly on the chart controller, which exists
 * once the view has loaded; until then no chart can be built.
 */
#include "src/analysts/ui/F2ANRChartViewController.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/text/Calendar.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "src/analysts/F2ANRDataChartModel.h"
#include "src/analysts/history/F2MobHstRtCore.h"
#include "src/analysts/ui/F2ANRChartProtocol.h"
#include "src/chart/axes/Axis.h"
#include "src/chart/axes/DateTimeAxis.h"
#include "src/chart/charts/MultiChart.h"
#include "src/chart/formatters/NumberFormatter.h"
#include "src/chart/legends/LegendAxis.h"
#include "src/chart/legends/LegendCell.h"
#include "src/chart/plots/Line.h"
#include "src/chart/plots/RecommendationBlocks.h"
#include "src/chart/plots/Spread.h"
#include "src/chart/series/Timeseries.h"
#include "src/chart/ui/F2MultiChartControllerQuartz.h"
#include "src/chart/ui/F2WidgetViewQuartz.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/uihelpers/Gestures/F2LongPressGestureRecognizer.h"

namespace UI = Kestrolan::Mobile::UI;
using Kestrolan::Mobile::Util::Timeseries;
using platform::ui::GestureRecognizer;
using platform::ui::GestureState;

namespace {

// Colours are written alpha first, and most exceed the largest int, so they are given as unsigned
// and converted here. kLightBlue is kBlue at alpha 0x55, a third of full opacity; kClearWhite has
// alpha 0 and draws nothing visible.
constexpr int argb(unsigned value) { return static_cast<int>(value); }
constexpr int kGrey = argb(0xFF868686u);
constexpr int kGridColour = argb(0xFF2C2C2Cu);
constexpr int kWhite = argb(0xFFFFFFFFu);
constexpr int kOrange = argb(0xFFF45C20u);
constexpr int kBlue = argb(0xFF0D85FEu);
constexpr int kBlack = argb(0xFF000000u);
constexpr int kLightBlue = argb(0x550D85FEu);
constexpr int kGreen = argb(0xFF69A423u);
constexpr int kYellow = argb(0xFFCDB92Du);
constexpr int kRed = argb(0xFFCD2323u);
constexpr int kClearWhite = argb(0x00FFFFFFu);

// The margin factor is single precision, as the ranges were always computed.
constexpr double kMarginFactor = static_cast<double>(0.05f);

struct ValueRange {
    double low;
    double high;
};

// Adds about five per cent of the span on both sides, so the lines do not touch the edges. Values
// from 100 to 200 give 95 to 205.
ValueRange priceRange(const F2ANRDataChartModel& model) {
    const double margin = (model.maxValue() - model.minValue()) * kMarginFactor;
    const double low = model.minValue() - margin;
    // The lower end stops at zero: values from 2 to 102 have a margin of 5, which would give -3,
    // so the range becomes 0 to 107.
    return {low > 0 ? low : 0, model.maxValue() + margin};
}

// Takes one value per node in node order. Series built from the same model therefore have equal
// lengths, and one index means the same date in each of them.
template <typename Value>
std::shared_ptr<Timeseries> seriesOf(const F2ANRDataChartModel& model, Value value) {
    auto series = std::make_shared<Timeseries>();
    series->Reserve(static_cast<int>(model.nodes().size()));
    for (const F2ANRDataNode& node : model.nodes()) series->Add(value(node));
    return series;
}

UI::Point enginePoint(platform::ui::Point p) { return UI::Point(static_cast<float>(p.x), static_cast<float>(p.y)); }

bool active(GestureState state) { return state == GestureState::Began || state == GestureState::Changed; }

}  // namespace

std::shared_ptr<F2ANRChartViewController> F2ANRChartViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::string& security, bool showsPriceSpread,
    std::shared_ptr<F2ANRDataChartModel> chartData, std::optional<platform::Date> toDate, bool useTapGestureRecognizer) {
    auto screen = std::make_shared<F2ANRChartViewController>(userContext);
    screen->m_numberFormatter = std::make_shared<Kestrolan::Mobile::Util::DecimalNumberFormatter>(1, 2);
    screen->m_showsPriceSpread = showsPriceSpread;
    screen->m_security = security;
    std::shared_ptr<F2DataRequester> requester;
    // Without both services the requester stays null and the core is created with that.
    if (userContext && userContext->transport() && userContext->tarvoManager())
        requester = F2MobHstRtCore::makeDataRequester(userContext->transport(), userContext->tarvoManager());
    screen->m_core = F2MobHstRtCore::create(std::move(requester));
    std::int32_t window = kDefaultTimeWindow;
    // Reads back the window that updateDateComponents stored last, so a new screen starts with the
    // window used before; without a store the default applies.
    if (userContext && userContext->keyValueStore())
        window = userContext->keyValueStore()->integerForKey(kTimeWindowKey, kTimeWindowContext, kDefaultTimeWindow);
    screen->m_useGestureTap = useTapGestureRecognizer;
    screen->m_toDate = toDate.value_or(platform::Date::now());
    // May be null or empty; viewDidLoad then requests the data itself.
    screen->m_chartModel = std::move(chartData);
    screen->m_chartFont = UIFontF2Theme::F2kestrolanUnicodeI(11.0).value_or(platform::ui::Font::systemFont(11.0));
    // Has to follow the assignment of m_toDate, from which both ends of the date range are
    // computed. It also sets m_chartTimeWindow.
    screen->updateDateComponents(window);
    return screen;
}

F2ANRChartViewController::~F2ANRChartViewController() = default;

platform::InterfaceOrientationMask F2ANRChartViewController::supportedInterfaceOrientations() const {
    return platform::InterfaceOrientationMask::All;
}

std::shared_ptr<platform::ui::View> F2ANRChartViewController::chartUIView() const {
    // Null until viewDidLoad has created the controller.
    return m_controller ? std::static_pointer_cast<platform::ui::View>(m_controller->quartzView()) : nullptr;
}

void F2ANRChartViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto root = view();
    m_controller = F2MultiChartControllerQuartz::create(root->bounds());
    auto chart = chartUIView();
    chart->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    chart->setBackgroundColor(root->backgroundColor());
    // The screen must be owned by a shared_ptr, as the factory arranges; shared_from_this has
    // nothing to share otherwise.
    auto self = std::static_pointer_cast<F2ANRChartViewController>(shared_from_this());
    m_controller->setDelegate(std::static_pointer_cast<F2MultiChartControllerDelegate>(self));
    m_controller->setFont(m_chartFont);
    chart->setNeedsLayout();
    initialiseGestureRecognisers();
    root->addSubview(chart);
    // Set before any request below, so that the answer finds this screen as its receiver.
    m_core->setDelegate(std::static_pointer_cast<F2MobHstRtCoreDelegate>(self));
    m_modalLoadingView = F2ModalLoadingView::modalLoadingViewFromNib();
    if (m_modalLoadingView) {
        // A new request can put the overlay up while the last one's fade is still running: start from where it is.
        m_modalLoadingView->setAnimationOptions(platform::ui::ViewAnimationOptions::CurveLinear |
                                                platform::ui::ViewAnimationOptions::BeginFromCurrentState);
        if (root->backgroundColor()) m_modalLoadingView->setOverlayColor(*root->backgroundColor());
    }
    // A model handed over at creation is drawn at once, without the overlay and without a request.
    if (m_chartModel && !m_chartModel->nodes().empty()) {
        doUpdateChart();
    } else {
        showLoadingIndication();
        requestChartData();
    }
}

void F2ANRChartViewController::initialiseGestureRecognisers() {
    // The actions hold the screen weakly, so the recognisers do not keep it alive; an action that
    // fires after the screen is gone does nothing.
    std::weak_ptr<F2ANRChartViewController> weak = std::static_pointer_cast<F2ANRChartViewController>(shared_from_this());
    auto target = [weak](void (F2ANRChartViewController::*action)(GestureRecognizer&)) {
        return [weak, action](GestureRecognizer& recognizer) {
            if (auto self = weak.lock()) ((*self).*action)(recognizer);
        };
    };
    std::weak_ptr<platform::ui::GestureRecognizerDelegate> asDelegate = weak.lock();
    auto root = view();
    auto add = [&](const std::shared_ptr<GestureRecognizer>& recognizer) {
        recognizer->setDelegate(asDelegate);
        root->addGestureRecognizer(recognizer);
    };
    m_gesturePan = platform::ui::PanGestureRecognizer::create(target(&F2ANRChartViewController::didPan));
    // One finger at most, which leaves two-finger movement to the pinch.
    m_gesturePan->setMaximumNumberOfTouches(1);
    add(m_gesturePan);
    m_gesturePinch = platform::ui::PinchGestureRecognizer::create(target(&F2ANRChartViewController::didPinch));
    add(m_gesturePinch);
    // Without this choice the screen has only pan and pinch; long press and the tap that ends
    // tracking belong together and are both left out.
    if (!m_useGestureTap) return;
    m_gestureLongPress = F2LongPressGestureRecognizer::create(target(&F2ANRChartViewController::didLongPress));
    // Two touches, because didLongPress shows one tracking line for each of two fingers.
    m_gestureLongPress->setMaxTouches(2);
    add(m_gestureLongPress);
    m_gestureTap = platform::ui::TapGestureRecognizer::create(target(&F2ANRChartViewController::didTap));
    m_gestureTap->setNumberOfTapsRequired(1);
    add(m_gestureTap);
}

// --- Dates and the request -----------------------------------------------------------------

void F2ANRChartViewController::updateDateComponents(std::int32_t window) {
    // Machine dates: the Gregorian calendar in the device's time zone, whatever the user's calendar.
    const platform::text::DateComponents all = platform::text::Calendar::components(m_toDate);
    // Starts from empty components and takes over year, month and day, so no time of day gets into
    // the range.
    m_toDateComponent = platform::text::DateComponents{};
    m_toDateComponent.year = all.year;
    m_toDateComponent.month = all.month;
    m_toDateComponent.day = all.day;
    m_fromDateComponent = m_toDateComponent;
    m_chartTimeWindow = window;
    // Stored on each call, including those that only change the date, so the store matches the
    // window in use.
    if (auto context = userContext(); context && context->keyValueStore())
        context->keyValueStore()->setInteger(window, kTimeWindowKey, kTimeWindowContext);
    // Windows 1 to 4 go back 1, 2, 5 and 10 years: with an end date in 2024, window 3 starts in
    // 2019. Any other value means half a year.
    switch (window) {
        case 1: m_fromDateComponent.year -= 1; break;
        case 2: m_fromDateComponent.year -= 2; break;
        case 3: m_fromDateComponent.year -= 5; break;
        case 4: m_fromDateComponent.year -= 10; break;
        default:
            // The day stays: 31 August less six months is "31 February", sent and shown as it is.
            m_fromDateComponent.month -= 6;
            // Months run from 1 to 12, so zero has to wrap as well: June less six is 0 and becomes
            // December of the year before, March gives -3 and becomes September.
            if (m_fromDateComponent.month <= 0) {
                m_fromDateComponent.year -= 1;
                m_fromDateComponent.month += 12;
            }
            break;
    }
}

std::int32_t F2ANRChartViewController::dateNumber(const platform::text::DateComponents& c) {
    // Packs the date into decimal digits, so 15 March 2024 becomes 20240315. A day that its month
    // does not have still gives a number: 31 February 2024 is 20240231.
    return c.year * 10000 + c.month * 100 + c.day;
}

std::int32_t F2ANRChartViewController::getDataPeriod() const {
    // Longer windows use coarser data: weekly up to one year, monthly for two and five years,
    // quarterly for ten. getDataPeriodString names these codes and requestChartData sends them.
    switch (m_chartTimeWindow) {
        case 2:
        case 3: return 2;
        case 4: return 3;
        default: return 1;
    }
}

std::string F2ANRChartViewController::getDataPeriodString() const {
    // Derived from the code that is sent, not from the window, so the label cannot differ from the
    // request.
    switch (getDataPeriod()) {
        case 2: return "Monthly";
        case 3: return "Quarterly";
        default: return "Weekly";
    }
}

std::string F2ANRChartViewController::getStringFromDateComponent(const platform::text::DateComponents& c) {
    char text[48];
    // Month, day, year without leading zeros, as in 3/5/2024. Three 32-bit numbers and two slashes
    // take at most 35 characters, so the buffer is large enough.
    std::snprintf(text, sizeof text, "%d/%d/%d", c.month, c.day, c.year);
    return text;
}

std::string F2ANRChartViewController::getFromDateAsString() const { return getStringFromDateComponent(m_fromDateComponent); }
std::string F2ANRChartViewController::getToDateAsString() const { return getStringFromDateComponent(m_toDateComponent); }

void F2ANRChartViewController::requestChartData() {
    // Uses the dates and window as they stand now, so updateDateComponents must have run after any
    // change. The reply arrives in one of the two mobHstRtCore callbacks.
    m_core->retrieveHistRtData(m_security, {"PR005", "EE202", "EE203", "EE204", "EE205", "BE090"},
                               dateNumber(m_fromDateComponent), dateNumber(m_toDateComponent), getDataPeriod());
}

// Repeats the request for the current range without putting up the loading overlay.
void F2ANRChartViewController::reloadData() { requestChartData(); }

void F2ANRChartViewController::showLoadingIndication() {
    if (m_modalLoadingView && isViewLoaded()) m_modalLoadingView->showLoadingInView(view(), "Loading...", 0.5, true, {});
}

void F2ANRChartViewController::hideLoadingIndication() {
    if (m_modalLoadingView) m_modalLoadingView->hideLoadingAnimated(true);
}

void F2ANRChartViewController::mobHstRtCoreDidGetHistRtData(F2MobHstRtCore&, const platform::Value& fieldData,
                                                            const std::string&, platform::Date) {
    hideLoadingIndication();
    // Fills a new model instead of the present one, which a caller may share; its copy stays as it
    // was. If the answer holds no nodes, doUpdateChart reports failure code 0 and the old chart
    // stays on screen.
    m_chartModel = std::make_shared<F2ANRDataChartModel>();
    m_chartModel->initFromModel(fieldData);
    doUpdateChart();
}

void F2ANRChartViewController::mobHstRtCoreDidNotGetHistRtData(F2MobHstRtCore&, int failCode) {
    hideLoadingIndication();
    // Neither model nor chart is touched on failure, so this tells the listener whether an earlier
    // chart is still there to look at.
    const bool firstTime = !m_controller || !m_controller->multiChart();
    if (auto listener = delegate()) listener->chartDidNotUpdate(failCode, firstTime);
}

void F2ANRChartViewController::doUpdateChart() {
    // Must be read before setMultiChart, after which the controller holds a chart and the answer
    // would be false.
    const bool firstTime = !m_controller || !m_controller->multiChart();
    if (m_chartModel && !m_chartModel->nodes().empty() && m_controller) {
        // The controller keeps zoom and pan for a chart of the same range: every new chart starts
        // zoomed out.
        m_controller->zoomOut();
        // createMultichart reads the model and the controller's font without checking them, and
        // relies on the condition above for both.
        m_controller->setMultiChart(createMultichart(), kChartRange);
        if (auto listener = delegate()) listener->chartDidUpdate(firstTime);
    } else if (auto listener = delegate()) {
        listener->chartDidNotUpdate(0, firstTime);
    }
}

void F2ANRChartViewController::changeChartToDate(platform::Date date, bool performRequest) {
    // The same date changes nothing and sends nothing, even when a request was asked for;
    // reloadData is the way to fetch the same range again.
    if (date == m_toDate) return;
    m_toDate = date;
    if (performRequest) showLoadingIndication();
    // Recomputes both ends of the range before the request reads them. Without performRequest the
    // old chart stays, although the date texts already give the new range.
    updateDateComponents(m_chartTimeWindow);
    if (performRequest) requestChartData();
}

void F2ANRChartViewController::changeChartTimeWindow(std::int32_t window, bool performRequest) {
    if (window == m_chartTimeWindow) return;
    if (performRequest) showLoadingIndication();
    // Moves the start date, stores the window and, through it, selects the data period, so it has
    // to come before the request.
    updateDateComponents(window);
    if (performRequest) requestChartData();
}

void F2ANRChartViewController::updateChartFromChartModel(std::shared_ptr<F2ANRDataChartModel> model, platform::Date toDate,
                                                         std::int32_t window) {
    // The date comes first because updateDateComponents reads it. Before the view has loaded there
    // is no controller, so doUpdateChart reports code 0; the model is kept, and viewDidLoad draws
    // it if it has nodes.
    setToDate(toDate);
    setChartTimeWindow(window);
    setChartModel(std::move(model));
    updateDateComponents(window);
    doUpdateChart();
}

void F2ANRChartViewController::setLegendShowsRecommendationValues(bool shows) {
    if (shows == m_legendShowsRecommendationValues) return;
    m_legendShowsRecommendationValues = shows;
    // Legend cells are fixed when a chart is built, so the change needs a new chart, which also
    // resets the zoom. Without a chart the flag waits for the next one.
    if (m_controller && m_controller->multiChart()) doUpdateChart();
}

// --- Gestures -------------------------------------------------------------------------------

bool F2ANRChartViewController::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    // The rules below concern the pan alone; the other recognisers may start at any time.
    if (&recognizer != m_gesturePan.get() || !m_controller) return true;
    auto chart = chartUIView();
    const platform::ui::Point velocity = m_gesturePan->velocityIn(chart.get());
    // A mostly vertical movement is refused, so that it can scroll what surrounds the chart. Equal
    // speeds count as horizontal.
    if (std::fabs(velocity.y) > std::fabs(velocity.x)) return false;
    // While nothing is tracked, a drag to the right starts only if the controller can still pan
    // that way; a drag to the left is let through.
    if (!m_controller->isTracking()) return velocity.x > 0 ? m_controller->canPanLeft() : true;
    const platform::ui::Point start = m_gesturePan->locationOfTouch(0, chart.get());
    // While tracking, the finger has to start close to tracking line A, measured horizontally; the
    // height does not matter.
    return std::fabs(start.x - m_controller->currentTrackingA().x) < kTrackingGrabDistance;
}

void F2ANRChartViewController::didPan(GestureRecognizer& recognizer) {
    if (!m_controller) return;
    // A drag moves the tracking line when one is shown and the chart itself otherwise, never both.
    if (m_controller->isTracking()) {
        auto chart = chartUIView();
        m_controller->showTrackingA(enginePoint(recognizer.locationIn(chart.get())));
        m_isTracking = true;
        return;
    }
    const platform::ui::Point at = recognizer.locationIn(view().get());
    if (recognizer.state() == GestureState::Began) {
        m_initialPan = m_controller->pan();
        m_initialCenter = at;
    }
    // Computed from the position at the start, so small errors do not add up. With a pan of -100
    // at the start, a finger going from 200 to 150 gives -100 - 50 = -150.
    m_controller->setPan(static_cast<float>(m_initialPan - (m_initialCenter.x - at.x)));
    if (recognizer.state() == GestureState::Ended) {
        auto* pan = dynamic_cast<platform::ui::PanGestureRecognizer*>(&recognizer);
        auto chart = chartUIView();
        // Hands the finger's last horizontal speed to the controller, so the movement can run on
        // after the lift.
        if (pan) m_controller->panWithVelocity(static_cast<float>(pan->velocityIn(chart.get()).x), 0);
    }
}

void F2ANRChartViewController::didPinch(GestureRecognizer& recognizer) {
    // With one finger lifted the recogniser's position would jump to the other one and shift the
    // chart, so such calls are ignored.
    if (!m_controller || recognizer.numberOfTouches() != 2) return;
    const GestureState state = recognizer.state();
    if (state == GestureState::Ended || state == GestureState::Cancelled || state == GestureState::Failed) return;
    auto* pinch = dynamic_cast<platform::ui::PinchGestureRecognizer*>(&recognizer);
    if (!pinch) return;
    const platform::ui::Point at = recognizer.locationIn(view().get());
    if (state == GestureState::Began) {
        m_initialZoom = m_controller->zoom();
        // The point between the fingers in chart coordinates at zoom 1. With a pan of -100, a
        // position of 50 and a zoom of 2 it is (100 + 50) / 2 = 75.
        m_initialCenter = {(std::fabs(m_controller->pan()) + at.x) / m_initialZoom, at.y};
    }
    // The scale counts from the start of the pinch, hence the zoom saved then and not the current
    // one.
    m_controller->setZoom(static_cast<float>(pinch->scale()) * m_initialZoom);
    // Keeps the saved point under the fingers, using the zoom the controller now reports, so the
    // zoom must be set first. Point 75 at zoom 3 with the fingers at 50 gives a pan of -(225 - 50)
    // = -175, which puts it back at 50.
    m_controller->setPan(static_cast<float>(-(m_initialCenter.x * m_controller->zoom() - at.x)));
}

void F2ANRChartViewController::didLongPress(GestureRecognizer& recognizer) {
    if (!m_controller || !active(recognizer.state())) return;
    auto chart = chartUIView();
    // The fingers in the order they joined; a plain recogniser gives its touches by index.
    std::vector<platform::ui::Point> fingers;
    if (auto* press = dynamic_cast<F2LongPressGestureRecognizer*>(&recognizer)) {
        for (const auto& touch : press->touches()) fingers.push_back(touch->locationIn(chart.get()));
    } else {
        for (std::size_t i = 0; i < recognizer.numberOfTouches(); ++i) fingers.push_back(recognizer.locationOfTouch(i, chart.get()));
    }
    // When one of two fingers has left, line B is still shown. Hiding everything removes it, and
    // line A is put back right after.
    if (fingers.size() == 1 && m_controller->currentTrackingB().x != F2MultiChartController::kNotShown) m_controller->hideTracking();
    if (!fingers.empty()) m_controller->showTrackingA(enginePoint(fingers[0]));
    if (fingers.size() >= 2) m_controller->showTrackingB(enginePoint(fingers[1]));
    // Lets the next tap hide the tracking; didTap ignores taps while this is false.
    m_isTracking = true;
}

void F2ANRChartViewController::didTap(GestureRecognizer&) {
    if (!m_isTracking) return;
    if (m_controller) m_controller->hideTracking();
    m_isTracking = false;
}

// --- The composition ------------------------------------------------------------------------

double F2ANRChartViewController::roundedPercentage(double value) {
    // Rounds to one decimal by adding a half and cutting: 33.333 becomes 333.83, then 333, then
    // 33.3.
    const double scaled = value * 10 + 0.5;
    std::int32_t whole = 0;
    // Converting NaN or a value outside the int range is undefined in C++, so NaN becomes zero and
    // large values stop at the limits.
    if (std::isnan(scaled)) whole = 0;
    else if (scaled >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) whole = std::numeric_limits<std::int32_t>::max();
    else if (scaled <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) whole = std::numeric_limits<std::int32_t>::min();
    else whole = static_cast<std::int32_t>(scaled);
    return whole / 10.0;
}

std::shared_ptr<UI::MultiChart> F2ANRChartViewController::createMultichart() {
    auto multiChart = std::make_shared<UI::MultiChart>();
    // Only the lowest chart carries the dates: the price chart when it stands alone, otherwise the
    // spread chart below it.
    addBaseChartToMultichart(*multiChart, !m_showsPriceSpread);
    if (m_showsPriceSpread) addPriceSpreadToMultichart(*multiChart);
    return multiChart;
}

void F2ANRChartViewController::addBaseChartToMultichart(UI::MultiChart& multiChart, bool withTimeAxis) {
    auto chart = std::make_shared<UI::Chart>();
    const ValueRange range = priceRange(*m_chartModel);
    const auto& font = m_controller->fontMetrics();
    auto valueAxis = std::make_shared<UI::ValueAxis>(UI::Axis::Right, font, kGrey, range.low, range.high, true);
    // Has to be added before the methods below, which fetch the legend from the chart and leave
    // out their cells if there is none.
    chart->AddAxis(std::make_shared<UI::LegendAxis>(font, kGrey));
    chart->AddAxis(valueAxis);
    chart->AddPlot("GRIDLINES", std::make_shared<UI::Grid>(range.low, range.high, kGridColour, nullptr, valueAxis));
    // The calls also fix the order of the legend cells: the three shares, then the target, then
    // the price.
    addRecommendationsLegendToChart(*chart, m_legendShowsRecommendationValues);
    addRecommendationBlocksToChart(*chart);
    addTargetPriceToChart(*chart);
    addPriceToChart(*chart);
    if (withTimeAxis) addTimeAxesToChart(*chart);
    chart->AddAxis(std::make_shared<UI::Axis>(UI::Axis::Bottom, font, kGrey));
    multiChart.AddChart("PRICE", chart, 65);
}

void F2ANRChartViewController::addRecommendationBlocksToChart(UI::Chart& chart) {
    const auto& model = *m_chartModel;
    auto buy = seriesOf(model, [](const F2ANRDataNode& n) { return n.recommendation.buyPercentage; });
    auto sell = seriesOf(model, [](const F2ANRDataNode& n) { return n.recommendation.sellPercentage; });
    auto hold = seriesOf(model, [](const F2ANRDataNode& n) { return n.recommendation.holdPercentage; });
    // The arguments run buy, sell, hold, while the legend lists buy, hold, sell. The scale is 0 to
    // 100 because the values are percentages, independent of the price axis.
    chart.AddPlot("RECOMMENDATIONS", std::make_shared<UI::RecommendationBlocks>(buy, sell, hold, 0, 100));
}

void F2ANRChartViewController::addTargetPriceToChart(UI::Chart& chart) {
    auto target = seriesOf(*m_chartModel, [](const F2ANRDataNode& n) { return n.targetPrice; });
    // The same range as for the value axis and the price line; all of them must agree, or the
    // target would be drawn at the wrong height against the axis.
    const ValueRange range = priceRange(*m_chartModel);
    chart.AddPlot("TARGETPRICE", std::make_shared<UI::Line>(kOrange, target, range.low, range.high, 2.0f));
    if (auto legend = chart.GetLegend())
        legend->AddCell(std::make_shared<UI::LegendCell>("12M Tgt", m_controller->fontMetrics(), target, m_numberFormatter, kOrange, false));
}

void F2ANRChartViewController::addPriceToChart(UI::Chart& chart) {
    auto price = seriesOf(*m_chartModel, [](const F2ANRDataNode& n) { return n.price; });
    const ValueRange range = priceRange(*m_chartModel);
    chart.AddPlot("PRICE", std::make_shared<UI::Line>(kWhite, price, range.low, range.high, 2.0f));
    // Cross-hairs, dot and line all use the price series and its range, so they mark the selected
    // point on the price line itself.
    chart.AddSelection("PRICEC", std::make_shared<UI::SelectionCrossHairs>(kWhite, price, range.low, range.high));
    chart.AddSelection("PRICED", std::make_shared<UI::SelectionDot>(kBlue, kBlack, 3.5f, price, range.low, range.high));
    chart.AddSelection("PRICESELLINE", std::make_shared<UI::SelectionLine>(kLightBlue, price, range.low, range.high));
    if (auto legend = chart.GetLegend())
        legend->AddCell(std::make_shared<UI::LegendCell>("Price", m_controller->fontMetrics(), price, m_numberFormatter, kWhite, false));
}

void F2ANRChartViewController::addRecommendationsLegendToChart(UI::Chart& chart, bool showValues) {
    auto legend = chart.GetLegend();
    if (!legend) return;
    const auto& font = m_controller->fontMetrics();
    // These cells are given no series, so they name the colours without showing a share.
    if (!showValues) {
        legend->AddCell(std::make_shared<UI::LegendCell>("% Buy", font, m_numberFormatter, kGreen));
        legend->AddCell(std::make_shared<UI::LegendCell>("% Hold", font, m_numberFormatter, kYellow));
        legend->AddCell(std::make_shared<UI::LegendCell>("% Sell", font, m_numberFormatter, kRed));
        return;
    }
    auto buy = std::make_shared<Timeseries>();
    auto hold = std::make_shared<Timeseries>();
    auto sell = std::make_shared<Timeseries>();
    for (const F2ANRDataNode& node : m_chartModel->nodes()) {
        // Shares of 16.667, 16.667 and 66.667 become 16.7, 16.7 and 66.6. Rounded by itself the
        // last would be 66.7, and the total 100.1.
        const double b = roundedPercentage(node.recommendation.buyPercentage);
        const double h = roundedPercentage(node.recommendation.holdPercentage);
        buy->Add(b);
        hold->Add(h);
        // The sell share takes the rounding of the other two: the three always add up to 100.
        sell->Add(100 - b - h);
    }
    legend->AddCell(std::make_shared<UI::LegendCell>("% Buy", font, buy, m_numberFormatter, kGreen, false));
    legend->AddCell(std::make_shared<UI::LegendCell>("% Hold", font, hold, m_numberFormatter, kYellow, false));
    legend->AddCell(std::make_shared<UI::LegendCell>("% Sell", font, sell, m_numberFormatter, kRed, false));
}

void F2ANRChartViewController::addTimeAxesToChart(UI::Chart& chart) {
    // Axis and tag share one series of seconds since 1970, with one entry per node, so the tag's
    // date belongs to the same index as the plotted values.
    auto dates = seriesOf(*m_chartModel, [](const F2ANRDataNode& n) { return n.date.secondsSince1970; });
    const auto& font = m_controller->fontMetrics();
    chart.AddAxis(std::make_shared<UI::DateTimeAxis>(UI::Axis::Bottom, font, kGrey, dates));
    chart.AddAxis(std::make_shared<UI::DateTimeTag>(UI::Axis::Bottom, font, kWhite, dates));
}

void F2ANRChartViewController::addPriceSpreadToMultichart(UI::MultiChart& multiChart) {
    auto spread = seriesOf(*m_chartModel, [](const F2ANRDataNode& n) { return n.priceSpread; });
    // Starting from the opposite extremes lets the first node set both bounds. At least one node
    // is needed, which doUpdateChart has checked.
    double least = std::numeric_limits<double>::max();
    double greatest = std::numeric_limits<double>::lowest();
    for (const F2ANRDataNode& node : m_chartModel->nodes()) {
        least = std::min(least, node.priceSpread);
        greatest = std::max(greatest, node.priceSpread);
    }
    const double margin = (greatest - least) * kMarginFactor;
    // Not held at zero as in priceRange, because a spread can be negative: values from -4 to 16
    // have a margin of 1 and give -5 to 17.
    const double low = least - margin;
    const double high = greatest + margin;

    const auto& font = m_controller->fontMetrics();
    auto chart = std::make_shared<UI::Chart>();
    auto valueAxis = std::make_shared<UI::ValueAxis>(UI::Axis::Right, font, kGrey, low, high, true);
    chart->AddAxis(std::make_shared<UI::LegendAxis>(font, kGrey));
    chart->AddAxis(valueAxis);
    chart->AddAxis(std::make_shared<UI::Axis>(UI::Axis::Bottom, font, kGrey));
    chart->AddPlot("GRIDLINES", std::make_shared<UI::Grid>(low, high, kGridColour, nullptr, valueAxis));
    if (auto legend = chart->GetLegend())
        legend->AddCell(std::make_shared<UI::LegendCell>("Price spread (Tgt PX)", font, spread, m_numberFormatter, kWhite, false));
    // Added here because the price chart above was built without its time axes when the spread is
    // shown.
    addTimeAxesToChart(*chart);
    chart->AddPlot("PRICE", std::make_shared<UI::Line>(kWhite, spread, low, high, 1.0f));
    // Clear cross-hairs: the chart's one selection makes its date tag and legend follow the
    // selected point without drawing anything.
    chart->AddSelection("PRICESPC", std::make_shared<UI::SelectionCrossHairs>(kClearWhite, spread, low, high));
    multiChart.AddChart("PRICE_SPREAD", chart, 35);

    auto copy = std::make_shared<Timeseries>();
    auto zero = std::make_shared<Timeseries>();
    // The plot below takes two series, the spread and a baseline of zeros. Filling both in one
    // loop gives them the same length, so each value has its zero at the same index.
    for (int i = 0; i < spread->GetLength(); ++i) {
        copy->Add(spread->GetValue(i));
        zero->Add(0.0);
    }
    chart->AddPlot("SPREAD", std::make_shared<UI::Spread>(kGreen, kGreen, copy, zero, low, high));
}

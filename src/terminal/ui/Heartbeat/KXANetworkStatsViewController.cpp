/*
 * Builds the statistics panel and ties a graph to the round-trip history for as long as the panel
 * is open. loadView makes the controls and the scroll view, and viewDidLoad then fills that scroll
 * view with the graph and makes the graph the history's delegate. From there the graph gets its
 * round trips straight from the history, and this controller only passes on the chosen timespan.
 * donePressed undoes the tie before it reports the closing. The two tap handlers only read the
 * history or its log files and change nothing on the panel.
 */
#include "src/terminal/ui/Heartbeat/KXANetworkStatsViewController.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/terminal/Heartbeat/KXAHeartbeatDataManager.h"
#include "src/terminal/Heartbeat/KXAUtils.h"
#include "src/terminal/ui/Heartbeat/KXAHeartbeatGraph.h"

namespace ui = platform::ui;

std::shared_ptr<KXANetworkStatsViewController> KXANetworkStatsViewController::create(std::shared_ptr<KXAHeartbeatDataManager> dataMgr,
                                                                                     std::uint32_t warningLatency, std::uint32_t errorLatency) {
    return std::make_shared<KXANetworkStatsViewController>(std::move(dataMgr), warningLatency, errorLatency);
}

KXANetworkStatsViewController::KXANetworkStatsViewController(std::shared_ptr<KXAHeartbeatDataManager> dataMgr, std::uint32_t warningLatency,
                                                             std::uint32_t errorLatency)
    : m_dataMgr(std::move(dataMgr)), m_warningLatency(warningLatency), m_errorLatency(errorLatency) {}

void KXANetworkStatsViewController::loadView() {
    // The panel: a title line with the scale and Done, the graph view holding the scroll view.
    auto root = ui::View::create(ui::Rect{0, 0, kPanelWidth, kPanelHeight});
    root->setBackgroundColor(ui::Color(0.1, 0.1, 0.12, 0.95));
    root->setAccessibilityIdentifier("kxat.screen.TerminalNetworkStats");
    m_childView = ui::View::create(ui::Rect{0, 0, kPanelWidth, kPanelHeight});
    auto title = ui::Label::create(ui::Rect{12, 10, 200, 28});
    title->setText("Network Statistics");
    title->setTextColor(ui::Color(1, 1, 1, 1));
    title->setFont(ui::Font::boldSystemFont(16));
    m_childView->addSubview(title);
    m_graphScale = ui::SegmentedControl::create({"5 min", "15 min", "30 min"});
    m_graphScale->setFrame({220, 8, 220, 30});
    m_graphScale->setSelectedSegmentIndex(0);
    m_graphScale->setAccessibilityIdentifier("terminalStats.scale");
    // The controls belong to this controller and keep their actions, so a strong capture would
    // hold the controller in a cycle. sharedAs needs the controller to be owned by a shared_ptr
    // already, which create sees to.
    std::weak_ptr<KXANetworkStatsViewController> weakSelf = sharedAs<KXANetworkStatsViewController>();
    m_graphScale->addAction(ui::ControlEvents::ValueChanged, [weakSelf](ui::Control&, const ui::Event*) {
        if (auto self = weakSelf.lock()) self->graphScaleValueChanged();
    });
    m_childView->addSubview(m_graphScale);
    m_doneButton = ui::Button::create("Done", ui::ButtonType::System);
    m_doneButton->setFrame({kPanelWidth - 80, 8, 70, 30});
    m_doneButton->addAction(ui::ControlEvents::TouchUpInside, [weakSelf](ui::Control&, const ui::Event*) {
        if (auto self = weakSelf.lock()) self->donePressed();
    });
    m_childView->addSubview(m_doneButton);
    m_graphView = ui::View::create(ui::Rect{0, 46, kPanelWidth, kPanelHeight - 46});
    // The scroll view measures 480 by 270 here; the labels and the graph take their places from
    // this frame, so a change to it moves them too.
    m_graphScrollView = ui::ScrollView::create(ui::Rect{70, 6, kPanelWidth - 80, kPanelHeight - 46 - 14});
    m_graphScrollView->setBackgroundColor(ui::Color(0.2, 0.2, 0.2, 1));
    m_graphView->addSubview(m_graphScrollView);
    root->addSubview(m_childView);
    setView(root);
}

// The labels and the graph both read the scroll view's frame, so they can be made only once
// loadView has run. The graph view joins the panel last, with its content in place.
void KXANetworkStatsViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    m_graphView->setHidden(true);
    drawGraphLabels();
    createHeartbeatGraph();
    m_childView->addSubview(m_graphView);
    m_graphView->setHidden(false);
    createDebugGestures();
}

void KXANetworkStatsViewController::drawGraphLabels() {
    const auto scroll = m_graphScrollView->frame();
    const auto label = [&](const char* text, double y) {
        // With the scroll view at x 70 and y 6, the frames start at x 8, "Good" at y 13 and "Poor"
        // at y 246, before the quarter turn that makes the text read upwards.
        auto l = ui::Label::create(ui::Rect{scroll.origin.x - 62, y, 100, 20});
        l->setText(text);
        l->setFont(ui::Font::systemFont(14));
        l->setTextAlignment(ui::TextAlignment::Center);
        l->setTextColor(ui::Color(1, 1, 1, 1));
        l->setBackgroundColor(ui::Color::clear());
        l->setTransform(ui::AffineTransform::rotation(-M_PI / 2));
        m_graphView->addSubview(l);
    };
    label("Good", scroll.origin.y + 7);
    label("Poor", scroll.size.height - 24);
}

void KXANetworkStatsViewController::createHeartbeatGraph() {
    const auto scroll = m_graphScrollView->frame().size;
    KXAHeartbeatGraphInfo info;
    // One page is exactly as large as the visible part of the scroll view, and the content starts
    // out one page wide.
    info.frame = {0, 0, scroll.width, scroll.height};
    info.warningThreshold = m_warningLatency;
    info.errorThreshold = m_errorLatency;
    // The error limit plus twice the warning limit lies at the bottom.
    info.maxMilliseconds = m_errorLatency + 2 * m_warningLatency;
    // Must agree with the segment selected in loadView, index 0 for 5 minutes, or the control and
    // the graph would differ until the first change.
    info.timespanSeconds = 300;
    m_heartbeatGraph = KXAHeartbeatGraph::create(info, m_dataMgr);
    if (m_dataMgr) m_dataMgr->setDelegate(std::static_pointer_cast<KXAHeartbeatDataManagerDelegate>(m_heartbeatGraph));
    m_graphScrollView->setContentSize(info.frame.size);
    m_graphScrollView->addSubview(m_heartbeatGraph);
}

void KXANetworkStatsViewController::graphScaleValueChanged() {
    static constexpr std::uint32_t kSeconds[] = {300, 900, 1800};
    const long segment = m_graphScale->selectedSegmentIndex();
    // Without a selection the index is negative; the check also keeps it within the three entries
    // of kSeconds. Segment 1, for example, gives 900 seconds.
    if (segment < 0 || segment > 2) return;
    m_heartbeatGraph->updateTimespan(kSeconds[segment]);
}

// The history lets go of the graph before the view goes, and the delegate hears of it last, when
// nothing is left to do here should it drop the controller. This class attaches the graph only in
// createHeartbeatGraph, on loading, so a controller serves for one showing.
void KXANetworkStatsViewController::donePressed() {
    view()->setHidden(true);
    if (m_dataMgr) m_dataMgr->setDelegate({});
    view()->removeFromSuperview();
    if (auto delegate = m_delegate.lock()) delegate->networkStatsClosed();
}

void KXANetworkStatsViewController::createDebugGestures() {
    // The view keeps the recognisers and the controller keeps the view, so these captures are weak
    // as well.
    std::weak_ptr<KXANetworkStatsViewController> weakSelf = sharedAs<KXANetworkStatsViewController>();
    auto doubleTap = ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->handleDoubleTap();
    });
    doubleTap->setNumberOfTapsRequired(2);
    auto twoFingers = ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->handleTwoFingerDoubleTap();
    });
    twoFingers->setNumberOfTapsRequired(2);
    twoFingers->setNumberOfTouchesRequired(2);
    view()->addGestureRecognizer(doubleTap);
    view()->addGestureRecognizer(twoFingers);
}

void KXANetworkStatsViewController::handleDoubleTap() {
    if (!m_dataMgr) return;
    std::string text;
    for (const auto& point : m_dataMgr->heartbeatData()) {
        // An entry of type 1 marks the app's move to the background and its round trip is not
        // printed; the others give a line ending in, say, ": 42ms". The whole history goes out as
        // one log message, an empty one if there are no entries.
        text += KXAUtils::hoursAndMinutes(point.eventTime, true);
        text += point.type == 1 ? ": app to background\n" : ": " + std::to_string(point.roundtrip) + "ms\n";
    }
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "%s", text);
}

void KXANetworkStatsViewController::handleTwoFingerDoubleTap() {
    std::error_code error;
    const auto folder = KXAHeartbeatDataManager::defaultFolder();
    // With the error code passed in, a folder that is missing or can't be opened yields an empty
    // loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto name = entry.path().filename().string();
        // rfind from position 0 can match only at the start, so this is a prefix test:
        // "heartbeat-1" passes, "old-heartbeat-1" does not.
        if (name.rfind("heartbeat-", 0) != 0) continue;
        std::ifstream in(entry.path());
        // A fresh stream for each file matters: inserting an empty or unopened file sets the
        // stream's fail bit, which would otherwise silence the files after it. Such a file is
        // still logged, with nothing between its tags.
        std::stringstream contents;
        contents << in.rdbuf();
        KXLOG_DEBUG(KXConsoleCategory::CITRIX, "<%s>\n%s\n</%s>", name, contents.str(), name);
    }
}

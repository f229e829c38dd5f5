#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/ViewController.h"

namespace platform::ui {
class Label;
class ScrollView;
class SegmentedControl;
class Button;
}  // namespace platform::ui
class KXAHeartbeatDataManager;
class KXAHeartbeatGraph;

class KXANetworkStatsDelegate {
public:
    virtual ~KXANetworkStatsDelegate() = default;
    virtual void networkStatsClosed() = 0;
};

// The network statistics over the session: the round-trip history as a scrolling graph ("Good" at
// the top, "Poor" at the bottom) on pages of 5, 15 or 30 minutes, and Done. While it exists its
// graph hears every new round trip. A double tap writes the history to the console; a two-finger
// double tap writes the heartbeat logs. Main thread.
class KXANetworkStatsViewController : public platform::ui::ViewController {
public:
    static constexpr double kPanelWidth = 560;
    static constexpr double kPanelHeight = 330;

    static std::shared_ptr<KXANetworkStatsViewController> create(std::shared_ptr<KXAHeartbeatDataManager> dataMgr,
                                                                 std::uint32_t warningLatency, std::uint32_t errorLatency);
    KXANetworkStatsViewController(std::shared_ptr<KXAHeartbeatDataManager> dataMgr, std::uint32_t warningLatency, std::uint32_t errorLatency);

    void setDelegate(std::weak_ptr<KXANetworkStatsDelegate> delegate) { m_delegate = std::move(delegate); }
    // Floats over the session in whatever way the device is held.
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override { return platform::InterfaceOrientationMask::All; }
    void loadView() override;
    void viewDidLoad() override;
    void graphScaleValueChanged();
    void donePressed();
    void handleDoubleTap();
    void handleTwoFingerDoubleTap();

    const std::shared_ptr<KXAHeartbeatGraph>& heartbeatGraph() const { return m_heartbeatGraph; }
    const std::shared_ptr<platform::ui::SegmentedControl>& graphScale() const { return m_graphScale; }
    const std::shared_ptr<platform::ui::ScrollView>& graphScrollView() const { return m_graphScrollView; }
    const std::shared_ptr<platform::ui::Button>& doneButton() const { return m_doneButton; }

private:
    void drawGraphLabels();
    void createHeartbeatGraph();
    void createDebugGestures();

    std::weak_ptr<KXANetworkStatsDelegate> m_delegate;
    std::shared_ptr<platform::ui::View> m_childView;
    std::shared_ptr<platform::ui::View> m_graphView;
    std::shared_ptr<platform::ui::SegmentedControl> m_graphScale;
    std::shared_ptr<platform::ui::Button> m_doneButton;
    std::shared_ptr<KXAHeartbeatGraph> m_heartbeatGraph;
    std::shared_ptr<KXAHeartbeatDataManager> m_dataMgr;
    std::shared_ptr<platform::ui::ScrollView> m_graphScrollView;
    std::uint32_t m_warningLatency = 0;
    std::uint32_t m_errorLatency = 0;
};

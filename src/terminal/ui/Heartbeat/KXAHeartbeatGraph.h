#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/View.h"
#include "src/terminal/Heartbeat/GraphPoint.h"
#include "src/terminal/Heartbeat/KXAHeartbeatDataManager.h"

// The graph's configuration: one page's frame, the limit lines, the round trip at the bottom and
// the seconds of one page.
struct KXAHeartbeatGraphInfo {
    platform::ui::Rect frame;
    std::uint32_t warningThreshold = 0;
    std::uint32_t errorThreshold = 0;
    std::uint32_t maxMilliseconds = 1;
    std::uint32_t timespanSeconds = 300;
};

// The round-trip history as a graph that scrolls in pages: time to the right, the round trip
// downwards from 0 at the top over a green-to-red background, dashed limit and minute lines, time
// labels in the band below. The history tells it of each new round trip on the thread that added
// it; resizing and redrawing then happen on the main thread. Otherwise main thread.
class KXAHeartbeatGraph : public platform::ui::View, public KXAHeartbeatDataManagerDelegate {
public:
    static constexpr double kGraphShare = 0.92;  // of the height; the time band takes the rest

    static std::shared_ptr<KXAHeartbeatGraph> create(const KXAHeartbeatGraphInfo& info, std::shared_ptr<KXAHeartbeatDataManager> dataMgr);
    KXAHeartbeatGraph(const KXAHeartbeatGraphInfo& info, std::shared_ptr<KXAHeartbeatDataManager> dataMgr);

    const KXAHeartbeatGraphInfo& info() const { return m_info; }
    // A new configuration rescales the round trips to its maximum and redraws.
    void setInfo(const KXAHeartbeatGraphInfo& info);
    const std::shared_ptr<KXAHeartbeatDataManager>& dataMgr() const { return m_dataMgr; }
    void setDataMgr(std::shared_ptr<KXAHeartbeatDataManager> dataMgr);
    std::uint32_t timespanSeconds() const { return m_timespanSeconds; }
    double yRatio() const { return m_yRatio; }
    // floor(seconds between the history's first and last point / seconds per page) + 1.
    static int pageCount(const std::vector<KXAHeartbeatData>& data, std::uint32_t timespanSeconds);
    // The line's points in `rect` (the graph area's top `kGraphShare` of its height).
    std::vector<GraphPoint> graphPoints(const std::vector<KXAHeartbeatData>& data, const platform::ui::Rect& rect) const;
    // The x of each minute line (and label) and the first label's time.
    std::vector<double> timeLinePositions(const std::vector<KXAHeartbeatData>& data, const platform::ui::Rect& rect) const;
    int timeLineStepMinutes() const;

    void didMoveToSuperview() override;
    void updateTimespan(std::uint32_t seconds);
    void resize(int pages);
    void dataUpdated(KXAHeartbeatDataManager& manager) override;

    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

private:
    void drawGraphBackground(const platform::ui::Rect& area, platform::ui::GraphicsContext& context) const;
    void drawTimeBackground(const platform::ui::Rect& rect, platform::ui::GraphicsContext& context) const;
    void drawThresholdLines(const platform::ui::Rect& area, platform::ui::GraphicsContext& context) const;
    void drawTimeLines(const std::vector<double>& xs, const platform::ui::Rect& area, platform::ui::GraphicsContext& context) const;
    void drawTimeLabels(const std::vector<double>& xs, platform::Date first, const platform::ui::Rect& rect, platform::ui::GraphicsContext& context) const;
    void drawGraphValues(const std::vector<GraphPoint>& points, platform::ui::GraphicsContext& context) const;
    void drawGraphValuesGradient(const std::vector<GraphPoint>& points, const platform::ui::Rect& area, platform::ui::GraphicsContext& context) const;

    platform::ui::Rect m_originalFrame;
    std::shared_ptr<KXAHeartbeatDataManager> m_dataMgr;
    KXAHeartbeatGraphInfo m_info;
    double m_yRatio = 0;
    std::uint32_t m_timespanSeconds = 300;
};

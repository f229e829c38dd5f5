#pragma once

#include <memory>

#include "platform/ui/View.h"

// The bar's connection quality: four arcs opening upwards, lit by the heartbeat's quality value
// (4 green, 3 yellow, 2 and 1 red, 0 all red as lost; 5, before any measure, all grey). Main thread.
class KXANetworkIndicator : public platform::ui::View {
public:
    static constexpr int kUnknown = 5;
    static std::shared_ptr<KXANetworkIndicator> create(const platform::ui::Rect& frame);
    explicit KXANetworkIndicator(const platform::ui::Rect& frame);

    int barCount() const { return m_barCount; }
    void setBarCount(int count);

    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

private:
    int m_barCount = kUnknown;
};

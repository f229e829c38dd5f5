#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

// Four small bars of which the first `level` are lit (level 0 to 4): the news heat of a row.
// `levelKey` is the level as text ("0" to "4"); any other key, or the not-found level, draws
// nothing.
class G2QuoteLineNewsHeatView : public platform::ui::View {
public:
    using Color = platform::ui::Color;
    static std::shared_ptr<G2QuoteLineNewsHeatView> create(const platform::ui::Rect& frame);
    explicit G2QuoteLineNewsHeatView(const platform::ui::Rect& frame);

    std::uint32_t level() const { return level_; }
    void setLevel(std::uint32_t level);
    const std::optional<std::string>& levelKey() const { return levelKey_; }
    void setLevelKey(std::optional<std::string> key);
    platform::ui::Size markerSize() const { return markerSize_; }
    void setMarkerSize(platform::ui::Size size);
    double markerGap() const { return markerGap_; }
    void setMarkerGap(double gap);
    std::optional<Color> markerColor() const { return markerColor_; }
    void setMarkerColor(std::optional<Color> color);
    std::optional<Color> highlightedMarkerColor() const { return highlightedMarkerColor_; }
    void setHighlightedMarkerColor(std::optional<Color> color);

    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

private:
    std::uint32_t level_ = 0;
    std::optional<std::string> levelKey_;
    platform::ui::Size markerSize_{5, 5};
    double markerGap_ = 2.0;
    std::optional<Color> markerColor_;
    std::optional<Color> highlightedMarkerColor_;
};

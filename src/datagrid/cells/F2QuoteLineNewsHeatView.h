#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

// The news heat of a security: four small markers of which the first `level` are lit (level 0 to
// 4). `levelKey` is the level as text ("0" to "4"); the two are kept in step. Any other key gives
// no level (kNoLevel), for which nothing is drawn. Setting a value equal to the one held causes
// no redraw. Main thread only.
class F2QuoteLineNewsHeatView : public platform::ui::View {
public:
    using Color = platform::ui::Color;
    // The platform's "not found" index.
    static constexpr std::uint32_t kNoLevel = 0x7FFFFFFF;
    static constexpr int kMarkerCount = 4;

    static std::shared_ptr<F2QuoteLineNewsHeatView> create(const platform::ui::Rect& frame = {});
    explicit F2QuoteLineNewsHeatView(const platform::ui::Rect& frame);

    std::uint32_t level() const { return level_; }
    // A level above 4 has no key and draws like no level.
    void setLevel(std::uint32_t level);
    const std::optional<std::string>& levelKey() const { return levelKey_; }
    void setLevelKey(std::optional<std::string> key);
    platform::ui::Size markerSize() const { return markerSize_; }
    void setMarkerSize(platform::ui::Size size);
    double markerGap() const { return markerGap_; }
    void setMarkerGap(double gap);
    // Unlit markers (dark amber unless set).
    const Color& markerColor() const { return markerColor_; }
    void setMarkerColor(const Color& color);
    // Lit markers (bright amber unless set).
    const Color& highlightedMarkerColor() const { return highlightedMarkerColor_; }
    void setHighlightedMarkerColor(const Color& color);

    // Four markers and three gaps wide, one marker high; the offered size is not used.
    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

private:
    std::uint32_t level_ = 0;
    std::optional<std::string> levelKey_;
    platform::ui::Size markerSize_{5, 5};
    double markerGap_ = 2.0;
    Color markerColor_;
    Color highlightedMarkerColor_;
};

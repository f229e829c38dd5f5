#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

// The background view of every grid cell: its background colour, and a line on each side whose
// bit is set in `cellBorder` (2 left, 4 right, 8 top, 16 bottom), in that side's override colour
// or else `cellBorderColor`, `cellBorderWidth` wide and inside the bounds. Nothing is drawn while
// `highlighted`.
class G2GridCellBackground : public platform::ui::View {
public:
    enum Border : std::uint32_t { kLeft = 2, kRight = 4, kTop = 8, kBottom = 16 };
    using Color = platform::ui::Color;

    static std::shared_ptr<G2GridCellBackground> create(const platform::ui::Rect& frame);
    explicit G2GridCellBackground(const platform::ui::Rect& frame);

    std::uint32_t cellBorder() const { return cellBorder_; }
    void setCellBorder(std::uint32_t border);
    std::optional<Color> cellBorderColor() const { return cellBorderColor_; }
    void setCellBorderColor(std::optional<Color> color);
    std::optional<Color> topBorderColorOverride() const { return top_; }
    void setTopBorderColorOverride(std::optional<Color> color);
    std::optional<Color> rightBorderColorOverride() const { return right_; }
    void setRightBorderColorOverride(std::optional<Color> color);
    std::optional<Color> bottomBorderColorOverride() const { return bottom_; }
    void setBottomBorderColorOverride(std::optional<Color> color);
    std::optional<Color> leftBorderColorOverride() const { return left_; }
    void setLeftBorderColorOverride(std::optional<Color> color);
    double cellBorderWidth() const { return cellBorderWidth_; }
    void setCellBorderWidth(double width);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return true; }
    void drawCellBorder(platform::ui::GraphicsContext& context);

private:
    std::uint32_t cellBorder_ = 0;
    std::optional<Color> cellBorderColor_;
    std::optional<Color> top_, right_, bottom_, left_;
    double cellBorderWidth_ = 0;
    bool highlighted_ = false;
};

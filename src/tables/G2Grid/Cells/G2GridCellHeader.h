#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TextLayout.h"
#include "src/tables/G2Grid/Cells/G2GridCell.h"

namespace platform::ui {
class ImageView;
class Label;
class ShapeLayer;
}

// A column-header cell: its upper-case text between two paddings over the header background,
// an optional image (at most 20 points wide) at its right edge, a black 1-point line on its right,
// and optionally a rounded outline that masks the cell (the corners in `corner`, by `radii`).
class G2GridCellHeader : public G2GridCell {
public:
    // Corners for `corner` (the platform's rectangle-corner bits).
    enum Corner : std::uint32_t { kTopLeft = 1, kTopRight = 2, kBottomLeft = 4, kBottomRight = 8 };

    explicit G2GridCellHeader(const platform::ui::Rect& frame = {});
    ~G2GridCellHeader() override;

    static std::string identifier() { return "G2GridCellHeader"; }

    // Text = G2GridUI::textForHeader of the data's text.
    void setupCellWithDataModel(const std::shared_ptr<G2GridCellDataModel>& data);
    void setText(const std::string& text);
    void setTextAlignment(platform::ui::TextAlignment alignment);
    const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }
    double paddingHorizontalLeft() const { return paddingLeft_; }
    void setPaddingHorizontalLeft(double padding);
    double paddingHorizontalRight() const { return paddingRight_; }
    void setPaddingHorizontalRight(double padding);
    double minWidth() const { return minWidth_; }
    void setMinWidth(double width) { minWidth_ = width; }
    double maxWidth() const { return maxWidth_; }
    void setMaxWidth(double width) { maxWidth_ = width; }
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::ui::View>& borderView() const { return borderView_; }
    const std::shared_ptr<platform::ui::ShapeLayer>& shapeLayer() const { return shapeLayer_; }
    void setShapeLayer(std::shared_ptr<platform::ui::ShapeLayer> layer);
    std::uint32_t corner() const { return corner_; }
    void setCorner(std::uint32_t corner) { corner_ = corner; }
    platform::ui::Size radii() const { return radii_; }
    void setRadii(platform::ui::Size radii) { radii_ = radii; }

    void reinitializeCell();
    // Reuse resets only the header's own fields.
    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::Label> textLabel_;
    double paddingLeft_ = 0;
    double paddingRight_ = 0;
    double minWidth_ = NAN;
    double maxWidth_ = NAN;
    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::shared_ptr<platform::ui::View> borderView_;
    std::shared_ptr<platform::ui::ShapeLayer> shapeLayer_;
    std::uint32_t corner_ = 0;
    platform::ui::Size radii_;
};

#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class ImageView;
class Label;
class ShapeLayer;
class Touch;
}  // namespace platform::ui

class F2GridView;
class F2TableGridHeaderView;

// Corners of a header cell to round (a bit set).
using F2RectCorner = unsigned;
inline constexpr F2RectCorner F2RectCornerTopLeft = 1;
inline constexpr F2RectCorner F2RectCornerTopRight = 2;
inline constexpr F2RectCorner F2RectCornerBottomLeft = 4;
inline constexpr F2RectCorner F2RectCornerBottomRight = 8;
inline constexpr F2RectCorner F2RectCornerAllCorners = 15;

// One cell of a grid's column-header strip: a title and a sort arrow in a content view inset by
// the paddings, a normal and a selected background, a one-point black border at the right edge,
// optional rounded corners. A touch selects it when the grid's data source agrees, and the end
// of the touch reports the tap; the touches never reach the grid below. `minWidth` and
// `maxWidth` (NaN: unset) bound a pinned first cell while the grid scrolls. Made with `create`;
// subclasses make their own subviews in `setupView`. Main thread only.
class F2TableGridHeaderCell : public platform::ui::View {
public:
    static std::shared_ptr<F2TableGridHeaderCell> create(const platform::ui::Rect& frame = {});
    explicit F2TableGridHeaderCell(const platform::ui::Rect& frame = {});

    const std::shared_ptr<platform::ui::Label>& textLabel() const { return m_textLabel; }
    virtual std::shared_ptr<platform::ui::ImageView> imageView() const { return m_imageView; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return m_contentView; }
    virtual std::shared_ptr<platform::ui::View> backgroundView() const { return m_backgroundView; }
    void setBackgroundView(std::shared_ptr<platform::ui::View> view);
    const std::shared_ptr<platform::ui::View>& selectedBackgroundView() const { return m_selectedBackgroundView; }
    void setSelectedBackgroundView(std::shared_ptr<platform::ui::View> view);
    const std::shared_ptr<platform::ui::View>& borderView() const { return m_borderView; }

    double paddingHorizontalLeft() const { return m_paddingHorizontalLeft; }
    void setPaddingHorizontalLeft(double padding);
    double paddingHorizontalRight() const { return m_paddingHorizontalRight; }
    void setPaddingHorizontalRight(double padding);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { setSelected(selected, false); }
    virtual void setSelected(bool selected, bool animated);

    std::shared_ptr<F2GridView> gridView() const { return m_gridView.lock(); }
    void setGridView(std::weak_ptr<F2GridView> grid) { m_gridView = std::move(grid); }
    std::shared_ptr<F2TableGridHeaderView> gridViewHeader() const { return m_gridViewHeader.lock(); }
    void setGridViewHeader(std::weak_ptr<F2TableGridHeaderView> header) { m_gridViewHeader = std::move(header); }
    std::uint32_t colNumber() const { return m_colNumber; }
    void setColNumber(std::uint32_t column) { m_colNumber = column; }
    std::uint32_t rowNumber() const { return m_rowNumber; }
    void setRowNumber(std::uint32_t row) { m_rowNumber = row; }
    double minWidth() const { return m_minWidth; }
    void setMinWidth(double width) { m_minWidth = width; }
    double maxWidth() const { return m_maxWidth; }
    void setMaxWidth(double width) { m_maxWidth = width; }

    virtual void maskCorners(F2RectCorner corners, platform::ui::Size radii);
    F2RectCorner maskedCorners() const { return m_corners; }
    const std::shared_ptr<platform::ui::ShapeLayer>& shapeLayer() const { return m_shapeLayer; }
    bool cellBorderHidden() const;
    void setCellBorderHidden(bool hidden);

    virtual void prepareForReuse();
    void layoutSubviews() override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    // Touches stop at the cell, like the three above.
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

protected:
    // Second half of creation: `setupView`, then `prepareForReuse`. `create` runs it.
    void initialise();
    // Builds the title, arrow, backgrounds and border; subclasses that host other content
    // replace it.
    virtual void setupView();
    // The base's own touch handling, for subclasses that add to it.
    void handleTouchesEnded(const platform::ui::TouchSet& touches);

private:
    static constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

    std::shared_ptr<platform::ui::Label> m_textLabel;
    std::shared_ptr<platform::ui::ImageView> m_imageView;
    std::shared_ptr<platform::ui::View> m_contentView;
    std::shared_ptr<platform::ui::View> m_backgroundView;
    std::shared_ptr<platform::ui::View> m_selectedBackgroundView;
    std::shared_ptr<platform::ui::View> m_borderView;
    double m_paddingHorizontalLeft = 0;
    double m_paddingHorizontalRight = 0;
    bool m_selected = false;
    std::weak_ptr<platform::ui::Touch> m_pendingTouch;
    std::weak_ptr<F2GridView> m_gridView;
    std::weak_ptr<F2TableGridHeaderView> m_gridViewHeader;
    std::uint32_t m_colNumber = 0;
    std::uint32_t m_rowNumber = 0;
    double m_minWidth = kUnset;
    double m_maxWidth = kUnset;
    F2RectCorner m_corners = 0;
    platform::ui::Size m_radii;
    std::shared_ptr<platform::ui::ShapeLayer> m_shapeLayer;
};

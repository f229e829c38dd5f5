/*
 * Paints up to four border lines over the view's own drawing. The border setters store a value and
 * ask for a redraw only if it differs, so giving a reused cell the same look causes no repaint.
 * Drawing then reads the stored state, and the highlight flag decides whether the lines are drawn
 * at all.
 */
#include "src/tables/G2Grid/Cells/G2GridCellBackground.h"

#include "platform/ui/GraphicsContext.h"

using platform::ui::Point;

std::shared_ptr<G2GridCellBackground> G2GridCellBackground::create(const platform::ui::Rect& frame) {
    return std::make_shared<G2GridCellBackground>(frame);
}

G2GridCellBackground::G2GridCellBackground(const platform::ui::Rect& frame) : View(frame) {}

void G2GridCellBackground::setCellBorder(std::uint32_t border) {
    if (border == cellBorder_) return;
    cellBorder_ = border;
    setNeedsDisplay();
}

void G2GridCellBackground::setCellBorderColor(std::optional<Color> color) {
    if (color == cellBorderColor_) return;
    cellBorderColor_ = color;
    setNeedsDisplay();
}

// Clearing an override does not hide the side: drawing falls back to the common border colour.
void G2GridCellBackground::setTopBorderColorOverride(std::optional<Color> color) {
    if (color == top_) return;
    top_ = color;
    setNeedsDisplay();
}

// The other sides change only while a cell is being prepared, together with settings that
// repaint; a new drawing is still asked for so that a lone change shows too.
void G2GridCellBackground::setRightBorderColorOverride(std::optional<Color> color) {
    if (color == right_) return;
    right_ = color;
    setNeedsDisplay();
}

void G2GridCellBackground::setBottomBorderColorOverride(std::optional<Color> color) {
    if (color == bottom_) return;
    bottom_ = color;
    setNeedsDisplay();
}

void G2GridCellBackground::setLeftBorderColorOverride(std::optional<Color> color) {
    if (color == left_) return;
    left_ = color;
    setNeedsDisplay();
}

void G2GridCellBackground::setCellBorderWidth(double width) {
    if (width == cellBorderWidth_) return;
    cellBorderWidth_ = width;
    setNeedsDisplay();
}

void G2GridCellBackground::draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) {
    View::draw(context, rect);
    if (!highlighted_) drawCellBorder(context);
}

void G2GridCellBackground::drawCellBorder(platform::ui::GraphicsContext& context) {
    // Bits other than the four sides are ignored.
    if ((cellBorder_ & (kLeft | kRight | kTop | kBottom)) == 0 || cellBorderWidth_ <= 0) return;
    const platform::ui::Rect b = bounds();
    // A stroke is centred on its path, so half the width moves it fully inside the bounds: at
    // width 2 in a view 100 wide, the left line runs at x 1 and covers 0 to 2, the right one at 99
    // and covers 98 to 100.
    const double offset = cellBorderWidth_ / 2;
    // Paired with the restore at the end, so line width, antialiasing and stroke colour do not
    // leak into later drawing.
    context.save();
    context.setLineWidth(cellBorderWidth_);
    context.setAntialias(false);
    auto line = [&](const std::optional<Color>& side, Point from, Point to) {
        auto color = side ? side : cellBorderColor_;
        if (!color) return;
        context.setStrokeColor(*color);
        context.strokeLine(from, to);
    };
    // Top and bottom come last, so their colours win in the corners they share with left and
    // right.
    if (cellBorder_ & kLeft) line(left_, {b.minX() + offset, b.minY()}, {b.minX() + offset, b.maxY()});
    if (cellBorder_ & kRight) line(right_, {b.maxX() - offset, b.minY()}, {b.maxX() - offset, b.maxY()});
    if (cellBorder_ & kTop) line(top_, {b.minX(), b.minY() + offset}, {b.maxX(), b.minY() + offset});
    if (cellBorder_ & kBottom) line(bottom_, {b.minX(), b.maxY() - offset}, {b.maxX(), b.maxY() - offset});
    context.restore();
}

/*
 * Draws one plot marker in its colour, choosing between an ellipse and a four-cornered path by the
 * shape number.
 */
#include "src/datagrid/cells/F2GridDotView.h"

#include "platform/ui/GraphicsContext.h"

std::shared_ptr<F2GridDotView> F2GridDotView::create(const platform::ui::Rect& frame) { return std::make_shared<F2GridDotView>(frame); }

F2GridDotView::F2GridDotView(const platform::ui::Rect& frame) : View(frame) {}

void F2GridDotView::draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) {
    View::draw(context, rect);
    context.setFillColor(_dotColor);
    if (_shape == 0) {
        context.fillEllipse(rect);
        return;
    }
    const auto b = bounds();
    const double midX = b.x() + b.width() / 2, midY = b.y() + b.height() / 2;
    context.beginPath();
    // Clockwise from the top: in 8 by 8 bounds at the origin the corners are (4, 0), (8, 4), (4,
    // 8) and (0, 4).
    context.moveTo({midX, b.y()});
    context.lineTo({b.x() + b.width(), midY});
    context.lineTo({midX, b.y() + b.height()});
    context.lineTo({b.x(), midY});
    context.closePath();
    context.fillPath();
}

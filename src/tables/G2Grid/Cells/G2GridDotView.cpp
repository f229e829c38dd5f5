/*
 * Draws one filled marker whose outline is picked by an integer shape and whose colour is set
 * separately. Both setters store their value and ask for a redraw, and draw() reads the stored
 * values when it runs.
 */
#include "src/tables/G2Grid/Cells/G2GridDotView.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Path.h"

std::shared_ptr<G2GridDotView> G2GridDotView::create(const platform::ui::Rect& frame) {
    return std::make_shared<G2GridDotView>(frame);
}

G2GridDotView::G2GridDotView(const platform::ui::Rect& frame) : View(frame) {}

void G2GridDotView::setShape(int shape) {
    shape_.store(shape);
    setNeedsDisplay();
}

void G2GridDotView::setDotColor(platform::ui::Color color) {
    dotColor_ = color;
    setNeedsDisplay();
}

void G2GridDotView::draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) {
    View::draw(context, rect);
    context.setFillColor(dotColor_);
    if (shape_.load() == 0) {
        context.fillEllipse(rect);
        return;
    }
    // Four corners at the edge middles: bounds of 10 by 10 at the origin give (5,0), (10,5),
    // (5,10) and (0,5).
    const platform::ui::Rect b = bounds();
    platform::ui::Path diamond;
    diamond.moveTo({b.midX(), b.minY()});
    diamond.lineTo({b.maxX(), b.midY()});
    diamond.lineTo({b.midX(), b.maxY()});
    diamond.lineTo({b.minX(), b.midY()});
    diamond.closePath();
    context.fill(diamond);
}

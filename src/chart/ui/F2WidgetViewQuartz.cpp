/*
 * Lays a chart widget out to the view's bounds and paints it through a renderer made for each
 * drawing pass. Size changes and layout passes mark the view for redraw, and the drawing pass then
 * puts the delegate's will-draw and did-draw calls around the widget's rendering. Without a
 * widget, drawing does nothing and layout stops after the base class's part.
 */
#include "src/chart/ui/F2WidgetViewQuartz.h"

#include <exception>

#include "platform/ui/GraphicsContext.h"
#include "src/chart/engine/Widget.h"
#include "src/chart/ui/CoreGraphicsRenderer.h"

using Kestrolan::Mobile::UI::Rectangle;

std::shared_ptr<F2WidgetViewQuartz> F2WidgetViewQuartz::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2WidgetViewQuartz>(frame);
}

F2WidgetViewQuartz::F2WidgetViewQuartz(const platform::ui::Rect& frame) : View(frame) {}

// Asks for neither layout nor redraw itself; the new widget gets its rectangle at the next
// layoutSubviews().
void F2WidgetViewQuartz::setWidget(std::shared_ptr<Kestrolan::Mobile::UI::Widget> widget) {
    widget_ = std::move(widget);
}

// Redrawn whenever the bounds change.
void F2WidgetViewQuartz::setBounds(const platform::ui::Rect& bounds) {
    // Taken before the base call, which replaces the old bounds. Only sizes are compared: going
    // from 100 × 50 at (0, 0) to 100 × 50 at (10, 0) leaves this false.
    const bool changed = !(bounds.size == this->bounds().size);
    View::setBounds(bounds);
    if (changed) setNeedsDisplay();
}

void F2WidgetViewQuartz::setFrame(const platform::ui::Rect& frame) {
    const bool changed = !(frame.size == this->frame().size);
    View::setFrame(frame);
    if (changed) setNeedsDisplay();
}

void F2WidgetViewQuartz::layoutSubviews() {
    View::layoutSubviews();
    if (!widget_) return;
    try {
        const auto b = bounds();
        widget_->SetView(Rectangle(static_cast<float>(b.origin.x), static_cast<float>(b.origin.y),
                                   static_cast<float>(b.size.width), static_cast<float>(b.size.height)));
        // Told after SetView, so the delegate finds the widget already at its new size; if SetView
        // throws, neither this call nor the redraw request happens.
        if (auto delegate = drawingDelegate()) delegate->chartViewDidLayoutSubviews(*this);
        setNeedsDisplay();
    } catch (const std::exception&) {
        // A chart that cannot lay itself out is left as it is; the next layout tries again.
    }
}

void F2WidgetViewQuartz::draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) {
    // The local copy keeps this widget alive to the end of the pass, even if a delegate call
    // replaces it through setWidget().
    auto widget = widget_;
    if (!widget) return;
    auto delegate = drawingDelegate();
    if (delegate) delegate->chartViewWillDrawInRect(*this, rect);
    {
        const platform::ui::Font font = delegate ? delegate->font() : platform::ui::Font::systemFont(10);
        // The renderer lives only inside this call: it borrows the context without owning it.
        std::shared_ptr<platform::ui::GraphicsContext> borrowed(std::shared_ptr<void>(), &context);
        Kestrolan::Mobile::UI::CoreGraphicsRenderer renderer(font, borrowed);
        context.save();
        widget->Render(renderer);
        context.restore();
    }
    // The block above has closed by now, so the renderer is gone before the delegate is told.
    if (delegate) delegate->chartViewDidDrawInRect(*this, rect);
}

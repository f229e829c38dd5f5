/*
 * Joins the platform's view class to the chart view interface. The view shares ownership of its
 * widget but only watches its delegate, and its size, layout and draw overrides are where the
 * widget gets its rectangle and is painted.
 */
#pragma once

#include "platform/ui/View.h"
#include "src/chart/ui/F2ChartView.h"

namespace Kestrolan::Mobile::UI {
class Widget;
}

// Hosts one engine widget (a multi-chart): lays it out to its bounds and draws it through a
// fresh CoreGraphicsRenderer on every drawing pass.
class F2WidgetViewQuartz : public platform::ui::View, public F2ChartView {
public:
    static std::shared_ptr<F2WidgetViewQuartz> create(const platform::ui::Rect& frame);
    explicit F2WidgetViewQuartz(const platform::ui::Rect& frame);

    void setWidget(std::shared_ptr<Kestrolan::Mobile::UI::Widget> widget);
    const std::shared_ptr<Kestrolan::Mobile::UI::Widget>& widget() const { return widget_; }

    // Null when no delegate was set or it has since gone, so callers test the result; the returned
    // pointer keeps the delegate alive while they use it.
    std::shared_ptr<F2ChartViewDrawingDelegate> drawingDelegate() const override { return delegate_.lock(); }
    void setDrawingDelegate(const std::shared_ptr<F2ChartViewDrawingDelegate>& delegate) override {
        delegate_ = delegate;
    }
    platform::ui::View& chartUIView() override { return *this; }

    void setBounds(const platform::ui::Rect& bounds) override;
    void setFrame(const platform::ui::Rect& frame) override;
    void layoutSubviews() override;
    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

private:
    std::shared_ptr<Kestrolan::Mobile::UI::Widget> widget_;
    // Weak, so that a delegate which owns this view forms no ownership cycle with it.
    std::weak_ptr<F2ChartViewDrawingDelegate> delegate_;
};

#pragma once

#include <memory>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class View;
}

class F2ChartView;

// Told by a chart view around its layout and drawing; it also owns the chart font.
class F2ChartViewDrawingDelegate {
public:
    virtual ~F2ChartViewDrawingDelegate() = default;
    virtual void chartViewDidLayoutSubviews(F2ChartView& view) = 0;
    virtual void chartViewWillDrawInRect(F2ChartView& view, const platform::ui::Rect& rect) = 0;
    virtual void chartViewDidDrawInRect(F2ChartView& view, const platform::ui::Rect& rect) = 0;
    virtual platform::ui::Font font() const = 0;
    virtual void setFont(const platform::ui::Font& font) = 0;
};

// A view that draws a chart widget and tells its drawing delegate (held weakly).
class F2ChartView {
public:
    virtual ~F2ChartView() = default;
    virtual std::shared_ptr<F2ChartViewDrawingDelegate> drawingDelegate() const = 0;
    virtual void setDrawingDelegate(const std::shared_ptr<F2ChartViewDrawingDelegate>& delegate) = 0;
    virtual platform::ui::View& chartUIView() = 0;
};

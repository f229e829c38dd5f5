/*
 * Gives every drawable element a view and an area, with defaults a subclass can replace, and
 * defines separate interfaces for panning, zooming and animation. Those do not derive from Widget,
 * so a class takes on only the abilities it needs.
 */
#pragma once

#include "src/chart/engine/Geometry.h"
#include "src/chart/engine/Renderer.h"

namespace Kestrolan::Mobile::UI {

// Anything of the engine that occupies a rectangle: the view it may draw in and the area its
// whole content covers at the current zoom and pan.
class Widget : public Renderable {
public:
    void Render(Renderer& renderer) override = 0;
    ~Widget() override = default;
    virtual Rectangle GetArea() const { return area_; }
    // Area and view are stored independently: setting one does not update the other.
    virtual void SetArea(const Rectangle& r) {
        if (r != area_) area_ = r;
    }
    virtual Rectangle GetView() const { return view_; }
    virtual void SetView(const Rectangle& r) {
        if (r != view_) view_ = r;
    }
    virtual float GetPreferredWidth() { return -1; }
    virtual float GetPreferredHeight() { return -1; }
    // Falls back to the plain preferred width, so a subclass whose width does not depend on the
    // height overrides only GetPreferredWidth; the height pair works alike.
    virtual float GetPreferredWidthForHeight(float) { return GetPreferredWidth(); }
    virtual float GetPreferredHeightForWidth(float) { return GetPreferredHeight(); }
    virtual Rectangle AdjustAreaForView(const Rectangle& view) { return view; }
    virtual Rectangle GetAreaForContent() { return Rectangle(0, 0, 0, 0); }

protected:
    Rectangle area_ = Rectangle::EMPTY;
    Rectangle view_ = Rectangle::EMPTY;
};

class Panable {
public:
    virtual float GetMaximumPanLeft() const = 0;
    virtual float GetMaximumPanRight() const = 0;
    virtual void Pan(float dx, float dy) = 0;
    virtual ~Panable() = default;
};

class Zoomable {
public:
    virtual bool CanZoom() = 0;
    virtual void Zoom(const Point& centre, float dx, float dy) = 0;
    virtual void ZoomOut() = 0;
    virtual ~Zoomable() = default;
};

class Animatable {
public:
    // The state is a flag, not a count: after two calls of BeginAnimation a single EndAnimation
    // ends the animation.
    virtual void BeginAnimation() { animating_ = true; }
    virtual void EndAnimation() { animating_ = false; }
    virtual bool IsAnimating() { return animating_; }
    virtual ~Animatable() = default;

protected:
    bool animating_ = false;
};

}  // namespace Kestrolan::Mobile::UI

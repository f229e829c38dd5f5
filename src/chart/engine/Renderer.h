/*
 * Defines the interface between the chart engine and its drawing back ends. A Renderable draws
 * itself on a Renderer, which sets colours, makes paths, fills and layers, and later takes those
 * objects back to draw them. Paths and fills are opaque to the engine, so they have to go back to
 * the back end that made them. FontMetrics measures text separately from drawing, which lets a
 * layout run without a surface.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/chart/engine/Geometry.h"

namespace Kestrolan::Mobile::UI {

// Declared ahead because Renderable::Render takes a Renderer before that class is defined.
class Renderer;

// Everything that can draw itself.
class Renderable {
public:
    virtual void Render(Renderer& renderer) = 0;
    virtual ~Renderable() = default;
};

// A path made by Renderer::BeginPath: points in the order added.
class Path {
public:
    virtual void LineTo(float x, float y) = 0;
    virtual void Close() = 0;
    virtual ~Path() = default;
};

// A fill made by Renderer::CreateGradientFill; a back end recognises only its own.
class Fill {
public:
    // The base carries no data, so a back end has to cast to its own type to read the gradient.
    virtual ~Fill() = default;
};

// The abstract drawing surface, with a current line colour and fill colour (ARGB).
class Renderer {
public:
    virtual void Save() = 0;
    virtual void Restore() = 0;
    virtual std::shared_ptr<Path> BeginPath(float x, float y) = 0;
    virtual void DrawPath(const std::shared_ptr<Path>& path) = 0;
    virtual void DrawPath(const std::shared_ptr<Path>& path, float width) = 0;
    virtual void FillPath(const std::shared_ptr<Path>& path) = 0;
    virtual std::shared_ptr<Fill> CreateGradientFill(int colour1, int colour2, float left, float top, float right,
                                                     float bottom) = 0;
    virtual void FillPath(const std::shared_ptr<Path>& path, const std::shared_ptr<Fill>& fill) = 0;
    virtual void DrawLine(float x1, float y1, float x2, float y2) = 0;
    virtual void DrawStippleLine(float x1, float y1, float x2, float y2) = 0;
    virtual void DrawString(const std::string& text, float x, float y) = 0;
    virtual void DrawRectangle(const Rectangle& rect) = 0;
    // The three batch calls have working defaults; a back end overrides them only if it can draw
    // many rectangles at once.
    virtual void DrawRectangles(const std::vector<Rectangle>& rects);
    virtual void FillRectangle(const Rectangle& rect) = 0;
    virtual void FillRectangles(const std::vector<Rectangle>& rects);
    virtual void DrawAndFillRectangle(const Rectangle& rect) = 0;
    virtual void DrawAndFillRectangles(const std::vector<Rectangle>& rects);
    virtual void GradientFillPath(const std::shared_ptr<Path>& path, int colour1, int colour2, float left, float top,
                                  float right, float bottom) = 0;
    virtual void FillCircle(float left, float top, float right, float bottom) = 0;
    virtual void DrawCircle(float left, float top, float right, float bottom) = 0;
    virtual void SetColour(int argb) = 0;
    virtual void SetFillColour(int argb) = 0;
    virtual void SetClippingRectangle(const Rectangle& rect) = 0;
    // By default both CreateLayer overloads return null and the DrawLayer below draws nothing,
    // while the two placed DrawLayer overloads must be implemented. A class that overrides just
    // some overloads hides the others from calls made through its own type.
    virtual std::shared_ptr<Renderer> CreateLayer(float width, float height);
    virtual std::shared_ptr<Renderer> CreateLayer(float x, float y, float width, float height);
    virtual void DrawLayer(const std::shared_ptr<Renderer>& layer);
    virtual void DrawLayer(const std::shared_ptr<Renderer>& layer, float x, float y) = 0;
    virtual void DrawLayer(const std::shared_ptr<Renderer>& layer, const Rectangle& rect) = 0;
    virtual void Translate(float dx, float dy) = 0;
    virtual ~Renderer() = default;
};

// The measurer of one font. Implementations are safe to share between threads.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float GetHeight() = 0;
    virtual float GetAscent() = 0;
    virtual float GetDescent() = 0;
    virtual float GetLeading() = 0;
    virtual float GetCapitalHeight() = 0;
    virtual float GetTotalHeight() = 0;
    // A character literal such as '0' selects this overload, a string literal such as "0" the next
    // one.
    virtual float GetAdvance(char c) = 0;
    virtual float GetAdvance(const std::string& text) = 0;
};

// The components of an ARGB colour as fractions 0...1.
struct ColourComponents {
    // DecomposeColour fills these by position, so the order alpha, red, green, blue must not
    // change.
    double alpha, red, green, blue;
};
ColourComponents DecomposeColour(int argb);

}  // namespace Kestrolan::Mobile::UI

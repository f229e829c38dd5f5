#pragma once

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "src/chart/engine/Renderer.h"

namespace platform::ui {
class GraphicsContext;
}

namespace Kestrolan::Mobile::UI {

class CoreGraphicsPath;

// The engine's renderer over a graphics context (cairo) and a font (pango). It has no layers.
// Paths are stroked as one polyline whose points in one device-pixel column are reduced to the
// first, lowest, highest and last: what a pixel can show.
class CoreGraphicsRenderer : public Renderer {
public:
    CoreGraphicsRenderer(platform::ui::Font font, std::shared_ptr<platform::ui::GraphicsContext> context);
    ~CoreGraphicsRenderer() override;

    void Save() override;
    void Restore() override;
    std::shared_ptr<Path> BeginPath(float x, float y) override;
    void DrawPath(const std::shared_ptr<Path>& path) override;
    void DrawPath(const std::shared_ptr<Path>& path, float width) override;
    void FillPath(const std::shared_ptr<Path>& path) override;
    std::shared_ptr<Fill> CreateGradientFill(int colour1, int colour2, float left, float top, float right,
                                             float bottom) override;
    void FillPath(const std::shared_ptr<Path>& path, const std::shared_ptr<Fill>& fill) override;
    void DrawLine(float x1, float y1, float x2, float y2) override;
    void DrawStippleLine(float x1, float y1, float x2, float y2) override;
    void DrawString(const std::string& text, float x, float y) override;
    void DrawRectangle(const Rectangle& rect) override;
    void FillRectangle(const Rectangle& rect) override;
    void DrawAndFillRectangle(const Rectangle&) override {}
    void GradientFillPath(const std::shared_ptr<Path>& path, int colour1, int colour2, float left, float top,
                          float right, float bottom) override;
    void FillCircle(float left, float top, float right, float bottom) override;
    void DrawCircle(float left, float top, float right, float bottom) override;
    void SetColour(int argb) override;
    void SetFillColour(int argb) override;
    void SetClippingRectangle(const Rectangle& rect) override;
    void DrawLayer(const std::shared_ptr<Renderer>&, float, float) override {}
    void DrawLayer(const std::shared_ptr<Renderer>&, const Rectangle&) override {}
    void Translate(float, float) override {}

    // Decimation of strokes and fill outlines; on by default.
    void SetDecimation(bool on) { decimate_ = on; }
    platform::ui::GraphicsContext& Context() { return *context_; }

private:
    void ApplyColours();
    void AddPolyline(const CoreGraphicsPath& path, bool closeSubpaths);
    void FillWithGradient(const CoreGraphicsPath& path, int c1, int c2, float l, float t, float r, float b,
                          std::shared_ptr<platform::ui::Image>& cache);

    platform::ui::Font font_;
    std::shared_ptr<platform::ui::GraphicsContext> context_;
    platform::ui::Color line_;
    platform::ui::Color fill_;
    double lineHeight_;
    bool decimate_ = true;
};

// The platform colour of an ARGB integer.
platform::ui::Color ColourFromArgb(int argb);

}  // namespace Kestrolan::Mobile::UI

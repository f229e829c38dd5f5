/*
 * Supplies the base behaviour of the drawing surface: batch calls fall back to one call per
 * rectangle, and layers are absent unless a back end overrides them.
 */
#include "src/chart/engine/Renderer.h"

#include <cstdint>

namespace Kestrolan::Mobile::UI {

void Renderer::DrawRectangles(const std::vector<Rectangle>& rects) {
    for (const auto& r : rects) DrawRectangle(r);
}
void Renderer::FillRectangles(const std::vector<Rectangle>& rects) {
    for (const auto& r : rects) FillRectangle(r);
}
void Renderer::DrawAndFillRectangles(const std::vector<Rectangle>& rects) {
    for (const auto& r : rects) DrawAndFillRectangle(r);
}
// Null tells the caller that no layer was made, so the result must be checked before drawing on
// it.
std::shared_ptr<Renderer> Renderer::CreateLayer(float, float) { return nullptr; }
std::shared_ptr<Renderer> Renderer::CreateLayer(float, float, float, float) { return nullptr; }
void Renderer::DrawLayer(const std::shared_ptr<Renderer>&) {}

ColourComponents DecomposeColour(int argb) {
    // Unsigned, so that the shift brings in zeros: -1 gives alpha 255 / 255 = 1, where a signed
    // shift would give a negative value.
    const auto v = static_cast<std::uint32_t>(argb);
    return {static_cast<double>(v >> 24) / 255.0, static_cast<double>((v >> 16) & 0xff) / 255.0,
            static_cast<double>((v >> 8) & 0xff) / 255.0, static_cast<double>(v & 0xff) / 255.0};
}

}  // namespace Kestrolan::Mobile::UI

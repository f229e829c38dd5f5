#pragma once

#include <filesystem>
#include <memory>

namespace platform::ui {

class GraphicsContext;
class Image;
class Layer;
class View;

// Draws view and layer trees as the screen shows them: each layer in its superlayer's space
// (position, anchor point, bounds origin, the 2-D part of its transform, the superlayer's
// sublayer transform), skipping hidden layers; then, in its own space, its background colour
// (rounded by the corner radius), its contents image (placed by its contents gravity), what it
// draws (View::draw, or a standalone layer's drawInContext, clipped to its bounds; only when
// its drawsContent() says it draws), its sublayers in drawing order (subview order, then zPosition), and its border above them.
// Masking to bounds clips the contents, drawing and sublayers to the rounded bounds; a mask
// layer's alpha masks the whole layer. Opacity and the shadow apply to the layer and its
// sublayers as one picture; the shadow follows the drawn shape (a shadow path is not used).
// The model values are drawn: animations in flight show their end state.
//
// Main thread, like the views. The view runs its pending layout first.
class ViewRenderer {
public:
    // Draws `view` (in its own bounds coordinates, at the context's current transform) and its
    // subtree. The view's own position and transform are not applied, and the view is drawn
    // even when hidden (a window that is not shown can be drawn); its alpha applies.
    static void render(View& view, GraphicsContext& context);
    // The same for a layer tree.
    static void renderLayer(Layer& layer, GraphicsContext& context);

    // A picture of the view's bounds at `scale` (0: the screen's scale).
    static std::shared_ptr<Image> snapshot(View& view, double scale = 0);
    // The screen: the visible windows, lowest level first, each where it is on the screen, over
    // black; the screen's bounds at its scale.
    static std::shared_ptr<Image> snapshotScreen();

    // The snapshot as a PNG file; false when it cannot be written.
    static bool renderToPng(View& view, const std::filesystem::path& path, double scale = 0);
    static bool renderScreenToPng(const std::filesystem::path& path);
};

}  // namespace platform::ui

#include "platform/ui/ViewRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <array>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

// Where contents of `size` go in `bounds` for a gravity.
Rect rendererContentsRect(ContentMode mode, Size size, const Rect& bounds) {
    double w = size.width, h = size.height;
    if (w <= 0 || h <= 0) return bounds;
    switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw: return bounds;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        double fx = bounds.width() / w, fy = bounds.height() / h;
        double f = mode == ContentMode::ScaleAspectFit ? std::min(fx, fy) : std::max(fx, fy);
        w *= f;
        h *= f;
        return {bounds.midX() - w / 2, bounds.midY() - h / 2, w, h};
    }
    default: break;
    }
    double x = bounds.midX() - w / 2, y = bounds.midY() - h / 2;
    switch (mode) {
    case ContentMode::Top: y = bounds.minY(); break;
    case ContentMode::Bottom: y = bounds.maxY() - h; break;
    case ContentMode::Left: x = bounds.minX(); break;
    case ContentMode::Right: x = bounds.maxX() - w; break;
    case ContentMode::TopLeft: x = bounds.minX(); y = bounds.minY(); break;
    case ContentMode::TopRight: x = bounds.maxX() - w; y = bounds.minY(); break;
    case ContentMode::BottomLeft: x = bounds.minX(); y = bounds.maxY() - h; break;
    case ContentMode::BottomRight: x = bounds.maxX() - w; y = bounds.maxY() - h; break;
    default: break;
    }
    return {x, y, w, h};
}

// The current context for drawing code (GraphicsContext::current) while a layer draws; popped
// even when the drawing throws.
struct RendererCurrentContext {
    explicit RendererCurrentContext(GraphicsContext& context) { GraphicsContext::pushCurrent(context.shared_from_this()); }
    ~RendererCurrentContext() { GraphicsContext::popCurrent(); }
    RendererCurrentContext(const RendererCurrentContext&) = delete;
    RendererCurrentContext& operator=(const RendererCurrentContext&) = delete;
};

void rendererDrawTree(Layer& layer, GraphicsContext& ctx, bool root);

void rendererAddShape(GraphicsContext& ctx, const Rect& r, double radius) {
    if (radius > 0)
        ctx.addRoundedRect(r, radius);
    else
        ctx.addRect(r);
}

// The sublayers back to front. Drawing may change the tree, so they are held while they draw; the
// few of a usual layer, already in order, are held on the stack rather than in a sorted copy (a
// page of grid cells has some thousand layers, each drawn on every frame).
void rendererDrawSublayers(Layer& layer, GraphicsContext& ctx) {
    const auto& sublayers = layer.sublayers();
    constexpr std::size_t kHeldOnStack = 8;
    const bool ordered = std::is_sorted(sublayers.begin(), sublayers.end(),
                                        [](const auto& a, const auto& b) { return a->zPosition() < b->zPosition(); });
    if (sublayers.size() > kHeldOnStack || !ordered) {
        for (const auto& sublayer : layer.sublayersInDrawingOrder()) rendererDrawTree(*sublayer, ctx, false);
        return;
    }
    std::array<std::shared_ptr<Layer>, kHeldOnStack> held;
    const std::size_t count = sublayers.size();
    std::copy(sublayers.begin(), sublayers.end(), held.begin());
    for (std::size_t i = 0; i < count; ++i) rendererDrawTree(*held[i], ctx, false);
}

// Everything of one layer in its own space, without its opacity, shadow and mask.
void rendererDrawBody(Layer& layer, GraphicsContext& ctx) {
    const Rect b = layer.bounds();
    const double radius = std::clamp(layer.cornerRadius(), 0.0, std::min(b.width(), b.height()) / 2);

    if (auto background = layer.backgroundColor(); background && !background->isClear()) {
        ctx.setFillColor(*background);
        ctx.beginPath();
        if (radius > 0) {
            ctx.addRoundedRect(b, radius);
            ctx.fillPath();
        } else {
            ctx.fillRect(b);  // without a path where it can: a screen has hundreds of them
        }
    }

    // Only the clip and the contents' fill colour change the state the sublayers start from (the
    // drawing restores its own, each sublayer saves its own): without them there is nothing to save.
    const auto contents = layer.contents();
    std::size_t depth = ctx.saveDepth();
    if (layer.masksToBounds() || contents) ctx.save();
    if (layer.masksToBounds()) {
        ctx.beginPath();
        rendererAddShape(ctx, b, radius);
        ctx.clip();
    }
    if (contents) {
        if (contents->renderingMode() == Image::RenderingMode::Template)
            ctx.setFillColor(layer.view() ? layer.view()->tintColor() : Color::black());
        ctx.drawImage(*contents, rendererContentsRect(layer.contentsGravity(), contents->size(), b));
    }
    // A layer that draws nothing itself (most of a screen's: containers, backgrounds) skips the
    // drawing state below; a grid page has thousands of them, drawn on every frame.
    if (layer.drawsContent()) {
        std::size_t drawDepth = ctx.saveDepth();
        ctx.save();
        ctx.clipToRect(b);
        // Each drawing starts from a fresh state, as it would in a backing store of its own.
        ctx.setFillColor(Color::black());
        ctx.setStrokeColor(Color::black());
        ctx.setLineWidth(1);
        ctx.setLineDash(0, {});
        ctx.setLineCap(LineCap::Butt);
        ctx.setLineJoin(LineJoin::Miter);
        ctx.clearShadow();
        ctx.beginPath();
        {
            RendererCurrentContext current(ctx);
            layer.drawInContext(ctx);
        }
        ctx.restoreToDepth(drawDepth);
    }
    layer.displayIfNeeded();
    rendererDrawSublayers(layer, ctx);
    ctx.restoreToDepth(depth);

    if (layer.borderWidth() > 0 && !layer.borderColor().isClear()) {
        double w = std::min(layer.borderWidth(), std::min(b.width(), b.height()) / 2);
        ctx.save();
        ctx.setStrokeColor(layer.borderColor());
        ctx.setLineWidth(w);
        ctx.setLineDash(0, {});
        ctx.beginPath();
        rendererAddShape(ctx, b.insetBy(w / 2, w / 2), std::max(0.0, radius - w / 2));
        ctx.strokePath();
        ctx.restore();
    }
}

bool rendererRectWithin(const Rect& inner, const Rect& outer) {
    return inner.minX() >= outer.minX() && inner.minY() >= outer.minY() && inner.maxX() <= outer.maxX() &&
           inner.maxY() <= outer.maxY();
}

// Whether drawing the layer would paint nothing: no fill, contents, own drawing, border, shadow
// or mask, and nothing painted by a sublayer that shows. A grid page holds hundreds of such
// layers (a cell's hidden label and image view, the content view around them, the content layer
// its cell draws itself); they are passed over without a save, a transform and a restore.
bool rendererPaintsNothing(const Layer& layer) {
    if (layer.opacity() < 1 || layer.mask() || layer.contents() || layer.drawsContent()) return false;
    if (auto background = layer.backgroundColor(); background && !background->isClear()) return false;
    if (layer.borderWidth() > 0 && !layer.borderColor().isClear()) return false;
    if (layer.shadowOpacity() > 0 && !layer.shadowColor().isClear()) return false;
    for (const auto& sublayer : layer.sublayers()) {
        if (sublayer->isHidden() || !(sublayer->opacity() > 0)) continue;
        if (!rendererPaintsNothing(*sublayer)) return false;
    }
    return true;
}

// What drawing a layer that paints nothing leaves behind: it and the sublayers drawing would
// reach are displayed.
void rendererDisplayPassedOver(Layer& layer) {
    layer.displayIfNeeded();
    for (const auto& sublayer : layer.sublayers()) {
        if (!sublayer->isHidden() && sublayer->opacity() > 0) rendererDisplayPassedOver(*sublayer);
    }
}

void rendererDrawTree(Layer& layer, GraphicsContext& ctx, bool root) {
    if (!root && layer.isHidden()) return;
    const double opacity = std::clamp(layer.opacity(), 0.0, 1.0);
    if (opacity <= 0) return;
    if (!root && rendererPaintsNothing(layer)) {
        rendererDisplayPassedOver(layer);
        return;
    }

    std::size_t depth = ctx.saveDepth();
    ctx.save();
    if (!root) ctx.concat(layer.transformToSuperlayer());

    const Color shadowColor = layer.shadowColor();
    const bool shadow = layer.shadowOpacity() > 0 && !shadowColor.isClear();
    const std::shared_ptr<Layer> mask = layer.mask();
    const bool grouped = opacity < 1 || shadow || mask;
    // Nothing shows outside a mask that cannot draw beyond its frame, so the groups below need
    // only that much surface: unclipped, each is the size of the whole picture, cleared and
    // composited on every frame. A shadow falls outside the mask, so it keeps the full group.
    const bool maskClips = mask && (mask->masksToBounds() || (mask->sublayers().empty() && !mask->contents()));
    if (maskClips && !shadow) ctx.clipToRect(mask->frame());
    // Likewise a translucent layer that draws only inside its bounds (it clips to them, or has
    // no sublayers and no contents picture that could reach outside) needs a group no larger
    // than its bounds.
    if (grouped && !shadow && !mask) {
        const Rect b = layer.bounds();
        const auto contents = layer.contents();
        const bool inside =
            layer.masksToBounds() ||
            (layer.sublayers().empty() &&
             (!contents || rendererRectWithin(rendererContentsRect(layer.contentsGravity(), contents->size(), b), b)));
        if (inside) ctx.clipToRect(b);
    }
    if (grouped) {
        ctx.setAlpha(ctx.alpha() * opacity);
        if (shadow)
            ctx.setShadow(layer.shadowOffset(), layer.shadowRadius(),
                          shadowColor.withAlpha(shadowColor.alpha * std::clamp(layer.shadowOpacity(), 0.0, 1.0)));
        else
            ctx.clearShadow();
        ctx.beginTransparencyLayer();
    }

    if (mask) {
        // The layer and its mask each drawn apart; the layer then painted through the mask's
        // alpha. Both groups open and close here, inside the transparency layer.
        if (maskClips && shadow) ctx.clipToRect(mask->frame());
        cairo_t* cr = ctx.cairo();
        cairo_push_group(cr);
        rendererDrawBody(layer, ctx);
        cairo_pattern_t* content = cairo_pop_group(cr);
        cairo_push_group(cr);
        rendererDrawTree(*mask, ctx, false);
        cairo_pattern_t* alpha = cairo_pop_group(cr);
        cairo_save(cr);
        cairo_set_source(cr, content);
        cairo_mask(cr, alpha);
        cairo_restore(cr);
        cairo_pattern_destroy(alpha);
        cairo_pattern_destroy(content);
    } else {
        rendererDrawBody(layer, ctx);
    }

    if (grouped) ctx.endTransparencyLayer();
    ctx.restoreToDepth(depth);
}

}  // namespace

void ViewRenderer::render(View& view, GraphicsContext& context) {
    view.layoutIfNeeded();
    rendererDrawTree(*view.layer(), context, true);
}

void ViewRenderer::renderLayer(Layer& layer, GraphicsContext& context) {
    rendererDrawTree(layer, context, true);
}

std::shared_ptr<Image> ViewRenderer::snapshot(View& view, double scale) {
    if (!(scale > 0)) scale = Screen::main().scale();
    view.layoutIfNeeded();
    Rect b = view.bounds();
    auto context = GraphicsContext::createBitmap(b.size, scale);
    context->translate(-b.x(), -b.y());
    rendererDrawTree(*view.layer(), *context, true);
    return context->makeImage();
}

std::shared_ptr<Image> ViewRenderer::snapshotScreen() {
    Screen& screen = Screen::main();
    Window::layoutVisibleWindows();
    Rect b = screen.bounds();
    auto context = GraphicsContext::createBitmap(b.size, screen.scale());
    context->setFillColor(Color::black());
    context->fillRect(b);
    for (const auto& window : Window::visibleWindows()) rendererDrawTree(*window->layer(), *context, false);
    return context->makeImage();
}

bool ViewRenderer::renderToPng(View& view, const std::filesystem::path& path, double scale) {
    auto image = snapshot(view, scale);
    return image && image->writePng(path);
}

bool ViewRenderer::renderScreenToPng(const std::filesystem::path& path) {
    auto image = snapshotScreen();
    return image && image->writePng(path);
}

}  // namespace platform::ui

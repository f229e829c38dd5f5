/*
 * Draws the chart engine's lines, shapes, text and gradients into a platform graphics context. The
 * colour setters only store values, and each drawing call hands the ones it needs to the context.
 * Paths are recorded as points first; AddPolyline() turns them into context segments for strokes,
 * fills and clips, thinning dense data on the way if decimation is on. Gradients are rendered to
 * an image that is kept for reuse, either in the fill object or in one process-wide slot guarded
 * by a mutex.
 */
#include "src/chart/ui/CoreGraphicsRenderer.h"

#include <cmath>
#include <mutex>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "src/chart/ui/CoreGraphicsPath.h"
#include "src/chart/ui/ImageGradientFill.h"
#include "src/chart/ui/Utf8.h"

namespace Kestrolan::Mobile::UI {

using platform::ui::Color;
using platform::ui::GraphicsContext;

namespace {

// The inclusive rectangle as a platform rectangle; a top below the bottom fills between the
// edges, as a negative height does.
platform::ui::Rect InclusiveRect(float l, float t, float r, float b) {
    double x = l, y = t, w = InclusiveSize(l, r), h = InclusiveSize(t, b);
    // Moves the origin so the size becomes positive: a width of -4 from x = 10 becomes 4 from x =
    // 6.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    return {x, y, w, h};
}

// The shared image of GradientFillPath, keyed by colours and size.
struct SharedGradient {
    std::mutex mutex;  // guards the fields below
    int colour1 = 0, colour2 = 0;
    std::shared_ptr<platform::ui::Image> image;
};
SharedGradient& Shared() {
    static SharedGradient shared;
    return shared;
}

}  // namespace

Color ColourFromArgb(int argb) {
    const auto c = DecomposeColour(argb);
    return Color(c.red, c.green, c.blue, c.alpha);
}

// The context must not be null. Drawing starts with opaque black lines, grey fills and width 1,
// the width DrawPath() returns to after a wider stroke.
CoreGraphicsRenderer::CoreGraphicsRenderer(platform::ui::Font font, std::shared_ptr<GraphicsContext> context)
    : font_(std::move(font)),
      context_(std::move(context)),
      line_(ColourFromArgb(static_cast<int>(0xff000000u))),
      fill_(ColourFromArgb(static_cast<int>(0xffaaaaaau))),
      lineHeight_(font_.lineHeight()) {
    context_->setLineWidth(1);
}

CoreGraphicsRenderer::~CoreGraphicsRenderer() = default;

// Repeated before drawing because the context's colours can differ from the stored ones: Restore()
// brings back older ones, and DrawString() sets the fill to the line colour.
void CoreGraphicsRenderer::ApplyColours() {
    context_->setStrokeColor(line_);
    context_->setFillColor(fill_);
}

void CoreGraphicsRenderer::Save() { context_->save(); }
void CoreGraphicsRenderer::Restore() { context_->restore(); }

std::shared_ptr<Path> CoreGraphicsRenderer::BeginPath(float x, float y) {
    return std::make_shared<CoreGraphicsPath>(x, y);
}

// Replaces the context's current path and leaves stroking, filling or clipping to the caller.
// closeSubpaths is true for fills and clips, which use the recorded closes; a stroke ignores them
// and runs through all points as one line.
void CoreGraphicsRenderer::AddPolyline(const CoreGraphicsPath& path, bool closeSubpaths) {
    const auto& xs = path.Xs();
    const auto& ys = path.Ys();
    const std::size_t n = xs.size();
    const double scale = context_->scale();
    auto& ctx = *context_;
    ctx.beginPath();
    // Segments end at each close (for fills) and at the end of the points.
    std::vector<std::size_t> ends;
    if (closeSubpaths)
        for (std::size_t c : path.Closes())
            if (c > 0 && c <= n && (ends.empty() || c > ends.back())) ends.push_back(c);
    const bool endClosed = !ends.empty() && ends.back() == n;
    if (ends.empty() || ends.back() != n) ends.push_back(n);
    // A stroke takes each horizontal or vertical segment to pixel centres as DrawLine does, so
    // level lines come out one pixel wide. The pen moves where a snapped segment does not start
    // where the stroke stands.
    const bool snap = !closeSubpaths;
    std::size_t start = 0;
    for (std::size_t s = 0; s < ends.size(); ++s) {
        const std::size_t limit = ends[s];
        bool first = true;
        std::size_t previous = 0;
        platform::ui::Point pen;
        auto emit = [&](std::size_t k) {
            if (first) {
                pen = {xs[k], ys[k]};
                ctx.moveTo(pen);
                first = false;
            } else if (!snap) {
                ctx.lineTo({xs[k], ys[k]});
            } else {
                double x0 = xs[previous], y0 = ys[previous], x1 = xs[k], y1 = ys[k];
                if (x0 == x1) {
                    x0 = x1 = std::floor(x1) + 0.5;
                } else if (y0 == y1) {
                    y0 = y1 = std::floor(y1) + 0.5;
                }
                // A level segment at y = 10.3 is drawn at 10.5, so a sloping one that follows
                // starts at 10.3, away from the pen, and needs a move.
                if (x0 != pen.x || y0 != pen.y) ctx.moveTo({x0, y0});
                pen = {x1, y1};
                ctx.lineTo(pen);
            }
            previous = k;
        };
        std::size_t i = start;
        while (i < limit) {
            std::size_t j = i + 1;
            if (decimate_) {
                // Groups neighbouring points that fall in the same device pixel column. At scale
                // 2, x = 10.0 and x = 10.4 both give column 20. Without decimation each point is a
                // group of its own.
                const double column = std::floor(xs[i] * scale);
                while (j < limit && std::floor(xs[j] * scale) == column) ++j;
            }
            if (j - i <= 4) {
                for (std::size_t k = i; k < j; ++k) emit(k);
            } else {
                // First, lowest, highest and last of the column, in the order they came.
                std::size_t lo = i, hi = i;
                for (std::size_t k = i + 1; k < j; ++k) {
                    if (ys[k] < ys[lo]) lo = k;
                    if (ys[k] > ys[hi]) hi = k;
                }
                // Heights 5, 9, 2, 7, 6 have their highest at index 1 and lowest at 2, so indexes
                // 0, 1, 2 and 4 are drawn and 3 is dropped. The column keeps its full vertical
                // extent, and the checks below stop a point from being sent twice.
                const std::size_t a = lo < hi ? lo : hi, b = lo < hi ? hi : lo;
                emit(i);
                if (a != i && a != j - 1) emit(a);
                if (b != a && b != i && b != j - 1) emit(b);
                emit(j - 1);
            }
            i = j;
        }
        const bool closed = closeSubpaths && (s + 1 < ends.size() || endClosed);
        if (closed && !first) ctx.closePath();
        start = limit;
    }
}

void CoreGraphicsRenderer::DrawPath(const std::shared_ptr<Path>& path) {
    auto* p = dynamic_cast<CoreGraphicsPath*>(path.get());
    // The cast fails for null and for other kinds of path, and a single point has no segment to
    // stroke.
    if (!p || p->Xs().size() < 2) return;
    ApplyColours();
    AddPolyline(*p, false);
    context_->strokePath();
}

void CoreGraphicsRenderer::DrawPath(const std::shared_ptr<Path>& path, float width) {
    ApplyColours();
    if (!dynamic_cast<CoreGraphicsPath*>(path.get())) return;
    context_->setLineWidth(width);
    DrawPath(path);
    context_->setLineWidth(1);
}

void CoreGraphicsRenderer::FillPath(const std::shared_ptr<Path>& path) {
    auto* p = dynamic_cast<CoreGraphicsPath*>(path.get());
    if (!p) return;
    ApplyColours();
    AddPolyline(*p, true);
    context_->fillPath(platform::ui::FillRule::Winding);
}

std::shared_ptr<Fill> CoreGraphicsRenderer::CreateGradientFill(int colour1, int colour2, float left, float top,
                                                               float right, float bottom) {
    return std::make_shared<ImageGradientFill>(colour1, colour2, left, top, right, bottom);
}

// Clips to the path and draws a gradient image over its bounds. The cache is checked for size
// only, so the caller must pass an image made with the same colours, or null. A new image is
// written back through the reference.
void CoreGraphicsRenderer::FillWithGradient(const CoreGraphicsPath& path, int c1, int c2, float l, float t, float r,
                                            float b, std::shared_ptr<platform::ui::Image>& cache) {
    // Widens the bounds to whole units: 10.4 to 20.2 becomes 10 to 21, a width of 11. The negated
    // tests below also reject NaN.
    const double width = std::ceil(r) - std::floor(l);
    const double height = std::ceil(b) - std::floor(t);
    if (!(width > 0) || !(height > 0)) return;
    const double scale = context_->scale();
    if (!cache || cache->size().width != width || cache->size().height != height) {
        auto bitmap = GraphicsContext::createBitmap({width, height}, scale);
        bitmap->drawLinearGradient(platform::ui::Gradient::between(ColourFromArgb(c2), ColourFromArgb(c1)), {0, 0},
                                   {0, height});
        cache = bitmap->makeImage();
    }
    auto& ctx = *context_;
    // Save and restore confine the clip to this image; without them later drawing would be cut to
    // the path.
    ctx.save();
    AddPolyline(path, true);
    ctx.clip();
    ctx.drawImage(*cache, platform::ui::Rect(std::floor(l), std::floor(t), width, height));
    ctx.restore();
}

void CoreGraphicsRenderer::FillPath(const std::shared_ptr<Path>& path, const std::shared_ptr<Fill>& fill) {
    auto* p = dynamic_cast<CoreGraphicsPath*>(path.get());
    auto* f = dynamic_cast<ImageGradientFill*>(fill.get());
    if (!p || !f) return;
    // Passing the fill's own image lets it be reused each time this fill is drawn at the same
    // size.
    FillWithGradient(*p, f->colour1, f->colour2, f->left, f->top, f->right, f->bottom, f->image);
}

void CoreGraphicsRenderer::GradientFillPath(const std::shared_ptr<Path>& path, int colour1, int colour2, float left,
                                            float top, float right, float bottom) {
    auto* p = dynamic_cast<CoreGraphicsPath*>(path.get());
    if (!p) return;
    auto& shared = Shared();
    // A local copy keeps the image alive while drawing runs outside the lock, even if another
    // thread replaces the shared one.
    std::shared_ptr<platform::ui::Image> image;
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        if (shared.colour1 == colour1 && shared.colour2 == colour2) image = shared.image;
    }
    FillWithGradient(*p, colour1, colour2, left, top, right, bottom, image);
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.colour1 = colour1;
    shared.colour2 = colour2;
    shared.image = image;
}

void CoreGraphicsRenderer::DrawLine(float x1, float y1, float x2, float y2) {
    ApplyColours();
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
    if (x1 == x2) {
        // Centres a one-wide line on a unit cell: x = 10.3 becomes 10.5, covering 10 to 11 instead
        // of blurring over two. Sloping lines keep their coordinates.
        x1 = x2 = std::floor(x1) + 0.5f;
    } else if (y1 == y2) {
        y1 = y2 = std::floor(y1) + 0.5f;
    }
    context_->strokeLine({x1, y1}, {x2, y2});
}

void CoreGraphicsRenderer::DrawStippleLine(float x1, float y1, float x2, float y2) {
    // Restoring drops the dash pattern, so later lines are solid again.
    context_->save();
    context_->setLineDash(0, {2});
    DrawLine(x1, y1, x2, y2);
    context_->restore();
}

void CoreGraphicsRenderer::DrawString(const std::string& text, float x, float y) {
    context_->setStrokeColor(line_);
    context_->setFillColor(line_);
    if (text.empty() || !IsValidUtf8(text)) return;
    // Text takes the line colour and is placed one line height above y: with a height of 14, y =
    // 100 gives 86.
    context_->drawText(text, {x, y - lineHeight_}, font_, line_);
}

void CoreGraphicsRenderer::DrawRectangle(const Rectangle& rect) {
    context_->setStrokeColor(line_);
    context_->strokeRect(InclusiveRect(rect.left, rect.top, rect.right, rect.bottom));
}

void CoreGraphicsRenderer::FillRectangle(const Rectangle& rect) {
    ApplyColours();
    const auto r = InclusiveRect(rect.left, rect.top, rect.right, rect.bottom);
    if (r.size.width == 0 || r.size.height == 0) return;
    context_->fillRect(r);
}

void CoreGraphicsRenderer::FillCircle(float left, float top, float right, float bottom) {
    context_->setFillColor(fill_);
    context_->fillEllipse(InclusiveRect(left, top, right, bottom));
}

void CoreGraphicsRenderer::DrawCircle(float left, float top, float right, float bottom) {
    context_->setStrokeColor(line_);
    context_->strokeEllipse(InclusiveRect(left, top, right, bottom));
}

void CoreGraphicsRenderer::SetColour(int argb) { line_ = ColourFromArgb(argb); }
void CoreGraphicsRenderer::SetFillColour(int argb) { fill_ = ColourFromArgb(argb); }

void CoreGraphicsRenderer::SetClippingRectangle(const Rectangle& rect) {
    // Clips add up and can only shrink the drawing area; a Save() before and a Restore() after
    // bring the earlier area back.
    context_->clipToRect(InclusiveRect(rect.left, rect.top, rect.right, rect.bottom));
}

}  // namespace Kestrolan::Mobile::UI

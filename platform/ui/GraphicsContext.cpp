#include "platform/ui/GraphicsContext.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <cstring>

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {

namespace {

struct ContextState {
    Color fill = Color::black();
    Color stroke = Color::black();
    double lineWidth = 1;
    double alpha = 1;
    BlendMode blend = BlendMode::Normal;
    bool hasShadow = false;
    Size shadowOffset;
    double shadowBlur = 0;
    Color shadowColor;
    // A transform that cannot be inverted (a scale by 0): the platform draws nothing then;
    // cairo would stop working altogether, so the transform is not applied and drawing skipped.
    bool degenerate = false;
};

bool contextFinite(double v) { return std::isfinite(v); }
bool contextFinite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool contextFinite(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

cairo_matrix_t contextMatrix(const AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return m;
}

bool contextInvertible(const cairo_matrix_t& m) {
    double det = m.xx * m.yy - m.yx * m.xy;
    return std::isfinite(det) && std::isfinite(m.x0) && std::isfinite(m.y0) && std::abs(det) > 1e-12;
}

cairo_operator_t contextOperator(BlendMode mode) {
    switch (mode) {
    case BlendMode::Normal: return CAIRO_OPERATOR_OVER;
    case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Overlay: return CAIRO_OPERATOR_OVERLAY;
    case BlendMode::Darken: return CAIRO_OPERATOR_DARKEN;
    case BlendMode::Lighten: return CAIRO_OPERATOR_LIGHTEN;
    case BlendMode::ColorDodge: return CAIRO_OPERATOR_COLOR_DODGE;
    case BlendMode::ColorBurn: return CAIRO_OPERATOR_COLOR_BURN;
    case BlendMode::HardLight: return CAIRO_OPERATOR_HARD_LIGHT;
    case BlendMode::SoftLight: return CAIRO_OPERATOR_SOFT_LIGHT;
    case BlendMode::Difference: return CAIRO_OPERATOR_DIFFERENCE;
    case BlendMode::Exclusion: return CAIRO_OPERATOR_EXCLUSION;
    case BlendMode::Clear: return CAIRO_OPERATOR_CLEAR;
    case BlendMode::Copy: return CAIRO_OPERATOR_SOURCE;
    case BlendMode::SourceIn: return CAIRO_OPERATOR_IN;
    case BlendMode::SourceOut: return CAIRO_OPERATOR_OUT;
    case BlendMode::SourceAtop: return CAIRO_OPERATOR_ATOP;
    case BlendMode::DestinationOver: return CAIRO_OPERATOR_DEST_OVER;
    case BlendMode::DestinationIn: return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::DestinationOut: return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::DestinationAtop: return CAIRO_OPERATOR_DEST_ATOP;
    case BlendMode::Xor: return CAIRO_OPERATOR_XOR;
    case BlendMode::PlusLighter: return CAIRO_OPERATOR_ADD;
    }
    return CAIRO_OPERATOR_OVER;
}

void contextSetColor(cairo_t* cr, const Color& c) {
    if (c.patternImage && c.patternImage->cairoSurface()) {
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(c.patternImage->cairoSurface());
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_matrix_t matrix;  // user space (points) to image pixels
        cairo_matrix_init_scale(&matrix, c.patternImage->scale(), c.patternImage->scale());
        cairo_pattern_set_matrix(pattern, &matrix);
        cairo_set_source(cr, pattern);
        cairo_pattern_destroy(pattern);
        return;
    }
    cairo_set_source_rgba(cr, std::clamp(c.red, 0.0, 1.0), std::clamp(c.green, 0.0, 1.0),
                          std::clamp(c.blue, 0.0, 1.0), std::clamp(c.alpha, 0.0, 1.0));
}

// One pass of a box blur of radius r over an A8 buffer, along rows (step 1) or columns.
void contextBoxBlur(unsigned char* data, int stride, int width, int height, int r, bool horizontal) {
    int lines = horizontal ? height : width;
    int length = horizontal ? width : height;
    int step = horizontal ? 1 : stride;
    std::vector<unsigned char> line(static_cast<std::size_t>(length));
    int window = 2 * r + 1;
    for (int l = 0; l < lines; ++l) {
        unsigned char* base = horizontal ? data + static_cast<std::ptrdiff_t>(l) * stride : data + l;
        for (int i = 0; i < length; ++i) line[static_cast<std::size_t>(i)] = base[static_cast<std::ptrdiff_t>(i) * step];
        int sum = 0;
        for (int i = -r; i <= r; ++i)
            if (i >= 0 && i < length) sum += line[static_cast<std::size_t>(i)];
        for (int i = 0; i < length; ++i) {
            base[static_cast<std::ptrdiff_t>(i) * step] = static_cast<unsigned char>((sum + window / 2) / window);
            int out = i - r, in = i + r + 1;
            if (out >= 0) sum -= line[static_cast<std::size_t>(out)];
            if (in < length) sum += line[static_cast<std::size_t>(in)];
        }
    }
}

// Adds a recorded path's elements, from `first` on, to cairo's current path.
void contextReplay(cairo_t* cr, const Path& path, std::size_t first) {
    const auto& elements = path.elements();
    for (std::size_t i = first; i < elements.size(); ++i) {
        const Path::Element& e = elements[i];
        switch (e.type) {
        case Path::ElementType::MoveTo: cairo_move_to(cr, e.points[0].x, e.points[0].y); break;
        case Path::ElementType::LineTo: cairo_line_to(cr, e.points[0].x, e.points[0].y); break;
        case Path::ElementType::CurveTo:
            cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                           e.points[2].y);
            break;
        case Path::ElementType::Close: cairo_close_path(cr); break;
        }
    }
}

thread_local std::vector<std::shared_ptr<GraphicsContext>> tlsCurrentGraphicsContexts;

}  // namespace

struct GraphicsContext::Impl {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    Size size;
    double scale = 1;
    ContextState state;
    std::vector<ContextState> saved;
    // The state at each open transparency layer's begin (composited with it at its end), and
    // the depth of `saved` there.
    std::vector<std::pair<ContextState, std::size_t>> transparencyLayers;

    ~Impl() {
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
    }

    bool shadowActive() const { return state.hasShadow && state.shadowColor.alpha > 0; }

    // Fills that would paint pixels already of their colour are left out: a screen draws every
    // layer's background, and a grid's cells fill the grid's own colour over the grid's fill.
    // Kept: the last opaque fill in one colour of a rectangle on whole pixels (outside
    // transparency layers), the pixels it painted, and the device boxes of what was drawn since
    // (each drawing's clip: nothing paints outside it). A later fill in that colour of a
    // rectangle inside it that meets none of those boxes changes no pixel.
    struct PixelBox {
        long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        bool meets(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
        bool within(const PixelBox& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
        long area() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
        PixelBox meeting(const PixelBox& o) const {
            return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        }
    };
    static constexpr std::size_t kMostDrawnSince = 4096;
    bool solidKnown = false;
    PixelBox solidBox;
    Color solidColor;
    std::vector<PixelBox> drawnSince;
    bool inSolidFill = false;
    // The pixels of the last opaque colours filled straight into the surface.
    struct KnownPixel {
        bool set = false;
        Color color;
        std::uint32_t pixel = 0;
    };
    std::array<KnownPixel, 4> knownPixels;
    std::size_t nextKnownPixel = 0;

    void forgetSolid() {
        solidKnown = false;
        drawnSince.clear();
    }

    // The device box of user rectangle corners (x0, y0)–(x1, y1), rounded out to whole pixels.
    PixelBox deviceBox(double x0, double y0, double x1, double y1) const {
        double xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (int i = 0; i < 4; ++i) {
            cairo_user_to_device(cr, &xs[i], &ys[i]);
            minX = std::min(minX, xs[i]);
            maxX = std::max(maxX, xs[i]);
            minY = std::min(minY, ys[i]);
            maxY = std::max(maxY, ys[i]);
        }
        if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) return {};
        return {static_cast<long>(std::floor(minX)), static_cast<long>(std::floor(minY)),
                static_cast<long>(std::ceil(maxX)), static_cast<long>(std::ceil(maxY))};
    }

    PixelBox clipBox() const {
        double x0, y0, x1, y1;
        cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
        return deviceBox(x0, y0, x1, y1);
    }

    // A drawing may change any pixel of the clip. Inside a transparency layer it draws into the
    // layer; the layer's end paints it and is noted then.
    void noteDrawing() {
        if (!solidKnown || inSolidFill || !transparencyLayers.empty()) return;
        const PixelBox box = clipBox();
        if (box.empty() || !box.meets(solidBox)) return;
        if (drawnSince.size() >= kMostDrawnSince) {
            forgetSolid();
            return;
        }
        drawnSince.push_back(box);
    }

    // Whether the current fill paints one opaque colour as it is: normal blending, no shadow,
    // outside transparency layers.
    bool opaqueFill() const {
        const Color& c = state.fill;
        return !state.degenerate && state.alpha >= 1 && state.blend == BlendMode::Normal && !shadowActive() &&
               transparencyLayers.empty() && !c.patternImage && c.alpha >= 1;
    }

    // The current path as the device boxes of axis-aligned rectangles on whole pixels (at most
    // `boxes.size()` of them), all drawn the same way round; their count, or 0 when the path is
    // anything else.
    static constexpr std::size_t kMostBoxes = 8;
    std::size_t pathBoxes(std::array<PixelBox, kMostBoxes>& boxes) const {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        if (m.xy != 0 || m.yx != 0) return 0;
        cairo_path_t* path = cairo_copy_path(cr);
        bool rectangles = path->status == CAIRO_STATUS_SUCCESS && path->num_data > 0;
        std::size_t count = 0;
        int turn = 0;  // the way round of the first rectangle: +1 or -1
        double xs[4], ys[4];
        int points = 0;  // of the rectangle being read: 1–4 corners, 5 closed
        const auto whole = [](double v) { return std::isfinite(v) && std::abs(v - std::round(v)) < 1e-9; };
        // A closed rectangle read: its box, if it is one on whole pixels turning as the others.
        const auto take = [&] {
            const bool across = ys[0] == ys[1] && xs[1] == xs[2] && ys[2] == ys[3] && xs[3] == xs[0];
            const bool down = xs[0] == xs[1] && ys[1] == ys[2] && xs[2] == xs[3] && ys[3] == ys[0];
            if ((!across && !down) || count == boxes.size()) return false;
            double x0 = xs[0], y0 = ys[0], x1 = xs[2], y1 = ys[2];
            cairo_user_to_device(cr, &x0, &y0);
            cairo_user_to_device(cr, &x1, &y1);
            if (!whole(x0) || !whole(y0) || !whole(x1) || !whole(y1)) return false;
            const PixelBox box{std::lround(std::min(x0, x1)), std::lround(std::min(y0, y1)), std::lround(std::max(x0, x1)),
                               std::lround(std::max(y0, y1))};
            if (box.empty()) return false;
            // Which way round it is drawn: under the winding rule rectangles drawn alike fill
            // their overlap, and rectangles drawn the other way round would leave it empty.
            // (Under even-odd the caller refuses any overlap.)
            const double area = (xs[1] - xs[0]) * (ys[2] - ys[1]) - (ys[1] - ys[0]) * (xs[2] - xs[1]);
            const int sign = area > 0 ? 1 : -1;
            if (turn == 0) turn = sign;
            if (sign != turn) return false;
            boxes[count++] = box;
            return true;
        };
        for (int at = 0; rectangles && at < path->num_data; at += path->data[at].header.length) {
            const cairo_path_data_t* data = &path->data[at];
            if (data->header.type == CAIRO_PATH_MOVE_TO && (points == 0 || points == 5)) {
                // cairo moves back to a closed rectangle's start: the next one starts anew.
                if (points == 5) rectangles = take();
                xs[0] = data[1].point.x;
                ys[0] = data[1].point.y;
                points = 1;
            } else if (data->header.type == CAIRO_PATH_LINE_TO && points >= 1 && points <= 3) {
                xs[points] = data[1].point.x;
                ys[points] = data[1].point.y;
                ++points;
            } else if (data->header.type == CAIRO_PATH_CLOSE_PATH && points == 4) {
                points = 5;
            } else {
                rectangles = false;
            }
        }
        cairo_path_destroy(path);
        if (rectangles && points == 5) rectangles = take();
        else if (points != 1) rectangles = false;  // a trailing move after the last close is fine
        return rectangles ? count : 0;
    }

    // The current path as the device box of one axis-aligned rectangle on whole pixels, filled
    // with one opaque colour as it is.
    bool solidRectangleFill(PixelBox& box) const {
        if (!opaqueFill()) return false;
        std::array<PixelBox, kMostBoxes> boxes;
        if (pathBoxes(boxes) != 1) return false;
        box = boxes[0];
        return true;
    }

    // fillRects without a path where it can be (see fillBoxesDirectly): an opaque fill of
    // rectangles that fall on whole device pixels. False, with nothing drawn, otherwise.
    bool fillRectsDirectly(std::span<const Rect> rects) {
        if (!opaqueFill() || rects.size() > kMostBoxes) return false;
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        if (m.xy != 0 || m.yx != 0) return false;
        const auto whole = [](double v) { return std::isfinite(v) && std::abs(v - std::round(v)) < 1e-9; };
        std::array<PixelBox, kMostBoxes> boxes;
        std::size_t count = 0;
        bool positive = false;
        for (const Rect& r : rects) {
            // What a path of them would hold: a rectangle that is not finite is not added, and
            // one without area fills nothing.
            if (!contextFinite(r) || r.size.width == 0 || r.size.height == 0) continue;
            // Rectangles drawn the other way round would leave their overlap empty.
            const bool sign = (r.size.width > 0) == (r.size.height > 0);
            if (count > 0 && sign != positive) return false;
            positive = sign;
            double x0 = r.origin.x, y0 = r.origin.y, x1 = r.origin.x + r.size.width, y1 = r.origin.y + r.size.height;
            cairo_user_to_device(cr, &x0, &y0);
            cairo_user_to_device(cr, &x1, &y1);
            if (!whole(x0) || !whole(y0) || !whole(x1) || !whole(y1)) return false;
            boxes[count++] = {std::lround(std::min(x0, x1)), std::lround(std::min(y0, y1)), std::lround(std::max(x0, x1)),
                              std::lround(std::max(y0, y1))};
        }
        if (count == 0) return true;
        if (count == 1 && alreadyPainted(boxes[0])) return true;
        if (!fillBoxesDirectly(FillRule::Winding, count, boxes)) return false;
        if (count == 1) noteSolidFill(boxes[0]);
        else noteDrawing();
        return true;
    }

    // The one rectangle of the clip on whole device pixels, if the clip is that.
    bool wholePixelClip(PixelBox& clip) const {
        cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(cr);
        bool known = false;
        if (clips->status == CAIRO_STATUS_SUCCESS && clips->num_rectangles == 1) {
            const cairo_rectangle_t& r = clips->rectangles[0];
            double cx0 = r.x, cy0 = r.y, cx1 = r.x + r.width, cy1 = r.y + r.height;
            cairo_user_to_device(cr, &cx0, &cy0);
            cairo_user_to_device(cr, &cx1, &cy1);
            const auto whole = [](double v) { return std::isfinite(v) && std::abs(v - std::round(v)) < 1e-9; };
            if (whole(cx0) && whole(cy0) && whole(cx1) && whole(cy1)) {
                clip = {std::lround(std::min(cx0, cx1)), std::lround(std::min(cy0, cy1)), std::lround(std::max(cx0, cx1)),
                        std::lround(std::max(cy0, cy1))};
                known = true;
            }
        }
        cairo_rectangle_list_destroy(clips);
        return known;
    }

    // The pixel cairo writes for an opaque fill in `c`, asked of cairo once per colour (the few
    // last colours are kept: a grid alternates its cells' fills and their borders').
    std::uint32_t opaquePixel(const Color& c) {
        for (const KnownPixel& known : knownPixels)
            if (known.set && known.color.red == c.red && known.color.green == c.green && known.color.blue == c.blue &&
                known.color.alpha == c.alpha)
                return known.pixel;
        cairo_surface_t* one = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* paint = cairo_create(one);
        contextSetColor(paint, c);
        cairo_rectangle(paint, 0, 0, 1, 1);
        cairo_fill(paint);
        cairo_destroy(paint);
        cairo_surface_flush(one);
        const std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(one));
        cairo_surface_destroy(one);
        knownPixels[nextKnownPixel] = {true, c, pixel};
        nextKnownPixel = (nextKnownPixel + 1) % knownPixels.size();
        return pixel;
    }

    // Fills the current path straight into the surface's pixels when it is rectangles on whole
    // pixels in one opaque colour inside a clip of one whole-pixel rectangle: what cairo's image
    // backend does for it in the end, without its path and compositing machinery (a grid draws
    // two such rectangles for the borders of each of its cells on every frame). False, with
    // nothing drawn, when the fill is anything else.
    bool fillBoxesDirectly(FillRule rule, std::size_t count, const std::array<PixelBox, kMostBoxes>& boxes) {
        if (count == 0 || cairo_get_group_target(cr) != surface || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
            return false;
        if (rule == FillRule::EvenOdd)
            for (std::size_t i = 0; i < count; ++i)
                for (std::size_t j = i + 1; j < count; ++j)
                    if (boxes[i].meets(boxes[j])) return false;
        PixelBox clip;
        if (!wholePixelClip(clip)) return false;
        clip = clip.meeting({0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)});
        const std::uint32_t value = opaquePixel(state.fill);
        cairo_surface_flush(surface);
        auto* bits = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
        const std::ptrdiff_t stride = cairo_image_surface_get_stride(surface) / 4;
        for (std::size_t i = 0; i < count; ++i) {
            const PixelBox b = boxes[i].meeting(clip);
            if (b.empty()) continue;
            const auto x = static_cast<int>(b.x0), y = static_cast<int>(b.y0), w = static_cast<int>(b.x1 - b.x0),
                       h = static_cast<int>(b.y1 - b.y0);
            // Narrow boxes (a cell's one-pixel lines) are written in place: pixman's fill costs
            // more per row than such a row's pixels; wide ones go to pixman's vector fill.
            if (w >= 8) {
                pixman_fill(bits, static_cast<int>(stride), 32, x, y, w, h, value);
            } else {
                std::uint32_t* row = bits + static_cast<std::ptrdiff_t>(y) * stride + x;
                for (int r = 0; r < h; ++r, row += stride) std::fill_n(row, w, value);
            }
            cairo_surface_mark_dirty_rectangle(surface, x, y, w, h);
        }
        return true;
    }

    bool alreadyPainted(const PixelBox& box) const {
        if (!solidKnown || !(state.fill.red == solidColor.red && state.fill.green == solidColor.green &&
                             state.fill.blue == solidColor.blue) ||
            !box.within(solidBox))
            return false;
        return std::none_of(drawnSince.begin(), drawnSince.end(), [&](const PixelBox& drawn) { return drawn.meets(box); });
    }

    // After a solid rectangle fill: the pixels it painted are its colour. A fill at least as
    // large as the one kept takes its place; another colour inside the kept one is a drawing.
    void noteSolidFill(const PixelBox& box) {
        PixelBox painted;
        bool known = false;
        cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(cr);
        if (clips->status == CAIRO_STATUS_SUCCESS && clips->num_rectangles == 1) {
            const cairo_rectangle_t& r = clips->rectangles[0];
            PixelBox clip = deviceBox(r.x, r.y, r.x + r.width, r.y + r.height);
            double cx0 = r.x, cy0 = r.y, cx1 = r.x + r.width, cy1 = r.y + r.height;
            cairo_user_to_device(cr, &cx0, &cy0);
            cairo_user_to_device(cr, &cx1, &cy1);
            const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-9; };
            if (whole(cx0) && whole(cy0) && whole(cx1) && whole(cy1)) {
                painted = box.meeting(clip);
                known = true;
            }
        }
        cairo_rectangle_list_destroy(clips);
        if (!known) {
            noteDrawing();
            return;
        }
        if (painted.empty()) return;
        if (!solidKnown || painted.area() >= solidBox.area()) {
            solidKnown = true;
            solidBox = painted;
            solidColor = state.fill;
            drawnSince.clear();
            return;
        }
        const bool sameColor = state.fill.red == solidColor.red && state.fill.green == solidColor.green &&
                               state.fill.blue == solidColor.blue;
        if (!sameColor && painted.meets(solidBox)) {
            if (drawnSince.size() >= kMostDrawnSince) forgetSolid();
            else drawnSince.push_back(painted);
        }
    }

    // Runs one drawing operation through alpha, blend mode and shadow. `draw` sets its own
    // source and paints; a path it uses is consumed either way.
    void composite(const std::function<void()>& draw) {
        noteDrawing();
        if (state.degenerate || state.alpha <= 0) {
            cairo_new_path(cr);
            return;
        }
        if (state.alpha >= 1 && !shadowActive()) {
            cairo_save(cr);
            cairo_set_operator(cr, contextOperator(state.blend));
            draw();
            cairo_restore(cr);
            return;
        }
        cairo_push_group(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        draw();
        cairo_pattern_t* group = cairo_pop_group(cr);
        if (shadowActive()) drawShadow(group);
        cairo_save(cr);
        cairo_set_source(cr, group);
        cairo_set_operator(cr, contextOperator(state.blend));
        cairo_paint_with_alpha(cr, std::min(1.0, state.alpha));
        cairo_restore(cr);
        cairo_pattern_destroy(group);
    }

    // The silhouette of a drawn group, blurred, in the shadow colour, moved by the offset. All
    // in pixels: the group surface covers the clip's extents at a device offset.
    void drawShadow(cairo_pattern_t* group) {
        cairo_surface_t* groupSurface = nullptr;
        if (cairo_pattern_get_surface(group, &groupSurface) != CAIRO_STATUS_SUCCESS ||
            cairo_surface_get_type(groupSurface) != CAIRO_SURFACE_TYPE_IMAGE)
            return;
        cairo_surface_flush(groupSurface);
        double deviceX = 0, deviceY = 0;
        cairo_surface_get_device_offset(groupSurface, &deviceX, &deviceY);
        int gw = cairo_image_surface_get_width(groupSurface), gh = cairo_image_surface_get_height(groupSurface);
        // Three box passes of width w approximate a Gaussian of variance (w² − 1) / 4; the blur
        // radius is taken as two standard deviations, as the platform's shadows look.
        double sigma = std::max(0.0, state.shadowBlur) * scale / 2;
        int box = sigma > 0.25 ? static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)) : 0;
        int margin = 3 * box + 1;
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, gw + 2 * margin, gh + 2 * margin);
        if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(mask);
            return;
        }
        cairo_t* mcr = cairo_create(mask);
        cairo_surface_set_device_offset(groupSurface, 0, 0);
        cairo_set_source_surface(mcr, groupSurface, margin, margin);
        cairo_paint(mcr);
        cairo_surface_set_device_offset(groupSurface, deviceX, deviceY);
        cairo_destroy(mcr);
        cairo_surface_flush(mask);
        if (box > 0) {
            unsigned char* data = cairo_image_surface_get_data(mask);
            int stride = cairo_image_surface_get_stride(mask);
            int mw = gw + 2 * margin, mh = gh + 2 * margin;
            for (int pass = 0; pass < 3; ++pass) {
                contextBoxBlur(data, stride, mw, mh, box, true);
                contextBoxBlur(data, stride, mw, mh, box, false);
            }
            cairo_surface_mark_dirty(mask);
        }
        cairo_save(cr);
        cairo_identity_matrix(cr);
        Color c = state.shadowColor;
        c.alpha *= std::min(1.0, state.alpha);
        contextSetColor(cr, c);
        cairo_set_operator(cr, contextOperator(state.blend));
        cairo_mask_surface(cr, mask, -deviceX - margin + state.shadowOffset.width * scale,
                           -deviceY - margin + state.shadowOffset.height * scale);
        cairo_restore(cr);
        cairo_surface_destroy(mask);
    }

    // Runs `f` on a fresh path and puts the current path back afterwards.
    template <typename F>
    void keepingPath(F&& f) {
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_new_path(cr);
        f();
        cairo_new_path(cr);
        if (path->status == CAIRO_STATUS_SUCCESS) cairo_append_path(cr, path);
        cairo_path_destroy(path);
    }

    void drawImageCell(const Image& image, double sx, double sy, double sw, double sh, const Rect& dest) {
        if (sw <= 0 || sh <= 0 || dest.size.width <= 0 || dest.size.height <= 0) return;
        // A slice of its own, so that filtering and padding at its edges repeat its own pixels
        // rather than blending in the neighbouring slice.
        cairo_surface_t* slice = cairo_surface_create_for_rectangle(image.cairoSurface(), sx, sy, sw, sh);
        cairo_save(cr);
        cairo_rectangle(cr, dest.origin.x, dest.origin.y, dest.size.width, dest.size.height);
        cairo_clip(cr);
        cairo_translate(cr, dest.origin.x, dest.origin.y);
        cairo_scale(cr, dest.size.width / sw, dest.size.height / sh);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(slice);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
        if (image.renderingMode() == Image::RenderingMode::Template) {
            contextSetColor(cr, state.fill);
            cairo_mask(cr, pattern);
        } else {
            cairo_set_source(cr, pattern);
            cairo_paint(cr);
        }
        cairo_pattern_destroy(pattern);
        cairo_restore(cr);
        cairo_surface_destroy(slice);
    }
};

GraphicsContext::GraphicsContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GraphicsContext::~GraphicsContext() = default;

std::shared_ptr<GraphicsContext> GraphicsContext::createBitmap(Size points, double scale) {
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    auto dimension = [scale](double v) {
        if (!std::isfinite(v) || v <= 0) return 0;
        return static_cast<int>(std::min(32767.0, std::round(v * scale)));
    };
    auto impl = std::make_unique<Impl>();
    impl->size = {std::max(0.0, std::isfinite(points.width) ? points.width : 0.0),
                  std::max(0.0, std::isfinite(points.height) ? points.height : 0.0)};
    impl->scale = scale;
    impl->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, dimension(points.width), dimension(points.height));
    impl->cr = cairo_create(impl->surface);
    // The scale to pixels is the base of the user space (not cairo's device scale), so that
    // cairo's device space is pixels: shadows and snapshots work on pixels directly.
    cairo_scale(impl->cr, scale, scale);
    cairo_set_line_width(impl->cr, 1);
    return std::shared_ptr<GraphicsContext>(new GraphicsContext(std::move(impl)));
}

std::shared_ptr<GraphicsContext> GraphicsContext::current() {
    return tlsCurrentGraphicsContexts.empty() ? nullptr : tlsCurrentGraphicsContexts.back();
}

void GraphicsContext::pushCurrent(std::shared_ptr<GraphicsContext> context) {
    tlsCurrentGraphicsContexts.push_back(std::move(context));
}

void GraphicsContext::popCurrent() {
    if (!tlsCurrentGraphicsContexts.empty()) tlsCurrentGraphicsContexts.pop_back();
}

Size GraphicsContext::size() const { return impl_->size; }
double GraphicsContext::scale() const { return impl_->scale; }
int GraphicsContext::pixelWidth() const { return cairo_image_surface_get_width(impl_->surface); }
int GraphicsContext::pixelHeight() const { return cairo_image_surface_get_height(impl_->surface); }
cairo_t* GraphicsContext::cairo() const {
    // Whoever draws through cairo itself is not seen: no fill is left out after it.
    impl_->forgetSolid();
    return impl_->cr;
}

void GraphicsContext::save() {
    cairo_save(impl_->cr);
    impl_->saved.push_back(impl_->state);
}

void GraphicsContext::restore() {
    if (impl_->saved.empty()) return;
    // Never past an open transparency layer's begin: cairo would stop drawing altogether.
    if (!impl_->transparencyLayers.empty() && impl_->saved.size() <= impl_->transparencyLayers.back().second) return;
    cairo_restore(impl_->cr);
    impl_->state = impl_->saved.back();
    impl_->saved.pop_back();
}

std::size_t GraphicsContext::saveDepth() const { return impl_->saved.size(); }

void GraphicsContext::restoreToDepth(std::size_t depth) {
    while (impl_->saved.size() > depth) {
        std::size_t before = impl_->saved.size();
        restore();
        if (impl_->saved.size() == before) break;  // held by a transparency layer
    }
}

void GraphicsContext::translate(double dx, double dy) {
    concat(AffineTransform::translation(dx, dy));
}

void GraphicsContext::scaleBy(double sx, double sy) {
    concat(AffineTransform::scale(sx, sy));
}

void GraphicsContext::rotate(double radians) {
    concat(AffineTransform::rotation(radians));
}

void GraphicsContext::concat(const AffineTransform& transform) {
    if (impl_->state.degenerate) return;
    cairo_matrix_t m = contextMatrix(transform);
    cairo_matrix_t result, current;
    cairo_get_matrix(impl_->cr, &current);
    cairo_matrix_multiply(&result, &m, &current);
    if (!contextInvertible(result)) {
        impl_->state.degenerate = true;
        return;
    }
    cairo_set_matrix(impl_->cr, &result);
}

AffineTransform GraphicsContext::currentTransform() const {
    cairo_matrix_t m;
    cairo_get_matrix(impl_->cr, &m);
    double s = impl_->scale;
    return {m.xx / s, m.yx / s, m.xy / s, m.yy / s, m.x0 / s, m.y0 / s};
}

AffineTransform GraphicsContext::deviceTransform() const {
    cairo_matrix_t m;
    cairo_get_matrix(impl_->cr, &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void GraphicsContext::setTransform(const AffineTransform& t) {
    double s = impl_->scale;
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a * s, t.b * s, t.c * s, t.d * s, t.tx * s, t.ty * s);
    impl_->state.degenerate = !contextInvertible(m);
    if (!impl_->state.degenerate) cairo_set_matrix(impl_->cr, &m);
}

void GraphicsContext::setFillColor(Color color) { impl_->state.fill = color; }
Color GraphicsContext::fillColor() const { return impl_->state.fill; }
void GraphicsContext::setStrokeColor(Color color) { impl_->state.stroke = color; }
Color GraphicsContext::strokeColor() const { return impl_->state.stroke; }

void GraphicsContext::setLineWidth(double width) {
    if (!std::isfinite(width)) return;
    impl_->state.lineWidth = std::max(0.0, width);
    cairo_set_line_width(impl_->cr, impl_->state.lineWidth);
}

double GraphicsContext::lineWidth() const { return impl_->state.lineWidth; }

void GraphicsContext::setLineCap(LineCap cap) {
    cairo_set_line_cap(impl_->cr, cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                                  : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                           : CAIRO_LINE_CAP_BUTT);
}

void GraphicsContext::setLineJoin(LineJoin join) {
    cairo_set_line_join(impl_->cr, join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                                   : join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                             : CAIRO_LINE_JOIN_MITER);
}

void GraphicsContext::setMiterLimit(double limit) {
    if (std::isfinite(limit) && limit >= 1) cairo_set_miter_limit(impl_->cr, limit);
}

void GraphicsContext::setLineDash(double phase, const std::vector<double>& lengths) {
    // cairo refuses (and stops drawing altogether) on negative lengths or all zeros.
    bool valid = !lengths.empty() && std::isfinite(phase);
    bool anyPositive = false;
    for (double l : lengths) {
        if (!std::isfinite(l) || l < 0) valid = false;
        if (l > 0) anyPositive = true;
    }
    if (valid && anyPositive)
        cairo_set_dash(impl_->cr, lengths.data(), static_cast<int>(lengths.size()), phase);
    else
        cairo_set_dash(impl_->cr, nullptr, 0, 0);
}

void GraphicsContext::setAlpha(double alpha) {
    if (std::isfinite(alpha)) impl_->state.alpha = std::clamp(alpha, 0.0, 1.0);
}

double GraphicsContext::alpha() const { return impl_->state.alpha; }
void GraphicsContext::setBlendMode(BlendMode mode) { impl_->state.blend = mode; }
BlendMode GraphicsContext::blendMode() const { return impl_->state.blend; }

void GraphicsContext::setShadow(Size offset, double blur, Color color) {
    if (!std::isfinite(offset.width) || !std::isfinite(offset.height) || !std::isfinite(blur)) return;
    impl_->state.hasShadow = true;
    impl_->state.shadowOffset = offset;
    impl_->state.shadowBlur = std::max(0.0, blur);
    impl_->state.shadowColor = color;
}

void GraphicsContext::clearShadow() { impl_->state.hasShadow = false; }

void GraphicsContext::setAntialias(bool on) {
    cairo_set_antialias(impl_->cr, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void GraphicsContext::beginPath() { cairo_new_path(impl_->cr); }

void GraphicsContext::moveTo(Point p) {
    if (contextFinite(p)) cairo_move_to(impl_->cr, p.x, p.y);
}

void GraphicsContext::lineTo(Point p) {
    if (contextFinite(p)) cairo_line_to(impl_->cr, p.x, p.y);
}

void GraphicsContext::curveTo(Point c1, Point c2, Point end) {
    if (contextFinite(c1) && contextFinite(c2) && contextFinite(end))
        cairo_curve_to(impl_->cr, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
}

void GraphicsContext::quadCurveTo(Point control, Point end) {
    if (!contextFinite(control) || !contextFinite(end)) return;
    if (!cairo_has_current_point(impl_->cr)) {
        moveTo(end);
        return;
    }
    double x0, y0;
    cairo_get_current_point(impl_->cr, &x0, &y0);
    cairo_curve_to(impl_->cr, x0 + 2.0 / 3.0 * (control.x - x0), y0 + 2.0 / 3.0 * (control.y - y0),
                   end.x + 2.0 / 3.0 * (control.x - end.x), end.y + 2.0 / 3.0 * (control.y - end.y), end.x, end.y);
}

void GraphicsContext::arc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
    Path p;
    bool continuing = cairo_has_current_point(impl_->cr);
    if (continuing) {
        double x, y;
        cairo_get_current_point(impl_->cr, &x, &y);
        p.moveTo({x, y});
    }
    p.addArc(center, radius, startAngle, endAngle, clockwise);
    // The recorded move to the current point is left out: the arc continues the subpath.
    contextReplay(impl_->cr, p, continuing ? 1 : 0);
}

void GraphicsContext::addRect(const Rect& r) {
    if (contextFinite(r)) cairo_rectangle(impl_->cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
}

void GraphicsContext::addRoundedRect(const Rect& r, double radius) { addPath(Path::roundedRect(r, radius)); }
void GraphicsContext::addEllipse(const Rect& r) { addPath(Path::ellipse(r)); }

void GraphicsContext::addPath(const Path& path) { contextReplay(impl_->cr, path, 0); }

void GraphicsContext::closePath() {
    if (cairo_has_current_point(impl_->cr)) cairo_close_path(impl_->cr);
}

bool GraphicsContext::isPathEmpty() const {
    cairo_path_t* path = cairo_copy_path(impl_->cr);
    bool empty = path->num_data == 0;
    cairo_path_destroy(path);
    return empty;
}

Rect GraphicsContext::pathBoundingBox() const {
    if (isPathEmpty()) return {};
    double x0, y0, x1, y1;
    cairo_path_extents(impl_->cr, &x0, &y0, &x1, &y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

void GraphicsContext::fillPath(FillRule rule) {
    Impl& d = *impl_;
    std::array<Impl::PixelBox, Impl::kMostBoxes> boxes;
    const std::size_t count = d.opaqueFill() ? d.pathBoxes(boxes) : 0;
    const bool solid = count == 1;
    const Impl::PixelBox box = boxes[0];
    if (solid && d.alreadyPainted(box)) {
        cairo_new_path(d.cr);
        return;
    }
    if (d.fillBoxesDirectly(rule, count, boxes)) {
        cairo_new_path(d.cr);
        if (solid) d.noteSolidFill(box);
        else d.noteDrawing();
        return;
    }
    d.inSolidFill = solid;
    d.composite([&] {
        cairo_set_fill_rule(d.cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        contextSetColor(d.cr, d.state.fill);
        cairo_fill(d.cr);
    });
    d.inSolidFill = false;
    if (solid) d.noteSolidFill(box);
}

void GraphicsContext::strokePath() {
    Impl& d = *impl_;
    d.composite([&] {
        contextSetColor(d.cr, d.state.stroke);
        cairo_stroke(d.cr);
    });
}

void GraphicsContext::fillAndStrokePath(FillRule rule) {
    Impl& d = *impl_;
    d.composite([&] {
        cairo_set_fill_rule(d.cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        contextSetColor(d.cr, d.state.fill);
        cairo_fill_preserve(d.cr);
        contextSetColor(d.cr, d.state.stroke);
        cairo_stroke(d.cr);
    });
}

void GraphicsContext::clip(FillRule rule) {
    if (impl_->state.degenerate) {
        cairo_new_path(impl_->cr);
        return;
    }
    cairo_fill_rule_t previous = cairo_get_fill_rule(impl_->cr);
    cairo_set_fill_rule(impl_->cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(impl_->cr);
    cairo_set_fill_rule(impl_->cr, previous);
}

void GraphicsContext::clipToRect(const Rect& r) {
    if (!contextFinite(r) || impl_->state.degenerate) return;
    impl_->keepingPath([&] {
        cairo_rectangle(impl_->cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
        cairo_clip(impl_->cr);
    });
}

Rect GraphicsContext::clipBoundingBox() const {
    double x0, y0, x1, y1;
    cairo_clip_extents(impl_->cr, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void GraphicsContext::fillRect(const Rect& r) {
    if (!contextFinite(r)) return;
    fillRects({&r, 1});
}

void GraphicsContext::fillRects(std::span<const Rect> rects) {
    if (impl_->fillRectsDirectly(rects)) return;
    impl_->keepingPath([&] {
        for (const Rect& r : rects) addRect(r);
        fillPath();
    });
}

void GraphicsContext::strokeRect(const Rect& r) {
    if (!contextFinite(r)) return;
    impl_->keepingPath([&] {
        addRect(r);
        strokePath();
    });
}

void GraphicsContext::clearRect(const Rect& r) {
    if (!contextFinite(r) || impl_->state.degenerate) return;
    impl_->noteDrawing();
    impl_->keepingPath([&] {
        cairo_save(impl_->cr);
        cairo_set_operator(impl_->cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(impl_->cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
        cairo_fill(impl_->cr);
        cairo_restore(impl_->cr);
    });
}

void GraphicsContext::fillEllipse(const Rect& r) {
    impl_->keepingPath([&] {
        addEllipse(r);
        fillPath();
    });
}

void GraphicsContext::strokeEllipse(const Rect& r) {
    impl_->keepingPath([&] {
        addEllipse(r);
        strokePath();
    });
}

void GraphicsContext::strokeLine(Point from, Point to) {
    if (!contextFinite(from) || !contextFinite(to)) return;
    impl_->keepingPath([&] {
        moveTo(from);
        lineTo(to);
        strokePath();
    });
}

void GraphicsContext::fill(const Path& path, FillRule rule) {
    impl_->keepingPath([&] {
        addPath(path);
        fillPath(rule);
    });
}

void GraphicsContext::stroke(const Path& path) {
    impl_->keepingPath([&] {
        addPath(path);
        strokePath();
    });
}

namespace {

void contextAddStops(cairo_pattern_t* pattern, const Gradient& gradient) {
    std::vector<GradientStop> stops = gradient.stops;
    std::stable_sort(stops.begin(), stops.end(),
                     [](const GradientStop& a, const GradientStop& b) { return a.location < b.location; });
    stops.erase(std::remove_if(stops.begin(), stops.end(), [](const GradientStop& s) { return !std::isfinite(s.location); }),
                stops.end());
    const auto add = [pattern](double location, const Color& c) {
        cairo_pattern_add_color_stop_rgba(pattern, std::clamp(location, 0.0, 1.0), std::clamp(c.red, 0.0, 1.0),
                                          std::clamp(c.green, 0.0, 1.0), std::clamp(c.blue, 0.0, 1.0),
                                          std::clamp(c.alpha, 0.0, 1.0));
    };
    if (stops.empty()) return;
    // Between the start point and the first stop the gradient has the first stop's colour, and
    // after the last stop up to the end point the last one's, as the device's gradients do; only
    // beyond the two points does `extend` decide (cairo alone would leave those bands empty).
    if (stops.front().location > 0) add(0, stops.front().color);
    for (const GradientStop& s : stops) add(s.location, s.color);
    if (stops.back().location < 1) add(1, stops.back().color);
}

}  // namespace

void GraphicsContext::drawLinearGradient(const Gradient& gradient, Point start, Point end, bool extend) {
    if (gradient.stops.empty() || !contextFinite(start) || !contextFinite(end)) return;
    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    contextAddStops(pattern, gradient);
    cairo_pattern_set_extend(pattern, extend ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    Impl& d = *impl_;
    d.keepingPath([&] {
        d.composite([&] {
            cairo_set_source(d.cr, pattern);
            cairo_paint(d.cr);
        });
    });
    cairo_pattern_destroy(pattern);
}

void GraphicsContext::drawRadialGradient(const Gradient& gradient, Point startCenter, double startRadius,
                                         Point endCenter, double endRadius, bool extend) {
    if (gradient.stops.empty() || !contextFinite(startCenter) || !contextFinite(endCenter) ||
        !contextFinite(startRadius) || !contextFinite(endRadius))
        return;
    cairo_pattern_t* pattern = cairo_pattern_create_radial(startCenter.x, startCenter.y, std::max(0.0, startRadius),
                                                           endCenter.x, endCenter.y, std::max(0.0, endRadius));
    contextAddStops(pattern, gradient);
    cairo_pattern_set_extend(pattern, extend ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    Impl& d = *impl_;
    d.keepingPath([&] {
        d.composite([&] {
            cairo_set_source(d.cr, pattern);
            cairo_paint(d.cr);
        });
    });
    cairo_pattern_destroy(pattern);
}

void GraphicsContext::drawImage(const Image& image, const Rect& rect) {
    if (!contextFinite(rect) || rect.isEmpty() || image.pixelWidth() == 0 || image.pixelHeight() == 0) return;
    Impl& d = *impl_;
    double iw = image.pixelWidth(), ih = image.pixelHeight(), s = image.scale();
    d.keepingPath([&] {
        d.composite([&] {
            if (!image.isStretchable()) {
                d.drawImageCell(image, 0, 0, iw, ih, rect);
                return;
            }
            // Nine slices: caps in points, as the image's own size is; where the rectangle is
            // too small for both caps, they shrink in proportion.
            EdgeInsets caps = image.capInsets();
            double left = std::clamp(caps.left, 0.0, iw / s), right = std::clamp(caps.right, 0.0, iw / s - left);
            double top = std::clamp(caps.top, 0.0, ih / s), bottom = std::clamp(caps.bottom, 0.0, ih / s - top);
            double fx = left + right > rect.width() ? rect.width() / (left + right) : 1;
            double fy = top + bottom > rect.height() ? rect.height() / (top + bottom) : 1;
            double srcX[4] = {0, left * s, iw - right * s, iw};
            double srcY[4] = {0, top * s, ih - bottom * s, ih};
            double dstX[4] = {rect.minX(), rect.minX() + left * fx, rect.maxX() - right * fx, rect.maxX()};
            double dstY[4] = {rect.minY(), rect.minY() + top * fy, rect.maxY() - bottom * fy, rect.maxY()};
            // The slices meet on whole device pixels: two slices that each cover part of one pixel
            // leave it partly transparent, a seam across the image (a pill as wide as its text).
            for (int i = 1; i <= 2; ++i) {
                double x = dstX[i], y = dstY[i];
                cairo_user_to_device(d.cr, &x, &y);
                x = std::round(x);
                y = std::round(y);
                cairo_device_to_user(d.cr, &x, &y);
                dstX[i] = std::clamp(x, dstX[0], dstX[3]);
                dstY[i] = std::clamp(y, dstY[0], dstY[3]);
            }
            if (dstX[2] < dstX[1]) dstX[2] = dstX[1];
            if (dstY[2] < dstY[1]) dstY[2] = dstY[1];
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    d.drawImageCell(image, srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row],
                                    Rect{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]});
        });
    });
}

void GraphicsContext::drawImage(const Image& image, Point origin) {
    drawImage(image, Rect{origin, image.size()});
}

void GraphicsContext::drawText(const TextLayout& layout, Point origin) {
    layout.draw(*this, origin);
}

void GraphicsContext::drawText(std::string_view text, Point origin, const Font& font, Color color) {
    TextLayout layout{std::string(text), font, color};
    layout.draw(*this, origin);
}

void GraphicsContext::beginTransparencyLayer() {
    Impl& d = *impl_;
    save();
    d.transparencyLayers.emplace_back(d.state, d.saved.size());
    cairo_push_group(d.cr);
    d.state.alpha = 1;
    d.state.blend = BlendMode::Normal;
    d.state.hasShadow = false;
}

void GraphicsContext::endTransparencyLayer() {
    Impl& d = *impl_;
    if (d.transparencyLayers.empty()) return;
    auto [begin, depth] = d.transparencyLayers.back();
    d.transparencyLayers.pop_back();
    // Saves left open inside the layer close with it, so cairo's own stack stays balanced.
    while (d.saved.size() > depth) restore();
    cairo_pattern_t* group = cairo_pop_group(d.cr);
    d.state = begin;
    d.keepingPath([&] {
        d.composite([&] {
            cairo_set_source(d.cr, group);
            cairo_paint(d.cr);
        });
    });
    cairo_pattern_destroy(group);
    restore();
}

void GraphicsContext::drawBitmap(const GraphicsContext& bitmap, Point origin) {
    Impl& d = *impl_;
    cairo_surface_t* source = bitmap.impl_->surface;
    const int width = cairo_image_surface_get_width(source), height = cairo_image_surface_get_height(source);
    if (width <= 0 || height <= 0 || !contextFinite(origin)) return;
    const double pixelScale = bitmap.impl_->scale;
    cairo_matrix_t m;
    cairo_get_matrix(d.cr, &m);
    double x = origin.x, y = origin.y;
    cairo_user_to_device(d.cr, &x, &y);
    const auto whole = [](double v) { return std::isfinite(v) && std::abs(v - std::round(v)) < 1e-9; };
    // One to one: no rotation, the bitmap's own scale, whole pixels; drawn plainly (no alpha,
    // blending, shadow or group) straight into this context's own surface.
    bool direct = m.xy == 0 && m.yx == 0 && m.xx == pixelScale && m.yy == pixelScale && whole(x) && whole(y) &&
                  !d.state.degenerate && d.state.alpha >= 1 && d.state.blend == BlendMode::Normal && !d.shadowActive() &&
                  d.transparencyLayers.empty() && cairo_get_group_target(d.cr) == d.surface &&
                  cairo_image_surface_get_format(d.surface) == CAIRO_FORMAT_ARGB32 &&
                  cairo_image_surface_get_format(source) == CAIRO_FORMAT_ARGB32;
    Impl::PixelBox box;
    if (direct) {
        box = {std::lround(x), std::lround(y), std::lround(x) + width, std::lround(y) + height};
        direct = box.x0 >= 0 && box.y0 >= 0 && box.x1 <= cairo_image_surface_get_width(d.surface) &&
                 box.y1 <= cairo_image_surface_get_height(d.surface);
    }
    if (direct) {
        // Wholly inside one clip rectangle: cairo would paint every pixel of the box.
        cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(d.cr);
        direct = clips->status == CAIRO_STATUS_SUCCESS && clips->num_rectangles == 1;
        if (direct) {
            const cairo_rectangle_t& r = clips->rectangles[0];
            double cx0 = r.x, cy0 = r.y, cx1 = r.x + r.width, cy1 = r.y + r.height;
            cairo_user_to_device(d.cr, &cx0, &cy0);
            cairo_user_to_device(d.cr, &cx1, &cy1);
            direct = std::min(cx0, cx1) <= box.x0 && std::min(cy0, cy1) <= box.y0 && std::max(cx0, cx1) >= box.x1 &&
                     std::max(cy0, cy1) >= box.y1;
        }
            cairo_rectangle_list_destroy(clips);
    }
    pixman_image_t* from = nullptr;
    pixman_image_t* to = nullptr;
    if (direct) {
        cairo_surface_flush(d.surface);
        cairo_surface_flush(source);
        // The compositing cairo hands an image surface's paint of an image to.
        from = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, width, height,
                                                 reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(source)),
                                                 cairo_image_surface_get_stride(source));
        to = pixman_image_create_bits_no_clear(
            PIXMAN_a8r8g8b8, cairo_image_surface_get_width(d.surface), cairo_image_surface_get_height(d.surface),
            reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(d.surface)), cairo_image_surface_get_stride(d.surface));
        direct = from && to;
    }
    if (!direct) {
        if (from) pixman_image_unref(from);
        if (to) pixman_image_unref(to);
        drawCustom([&](cairo_t* cr) {
            cairo_translate(cr, origin.x, origin.y);
            cairo_scale(cr, 1 / pixelScale, 1 / pixelScale);
            cairo_set_source_surface(cr, source, 0, 0);
            cairo_paint(cr);
        });
        return;
    }
    d.noteDrawing();
    pixman_image_composite32(PIXMAN_OP_OVER, from, nullptr, to, 0, 0, 0, 0, static_cast<std::int32_t>(box.x0),
                             static_cast<std::int32_t>(box.y0), width, height);
    pixman_image_unref(from);
    pixman_image_unref(to);
    cairo_surface_mark_dirty_rectangle(d.surface, static_cast<int>(box.x0), static_cast<int>(box.y0), width, height);
}

void GraphicsContext::drawCustom(const std::function<void(cairo_t*)>& draw) {
    Impl& d = *impl_;
    d.keepingPath([&] { d.composite([&] { draw(d.cr); }); });
}

std::shared_ptr<Image> GraphicsContext::makeImage() const {
    cairo_surface_flush(impl_->surface);
    int w = pixelWidth(), h = pixelHeight();
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (w > 0 && h > 0) {
        cairo_surface_flush(copy);
        int from = cairo_image_surface_get_stride(impl_->surface), to = cairo_image_surface_get_stride(copy);
        const unsigned char* src = cairo_image_surface_get_data(impl_->surface);
        unsigned char* dst = cairo_image_surface_get_data(copy);
        for (int y = 0; y < h; ++y)
            std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * to, src + static_cast<std::ptrdiff_t>(y) * from,
                        static_cast<std::size_t>(w) * 4);
        cairo_surface_mark_dirty(copy);
    }
    return Image::adopt(copy, impl_->scale);
}

}  // namespace platform::ui

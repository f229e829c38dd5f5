#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Path.h"

typedef struct _cairo cairo_t;

namespace platform::ui {

class Image;
class TextLayout;
struct Font;

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };
// How drawing combines with what is already there (the usual Porter-Duff and separable blends).
enum class BlendMode {
    Normal, Multiply, Screen, Overlay, Darken, Lighten, ColorDodge, ColorBurn, HardLight, SoftLight,
    Difference, Exclusion, Clear, Copy, SourceIn, SourceOut, SourceAtop, DestinationOver, DestinationIn,
    DestinationOut, DestinationAtop, Xor, PlusLighter
};

struct GradientStop {
    double location = 0;  // 0...1
    Color color;
};

struct Gradient {
    std::vector<GradientStop> stops;
    static Gradient between(Color start, Color end) { return {{{0, start}, {1, end}}}; }
};

// A 2-D drawing context over cairo, drawing into a bitmap of `size × scale` pixels whose user
// space is in points, y down, origin at the top left.
//
// It keeps the state the screens expect of a graphics context: a stack of states (transform,
// clip, fill and stroke colours, line settings, alpha, blend mode, shadow) pushed by `save`
// and popped by `restore`, and one current path, built by the path operations and consumed by
// `fillPath`, `strokePath` and `clip` (the path is not part of the saved state).
//
// Shadows: every drawing operation drawn while a shadow is set is drawn twice, first as its
// silhouette in the shadow colour, moved by the offset and blurred (a three-pass box blur that
// approximates a Gaussian of the given blur radius), then itself. Offsets are in points in
// the screen's orientation (positive height moves the shadow down) and ignore the transform.
//
// A fill that would leave every pixel as it is is left out: an opaque fill in one colour of a
// rectangle on whole pixels that lies inside the last such fill of that colour (the largest kept)
// and meets nothing drawn since. A screen fills every layer's background, and grid cells fill the
// grid's own colour over the grid's fill.
//
// A context belongs to one thread at a time.
class GraphicsContext : public std::enable_shared_from_this<GraphicsContext> {
public:
    // An ARGB32 bitmap, transparent, of round(points × scale) pixels.
    static std::shared_ptr<GraphicsContext> createBitmap(Size points, double scale = 1);

    // The context drawn into by the drawing code running on this thread (the innermost one
    // pushed), or null. The view renderer pushes its context while views draw.
    static std::shared_ptr<GraphicsContext> current();
    static void pushCurrent(std::shared_ptr<GraphicsContext> context);
    static void popCurrent();

    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    Size size() const;  // points
    double scale() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // State.
    void save();
    // Does nothing beyond the first save (or an open transparency layer's begin).
    void restore();
    // How many saves are open, and a way back to such a depth: for drawing code that calls
    // code it does not trust to balance its saves.
    std::size_t saveDepth() const;
    void restoreToDepth(std::size_t depth);
    void translate(double dx, double dy);
    void scaleBy(double sx, double sy);
    void rotate(double radians);
    void concat(const AffineTransform& transform);
    // User space to the bitmap's point space (the scale to pixels not included).
    AffineTransform currentTransform() const;
    // User space to the bitmap's pixels (the scale to pixels included).
    AffineTransform deviceTransform() const;
    void setTransform(const AffineTransform& transform);

    void setFillColor(Color color);
    Color fillColor() const;
    void setStrokeColor(Color color);
    Color strokeColor() const;
    void setLineWidth(double width);
    double lineWidth() const;
    void setLineCap(LineCap cap);
    void setLineJoin(LineJoin join);
    void setMiterLimit(double limit);
    // Lengths on, off, on... from `phase`; an empty list draws solid lines.
    void setLineDash(double phase, const std::vector<double>& lengths);
    // Multiplies everything drawn, 0...1.
    void setAlpha(double alpha);
    double alpha() const;
    void setBlendMode(BlendMode mode);
    BlendMode blendMode() const;
    void setShadow(Size offset, double blur, Color color);
    void clearShadow();
    // Whether text and images are smoothed (on at first).
    void setAntialias(bool on);

    // The current path.
    void beginPath();
    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point control1, Point control2, Point end);
    void quadCurveTo(Point control, Point end);
    // See Path: angles in radians, clockwise on the screen as they grow.
    void arc(Point center, double radius, double startAngle, double endAngle, bool clockwise = true);
    void addRect(const Rect& r);
    void addRoundedRect(const Rect& r, double radius);
    void addEllipse(const Rect& r);
    void addPath(const Path& path);
    void closePath();
    bool isPathEmpty() const;
    Rect pathBoundingBox() const;

    // Painting the current path (and consuming it).
    void fillPath(FillRule rule = FillRule::Winding);
    void strokePath();
    void fillAndStrokePath(FillRule rule = FillRule::Winding);
    // Intersects the clip with the current path.
    void clip(FillRule rule = FillRule::Winding);
    void clipToRect(const Rect& r);
    // The clip's bounding box in user space.
    Rect clipBoundingBox() const;

    // Conveniences that leave the current path alone.
    void fillRect(const Rect& r);
    // The rectangles filled as one path under the winding rule: where rectangles of the same
    // way round (sizes of the same signs) overlap, a translucent colour covers once.
    void fillRects(std::span<const Rect> rects);
    void strokeRect(const Rect& r);
    // Makes the rectangle transparent (ignoring alpha, blend mode and shadow).
    void clearRect(const Rect& r);
    void fillEllipse(const Rect& r);
    void strokeEllipse(const Rect& r);
    void strokeLine(Point from, Point to);
    void fill(const Path& path, FillRule rule = FillRule::Winding);
    void stroke(const Path& path);

    // Gradients paint the whole clip (clip to a path first to fill a shape). The colour before
    // the start and after the end continues when `extend` is set; otherwise nothing is drawn
    // there.
    void drawLinearGradient(const Gradient& gradient, Point start, Point end, bool extend = true);
    void drawRadialGradient(const Gradient& gradient, Point startCenter, double startRadius, Point endCenter,
                            double endRadius, bool extend = true);

    // Draws the image scaled into the rectangle; a stretchable image in nine slices; a template
    // image as its alpha painted in the fill colour.
    void drawImage(const Image& image, const Rect& rect);
    // At its size in points.
    void drawImage(const Image& image, Point origin);

    void drawText(const TextLayout& layout, Point origin);
    // One line of text in a font and colour, its top left at `origin`.
    void drawText(std::string_view text, Point origin, const Font& font, Color color);

    // Draws what follows, up to the matching end, into a layer of its own that the end
    // composites as one picture with the alpha, blend mode and shadow in force at the begin
    // (inside, they start afresh: alpha 1, normal blending, no shadow). Pairs nest with save
    // and restore: a begin saves the state and its end restores it.
    void beginTransparencyLayer();
    void endTransparencyLayer();

    // Runs cairo drawing of this layer's own (text, view contents) through the context's
    // alpha, blend mode and shadow, like the built-in operations. The cairo context's matrix
    // is the current transform (with the scale to pixels).
    void drawCustom(const std::function<void(cairo_t*)>& draw);

    // Paints the pixels of a bitmap context as they are (over what lies below), its top left
    // at `origin` and its size that of the bitmap. Where the bitmap's pixels fall one to one on
    // whole pixels of this context, wholly inside the clip, it copies them without cairo's
    // set-up of a drawing (a page of grid cells paints dozens of kept pictures each frame);
    // the pixels are the same either way.
    void drawBitmap(const GraphicsContext& bitmap, Point origin);

    // A copy of the pixels drawn so far.
    std::shared_ptr<Image> makeImage() const;

    // The cairo context, for drawing code of this layer (text, view rendering). Its matrix
    // includes the scale to pixels. What is drawn through it directly is not seen by the
    // context, so it stops leaving out fills that would repaint a colour already there; drawing
    // code that can, draws through drawCustom instead.
    cairo_t* cairo() const;

    struct Impl;

private:
    explicit GraphicsContext(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::ui

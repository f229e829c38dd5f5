/*
 * Reads and changes view geometry, walks the responder and superview chains, and builds layer
 * masks and shadow paths. The edge, size and origin setters share one helper that edits a copy of
 * the frame and writes it back, while the centre setters write the view's centre. The on-screen
 * test joins several pieces: it gets the topmost presented controller, converts the view's bounds
 * into that controller's view and then checks the hidden state up the superview chain.
 */
#include "src/foundation/ui/kxlib/F2UtilsView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "src/foundation/ui/kxlib/F2UtilsViewController.h"

// The origin is the container's midpoint less half the size: a rect 20 wide in a container at x 10
// with width 100 starts at 10 + 50 - 10 = 50. The rect's own origin is ignored, and one larger
// than the container overhangs equally on both sides.
platform::ui::Rect CGRectCentredInRect(const platform::ui::Rect& rect, const platform::ui::Rect& container) {
    return platform::ui::Rect(container.minX() + container.width() / 2 - rect.width() / 2,
                container.minY() + container.height() / 2 - rect.height() / 2, rect.width(), rect.height());
}

namespace F2Utils {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;
using platform::ui::ViewController;

namespace {

// The change works on one snapshot of the frame, so a setter that needs origin and size sees both
// from the same state, and the view gets a single setFrame.
template <class Change>
void f2UtilsViewChangeFrame(View* view, Change change) {
    if (!view) return;
    Rect frame = view->frame();
    change(frame);
    view->setFrame(frame);
}

}  // namespace

double left(const View* view) { return view ? view->frame().origin.x : 0; }
void setLeft(View* view, double value) { f2UtilsViewChangeFrame(view, [&](Rect& f) { f.origin.x = value; }); }
double top(const View* view) { return view ? view->frame().origin.y : 0; }
void setTop(View* view, double value) { f2UtilsViewChangeFrame(view, [&](Rect& f) { f.origin.y = value; }); }
double right(const View* view) { return view ? view->frame().origin.x + view->frame().size.width : 0; }
// The width stays and the view moves: with width 30, a right edge of 100 gives x 70. To change
// both, set the width first, because setWidth keeps x and so shifts the right edge.
void setRight(View* view, double value) {
    f2UtilsViewChangeFrame(view, [&](Rect& f) { f.origin.x = value - f.size.width; });
}
double bottom(const View* view) { return view ? view->frame().origin.y + view->frame().size.height : 0; }
void setBottom(View* view, double value) {
    f2UtilsViewChangeFrame(view, [&](Rect& f) { f.origin.y = value - f.size.height; });
}
double centerX(const View* view) { return view ? view->center().x : 0; }
void setCenterX(View* view, double value) {
    if (view) view->setCenter({value, view->center().y});
}
double centerY(const View* view) { return view ? view->center().y : 0; }
void setCenterY(View* view, double value) {
    if (view) view->setCenter({view->center().x, value});
}
double width(const View* view) { return view ? view->frame().size.width : 0; }
void setWidth(View* view, double value) { f2UtilsViewChangeFrame(view, [&](Rect& f) { f.size.width = value; }); }
double height(const View* view) { return view ? view->frame().size.height : 0; }
void setHeight(View* view, double value) { f2UtilsViewChangeFrame(view, [&](Rect& f) { f.size.height = value; }); }
Point origin(const View* view) { return view ? view->frame().origin : Point{}; }
void setOrigin(View* view, Point value) { f2UtilsViewChangeFrame(view, [&](Rect& f) { f.origin = value; }); }
Size size(const View* view) { return view ? view->frame().size : Size{}; }
void setSize(View* view, Size value) { f2UtilsViewChangeFrame(view, [&](Rect& f) { f.size = value; }); }

void setPixelFrame(View* view, const Rect& frame) {
    if (!view) return;
    // Each component is cut by itself, not each edge: x 10.6 with width 20.6 becomes 10 and 20, so
    // the right edge goes from 31.2 to 30.
    view->setFrame(Rect(std::trunc(frame.x()), std::trunc(frame.y()), std::trunc(frame.width()), std::trunc(frame.height())));
}

std::shared_ptr<ViewController> viewController(const View* view) {
    if (!view) return nullptr;
    auto controller = std::dynamic_pointer_cast<ViewController>(view->nextResponder());
    if (!controller || !controller->isViewLoaded() || controller->viewIfLoaded().get() != view) return nullptr;
    return controller;
}

std::shared_ptr<ViewController> parentViewController(const View* view) {
    // Owns the superview that v points to. Without it the pointer returned by superview() would be
    // a temporary, and v could dangle in the next round.
    std::shared_ptr<const View> keep;
    for (const View* v = view; v;) {
        if (auto controller = viewController(v)) return controller;
        keep = v->superview();
        v = keep.get();
    }
    return nullptr;
}

std::shared_ptr<View> superviewOfClass(const View* view, std::string_view className) {
    if (!view) return nullptr;
    // The search starts one level up, so a view that is itself of the class is not its own result.
    for (auto super = view->superview(); super; super = super->superview()) {
        if (super->isKindOf(className)) return super;
    }
    return nullptr;
}

bool isViewOrParentHidden(const View* view) {
    std::shared_ptr<const View> keep;
    for (const View* v = view; v;) {
        // Alphas are looked at one by one and not multiplied: 0.01 on every level still counts as
        // visible.
        if (v->isHidden() || v->alpha() == 0) return true;
        keep = v->superview();
        v = keep.get();
    }
    return false;
}

bool isViewOnScreenAndNotHidden(const View* view) {
    if (!view) return false;
    auto window = view->window();
    if (!window) return false;
    auto root = window->rootViewController();
    if (!root) return false;
    auto top = topPresentedViewController(root);
    auto topView = top ? top->viewIfLoaded() : nullptr;
    if (!topView) return false;
    // Both views must share a tree for the conversion to mean anything.
    if (topView->window() != window) return false;
    // The bounds are in the view's own coordinates, which is what convertRect expects from its
    // receiver. Only overlap with the top view counts; clipping by superviews in between or
    // covering by siblings is not considered.
    Rect converted = view->convertRect(view->bounds(), topView.get());
    return converted.intersects(topView->bounds()) && !isViewOrParentHidden(view);
}

platform::ui::Path roundedCornersPath(const Rect& rect, unsigned corners, Size radii) {
    // Elliptical corners with the given radii, drawn as cubic curves (the circle constant).
    constexpr double k = 0.5522847498;
    // Capping at half a side keeps the two curves on one edge from overlapping: a rect 3 wide with
    // radius 2 uses 1.5, and the arcs meet in the middle.
    double rx = std::min(radii.width, rect.width() / 2);
    double ry = std::min(radii.height, rect.height() / 2);
    double x0 = rect.minX(), y0 = rect.minY(), x1 = rect.maxX(), y1 = rect.maxY();
    platform::ui::Path path;
    bool tl = corners & kRoundedCornerTopLeft, tr = corners & kRoundedCornerTopRight;
    bool bl = corners & kRoundedCornerBottomLeft, br = corners & kRoundedCornerBottomRight;
    // The outline runs from here along the top, right, bottom and left edges. With a rounded
    // top-left corner it starts where that corner's arc ends, so the last curve arrives exactly at
    // this point; with a square one, closePath draws the left edge.
    path.moveTo({tl ? x0 + rx : x0, y0});
    if (tr) {
        path.lineTo({x1 - rx, y0});
        // The control points lie on the two edges, so the curve leaves and arrives along them
        // without a kink. With rx 2 the first one is about 1.1 beyond the start of the arc.
        path.curveTo({x1 - rx + k * rx, y0}, {x1, y0 + ry - k * ry}, {x1, y0 + ry});
    } else {
        path.lineTo({x1, y0});
    }
    if (br) {
        path.lineTo({x1, y1 - ry});
        path.curveTo({x1, y1 - ry + k * ry}, {x1 - rx + k * rx, y1}, {x1 - rx, y1});
    } else {
        path.lineTo({x1, y1});
    }
    if (bl) {
        path.lineTo({x0 + rx, y1});
        path.curveTo({x0 + rx - k * rx, y1}, {x0, y1 - ry + k * ry}, {x0, y1 - ry});
    } else {
        path.lineTo({x0, y1});
    }
    if (tl) {
        path.lineTo({x0, y0 + ry});
        path.curveTo({x0, y0 + ry - k * ry}, {x0 + rx - k * rx, y0}, {x0 + rx, y0});
    }
    path.closePath();
    return path;
}

void setRoundedCorners(View* view, unsigned corners) {
    if (!view) return;
    if (corners >= 9) {
        view->layer()->setMask(nullptr);
        return;
    }
    // The mask is built for this size only. After a resize the view stays clipped to the old
    // outline until this is called again.
    Rect bounds = view->bounds();
    auto mask = platform::ui::Layer::create();
    mask->setFrame(bounds);
    mask->setName("F2RoundedCorners");
    // The path starts at 0, 0 because the mask's frame already carries the origin of the bounds;
    // keeping it here too would shift the outline twice.
    platform::ui::Path path = roundedCornersPath(Rect({0, 0}, bounds.size), corners, {2, 2});
    // The path is captured by value since the callback can run after this function has returned.
    mask->setDrawCallback([path](platform::ui::GraphicsContext& context) {
        context.setFillColor(platform::ui::Color::black());
        context.fill(path);
    });
    view->layer()->setMask(mask);
}

void f2UpdateShadowPathToCurrentBounds(View* view) {
    // A snapshot like the mask: a later change of size needs another call.
    if (view) view->layer()->setShadowPath(view->bounds());
}

}  // namespace F2Utils

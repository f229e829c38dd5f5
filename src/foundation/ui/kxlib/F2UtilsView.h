#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/Geometry.h"
#include "platform/ui/Path.h"

namespace platform::ui {
class View;
class ViewController;
}  // namespace platform::ui

// A rectangle of `rect`'s size centred in `container` (no rounding).
platform::ui::Rect CGRectCentredInRect(const platform::ui::Rect& rect, const platform::ui::Rect& container);

// Additions to views: layout by edges, the controller a view belongs to, whether it is really
// visible, chosen rounded corners and the shadow path. Every reader answers 0 (or null, or false)
// for a null view and every setter does nothing with one. Main thread only.
namespace F2Utils {

// Frame edges and parts; each setter keeps the other components of the frame.
double left(const platform::ui::View* view);
void setLeft(platform::ui::View* view, double value);
double top(const platform::ui::View* view);
void setTop(platform::ui::View* view, double value);
// origin x + width; setting moves the origin so that the right edge is at `value`.
double right(const platform::ui::View* view);
void setRight(platform::ui::View* view, double value);
double bottom(const platform::ui::View* view);
void setBottom(platform::ui::View* view, double value);
double centerX(const platform::ui::View* view);
void setCenterX(platform::ui::View* view, double value);
double centerY(const platform::ui::View* view);
void setCenterY(platform::ui::View* view, double value);
double width(const platform::ui::View* view);
void setWidth(platform::ui::View* view, double value);
double height(const platform::ui::View* view);
void setHeight(platform::ui::View* view, double value);
platform::ui::Point origin(const platform::ui::View* view);
void setOrigin(platform::ui::View* view, platform::ui::Point value);
platform::ui::Size size(const platform::ui::View* view);
void setSize(platform::ui::View* view, platform::ui::Size value);

// Sets the frame with x, y, width and height each truncated toward zero.
void setPixelFrame(platform::ui::View* view, const platform::ui::Rect& frame);

// The view's next responder when that is a controller whose loaded view is this very view.
std::shared_ptr<platform::ui::ViewController> viewController(const platform::ui::View* view);
// viewController of this view, else of the nearest superview that has one.
std::shared_ptr<platform::ui::ViewController> parentViewController(const platform::ui::View* view);
// The nearest superview of that class or a subclass (by class name).
std::shared_ptr<platform::ui::View> superviewOfClass(const platform::ui::View* view, std::string_view className);

// Whether this view or a superview is hidden or has an alpha of exactly 0.
bool isViewOrParentHidden(const platform::ui::View* view);
// Whether the view's bounds, converted into the view of the topmost controller presented over its
// window's root controller, meet that view's bounds, and the view is not hidden by itself or a
// superview. False outside a window or without a root controller.
bool isViewOnScreenAndNotHidden(const platform::ui::View* view);

// Corner bits.
constexpr unsigned kRoundedCornerTopLeft = 1;
constexpr unsigned kRoundedCornerTopRight = 2;
constexpr unsigned kRoundedCornerBottomLeft = 4;
constexpr unsigned kRoundedCornerBottomRight = 8;
// The outline of `rect` with the corners of `corners` rounded with the radii.
platform::ui::Path roundedCornersPath(const platform::ui::Rect& rect, unsigned corners, platform::ui::Size radii);
// Below 9: the layer gets a mask of the bounds (as they are now) rounded at the chosen corners
// with 2 × 2 point radii. 9 and more: the layer's mask is removed.
void setRoundedCorners(platform::ui::View* view, unsigned corners);
// The layer's shadow path becomes the current bounds.
void f2UpdateShadowPathToCurrentBounds(platform::ui::View* view);

}  // namespace F2Utils

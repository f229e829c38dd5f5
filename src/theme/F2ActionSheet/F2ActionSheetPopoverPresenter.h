#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class BarButtonItem;
class View;
class ViewController;
}

// A popover showing a tablet action sheet, as its presenter made it.
class F2ActionSheetPopover {
public:
    virtual ~F2ActionSheetPopover() = default;
    // Takes it off the screen without telling `closed`.
    virtual void dismiss(bool animated) = 0;
    virtual bool isPopoverVisible() const = 0;
};

// Where a tablet sheet is shown: a rectangle of a view (zero: the view's bounds), or a bar item.
struct F2ActionSheetAnchor {
    platform::ui::Rect rect;
    std::shared_ptr<platform::ui::View> view;
    std::shared_ptr<platform::ui::BarButtonItem> item;
};

// Shows tablet action sheets in popovers. The shell installs its own popover; until then the
// platform popover serves. `closed` runs when the popover goes without the sheet asking: the
// person's tap outside, and in the shell's popover also another popover taking its place or a
// source gone when the popover should show again.
class F2ActionSheetPopoverPresenter {
public:
    virtual ~F2ActionSheetPopoverPresenter() = default;

    virtual std::shared_ptr<F2ActionSheetPopover> present(const std::shared_ptr<platform::ui::ViewController>& content,
                                                          const F2ActionSheetAnchor& anchor, unsigned permittedArrowDirections, bool animated,
                                                          std::function<void()> closed) = 0;

    // The installed presenter (the platform popover's when none was installed); null goes back to it.
    static std::shared_ptr<F2ActionSheetPopoverPresenter> installed();
    static void install(std::shared_ptr<F2ActionSheetPopoverPresenter> presenter);
};

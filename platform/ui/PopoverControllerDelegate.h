#pragma once

#include <memory>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class PopoverController;
class View;

// What a popover asks and tells. Every method is optional. shouldDismiss and didDismiss concern
// closings by the user (a tap outside the popover) only; a dismissal by code tells nothing.
class PopoverControllerDelegate {
public:
    virtual ~PopoverControllerDelegate() = default;
    virtual bool popoverControllerShouldDismissPopover(PopoverController& popover) {
        (void)popover;
        return true;
    }
    virtual void popoverControllerDidDismissPopover(PopoverController& popover) { (void)popover; }
    // The popover is about to move (the interface turned): the delegate may change the source
    // rectangle and view it will point at.
    virtual void popoverControllerWillRepositionPopover(PopoverController& popover, Rect& rect, std::shared_ptr<View>& view) {
        (void)popover;
        (void)rect;
        (void)view;
    }
};

}  // namespace platform::ui

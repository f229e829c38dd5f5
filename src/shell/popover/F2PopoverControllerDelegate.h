#pragma once

#include <memory>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class View;
}

class F2PopoverController;

// What a popover's caller may answer and hear; every operation is optional.
class F2PopoverControllerDelegate {
public:
    virtual ~F2PopoverControllerDelegate() = default;
    // Whether a tap outside may close the tablet popover.
    virtual bool popoverControllerShouldDismissPopover(F2PopoverController& popover) {
        (void)popover;
        return true;
    }
    // On the phone after every closing; on the tablet after closings by the person.
    virtual void popoverControllerDidDismissPopover(F2PopoverController& popover) { (void)popover; }
    virtual void popoverControllerWillRepositionPopover(F2PopoverController& popover, platform::ui::Rect& rect,
                                                        std::shared_ptr<platform::ui::View>& view) {
        (void)popover;
        (void)rect;
        (void)view;
    }
};

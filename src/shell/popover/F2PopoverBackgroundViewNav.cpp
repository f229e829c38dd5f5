/*
 * After the normal background layout, hides every sibling image view that is exactly
 * kShadingHeight high, and does nothing while there is no superview.
 */
#include "src/shell/popover/F2PopoverBackgroundViewNav.h"

#include "platform/ui/ImageView.h"

void F2PopoverBackgroundViewNav::layoutSubviews() {
    F2PopoverBackgroundView::layoutSubviews();
    auto parent = superview();
    if (!parent) {
        return;
    }
    for (const auto& sibling : parent->subviews()) {
        if (std::dynamic_pointer_cast<platform::ui::ImageView>(sibling) && sibling->frame().height() == kShadingHeight) {
            sibling->setHidden(true);
        }
    }
}

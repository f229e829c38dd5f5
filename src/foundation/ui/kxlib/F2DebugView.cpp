/*
 * Outlines a view by setting its layer's border width and colour, leaving null views alone.
 */
#include "src/foundation/ui/kxlib/F2DebugView.h"

#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace F2Debug {

void setBorderColor(platform::ui::View* view, platform::ui::Color color) {
    if (!view) return;
    view->layer()->setBorderWidth(1);
    view->layer()->setBorderColor(color);
}

}  // namespace F2Debug

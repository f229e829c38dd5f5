/*
 * Fades the support grid out before a turn and in again after it; the calls belong together, since
 * willRotate() alone leaves the grid at alpha 0.
 */
#include "src/info/ui/F2CustomerSupportRotation.h"

#include "src/datagrid/gridview/F2GridView.h"
#include "src/info/ui/F2CustomerSupportView.h"

namespace F2CustomerSupportRotation {

void willRotate(const std::shared_ptr<F2CustomerSupportView>& view, double duration) {
    if (!view) return;
    auto grid = view->gridView();
    // Half the turn's duration, so a 0.4 second turn hides the grid within 0.2 seconds.
    platform::ui::View::animate(duration / 2, [grid] { grid->setAlpha(0); });
}

void didRotate(const std::shared_ptr<F2CustomerSupportView>& view) {
    if (!view) return;
    auto grid = view->gridView();
    platform::ui::View::animate(0.3, [grid] { grid->setAlpha(1); });
    view->reloadView();
}

}  // namespace F2CustomerSupportRotation

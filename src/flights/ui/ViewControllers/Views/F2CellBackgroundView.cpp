/*
 * Builds a plain view whose corner radius and theme colour are set once, at construction;
 * F2FlightTableCell creates it with an empty frame and sizes it during layout.
 */
#include "src/flights/ui/ViewControllers/Views/F2CellBackgroundView.h"

#include "platform/ui/Layer.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

std::shared_ptr<F2CellBackgroundView> F2CellBackgroundView::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2CellBackgroundView>(frame);
}

F2CellBackgroundView::F2CellBackgroundView(const platform::ui::Rect& frame) : View(frame) {
    layer()->setCornerRadius(3);
    setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
}

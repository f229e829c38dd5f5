/*
 * Constructs tooltip views under shared ownership, handing the frame to the base view.
 */
#include "src/tables/G2Grid/G2GridTooltipView.h"

std::shared_ptr<G2GridTooltipView> G2GridTooltipView::create(const platform::ui::Rect& frame) {
    return std::make_shared<G2GridTooltipView>(frame);
}

G2GridTooltipView::G2GridTooltipView(const platform::ui::Rect& frame) : View(frame) {}

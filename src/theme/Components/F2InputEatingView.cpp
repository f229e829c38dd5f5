/*
 * Draws touches to itself and lets them end there: hitTest answers with this view, consulting
 * neither the point nor the subviews, and the touch handlers are empty.
 */
#include "src/theme/Components/F2InputEatingView.h"

std::shared_ptr<platform::ui::View> F2InputEatingView::hitTest(platform::ui::Point point, const platform::ui::Event* event) {
    // Subviews that handle touches themselves (a gesture on the whole overlay) still get them.
    if (isHidden() || !isUserInteractionEnabled()) return nullptr;
    (void)point;
    (void)event;
    // Hiding the view or turning off its interaction is the way to let touches through; a low
    // alpha does not.
    return std::static_pointer_cast<platform::ui::View>(shared_from_this());
}

bool F2InputEatingView::pointInside(platform::ui::Point, const platform::ui::Event*) const { return true; }
void F2InputEatingView::touchesBegan(const platform::ui::TouchSet&, const platform::ui::Event*) {}
void F2InputEatingView::touchesMoved(const platform::ui::TouchSet&, const platform::ui::Event*) {}
void F2InputEatingView::touchesEnded(const platform::ui::TouchSet&, const platform::ui::Event*) {}
void F2InputEatingView::touchesCancelled(const platform::ui::TouchSet&, const platform::ui::Event*) {}

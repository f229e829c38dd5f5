/*
 * Creates the view under shared ownership, with the frame passed to its constructor.
 */
#include "src/shell/bars/F2BarButtonItemNavigatorView.h"

std::shared_ptr<F2BarButtonItemNavigatorView> F2BarButtonItemNavigatorView::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2BarButtonItemNavigatorView>(frame);
}

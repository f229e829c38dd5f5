/*
 * Builds the grid and runs setUp() before handing it out.
 */
#include "src/salesstats/ui/ViewControllers/F2ZI21GridView.h"

std::shared_ptr<F2ZI21GridView> F2ZI21GridView::create(const platform::ui::Rect& frame) {
    auto grid = std::make_shared<F2ZI21GridView>(frame);
    grid->setUp();
    return grid;
}

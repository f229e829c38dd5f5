#pragma once

#include "platform/ui/Geometry.h"

class F2GridView;

// Adopted by a grid header view (a View) to follow its grid.
class F2GridViewInternalStateDelegate {
public:
    virtual ~F2GridViewInternalStateDelegate() = default;
    // At the end of every layout pass, with the grid's bounds.
    virtual void didScrollTo(F2GridView& grid, const platform::ui::Rect& bounds) {
        (void)grid;
        (void)bounds;
    }
    // When a rebuild begins (the content size is still the old one) and after every
    // reloadDataForCells.
    virtual void didReloadDataInGridView(F2GridView& grid) { (void)grid; }
};

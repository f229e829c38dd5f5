#pragma once

#include "src/datagrid/datasources/GridSortOptions.h"

class F2GridSortViewController;

// Hears the outcome of the sort options screen; both optional.
class F2GridSortViewControllerDelegate {
public:
    virtual ~F2GridSortViewControllerDelegate() = default;
    virtual void sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController& screen, GridSortOptions options) {
        (void)screen, (void)options;
    }
    virtual void sortOptionsViewControllerDidCancel(F2GridSortViewController& screen) { (void)screen; }
};

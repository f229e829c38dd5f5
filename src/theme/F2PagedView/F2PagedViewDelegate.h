#pragma once

#include <memory>

#include "platform/ui/Geometry.h"

class F2PagedView;
class F2PagedViewPage;

// Supplies a paged view's pages.
class F2PagedViewDelegate {
public:
    virtual ~F2PagedViewDelegate() = default;
    virtual long numberOfPagesForPagedView(F2PagedView& view) = 0;
    virtual std::shared_ptr<F2PagedViewPage> pageForPagedView(F2PagedView& view, long pageIndex, const platform::ui::Rect& frame) = 0;
    // For a page whose frame changed; the paged view itself never calls it (its pages keep the
    // frames they were made with).
    virtual void pagedViewPageFrameChanged(F2PagedView& view, F2PagedViewPage& page) {
        (void)view;
        (void)page;
    }
};

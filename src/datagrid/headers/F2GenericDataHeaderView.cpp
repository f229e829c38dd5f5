/*
 * Keeps a header's first-column views at the left edge of the visible area by moving them on each
 * didScrollTo. The list of those views is guarded by a mutex and handed out as a copy.
 */
#include "src/datagrid/headers/F2GenericDataHeaderView.h"

#include <algorithm>

std::shared_ptr<F2GenericDataHeaderView> F2GenericDataHeaderView::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2GenericDataHeaderView>(frame);
}

std::vector<std::shared_ptr<platform::ui::View>> F2GenericDataHeaderView::firstColumnHeaders() const {
    std::lock_guard guard(m_firstColumnHeadersMutex);
    return m_firstColumnHeaders;
}

void F2GenericDataHeaderView::setFirstColumnHeaders(std::vector<std::shared_ptr<platform::ui::View>> headers) {
    std::lock_guard guard(m_firstColumnHeadersMutex);
    m_firstColumnHeaders = std::move(headers);
}

void F2GenericDataHeaderView::didScrollTo(F2GridView&, const platform::ui::Rect& bounds) {
    // Scrolling past the left edge gives a negative x, for example -15, which becomes 0 so that
    // the views stay put.
    const double x = std::max(0.0, bounds.x());
    // Iterates over a copy, so the mutex is not held while frames and subview order change.
    for (const auto& view : firstColumnHeaders()) {
        auto frame = view->frame();
        frame.origin.x = x;
        view->setFrame(frame);
        bringSubviewToFront(view.get());
    }
}

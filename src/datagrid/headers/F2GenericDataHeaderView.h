#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/ui/View.h"
#include "src/datagrid/gridview/F2GridViewInternalStateDelegate.h"

// A plain header row made by F2MarketDataHeaderBuilder; its first-column views stay pinned at
// the grid's horizontal scroll position, in front of the others.
class F2GenericDataHeaderView : public platform::ui::View, public F2GridViewInternalStateDelegate {
public:
    static std::shared_ptr<F2GenericDataHeaderView> create(const platform::ui::Rect& frame);
    explicit F2GenericDataHeaderView(const platform::ui::Rect& frame) : View(frame) {}

    std::vector<std::shared_ptr<platform::ui::View>> firstColumnHeaders() const;
    void setFirstColumnHeaders(std::vector<std::shared_ptr<platform::ui::View>> headers);

    void didScrollTo(F2GridView& grid, const platform::ui::Rect& bounds) override;

private:
    mutable std::mutex m_firstColumnHeadersMutex;
    std::vector<std::shared_ptr<platform::ui::View>> m_firstColumnHeaders;
};

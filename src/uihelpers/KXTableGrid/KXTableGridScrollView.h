#pragma once

#include <memory>

#include "platform/ui/ScrollView.h"

class KXTableGrid;

// A scroll view of the table grid that asks its grid to refill the visible rows after each of
// its own layout passes (only the grid's vertical body view has a parent).
class KXTableGridScrollView : public platform::ui::ScrollView {
public:
    static std::shared_ptr<KXTableGridScrollView> create(const platform::ui::Rect& frame = {});
    using ScrollView::ScrollView;

    std::shared_ptr<KXTableGrid> parent() const { return m_parent.lock(); }
    void setParent(std::weak_ptr<KXTableGrid> parent) { m_parent = std::move(parent); }
    void layoutSubviews() override;

private:
    std::weak_ptr<KXTableGrid> m_parent;
};

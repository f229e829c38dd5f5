#include "src/uihelpers/KXTableGrid/KXTableGridScrollView.h"

#include "src/uihelpers/KXTableGrid/KXTableGrid.h"

std::shared_ptr<KXTableGridScrollView> KXTableGridScrollView::create(const platform::ui::Rect& frame) {
    return std::make_shared<KXTableGridScrollView>(frame);
}

void KXTableGridScrollView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // Every vertical scroll step of the body refills its rows.
    if (auto parent = m_parent.lock()) parent->processVisibleRows();
}

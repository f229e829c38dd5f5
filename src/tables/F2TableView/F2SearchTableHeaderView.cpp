#include "src/tables/F2TableView/F2SearchTableHeaderView.h"

std::shared_ptr<platform::ui::View> F2SearchTableHeaderView::hitTest(platform::ui::Point point, const platform::ui::Event* event) {
    if (auto hit = platform::ui::View::hitTest(point, event)) return hit;
    for (const auto& subview : subviews()) {
        if (subview->isHidden() || !subview->frame().contains(point)) continue;
        return subview->hitTest(convertPoint(point, subview.get()), event);
    }
    return nullptr;
}

#include "src/tables/F2TableView/F2TableViewGrouped.h"

std::shared_ptr<F2TableView> F2TableViewGrouped::create(const platform::ui::Rect& frame, platform::ui::TableViewStyle style) {
    return F2TableView::create(frame, style);
}

F2TableViewGrouped::F2TableViewGrouped(const platform::ui::Rect& frame, platform::ui::TableViewStyle style)
    : F2TableView(frame, style) {}

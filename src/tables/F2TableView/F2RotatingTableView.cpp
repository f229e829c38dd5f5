#include "src/tables/F2TableView/F2RotatingTableView.h"

std::shared_ptr<F2RotatingTableView> F2RotatingTableView::create(const platform::ui::Rect& frame, platform::ui::TableViewStyle style) {
    return make<F2RotatingTableView>(frame, style);
}

void F2RotatingTableView::setup() {
    F2TableView::setup();
    orientation = 0;
}

#pragma once

#include "src/tables/F2TableView/F2TableView.h"

// The grouped look of F2TableView: inset cells with position images on wide tables, flat cells
// on narrow ones. `create` with the plain style gives a plain F2TableView.
class F2TableViewGrouped : public F2TableView {
public:
    static std::shared_ptr<F2TableView> create(const platform::ui::Rect& frame = {},
                                               platform::ui::TableViewStyle style = platform::ui::TableViewStyle::Grouped);
    F2TableViewGrouped(const platform::ui::Rect& frame, platform::ui::TableViewStyle style);
};

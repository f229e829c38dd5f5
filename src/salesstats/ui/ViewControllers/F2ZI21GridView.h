#pragma once

#include <memory>

#include "src/datagrid/gridview/F2GridView.h"

// The sales-statistics grid: the data grid as it is.
class F2ZI21GridView : public F2GridView {
public:
    static std::shared_ptr<F2ZI21GridView> create(const platform::ui::Rect& frame);
    using F2GridView::F2GridView;
};

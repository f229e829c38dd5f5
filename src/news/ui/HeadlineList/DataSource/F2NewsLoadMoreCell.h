#pragma once

#include <memory>

#include "src/tables/F2TableViewCells/F2LoadingCell.h"

// The loading row at the end of a headline-list section: a spinner with "Loading...", "Load
// more..." (mode 1) or, in mode 2, "Failed to load headlines" unless the filler sets the error's
// own text.
class F2NewsLoadMoreCell : public F2LoadingCell {
public:
    static const char* reuseIdentifier() { return "F2NewsLoadMoreCell"; }
    static std::shared_ptr<F2NewsLoadMoreCell> loadingCell();
    // The table's kept load-more cell, else a new one.
    static std::shared_ptr<F2NewsLoadMoreCell> loadingCellWithTableView(platform::ui::TableView& tableView);
    using F2LoadingCell::F2LoadingCell;
};

#pragma once

#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

// A row of the alert category list: its text starts 20 points in, 40 for an indented row.
class F2AlertCategoryCell : public F2TableViewCell {
public:
    static std::shared_ptr<F2AlertCategoryCell> cellWithTitle(const std::string& title);
    using F2TableViewCell::F2TableViewCell;
    void layoutSubviews() override;
};

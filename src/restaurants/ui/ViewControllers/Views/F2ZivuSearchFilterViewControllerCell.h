#pragma once

#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

// A value row of the search filter (cuisine, price, radius, meal type): in a grouped table its
// detail text is in the theme's condensed face at 14 points and it leads on with a disclosure
// indicator.
class F2ZivuSearchFilterViewControllerCell : public F2TableViewCell {
public:
    static std::shared_ptr<F2ZivuSearchFilterViewControllerCell> create(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    using F2TableViewCell::F2TableViewCell;

    void setupGrouped() override;
};

#pragma once

#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

// A plain row of the restaurant's details: the inherited set-up, then the text in the theme's
// second grey.
class F2ZivuRestaurantDetailViewCell : public F2TableViewCell {
public:
    static std::shared_ptr<F2ZivuRestaurantDetailViewCell> create(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    using F2TableViewCell::F2TableViewCell;

    void setup() override;
};

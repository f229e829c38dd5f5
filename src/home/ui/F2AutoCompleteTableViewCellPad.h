#pragma once

#include "src/home/ui/F2AutoCompleteTableViewCell.h"

// The tablet's result row: the description on the left in one white line, the keyword right
// aligned in grey at the right edge. Main thread only.
class F2AutoCompleteTableViewCellPad : public F2AutoCompleteTableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "F2AutoCompleteTableViewCellPad";

    static std::shared_ptr<F2AutoCompleteTableViewCellPad> create(std::string reuseIdentifier);
    using F2AutoCompleteTableViewCell::F2AutoCompleteTableViewCell;
    ~F2AutoCompleteTableViewCellPad() override;

    void layoutSubviews() override;

protected:
    // Builds the labels once, when the cell is made.
    void initialize() override;
};

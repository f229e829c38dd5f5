#pragma once

#include "src/tables/F2TableView/F2TableViewCell.h"

class F2DatePicker;

// A row holding a date picker, `datePickerHeight` high whatever the row, starting 10 points above
// the content.
class F2TableViewDatePickerCell : public F2TableViewCell {
public:
    static std::shared_ptr<F2TableViewDatePickerCell> datePickerCell();
    // The same, kept for reuse under `reuseIdentifier` by the table it shows in.
    static std::shared_ptr<F2TableViewDatePickerCell> datePickerCell(std::string reuseIdentifier);
    using F2TableViewCell::F2TableViewCell;

    const std::shared_ptr<F2DatePicker>& datePicker() const { return datePicker_; }
    void layoutSubviews() override;

    int datePickerHeight = 140;

private:
    std::shared_ptr<F2DatePicker> datePicker_;
};

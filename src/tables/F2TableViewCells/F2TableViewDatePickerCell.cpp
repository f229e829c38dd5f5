#include "src/tables/F2TableViewCells/F2TableViewDatePickerCell.h"

#include "src/theme/Components/F2DatePicker.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

std::shared_ptr<F2TableViewDatePickerCell> F2TableViewDatePickerCell::datePickerCell() { return datePickerCell(std::string()); }

std::shared_ptr<F2TableViewDatePickerCell> F2TableViewDatePickerCell::datePickerCell(std::string reuseIdentifier) {
    auto cell = make<F2TableViewDatePickerCell>(platform::ui::TableViewCellStyle::Default, std::move(reuseIdentifier));
    cell->setFrame({0, 0, 320, 45});
    cell->setCellBackgroundColor(UIColorF2Theme::F2white());
    // The white background view stays the row's background; let go of it as the painted view so
    // the grouped look (table colours, position images, inset) leaves the picker's row white.
    cell->setBackgroundImageView(nullptr);
    cell->datePicker_ = F2DatePicker::create();
    cell->datePickerHeight = 140;
    cell->contentView()->addSubview(cell->datePicker_);
    return cell;
}

void F2TableViewDatePickerCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    auto content = contentView();
    content->setBounds(bounds());
    platform::ui::Rect f = datePicker_->frame();
    datePicker_->setFrame({f.x(), content->bounds().y() - 10, f.width(), static_cast<double>(datePickerHeight)});
}

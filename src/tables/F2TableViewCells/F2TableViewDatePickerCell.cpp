#include "src/tables/F2TableViewCells/F2TableViewDatePickerCell.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Screen.h"
#include "src/theme/Components/F2DatePicker.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

std::shared_ptr<F2TableViewDatePickerCell> F2TableViewDatePickerCell::datePickerCell() {
    auto cell = make<F2TableViewDatePickerCell>(platform::ui::TableViewCellStyle::Default, {});
    cell->setFrame({0, 0, 320, 45});
    cell->setCellBackgroundColor(UIColorF2Theme::F2white());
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
    // The picker keeps its own width; centred, it stays inside the inset background of a wide
    // grouped table instead of hanging off the cell's left edge (a phone-wide cell is unchanged).
    const double scale = platform::ui::Screen::main().scale();
    const double x = std::round(std::max(0.0, (content->bounds().width() - f.width()) / 2) * scale) / scale;
    datePicker_->setFrame({content->bounds().x() + x, content->bounds().y() - 10, f.width(), static_cast<double>(datePickerHeight)});
}

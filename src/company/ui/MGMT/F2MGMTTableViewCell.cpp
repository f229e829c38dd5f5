#include "src/company/ui/MGMT/F2MGMTTableViewCell.h"

#include <algorithm>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

namespace {

// Photo square at the left, texts beside it, stacked from the top margin.
void layOutRow(TableViewCell& cell, double photoSide, const std::shared_ptr<Label>& extra) {
    const Rect bounds = cell.contentView()->bounds();
    const double margin = (bounds.height() - photoSide) / 2;
    if (auto image = cell.imageView()) image->setFrame({10, margin, photoSide, photoSide});
    const double left = 10 + photoSide + 10;
    const double width = std::max(0.0, bounds.width() - left - 10);
    double y = margin;
    for (const auto& label : {cell.textLabel(), cell.detailTextLabel(), extra}) {
        if (!label) continue;
        label->sizeToFit();
        const double height = label->frame().height();
        label->setFrame({left, y, width, height});
        y += height + 2;
    }
}

}  // namespace

std::shared_ptr<F2MGMTTableViewCell> F2MGMTTableViewCell::create(const std::string& reuseIdentifier) {
    return make<F2MGMTTableViewCell>(TableViewCellStyle::Subtitle, reuseIdentifier);
}

void F2MGMTTableViewCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    layOutRow(*this, 44, nullptr);
}

std::shared_ptr<F2MGMTTableViewCellPad> F2MGMTTableViewCellPad::create(const std::string& reuseIdentifier) {
    return make<F2MGMTTableViewCellPad>(TableViewCellStyle::Subtitle, reuseIdentifier);
}

void F2MGMTTableViewCellPad::initialize() {
    F2TableViewCell::initialize();
    dateLabel_ = Label::create();
    dateLabel_->setFont(Font::systemFont(12));
    dateLabel_->setTextColor(UIColorF2Theme::F2gray2());
    dateLabel_->setBackgroundColor(Color::clear());
    contentView()->addSubview(dateLabel_);
}

void F2MGMTTableViewCellPad::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    layOutRow(*this, 60, dateLabel_);
}

std::shared_ptr<F2MGMTTableViewCellWidget> F2MGMTTableViewCellWidget::create(const std::string& reuseIdentifier) {
    return make<F2MGMTTableViewCellWidget>(TableViewCellStyle::Subtitle, reuseIdentifier);
}

/*
 * Hosts one replaceable view in a table cell: setView swaps the subview and requests layout, and
 * layoutSubviews then stretches it over the content view.
 */
#include "src/quote/ui/Cells/DisplayCell.h"

std::shared_ptr<DisplayCell> DisplayCell::create(const platform::ui::Rect& frame, std::string reuseIdentifier) {
    auto cell = std::make_shared<DisplayCell>(platform::ui::TableViewCellStyle::Default, std::move(reuseIdentifier));
    cell->setFrame(frame);
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    return cell;
}

DisplayCell::DisplayCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

void DisplayCell::setView(const std::shared_ptr<platform::ui::View>& view) {
    // Setting the same view again skips the removal; null just empties the cell.
    if (view_ && view_ != view) view_->removeFromSuperview();
    view_ = view;
    if (view_) contentView()->addSubview(view_);
    setNeedsLayout();
}

void DisplayCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // Bounds, not frame, because the hosted view is positioned in the content view's own
    // coordinates.
    if (view_) view_->setFrame(contentView()->bounds());
}

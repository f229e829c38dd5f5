/*
 * Adds an icon at the left edge of a switch row. Setting an image replaces the icon's view and
 * asks for layout, which first runs the switch row's arrangement and then moves the title aside.
 */
#include "src/tables/F2TableViewCells/F2TableViewCellSwitchWithIcon.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

std::shared_ptr<F2TableViewCellSwitchWithIcon> F2TableViewCellSwitchWithIcon::create() {
    auto cell = make<F2TableViewCellSwitchWithIcon>(platform::ui::TableViewCellStyle::Default, {});
    cell->textLabel()->setAdjustsFontSizeToFitWidth(true);
    return cell;
}

void F2TableViewCellSwitchWithIcon::setIconImage(std::shared_ptr<platform::ui::Image> image) {
    // Compares pointers, so setting the same image again, or null on a fresh cell, does no work.
    if (image == iconImage_) return;
    iconImage_ = std::move(image);
    if (iconImageView_) iconImageView_->removeFromSuperview();
    iconImageView_ = platform::ui::ImageView::create(iconImage_);
    iconImageView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleRightMargin | platform::ui::AutoresizingMask::FlexibleTopMargin |
                                        platform::ui::AutoresizingMask::FlexibleBottomMargin);
    contentView()->addSubview(iconImageView_);
    setNeedsLayout();
}

void F2TableViewCellSwitchWithIcon::layoutSubviews() {
    F2TableViewCellSwitch::layoutSubviews();
    // After an image is replaced by null the title keeps the switch row's frame.
    if (!iconImage_ || !iconImageView_) return;
    platform::ui::Rect f = iconImageView_->frame();
    iconImageView_->setFrame({0, f.y(), iconImage_->size().width, iconImage_->size().height});
    auto title = textLabel();
    platform::ui::Rect tf = title->frame();
    double width = iconImageView_->frame().width();
    // The title loses the icon's width so as to stay clear of the switch: from x 15 and width 234,
    // an icon 29 wide gives x 29 and width 205.
    title->setFrame({iconImageView_->frame().maxX(), tf.y(), tf.width() - width, tf.height()});
}

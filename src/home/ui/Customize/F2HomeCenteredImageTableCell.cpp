/*
 * Lays out an icon and a label as one centred group, which is recomputed on every layout pass from
 * the sizes the two views need. The base layout runs first and its positions are then overwritten.
 */
#include "src/home/ui/Customize/F2HomeCenteredImageTableCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

using namespace platform::ui;

namespace {
constexpr double kGap = 7;
}

std::shared_ptr<F2HomeCenteredImageTableCell> F2HomeCenteredImageTableCell::create(std::string reuseIdentifier) {
    return make<F2HomeCenteredImageTableCell>(TableViewCellStyle::Default, std::move(reuseIdentifier));
}

void F2HomeCenteredImageTableCell::initialize() {
    F2TableViewCell::initialize();
    if (auto bundle = R2Ezo::bundle()) imageView()->setImage(bundle->imageNamed("global_ic_add_blue.png"));
}

void F2HomeCenteredImageTableCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    auto image = imageView();
    auto label = textLabel();
    image->sizeToFit();
    label->sizeToFit();
    const Rect content = contentView()->bounds();
    const double imageWidth = image->frame().width();
    // Casts to `long` drop fractions to keep the group on whole points. With a content view of 320
    // by 44, an image 24 wide and a label 60 wide, the group is 91, `left` is 114 (from 114.5),
    // `middle` is 22 and the label starts at 114 + 24 + 7 = 145.
    const auto group = static_cast<long>(imageWidth + label->frame().width() + kGap);
    const auto left = static_cast<long>((content.width() - static_cast<double>(group)) / 2);
    const double middle = static_cast<double>(static_cast<long>(content.height()) / 2);
    Rect imageFrame = image->frame();
    imageFrame.origin.x = static_cast<double>(left);
    image->setFrame(imageFrame);
    image->setCenter({image->center().x, middle});
    Rect labelFrame = label->frame();
    labelFrame.origin.x = static_cast<double>(left) + imageWidth + kGap;
    label->setFrame(labelFrame);
    label->setCenter({label->center().x, middle + 0.5});
}

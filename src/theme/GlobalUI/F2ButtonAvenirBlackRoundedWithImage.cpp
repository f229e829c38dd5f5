/*
 * Places the image over the title through edge insets, worked out anew from the measured sizes at
 * each layout pass.
 */
#include "src/theme/GlobalUI/F2ButtonAvenirBlackRoundedWithImage.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

std::shared_ptr<F2ButtonAvenirBlackRoundedWithImage> F2ButtonAvenirBlackRoundedWithImage::create(const platform::ui::Rect& frame) {
    auto button = std::make_shared<F2ButtonAvenirBlackRoundedWithImage>(frame);
    button->updateContent();
    return button;
}

void F2ButtonAvenirBlackRoundedWithImage::layoutSubviews() {
    F2ButtonAvenirBlackRounded::layoutSubviews();
    double width = bounds().size.width;
    platform::ui::Size image = imageView() ? imageView()->frame().size : platform::ui::Size{};
    double titleWidth = titleLabel()->frame().size.width;
    // With a width of 100, a 24 × 24 image and a title 40 wide, the image gets left inset 38, and
    // the title gets top 27.5 and left 30 - 24 = 6.
    platform::ui::EdgeInsets imageInsets{7, (width - image.width) / 2, 0, 0};
    platform::ui::EdgeInsets titleInsets{image.height + 3.5, (width - titleWidth) / 2 - image.width, 0, 0};
    // Setting the insets lays the button out again; only when they change, so this ends.
    if (imageEdgeInsets() != imageInsets) setImageEdgeInsets(imageInsets);
    if (titleEdgeInsets() != titleInsets) setTitleEdgeInsets(titleInsets);
}

/*
 * Puts an image view over the cell's content and swaps in a tinted copy of the image while the
 * cell is highlighted.
 */
#include "src/datagrid/gridview/F2GridViewImageCell.h"

#include "platform/ui/ImageView.h"
#include "src/theme/Categories/UIImageF2Utils.h"

void F2GridViewImageCell::setUp() {
    F2GridViewCell::setUp();
    imageView_ = platform::ui::ImageView::create(contentView()->bounds());
    imageView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                    platform::ui::AutoresizingMask::FlexibleHeight);
    contentView()->addSubview(imageView_);
    prepareForReuse();
}

void F2GridViewImageCell::setHighlighted(bool highlighted, bool animated) {
    if (imageView_) {
        // The tint is made on the first highlight that finds an image and is kept until the
        // highlighted image is cleared. A highlighted image set beforehand is left as it is.
        if (highlighted && highlightedOverlayColor_ && !imageView_->highlightedImage() && imageView_->image()) {
            imageView_->setHighlightedImage(
                UIImageF2Utils::imageWithOverlayColor(imageView_->image(), *highlightedOverlayColor_));
        }
        imageView_->setHighlighted(highlighted);
    }
    F2GridViewCell::setHighlighted(highlighted, animated);
}

void F2GridViewImageCell::prepareForReuse() {
    F2GridViewCell::prepareForReuse();
    // The image view exists only once setUp has made it, so a reset before that point touches just
    // the colour.
    if (imageView_) {
        imageView_->setImage(nullptr);
        imageView_->setHighlightedImage(nullptr);
    }
    highlightedOverlayColor_ = platform::ui::Color::black();
}

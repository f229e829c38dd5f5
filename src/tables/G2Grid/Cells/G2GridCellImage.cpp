/*
 * Maps a short text code to a bundled picture and shows it centred in a grid cell. Setup picks the
 * normal picture, while the tinted one for the highlighted state is made only when a highlight
 * first needs it. Reuse drops both pictures and puts the overlay colour back to black, so a
 * recycled cell starts as a new one does.
 */
#include "src/tables/G2Grid/Cells/G2GridCellImage.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/theme/Categories/UIImageF2Utils.h"

using platform::ui::AutoresizingMask;

G2GridCellImage::G2GridCellImage(const platform::ui::Rect& frame) : G2GridCell(frame) {
    imageView_ = platform::ui::ImageView::create(bounds());
    imageView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    imageView_->setContentMode(platform::ui::ContentMode::Center);
    contentView()->addSubview(imageView_);
    // Must come after the image view is created, because the reset writes to it.
    reinitializeCell();
}

G2GridCellImage::~G2GridCellImage() = default;

bool G2GridCellImage::cellCanHandleDataModel(const G2GridCellDataModel& data) {
    // The type alone does not decide: news-heat cells also take type 9, and the text prefix tells
    // the two apart.
    return data.type == 9 && data.stringValue.starts_with("CMI_");
}

std::string G2GridCellImage::imageNameForText(std::string_view text) {
    if (text == "CMI_1") return "CMI_icon_1.png";
    if (text == "CMI_2") return "CMI_icon_2.png";
    if (text == "CMI_3") return "CMI_icon_3.png";
    if (text == "CMI_4") return "CMI_icon_4.png";
    if (text == "CMI_5") return "CMI_icon_full.png";
    return "CMI_icon_empty.png";
}

std::shared_ptr<platform::ui::Image> G2GridCellImage::imageForMarketDataGridCellWithText(std::string_view text) {
    return platform::ui::Image::named(imageNameForText(text));
}

void G2GridCellImage::setupWithDataModel(const std::shared_ptr<G2GridCellDataModel>& data, std::uint32_t column,
                                         const platform::ui::IndexPath& row) {
    (void)column;
    (void)row;
    setDataModel(data);
    // Null data leaves the current picture in place; clearing it is left to reinitializeCell.
    if (data) imageView_->setImage(imageForMarketDataGridCellWithText(data->stringValue));
}

void G2GridCellImage::setHighlighted(bool highlighted) {
    G2GridCell::setHighlighted(highlighted);
    // The tinted copy is kept in the image view, so later highlights reuse it until
    // reinitializeCell clears it. Without an overlay colour or a picture no copy is made.
    if (highlighted && highlightedOverlayColor_ && !imageView_->highlightedImage() && imageView_->image()) {
        imageView_->setHighlightedImage(UIImageF2Utils::imageWithOverlayColor(imageView_->image(), *highlightedOverlayColor_));
    }
    imageView_->setHighlighted(highlighted);
}

void G2GridCellImage::reinitializeCell() {
    imageView_->setImage(nullptr);
    imageView_->setHighlightedImage(nullptr);
    highlightedOverlayColor_ = platform::ui::Color::black();
}

void G2GridCellImage::prepareForReuse() {
    G2GridCell::prepareForReuse();
    reinitializeCell();
}

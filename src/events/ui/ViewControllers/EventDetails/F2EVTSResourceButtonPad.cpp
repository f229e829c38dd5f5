/*
 * Puts an icon view of its own above the caption of a button. create builds the whole button, and
 * setHighlighted passes the button's pressed state on to the icon, so both change together. The
 * caption is placed by the button's own layout, and layoutSubviews then sizes and places the icon
 * from the current bounds.
 */
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSResourceButtonPad.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;
namespace U = F2Utils;

std::shared_ptr<F2EVTSResourceButtonPad> F2EVTSResourceButtonPad::create(std::shared_ptr<Image> image, std::shared_ptr<Image> highlightedImage,
                                                                        const std::string& caption) {
    auto button = std::make_shared<F2EVTSResourceButtonPad>(ButtonType::Custom);
    button->iconView_ = ImageView::create(std::move(image));
    button->iconView_->setHighlightedImage(std::move(highlightedImage));
    button->addSubview(button->iconView_);
    button->setTitle(caption, ControlState::Normal);
    if (auto font = UIFontF2Theme::F2avenirBlack(13)) button->titleLabel()->setFont(*font);
    button->setBackgroundColor(UIColorF2Theme::colorWithHex(0x454545));
    button->setTitleColor(UIColorF2Theme::colorWithHex(0x313131), ControlState::Highlighted);
    // Set once: each of these asks for another layout, so set in a layout pass they never settle.
    button->setContentVerticalAlignment(ControlContentVerticalAlignment::Bottom);
    // The bottom inset lifts the caption 10 points off the tile's lower edge.
    button->setTitleEdgeInsets(EdgeInsets{0, 0, 10, 0});
    return button;
}

void F2EVTSResourceButtonPad::setHighlighted(bool highlighted) {
    Button::setHighlighted(highlighted);
    // The icon exists once create has assigned it, so a highlight that arrives earlier changes the
    // button alone.
    if (iconView_) iconView_->setHighlighted(highlighted);
}

void F2EVTSResourceButtonPad::layoutSubviews() {
    Button::layoutSubviews();
    // The icon scales with the tile. At 115 by 100, the size F2EVTSResourcesCellPad gives, the
    // side is about 58.8: the icon runs from 10 to 68.8 and is centred at 57.5, which leaves the
    // lower part to the caption.
    const double side = bounds().height() / 1.7;
    U::setSize(iconView_.get(), Size{side, side});
    U::setCenterX(iconView_.get(), bounds().width() / 2);
    U::setTop(iconView_.get(), 10);
}

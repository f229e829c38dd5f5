/*
 * Draws a text label with a drop-down image to its right and switches both to their highlighted
 * look together. The selected and highlighted setters pass through one style method, so the
 * children follow whichever setter ran last. Sizing and layout share the same insets and 10-point
 * gap, and both first fit the children to their content, so a change to one calculation must be
 * matched in the other.
 */
#include "src/events/ui/ViewControllers/EventList/Filter/F2EVTSEventTypeButton.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;
namespace U = F2Utils;

// Creates no children; create() adds the label and the image that sizing and layout depend on.
F2EVTSEventTypeButton::F2EVTSEventTypeButton(const Rect& frame) : Control(frame) {}

std::shared_ptr<F2EVTSEventTypeButton> F2EVTSEventTypeButton::create(const Rect& frame) {
    auto button = std::make_shared<F2EVTSEventTypeButton>(frame);
    button->typeLabel_ = F2LabelAvenirHeavy::create();
    button->typeLabel_->setTextColor(UIColorF2Theme::F2white());
    button->typeLabel_->setHighlightedTextColor(UIColorF2Theme::F2gray2());
    button->typeLabel_->setBackgroundColor(UIColorF2Theme::F2textViewBackgroundColor());
    // The label keeps its own default font if this one cannot be obtained.
    if (auto font = UIFontF2Theme::F2avenirHeavy(14)) button->typeLabel_->setFont(*font);
    button->typeLabel_->setText("Filter");
    button->iconImage_ = ImageView::create(Image::named("global_btn_combobox_down"));
    // The grey look comes from a second image, so highlighting the image view swaps pictures
    // instead of tinting.
    button->iconImage_->setHighlightedImage(Image::named("global_btn_combobox_down_disabled"));
    button->addSubview(button->typeLabel_);
    button->addSubview(button->iconImage_);
    return button;
}

void F2EVTSEventTypeButton::setSelected(bool selected) {
    // The base class records the state first; the style call then carries it over to the children,
    // which have highlighted flags of their own.
    Control::setSelected(selected);
    setSelectedStyle(selected);
}

void F2EVTSEventTypeButton::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    setSelectedStyle(highlighted);
}

// Touches only the children's look and not the control's own state. The null checks let it run
// before the children exist.
void F2EVTSEventTypeButton::setSelectedStyle(bool selected) {
    if (typeLabel_) typeLabel_->setHighlighted(selected);
    if (iconImage_) iconImage_->setHighlighted(selected);
}

void F2EVTSEventTypeButton::sizeToFit() {
    typeLabel_->sizeToFit();
    iconImage_->sizeToFit();
    const auto& e = edgeInsets_;
    // With insets of 8 left and right, a 40-point label and a 12-point image, the width is 8 + 40
    // + 8 + 10 + 12 = 78. The height uses the taller child, so neither is clipped.
    U::setSize(this, Size{e.left + U::width(typeLabel_.get()) + e.right + 10 + U::width(iconImage_.get()),
                          std::max(U::height(typeLabel_.get()), U::height(iconImage_.get())) + e.top + e.bottom});
}

void F2EVTSEventTypeButton::layoutSubviews() {
    Control::layoutSubviews();
    // Both are fitted again here because the positions below are derived from their current
    // widths, which change with the text or font.
    typeLabel_->sizeToFit();
    iconImage_->sizeToFit();
    U::setLeft(typeLabel_.get(), edgeInsets_.left);
    U::setCenterY(typeLabel_.get(), bounds().height() / 2);
    // Placed from the label's right edge: a label at 8 that is 40 wide ends at 48, so the image
    // starts at 58. The right inset is simply the room left after it.
    U::setLeft(iconImage_.get(), U::right(typeLabel_.get()) + 10);
    U::setCenterY(iconImage_.get(), U::centerY(typeLabel_.get()));
}

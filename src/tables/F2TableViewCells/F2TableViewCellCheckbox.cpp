/*
 * Keeps a row's checkbox picture and its accessory in step with the on and disabled flags. Each
 * flag setter stores its value and then refreshes whatever depends on it. The accessory is also
 * brought into line when it is replaced and at each layout.
 */
#include "src/tables/F2TableViewCells/F2TableViewCellCheckbox.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "src/theme/GlobalUI/F2BlockButton.h"

std::shared_ptr<F2TableViewCellCheckbox> F2TableViewCellCheckbox::create(platform::ui::TableViewCellStyle style) {
    return make<F2TableViewCellCheckbox>(style, {});
}

std::shared_ptr<F2TableViewCellCheckbox> F2TableViewCellCheckbox::create(platform::ui::TableViewCellStyle style,
                                                                         std::string reuseIdentifier) {
    return make<F2TableViewCellCheckbox>(style, std::move(reuseIdentifier));
}

void F2TableViewCellCheckbox::initialize() {
    F2TableViewCell::initialize();
    // The first call also loads the unchecked pictures, so the row has its checkbox before an
    // owner sets anything.
    setOn(false);
    setDisableAccessoryWhenOff(true);
}

void F2TableViewCellCheckbox::setOn(bool on) {
    on_ = on;
    updateAcessoryView();
    updateAccessoryViewState();
}

void F2TableViewCellCheckbox::setDisabled(bool disabled) {
    disabled_ = disabled;
    updateAcessoryView();
    updateAccessoryViewState();
}

void F2TableViewCellCheckbox::setDisableAccessoryWhenOff(bool disable) {
    disableAccessoryWhenOff_ = disable;
    updateAccessoryViewState();
}

void F2TableViewCellCheckbox::setAccessoryView(std::shared_ptr<platform::ui::View> view) {
    // The base call comes first because the update reads the accessory back through
    // accessoryView().
    F2TableViewCell::setAccessoryView(std::move(view));
    updateAccessoryViewState();
}

void F2TableViewCellCheckbox::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    updateAccessoryViewState();
}

void F2TableViewCellCheckbox::updateAcessoryView() {
    const char* image = "global_checkbox.png";
    const char* highlighted = "global_checkbox_highlighted.png";
    // The disabled flag changes the picture only while checked; the same image then serves both
    // states, so highlighting shows no difference.
    if (on_ && disabled_) {
        image = highlighted = "global_checkbox_filled_disabled";
    } else if (on_) {
        image = "global_checkbox_filled.png";
        highlighted = "global_checkbox_filled_highlighted.png";
    }
    imageView()->setImage(platform::ui::Image::named(image));
    imageView()->setHighlightedImage(platform::ui::Image::named(highlighted));
}

void F2TableViewCellCheckbox::updateAccessoryViewState() {
    // With the flag off the accessory's enabled state is left alone.
    if (!disableAccessoryWhenOff_) return;
    const auto& accessory = accessoryView();
    if (auto control = std::dynamic_pointer_cast<platform::ui::Control>(accessory)) {
        control->setEnabled(on_);
    } else if (auto block = std::dynamic_pointer_cast<F2BlockButton>(accessory)) {
        block->button()->setEnabled(on_);
    }
}

/*
 * Assembles a custom button from a title, an action and two background images, one normal and one
 * highlighted. Both images go through the same cap calculation, so they stretch alike when the
 * button is resized. The overload taking names loads the images and hands everything to the first
 * one.
 */
#include "src/uihelpers/KXCustomTable/KXButtonUtils.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace platform::ui;

namespace {

// Caps as a stretchable image understands them: the left (top) cap stays, one column (row)
// after it stretches, the rest stays; a cap of 0 stretches that whole direction.
std::shared_ptr<Image> stretchable(const std::shared_ptr<Image>& image, int left, int top) {
    // A null image is passed on as null, so a button can be made without a background for either
    // state.
    if (!image) return nullptr;
    const Size size = image->size();
    EdgeInsets caps;
    if (left > 0) {
        caps.left = left;
        // What remains after the left cap and one stretching column becomes the right cap: an
        // image 30 wide with a left cap of 12 gets 17. A cap as wide as the image or wider would
        // make this negative, hence the lower bound of 0.
        caps.right = std::max(0.0, size.width - left - 1);
    }
    if (top > 0) {
        caps.top = top;
        caps.bottom = std::max(0.0, size.height - top - 1);
    }
    return image->stretchable(caps);
}

}  // namespace

std::shared_ptr<Button> KXButtonUtils::createButtonWithTitle(const std::string& title, Action action, const Rect& frame,
                                                             const std::shared_ptr<Image>& image,
                                                             const std::shared_ptr<Image>& imagePressed, int leftCapWidth,
                                                             int topCapHeight, Color titleColor) {
    auto button = Button::create(ButtonType::Custom, frame);
    button->setContentVerticalAlignment(ControlContentVerticalAlignment::Center);
    button->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Center);
    button->setTitle(title, ControlState::Normal);
    button->setTitleColor(titleColor, ControlState::Normal);
    button->setBackgroundImage(stretchable(image, leftCapWidth, topCapHeight), ControlState::Normal);
    button->setBackgroundImage(stretchable(imagePressed, leftCapWidth, topCapHeight), ControlState::Highlighted);
    // Calling an empty std::function throws, so without an action no handler is registered.
    if (action) {
        // The button owns the action from here on, so anything the action holds strongly lives as
        // long as the button. The cast is valid because the handler is registered on this button
        // alone.
        button->addAction(ControlEvents::TouchUpInside, [action = std::move(action)](Control& control, const Event*) {
            action(static_cast<Button&>(control));
        });
    }
    button->setBackgroundColor(Color::clear());
    return button;
}

std::shared_ptr<Button> KXButtonUtils::createButtonWithTitle(const std::string& title, Action action, const Rect& frame,
                                                             const std::string& unpressedImageNamed,
                                                             const std::string& pressedImageNamed, int leftCapWidth,
                                                             int topCapHeight, Color titleColor) {
    return createButtonWithTitle(title, std::move(action), frame, Image::named(unpressedImageNamed),
                                 Image::named(pressedImageNamed), leftCapWidth, topCapHeight, titleColor);
}

/*
 * Wraps a button as the custom view of a back item and turns its taps into the item's action. The
 * system version decides between a stretchable image button, sized by setTitle, and F2BackButton,
 * which arrives with title and size already set. createWithButton does the wiring for both.
 */
#include "src/shell/bars/F2BarButtonItemBack.h"

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/bars/F2BackButton.h"
#include "src/shell/bars/UIImageF2UtilsCropped.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

namespace {

constexpr double kOlderImageHeight = 32;
constexpr double kOlderLeftCap = 17;

std::shared_ptr<platform::ui::Image> olderBackground(std::string_view name) {
    auto bundle = R2Ezo::bundle();
    auto image = bundle ? bundle->imageNamed(name) : nullptr;
    if (!image) {
        return nullptr;
    }
    // Cropped to 32 high, the height setTitle gives the button, so only the width has to stretch.
    // For an image 40 wide the caps are 17 and 22, which leaves one column to stretch.
    auto cropped = croppedImageWithSize(*image, {image->size().width, kOlderImageHeight});
    return cropped->stretchable({0, kOlderLeftCap, 0, cropped->size().width - kOlderLeftCap - 1});
}

}  // namespace

std::shared_ptr<F2BarButtonItemBack> F2BarButtonItemBack::backItemWithTitle(const std::optional<std::string>& title, Action action) {
    std::shared_ptr<F2BarButtonItemBack> item;
    if (F2DeviceSystemMajorVersion() < 7) {
        item = createWithButton(iOS6BackButton());
        // Needed even for an empty title, as this call gives the older button its frame.
        item->setTitle(title.value_or(std::string{}));
    } else {
        item = createWithButton(F2BackButton::buttonWithTitle(title));
    }
    item->setAction(std::move(action));
    return item;
}

// The button must not be null, since title and setTitle use it unchecked.
std::shared_ptr<F2BarButtonItemBack> F2BarButtonItemBack::createWithButton(std::shared_ptr<platform::ui::Button> button) {
    auto item = std::make_shared<F2BarButtonItemBack>();
    item->button_ = std::move(button);
    item->setCustomView(item->button_);
    // The item owns the button and the button owns this handler, so a strong pointer would keep
    // both alive for good.
    std::weak_ptr<F2BarButtonItemBack> weak = item;
    item->button_->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) {
            self->didPressButton();
        }
    });
    return item;
}

std::shared_ptr<platform::ui::Button> F2BarButtonItemBack::iOS6BackButton() {
    auto button = platform::ui::Button::create(platform::ui::ButtonType::Custom);
    button->setBackgroundImage(olderBackground("global_barbtn_back.png"), platform::ui::ControlState::Normal);
    button->setBackgroundImage(olderBackground("global_barbtn_back_pressed.png"), platform::ui::ControlState::Highlighted);
    button->setBackgroundImage(olderBackground("global_barbtn_back_disabled.png"), platform::ui::ControlState::Disabled);
    button->titleLabel()->setFont(platform::ui::Font::boldSystemFont(12));
    button->setTitleShadowColor(platform::ui::Color::black().withAlpha(0.3), platform::ui::ControlState::Normal);
    button->titleLabel()->setShadowOffset({0, -1});
    return button;
}

void F2BarButtonItemBack::setTitle(const std::string& title) {
    // An F2BackButton built without a theme has no attributes and takes the older path below,
    // which resizes it.
    if (auto styled = std::dynamic_pointer_cast<F2BackButton>(button_); styled && styled->titleAttributes()) {
        // A styled title keeps its look and the button keeps its size.
        styled->setStyledTitle(title);
        return;
    }
    button_->setTitle(title, platform::ui::ControlState::Normal);
    // A fitted width of 60 gives a button 81 wide; the title insets use 14 of the extra 21 points
    // on the left and 5 on the right.
    const double width = button_->sizeThatFits({320, 44}).width + kOlderExtraWidth;
    button_->setFrame({0, 0, width, kOlderHeight});
    button_->setTitleEdgeInsets({0, 14, 0, 5});
}

std::string F2BarButtonItemBack::title() const { return button_->titleLabel()->text(); }

void F2BarButtonItemBack::didPressButton() { performAction(); }

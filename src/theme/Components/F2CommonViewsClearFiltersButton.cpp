/*
 * Nests one stock button in a plain container and hands back only the container, so the caller
 * places and sizes a single view.
 */
#include "src/theme/Components/F2CommonViewsClearFiltersButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

std::shared_ptr<platform::ui::View> F2CommonViewsClearFiltersButton::darkRedRoundedButtonContainerWithSize(platform::ui::Size size,
                                                                                                          std::function<void()> action) {
    auto container = platform::ui::View::create({{0, 0}, size});
    container->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    // For a width of 320 the button spans x 10 to 310. Its height is 44 whatever size.height says,
    // in step with defaultHeight().
    auto button = platform::ui::Button::create(platform::ui::ButtonType::Custom, {10, 0, size.width - 20, 44});
    auto bundle = R2Ezo::bundle();
    // With no bundle or no picture the background stays null and the button has only its title.
    auto background = bundle ? bundle->imageNamed("global_rounded_red_button_10_normal.png") : nullptr;
    // The 6-point insets keep the rounded corners undistorted as the button widens.
    button->setBackgroundImage(background ? background->stretchable({6, 6, 6, 6}) : nullptr, platform::ui::ControlState::Normal);
    button->setTitle("Clear Filters", platform::ui::ControlState::Normal);
    button->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    button->addAction(platform::ui::ControlEvents::TouchUpInside, [action = std::move(action)](platform::ui::Control&, const platform::ui::Event*) {
        if (action) action();
    });
    container->addSubview(button);
    return container;
}

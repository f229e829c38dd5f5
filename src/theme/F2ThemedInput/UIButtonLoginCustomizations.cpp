#include "src/theme/F2ThemedInput/UIButtonLoginCustomizations.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

std::shared_ptr<platform::ui::Button> UIButtonLoginCustomizations::createInputClearButtonWithTarget(std::function<void()> action) {
    auto button = platform::ui::Button::create(platform::ui::ButtonType::Custom, {0, 0, 40, 40});
    if (auto bundle = R2Ezo::bundle()) button->setImage(bundle->imageNamed("login_input_btn_clear.png"), platform::ui::ControlState::Normal);
    button->setAccessibilityLabel("Clear text");
    button->addAction(platform::ui::ControlEvents::TouchUpInside, [action = std::move(action)](platform::ui::Control&, const platform::ui::Event*) {
        if (action) action();
    });
    return button;
}

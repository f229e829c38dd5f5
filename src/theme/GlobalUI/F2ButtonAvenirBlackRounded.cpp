/*
 * Adds rounded backgrounds and a white title to the preset-font button; the base constructor sets
 * the font before setup runs.
 */
#include "src/theme/GlobalUI/F2ButtonAvenirBlackRounded.h"

#include "platform/ui/Image.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

using platform::ui::ControlState;

std::shared_ptr<F2ButtonAvenirBlackRounded> F2ButtonAvenirBlackRounded::create(const platform::ui::Rect& frame) {
    auto button = std::make_shared<F2ButtonAvenirBlackRounded>(frame);
    button->updateContent();
    return button;
}

F2ButtonAvenirBlackRounded::F2ButtonAvenirBlackRounded(const platform::ui::Rect& frame) : F2ButtonAvenirBlack(frame) { setup(); }

void F2ButtonAvenirBlackRounded::setup() {
    auto bundle = R2Ezo::bundle();
    auto resizable = [&](const char* name) -> std::shared_ptr<platform::ui::Image> {
        // A missing bundle and a missing image both end as null, so setup still runs to its end
        // and sets the title colour.
        auto image = bundle ? bundle->imageNamed(name) : nullptr;
        return image ? image->stretchable({8, 8, 8, 8}) : nullptr;
    };
    setBackgroundImage(resizable("rounded_button_8_1_8.png"), ControlState::Normal);
    // The pressed picture belongs to the selected state; setup assigns nothing for a highlighted
    // one.
    setBackgroundImage(resizable("rounded_button_8_1_8_pressed.png"), ControlState::Selected);
    setTitleColor(platform::ui::Color::whiteColor(), ControlState::Normal);
}

/*
 * Makes a custom-type button whose title takes the face from F2avenirHeavyStd, at the size the
 * title font already had.
 */
#include "src/theme/GlobalUI/F2ButtonAvenirHeavy.h"

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2ButtonAvenirHeavy> F2ButtonAvenirHeavy::create(const platform::ui::Rect& frame) {
    auto button = std::make_shared<F2ButtonAvenirHeavy>(frame);
    button->updateContent();
    return button;
}

F2ButtonAvenirHeavy::F2ButtonAvenirHeavy(const platform::ui::Rect& frame) : Button(platform::ui::ButtonType::Custom, frame) {
    applyPresetFont(titleLabel()->font().size);
}

void F2ButtonAvenirHeavy::applyPresetFont(double size) {
    // Only the title font changes here; without a preset, nothing is set.
    if (auto preset = UIFontF2Theme::F2avenirHeavyStd(size)) titleLabel()->setFont(*preset);
}

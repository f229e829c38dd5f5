/*
 * Makes a custom-type button and puts the preset face on its title during construction, keeping
 * the size the title already had.
 */
#include "src/theme/GlobalUI/F2ButtonAvenirBlack.h"

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2ButtonAvenirBlack> F2ButtonAvenirBlack::create(const platform::ui::Rect& frame) {
    auto button = std::make_shared<F2ButtonAvenirBlack>(frame);
    button->updateContent();
    return button;
}

F2ButtonAvenirBlack::F2ButtonAvenirBlack(const platform::ui::Rect& frame) : Button(platform::ui::ButtonType::Custom, frame) {
    applyPresetFont(titleLabel()->font().size);
}

void F2ButtonAvenirBlack::applyPresetFont(double size) {
    // The optional is tested first because dereferencing an empty one is undefined.
    if (auto preset = UIFontF2Theme::F2avenirBlack(size)) titleLabel()->setFont(*preset);
}

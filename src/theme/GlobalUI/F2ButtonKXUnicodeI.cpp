/*
 * Makes a custom-type button whose title takes the face from F2kestrolanUnicodeI, at the title
 * font's existing size.
 */
#include "src/theme/GlobalUI/F2ButtonKXUnicodeI.h"

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2ButtonKXUnicodeI> F2ButtonKXUnicodeI::create(const platform::ui::Rect& frame) {
    auto button = std::make_shared<F2ButtonKXUnicodeI>(frame);
    // A button made by the constructor alone does not get this call from the class.
    button->updateContent();
    return button;
}

F2ButtonKXUnicodeI::F2ButtonKXUnicodeI(const platform::ui::Rect& frame) : Button(platform::ui::ButtonType::Custom, frame) {
    applyPresetFont(titleLabel()->font().size);
}

void F2ButtonKXUnicodeI::applyPresetFont(double size) {
    if (auto preset = UIFontF2Theme::F2kestrolanUnicodeI(size)) titleLabel()->setFont(*preset);
}

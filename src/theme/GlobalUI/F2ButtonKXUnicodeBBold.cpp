/*
 * Makes a custom-type button whose title takes the face from F2kestrolanUnicodeBBold, at the size
 * read from the title's own font.
 */
#include "src/theme/GlobalUI/F2ButtonKXUnicodeBBold.h"

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2ButtonKXUnicodeBBold> F2ButtonKXUnicodeBBold::create(const platform::ui::Rect& frame) {
    auto button = std::make_shared<F2ButtonKXUnicodeBBold>(frame);
    button->updateContent();
    return button;
}

F2ButtonKXUnicodeBBold::F2ButtonKXUnicodeBBold(const platform::ui::Rect& frame) : Button(platform::ui::ButtonType::Custom, frame) {
    // The base constructor has run by now, so the title font can be read for its size.
    applyPresetFont(titleLabel()->font().size);
}

void F2ButtonKXUnicodeBBold::applyPresetFont(double size) {
    if (auto preset = UIFontF2Theme::F2kestrolanUnicodeBBold(size)) titleLabel()->setFont(*preset);
}

/*
 * Sets up a number-pad text field with a fixed frame and look, and remembers a length limit for
 * others to read.
 */
#include "src/people/ui/ViewControllers/Ring/F2RingCustomTieExtensionTextField.h"

#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2RingCustomTieExtensionTextField> F2RingCustomTieExtensionTextField::initWithMaxLength(std::uint32_t max) {
    return std::make_shared<F2RingCustomTieExtensionTextField>(max);
}

// max is stored and not applied here. The frame spans x 85 to 285.
F2RingCustomTieExtensionTextField::F2RingCustomTieExtensionTextField(std::uint32_t max)
    : F2ThemeTextField(platform::ui::Rect{85, 13, 200, 30}), m_max(max) {
    setTextAlignment(platform::ui::TextAlignment::Left);
    if (const auto font = UIFontF2Theme::F2kestrolanUnicodeI(13)) setFont(*font);
    setTextColor(UIColorF2Theme::F2amber());
    setKeyboardType(platform::ui::KeyboardType::NumberPad);
}

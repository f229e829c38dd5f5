#include "src/theme/F2ThemedInput/UITextFieldLoginCustomizations.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

void UITextFieldLoginCustomizations::addClearButton(platform::ui::TextField& field, const std::shared_ptr<platform::ui::Button>& button,
                                                    double rightInset) {
    platform::ui::Size size = button->frame().size;
    platform::ui::Size fieldSize = field.bounds().size;
    button->setFrame({fieldSize.width - size.width - rightInset, fieldSize.height / 2 - size.height / 2, size.width, size.height});
    button->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleLeftMargin | platform::ui::AutoresizingMask::FlexibleTopMargin |
                                platform::ui::AutoresizingMask::FlexibleBottomMargin);
    field.addSubview(button);
}

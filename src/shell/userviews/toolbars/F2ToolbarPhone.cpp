/*
 * Gives the shared bar its phone look by placing the menu button flush right and picking its
 * pictures by system version.
 */
#include "src/shell/userviews/toolbars/F2ToolbarPhone.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

using platform::ui::ControlState;

namespace {

// From system version 7 the picture comes from the R2Ezo bundle, or is null without one; earlier
// versions look it up by name.
std::shared_ptr<platform::ui::Image> menuImage(const std::string& name) {
    if (F2DeviceSystemMajorVersion() >= 7) {
        auto bundle = R2Ezo::bundle();
        return bundle ? bundle->imageNamed(name) : nullptr;
    }
    return platform::ui::Image::named(name);
}

}  // namespace

std::shared_ptr<F2ToolbarPhone> F2ToolbarPhone::toolbar() { return build<F2ToolbarPhone>(); }

void F2ToolbarPhone::setup() {
    F2Toolbar::setup();
    const double width = bounds().width();
    // Needs the button made by the base setup; in a bar 320 wide it starts at x = 248.
    m_menuButton->setFrame({width - kMenuButtonWidth, 0, kMenuButtonWidth, kHeight});
    m_menuButton->setBackgroundImage(menuImage("global_toolbar_btn_menu_normal.png"));
    auto pressed = menuImage("global_toolbar_btn_menu_pressed.png");
    m_menuButton->setBackgroundImage(pressed, ControlState::Highlighted);
    m_menuButton->setBackgroundImage(pressed, ControlState::Selected);
}

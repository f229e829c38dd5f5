#include "src/theme/F2ThemedInput/UIBarButtonItemF2Theme.h"

#include <cmath>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

std::shared_ptr<platform::ui::BarButtonItem> UIBarButtonItemF2Theme::F2barButtonItemWithTitle(
    const std::string& title, platform::ui::Size size, const std::shared_ptr<platform::ui::Image>& leftIcon,
    const std::shared_ptr<platform::ui::Image>& backgroundImage, const std::shared_ptr<platform::ui::Image>& pressedBackgroundImage) {
    auto button = platform::ui::Button::create(platform::ui::ButtonType::Custom, {0, 0, size.width, size.height});
    button->setBackgroundImage(backgroundImage, platform::ui::ControlState::Normal);
    button->setBackgroundImage(pressedBackgroundImage, platform::ui::ControlState::Selected);
    button->setTitle(title, platform::ui::ControlState::Normal);
    button->titleLabel()->setFont(platform::ui::Font::boldSystemFont(12));
    if (leftIcon) {
        auto icon = platform::ui::ImageView::create(leftIcon);
        icon->setAlpha(0.7);
        platform::ui::Size iconSize = leftIcon->size();
        icon->setFrame({7, std::floor((size.height - iconSize.height) / 2), iconSize.width, iconSize.height});
        icon->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleRightMargin | platform::ui::AutoresizingMask::FlexibleTopMargin |
                                  platform::ui::AutoresizingMask::FlexibleBottomMargin);
        button->addSubview(icon);
    }
    return platform::ui::BarButtonItem::createWithCustomView(button);
}

std::shared_ptr<platform::ui::Button> UIBarButtonItemF2Theme::F2insideButton(const platform::ui::BarButtonItem& item) {
    return std::dynamic_pointer_cast<platform::ui::Button>(item.customView());
}

void UIBarButtonItemF2Theme::F2setFont(const platform::ui::BarButtonItem& item, const platform::ui::Font& font) {
    if (auto button = F2insideButton(item)) button->titleLabel()->setFont(font);
}

void UIBarButtonItemF2Theme::F2setTitle(const platform::ui::BarButtonItem& item, std::optional<std::string> title,
                                        platform::ui::ControlState state) {
    if (auto button = F2insideButton(item)) button->setTitle(std::move(title), state);
}

void UIBarButtonItemF2Theme::F2setTitleColor(const platform::ui::BarButtonItem& item, std::optional<platform::ui::Color> color,
                                             platform::ui::ControlState state) {
    if (auto button = F2insideButton(item)) button->setTitleColor(std::move(color), state);
}

void UIBarButtonItemF2Theme::F2addTarget(const platform::ui::BarButtonItem& item, std::function<void()> action,
                                         platform::ui::ControlEvents events) {
    if (!action) return;
    if (auto button = F2insideButton(item)) {
        button->addAction(events, [action = std::move(action)](platform::ui::Control&, const platform::ui::Event*) { action(); });
    }
}

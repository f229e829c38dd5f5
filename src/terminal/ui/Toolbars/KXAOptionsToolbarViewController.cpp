#include "src/terminal/ui/Toolbars/KXAOptionsToolbarViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"

namespace ui = platform::ui;

std::shared_ptr<KXAOptionsToolbarViewController> KXAOptionsToolbarViewController::create(std::weak_ptr<KXAOptionsToolbarDelegate> delegate) {
    return std::make_shared<KXAOptionsToolbarViewController>(std::move(delegate));
}

void KXAOptionsToolbarViewController::loadView() {
    using Press = void (KXAOptionsToolbarViewController::*)();
    const std::pair<const char*, Press> buttons[] = {{"Home", &KXAOptionsToolbarViewController::homePress},
                                                     {"Help", &KXAOptionsToolbarViewController::helpPress},
                                                     {"Network Statistics", &KXAOptionsToolbarViewController::networkStatsPress},
                                                     {"Settings", &KXAOptionsToolbarViewController::settingsPress}};
    auto root = ui::View::create(ui::Rect{0, 0, 220, kButtonHeight * 4});
    root->setBackgroundColor(ui::Color(0.15, 0.15, 0.17, 1));
    root->setAccessibilityIdentifier("terminal.options");
    std::weak_ptr<KXAOptionsToolbarViewController> weakSelf = sharedAs<KXAOptionsToolbarViewController>();
    double y = 0;
    for (const auto& [title, press] : buttons) {
        auto button = ui::Button::create(title, ui::ButtonType::System);
        button->setFrame({0, y, 220, kButtonHeight});
        button->setTitleColor(ui::Color(1, 1, 1, 1));
        button->addAction(ui::ControlEvents::TouchUpInside, [weakSelf, press = press](ui::Control&, const ui::Event*) {
            if (auto self = weakSelf.lock()) ((*self).*press)();
        });
        root->addSubview(button);
        y += kButtonHeight;
    }
    setView(root);
}

void KXAOptionsToolbarViewController::homePress() {
    if (auto delegate = m_delegate.lock()) delegate->optionsGoHome(*this);
}
void KXAOptionsToolbarViewController::helpPress() {
    if (auto delegate = m_delegate.lock()) delegate->optionsShowHelp(*this);
}
void KXAOptionsToolbarViewController::networkStatsPress() {
    if (auto delegate = m_delegate.lock()) delegate->optionsShowNetworkStats(*this);
}
void KXAOptionsToolbarViewController::settingsPress() {
    if (auto delegate = m_delegate.lock()) delegate->optionsShowSettings(*this);
}

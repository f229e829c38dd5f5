/*
 * Loads the options layout from a bundle and wires its four buttons to the delegate. viewDidLoad
 * looks each button up by its outlet name and gives it a press method, which passes the choice on
 * with this controller as the argument. The delegate is held weakly, so once it is gone a press
 * does nothing.
 */
#include "src/terminal/ui/Toolbars/KXAOptionsToolbarViewController.h"

#include <stdexcept>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"

namespace ui = platform::ui;

std::shared_ptr<KXAOptionsToolbarViewController> KXAOptionsToolbarViewController::create(std::weak_ptr<KXAOptionsToolbarDelegate> delegate) {
    return std::make_shared<KXAOptionsToolbarViewController>(std::move(delegate));
}

void KXAOptionsToolbarViewController::loadView() {
    auto bundle = platform::Bundle::main().bundleNamed("F2CitrixApp.bundle");
    // The layout comes from this bundle, so without it loading stops with an exception.
    if (!bundle) throw std::runtime_error("KXAOptionsToolbarViewController: no F2CitrixApp.bundle");
    loadFromLayout(kLayoutName, *bundle);
}

void KXAOptionsToolbarViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    using Press = void (KXAOptionsToolbarViewController::*)();
    // Pairs each outlet name with the method its button calls; a name that yields no button is
    // skipped in the loop, and the others are still wired.
    const std::pair<const char*, Press> buttons[] = {{"homeButton", &KXAOptionsToolbarViewController::homePress},
                                                     {"helpButton", &KXAOptionsToolbarViewController::helpPress},
                                                     {"networkStatsButton", &KXAOptionsToolbarViewController::networkStatsPress},
                                                     {"settingsButton", &KXAOptionsToolbarViewController::settingsPress}};
    std::weak_ptr<KXAOptionsToolbarViewController> weakSelf = sharedAs<KXAOptionsToolbarViewController>();
    for (const auto& [name, press] : buttons) {
        auto button = outletAs<ui::Button>(name);
        if (!button) continue;
        // The init-capture copies press, since a structured binding cannot be captured by name
        // before C++20.
        button->addAction(ui::ControlEvents::TouchUpInside, [weakSelf, press = press](ui::Control&, const ui::Event*) {
            if (auto self = weakSelf.lock()) ((*self).*press)();
        });
    }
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

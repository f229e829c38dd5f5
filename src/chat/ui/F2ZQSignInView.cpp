/*
 * Builds the signed-out panel, a centred line of text above a button, and hands the caller's
 * action to that button. The panel has a fixed height of 120 and follows the width of its
 * container.
 */
#include "src/chat/ui/F2ZQSignInView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace F2ZQSignInView {

std::shared_ptr<platform::ui::View> make(double width, std::function<void()> signIn) {
    using namespace platform::ui;
    auto area = View::create(Rect{0, 0, width, 120});
    area->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    area->setBackgroundColor(UIColorF2Theme::F2black());
    auto label = Label::create(kSignedOutText);
    label->setFrame(Rect{10, 16, width - 20, 24});
    label->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(UIColorF2Theme::F2white());
    if (auto font = UIFontF2Theme::F2avenirHeavy(15)) label->setFont(*font);
    area->addSubview(label);
    auto button = Button::create(kSignInTitle);
    // Centred by its left edge: a width of 320 gives x = 90, with 90 left on the right. The two
    // flexible margins keep it centred when the width changes.
    button->setFrame(Rect{(width - 140) / 2, 56, 140, 40});
    button->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin);
    button->setBackgroundColor(UIColorF2Theme::F2amber());
    button->setTitleColor(UIColorF2Theme::F2black());
    button->addAction(ControlEvents::TouchUpInside, [signIn = std::move(signIn)](Control&, const Event*) {
        // An empty function would throw when called, so a panel made without an action has a
        // button that does nothing.
        if (signIn) signIn();
    });
    area->addSubview(button);
    return area;
}

}  // namespace F2ZQSignInView

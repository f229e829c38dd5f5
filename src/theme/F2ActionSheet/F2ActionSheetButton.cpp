/*
 * Wraps a platform button so that a tap reaches a delegate. Creation builds the control for its
 * kind, sets the title and registers a touch-up action; that action leads to didTap, which passes
 * this object to the delegate. The callback given at creation is only stored and handed out by
 * block(); a tap does not run it here.
 */
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"

#include "platform/app/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButtonDelegate.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::ControlState;

std::shared_ptr<F2ActionSheetButton> F2ActionSheetButton::create(F2ActionSheetButtonType type, const std::string& title,
                                                                 std::function<void()> block,
                                                                 const std::weak_ptr<F2ActionSheetButtonDelegate>& delegate) {
    std::shared_ptr<F2ActionSheetButton> button(new F2ActionSheetButton());
    button->m_type = type;
    button->m_button = actionSheetButtonForType(type);
    button->m_button->setTitle(title, ControlState::Normal);
    button->m_block = std::move(block);
    button->m_delegate = delegate;
    // This object owns the control and the control holds the action, so a strong capture would
    // form a cycle and the destructor would not run.
    std::weak_ptr<F2ActionSheetButton> weakButton = button;
    button->m_actionId = button->m_button->addAction(platform::ui::ControlEvents::TouchUpInside,
                                                     [weakButton](platform::ui::Control&, const platform::ui::Event*) {
                                                         if (auto self = weakButton.lock()) self->didTap();
                                                     });
    return button;
}

F2ActionSheetButton::~F2ActionSheetButton() {
    // The control can outlive this object, for instance in the view it was added to, so its action
    // is taken off.
    if (m_button) m_button->removeAction(m_actionId);
}

std::shared_ptr<platform::ui::Button> F2ActionSheetButton::actionSheetButtonForType(F2ActionSheetButtonType type) {
    auto button = platform::ui::Button::create(platform::ui::ButtonType::Custom, {0, 0, 320, 44});
    // Gray remains only for a normal button off the tablet; cancel is black on both devices.
    const char* colour = "gray";
    if (type == F2ActionSheetButtonTypeCancel) colour = "black";
    if (type == F2ActionSheetButtonTypeDestructive) colour = "red";
    if (type == F2ActionSheetButtonTypeNormal && platform::Device::current().idiom() == platform::Device::Idiom::Pad) colour = "black";
    auto bundle = R2Ezo::bundle();
    // A destructive button looks for global_popover_btn_red_normal.png and
    // global_popover_btn_red_pressed.png; without the bundle or the image that state gets a null
    // background.
    for (auto [state, suffix] : {std::pair{ControlState::Normal, "normal"}, std::pair{ControlState::Highlighted, "pressed"}}) {
        std::string name = std::string("global_popover_btn_") + colour + "_" + suffix + ".png";
        auto image = bundle ? bundle->imageNamed(name) : nullptr;
        button->setBackgroundImage(image ? image->stretchable({0, 5, 0, 5}) : nullptr, state);
    }
    if (auto font = UIFontF2Theme::F2avenirHeavy(17)) button->titleLabel()->setFont(*font);
    button->setTitleShadowColor(platform::ui::Color::whiteColor().withAlpha(0.1), ControlState::Normal);
    button->titleLabel()->setShadowOffset({1, 1});
    return button;
}

void F2ActionSheetButton::didTap() {
    // The delegate is held weakly: once it has gone, a tap does nothing.
    if (auto delegate = m_delegate.lock()) delegate->didTapButton(*this);
}

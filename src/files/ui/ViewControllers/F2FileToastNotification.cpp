/*
 * Builds the upload toast in one of two shapes, a text button on the pad or a view loaded from a
 * layout on other devices, and sends touches on either to the same handler. Exactly one of the two
 * members is used after create, and the other methods choose their branch by testing which is set.
 * The phone view may fail to load, so its labels and buttons are tested too.
 */
#include "src/files/ui/ViewControllers/F2FileToastNotification.h"

#include "platform/app/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "src/files/ui/ViewControllers/F2FileToastNotificationPhone.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;

std::shared_ptr<F2FileToastNotification> F2FileToastNotification::create(std::shared_ptr<F2Segue> segue) {
    auto toast = std::make_shared<F2FileToastNotification>();
    toast->m_segue = std::move(segue);
    const std::weak_ptr<F2FileToastNotification> weak = toast;
    // The toast owns the button that keeps this action, so a strong capture would form a cycle and
    // neither would be freed.
    const auto pressed = [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->toastPressed();
    };
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        toast->m_padButton = ui::Button::create(ui::ButtonType::Custom);
        if (const auto font = UIFontF2Theme::F2kestrolanUnicodeI(11)) toast->m_padButton->titleLabel()->setFont(*font);
        toast->m_padButton->setBackgroundColor(ui::Color::clear());
        toast->m_padButton->setTitleColor(UIColorF2Theme::F2amber());
        toast->m_padButton->addAction(ui::ControlEvents::TouchUpInside, pressed);
    } else {
        toast->m_phoneView = F2FileToastNotificationPhone::load();
        if (toast->m_phoneView && toast->m_phoneView->toastButton)
            toast->m_phoneView->toastButton->addAction(ui::ControlEvents::TouchUpInside, pressed);
        if (toast->m_phoneView && toast->m_phoneView->closeButton)
            toast->m_phoneView->closeButton->addAction(ui::ControlEvents::TouchUpInside, [weak](ui::Control&, const ui::Event*) {
                if (auto self = weak.lock()) self->closeButtonPressed();
            });
    }
    return toast;
}

std::shared_ptr<ui::View> F2FileToastNotification::toastView() {
    if (m_padButton) {
        // Measured at the moment the view is asked for, so set the title first.
        m_padButton->sizeToFit();
        return m_padButton;
    }
    return m_phoneView;
}

std::optional<std::string> F2FileToastNotification::toastTitle() const {
    // The phone's toast gives no title here, even when its label shows one.
    if (!m_padButton) return std::nullopt;
    return m_padButton->currentTitle();
}

void F2FileToastNotification::setTitle(const std::string& title) {
    if (m_phoneView && m_phoneView->nameLabel) m_phoneView->nameLabel->setText(title);
    else if (m_padButton) m_padButton->setTitle(title);
}

void F2FileToastNotification::setBodyText(const std::string& text) {
    if (!m_phoneView || !m_phoneView->bodyTextLabel || !m_phoneView->nameLabel) return;
    const auto& label = m_phoneView->bodyTextLabel;
    label->setText(text);
    // The text is measured within 206 by 35. An empty text gets a zero size, without measuring.
    const auto size = text.empty() ? ui::Size{0, 0}
                                   : NSStringF2Sizing::sizeWithFont(text, label->font(), {206, 35}, label->lineBreakMode(), 0);
    // The body sits 3 below the title label: with that label at y 8 and 16 high, the body starts
    // at y 27.
    const auto name = m_phoneView->nameLabel->frame();
    label->setFrame({{label->frame().origin.x, name.origin.y + name.size.height + 3}, size});
}

void F2FileToastNotification::toastPressed() {
    dismiss();
    performSegue(m_segue, true);
}

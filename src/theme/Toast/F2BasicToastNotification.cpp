/*
 * Connects the loaded toast view to the toast: a tap on the close button reaches
 * closeButtonPressed, which dismisses through the delegate. The view or its parts may be absent,
 * so each use checks for them.
 */
#include "src/theme/Toast/F2BasicToastNotification.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "src/theme/Toast/F2BasicToastView.h"

std::shared_ptr<F2BasicToastNotification> F2BasicToastNotification::create() {
    auto toast = std::make_shared<F2BasicToastNotification>();
    toast->m_basicToastView = F2BasicToastView::load();
    if (toast->m_basicToastView && toast->m_basicToastView->closeButton()) {
        // The toast owns the view and so its button; a strong capture would form a cycle and keep
        // the toast alive.
        std::weak_ptr<F2BasicToastNotification> weak = toast;
        toast->m_closeActionId = toast->m_basicToastView->closeButton()->addAction(
            platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
                if (auto self = weak.lock()) self->closeButtonPressed();
            });
    }
    return toast;
}

// The view can outlive the toast, because toastView shares it.
F2BasicToastNotification::~F2BasicToastNotification() {
    if (m_basicToastView && m_basicToastView->closeButton() && m_closeActionId)
        m_basicToastView->closeButton()->removeAction(m_closeActionId);
}

std::shared_ptr<platform::ui::View> F2BasicToastNotification::toastView() {
    return m_basicToastView;
}

void F2BasicToastNotification::setText(const std::string& text) {
    if (m_basicToastView && m_basicToastView->textLabel()) m_basicToastView->textLabel()->setText(text);
}

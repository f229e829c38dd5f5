/*
 * Shows a fixed message with a Retry button under it and passes a tap on that button to the
 * delegate, which decides what trying again means. The label and button members are filled by
 * loadView, so retryButton() returns null until that has run. A tap does nothing once the
 * controller or its delegate is gone.
 */
#include "platform/remotedesktop/ui/HelpFailedViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"

namespace ui = platform::ui;

namespace platform::remotedesktop {

std::shared_ptr<HelpFailedViewController> HelpFailedViewController::create() { return std::make_shared<HelpFailedViewController>(); }

void HelpFailedViewController::loadView() {
    auto root = ui::View::create(ui::Rect{0, 0, 320, 480});
    root->setBackgroundColor(ui::Color(0.94, 0.94, 0.95, 1));
    root->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    root->setAccessibilityIdentifier("terminalHelp.failed");
    label_ = ui::Label::create(ui::Rect{20, 150, 280, 80});
    label_->setText(kMessage);
    // Zero lifts the line limit, so the sentence can wrap within the label's width.
    label_->setNumberOfLines(0);
    label_->setTextAlignment(ui::TextAlignment::Center);
    label_->setTextColor(ui::Color(0.3, 0.3, 0.3, 1));
    label_->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin |
                                ui::AutoresizingMask::FlexibleBottomMargin);
    root->addSubview(label_);
    retry_ = ui::Button::create("Retry", ui::ButtonType::System);
    // Centred in the 320-wide root (110 + 100 + 110), 10 below the label, which ends at y = 230.
    retry_->setFrame({110, 240, 100, 36});
    retry_->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleRightMargin |
                                ui::AutoresizingMask::FlexibleTopMargin | ui::AutoresizingMask::FlexibleBottomMargin);
    std::weak_ptr<HelpFailedViewController> weakSelf = sharedAs<HelpFailedViewController>();
    retry_->addAction(ui::ControlEvents::TouchUpInside, [weakSelf](ui::Control&, const ui::Event*) {
        auto self = weakSelf.lock();
        if (!self) return;
        if (auto delegate = self->delegate_.lock()) delegate->checkHostDelegate();
    });
    root->addSubview(retry_);
    setView(root);
}

}  // namespace platform::remotedesktop

/*
 * Draws a translucent dark box with rounded corners that takes no touches itself, and adds its
 * white label the first time textLabel() is called.
 */
#include "platform/remotedesktop/ui/SessionStateHUD.h"

#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace platform::remotedesktop {

namespace ui = platform::ui;

std::shared_ptr<SessionStateHUD> SessionStateHUD::create(const ui::Rect& frame) { return std::make_shared<SessionStateHUD>(frame); }

SessionStateHUD::SessionStateHUD(const ui::Rect& frame) {
    setFrame(frame);
    setBackgroundColor(ui::Color(0, 0, 0, 0.7));
    layer()->setCornerRadius(6);
    setUserInteractionEnabled(false);
    setAccessibilityIdentifier("terminal.stateHUD");
}

const std::shared_ptr<ui::Label>& SessionStateHUD::textLabel() {
    if (!textLabel_) {
        // Sized from the box's bounds at the first call; the flexible width and height then let it
        // follow later resizes. Later calls return this same label, so callers can keep setting
        // its text.
        textLabel_ = ui::Label::create(ui::Rect(0, 0, bounds().width(), bounds().height()));
        textLabel_->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
        textLabel_->setTextAlignment(ui::TextAlignment::Center);
        textLabel_->setTextColor(ui::Color(1, 1, 1, 1));
        textLabel_->setBackgroundColor(ui::Color(0, 0, 0, 0));
        addSubview(textLabel_);
    }
    return textLabel_;
}

}  // namespace platform::remotedesktop

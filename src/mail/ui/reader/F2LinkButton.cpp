#include "src/mail/ui/reader/F2LinkButton.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

using namespace platform::ui;

std::shared_ptr<F2LinkButton> F2LinkButton::initWithFrame(const Rect& frame) {
    auto made = std::make_shared<F2LinkButton>(frame);
    made->updateContent();
    made->listen();
    return made;
}

std::shared_ptr<F2LinkButton> F2LinkButton::buttonWithTitle(const std::string& title) {
    auto button = initWithFrame({});
    button->setTitle(title);
    const auto size = measureText(title, button->titleLabel()->font());
    auto frame = button->frame();
    frame.size = {size.width + 16, size.height};
    button->setFrame(frame);
    return button;
}

std::shared_ptr<F2LinkButton> F2LinkButton::buttonWithImage(const std::shared_ptr<Image>& image) {
    auto button = initWithFrame({});
    button->setImage(image);
    auto frame = button->frame();
    frame.size = image ? image->size() : Size{};
    button->setFrame(frame);
    return button;
}

F2LinkButton::F2LinkButton(const Rect& frame) : Button(ButtonType::Custom, frame) {
    setUserInteractionEnabled(true);
    setEnabled(true);
    setOpaque(false);
}

F2LinkButton::~F2LinkButton() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

void F2LinkButton::listen() {
    std::weak_ptr<F2LinkButton> weak = std::static_pointer_cast<F2LinkButton>(shared_from_this());
    platform::NotificationCenter::defaultCenter().addObserver(shared_from_this(), kHighlightNotification,
                                                              [weak](const platform::Notification& n) {
                                                                  if (auto self = weak.lock()) self->highlightNotification(n);
                                                              });
}

void F2LinkButton::highlightNotification(const platform::Notification& notification) {
    if (notification.object.get() == static_cast<const void*>(this) || !guid_) return;
    const auto* guid = notification.userInfo.find("GUID");
    if (!guid || !guid->isString() || guid->stringValue() != *guid_) return;
    const auto* highlighted = notification.userInfo.find("highlighted");
    Button::setHighlighted(highlighted && highlighted->boolValue());
    setNeedsDisplay();
}

void F2LinkButton::setHighlighted(bool highlighted) {
    Button::setHighlighted(highlighted);
    setNeedsDisplay();
}

void F2LinkButton::draw(GraphicsContext& context, const Rect& rect) {
    if (isHighlighted()) {
        context.save();
        context.beginPath();
        context.addRoundedRect(contentRect(bounds()), 3.0);
        context.setFillColor(Color::white(0.73, 0.4));
        context.fillPath();
        context.restore();
    }
    Button::draw(context, rect);
}

/*
 * Creates the button, lights it and draws its pressed patch. The factories go through
 * initWithFrame, which registers for the highlight notification. A press arrives in setHighlighted
 * and a notification in highlightNotification; both set the base class's flag and ask for a
 * redraw. The next draw reads that flag and puts the patch under the button's own content.
 */
#include "src/mail/ui/reader/F2LinkButton.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

using namespace platform::ui;

// listen needs shared_from_this, which works only once a shared pointer owns the button, so it
// cannot move into the constructor. A button built directly through the constructor does not hear
// the notification.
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
    // Only the width gets extra room: a title measured at 50 by 14 gives a button of 66 by 14.
    frame.size = {size.width + 16, size.height};
    button->setFrame(frame);
    return button;
}

std::shared_ptr<F2LinkButton> F2LinkButton::buttonWithImage(const std::shared_ptr<Image>& image) {
    auto button = initWithFrame({});
    button->setImage(image);
    auto frame = button->frame();
    // Without an image the button keeps a zero size.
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
    // The callback holds the button weakly, so the registration alone does not keep it alive.
    std::weak_ptr<F2LinkButton> weak = std::static_pointer_cast<F2LinkButton>(shared_from_this());
    platform::NotificationCenter::defaultCenter().addObserver(shared_from_this(), kHighlightNotification,
                                                              [weak](const platform::Notification& n) {
                                                                  if (auto self = weak.lock()) self->highlightNotification(n);
                                                              });
}

void F2LinkButton::highlightNotification(const platform::Notification& notification) {
    // A button ignores a notification that names itself as the sender, and one without a guid
    // belongs to no group.
    if (notification.object.get() == static_cast<const void*>(this) || !guid_) return;
    const auto* guid = notification.userInfo.find("GUID");
    if (!guid || !guid->isString() || guid->stringValue() != *guid_) return;
    const auto* highlighted = notification.userInfo.find("highlighted");
    // A missing "highlighted" entry counts as false and puts the patch out.
    Button::setHighlighted(highlighted && highlighted->boolValue());
    setNeedsDisplay();
}

void F2LinkButton::setHighlighted(bool highlighted) {
    Button::setHighlighted(highlighted);
    setNeedsDisplay();
}

platform::ui::Path F2LinkButton::newPathForRoundedRect(const Rect& r, double radius, bool roundTopCorners, bool roundBottomCorners) {
    // Clockwise on the screen from the top edge; an arc's angles grow clockwise (y grows down).
    constexpr double kQuarter = 1.5707963267948966;
    // For a rectangle from (0, 0) to (100, 40) with radius 3, the top edge runs from (3, 0) to
    // (97, 0), and the arc around (97, 3) ends at (100, 3), where the right edge starts.
    const double left = r.minX(), right = r.maxX(), top = r.minY(), bottom = r.maxY();
    platform::ui::Path path;
    if (roundTopCorners) {
        path.moveTo({left + radius, top});
        path.lineTo({right - radius, top});
        path.addArc({right - radius, top + radius}, radius, -kQuarter, 0, true);
    } else {
        path.moveTo({left, top});
        path.lineTo({right, top});
    }
    if (roundBottomCorners) {
        path.lineTo({right, bottom - radius});
        path.addArc({right - radius, bottom - radius}, radius, 0, kQuarter, true);
        path.lineTo({left + radius, bottom});
        path.addArc({left + radius, bottom - radius}, radius, kQuarter, 2 * kQuarter, true);
    } else {
        path.lineTo({right, bottom});
        path.lineTo({left, bottom});
    }
    if (roundTopCorners) {
        path.lineTo({left, top + radius});
        // Half a turn to three quarters leads from the left edge back to the starting point, (3,
        // 0) in the example above.
        path.addArc({left + radius, top + radius}, radius, 2 * kQuarter, 3 * kQuarter, true);
    } else {
        path.lineTo({left, top});
    }
    path.closePath();
    return path;
}

void F2LinkButton::draw(GraphicsContext& context, const Rect& rect) {
    if (isHighlighted()) {
        context.save();
        context.beginPath();
        // The patch is measured from the full bounds and not from the dirty rectangle, so a
        // partial redraw gives the same shape.
        context.addPath(newPathForRoundedRect(contentRect(bounds()), 3.0, true, true));
        context.setFillColor(Color::white(0.73, 0.4));
        context.fillPath();
        context.restore();
    }
    // The base class draws last, so that the title or image lies over the patch.
    Button::draw(context, rect);
}

/*
 * Builds the status strip in the device's form, holds the state of one transient message and
 * removes it when its time is up. Every change of the message goes the same way: the fields are
 * stored first, then the virtual updateDisplayAnimated is called, which is empty in the base
 * class, so a form overrides it to draw from those fields. The message fields and the single
 * removal timer are shared by the display and remove calls, each of which cancels the pending
 * timer before it touches the rest. Setup must have run before an icon or message is set, since it
 * creates the views they write to.
 */
#include "src/shell/userviews/statusbar/F2StatusBar.h"

#include "platform/app/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/Transition.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/statusbar/F2StatusBarPad.h"
#include "src/shell/userviews/statusbar/F2StatusBarPhone.h"
#include "src/uihelpers/StatusBar/F2StatusBarController.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace {

constexpr double kMessageLabelGap = 5;

}  // namespace

std::shared_ptr<F2StatusBar> F2StatusBar::statusBarWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                   const std::shared_ptr<F2AppStackController>& appStack) {
    std::shared_ptr<F2StatusBar> bar;
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        bar = F2StatusBarPad::statusBarWithUserContext(userContext, appStack);
    } else {
        bar = F2StatusBarPhone::statusBarWithUserContext(userContext, appStack);
    }
    // Without a user context the controller is still made, with null sources, so the bar has one
    // in either case. The mail source starts as null here even with a user.
    auto controller = F2StatusBarController::create(std::static_pointer_cast<F2StatusBarDisplay>(bar),
                                                    userContext ? userContext->zqStatus() : nullptr, nullptr,
                                                    userContext ? userContext->transportStatus() : nullptr);
    bar->setController(controller);
    // The mail's status comes with the user's mailboxes, which may open after the bar shows.
    if (userContext) {
        // The callback holds the controller weakly, so waiting for the mailboxes doesn't keep it
        // alive; a status that arrives after it has gone is dropped.
        std::weak_ptr<F2StatusBarController> weak = controller;
        userContext->whenMsgStatusReady([weak](std::shared_ptr<MSGStatusSource> status) {
            if (auto fed = weak.lock()) fed->setMsgStatus(std::move(status));
        });
    }
    return bar;
}

F2StatusBar::F2StatusBar(const std::shared_ptr<F2AppStackController>& appStack)
    : View(Rect{0, 0, kWidth, kHeight}), m_appStack(appStack) {}

F2StatusBar::~F2StatusBar() { cancelPendingRemoval(); }

void F2StatusBar::setup() {
    setBackgroundColor(Color::black());
    m_backgroundView = platform::ui::ImageView::create(bounds());
    m_backgroundView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_contentView = View::create(bounds());
    m_contentView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_contentView->setBackgroundColor(Color::clear());
    m_spinnerView = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::White);
    Rect spinner = m_spinnerView->frame();
    // Only the origin is changed; the spinner keeps its own size. The image view below takes this
    // same frame, so image and spinner swap in one spot.
    spinner.origin = {0, 0};
    m_spinnerView->setFrame(spinner);
    m_spinnerView->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleTopMargin |
                                       AutoresizingMask::FlexibleBottomMargin);
    m_spinnerView->setHidesWhenStopped(true);
    addSubview(m_backgroundView);
    addSubview(m_contentView);
    addSubview(m_spinnerView);

    m_imageView = platform::ui::ImageView::create(m_spinnerView->frame());
    m_imageView->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleTopMargin |
                                     AutoresizingMask::FlexibleBottomMargin);
    const double contentWidth = m_contentView->bounds().width();
    // The icons are placed from the right edge inwards: in a content view 320 wide, this one
    // starts at 300 and the next at 280.
    m_iconMsg = platform::ui::ImageView::create(Rect{contentWidth - kIconSide, 0, kIconSide, kIconSide});
    m_iconZq = platform::ui::ImageView::create(Rect{m_iconMsg->frame().minX() - kIconSide, 0, kIconSide, kIconSide});
    // The label starts after the image and takes the rest of the bar's width. With a spinner 20
    // wide it starts at 25 and is 295 wide in a 320-point bar.
    const double labelLeft = m_imageView->frame().maxX() + kMessageLabelGap;
    m_messageLabel = platform::ui::Label::create(Rect{labelLeft, 0, bounds().width() - labelLeft, bounds().height()});
    m_messageLabel->setFont(platform::ui::Font::systemFont(10));
    m_messageLabel->setTextColor(Color::whiteColor());
    m_messageLabel->setBackgroundColor(Color::clear());
    m_messageLabel->setAdjustsFontSizeToFitWidth(true);
    m_contentView->addSubview(m_imageView);
    m_contentView->addSubview(m_iconZq);
    m_contentView->addSubview(m_iconMsg);
    m_contentView->addSubview(m_messageLabel);
    // Puts the message fields in their idle state and has the form draw it, unanimated. It comes
    // last because a form's drawing may use any of the views made above.
    removeTransientMessageAnimated(false);
}

void F2StatusBar::displayTransientMessage(std::optional<std::string> message, std::optional<Color> color,
                                          std::shared_ptr<platform::ui::Image> image, bool activity, bool animated,
                                          double duration) {
    // The old timer must go first, or it would cut the new message short. A message shown at 0 for
    // 5 seconds and replaced at 3 by another of 5 seconds leaves at 8, not at 5.
    cancelPendingRemoval();
    m_message = std::move(message);
    m_image = std::move(image);
    m_activity = activity;
    m_messageColor = color;
    updateDisplayAnimated(animated);
    // The timer's callback holds the bar weakly, so a pending removal doesn't prolong the bar's
    // life.
    std::weak_ptr<F2StatusBar> weak = sharedAs<F2StatusBar>();
    m_removalTimer = platform::RunLoop::main().scheduleTimer(duration, false, [weak](platform::Timer& timer) {
        auto bar = weak.lock();
        // A timer that is no longer the current one does nothing, so it can't remove a newer
        // message.
        if (!bar || bar->m_removalTimer.get() != &timer) return;
        bar->m_removalTimer.reset();
        bar->removeTransientMessage();
    });
}

void F2StatusBar::displayTransientMessage(std::optional<std::string> message, std::optional<Color> color,
                                          std::shared_ptr<platform::ui::Image> image, double duration) {
    displayTransientMessage(std::move(message), color, std::move(image), false, true, duration);
}

void F2StatusBar::displayTransientMessage(const std::string& message, std::shared_ptr<platform::ui::Image> image,
                                          double duration) {
    displayTransientMessage(message, Color::whiteColor(), std::move(image), duration);
}

void F2StatusBar::displayTransientActivityMessage(const std::string& message, double duration) {
    displayTransientMessage(message, Color::whiteColor(), nullptr, true, true, duration);
}

// Also ends the message's clock, so removing by hand leaves no timer behind to fire on a later
// message.
void F2StatusBar::removeTransientMessageAnimated(bool animated) {
    cancelPendingRemoval();
    m_message.reset();
    m_image.reset();
    m_activity = false;
    m_messageColor.reset();
    updateDisplayAnimated(animated);
}

// Can be called with no timer pending. The reset is also what makes hasPendingRemoval report
// false.
void F2StatusBar::cancelPendingRemoval() {
    if (m_removalTimer) m_removalTimer->invalidate();
    m_removalTimer.reset();
}

// Changes the text alone: colour, image, spinner and any running clock stay, so a pending removal
// will clear this text too.
void F2StatusBar::setMessage(std::optional<std::string> message) {
    m_message = std::move(message);
    updateDisplayAnimated(true);
}

// The message itself is kept and its clock runs on while messages are hidden.
void F2StatusBar::setHideMessages(bool hide) {
    if (hide == m_hideMessages) return;
    m_hideMessages = hide;
    updateDisplayAnimated(true);
}

void F2StatusBar::setMessageIcon(int icon) {
    const char* name = nullptr;
    switch (icon) {
        // States 0 and 1 share the off picture; a value outside 0 to 3 leaves the present icon as
        // it is.
        case 0:
        case 1: name = "global_statusbar_ic_msg_off.png"; break;
        case 2: name = "global_statusbar_ic_msg_on.png"; break;
        case 3: name = "global_statusbar_ic_msg_read.png"; break;
        default: return;
    }
    m_iconMsg->setImage(platform::ui::Image::named(name));
}

void F2StatusBar::setZQIcon(int icon) {
    static constexpr const char* kNames[] = {"global_statusbar_ic_zq_on.png", "global_statusbar_ic_zq_out.png",
                                             "global_statusbar_ic_zq_new.png", "global_statusbar_ic_zq_read.png"};
    // Keeps the index within the four names; for other values the icon doesn't change.
    if (icon < 0 || icon > 3) return;
    m_iconZq->setImage(platform::ui::Image::named(kNames[icon]));
}

void F2StatusBar::showMessage(const std::string& text, const Color& colour, double duration) {
    displayTransientMessage(text, colour, nullptr, duration);
}

void F2StatusBar::showActivityMessage(const std::string& text, double duration) {
    displayTransientActivityMessage(text, duration);
}

void F2StatusBar::showMessageParts() {
    // With no message the label gets empty text, which also clears what the last message left
    // there.
    m_messageLabel->setText(m_message.value_or(std::string{}));
    m_messageLabel->setTextColor(m_messageColor.value_or(Color::whiteColor()));
    // The image is set even when the spinner is to be shown; it is merely hidden in that case.
    m_imageView->setImage(m_image);
    m_messageLabel->setHidden(false);
    if (m_activity) {
        m_imageView->setHidden(true);
        m_spinnerView->startAnimating();
    } else {
        m_imageView->setHidden(false);
        // Stopping is enough to hide the spinner, because setup turned on hidesWhenStopped.
        m_spinnerView->stopAnimating();
    }
}

// Only attaches the transition to the layer; changing what the view shows is left to the caller.
void F2StatusBar::addFade(View& view, double duration) {
    auto fade = platform::ui::Transition::create(platform::ui::Transition::kFade);
    fade->setDuration(duration);
    fade->setTimingFunction(platform::ui::TimingFunction::easeIn());
    view.layer()->addAnimation(fade, "fade");
}

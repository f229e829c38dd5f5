/*
 * Draws a status bar whose width follows its text, with a scrolling label and a queue of toasts. A
 * toast enters through presentToast, is shown as a transient message and leaves through
 * removeTransientMessageAnimated, which then presents the next one waiting. Redraws run later on
 * the main queue: the state is chosen from the fields, the label is filled, and the frames are
 * computed from its measured text, in that order. The timers that drive the scroll hold the bar
 * weakly, so a pending one does not keep it alive.
 */
#include "src/shell/userviews/statusbar/F2StatusBarPad.h"

#include <algorithm>
#include <cmath>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/ViewAnimation.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/Toast/F2ToastNotification.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace {

constexpr double kRedrawDelay = 0.001;
constexpr double kLayoutDuration = 0.25;
constexpr double kIconGap = 12;
constexpr double kMiddleWidth = 50;

std::shared_ptr<platform::ui::Image> padStatusImage(const std::string& name) {
    auto bundle = R2Ezo::bundle();
    return bundle ? bundle->imageNamed(name) : nullptr;
}

// Changes the size alone and keeps the origin; without an image the old size stays.
// layoutSubviewsAnimated later reads the icon widths from these frames to work out the bar's
// width.
void takeImageSize(platform::ui::ImageView& view, const char* name) {
    auto image = platform::ui::Image::named(name);
    view.setImage(image);
    Rect frame = view.frame();
    if (image) frame.size = image->size();
    view.setFrame(frame);
}

}  // namespace

std::shared_ptr<F2StatusBarPad> F2StatusBarPad::statusBarWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2AppStackController>& appStack) {
    (void)userContext;
    return build<F2StatusBarPad>(appStack);
}

// The run loop can hold timers beyond the bar's life. Their callbacks would find the weak
// reference empty, but the repeating ticker would go on firing until invalidated.
F2StatusBarPad::~F2StatusBarPad() {
    stopAnimatingMessage();
    if (m_marqueeStart) m_marqueeStart->invalidate();
}

void F2StatusBarPad::setup() {
    F2StatusBar::setup();
    auto background = padStatusImage("global_notification_background_21_1_21.png");
    if (background) background = background->stretchable({15, 21, 15, 20});
    m_backgroundView->setImage(background);
    setBackgroundColor(Color::clear());
    m_contentView->setBackgroundColor(Color::clear());
    setClipsToBounds(true);
    m_contentView->setClipsToBounds(true);

    auto middle = padStatusImage("global_notification_background_middle_21_1_21.png");
    if (middle) middle = middle->stretchable({15, 0, 15, 0});
    const double width = bounds().width();
    // The left margin is the flexible one, so this 50-point piece stays at the right end while the
    // bar changes width. It is added before the icons are brought to the front, so they lie above
    // it.
    auto middleView = platform::ui::ImageView::create(
        Rect{width - kMiddleWidth, 0, kMiddleWidth, m_backgroundView->frame().height()});
    middleView->setImage(middle);
    middleView->setOpaque(true);
    middleView->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleHeight);
    m_contentView->addSubview(middleView);

    const auto iconMask = AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleTopMargin |
                          AutoresizingMask::FlexibleBottomMargin;
    takeImageSize(*m_iconMsg, "global_statusbar_ic_msg_off.png");
    m_iconMsg->setAutoresizingMask(iconMask);
    m_contentView->bringSubviewToFront(m_iconMsg.get());
    takeImageSize(*m_iconZq, "global_statusbar_ic_zq_out.png");
    m_iconZq->setAutoresizingMask(iconMask);
    m_contentView->bringSubviewToFront(m_iconZq.get());

    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(11)) m_messageLabel->setFont(*font);
    m_messageLabel->setAutoresizingMask(AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin);
    m_messageLabel->setAdjustsFontSizeToFitWidth(false);
    m_messageLabel->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
    // At the back of the content view, the label scrolls beneath the icons and the middle piece
    // instead of across them.
    m_contentView->sendSubviewToBack(m_messageLabel.get());

    // Covers the whole bar, so a tap on the text or an icon lands here. The action holds the bar
    // weakly: the bar owns the button, and a strong capture would close a reference cycle.
    auto tapButton = platform::ui::Button::create(platform::ui::ButtonType::Custom, bounds());
    tapButton->setBackgroundColor(Color::clear());
    tapButton->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    std::weak_ptr<F2StatusBarPad> weak = sharedAs<F2StatusBarPad>();
    tapButton->addAction(platform::ui::ControlEvents::TouchUpInside,
                         [weak](platform::ui::Control&, const platform::ui::Event*) {
                             if (auto bar = weak.lock()) bar->didTapStatusBar();
                         });
    addSubview(tapButton);
    m_toastQueue.clear();
}

// --- Transient messages and the marquee.

void F2StatusBarPad::displayTransientMessage(std::optional<std::string> message, std::optional<Color> color,
                                             std::shared_ptr<platform::ui::Image> image, double duration) {
    // A newer message restarts the scroll from its own start.
    if (m_marqueeStart) m_marqueeStart->invalidate();
    std::weak_ptr<F2StatusBarPad> weak = sharedAs<F2StatusBarPad>();
    // The timer compares itself with m_marqueeStart so that one replaced by a newer message does
    // nothing. It clears the field before the scroll starts, which ends hasPendingMarqueeStart.
    m_marqueeStart = platform::RunLoop::main().scheduleTimer(kMarqueeStartDelay, false, [weak](platform::Timer& timer) {
        auto bar = weak.lock();
        if (!bar || bar->m_marqueeStart.get() != &timer) return;
        bar->m_marqueeStart.reset();
        bar->startAnimatingMessage();
    });
    F2StatusBar::displayTransientMessage(std::move(message), color, std::move(image), duration);
}

void F2StatusBarPad::removeTransientMessageAnimated(bool animated) {
    stopAnimatingMessage();
    // A message that went before its scroll began must not scroll its successor (or nothing).
    if (m_marqueeStart) m_marqueeStart->invalidate();
    m_marqueeStart.reset();
    // Must be empty before presentToast runs below, or the next toast would be queued again
    // instead of shown.
    m_currentNotification.reset();
    F2StatusBar::removeTransientMessageAnimated(animated);
    if (!m_toastQueue.empty()) {
        auto next = m_toastQueue.front();
        m_toastQueue.pop_front();
        presentToast(next);
    }
}

void F2StatusBarPad::startAnimatingMessage() {
    stopAnimatingMessage();
    Rect label = m_messageLabel->frame();
    label.origin.x = kMarqueeLeft;
    m_messageLabel->setFrame(label);
    // Counts the first tick's time from now; a time left from an earlier scroll would make the
    // label jump.
    m_lastFrameTime = platform::Date::now();
    std::weak_ptr<F2StatusBarPad> weak = sharedAs<F2StatusBarPad>();
    m_animationQueue = platform::RunLoop::main().scheduleTimer(kMarqueeInterval, true, [weak](platform::Timer&) {
        if (auto bar = weak.lock()) bar->animateStatusMessage();
    });
}

void F2StatusBarPad::stopAnimatingMessage() {
    if (m_animationQueue) m_animationQueue->invalidate();
    m_animationQueue.reset();
}

void F2StatusBarPad::animateStatusMessage() {
    const auto now = platform::Date::now();
    Rect label = m_messageLabel->frame();
    if (label.width() <= kMaxTextWidth) {
        // Nothing to scroll yet, but the ticker runs on: the label is short only while it shows
        // something else (the connection, while messages are hidden), and the message may be long
        // when it shows again. The time is noted so that the scroll then starts without a jump.
        m_lastFrameTime = now;
        return;
    }
    if (label.maxX() > kMaxTextWidth) {
        // Movement follows elapsed time, so late ticks do not slow the scroll: at 20 points per
        // second a 0.02 s tick moves 0.4 points. A label 300 wide goes from x = 5 to x = -90,
        // where its right edge is at 210, in about 4.75 s.
        const double elapsed = m_lastFrameTime ? now.timeIntervalSince(*m_lastFrameTime) : 0;
        label.origin.x -= kMarqueeSpeed * elapsed;
        m_messageLabel->setFrame(label);
    }
    m_lastFrameTime = now;
    if (m_messageLabel->frame().maxX() <= kMaxTextWidth) {
        stopAnimatingMessage();
        std::weak_ptr<F2StatusBarPad> weak = sharedAs<F2StatusBarPad>();
        // The pause timer takes the ticker's place in m_animationQueue, so stopAnimatingMessage
        // cancels it too. The identity check drops a firing that a newer timer has replaced.
        m_animationQueue = platform::RunLoop::main().scheduleTimer(kMarqueePause, false, [weak](platform::Timer& timer) {
            auto bar = weak.lock();
            if (!bar || bar->m_animationQueue.get() != &timer) return;
            bar->m_animationQueue.reset();
            bar->startAnimatingMessage();
        });
    }
}

// --- Display.

void F2StatusBarPad::updateDisplayAnimated(bool animated) {
    // Every request redraws, with its own animation, from the fields as they are by then.
    std::weak_ptr<F2StatusBarPad> weak = sharedAs<F2StatusBarPad>();
    // By the time the block runs, changes the caller made right after the request are in. With
    // setConnectionIcon(1, true) and setConnectionIcon(2, true) in a row, both redraws show state
    // 2.
    platform::dispatch::Queue::main()->after(kRedrawDelay, [weak, animated] {
        auto bar = weak.lock();
        if (!bar) return;
        bar->updateDisplayComponentsForState(bar->determineDisplayState());
        bar->layoutSubviewsAnimated(animated);
    });
}

void F2StatusBarPad::setConnectionIcon(int state, bool animated) {
    m_connectionIconState = state;
    updateDisplayAnimated(animated);
}

int F2StatusBarPad::determineDisplayState() const {
    // Hiding messages outranks having one: with m_hideMessages set, a present message still gives
    // DisplayStateConnection.
    return m_hideMessages || !m_message ? DisplayStateConnection : DisplayStateMessage;
}

void F2StatusBarPad::updateDisplayComponentsForState(int state) {
    if (state == DisplayStateConnection) {
        setupLabelWithConnectionStatus(*m_messageLabel, m_connectionIconState);
        // The connection words stand alone: no picture or spinner of an ended message stays.
        m_imageView->setHidden(true);
        m_spinnerView->stopAnimating();
    } else {
        setupForDisplayingMessage();
    }
}

void F2StatusBarPad::setupLabelWithConnectionStatus(platform::ui::Label& label, int status) {
    switch (status) {
        case 0:
            label.setText("Connected");
            label.setTextColor(UIColorF2Theme::F2green());
            break;
        case 1:
            label.setText("Connecting");
            label.setTextColor(UIColorF2Theme::F2yellow());
            break;
        case 2:
            label.setText("Disconnected");
            label.setTextColor(UIColorF2Theme::F2red());
            break;
        // An unknown status leaves text, colour and visibility as they were.
        default: return;
    }
    label.setHidden(false);
}

void F2StatusBarPad::setupForDisplayingMessage() { showMessageParts(); }

void F2StatusBarPad::layoutSubviewsAnimated(bool animated) {
    if (!m_messageLabel) return;
    const double scale = platform::ui::Screen::main().scale();
    const double fitting = m_messageLabel->sizeThatFits({1e6, m_messageLabel->frame().height()}).width;
    // Rounded up to a whole pixel, then held to the limits: 100.3 at scale 2 becomes 201 / 2 =
    // 100.5, while 30 becomes 80 and 400 becomes 210.
    const double textWidth = std::clamp(std::ceil(fitting * scale) / scale, kMinTextWidth, kMaxTextWidth);

    Rect bar = frame();
    const double barWidth = textWidth + kChromeWidth + m_iconZq->frame().width() + m_iconMsg->frame().width();
    // The right edge stays put: a bar from 800 to 1000 that becomes 150 wide starts at 850.
    bar.origin.x = bar.maxX() - barWidth;
    bar.size.width = barWidth;
    Rect content = m_contentView->frame();
    content.origin.x = kContentInset;
    content.size.width = barWidth - 2 * kContentInset;
    Rect mail = m_iconMsg->frame();
    mail.origin.y = (content.height() - mail.height()) / 2;
    mail.origin.x = content.width() - mail.width();
    Rect chat = m_iconZq->frame();
    chat.origin.y = mail.y();
    chat.origin.x = mail.minX() - kIconGap - chat.width();
    Rect label = m_messageLabel->frame();
    label.origin.x = kMarqueeLeft;
    // The label keeps its full text width, not the clamped one. animateStatusMessage compares this
    // width with kMaxTextWidth to tell whether there is something to scroll, and the content view
    // clips the rest.
    label.size.width = fitting;

    auto self = sharedAs<F2StatusBarPad>();
    auto apply = [self, bar, content, mail, chat, label] {
        // Frames are set from the outside in, since resizing a parent can move its children by
        // their autoresizing masks. The qualified call uses View's setFrame, whatever override the
        // bar has.
        self->View::setFrame(bar);
        self->m_contentView->setFrame(content);
        self->m_iconMsg->setFrame(mail);
        self->m_iconZq->setFrame(chat);
        self->m_messageLabel->setFrame(label);
    };
    if (animated) {
        View::animate(kLayoutDuration, 0, platform::ui::ViewAnimationOptions::BeginFromCurrentState, apply);
    } else {
        platform::ui::Transaction::begin();
        platform::ui::Transaction::setDisableActions(true);
        apply();
        platform::ui::Transaction::commit();
    }
}

// --- Toasts.

bool F2StatusBarPad::presentToast(const std::shared_ptr<F2ToastNotification>& toast) {
    // A null toast counts as handled. Of the others one shows at a time, and later ones wait in
    // arrival order.
    if (!toast) return true;
    if (m_currentNotification) {
        m_toastQueue.push_back(toast);
        return true;
    }
    m_currentNotification = toast;
    // A toast without a title leaves the connection state in view while it is the shown one.
    displayTransientMessage(toast->toastTitle(), Color::whiteColor(), nullptr, kToastDuration);
    return true;
}

void F2StatusBarPad::dismissAllOfToastNotificationClass(const F2ToastNotificationClass& toastClass) {
    auto matches = [&toastClass](const std::shared_ptr<F2ToastNotification>& toast) {
        // An empty predicate matches every toast.
        return !toastClass || toastClass(*toast);
    };
    // The queue is filtered first, because removing the shown toast presents the next in line. If
    // the shown toast and the first of two waiting ones match, the second is left and shows next.
    std::erase_if(m_toastQueue, matches);
    if (m_currentNotification && matches(m_currentNotification)) removeTransientMessageAnimated(true);
}

void F2StatusBarPad::didTapStatusBar() {
    // Without a shown toast, a segue or a living app stack the tap does nothing. It does not
    // itself remove the toast.
    if (!m_currentNotification) return;
    auto stack = appStack();
    auto segue = m_currentNotification->toastSegue();
    if (stack && segue) stack->performSegue(segue, true);
}

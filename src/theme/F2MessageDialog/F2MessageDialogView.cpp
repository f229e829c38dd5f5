#include "src/theme/F2MessageDialog/F2MessageDialogView.h"

#include <cmath>
#include <limits>

#include "platform/dispatch/Queue.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Rect;

namespace {

double pixelRound(double value) {
    const double scale = platform::ui::Screen::main().scale();
    return std::round(value * scale) / scale;
}

}  // namespace

double F2MessageDialogView::secondsForDuration(unsigned duration) {
    switch (duration) {
    case F2MessageDialogDurationShort: return 2.0;
    case F2MessageDialogDurationLong: return 3.5;
    default: return 0;
    }
}

void F2MessageDialogView::displayMessage(const std::string& message, unsigned duration, std::function<void()> completion) {
    displayMessage(message, duration, applicationWindow(), std::move(completion));
}

std::shared_ptr<platform::ui::Window> F2MessageDialogView::applicationWindow() {
    // The application's own window, the topmost of the normal level: an alert or an action sheet
    // up at the time is a window of its own above it, and the notice would go with that window.
    const auto windows = platform::ui::Window::visibleWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if ((*it)->windowLevel() == platform::ui::Window::kLevelNormal) return *it;
    }
    return platform::ui::Window::keyWindow();
}

void F2MessageDialogView::displayMessage(const std::string& message, unsigned duration, const std::shared_ptr<platform::ui::View>& view,
                                         std::function<void()> completion) {
    displayMessageForExplicitDuration(message, secondsForDuration(duration), view, std::move(completion));
}

std::shared_ptr<F2MessageDialogView> F2MessageDialogView::displayMessageForExplicitDuration(const std::string& message, double seconds,
                                                                                        const std::shared_ptr<platform::ui::View>& view,
                                                                                        std::function<void()> completion) {
    if (!view) {
        // Nothing to show it over (no key window): the caller still hears that the notice is
        // done (a web page's toast call is answered from here), on a later turn as after a shown one.
        if (completion) platform::dispatch::Queue::main()->async(std::move(completion));
        return nullptr;
    }
    auto panel = create();
    panel->setFrame({0, 0, kWidth, 0});
    panel->setMessage(message);
    const double height = panel->suggestedheight();
    const Rect bounds = view->bounds();
    panel->setFrame({pixelRound((bounds.width() - kWidth) / 2), pixelRound((bounds.height() - height) / 2), kWidth, height});
    panel->setAlpha(0);
    view->addSubview(panel);
    std::weak_ptr<F2MessageDialogView> weak = panel;
    // The panel stays fully shown for its time, then fades out: the wait is a timer rather than
    // the fade's own delay, so the panel reads as shown (alpha 0.9) while it is on screen.
    View::animate(
        kFadeDuration, [panel] { panel->setAlpha(kShownAlpha); },
        [weak, seconds, completion = std::move(completion)](bool) mutable {
            platform::dispatch::Queue::main()->after(seconds, [weak, completion = std::move(completion)]() mutable {
                auto shown = weak.lock();
                if (!shown) {
                    // The view it was shown over went, and the panel with it: the notice is over.
                    if (completion) completion();
                    return;
                }
                View::animate(
                    kFadeDuration, 0, platform::ui::ViewAnimationOptions::None, [shown] { shown->setAlpha(0); },
                    [weak, completion = std::move(completion)](bool) {
                        if (completion) completion();
                        if (auto gone = weak.lock()) gone->removeFromSuperview();
                    });
            });
        });
    return panel;
}

std::shared_ptr<F2MessageDialogView> F2MessageDialogView::create(const Rect& frame) {
    auto view = std::make_shared<F2MessageDialogView>(frame);
    view->build();
    return view;
}

F2MessageDialogView::F2MessageDialogView(const Rect& frame) : View(frame) {}

void F2MessageDialogView::build() {
    const auto grey = UIColorF2Theme::F2gray6();
    setBackgroundColor(grey);
    layer()->setBorderWidth(1.0);
    layer()->setBorderColor(grey);
    layer()->setCornerRadius(7.0);
    messageLabel_ = platform::ui::Label::create(frame());
    messageLabel_->setBackgroundColor(platform::ui::Color::clear());
    messageLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    if (auto font = UIFontF2Theme::F2avenirHeavy(14)) messageLabel_->setFont(*font);
    messageLabel_->setTextColor(UIColorF2Theme::F2white());
    messageLabel_->setNumberOfLines(kMaximumLines);
    messageLabel_->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
    addSubview(messageLabel_);
}

std::string F2MessageDialogView::message() const { return messageLabel_ ? messageLabel_->text() : std::string(); }

void F2MessageDialogView::setMessage(const std::string& message) {
    if (messageLabel_) messageLabel_->setText(message);
    setNeedsLayout();
}

double F2MessageDialogView::suggestedheight() const {
    if (!messageLabel_) return 2 * kVerticalMargin;
    const auto size = messageLabel_->sizeThatFits({bounds().width() - 2 * kHorizontalMargin, std::numeric_limits<double>::max()});
    return size.height + 2 * kVerticalMargin;
}

void F2MessageDialogView::layoutSubviews() {
    if (!messageLabel_) return;
    const Rect b = bounds();
    const auto size = messageLabel_->sizeThatFits({b.width() - 2 * kHorizontalMargin, b.height() - 2 * kVerticalMargin});
    messageLabel_->setFrame({pixelRound((b.width() - size.width) / 2), pixelRound((b.height() - size.height) / 2), size.width, size.height});
}

/*
 * Shows up to two stacked buttons, one for the home banner and one for the home widgets, and
 * reports taps to a weakly held delegate. The two button states decide, when the view loads, which
 * buttons exist and whether they can be tapped. The size of the built view becomes the preferred
 * content size, which a presenter can read once the view is loaded. After the delegate has handled
 * a tap, that button switches to its done look.
 */
#include "src/home/ui/Appender/F2WidgetAddViewController.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "src/home/ui/Appender/F2WidgetAddViewControllerDelegate.h"
#include "src/home/ui/Appender/F2WidgetAddViewMaker.h"

using platform::ui::Rect;

namespace {

// Enabled or done, with the accessible name of that look.
void applyEnabled(platform::ui::Button& button, unsigned kind, bool enabled) {
    button.setEnabled(enabled);
    button.setAccessibilityLabel(F2WidgetAddViewMaker::textForButton(kind, enabled));
}

}  // namespace

std::shared_ptr<F2WidgetAddViewController> F2WidgetAddViewController::create(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2WidgetAddViewController>(userContext);
}

F2WidgetAddViewController::F2WidgetAddViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {}

F2WidgetAddViewController::~F2WidgetAddViewController() = default;

void F2WidgetAddViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The states are read here, so they have to be set before the view loads to shape this build.
    mainView_ = makeTheMainViewForBannerButtonState(addToBannerButtonState_, addToWidgetsButtonState_);
    view()->addSubview(mainView_);
    setPreferredContentSize(mainView_->frame().size);
}

// Drops the views but not the button states, so a later load builds the buttons again from those
// states.
void F2WidgetAddViewController::viewDidUnload() {
    F2ViewController::viewDidUnload();
    mainView_.reset();
    bannerButton_.reset();
    widgetsButton_.reset();
}

std::shared_ptr<platform::ui::View> F2WidgetAddViewController::makeTheMainViewForBannerButtonState(std::uint32_t bannerState,
                                                                                                std::uint32_t widgetState) {
    auto main = platform::ui::View::create();
    // The screen owns the buttons and they own their actions, so a strong capture of the screen
    // would form a cycle and keep it alive.
    std::weak_ptr<F2WidgetAddViewController> weak = sharedAs<F2WidgetAddViewController>();
    double width = 0;
    double bottom = 0;
    // Clearing both first matters for the layout: a hidden button must be null, as the placing of
    // the second button tests for the first.
    bannerButton_.reset();
    widgetsButton_.reset();
    if (bannerState != kButtonHidden) {
        bannerButton_ = F2WidgetAddViewMaker::makeButton(F2WidgetAddViewMaker::kBannerButton);
        applyEnabled(*bannerButton_, F2WidgetAddViewMaker::kBannerButton, bannerState == kButtonEnabled);
        bannerButton_->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control& sender, const platform::ui::Event*) {
            if (auto self = weak.lock()) self->didTapAddToBanner(static_cast<platform::ui::Button&>(sender));
        });
        auto frame = bannerButton_->frame();
        frame.origin = {0, 0};
        bannerButton_->setFrame(frame);
        main->addSubview(bannerButton_);
        width = std::max(width, frame.width());
        bottom = std::max(bottom, frame.maxY());
    }
    if (widgetState != kButtonHidden) {
        widgetsButton_ = F2WidgetAddViewMaker::makeButton(F2WidgetAddViewMaker::kWidgetsButton);
        applyEnabled(*widgetsButton_, F2WidgetAddViewMaker::kWidgetsButton, widgetState == kButtonEnabled);
        widgetsButton_->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control& sender, const platform::ui::Event*) {
            if (auto self = weak.lock()) self->didTapAddToWidgets(static_cast<platform::ui::Button&>(sender));
        });
        auto frame = widgetsButton_->frame();
        // Below a banner button 50 high this one starts at 50 plus the spacing; without a banner
        // button it starts at 0.
        frame.origin = {0, bannerButton_ ? bannerButton_->frame().maxY() + kButtonSpacing : 0};
        widgetsButton_->setFrame(frame);
        main->addSubview(widgetsButton_);
        width = std::max(width, frame.width());
        bottom = std::max(bottom, frame.maxY());
    }
    // The width is that of the wider button and the height reaches the lower edge of the last one.
    // With both hidden the view is 0 by 0.
    main->setFrame(Rect(0, 0, width, bottom));
    return main;
}

// The locked pointer keeps the delegate alive during the call. Without a delegate that takes this
// tap, the button stays as it is.
void F2WidgetAddViewController::didTapAddToBanner(platform::ui::Button& button) {
    const auto delegate = delegate_.lock();
    if (!delegate || !delegate->respondsToDidTapAddToBanner()) return;
    delegate->widgetAddViewControllerDidTapAddToBanner(*this);
    applyEnabled(button, F2WidgetAddViewMaker::kBannerButton, false);
}

void F2WidgetAddViewController::didTapAddToWidgets(platform::ui::Button& button) {
    const auto delegate = delegate_.lock();
    if (!delegate || !delegate->respondsToDidTapAddToWidgets()) return;
    delegate->widgetAddViewControllerDidTapAddToWidgets(*this);
    // Disabling the button after the call keeps a second tap from sending the same request again.
    applyEnabled(button, F2WidgetAddViewMaker::kWidgetsButton, false);
}

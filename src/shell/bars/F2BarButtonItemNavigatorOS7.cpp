/*
 * Builds a bar item whose custom view holds two arrow buttons side by side and forwards their taps
 * to a weakly held delegate. The factory does all the wiring: it sizes the view, creates the
 * buttons and gives both the same handler, which ends in didTap, where the sender's identity
 * decides the direction. The enabling setters use the buttons without a null check, so they need
 * an item that came from the factory.
 */
#include "src/shell/bars/F2BarButtonItemNavigatorOS7.h"

#include <cmath>

#include "platform/app/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "src/shell/bars/F2BarButtonItemNavigatorView.h"
#include "src/shell/bars/F2SegmentedNavigatorDelegate.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

using platform::ui::AutoresizingMask;

namespace {

// Without a bundle the button has no pictures but still gets its label, so callers never receive
// null because of a missing bundle.
std::shared_ptr<platform::ui::Button> arrowButton(const char* normal, const char* disabled, const char* label) {
    auto button = platform::ui::Button::create(platform::ui::ButtonType::Custom);
    if (auto bundle = R2Ezo::bundle()) {
        button->setImage(bundle->imageNamed(normal), platform::ui::ControlState::Normal);
        button->setImage(bundle->imageNamed(disabled), platform::ui::ControlState::Disabled);
    }
    button->setAccessibilityLabel(label);
    return button;
}

}  // namespace

std::shared_ptr<F2BarButtonItemNavigatorOS7> F2BarButtonItemNavigatorOS7::createWithDelegate(
    std::weak_ptr<F2SegmentedNavigatorDelegate> delegate) {
    auto item = std::make_shared<F2BarButtonItemNavigatorOS7>();
    item->delegate_ = std::move(delegate);
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    const double width = pad ? 110 : 90;
    const double height = 44;
    auto view = F2BarButtonItemNavigatorView::create({0, 0, width, height});
    view->setAutoresizesSubviews(true);
    view->setAutoresizingMask(AutoresizingMask::FlexibleHeight);
    view->setClipsToBounds(true);

    const double scale = platform::ui::Screen::main().scale();
    // Each button takes half the view: 55 points of 110 on a pad, 45 of 90 on a phone.
    const double buttonWidth = width / 2;
    // Rounding in device pixels keeps the offset on a pixel boundary at any scale; with equal
    // heights it comes to 0.
    const double top = std::round((height - height) / 2 * scale) / scale;
    item->upButton_ = arrowButton("navigator_up.png", "navigator_up_disabled.png", "Previous");
    item->upButton_->setFrame({0, top, buttonWidth, height});
    item->upButton_->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleTopMargin |
                                         AutoresizingMask::FlexibleBottomMargin);
    item->downButton_ = arrowButton("navigator_down.png", "navigator_down_disabled.png", "Next");
    item->downButton_->setFrame({width - buttonWidth, top, buttonWidth, height});
    item->downButton_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleTopMargin |
                                           AutoresizingMask::FlexibleBottomMargin);

    // The item owns the buttons their actions belong to, so a strong pointer in the handler would
    // form a cycle and keep the item alive.
    std::weak_ptr<F2BarButtonItemNavigatorOS7> weak = item;
    auto tap = [weak](platform::ui::Control& sender, const platform::ui::Event*) {
        if (auto self = weak.lock()) {
            self->didTap(static_cast<platform::ui::Button&>(sender));
        }
    };
    item->upButton_->addAction(platform::ui::ControlEvents::TouchUpInside, tap);
    item->downButton_->addAction(platform::ui::ControlEvents::TouchUpInside, tap);
    view->addSubview(item->upButton_);
    view->addSubview(item->downButton_);
    item->contentView_ = view;
    item->setCustomView(view);
    return item;
}

void F2BarButtonItemNavigatorOS7::setUpEnabled(bool enabled) { upButton_->setEnabled(enabled); }

void F2BarButtonItemNavigatorOS7::setDownEnabled(bool enabled) { downButton_->setEnabled(enabled); }

void F2BarButtonItemNavigatorOS7::didTap(const platform::ui::Button& button) {
    auto delegate = delegate_.lock();
    if (!delegate) {
        return;
    }
    // Buttons are told apart by address, not by label or tag; a button that is neither of the two
    // calls nothing.
    if (&button == upButton_.get()) {
        delegate->navigatorDidPressUp(nullptr);
    } else if (&button == downButton_.get()) {
        delegate->navigatorDidPressDown(nullptr);
    }
}

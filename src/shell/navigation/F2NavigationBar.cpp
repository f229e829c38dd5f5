/*
 * Wraps a platform navigation bar and turns its back button into a queued message to the delegate.
 * The platform bar asks shouldPopItem, which refuses the pop; the owner changes its own stack and
 * then sets the items here. Item changes made through setItems and popNavigationItemAnimated
 * switch listening off meanwhile, so they are not mistaken for taps.
 */
#include "src/shell/navigation/F2NavigationBar.h"

#include <algorithm>

#include "platform/dispatch/Queue.h"
#include "platform/ui/NavigationBar.h"
#include "src/shell/navigation/F2NavigationBarDelegate.h"
#include "src/theme/F2Theme/KXTheme.h"

std::shared_ptr<F2NavigationBar> F2NavigationBar::create(const platform::ui::Rect& frame) {
    auto bar = std::make_shared<F2NavigationBar>(frame);
    // Connecting needs shared_from_this, which works only once a shared_ptr owns the bar, so it
    // cannot be done in the constructor.
    bar->connect();
    return bar;
}

F2NavigationBar::F2NavigationBar(const platform::ui::Rect& frame)
    : View(frame), navigationBar_(platform::ui::NavigationBar::create(platform::ui::Rect{})) {
    if (auto theme = KXTheme::theme()) {
        setBackgroundColor(theme->chromeBackgroundColor());
    }
}

F2NavigationBar::~F2NavigationBar() = default;

void F2NavigationBar::connect() {
    if (connected_) {
        return;
    }
    connected_ = true;
    addSubview(navigationBar_);
    navigationBar_->setDelegate(std::dynamic_pointer_cast<F2NavigationBar>(shared_from_this()));
}

void F2NavigationBar::setBarOffset(double offset) {
    barOffset_ = offset;
    setNeedsLayout();
}

void F2NavigationBar::pushNavigationItem(const std::shared_ptr<platform::ui::NavigationItem>& item, bool animated) {
    navigationBar_->pushNavigationItem(item, animated);
}

void F2NavigationBar::popNavigationItemAnimated(bool animated) {
    // The previous value is restored at the end, not simply true, so a call nested inside another
    // leaves listening off for the outer one.
    const bool listened = listenForPops_;
    listenForPops_ = false;
    Items remaining = navigationBar_->items();
    if (!remaining.empty()) {
        remaining.pop_back();
    }
    // With a single item nothing is set, so the bar keeps its last title.
    if (!remaining.empty()) {
        navigationBar_->setItems(std::move(remaining), animated);
    }
    listenForPops_ = listened;
}

const F2NavigationBar::Items& F2NavigationBar::items() const { return navigationBar_->items(); }

void F2NavigationBar::setItems(Items items, bool animated) {
    const bool listened = listenForPops_;
    listenForPops_ = false;
    navigationBar_->setItems(std::move(items), animated);
    listenForPops_ = listened;
}

bool F2NavigationBar::shouldPopItem(platform::ui::NavigationBar& bar, platform::ui::NavigationItem& item) {
    (void)bar;
    (void)item;
    if (listenForPops_) {
        std::weak_ptr<F2NavigationBar> weakSelf = std::dynamic_pointer_cast<F2NavigationBar>(shared_from_this());
        // Queued so that the delegate changes the items after the platform bar has finished
        // asking. The weak reference lets the bar go away in the meantime.
        platform::dispatch::Queue::main()->async([weakSelf] {
            auto self = weakSelf.lock();
            if (!self) {
                return;
            }
            if (auto delegate = self->delegate()) {
                delegate->navigationBarDidTapBack(*self);
            }
        });
    }
    return false;
}

void F2NavigationBar::layoutSubviews() {
    View::layoutSubviews();
    const auto size = bounds().size;
    // The offset is held between 0 and the height, so the inner bar's height cannot go negative:
    // 20 in a view 64 high leaves a bar 44 high at y = 20.
    const double offset = std::clamp(barOffset_, 0.0, std::max(0.0, size.height));
    navigationBar_->setFrame(platform::ui::Rect(0, offset, size.width, size.height - offset));
}

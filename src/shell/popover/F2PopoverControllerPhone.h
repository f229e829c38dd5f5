#pragma once

#include <memory>

#include "platform/ui/ViewController.h"
#include "src/shell/popover/F2PopoverBackgroundView.h"

namespace platform::ui {
class Touch;
}

class F2PopoverControllerPhoneDelegate;

// The phone's popover: a child screen laid over the whole top screen, dimmed, with the content in
// a rounded panel whose arrow points at the source. A touch that begins outside the panel closes
// it when it ends (not when it is cancelled). Main thread only.
class F2PopoverControllerPhone : public platform::ui::ViewController {
public:
    static constexpr double kDimAlpha = 0.15;
    static constexpr double kShowDuration = 0.15;
    static constexpr double kHideDuration = 0.2;
    static constexpr double kFadeDuration = 0.3;
    static constexpr double kEdgeMargin = 5;
    static constexpr double kStatusBarHeight = 20;
    static constexpr double kUpperShare = 0.33;

    static std::shared_ptr<F2PopoverControllerPhone> controllerWithContentViewController(std::shared_ptr<platform::ui::ViewController> content);

    const std::shared_ptr<platform::ui::ViewController>& contentViewController() const { return contentViewController_; }
    void setContentViewController(std::shared_ptr<platform::ui::ViewController> content, bool animated);
    F2PopoverBackgroundView::Kind popoverBackgroundViewClass() const { return backgroundKind_; }
    void setPopoverBackgroundViewClass(F2PopoverBackgroundView::Kind kind) { backgroundKind_ = kind; }
    std::shared_ptr<F2PopoverControllerPhoneDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2PopoverControllerPhoneDelegate> delegate) { delegate_ = std::move(delegate); }

    // Up (1) above a third of the view's height, else down (2), when any direction (15) is
    // permitted; otherwise the permitted directions unchanged.
    unsigned bestArrowDirectionFromRect(const platform::ui::Rect& rect, unsigned permittedArrowDirections);
    // `view` null: `rect` is in window coordinates.
    void presentPopoverFromRect(const platform::ui::Rect& rect, const std::shared_ptr<platform::ui::View>& view,
                                unsigned permittedArrowDirections, bool animated);
    void dismissPopoverAnimated(bool animated);

    const std::shared_ptr<F2PopoverBackgroundView>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }

    void viewDidLoad() override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

private:
    std::shared_ptr<F2PopoverControllerPhone> self();
    void holdContentView();

    std::shared_ptr<platform::ui::Touch> currentTouch_;
    std::shared_ptr<F2PopoverBackgroundView> backgroundView_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::ViewController> contentViewController_;
    F2PopoverBackgroundView::Kind backgroundKind_ = F2PopoverBackgroundView::Kind::Plain;
    std::weak_ptr<F2PopoverControllerPhoneDelegate> delegate_;
    bool dismissing_ = false;
};

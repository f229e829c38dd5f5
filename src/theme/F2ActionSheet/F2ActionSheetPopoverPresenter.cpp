/*
 * Shows an action sheet's content in a platform popover and keeps the presenter that callers get.
 * One object serves both as the handle returned to the sheet and as the popover's delegate, so a
 * dismissal reported by the platform reaches the sheet's callback. The presenter is a single
 * shared slot, filled with the platform version when it is asked for while empty.
 */
#include "src/theme/F2ActionSheet/F2ActionSheetPopoverPresenter.h"

#include "platform/ui/PopoverController.h"
#include "platform/ui/PopoverControllerDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace {

// The platform popover, telling the sheet when the person closed it.
class PlatformSheetPopover : public F2ActionSheetPopover, public platform::ui::PopoverControllerDelegate {
public:
    // Must be set before the handle is used: dismiss and isPopoverVisible dereference it
    // unchecked.
    std::shared_ptr<platform::ui::PopoverController> popover;
    std::function<void()> closed;

    void dismiss(bool animated) override { popover->dismiss(animated); }
    bool isPopoverVisible() const override { return popover->isPopoverVisible(); }
    void popoverControllerDidDismissPopover(platform::ui::PopoverController&) override {
        // The callback runs from a copy, so it stays alive even if it drops the last reference to
        // this object.
        auto tell = closed;
        if (tell) tell();
    }
};

class PlatformPresenter : public F2ActionSheetPopoverPresenter {
public:
    std::shared_ptr<F2ActionSheetPopover> present(const std::shared_ptr<platform::ui::ViewController>& content,
                                                  const F2ActionSheetAnchor& anchor, unsigned permittedArrowDirections, bool animated,
                                                  std::function<void()> closed) override {
        auto sheetPopover = std::make_shared<PlatformSheetPopover>();
        sheetPopover->popover = platform::ui::PopoverController::create(content);
        sheetPopover->popover->setPopoverContentSize(content->preferredContentSize());
        sheetPopover->popover->setDelegate(sheetPopover);
        sheetPopover->closed = std::move(closed);
        auto directions = static_cast<platform::ui::PopoverArrowDirection>(permittedArrowDirections);
        // A view wins over a bar item when both are set. With neither, nothing is presented, yet a
        // handle is still returned.
        if (anchor.view) {
            platform::ui::Rect rect = anchor.rect == platform::ui::Rect{} ? anchor.view->bounds() : anchor.rect;
            sheetPopover->popover->presentFromRect(rect, anchor.view, directions, animated);
        } else if (anchor.item) {
            sheetPopover->popover->presentFromBarButtonItem(anchor.item, directions, animated);
        }
        return sheetPopover;
    }
};

std::shared_ptr<F2ActionSheetPopoverPresenter>& installedPresenter() {
    // Being local to the function, the slot is constructed on first use, whatever the order in
    // which other statics are initialized.
    static std::shared_ptr<F2ActionSheetPopoverPresenter> presenter;
    return presenter;
}

}  // namespace

std::shared_ptr<F2ActionSheetPopoverPresenter> F2ActionSheetPopoverPresenter::installed() {
    // Also reached after install(nullptr): the next request then makes a new platform presenter.
    if (!installedPresenter()) installedPresenter() = std::make_shared<PlatformPresenter>();
    return installedPresenter();
}

void F2ActionSheetPopoverPresenter::install(std::shared_ptr<F2ActionSheetPopoverPresenter> presenter) {
    installedPresenter() = std::move(presenter);
}

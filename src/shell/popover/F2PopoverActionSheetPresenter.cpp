#include "src/shell/popover/F2PopoverActionSheetPresenter.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/shell/popover/F2PopoverControllerDelegate.h"

namespace {

// One sheet's popover. Closings by code (the sheet's own dismissal) are not told as the person's.
class SheetPopover : public F2ActionSheetPopover, public F2PopoverControllerDelegate {
public:
    std::shared_ptr<F2PopoverController> popover;
    std::function<void()> closedByUser;
    bool closingByCode = false;

    void dismiss(bool animated) override {
        closingByCode = true;
        popover->dismissPopoverAnimated(animated);
    }
    bool isPopoverVisible() const override { return F2PopoverController::visiblePopover() == popover; }
    void popoverControllerDidDismissPopover(F2PopoverController&) override {
        if (closingByCode) {
            return;
        }
        auto closed = closedByUser;
        if (closed) {
            closed();
        }
    }
};

}  // namespace

void F2PopoverActionSheetPresenter::install() { F2ActionSheetPopoverPresenter::install(std::make_shared<F2PopoverActionSheetPresenter>()); }

std::shared_ptr<F2ActionSheetPopover> F2PopoverActionSheetPresenter::present(const std::shared_ptr<platform::ui::ViewController>& content,
                                                                             const F2ActionSheetAnchor& anchor, unsigned permittedArrowDirections,
                                                                             bool animated, std::function<void()> closedByUser) {
    auto sheetPopover = std::make_shared<SheetPopover>();
    sheetPopover->closedByUser = std::move(closedByUser);
    if (anchor.item) {
        sheetPopover->popover = F2PopoverController::create(content, nullptr, anchor.item, {}, permittedArrowDirections);
    } else {
        sheetPopover->popover = F2PopoverController::create(content, anchor.view, nullptr, anchor.rect, permittedArrowDirections);
    }
    sheetPopover->popover->setDelegate(sheetPopover);
    sheetPopover->popover->presentAnimated(animated);
    return sheetPopover;
}

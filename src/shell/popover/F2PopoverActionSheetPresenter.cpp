#include "src/shell/popover/F2PopoverActionSheetPresenter.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "src/shell/popover/F2PopoverController.h"

namespace {

// One sheet's popover. Every closing the sheet did not ask for (the person's tap outside, another
// popover taking the place, a source gone when it should show) reaches the sheet, so that it does
// not stay "visible" behind a closed popover.
class SheetPopover : public F2ActionSheetPopover {
public:
    std::shared_ptr<F2PopoverController> popover;
    std::function<void()> closed;
    bool closingByCode = false;

    void dismiss(bool animated) override {
        closingByCode = true;
        popover->dismissPopoverAnimated(animated);
    }
    bool isPopoverVisible() const override { return F2PopoverController::visiblePopover() == popover; }
};

}  // namespace

void F2PopoverActionSheetPresenter::install() { F2ActionSheetPopoverPresenter::install(std::make_shared<F2PopoverActionSheetPresenter>()); }

std::shared_ptr<F2ActionSheetPopover> F2PopoverActionSheetPresenter::present(const std::shared_ptr<platform::ui::ViewController>& content,
                                                                             const F2ActionSheetAnchor& anchor, unsigned permittedArrowDirections,
                                                                             bool animated, std::function<void()> closed) {
    auto sheetPopover = std::make_shared<SheetPopover>();
    sheetPopover->closed = std::move(closed);
    if (anchor.item) {
        sheetPopover->popover = F2PopoverController::create(content, nullptr, anchor.item, {}, permittedArrowDirections);
    } else {
        sheetPopover->popover = F2PopoverController::create(content, anchor.view, nullptr, anchor.rect, permittedArrowDirections);
    }
    std::weak_ptr<SheetPopover> weak = sheetPopover;
    sheetPopover->popover->setActionSheetDismissal([weak] {
        auto me = weak.lock();
        if (!me || me->closingByCode) {
            return;
        }
        auto tell = me->closed;
        if (tell) {
            tell();
        }
    });
    sheetPopover->popover->presentAnimated(animated);
    return sheetPopover;
}

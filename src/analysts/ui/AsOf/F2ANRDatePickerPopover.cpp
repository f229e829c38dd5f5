/*
 * Builds the as-of date picker that suits the running system and shows it in a popover. The
 * request's dates go to either picker unchanged, and the delegate attached is the one that matches
 * the picker's type. The popover's size is settled before it is presented, because it must hold
 * the picker's content and the navigation bar above it.
 */
#include "src/analysts/ui/AsOf/F2ANRDatePickerPopover.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "src/analysts/ui/AsOf/F2ANRDatePickViewController.h"
#include "src/analysts/ui/AsOf/F2ANRDatePickerTableViewController.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/popover/F2PopoverController.h"

namespace ui = platform::ui;

std::shared_ptr<ui::ViewController> F2ANRDatePickerPopover::makePicker(const Request& request) {
    std::shared_ptr<ui::ViewController> picker;
    if (F2DeviceSystemMajorVersion() < 7) {
        auto older = F2ANRDatePickViewController::initWithUserContext(request.userContext, request.initialDate, request.maxDate,
                                                                      request.minDate);
        older->setDateChangeDelegate(request.pickDelegate);
        picker = older;
    } else {
        auto table = F2ANRDatePickerTableViewController::initWithUserContext(request.userContext, request.initialDate,
                                                                             request.maxDate, request.minDate);
        table->setDelegate(request.tableDelegate);
        picker = table;
    }
    // A title in the request replaces the one a picker gave itself when constructed.
    if (request.title) picker->setTitle(*request.title);
    return picker;
}

std::shared_ptr<F2PopoverController> F2ANRDatePickerPopover::present(const Request& request, const std::shared_ptr<ui::View>& fromView) {
    auto picker = makePicker(request);
    auto navigation = ui::NavigationController::create(picker);
    ui::Size size;
    // The cast tells which picker was made. The other branch casts without a check, so a third
    // kind of picker from makePicker would need its own branch here.
    if (auto older = std::dynamic_pointer_cast<F2ANRDatePickViewController>(picker)) {
        // Calling view() first makes sure viewDidLoad has run before the size is asked for. The
        // table picker answers with a constant and needs no such step.
        older->view();
        size = older->contentSizeForViewInPopover();
    } else {
        size = std::static_pointer_cast<F2ANRDatePickerTableViewController>(picker)->contentSizeForViewInPopover();
    }
    ui::Rect pickerFrame = picker->view()->frame();
    pickerFrame.size = size;
    picker->view()->setFrame(pickerFrame);
    // With a bar 44 high, the table picker's 330 by 236 would give a popover of 330 by 280.
    const double barHeight = navigation->navigationBar() ? navigation->navigationBar()->frame().height() : ui::NavigationBar::kHeight;
    ui::Rect frame = navigation->view()->frame();
    frame.size = ui::Size{size.width, size.height + barHeight};
    navigation->view()->setFrame(frame);
    navigation->setPreferredContentSize(frame.size);
    return F2PopoverController::presentViewController(navigation, fromView);
}

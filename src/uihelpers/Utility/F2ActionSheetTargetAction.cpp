/*
 * Shows an action sheet or a popover anchored to the object that sent an action. Both entry points
 * find the anchor by casting the sender at run time, first to a bar button item and then to a
 * view, and hand it to the matching presentation call. A sender that is neither ends in an
 * exception whose text carries its description.
 */
#include "src/uihelpers/Utility/F2ActionSheetTargetAction.h"

#include "platform/foundation/Object.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/uihelpers/core/Utility/NSInternalInconsistencyException.h"

namespace {

// A null sender fails both casts and reaches the throw, so it gets a text of its own here instead
// of being dereferenced.
std::string describe(const std::shared_ptr<platform::Object>& sender) { return sender ? sender->description() : "(null)"; }

}  // namespace

void F2ActionSheetTargetAction::present(F2ActionSheet& sheet, const std::shared_ptr<platform::Object>& sender) {
    if (auto item = std::dynamic_pointer_cast<platform::ui::BarButtonItem>(sender)) {
        sheet.presentFromBarButtonItem(item);
    } else if (auto view = std::dynamic_pointer_cast<platform::ui::View>(sender)) {
        sheet.presentFromView(view);
    } else {
        throw NSInternalInconsistencyException("unsupport sender " + describe(sender));
    }
}

std::shared_ptr<F2PopoverController> F2ActionSheetTargetAction::presentViewController(std::shared_ptr<platform::ui::ViewController> controller,
                                                                                      const std::shared_ptr<platform::Object>& sender) {
    if (auto item = std::dynamic_pointer_cast<platform::ui::BarButtonItem>(sender)) {
        return F2PopoverController::presentViewController(std::move(controller), item);
    }
    if (auto view = std::dynamic_pointer_cast<platform::ui::View>(sender)) {
        return F2PopoverController::presentViewController(std::move(controller), view);
    }
    throw NSInternalInconsistencyException("unsupport sender:" + describe(sender));
}

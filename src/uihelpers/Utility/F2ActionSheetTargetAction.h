#pragma once

#include <memory>

namespace platform {
class Object;
}
namespace platform::ui {
class ViewController;
}
class F2ActionSheet;
class F2PopoverController;

// Presentation from whatever sent an action: a bar button item or a view. Any other sender is a
// programming fault (NSInternalInconsistencyException naming it).
class F2ActionSheetTargetAction {
public:
    F2ActionSheetTargetAction() = delete;
    static void present(F2ActionSheet& sheet, const std::shared_ptr<platform::Object>& sender);
    static std::shared_ptr<F2PopoverController> presentViewController(std::shared_ptr<platform::ui::ViewController> controller,
                                                                      const std::shared_ptr<platform::Object>& sender);
};

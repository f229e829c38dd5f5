#pragma once

#include <memory>

#include "src/theme/F2ActionSheet/F2ActionSheetPopoverPresenter.h"

// Shows the tablet's action sheets in the shell's popover, so that they take part in the one
// visible popover of the application and come back after a rotation. `install` makes it the
// presenter the sheets use (the composition root calls it at start-up).
class F2PopoverActionSheetPresenter : public F2ActionSheetPopoverPresenter {
public:
    static void install();

    std::shared_ptr<F2ActionSheetPopover> present(const std::shared_ptr<platform::ui::ViewController>& content,
                                                  const F2ActionSheetAnchor& anchor, unsigned permittedArrowDirections, bool animated,
                                                  std::function<void()> closed) override;
};

#pragma once

#include <memory>

class F2EducationPopover;

// What the hint views report: a close of one hint (by a tap or its timer) and the wish never to
// see hints again. The hint queue answers it; a screen that shows a one-off hint with the views
// may answer it itself.
class F2EducationPopoverActionDelegate {
public:
    virtual ~F2EducationPopoverActionDelegate() = default;
    virtual void popoverActionClose(const std::shared_ptr<F2EducationPopover>& popover) = 0;
    virtual void popoverActionCloseForEver() = 0;
};

#pragma once

#include <memory>

class F2EducationPopover;
class F2EducationPopoverContext;
class F2EducationPopoverMode;

// One waiting hint of the queue: the hint, the context its query matched and the mode chosen
// when it was queued.
struct F2EducationQueuedPopover {
    std::shared_ptr<F2EducationPopover> popover;
    std::shared_ptr<F2EducationPopoverContext> context;
    std::shared_ptr<F2EducationPopoverMode> mode;
};

#pragma once

#include <memory>

#include "platform/foundation/Object.h"

// How a hint is shown: whether it carries the button that turns all hints off. Fixed when the
// hint is queued.
class F2EducationPopoverMode : public platform::Object {
public:
    static std::shared_ptr<F2EducationPopoverMode> create(bool canDismissAll = false) {
        auto mode = std::make_shared<F2EducationPopoverMode>();
        mode->setCanDismissAll(canDismissAll);
        return mode;
    }

    bool canDismissAll() const { return canDismissAll_; }
    void setCanDismissAll(bool can) { canDismissAll_ = can; }

    std::string className() const override { return "F2EducationPopoverMode"; }

private:
    bool canDismissAll_ = false;
};

#pragma once

#include <functional>
#include <memory>

#include "platform/ui/ViewController.h"

// A modal settings entry screen with Done (blue, right) and Cancel (left). Done runs the done
// block with the screen and then, while `dismissOnDone` holds, closes the screen; the block may
// turn `dismissOnDone` off to keep it open. Cancel closes it without the block. Main thread only.
class F2SettingsModalEntryViewController : public platform::ui::ViewController {
public:
    using DoneBlock = std::function<void(F2SettingsModalEntryViewController& screen)>;

    F2SettingsModalEntryViewController();

    bool dismissOnDone() const { return dismissOnDone_; }
    void setDismissOnDone(bool dismiss) { dismissOnDone_ = dismiss; }
    const DoneBlock& doneBlock() const { return doneBlock_; }
    void setDoneBlock(DoneBlock block) { doneBlock_ = std::move(block); }

    void doneButtonPressed();
    void cancelButtonPressed();

    void viewDidLoad() override;

private:
    bool dismissOnDone_ = true;
    DoneBlock doneBlock_;
};

#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace platform::remotedesktop {

class CutCopyViewController;

class CutCopyViewControllerDelegate {
public:
    virtual ~CutCopyViewControllerDelegate() = default;
    // One of the buttons was pressed: the keyboard action it stands for (kCutAction...).
    virtual void cutCopyAction(CutCopyViewController& controller, const std::string& action) = 0;
};

// The kit's cut-copy-paste panel: Cut, Copy, Paste and Undo (tags 1 to 4), each handed to the
// delegate as the keyboard action of the session that sends it. Main thread.
class CutCopyViewController : public platform::ui::ViewController {
public:
    static constexpr const char* kCutAction = "keyboardControlXAction";
    static constexpr const char* kCopyAction = "keyboardControlCAction";
    static constexpr const char* kPasteAction = "keyboardControlVAction";
    static constexpr const char* kUndoAction = "keyboardControlZAction";
    static constexpr double kButtonWidth = 80;
    static constexpr double kButtonHeight = 44;

    static std::shared_ptr<CutCopyViewController> create();
    void setDelegate(std::weak_ptr<CutCopyViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    void loadView() override;
    // As a press of the button with that tag (1 to 4; any other does nothing).
    void buttonPressed(long tag);

private:
    std::weak_ptr<CutCopyViewControllerDelegate> delegate_;
};

}  // namespace platform::remotedesktop

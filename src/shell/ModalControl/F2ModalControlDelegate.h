#pragma once

class F2ModalControl;

// Told when a modal control appears, goes, and when its strip buttons are tapped. The two tap
// calls are optional (empty by default): the control is dismissed either way.
class F2ModalControlDelegate {
public:
    virtual ~F2ModalControlDelegate() = default;
    virtual void modalControlWillAppear(F2ModalControl& control, bool animated) = 0;
    virtual void modalControlWillDismiss(F2ModalControl& control, bool animated) = 0;
    virtual void modalControlDidTapPositiveButton(F2ModalControl& control) { (void)control; }
    virtual void modalControlDidTapNegativeButton(F2ModalControl& control) { (void)control; }
};

#pragma once

class F2RotateMessageView;

// Told when a rotate-message view has left its superview (held weakly by the view).
class F2RotateMessageViewDelegate {
public:
    virtual ~F2RotateMessageViewDelegate() = default;
    virtual void rotateMessageViewDidDismiss(F2RotateMessageView& view) { (void)view; }
};

#pragma once

namespace platform {
struct Notification;
}

// A screen that follows the on-screen keyboard; the frame-change calls are optional.
class KXKeyboardEventCallbacks {
public:
    virtual ~KXKeyboardEventCallbacks() = default;
    virtual void keyboardWillShow(const platform::Notification& notification) = 0;
    virtual void keyboardWillHide(const platform::Notification& notification) = 0;
    virtual void keyboardWillChangeFrame(const platform::Notification& notification) { (void)notification; }
    virtual void keyboardDidChangeFrame(const platform::Notification& notification) { (void)notification; }
};

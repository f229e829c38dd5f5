#pragma once

class ICASessionInputView;

// What the session's input view asks of the screen it lies in (the session screen): to open or
// close the keyboard, which every delegate does; the rest is optional and does nothing unless
// the delegate says otherwise. Main thread.
class ICASessionInputViewDelegate {
public:
    virtual ~ICASessionInputViewDelegate() = default;

    virtual void showKeyboardForICASessionInputView(ICASessionInputView& view) = 0;

    // Refreshes the desktop's picture on an external display.
    virtual void updateVideoOut() {}
    virtual void fadeInButtonsForICASessionInputView(ICASessionInputView& view) { (void)view; }
    virtual void fadeOutButtonsForICASessionInputView(ICASessionInputView& view) { (void)view; }
    virtual void toggleKBForICASessionInputView(ICASessionInputView& view) { (void)view; }
    virtual void showImeToolbar(ICASessionInputView& view) { (void)view; }
    virtual void toggleImeToolbar(ICASessionInputView& view) { (void)view; }
    virtual void hideMenuForTouchInICASessionInputView(ICASessionInputView& view) { (void)view; }
    virtual void isMenuVisibleDelegateForICASessionInputView(ICASessionInputView& view) { (void)view; }
};

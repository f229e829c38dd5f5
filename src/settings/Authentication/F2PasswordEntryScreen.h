#pragma once

#include <memory>

class F2PasswordEntryDelegate;

// What the lock managers need of the password entry screen (the screen layer's
// `F2PasswordEntryViewController` implements it): a delegate to hand the password to, and a way
// to close it. The screen itself is made through `F2PasswordEntryScreenFactory` and shown by a
// reclaim presenter, which casts it to its view controller.
class F2PasswordEntryScreen {
public:
    virtual ~F2PasswordEntryScreen() = default;

    // Held weakly by the screen.
    virtual void setDelegate(const std::weak_ptr<F2PasswordEntryDelegate>& delegate) = 0;
    // Closes the screen (dismisses it from its presenter).
    virtual void dismiss(bool animated) = 0;
};

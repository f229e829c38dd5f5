#pragma once

#include <functional>
#include <optional>
#include <string>

// The receiver of a password typed on the password entry screen. The screen knows nothing of
// what the password is for: it hands the text over, shows "Authenticating..." and waits for the
// verdict. The delegate passes the password on at once and keeps only the completion handler:
// a password is never logged, shown or kept.
class F2PasswordEntryDelegate {
public:
    // success, and the message the screen shows on failure (none on success).
    using CompletionHandler = std::function<void(bool success, const std::optional<std::string>& message)>;

    virtual ~F2PasswordEntryDelegate() = default;

    // Called on the main thread; the handler must be called once, on the main thread.
    virtual void passwordEntered(const std::string& password, CompletionHandler completionHandler) = 0;
    // The user cancelled; the delegate dismisses the screen.
    virtual void passwordEntryCancelled() {}
};

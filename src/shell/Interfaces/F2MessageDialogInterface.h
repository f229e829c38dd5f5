#pragma once

#include <memory>
#include <string>

#include "src/shell/Interfaces/F2Interface.h"

namespace platform::ui {
class View;
}

// Offered by the message dialog once it exists: a transient notice over the application's window
// that fades in, stays for a moment and goes by itself. Screens that only report a short result
// (developer tools, confirmations) show it through this interface; without a provider the notice
// is not shown.
class F2MessageDialogInterface : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2MessageDialogInterface";
    // Duration kinds: the short one (2.0 s) and the long one (3.5 s).
    static constexpr int kDurationShort = 0;
    static constexpr int kDurationLong = 1;

    virtual void displayMessage(const std::string& message, int durationKind) = 0;
    // The same notice in the middle of `view`; a dialog that cannot place it there (or no view)
    // shows it over the window.
    virtual void displayMessage(const std::string& message, int durationKind,
                                const std::shared_ptr<platform::ui::View>& view) {
        (void)view;
        displayMessage(message, durationKind);
    }
};

#pragma once

#include "src/shell/Interfaces/F2MessageDialogInterface.h"

// The message dialog offered to every feature through the interface manager: a notice over the
// application's window, or over a view of the caller's, for the short or the long time.
class F2MessageDialogProvider : public F2MessageDialogInterface {
public:
    void displayMessage(const std::string& message, int durationKind) override;
    void displayMessage(const std::string& message, int durationKind,
                        const std::shared_ptr<platform::ui::View>& view) override;
};

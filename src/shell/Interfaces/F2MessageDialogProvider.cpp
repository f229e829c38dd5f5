#include "src/shell/Interfaces/F2MessageDialogProvider.h"

#include "src/theme/F2MessageDialog/F2MessageDialogView.h"

void F2MessageDialogProvider::displayMessage(const std::string& message, int durationKind) {
    // A negative kind is no kind: it shows for no time, like any other unknown one.
    F2MessageDialogView::displayMessage(message, durationKind < 0 ? 2u : static_cast<unsigned>(durationKind));
}

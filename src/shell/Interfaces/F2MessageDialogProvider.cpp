#include "src/shell/Interfaces/F2MessageDialogProvider.h"

#include "src/theme/F2MessageDialog/F2MessageDialogView.h"

namespace {

// A negative kind is no kind: it shows for no time, like any other unknown one.
unsigned durationOf(int durationKind) { return durationKind < 0 ? 2u : static_cast<unsigned>(durationKind); }

}  // namespace

void F2MessageDialogProvider::displayMessage(const std::string& message, int durationKind) {
    F2MessageDialogView::displayMessage(message, durationOf(durationKind));
}

void F2MessageDialogProvider::displayMessage(const std::string& message, int durationKind,
                                             const std::shared_ptr<platform::ui::View>& view) {
    if (!view) {
        displayMessage(message, durationKind);
        return;
    }
    F2MessageDialogView::displayMessage(message, durationOf(durationKind), view);
}

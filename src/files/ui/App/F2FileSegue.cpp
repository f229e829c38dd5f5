/*
 * Builds the File app's segues, each around a block that takes the stack and the user context from
 * the segue when it is performed. A launch looks at the stack's state to choose between pushing a
 * root screen and drilling into a folder, while an upload puts in a new root screen whatever the
 * state.
 */
#include "src/files/ui/App/F2FileSegue.h"

#include "src/files/F2FileConstants.h"
#include "src/files/ui/App/F2FileApp.h"
#include "src/files/ui/ViewControllers/F2FileListViewController.h"
#include "src/files/ui/ViewControllers/F2FileManagerViewController.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"

namespace {

std::shared_ptr<F2Segue> fileSegue(F2Segue::Block perform) {
    auto segue = F2Segue::segueWithApp(kF2AppNameFile);
    segue->setRequiresDefaultApp(true);
    segue->setPerform(std::move(perform));
    return segue;
}

}  // namespace

std::shared_ptr<F2Segue> F2FileSegue::launchSegue(bool fileEnabled) { return launchSegueWithFileId(std::nullopt, fileEnabled); }

std::shared_ptr<F2Segue> F2FileSegue::launchSegueWithFileId(const std::optional<std::string>& fileId, bool fileEnabled) {
    // The id is captured by value, so the block does not depend on the caller's string still being
    // there.
    return fileSegue([fileId, fileEnabled](F2Segue& segue) {
        const auto& stack = segue.appStack();
        if (!stack) return;
        if (stack->state() == 0) {
            stack->pushViewController(createFileViewControllerWithSegue(segue, fileEnabled), 0, segue.animated());
        } else if (fileId) {
            // With the id "42" the list is named "FILE /ID 42", the text of the command that leads
            // to the same folder.
            drill(stack, "FILE /ID " + *fileId, *fileId, F2FileUserType);
        }
    });
}

std::shared_ptr<F2FileManagerViewController> F2FileSegue::createFileViewControllerWithSegue(F2Segue& segue, bool fileEnabled) {
    return F2FileManagerViewController::create(segue.userContext(), fileEnabled);
}

std::shared_ptr<F2Segue> F2FileSegue::uploadFromURL(const std::string& url, bool suggestCompose) {
    return fileSegue([url, suggestCompose](F2Segue& segue) {
        const auto context = segue.userContext();
        const auto& stack = segue.appStack();
        // Checked before the stack, so the alert is shown even when there is no stack to put a
        // screen in.
        if (!context || !context->fileUploadService()) {
            F2AlertView::showTitle("Unsupported", "Uploading files is not supported on iOS 6, please upgrade your OS version.", "OK",
                                   [] {});
            return;
        }
        if (!stack) return;
        const auto app = std::dynamic_pointer_cast<F2FileApp>(context->appWithName(kF2AppNameFile));
        // An app that is not found, or is of another class, counts as enabled.
        const bool enabled = app ? app->fileEnabled() : true;
        auto root = createFileViewControllerWithSegue(segue, enabled);
        stack->setViewController(root, 0, segue.animated());
        // Asked of the screen just made, after it is in the stack, not of a root screen shown
        // earlier.
        root->promptFileUploadFromURL(url, suggestCompose);
    });
}

void F2FileSegue::drill(const std::shared_ptr<F2AppStackController>& appStack, const std::string& folderName,
                        const std::string& folderId, const std::string& folderType) {
    if (!appStack) return;
    auto list = F2FileListViewController::createWithFolder(appStack->userContext(), {}, folderName, folderId, folderType, false);
    appStack->pushViewController(list, 1, true);
}

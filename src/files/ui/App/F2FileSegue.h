#pragma once

#include <memory>
#include <optional>
#include <string>

class F2AppStackController;
class F2FileManagerViewController;
class F2Segue;

// The segues into the File app's own stack.
class F2FileSegue {
public:
    F2FileSegue() = delete;

    // Opens the app: a stack never shown gets its root screen; a shown one drills into the folder
    // `fileId` names (of the user's own type), or stays as it was.
    static std::shared_ptr<F2Segue> launchSegue(bool fileEnabled);
    static std::shared_ptr<F2Segue> launchSegueWithFileId(const std::optional<std::string>& fileId, bool fileEnabled);
    static std::shared_ptr<F2FileManagerViewController> createFileViewControllerWithSegue(F2Segue& segue, bool fileEnabled);
    // A file handed over by another application: a new root screen asks whether to upload it (or,
    // with `suggestCompose`, mail it). Without an upload service, the "Unsupported" alert.
    static std::shared_ptr<F2Segue> uploadFromURL(const std::string& url, bool suggestCompose);
    static void drill(const std::shared_ptr<F2AppStackController>& appStack, const std::string& folderName,
                      const std::string& folderId, const std::string& folderType);
};

#pragma once

#include <memory>
#include <string>

#include "platform/ui/AlertViewDelegate.h"
#include "src/files/F2FileRequestDelegates.h"

namespace platform::ui {
class AlertView;
}
class F2FileFileAdapter;
class F2FileFolderAdapter;
class F2FileManager;

class F2FileUpdateDelegate {
public:
    virtual ~F2FileUpdateDelegate() = default;
    virtual void fileUpdated() = 0;
};

class F2FolderUpdateDelegate {
public:
    virtual ~F2FolderUpdateDelegate() = default;
    virtual void folderUpdated() = 0;
};

// Asks, in an alert, for a file's new name or for the confirmation of its deletion, sends the
// change and tells the delegate of a success; a failure is shown in an alert of its own. A name
// that a file of the listing already has (in any case) cannot be given. Main thread only.
class F2FileUpdateDialog : public platform::ui::AlertViewDelegate,
                           public F2FileUpdateRequestDelegate,
                           public std::enable_shared_from_this<F2FileUpdateDialog> {
public:
    enum Mode { Rename = 0, Delete = 1 };
    F2FileUpdateDialog(std::weak_ptr<F2FileUpdateDelegate> delegate, std::shared_ptr<F2FileManager> fileManager);

    void updateAdapter(std::shared_ptr<F2FileFileAdapter> adapter, std::shared_ptr<F2FileFolderAdapter> parentFolder);
    void renameFile();
    void deleteFile();
    bool nameExists(const std::string& name) const;
    int mode() const { return m_mode; }

    bool alertViewShouldEnableFirstOtherButton(platform::ui::AlertView& alert) override;
    void clickedButtonAtIndex(platform::ui::AlertView& alert, long buttonIndex) override;
    void fileUpdateRequestSuccess(const std::shared_ptr<F2TransactionRequest>& request) override;
    void fileUpdateRequestError(const std::shared_ptr<F2TransactionRequest>& request, const platform::Error& error) override;

private:
    std::weak_ptr<F2FileUpdateDelegate> m_delegate;
    std::shared_ptr<F2FileManager> m_fileManager;
    std::shared_ptr<F2FileFileAdapter> m_adapter;
    std::shared_ptr<F2FileFolderAdapter> m_parentFolder;
    int m_mode = Rename;
};

// The same for folders: add one to the listing, rename or delete one.
class F2FolderUpdateDialog : public platform::ui::AlertViewDelegate,
                             public F2FileUpdateRequestDelegate,
                             public std::enable_shared_from_this<F2FolderUpdateDialog> {
public:
    enum Mode { Add = 0, Rename = 1, Delete = 2 };
    explicit F2FolderUpdateDialog(std::weak_ptr<F2FolderUpdateDelegate> delegate);

    void updateAdapter(std::shared_ptr<F2FileFolderAdapter> adapter, std::shared_ptr<F2FileFolderAdapter> parentFolder);
    void addFolder();
    void renameFolder();
    void deleteFolder();
    bool nameExists(const std::string& name) const;
    int mode() const { return m_mode; }

    bool alertViewShouldEnableFirstOtherButton(platform::ui::AlertView& alert) override;
    void clickedButtonAtIndex(platform::ui::AlertView& alert, long buttonIndex) override;
    void fileUpdateRequestSuccess(const std::shared_ptr<F2TransactionRequest>& request) override;
    void fileUpdateRequestError(const std::shared_ptr<F2TransactionRequest>& request, const platform::Error& error) override;

private:
    std::weak_ptr<F2FolderUpdateDelegate> m_delegate;
    std::shared_ptr<F2FileFolderAdapter> m_adapter;
    std::shared_ptr<F2FileFolderAdapter> m_parentFolder;
    int m_mode = Add;
};

// "Unable to <context> - <message>" of a failed change (server texts made safe to show).
std::string F2FileUpdateFailureText(const platform::Error* error);

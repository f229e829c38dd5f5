/*
 * Runs the name and confirmation alerts for files and folders and turns the button pressed into a
 * server request. A dialog must first be given an adapter; the action then records its mode and
 * shows an alert, and the alert's callbacks read that mode and adapter again to check the name and
 * to choose the request. A success goes to the delegate, a failure to an alert. Alerts and
 * requests are handed weak pointers to the dialog, so its owner has to keep it alive until the
 * answer comes.
 */
#include "src/files/ui/Dialogs/F2FileUpdateDialogs.h"

#include "platform/text/Strings.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/files/F2FileFileAdapter.h"
#include "src/files/F2FileFolderAdapter.h"
#include "src/files/F2FileManager.h"
#include "src/files/F2FileRequest.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/theme/F2Theme/KXTheme.h"

namespace ui = platform::ui;

namespace {

// Names are told apart without regard to case in any script ("Ärger" and "ärger" clash).
bool sameName(const std::string& a, const std::string& b) {
    return platform::text::compare(a, b, platform::text::CompareOptions::caseInsensitive) == 0;
}

void showAlert(const std::string& text) {
    auto alert = ui::AlertView::create(text, "", {}, "OK");
    alert->show();
}

// Returns the alert without showing it; the caller does that. The delegate's button check and
// click handler then work on the same text field, at index 0.
std::shared_ptr<ui::AlertView> askForName(const std::string& title, const std::string& message, const std::string& action,
                                          const std::string& name, std::weak_ptr<ui::AlertViewDelegate> delegate) {
    auto alert = ui::AlertView::create(title, message, std::move(delegate), "Cancel", {action});
    alert->setAlertViewStyle(ui::AlertViewStyle::PlainTextInput);
    if (const auto field = alert->textFieldAtIndex(0)) {
        field->setText(name);
        if (const auto theme = KXTheme::theme()) field->setKeyboardAppearance(theme->keyboardAppearance());
    }
    return alert;
}

// An alert without a text field reads as an empty name, which the button checks refuse.
std::string fieldText(ui::AlertView& alert) {
    const auto field = alert.textFieldAtIndex(0);
    return field ? field->text() : std::string();
}

}  // namespace

// A context of "rename file" with the message "Name in use" gives "Unable to rename file - Name in
// use". Null is allowed and gives the general text, though both dialogs here pass an error.
std::string F2FileUpdateFailureText(const platform::Error* error) {
    if (!error) return "Unable to update FILE";
    const auto& info = error->userInfo;
    return "Unable to " + SafeDisplayText::sanitize(info[kF2FileRequestErrorContext].stringValue()) + " - " +
           SafeDisplayText::sanitize(info[kF2FileRequestErrorMessage].stringValue());
}

// --- Files.

F2FileUpdateDialog::F2FileUpdateDialog(std::weak_ptr<F2FileUpdateDelegate> delegate, std::shared_ptr<F2FileManager> fileManager)
    : m_delegate(std::move(delegate)), m_fileManager(std::move(fileManager)) {}

// Call this before renameFile() or deleteFile(), which do nothing without an adapter, and not
// while an alert is open: the click acts on the adapter set at that moment, not on the one named
// in the title.
void F2FileUpdateDialog::updateAdapter(std::shared_ptr<F2FileFileAdapter> adapter, std::shared_ptr<F2FileFolderAdapter> parentFolder) {
    m_adapter = std::move(adapter);
    m_parentFolder = std::move(parentFolder);
}

void F2FileUpdateDialog::renameFile() {
    if (!m_adapter) return;
    // Set before the alert is shown, because its callbacks tell a rename from a deletion by the
    // mode alone.
    m_mode = Rename;
    const std::string name = m_adapter->displayName();
    // The title gets the sanitized name, but the field gets the name as it is, so that editing
    // starts from the real one.
    askForName("Rename " + SafeDisplayText::sanitize(name) + "?", "Please enter a new file name", "Update", name, weak_from_this())->show();
}

void F2FileUpdateDialog::deleteFile() {
    if (!m_adapter) return;
    m_mode = Delete;
    ui::AlertView::create("Delete " + SafeDisplayText::sanitize(m_adapter->displayName()) + " from FILE?", "", weak_from_this(), "Cancel",
                          {"OK"})
        ->show();
}

bool F2FileUpdateDialog::nameExists(const std::string& name) const {
    // Without a parent folder no clash can be found, and a name then just has to be non-empty.
    if (!m_parentFolder) return false;
    for (std::size_t i = 0; i < m_parentFolder->fileCount(); ++i)
        if (const auto file = m_parentFolder->fileAtIndex(i); file && sameName(file->displayName(), name)) return true;
    return false;
}

// Decides whether the action button can be pressed. If the listing holds the file being renamed,
// its present name counts as taken too: for "Report.pdf", both "Report.pdf" and "report.PDF" leave
// "Update" disabled.
bool F2FileUpdateDialog::alertViewShouldEnableFirstOtherButton(ui::AlertView& alert) {
    // The confirmation is not made with the text input style, so there is no name to check and OK
    // must stay enabled.
    if (m_mode == Delete) return true;
    const std::string text = fieldText(alert);
    return !text.empty() && !nameExists(text);
}

void F2FileUpdateDialog::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) {
    // Cancel is button 0 and the single other button is 1; anything else leaves the file as it
    // was.
    if (buttonIndex != 1 || !m_adapter) return;
    const auto self = weak_from_this();
    if (m_mode == Rename) {
        F2FileRequest::fileRenameRequestWithDelegate(self, m_adapter->fileId(), m_adapter->parentFolderType(), fieldText(alert));
        return;
    }
    // Rename has returned above, so this is the deletion.
    F2FileRequest::fileDeleteRequestWithDelegate(self, m_adapter->fileId(), m_adapter->parentFolderType());
    // The local copy goes at once, whatever the server answers.
    if (m_fileManager)
        if (const auto document = m_fileManager->findDocumentForID(m_adapter->documentId())) m_fileManager->deleteDocument(document);
}

void F2FileUpdateDialog::fileUpdateRequestSuccess(const std::shared_ptr<F2TransactionRequest>&) {
    // A delegate that is gone by now is skipped; the change on the server stands.
    if (const auto delegate = m_delegate.lock()) delegate->fileUpdated();
}

void F2FileUpdateDialog::fileUpdateRequestError(const std::shared_ptr<F2TransactionRequest>&, const platform::Error& error) {
    showAlert(F2FileUpdateFailureText(&error));
}

// --- Folders.

F2FolderUpdateDialog::F2FolderUpdateDialog(std::weak_ptr<F2FolderUpdateDelegate> delegate) : m_delegate(std::move(delegate)) {}

// As for files: set it before an action, and leave it alone while an alert is open.
void F2FolderUpdateDialog::updateAdapter(std::shared_ptr<F2FileFolderAdapter> adapter, std::shared_ptr<F2FileFolderAdapter> parentFolder) {
    m_adapter = std::move(adapter);
    m_parentFolder = std::move(parentFolder);
}

void F2FolderUpdateDialog::addFolder() {
    // Adding needs an adapter too, since the new folder's parent id and type are taken from it.
    if (!m_adapter) return;
    m_mode = Add;
    askForName("Add Folder", "New folder name", "Add", "", weak_from_this())->show();
}

void F2FolderUpdateDialog::renameFolder() {
    if (!m_adapter) return;
    m_mode = Rename;
    // A folder without a name starts with an empty field, which keeps "Update" disabled until
    // something is typed.
    askForName("Rename Folder", "New folder name", "Update", m_adapter->name().value_or(""), weak_from_this())->show();
}

void F2FolderUpdateDialog::deleteFolder() {
    if (!m_adapter) return;
    m_mode = Delete;
    ui::AlertView::create("Delete folder " + SafeDisplayText::sanitize(m_adapter->name().value_or("")) + " from FILE?", "",
                          weak_from_this(), "Cancel", {"OK"})
        ->show();
}

// Compares with the folders of the listing alone, so a file of the same name is no clash. A folder
// without a name is compared as an empty string.
bool F2FolderUpdateDialog::nameExists(const std::string& name) const {
    if (!m_parentFolder) return false;
    for (std::size_t i = 0; i < m_parentFolder->folderCount(); ++i)
        if (const auto folder = m_parentFolder->folderAtIndex(i); folder && sameName(folder->name().value_or(""), name)) return true;
    return false;
}

bool F2FolderUpdateDialog::alertViewShouldEnableFirstOtherButton(ui::AlertView& alert) {
    if (m_mode == Delete) return true;
    const std::string text = fieldText(alert);
    return !text.empty() && !nameExists(text);
}

void F2FolderUpdateDialog::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) {
    if (buttonIndex != 1 || !m_adapter) return;
    const auto self = weak_from_this();
    switch (m_mode) {
        case Add:
            // Add sends the adapter's parentFolderId, so the new folder is created beside the
            // adapter's folder, not inside it. Rename and delete send its own folderId. A missing
            // id or type goes out as an empty string.
            F2FileRequest::folderCreateRequestWithDelegate(self, m_adapter->parentFolderId().value_or(""), m_adapter->type().value_or(""),
                                                           fieldText(alert));
            break;
        case Rename:
            F2FileRequest::folderRenameRequestWithDelegate(self, m_adapter->folderId().value_or(""), m_adapter->type().value_or(""),
                                                           fieldText(alert));
            break;
        // Delete is the one mode left.
        default:
            F2FileRequest::folderDeleteRequestWithDelegate(self, m_adapter->folderId().value_or(""), m_adapter->type().value_or(""));
            break;
    }
}

void F2FolderUpdateDialog::fileUpdateRequestSuccess(const std::shared_ptr<F2TransactionRequest>&) {
    if (const auto delegate = m_delegate.lock()) delegate->folderUpdated();
}

void F2FolderUpdateDialog::fileUpdateRequestError(const std::shared_ptr<F2TransactionRequest>&, const platform::Error& error) {
    showAlert(F2FileUpdateFailureText(&error));
}

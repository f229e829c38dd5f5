/*
 * Declares a table screen that fills its rows either from a folder adapter, delivered in answer to
 * a listing request, or from a document list handed to the constructor. On the server path
 * requestFileListing() starts the work and fileListRequestResponse() or fileListRequestError()
 * ends it. Folder and file updates re-enter that path by calling requestFileListing() again.
 * Whether m_documents holds a value decides the mode. Sorting, edit mode and uploads each keep
 * their own state in members, and the inherited delegate interfaces bring row taps, swipes and
 * picker results back into the same object.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/files/ui/Dialogs/F2FileUpdateDialogs.h"
#include "src/files/ui/ViewControllers/F2FileUploaderDelegate.h"
#include "src/upload/F2FileUploadPickerDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "src/dataservices/news/KXAResearchDocumentObserver.h"
#include "src/files/F2FileRequestDelegates.h"
#include "src/files/ui/ViewControllers/Views/F2FileManagerClickDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewCellDelegate.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

namespace platform::ui {
class ActivityIndicatorView;
class BarButtonItem;
class Label;
class NavigationController;
class Toolbar;
}  // namespace platform::ui
// These types appear below only as pointers, references or smart pointer targets, so declarations
// are enough here. A source file that dereferences one of them, for instance through tableView(),
// has to include its definition.
class F2FileFolderAdapter;
class F2FileListViewControllerDelegate;
class F2FileManager;
class F2FileUploadDestination;
class F2FileUploadDocument;
class F2FileUploadPicker;
class F2ItemSelectionViewController;
class F2ListItem;
class F2TableView;
class F2TableViewCell;
class KXAResearchDocument;

// One folder of the user's store (folders, then files), a fixed list of downloaded documents
// (documents mode: nothing is asked of the server), or the file picker (picker mode: from the
// top, without the firm's folder, the picked file goes to the delegate). A file row downloads the
// file and opens it in the document viewer. Main thread only.
class F2FileListViewController : public F2ViewController,
                                 public platform::ui::TableViewDataSource,
                                 public F2TableViewDelegate,
                                 public F2FileListRequestDelegate,
                                 public KXAResearchDocumentObserver,
                                 public F2FileManagerClickDelegate,
                                 public F2FileUploadPickerDelegate,
                                 public F2FileUploaderDelegate,
                                 public F2FolderUpdateDelegate,
                                 public F2FileUpdateDelegate,
                                 public F2TableViewCellDelegate {
public:
    using Documents = std::vector<std::shared_ptr<KXAResearchDocument>>;
    static constexpr const char* kFolderCell = "F2FileListFolderCell";
    static constexpr const char* kFileCell = "F2FileManagerListCell";

    // The top of the store.
    static std::shared_ptr<F2FileListViewController> createRoot(const std::shared_ptr<F2UserContext>& userContext,
                                                                std::weak_ptr<F2FileListViewControllerDelegate> delegate,
                                                                bool readOnlyFileManager);
    // Name, id and type are adjacent strings of one type, so swapped arguments still compile. An
    // empty string passed here is a present value, unlike the missing value that the constructor's
    // optionals can express.
    static std::shared_ptr<F2FileListViewController> createWithFolder(const std::shared_ptr<F2UserContext>& userContext,
                                                                      std::weak_ptr<F2FileListViewControllerDelegate> delegate,
                                                                      const std::string& folderName, const std::string& folderId,
                                                                      const std::string& folderType, bool readOnlyFileManager);
    // Takes a name but no folder id or type. The controller holds its own vector, so later
    // additions to the caller's vector do not show up, while the document records themselves stay
    // shared with the caller.
    static std::shared_ptr<F2FileListViewController> createWithDocuments(const std::shared_ptr<F2UserContext>& userContext,
                                                                         std::weak_ptr<F2FileListViewControllerDelegate> delegate,
                                                                         const std::string& folderName, const Documents& documents,
                                                                         bool readOnlyFileManager);

    // Takes everything the three factories may need, with optionals for what a given mode lacks.
    // Passing std::nullopt for documents selects a store listing; passing an empty vector selects
    // documents mode with no rows to show.
    F2FileListViewController(const std::shared_ptr<F2UserContext>& userContext, std::weak_ptr<F2FileListViewControllerDelegate> delegate,
                             std::optional<std::string> folderName, std::optional<std::string> folderId,
                             std::optional<std::string> folderType, std::optional<Documents> documents, bool readOnlyFileManager);
    ~F2FileListViewController() override;

    bool readOnlyFileManager() const { return m_readOnlyFileManager; }
    // Tests for presence, not for content: std::nullopt gives false and an empty vector gives
    // true. Removing the last document from the vector therefore leaves the screen in documents
    // mode.
    bool documentsMode() const { return m_documents.has_value(); }
    // Like the getters below, this returns a reference to the member, which follows later
    // reassignments. Copy the shared pointer to keep the present adapter alive, and check it for
    // null.
    const std::shared_ptr<F2FileFolderAdapter>& folderAdapter() const { return m_folderAdapter; }
    const std::optional<std::string>& folderName() const { return m_folderName; }
    const std::optional<std::string>& folderId() const { return m_folderId; }
    const std::optional<std::string>& folderType() const { return m_folderType; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::ui::Label>& cloudLoadErrorLabel() const { return m_cloudLoadErrorLabel; }
    const std::shared_ptr<platform::ui::Label>& emptyFolderLabel() const { return m_emptyFolderLabel; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& statusActivityIndicator() const { return m_statusActivityIndicator; }
    // The sort code the listing is shown in: the one chosen on this screen, else the device's
    // stored choice ("pref.file.listing.sort"), else 6 (by modification).
    static constexpr const char* kSortPreference = "pref.file.listing.sort";
    int sortCode() const;
    // No value means that nothing was chosen on this screen. That differs from "0", which is the
    // code of the Default item and counts as a choice.
    const std::optional<std::string>& cachedSort() const { return m_cachedSort; }
    // The choices offered, in order: Default, Name Ascending, Name Descending, Type, Modified, Size.
    static std::vector<std::shared_ptr<F2ListItem>> makeSortItems();
    // The item of a code; an unknown code gives "Default" ("0").
    static std::shared_ptr<F2ListItem> itemForCode(int code);
    // Keeps the item's code for this screen and stores it as the device's choice.
    void setSortItem(const std::shared_ptr<F2ListItem>& item);
    // The button opens a sort session, and Done or Cancel ends it. All three handlers run at
    // separate times, so the selection controller is kept in a member between them.
    void sortButtonPressed();
    void sortControllerDonePressed();
    void sortControllerCancelPressed();
    const std::shared_ptr<F2ItemSelectionViewController>& sortController() const { return m_sortController; }

    // A row's swipe buttons: DELETE where the item may be deleted, then RENAME, MSG or MORE (both).
    void setSwipeItemsForCell(F2TableViewCell& cell, const platform::ui::IndexPath& indexPath);
    // The tap handlers get the cell, not a row number, so the item has to be found from the cell
    // at the moment of the tap.
    void didTapDeleteButtonForCell(F2TableViewCell& cell);
    void didTapRenameButtonForCell(F2TableViewCell& cell);
    void didTapComposeButtonForCell(F2TableViewCell& cell);
    // The result has three states: no value, false and true. An optional holding false still
    // counts as true in a condition, so a caller must look at the contained value.
    std::optional<bool> tableViewCellWillStartSwiping(F2TableViewCell& cell) override;
    // Not const, unlike the plain getters, so a call may change the controller. The dialog's
    // outcome comes back through fileUpdated().
    const std::shared_ptr<F2FileUpdateDialog>& fileUpdateDialog();
    const std::optional<Documents>& documents() const { return m_documents; }

    // Edit mode (downloaded documents only): Edit checks rows, Delete drops the checked copies.
    bool customEditing() const { return m_customEditing; }
    // The editing flag and the checked documents are separate members, so a change of mode has to
    // keep both in step.
    void setCustomEditing(bool editing);
    bool hasItemsToEdit() const;
    void editButtonPressed();
    void doneButtonPressed();
    void deleteButtonPressed();
    void selectButtonPressed();
    void clearButtonPressed();
    void selectAll();
    void deselectAll();
    // The caller supplies the count, so call this after the selection has changed; calling it
    // earlier would pass the former number. The parameter is signed, while checkedCount() is
    // unsigned.
    void configureDeleteButtonForCount(long count);
    std::size_t checkedCount() const { return m_selectedItems.size(); }
    const std::shared_ptr<platform::ui::Toolbar>& editToolbar() const { return m_toolbar; }
    const std::shared_ptr<platform::ui::BarButtonItem>& deleteItem() const { return m_deleteItem; }
    const std::shared_ptr<platform::ui::BarButtonItem>& editButton() const { return m_editButton; }
    void viewWillDisappear(bool animated) override;

    // Also runs after every folder or file update, so it must cope with a list that is already on
    // screen.
    void requestFileListing();
    void showLoadingIndicator();
    void hideLoadingIndicator();
    // An error and an empty folder are distinct results: after an error the contents are unknown,
    // while an empty folder is a successful answer without items. Each has its own label.
    void showErrorIndicator();
    void showEmptyIndicator();
    // The downloadable record of a file row; none past the end of the list.
    std::shared_ptr<KXAResearchDocument> getDocumentForRow(std::size_t row) const;
    void pushDocumentViewControllerWithDocument(const std::shared_ptr<KXAResearchDocument>& document);

    // The toolbar's items (Upload where the folder takes uploads) and, picking on the phone, Cancel.
    void updateToolbarItems();
    // The destination is const through this pointer, so aiming at another folder takes a new
    // object, not an edit of the old one.
    const std::shared_ptr<const F2FileUploadDestination>& uploadDestination();
    // Returns a copy, unlike folderId(), so the result stays valid if the members change later.
    std::optional<std::string> listedFolderId() const;
    const std::shared_ptr<F2FileUploadPicker>& uploadPicker() const { return m_uploadPicker; }
    void startUploadDocument(const std::shared_ptr<F2FileUploadDocument>& document);
    void fileUploadPickerDidPickDocuments(const std::vector<F2FileUploadPickerDelegate::Picked>& documents) override;
    void fileUploaderSuccessForDocument(F2FileUploadDocument& document) override;
    // Start and failure have empty bodies, so neither event touches the listing or its indicators.
    void fileUploaderDidStart(F2FileUploadDocument&) override {}
    void fileUploaderError(const platform::Error*, F2FileUploadDocument&) override {}
    // "New Folder": the name asked in an alert, the folder made in the listed one.
    void addFolderButtonPressed();
    const std::shared_ptr<F2FolderUpdateDialog>& folderUpdateDialog();
    // The callbacks carry no detail of what changed, so the whole listing is asked for again
    // instead of one row being patched.
    void folderUpdated() override { requestFileListing(); }
    void fileUpdated() override { requestFileListing(); }

    void refresh(bool byUser) override;
    // Goes with the refresh() override above; change the two together.
    bool overridesRefresh() const override { return true; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The folder comes as a shared pointer, so the rows can go on reading from it after this call
    // returns.
    void fileListRequestResponse(const std::shared_ptr<F2FileFolderAdapter>& folder, bool cached) override;
    void fileListRequestError(const platform::Error& error) override;
    void researchDownloadDeleted(const std::string&) override;
    void downloadCellButtonPressed(F2FileManagerCell& cell) override;
    void downloadCellIconPressed(F2FileManagerCell& cell) override;

    // The table methods from here on must agree on one section and row layout. If only one of them
    // changed its order, a tap would act on a different item from the one drawn.
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::IndexPath> willSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    // Unsigned, so subtracting 1 from an empty list wraps to a huge number; compare with row <
    // fileCount() instead. With 3 files, rows 0 to 2 are valid and row 3 has no document.
    std::size_t fileCount() const;
    // Const covers only the controller; the document behind the pointer can still be changed.
    void queueOrRetry(const std::shared_ptr<KXAResearchDocument>& document) const;

    bool m_readOnlyFileManager;
    std::shared_ptr<F2FileFolderAdapter> m_folderAdapter;
    std::shared_ptr<F2FileManager> m_fileManager;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<platform::ui::Label> m_cloudLoadErrorLabel;
    std::shared_ptr<platform::ui::Label> m_emptyFolderLabel;
    std::shared_ptr<platform::ui::ActivityIndicatorView> m_statusActivityIndicator;
    std::optional<Documents> m_documents;
    std::optional<std::string> m_folderName;
    std::optional<std::string> m_folderId;
    std::optional<std::string> m_folderType;
    // Held weakly, so this screen does not keep its delegate alive. Lock it for each use and
    // handle the null result once the delegate is gone.
    std::weak_ptr<F2FileListViewControllerDelegate> m_delegate;
    std::shared_ptr<F2FileUploadPicker> m_uploadPicker;
    std::shared_ptr<const F2FileUploadDestination> m_uploadDestination;
    // The dialogs are members so that they outlive the method that shows them.
    std::shared_ptr<F2FolderUpdateDialog> m_folderUpdateDialog;
    std::shared_ptr<F2FileUpdateDialog> m_fileUpdateDialog;
    std::shared_ptr<F2ItemSelectionViewController> m_sortController;
    std::shared_ptr<platform::ui::NavigationController> m_sortNavigation;
    // Kept as text, while sortCode() returns a number, so "0" here corresponds to 0 there.
    std::optional<std::string> m_cachedSort;
    bool m_customEditing = false;
    // Shares ownership of the checked documents. A vector does not reject duplicates: the same
    // document added twice would make checkedCount() return 2.
    std::vector<std::shared_ptr<KXAResearchDocument>> m_selectedItems;
    // The toolbar and its buttons are null until assigned, so code that can run earlier has to
    // check them.
    std::shared_ptr<platform::ui::Toolbar> m_toolbar;
    std::shared_ptr<platform::ui::BarButtonItem> m_deleteItem;
    std::shared_ptr<platform::ui::BarButtonItem> m_selectItem;
    std::shared_ptr<platform::ui::BarButtonItem> m_clearItem;
    std::shared_ptr<platform::ui::BarButtonItem> m_editButton;
    std::shared_ptr<platform::ui::BarButtonItem> m_doneButton;

    void setupEditControls();
    void configureEditing();
    void updateEditButtonVisibility();
    void setSelectionItem(const std::shared_ptr<platform::ui::BarButtonItem>& item);
    void deleteSelectedItems();
    // This class also observes deletions through researchDownloadDeleted(). Erasing from
    // m_selectedItems or m_documents during a loop over that vector would invalidate its
    // iterators.
    void deleteDocument(const std::shared_ptr<KXAResearchDocument>& document);
    void showToolbarAnimated(bool animated);
    void hideToolbarAnimated(bool animated);
    // The action must be a non-const member of this class without parameters or result, as
    // editButtonPressed() is. The title and both background strings share a type, so their order
    // matters.
    std::shared_ptr<platform::ui::BarButtonItem> buttonItemWithTitle(const std::string& title, const std::string& background,
                                                                     const std::string& pressed, platform::ui::EdgeInsets insets,
                                                                     void (F2FileListViewController::*action)());
};

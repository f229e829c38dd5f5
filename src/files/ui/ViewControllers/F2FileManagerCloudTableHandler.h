#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/dataservices/news/KXAResearchDocumentObserver.h"
#include "src/files/F2FileRequestDelegates.h"
#include "src/files/ui/ViewControllers/F2FileManagerTableHandlerProtocol.h"
#include "src/files/ui/ViewControllers/Views/F2FileManagerClickDelegate.h"
#include "src/tables/F2TableView/F2TableViewCellDelegate.h"
#include "src/upload/F2UploadedFilesObserver.h"

class F2CloudTableUploadDeletedDelegate;
class F2FileFolderAdapter;
class F2FileManager;
class F2FileManagerTableHandlerDelegate;
class F2FileUploadDocument;
class F2TableView;

// The server list of the file manager screen: the top folders of the user's store, then the
// uploads into the File app's folders (waiting, running, failed or done, until cleared). A folder
// opens its folder list; a finished upload opens in the document viewer. Main thread only; the
// upload store's notice is moved there.
class F2FileManagerCloudTableHandler : public platform::Object,
                                       public platform::ui::TableViewDataSource,
                                       public platform::ui::TableViewDelegate,
                                       public F2FileListRequestDelegate,
                                       public F2FileManagerClickDelegate,
                                       public KXAResearchDocumentObserver,
                                       public F2FileManagerTableHandlerProtocol,
                                       public F2UploadedFilesObserver,
                                       public F2TableViewCellDelegate {
public:
    // Only a finished or failed upload's row swipes (to its CLEAR button).
    std::optional<bool> tableViewCellWillStartSwiping(F2TableViewCell& cell) override;
    using Uploads = std::vector<std::shared_ptr<F2FileUploadDocument>>;

    static std::shared_ptr<F2FileManagerCloudTableHandler> create(std::weak_ptr<F2FileManagerTableHandlerDelegate> delegate,
                                                                  std::shared_ptr<F2FileManager> fileManager);
    F2FileManagerCloudTableHandler(std::weak_ptr<F2FileManagerTableHandlerDelegate> delegate, std::shared_ptr<F2FileManager> fileManager);

    void setTable(const std::shared_ptr<F2TableView>& table) { m_table = table; }
    std::shared_ptr<F2TableView> table() const { return m_table.lock(); }
    const std::shared_ptr<F2FileFolderAdapter>& folderAdapter() const { return m_folderAdapter; }
    const Uploads& uploadDocuments() const { return m_uploadDocuments; }
    // Keeps the uploads that go to a folder of the File app, in the order given.
    void setUploadDocuments(const Uploads& documents);
    // An upload goes to the File app when one of its links is a folder of it.
    static bool shouldShowInCloudList(const F2FileUploadDocument& document);
    // Whether a listing shows the same folder rows as `shown` (names, ids, types, in order).
    static bool sameFolderRows(const F2FileFolderAdapter& shown, const F2FileFolderAdapter& listed);

    void requestFileListing();
    void didTapDeleteForUploadCell(F2FileManagerCell& cell);
    void setSwipeItemsForCell(F2FileManagerCell& cell);

    void tableWillAppear() override;
    void tableDidDisappear() override {}
    void uploadsChanged() override;
    void refresh(bool byUser) override;

    void fileListRequestResponse(const std::shared_ptr<F2FileFolderAdapter>& folder, bool cached) override;
    void fileListRequestError(const platform::Error& error) override;
    void filesWereUploaded(const std::vector<std::shared_ptr<F2FileUploadDocument>>& documents) override;
    void downloadCellButtonPressed(F2FileManagerCell& cell) override;
    void downloadCellIconPressed(F2FileManagerCell&) override {}
    void researchDownloadDeleted(const std::string&) override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::IndexPath> willSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    void reloadUploads();
    void reloadUploadsSection();
    void openFinishedUpload(const std::shared_ptr<F2FileUploadDocument>& upload);

    std::weak_ptr<F2TableView> m_table;
    std::shared_ptr<F2FileManager> m_fileManager;
    std::weak_ptr<F2FileManagerTableHandlerDelegate> m_delegate;
    std::shared_ptr<F2FileFolderAdapter> m_folderAdapter;
    Uploads m_uploadDocuments;
    // The last viewer opened from an upload: it closes when that upload is deleted here.
    std::weak_ptr<F2CloudTableUploadDeletedDelegate> m_lastViewer;
};

/*
 * Feeds a table of two sections: folder rows from the latest listing answer, and upload rows
 * filtered from what the upload service reports. Appearing or refreshing sends a listing request,
 * whose answer comes back through the request delegate methods and replaces the folder adapter,
 * while upload changes replace the filtered upload list. The row methods read those two fields
 * directly, so a change of row count has to be followed by a reload of the table or section. Taps
 * lead either to a folder list or to a viewer, and on the pad the viewer opened from an upload is
 * remembered weakly so that deleting the upload can reach it. The handler must be owned by a
 * shared_ptr, because requests, cells and closures take pointers made from shared_from_this().
 */
#include "src/files/ui/ViewControllers/F2FileManagerCloudTableHandler.h"

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Url.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/dataservices/news/KXAResearchUploadInfo.h"
#include "src/files/F2FileFolderAdapter.h"
#include "src/files/F2FileManager.h"
#include "src/files/F2FileRequest.h"
#include "src/files/F2FileUploadAdapter.h"
#include "src/files/ui/ViewControllers/F2FileAppAssetViewController.h"
#include "src/files/ui/ViewControllers/F2FileAppDocumentViewController.h"
#include "src/upload/F2FileUploadAssetRepresentation.h"
#include "platform/app/Device.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/files/ui/ViewControllers/F2FileDocumentViewerSupport.h"
#include "src/files/ui/ViewControllers/F2FileListViewController.h"
#include "src/files/ui/ViewControllers/F2FileManagerTableHandlerDelegate.h"
#include "src/files/ui/ViewControllers/Views/F2FileFolderCell.h"
#include "src/files/ui/ViewControllers/Views/F2FileManagerCell.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCellSwipeButton.h"
#include "src/theme/core/Observers/F2Observers.h"
#include "src/upload/F2FileUploadDestination.h"
#include "src/upload/F2FileUploadDocument.h"
#include "src/upload/F2FileUploadService.h"

namespace ui = platform::ui;

namespace {

constexpr const char* kFolderCell = "F2FileFolderCell";
constexpr const char* kUploadCell = "F2FileManagerUploadCell";
// Must stay equal to the literal 1 that the row, header, height and selection methods test for the
// uploads section.
constexpr std::size_t kUploadsSection = 1;

// A finished upload as the document list records it.
class FinishedUpload final : public KXAResearchUploadInfo {
public:
    // Keeps a reference to the adapter, not a copy, so the adapter has to outlive this object.
    // openFinishedUpload meets this by holding the adapter in a local while it passes a temporary
    // of this class.
    FinishedUpload(const F2FileUploadAdapter& adapter, std::string path) : adapter_(adapter), path_(std::move(path)) {}
    std::string displayName() const override { return adapter_.displayName(); }
    // An adapter without an arrival date gives the moment of this call instead.
    platform::Date timeOfArrival() const override { return adapter_.timeOfArrival().value_or(platform::Date::now()); }
    std::int64_t totalSize() const override { return adapter_.totalSize(); }
    std::string documentPath() const override { return path_; }

private:
    const F2FileUploadAdapter& adapter_;
    std::string path_;
};

// Stands in for a row whose folder or upload isn't there, so that cellForRow still has a cell to
// return. Its identifier differs from kFolderCell, which keeps it out of the dequeuing of real
// folder rows.
std::shared_ptr<ui::TableViewCell> blankCell() { return F2FileFolderCell::create("blankCell"); }

}  // namespace

std::shared_ptr<F2FileManagerCloudTableHandler> F2FileManagerCloudTableHandler::create(
    std::weak_ptr<F2FileManagerTableHandlerDelegate> delegate, std::shared_ptr<F2FileManager> fileManager) {
    return std::make_shared<F2FileManagerCloudTableHandler>(std::move(delegate), std::move(fileManager));
}

F2FileManagerCloudTableHandler::F2FileManagerCloudTableHandler(std::weak_ptr<F2FileManagerTableHandlerDelegate> delegate,
                                                               std::shared_ptr<F2FileManager> fileManager)
    : m_fileManager(std::move(fileManager)), m_delegate(std::move(delegate)) {}

bool F2FileManagerCloudTableHandler::shouldShowInCloudList(const F2FileUploadDocument& document) {
    for (const auto& link : document.links())
        if (dynamic_cast<const F2FileUploadDestination*>(link.get())) return true;
    return false;
}

// Null entries are dropped here, which is why the row and selection methods dereference the stored
// uploads after checking only the index. The list is cleared before the argument is read, so never
// pass in uploadDocuments() itself: it would end up empty.
void F2FileManagerCloudTableHandler::setUploadDocuments(const Uploads& documents) {
    m_uploadDocuments.clear();
    for (const auto& document : documents)
        if (document && shouldShowInCloudList(*document)) m_uploadDocuments.push_back(document);
}

void F2FileManagerCloudTableHandler::requestFileListing() {
    // The request gets only a weak pointer, so a listing under way does not own the handler. The
    // cast goes through the concrete class because the delegate interface is a separate base from
    // the one shared_from_this() comes from.
    F2FileRequest::fileListRequestWithDelegate(std::weak_ptr<F2FileListRequestDelegate>(
        std::static_pointer_cast<F2FileManagerCloudTableHandler>(shared_from_this())));
    if (auto delegate = m_delegate.lock()) delegate->showLoadingIndicator();
}

// With the delegate gone, or without an upload service, the list becomes empty rather than keeping
// old rows. This changes only the data; callers reload the table themselves.
void F2FileManagerCloudTableHandler::reloadUploads() {
    auto delegate = m_delegate.lock();
    const auto service = delegate ? delegate->uploadService() : nullptr;
    setUploadDocuments(service ? service->currentUploadDocuments() : Uploads{});
}

// Uploads are read before the reload so that both sections show current data at once; the folders
// of the last listing stay visible until the new answer arrives.
void F2FileManagerCloudTableHandler::tableWillAppear() {
    reloadUploads();
    if (auto t = table()) t->reloadData();
    requestFileListing();
}

void F2FileManagerCloudTableHandler::uploadsChanged() {
    // The list has to be read again before the section reloads, since the reload asks numberOfRows
    // and cellForRow for the new state.
    reloadUploads();
    reloadUploadsSection();
}

// Redraws the uploads already held without asking the service again; only the folders are
// requested anew.
void F2FileManagerCloudTableHandler::refresh(bool) {
    reloadUploadsSection();
    requestFileListing();
}

void F2FileManagerCloudTableHandler::reloadUploadsSection() {
    // Only the uploads change here: the folder rows stay as they are under the user's finger.
    if (auto t = table()) t->reloadSections({kUploadsSection}, platform::ui::TableViewRowAnimation::Automatic);
}

// A null folder clears the stored listing, empties the section and shows the error indicator. A
// listing without folders shows that indicator too, as only a count above zero hides the loading
// one.
void F2FileManagerCloudTableHandler::fileListRequestResponse(const std::shared_ptr<F2FileFolderAdapter>& folder, bool) {
    auto listed = folder ? folder->folderAdapterByJustFolders() : nullptr;
    // The root is listed again after each upload and each time it appears, and the answer mostly
    // shows the folders already shown: the table is then left as it is (its cells take the new
    // folders), since a reload under a finger already on a folder would drop its tap.
    const bool sameRows = m_folderAdapter && listed && sameFolderRows(*m_folderAdapter, *listed);
    // Moves the listing away, so the comparison with the previous one has to come before this
    // line.
    m_folderAdapter = std::move(listed);
    if (auto delegate = m_delegate.lock()) {
        if (m_folderAdapter && m_folderAdapter->folderCount() > 0) delegate->hideLoadingIndicator();
        else delegate->showErrorIndicator();
    }
    auto t = table();
    if (!t) return;
    if (!sameRows) {
        t->reloadData();
        return;
    }
    // Reached only when both listings exist and match row for row, so the stored adapter is not
    // null and each visible folder index is valid in it. Rows off screen pick up their new folder
    // in cellForRow when they scroll in.
    for (const auto& path : t->indexPathsForVisibleRows()) {
        if (path.section() != 0) continue;
        if (auto cell = std::dynamic_pointer_cast<F2FileFolderCell>(t->cellForRow(path))) cell->setAdapter(m_folderAdapter->folderAtIndex(path.row()));
    }
}

// Compares position by position, so the same folders in another order count as different: A, B
// against B, A already fails at index 0. Two empty listings are equal, while a null folder at any
// index makes the result false and so leads to a full reload.
bool F2FileManagerCloudTableHandler::sameFolderRows(const F2FileFolderAdapter& shown, const F2FileFolderAdapter& listed) {
    if (shown.folderCount() != listed.folderCount()) return false;
    for (std::size_t i = 0; i < shown.folderCount(); ++i) {
        const auto a = shown.folderAtIndex(i);
        const auto b = listed.folderAtIndex(i);
        // What a row shows and what tapping or swiping it acts on.
        if (!a || !b || a->name() != b->name() || a->folderId() != b->folderId() || a->type() != b->type() ||
            a->special() != b->special() || a->parentFolderId() != b->parentFolderId())
            return false;
    }
    return true;
}

// The stored folders are kept, so rows from an earlier listing survive a failed request.
void F2FileManagerCloudTableHandler::fileListRequestError(const platform::Error&) {
    if (auto delegate = m_delegate.lock()) delegate->showErrorIndicator();
}

void F2FileManagerCloudTableHandler::filesWereUploaded(const std::vector<std::shared_ptr<F2FileUploadDocument>>& documents) {
    const std::weak_ptr<F2FileManagerCloudTableHandler> weak = std::static_pointer_cast<F2FileManagerCloudTableHandler>(shared_from_this());
    // The documents are captured by value because the block runs after the caller's reference may
    // have ended. The weak pointer lets the handler go away in the meantime, and the block then
    // does nothing.
    platform::dispatch::Queue::main()->async([weak, documents] {
        auto self = weak.lock();
        if (!self) return;
        // Each saved change of an upload is told here; its cell follows the upload by itself, so
        // only a change of the list itself reloads the table (and may drop a tap under way).
        const Uploads before = self->m_uploadDocuments;
        self->setUploadDocuments(documents);
        // Compares pointers in order, not upload contents. An upload going from running to failed
        // leaves the list equal, while one added, removed or moved makes it differ.
        if (self->m_uploadDocuments == before) return;
        if (auto t = self->table()) t->reloadData();
    });
}

void F2FileManagerCloudTableHandler::researchDownloadDeleted(const std::string&) {
    if (auto t = table()) t->reloadData();
}

// One button serves several states: a failed upload starts again, a succeeded one ignores the
// press, and any other state is removed just as the CLEAR button would do it.
void F2FileManagerCloudTableHandler::downloadCellButtonPressed(F2FileManagerCell& cell) {
    const auto adapter = std::dynamic_pointer_cast<F2FileUploadAdapter>(cell.document());
    if (!cell.isUpload() || !adapter || !adapter->document()) return;
    const auto& upload = adapter->document();
    if (F2FileUploadDocument::isFailedState(upload->state())) upload->start();
    else if (upload->state() != F2FileUploadDocument::Succeeded) didTapDeleteForUploadCell(cell);
}

// Clearing works through the links: once the folder destinations are gone, shouldShowInCloudList
// rejects the upload, and the uploadsChanged call at the end rebuilds the list without it. Links
// of other kinds stay on the upload.
void F2FileManagerCloudTableHandler::didTapDeleteForUploadCell(F2FileManagerCell& cell) {
    const auto adapter = std::dynamic_pointer_cast<F2FileUploadAdapter>(cell.document());
    if (!adapter || !adapter->document()) return;
    const auto upload = adapter->document();
    // Has to happen while the cell still has its document. cellForRow finds the upload to
    // unsubscribe from through that document, so after it is set to null the subscription could no
    // longer be traced from the cell.
    upload->observers().removeObserver(&cell);
    for (const auto& link : upload->links())
        if (dynamic_cast<const F2FileUploadDestination*>(link.get())) upload->removeLink(*link);
    cell.setDocument(nullptr);
    // The pad's viewer of this upload goes with it.
    if (const auto viewer = m_lastViewer.lock()) viewer->uploadDeleted(*upload);
    uploadsChanged();
}

std::size_t F2FileManagerCloudTableHandler::numberOfSections(ui::TableView&) { return 2; }

// Before the first listing has arrived the folder section simply has zero rows.
std::size_t F2FileManagerCloudTableHandler::numberOfRows(ui::TableView&, std::size_t section) {
    if (section == 0) return m_folderAdapter ? m_folderAdapter->folderCount() : 0;
    if (section == 1) return m_uploadDocuments.size();
    return 0;
}

std::shared_ptr<ui::TableViewCell> F2FileManagerCloudTableHandler::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (indexPath.section() == 0) {
        const auto folder = m_folderAdapter ? m_folderAdapter->folderAtIndex(indexPath.row()) : nullptr;
        if (!folder) return blankCell();
        auto cell = std::dynamic_pointer_cast<F2FileFolderCell>(tableView.dequeueReusableCell(kFolderCell));
        if (!cell) {
            cell = F2FileFolderCell::create(kFolderCell);
            // Set only on creation, since a dequeued cell with this identifier has already been
            // through here.
            cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        }
        cell->setAdapter(folder);
        return cell;
    }
    if (indexPath.section() != 1 || indexPath.row() >= m_uploadDocuments.size()) return blankCell();
    auto cell = std::dynamic_pointer_cast<F2FileManagerCell>(tableView.dequeueReusableCell(kUploadCell));
    if (!cell) {
        cell = F2FileManagerCell::create(kUploadCell);
        // The click delegate and file manager are the same for all upload rows, so they are set
        // once per cell; the observer, document and swipe button depend on the row and are set
        // again on each reuse.
        cell->setClickDelegate(std::static_pointer_cast<F2FileManagerClickDelegate>(
            std::static_pointer_cast<F2FileManagerCloudTableHandler>(shared_from_this())));
        cell->setFileManager(m_fileManager);
    } else if (cell->isUpload()) {
        // A recycled cell may still observe the upload of its former row. Without this, a cell
        // moved from the upload in row 0 to the one in row 3 would go on receiving changes of
        // both.
        if (const auto old = std::dynamic_pointer_cast<F2FileUploadAdapter>(cell->document()); old && old->document())
            old->document()->observers().removeObserver(cell.get());
    }
    cell->setIsNew(true);
    const auto& upload = m_uploadDocuments[indexPath.row()];
    upload->observers().addObserver(cell);
    cell->setDocument(F2FileUploadAdapter::uploadAdapterWithDocument(upload));
    setSwipeItemsForCell(*cell);
    return cell;
}

// The press runs in two stages: the button first closes the swipe, and the closing's completion
// then deletes the upload. Both closures hold the handler and the cell weakly and check them
// again, as either may be gone by the time the animation ends.
void F2FileManagerCloudTableHandler::setSwipeItemsForCell(F2FileManagerCell& cell) {
    const auto self = std::static_pointer_cast<F2FileManagerCloudTableHandler>(shared_from_this());
    cell.setDelegate(std::static_pointer_cast<F2TableViewCellDelegate>(self));
    const auto shared = std::static_pointer_cast<F2FileManagerCell>(cell.shared_from_this());
    auto button = F2TableViewCellSwipeButton::swipeButtonWithType(cell.isUpload() ? 1 : 0);
    button->setParentCell(shared);
    const std::weak_ptr<F2FileManagerCloudTableHandler> weak = self;
    // The cell holds its button: the button holds the cell weakly.
    const std::weak_ptr<F2FileManagerCell> weakCell = shared;
    button->selected = [weak, weakCell](F2TableViewCellSwipeButton&) {
        const auto strongCell = weakCell.lock();
        if (!strongCell) return;
        strongCell->setSwipeState(F2TableViewCell::kSwipeClosed, true, [weak, weakCell] {
            const auto me = weak.lock();
            const auto closed = weakCell.lock();
            if (me && closed) me->didTapDeleteForUploadCell(*closed);
        });
    };
    cell.setRightSwipeButtonItems({button});
}

// A waiting or running upload is refused the swipe; it is removed through the cell's own button
// instead, in downloadCellButtonPressed.
std::optional<bool> F2FileManagerCloudTableHandler::tableViewCellWillStartSwiping(F2TableViewCell& cell) {
    const auto* fileCell = dynamic_cast<F2FileManagerCell*>(&cell);
    if (!fileCell || !fileCell->isUpload() || !fileCell->document()) return false;
    return fileCell->document()->complete() || fileCell->document()->failed();
}

// No title is given while there are no uploads, so the empty section shows no heading.
std::optional<std::string> F2FileManagerCloudTableHandler::titleForHeader(ui::TableView&, std::size_t section) {
    if (section == 1 && !m_uploadDocuments.empty()) return std::string("Uploads");
    return std::nullopt;
}

std::optional<double> F2FileManagerCloudTableHandler::heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    return indexPath.section() == 1 ? F2FileManagerCell::kRowHeight : tableView.rowHeight();
}

// Returning no index path refuses the selection. A tap that closes an open swipe is used up by
// that and opens nothing, and an upload row can be selected only once it has succeeded.
std::optional<ui::IndexPath> F2FileManagerCloudTableHandler::willSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (F2TableViewCell::closeSwipeActions(tableView)) return std::nullopt;
    if (indexPath.section() == 1) {
        // The index is tested first, so a row beyond the current list is refused before it is
        // looked up.
        if (indexPath.row() >= m_uploadDocuments.size() || m_uploadDocuments[indexPath.row()]->state() != F2FileUploadDocument::Succeeded) return std::nullopt;
    }
    return indexPath;
}

// Relies on willSelect to have let through only succeeded uploads, and checks just the index
// again. The row is deselected at the end even when nothing could be opened.
void F2FileManagerCloudTableHandler::didSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto delegate = m_delegate.lock();
    if (indexPath.section() == 0) {
        const auto folder = m_folderAdapter ? m_folderAdapter->folderAtIndex(indexPath.row()) : nullptr;
        const auto stack = delegate ? delegate->delegateAppStack() : nullptr;
        if (folder && stack) {
            auto list = F2FileListViewController::createWithFolder(delegate->delegateUserContext(), {}, folder->name().value_or(""),
                                                                   folder->folderId().value_or(""), folder->type().value_or(""), false);
            stack->pushViewController(list, 0, true);
        }
    } else if (indexPath.section() == 1 && indexPath.row() < m_uploadDocuments.size()) {
        openFinishedUpload(m_uploadDocuments[indexPath.row()]);
    }
    tableView.deselectRow(indexPath, true);
}

// A photo needs only the app stack, while any other upload also needs the research manager and a
// usable file path. If one of these is absent, the method returns without opening anything.
void F2FileManagerCloudTableHandler::openFinishedUpload(const std::shared_ptr<F2FileUploadDocument>& upload) {
    auto delegate = m_delegate.lock();
    const auto context = delegate ? delegate->delegateUserContext() : nullptr;
    const auto research = context ? context->researchManager() : nullptr;
    if (!upload) return;
    // A photo of the device's library opens in the photo viewer beside the list (over it on the phone).
    if (const auto asset = std::dynamic_pointer_cast<F2FileUploadAssetRepresentation>(upload)) {
        const auto stack = delegate ? delegate->delegateAppStack() : nullptr;
        if (!stack) return;
        auto viewer = F2FileAppAssetViewController::create(context, asset, stack);
        if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
            m_lastViewer = std::static_pointer_cast<F2CloudTableUploadDeletedDelegate>(viewer);
            stack->setViewController(viewer, 1, true);
        } else {
            stack->pushViewController(viewer, true);
        }
        return;
    }
    // Checked only after the photo branch, so that photos still open without a research manager.
    if (!research) return;
    const auto path = F2FileUploadDocument::confinedFilePath(upload->url());
    if (!path) return;
    // A record of this upload's file made before is shown again rather than saved once more.
    std::shared_ptr<KXAResearchDocument> document;
    // The loop has no early exit, so if several upload records share the path, the last one is
    // used.
    for (const auto& item : research->downloadedResearchItems())
        if (item->isDocumentAnUpload() && item->fullPath() == *path) document = item;
    if (!document) {
        const auto adapter = F2FileUploadAdapter::uploadAdapterWithDocument(upload);
        document = research->createDocumentFromCompletedUpload(FinishedUpload(*adapter, *path));
    }
    if (!document) return;
    // The delegate can be used unchecked here: a non-null research manager was reached through its
    // user context, so the lock above succeeded.
    const auto viewer = F2FileDocumentViewerSupport::pushDocumentViewer(
        context, document,
        std::static_pointer_cast<KXAResearchDocumentObserver>(std::static_pointer_cast<F2FileManagerCloudTableHandler>(shared_from_this())),
        delegate->delegateAppStack(), nullptr, true);
    // Only the pad keeps the viewer beside the list, where deleting its upload must close it; the
    // phone's viewer covers the list and is left by the way back.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        m_lastViewer = std::static_pointer_cast<F2CloudTableUploadDeletedDelegate>(viewer);
}

/*
 * Feeds a three-section table straight from F2FileManager: fixed group rows, the download queue
 * and the failed downloads. While the list is on screen the handler is registered as a research
 * manager delegate, and each callback leads to a full reload in which the table asks for counts,
 * titles and cells again. A tap on a row passes through willSelect and didSelect, which push
 * either a document list or a viewer onto the delegate's stack. Buttons in the cells come back to
 * the handler, which retries or dequeues the document.
 */
#include "src/files/ui/ViewControllers/F2FileManagerOfflineTableHandler.h"

#include "platform/ui/Label.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/files/F2FileDocumentAdapter.h"
#include "src/files/F2FileManager.h"
#include "src/files/ui/ViewControllers/F2FileDocumentViewerSupport.h"
#include "src/files/ui/ViewControllers/F2FileListViewController.h"
#include "src/files/ui/ViewControllers/F2FileManagerTableHandlerDelegate.h"
#include "src/files/ui/ViewControllers/Views/F2FileFolderCell.h"
#include "src/files/ui/ViewControllers/Views/F2FileManagerCell.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCellSwipeButton.h"

namespace ui = platform::ui;

namespace {

constexpr const char* kGroupCell = "F2FileLocalDownloadCell";
constexpr const char* kDocumentCell = "F2FileManagerCell";
// Indexed by the row in section 0, so the order must match the switch in documentsForIndexPath:
// row 1 gives "News and Research" and downloadedResearchItems(). A new group also needs the limit
// of 3 raised in documentsFolderNameForIndexPath and in numberOfRows.
constexpr const char* kGroupNames[] = {"File Manager", "News and Research", "Message Attachments"};

}  // namespace

std::shared_ptr<F2FileManagerOfflineTableHandler> F2FileManagerOfflineTableHandler::create(
    std::weak_ptr<F2FileManagerTableHandlerDelegate> delegate, std::shared_ptr<F2FileManager> fileManager) {
    return std::make_shared<F2FileManagerOfflineTableHandler>(std::move(delegate), std::move(fileManager));
}

F2FileManagerOfflineTableHandler::F2FileManagerOfflineTableHandler(std::weak_ptr<F2FileManagerTableHandlerDelegate> delegate,
                                                                   std::shared_ptr<F2FileManager> fileManager)
    : m_fileManager(std::move(fileManager)), m_delegate(std::move(delegate)) {}

// Works only once a shared_ptr owns the handler, so it must not be called from the constructor.
std::shared_ptr<F2FileManagerOfflineTableHandler> F2FileManagerOfflineTableHandler::self() {
    return std::static_pointer_cast<F2FileManagerOfflineTableHandler>(shared_from_this());
}

void F2FileManagerOfflineTableHandler::reload() {
    // The table is held weakly and may be unset or gone; a reload is then skipped.
    if (auto t = table()) t->reloadData();
}

void F2FileManagerOfflineTableHandler::tableWillAppear() {
    // Registers before reloading, so a change that follows the reload is still reported.
    // tableDidDisappear must undo this registration.
    m_fileManager->addResearchManagerDelegate(self());
    reload();
}

void F2FileManagerOfflineTableHandler::tableDidDisappear() { m_fileManager->removeResearchManagerDelegate(self()); }

void F2FileManagerOfflineTableHandler::refresh(bool) { reload(); }

// This callback and the two below ignore which document changed: one that finishes or fails can
// move between sections and alter titles and group sizes, so the whole table is read again.
void F2FileManagerOfflineTableHandler::downloadQueueChangedForResearchManager(KXAResearchManager&) { reload(); }

void F2FileManagerOfflineTableHandler::researchManager(KXAResearchManager&, const std::shared_ptr<KXAResearchDocument>&) { reload(); }

void F2FileManagerOfflineTableHandler::researchDownloadDeleted(const std::string&) { reload(); }

std::optional<std::string> F2FileManagerOfflineTableHandler::documentsFolderNameForIndexPath(const ui::IndexPath& indexPath) const {
    if (indexPath.section() != 0 || indexPath.row() >= 3) return std::nullopt;
    return std::string(kGroupNames[indexPath.row()]);
}

std::optional<F2FileManagerOfflineTableHandler::Documents> F2FileManagerOfflineTableHandler::documentsForIndexPath(
    const ui::IndexPath& indexPath) const {
    // Queue and failed rows give no list here; documentForIndexPath serves those sections.
    if (indexPath.section() != 0) return std::nullopt;
    switch (indexPath.row()) {
        case 0: return m_fileManager->downloadedFileItems();
        case 1: return m_fileManager->downloadedResearchItems();
        case 2: return m_fileManager->downloadedMsgItems();
        default: return std::nullopt;
    }
}

std::shared_ptr<KXAResearchDocument> F2FileManagerOfflineTableHandler::documentForIndexPath(const ui::IndexPath& indexPath) const {
    Documents list;
    if (indexPath.section() == 1) list = m_fileManager->downloadQueueItems();
    else if (indexPath.section() == 2) list = m_fileManager->failedItems();
    // The list is fetched anew on each call and may have shrunk since the table counted its rows,
    // hence the bounds check. With 2 failed items, row 2 gives null. Section 0 leaves the list
    // empty and so gives null for every row.
    return indexPath.row() < list.size() ? list[indexPath.row()] : nullptr;
}

std::size_t F2FileManagerOfflineTableHandler::numberOfSections(ui::TableView&) { return 3; }

std::size_t F2FileManagerOfflineTableHandler::numberOfRows(ui::TableView&, std::size_t section) {
    switch (section) {
        case 0: return 3;
        case 1: return m_fileManager->downloadQueueItems().size();
        case 2: return m_fileManager->failedItems().size();
        default: return 0;
    }
}

std::shared_ptr<ui::TableViewCell> F2FileManagerOfflineTableHandler::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (indexPath.section() == 0) {
        const auto name = documentsFolderNameForIndexPath(indexPath);
        const auto documents = documentsForIndexPath(indexPath);
        // The table still needs a cell when there is nothing to show, so a blank one is returned
        // rather than null.
        if (!name || !documents) return F2FileFolderCell::create("blankCell");
        auto cell = tableView.dequeueReusableCell(kGroupCell);
        if (!cell) {
            cell = F2TableViewCell::create(ui::TableViewCellStyle::Default, kGroupCell);
            cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        }
        const auto total = F2FileManager::totalSizeOfItemsInList(*documents);
        // The size is added only when it is above zero, so an empty group shows just its name,
        // such as "Message Attachments".
        cell->textLabel()->setText(*name + (total > 0 ? " (" + F2FileManager::formattedSize(total) + ")" : std::string()));
        return cell;
    }
    const auto document = documentForIndexPath(indexPath);
    if (!document) return F2FileFolderCell::create("blankCell");
    // A null result from dequeueing and a cell of another class both end as null here, and a new
    // cell is then made.
    auto cell = std::dynamic_pointer_cast<F2FileManagerCell>(tableView.dequeueReusableCell(kDocumentCell));
    if (!cell) {
        cell = F2FileManagerCell::create(kDocumentCell);
        // The click delegate and file manager are the same for every row, so they are set once at
        // creation; what depends on the document is set below on each use.
        cell->setClickDelegate(std::static_pointer_cast<F2FileManagerClickDelegate>(self()));
        cell->setFileManager(m_fileManager);
    }
    cell->setIsNew(true);
    cell->setDocument(std::make_shared<F2FileDocumentAdapter>(document));
    if (indexPath.section() == 2) {
        // The cell asks its delegate before it lets a finger open the button.
        cell->setDelegate(std::static_pointer_cast<F2TableViewCellDelegate>(self()));
        auto button = F2TableViewCellSwipeButton::swipeButtonWithType(0);
        button->setParentCell(cell);
        const std::weak_ptr<F2FileManagerOfflineTableHandler> weak = self();
        // The closure belongs to a button that is given to this same cell. A strong capture could
        // make the cell keep itself alive.
        const std::weak_ptr<F2FileManagerCell> weakCell = cell;
        button->selected = [weak, weakCell](F2TableViewCellSwipeButton&) {
            auto strongCell = weakCell.lock();
            if (!strongCell) return;
            // The deletion is handed over as the callback of the closing swipe, so both pointers
            // are locked again there: the handler or the cell may have gone by then.
            strongCell->setSwipeState(F2TableViewCell::kSwipeClosed, true, [weak, weakCell] {
                auto me = weak.lock();
                auto closed = weakCell.lock();
                if (me && closed) me->didTapDeleteButtonForCell(*closed);
            });
        };
        cell->setRightSwipeButtonItems({button});
    } else {
        // A reused cell may come from a failed row and still carry its delete button, so queue
        // rows clear it.
        cell->setRightSwipeButtonItems({});
    }
    return cell;
}

std::optional<std::string> F2FileManagerOfflineTableHandler::titleForHeader(ui::TableView&, std::size_t section) {
    // Without a title and with no rows, an empty section leaves nothing to see.
    if (section == 1 && !m_fileManager->downloadQueueItems().empty()) return std::string("Downloading");
    if (section == 2) {
        const auto failed = m_fileManager->failedItems();
        if (!failed.empty()) return "Failed (" + F2FileManager::formattedSize(F2FileManager::totalSizeOfItemsInList(failed)) + ")";
    }
    return std::nullopt;
}

std::optional<double> F2FileManagerOfflineTableHandler::heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    return indexPath.section() == 0 ? tableView.rowHeight() : F2FileManagerCell::kRowHeight;
}

std::optional<ui::IndexPath> F2FileManagerOfflineTableHandler::willSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // If this tap closed an open swipe, it is used up by that and selects nothing.
    if (F2TableViewCell::closeSwipeActions(tableView)) return std::nullopt;
    if (indexPath.section() == 0) return indexPath;
    const auto document = documentForIndexPath(indexPath);
    // A document still waiting or downloading can't be selected. A failed one passes here and is
    // stopped in didSelect.
    if (!document || (!document->complete && !document->failed)) return std::nullopt;
    return indexPath;
}

void F2FileManagerOfflineTableHandler::didSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto delegate = m_delegate.lock();
    const auto stack = delegate ? delegate->delegateAppStack() : nullptr;
    if (indexPath.section() == 0) {
        const auto name = documentsFolderNameForIndexPath(indexPath);
        const auto documents = documentsForIndexPath(indexPath);
        // A non-null stack implies a non-null delegate, so the delegate needs no check of its own.
        if (name && documents && stack)
            stack->pushViewController(F2FileListViewController::createWithDocuments(delegate->delegateUserContext(), {}, *name, *documents, false),
                                      0, true);
        tableView.deselectRow(indexPath, true);
        return;
    }
    const auto document = documentForIndexPath(indexPath);
    if (!document || document->failed) return;  // a failed download opens nothing and stays selected
    if (delegate)
        F2FileDocumentViewerSupport::pushDocumentViewer(delegate->delegateUserContext(), document,
                                                        std::static_pointer_cast<KXAResearchDocumentObserver>(self()), stack, nullptr);
    tableView.deselectRow(indexPath, true);
}

void F2FileManagerOfflineTableHandler::downloadCellButtonPressed(F2FileManagerCell& cell) {
    if (!cell.isDownload() || !cell.document()) return;
    // The cell holds an adapter, so the real document is looked up by its id; nothing happens if
    // the manager no longer knows it.
    const auto document = m_fileManager->findDocumentForID(cell.document()->documentId());
    if (!document) return;
    // A failed download is retried and an unfinished one is taken off the queue; a complete one is
    // left alone.
    if (cell.document()->failed()) m_fileManager->retryFailedDocument(document);
    else if (!cell.document()->complete()) m_fileManager->dequeueDocument(document);
}

void F2FileManagerOfflineTableHandler::didTapDeleteButtonForCell(F2FileManagerCell& cell) {
    const auto t = table();
    if (!t) return;
    // The row is looked up now, not when the button was made, because reloads may have moved the
    // cell. A cell that has left the failed section, or whose row is past the end of the list,
    // deletes nothing.
    const auto path = t->indexPathForCell(cell);
    if (!path || path->section() != 2) return;
    const auto failed = m_fileManager->failedItems();
    if (path->row() >= failed.size()) return;
    m_fileManager->dequeueDocument(failed[path->row()]);
    reload();
}

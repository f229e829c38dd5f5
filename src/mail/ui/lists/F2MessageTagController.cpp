#include "src/mail/ui/lists/F2MessageTagController.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/lists/F2MessageFolderList.h"
#include "src/mail/lists/F2MessageLists.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

using namespace platform::ui;

F2MessageTagController::F2MessageTagController(const std::shared_ptr<F2UserContext>& userContext, F2MessageHeader::Ptr header,
                                               std::shared_ptr<F2MessageService> service, int taggingMode)
    : F2ViewController(userContext), messageHeader_(std::move(header)), service_(std::move(service)), taggingMode_(taggingMode) {
    setTitle(isMove() ? "Move" : "Label as");
    if (messageHeader_) msgTags_ = messageHeader_->tags();
    if (service_ && messageHeader_) {
        F2MessageFolderFilter filter;
        filter.owner = messageHeader_->indexPath().owner();
        filter.includeCategories = true;
        filter.includeInbox = true;
        folders_ = F2MessageLists::folderListForFilter(*service_, filter);
    }
}

F2MessageTagController::~F2MessageTagController() {
    if (tableView_) {
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
}

void F2MessageTagController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    tableView_ = F2TableView::create(view()->bounds(), TableViewStyle::Plain);
    tableView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    auto self = std::static_pointer_cast<F2MessageTagController>(shared_from_this());
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    if (folders_) {
        std::weak_ptr<F2MessageTagController> weak = self;
        pendingObservation_ = folders_->keyValueObservable().observe("hasPendingUpdates", [weak](const platform::KeyValueChange&) {
            auto s = weak.lock();
            if (!s || !s->folders_->hasPendingUpdates()) return;
            platform::RunLoop::main().perform([weak] {
                auto t = weak.lock();
                if (!t || !t->folders_->hasPendingUpdates()) return;
                t->folders_->processUpdates();
                if (t->tableView_) t->tableView_->reloadData();
            });
        });
        folders_->start();
    }
}

F2MessageFolder::Ptr F2MessageTagController::folderAtIndexPath(const IndexPath& indexPath) const {
    if (!folders_) return nullptr;
    switch (indexPath.section()) {
        case 0: return indexPath.row() == 0 ? folders_->mailboxAtIndex(0) : nullptr;
        case 1: return folders_->categoryAtIndex(indexPath.row());
        case 2: return folders_->tagAtIndex(indexPath.row());
        default: return nullptr;
    }
}

std::size_t F2MessageTagController::numberOfRows(TableView&, std::size_t section) {
    if (!folders_) return 0;
    switch (section) {
        case 0: return folders_->mailboxCount() > 0 ? 1 : 0;
        case 1: return folders_->categoryCount();
        case 2: return folders_->tagCount();
        default: return 0;
    }
}

std::optional<std::string> F2MessageTagController::titleForHeader(TableView& tableView, std::size_t section) {
    if (numberOfRows(tableView, section) == 0) return std::nullopt;
    static const char* const kTitles[] = {"MAILBOXES", "CATEGORIES", "FOLDERS"};
    return section < 3 ? std::optional<std::string>(kTitles[section]) : std::nullopt;
}

std::shared_ptr<TableViewCell> F2MessageTagController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell("Tag");
    if (!cell) cell = F2TableViewCell::create(TableViewCellStyle::Default, "Tag");
    const auto folder = folderAtIndexPath(indexPath);
    cell->textLabel()->setText(folder ? folder->name() : "");
    const bool checked = !isMove() && folder && std::find(msgTags_.begin(), msgTags_.end(), folder->folderId()) != msgTags_.end();
    cell->setAccessoryType(checked ? TableViewCellAccessoryType::Checkmark : TableViewCellAccessoryType::None);
    return cell;
}

void F2MessageTagController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    const auto folder = folderAtIndexPath(indexPath);
    if (!folder) return;
    const auto& id = folder->folderId();
    if (isMove()) {
        if (auto cell = tableView.cellForRow(indexPath)) moveSelectedRow(*cell, tableView, id);
        return;
    }
    const auto it = std::find(msgTags_.begin(), msgTags_.end(), id);
    if (it == msgTags_.end()) {
        msgTags_.push_back(id);
    } else {
        msgTags_.erase(it);
    }
    tableView.reloadRows({indexPath}, TableViewRowAnimation::None);
}

void F2MessageTagController::moveSelectedRow(TableViewCell&, TableView&, const std::string&) {}

void F2MessageTagController::applyTags() {
    if (!messageHeader_) return;
    const auto& before = messageHeader_->tags();
    std::vector<std::string> added, removed;
    for (const auto& id : msgTags_)
        if (std::find(before.begin(), before.end(), id) == before.end() && std::find(added.begin(), added.end(), id) == added.end())
            added.push_back(id);
    for (const auto& id : before)
        if (std::find(msgTags_.begin(), msgTags_.end(), id) == msgTags_.end()) removed.push_back(id);
    if (added.empty() && removed.empty()) return;
    changed_ = true;
    if (service_) service_->updateMessageTags(messageHeader_, added, removed);
}

void F2MessageTagController::sendNotificationForTags(const std::vector<std::string>& tagIds) {
    if (!changed_) return;
    auto d = delegate();
    if (!d) return;
    std::vector<std::string> names;
    for (const auto& id : tagIds) {
        const auto folder = folders_ ? folders_->folderWithId(id) : nullptr;
        if (folder) {
            names.push_back(folder->name());
        } else if (id == kF2TarvoMsgFolderIdInboxTag) {
            names.push_back("Inbox");
        }
    }
    if (isMove()) {
        d->messageDidMoveToFolders(names);
    } else {
        d->messageWasLabelledWithLabels(names.empty() ? std::nullopt : std::optional(names));
    }
}

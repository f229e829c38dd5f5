#include "src/mail/ui/lists/F2MessageFolderList2ViewController.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"
#include "src/mail/lists/F2MessageFolderCountObserver.h"
#include "src/mail/lists/F2MessageLists.h"
#include "src/mail/ui/lists/F2MessageHeaderListViewController.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"

using namespace platform::ui;

namespace {

bool folderListOnPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

std::vector<IndexPath> folderRowsOf(const F2IndexSet& indexes, std::size_t section) {
    std::vector<IndexPath> out;
    out.reserve(indexes.size());
    for (const auto i : indexes) out.push_back(IndexPath::forRow(i, section));
    return out;
}

}  // namespace

std::shared_ptr<F2MessageFolderList2ViewController> F2MessageFolderList2ViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, F2MessageFolderFilter filter) {
    const auto service = userContext ? userContext->messageService() : nullptr;
    if (service && service->settings()) filter.includeHidden = service->settings()->showHiddenTag();
    filter.includeCategories = true;
    if (!service) return controllerWithList(userContext, nullptr, nullptr, nullptr);
    return controllerWithList(userContext, F2MessageLists::folderListForFilter(*service, filter), service->notifications(),
                              F2MessageLists::folderCountObserver(*service, filter.owner));
}

std::shared_ptr<F2MessageFolderList2ViewController> F2MessageFolderList2ViewController::controllerWithList(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2MessageFolderList> list,
    std::shared_ptr<F2MessageNotifications> notifications, std::shared_ptr<F2MessageFolderCountObserver> counts) {
    return std::make_shared<F2MessageFolderList2ViewController>(userContext, std::move(list), std::move(notifications), std::move(counts));
}

F2MessageFolderList2ViewController::F2MessageFolderList2ViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                       std::shared_ptr<F2MessageFolderList> list,
                                                                       std::shared_ptr<F2MessageNotifications> notifications,
                                                                       std::shared_ptr<F2MessageFolderCountObserver> counts)
    : F2ViewController(userContext), list_(std::move(list)), messageNotifications_(std::move(notifications)), counts_(std::move(counts)) {
    const auto service = userContext ? userContext->messageService() : nullptr;
    const std::int32_t mainUser = service ? service->mainUser() : (userContext ? userContext->uuid() : 0);
    const bool own = list_ && list_->filter().owner == mainUser;
    if (own) setSettingsAppName(kF2AppNameMessage);
    const std::string label = own ? "MSG" : "SMSG";
    setTitle(folderListOnPad() ? "Folders" : label);
    navigationItem()->setBackBarButtonItem(BarButtonItem::create(label, BarButtonItemStyle::Plain));
    applyBackButtonRule(false);
}

F2MessageFolderList2ViewController::~F2MessageFolderList2ViewController() {
    stopObserving();
    auto& loop = platform::RunLoop::main();
    for (const void* target : {static_cast<const void*>(&processTarget_), static_cast<const void*>(&arrangementTarget_),
                               static_cast<const void*>(&countTarget_)})
        loop.cancelPerforms(target);
    if (tableView_) {
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
}

void F2MessageFolderList2ViewController::applyBackButtonRule(bool animated) {
    const auto context = userContext();
    navigationItem()->setHidesBackButton(!(context && context->hasSmsgAccount()), animated);
}

void F2MessageFolderList2ViewController::startObserving() {
    std::weak_ptr<F2MessageFolderList2ViewController> weak = std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this());
    if (!observingCount_ && messageNotifications_) {
        auto handler = [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->folderCountDidChange(n);
        };
        messageNotifications_->addFolderCountObserver(observerToken_, handler);
        messageNotifications_->addFolderTripCountObserver(observerToken_, handler);
        observingCount_ = true;
    }
    if (!observingList_ && list_) {
        pendingObservation_ = list_->keyValueObservable().observe("hasPendingUpdates", [weak](const platform::KeyValueChange&) {
            auto self = weak.lock();
            if (self && self->list_->hasPendingUpdates()) self->scheduleProcessUpdates();
        });
        arrangementObservation_ = list_->keyValueObservable().observe("hasPendingTagArrangement", [weak](const platform::KeyValueChange&) {
            auto self = weak.lock();
            if (self && self->list_->hasPendingTagArrangement()) self->scheduleProcessTagArrangement();
        });
        observingList_ = true;
    }
}

void F2MessageFolderList2ViewController::stopObserving() {
    if (observingCount_ && messageNotifications_) {
        messageNotifications_->removeFolderCountObserver(observerToken_.get());
        messageNotifications_->removeFolderTripCountObserver(observerToken_.get());
    }
    observingCount_ = false;
    pendingObservation_.reset();
    arrangementObservation_.reset();
    observingList_ = false;
}

void F2MessageFolderList2ViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    tableView_ = F2TableView::create(view()->bounds(), TableViewStyle::Plain);
    tableView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    auto self = std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this());
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    tableView_->hidesSeparatorBelowLastCell = false;
    tableView_->setTableFooterView(View::create());
    view()->addSubview(tableView_);
    startObserving();
    if (list_) list_->start();
}

void F2MessageFolderList2ViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (list_) list_->processTagArrangement();
    updateEditButton();
    if (animated && tableView_) {
        tableView_->reloadData();
        if (const auto path = indexPathForFolderId(currentSelectedFolderId_)) {
            tableView_->selectRow(path, false, TableViewScrollPosition::None);
            tableView_->deselectRow(*path, true);
        }
    }
}

void F2MessageFolderList2ViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    applyBackButtonRule(true);
    currentSelectedFolderId_.reset();
}

void F2MessageFolderList2ViewController::updateEditButton() {
    navigationItem()->setRightBarButtonItem(list_ && list_->tagCount() > 0 ? editButtonItem() : nullptr);
}

void F2MessageFolderList2ViewController::setEditing(bool editing, bool animated) {
    F2ViewController::setEditing(editing, animated);
    if (!tableView_) return;
    tableView_->setEditing(editing, animated);
    tableView_->setAllowsMultipleSelectionDuringEditing(true);
    tableView_->reloadData();
}

// --- Table layout.

std::size_t F2MessageFolderList2ViewController::numberOfSections(TableView&) { return isEditing() ? 1 : 4; }

std::size_t F2MessageFolderList2ViewController::numberOfRows(TableView&, std::size_t section) {
    if (!list_) return section == 0 && !isEditing() ? 1 : 0;
    if (isEditing()) return section == 0 ? list_->tagCount() : 0;
    switch (section) {
        case 0: return 1;
        case 1: return list_->mailboxCount();
        case 2: return list_->categoryCount();
        case 3: return list_->tagCount();
        default: return 0;
    }
}

std::optional<std::string> F2MessageFolderList2ViewController::titleForHeader(TableView& tableView, std::size_t section) {
    if (numberOfRows(tableView, section) == 0) return std::nullopt;
    if (isEditing()) return section == 0 ? std::optional<std::string>("FOLDERS") : std::nullopt;
    switch (section) {
        case 1: return "MAILBOXES";
        case 2: return "CATEGORIES";
        case 3: return "FOLDERS";
        default: return std::nullopt;
    }
}

F2MessageFolder::Ptr F2MessageFolderList2ViewController::folderAtIndexPath(const IndexPath& indexPath) const {
    if (!list_) return nullptr;
    if (isEditing()) return indexPath.section() == 0 ? list_->tagAtIndex(indexPath.row()) : nullptr;
    switch (indexPath.section()) {
        case 1: return list_->mailboxAtIndex(indexPath.row());
        case 2: return list_->categoryAtIndex(indexPath.row());
        case 3: return list_->tagAtIndex(indexPath.row());
        default: return nullptr;
    }
}

std::optional<IndexPath> F2MessageFolderList2ViewController::indexPathForFolderId(const std::optional<std::string>& folderId) const {
    if (!folderId || !list_) return std::nullopt;
    if (isEditing()) {
        const auto i = list_->indexForTagId(*folderId);
        return i == F2MessageFolderList::kNotFound ? std::nullopt : std::optional(IndexPath::forRow(i, 0));
    }
    if (const auto i = list_->indexForMailboxId(*folderId); i != F2MessageFolderList::kNotFound) return IndexPath::forRow(i, 1);
    if (const auto i = list_->indexForCategoryId(*folderId); i != F2MessageFolderList::kNotFound) return IndexPath::forRow(i, 2);
    if (const auto i = list_->indexForTagId(*folderId); i != F2MessageFolderList::kNotFound) return IndexPath::forRow(i, 3);
    return std::nullopt;
}

std::string F2MessageFolderList2ViewController::textForFolder(const F2MessageFolder& folder) const {
    std::uint64_t number = 0;
    if (counts_) {
        const auto count = counts_->countForFolderAtIdPath(folder.idPath());
        number = count;
        if (!F2TarvoMsgFolderIds::isLocalMailbox(folder.mailboxId())) {
            const auto context = userContext();
            const auto store = context ? context->msgSettingsStore() : nullptr;
            const auto setting = store ? store->objectForSettingKey(kFolderCountSetting) : platform::Value{};
            if (setting.isString() && setting.stringValue() == kFolderCountTripCount) number = counts_->tripCountForFolderAtIdPath(folder.idPath());
        }
    }
    return number ? folder.name() + " (" + std::to_string(number) + ")" : folder.name();
}

std::shared_ptr<TableViewCell> F2MessageFolderList2ViewController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    const bool search = !isEditing() && indexPath.section() == 0;
    const std::string identifier = search ? "Search" : "Folder";
    auto cell = std::dynamic_pointer_cast<F2MessageFolderListCell>(tableView.dequeueReusableCell(identifier));
    if (!cell) cell = F2MessageFolderListCell::create(identifier);
    cell->setDelegate(std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this()));
    if (search) {
        cell->prepareAsSearchCell();
        return cell;
    }
    const auto folder = folderAtIndexPath(indexPath);
    if (!folder) return cell;
    cell->textLabel()->setText(textForFolder(*folder));
    // Bells: folders of the user's own inbox, while the server sends mail notifications.
    const auto context = userContext();
    const auto service = context ? context->messageService() : nullptr;
    const std::int32_t mainUser = service ? service->mainUser() : (context ? context->uuid() : 0);
    const auto& settings = F2MessageListHooks::shared().notificationSettings;
    const bool bell = folder->mailboxId() == kF2TarvoMsgFolderIdAllIncoming && folder->idPath().owner == mainUser && settings.available() &&
                      settings.serverMSGNotificationsEnabled();
    cell->setAlertHidden(!bell);
    if (bell) {
        const auto categories = settings.selectedMSGCategories();
        const auto folders = settings.selectedMSGFolders();
        const auto& id = folder->folderId();
        cell->setAlertEnabled(std::find(categories.begin(), categories.end(), id) != categories.end() ||
                              std::find(folders.begin(), folders.end(), id) != folders.end());
    }
    cell->setDeleteEnabled(isEditing());
    return cell;
}

bool F2MessageFolderList2ViewController::canEdit(TableView&, const IndexPath&) { return isEditing(); }

void F2MessageFolderList2ViewController::messageFolderListCellDidPressAlertButton(F2MessageFolderListCell& cell, bool enabled) {
    auto& settings = F2MessageListHooks::shared().notificationSettings;
    if (!settings.available()) return;
    // The settings' model takes the change when saved; the bell follows at once.
    cell.setAlertEnabled(!enabled);
    if (settings.saveChangesForAppTypes) settings.saveChangesForAppTypes({1});
}

// --- Opening a row.

F2MessageFilter::Ptr F2MessageFolderList2ViewController::filterForRow(const IndexPath& indexPath) {
    auto filter = F2MessageFilter::filter();
    filter->setOwner(list_ ? list_->filter().owner : 0);
    const auto folder = folderAtIndexPath(indexPath);
    filter->setFolder(folder);
    currentSelectedFolderId_ = folder ? std::optional(folder->folderId()) : std::nullopt;
    const auto context = userContext();
    const auto service = context ? context->messageService() : nullptr;
    if (!folder && !isEditing() && indexPath.section() == 0) {
        if (service) filter->setFolders(service->foldersToSearchForOwner(filter->owner()));
        filter->setSearchPhrase(std::make_shared<F2MessageSearchPhrase>(""));
    }
    if (folder && service && folder->mailboxId() == kF2TarvoMsgFolderIdAllIncoming && folder->folderId() != kF2TarvoMsgFolderIdAllIncoming) {
        const auto now = platform::Clock::now();
        const auto last = service->getTimeLastEnteringFolder(*folder);
        if (!service->mayHaveBackfilledFolder(*folder) && (!last || now.timeIntervalSince(*last) > kBackfillAge)) {
            filter->setAvoidBackfill(true);
            KXLOG_INFO(KXConsoleCategory::MESSAGE, "F2MessageFolderList2ViewController filterForRow folder:%s avoiding backfill",
                       folder->folderId().c_str());
        }
        service->setTimeLastEnteringFolder(now, *folder);
    }
    return filter;
}

void F2MessageFolderList2ViewController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    if (F2TableViewCell::closeSwipeActions(tableView)) {
        tableView.deselectRow(indexPath, false);
        return;
    }
    if (isEditing()) return;
    auto filter = filterForRow(indexPath);
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    const auto& hooks = F2MessageListHooks::shared();
    if (hooks.listSegue) {
        hooks.listSegue(self, filter, nullptr);
    } else {
        F2MessageListHooks::push(self, F2MessageHeaderListViewController::controllerWithUserContext(userContext(), filter), true);
    }
    segueTarget_.reset();
}

// --- Model changes and counts.

void F2MessageFolderList2ViewController::scheduleProcessUpdates() {
    auto& loop = platform::RunLoop::main();
    loop.cancelPerforms(&processTarget_);
    std::weak_ptr<F2MessageFolderList2ViewController> weak = std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this());
    loop.performAfter(kProcessDelay, [weak] {
        if (auto self = weak.lock()) self->processUpdates();
    }, &processTarget_);
}

void F2MessageFolderList2ViewController::scheduleProcessTagArrangement() {
    auto& loop = platform::RunLoop::main();
    loop.cancelPerforms(&arrangementTarget_);
    std::weak_ptr<F2MessageFolderList2ViewController> weak = std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this());
    loop.performAfter(kProcessDelay, [weak] {
        if (auto self = weak.lock()) self->processTagArrangement();
    }, &arrangementTarget_);
}

void F2MessageFolderList2ViewController::processUpdates() {
    if (!list_) return;
    const auto folders = list_->tagCount(), categories = list_->categoryCount();
    const auto updates = list_->processUpdates();
    if (!tableView_) return;
    const bool editing = isEditing();
    const bool emptiness = (folders == 0) != (list_->tagCount() == 0) || (categories == 0) != (list_->categoryCount() == 0);
    if (emptiness) {
        const bool enabled = View::areAnimationsEnabled();
        View::setAnimationsEnabled(false);
        tableView_->reloadData();
        View::setAnimationsEnabled(enabled);
    } else {
        tableView_->beginUpdates();
        for (std::size_t i = 0; i < updates.size() && i < 2; ++i) {
            if (!updates[i]) continue;
            if (editing && i == 0) continue;  // edit mode shows the folders only
            const std::size_t section = i == 0 ? 2 : foldersSection();
            const auto& u = *updates[i];
            tableView_->reloadRows(folderRowsOf(u.indexSetToReload, section));
            tableView_->deleteRows(folderRowsOf(u.indexSetToDelete, section));
            tableView_->insertRows(folderRowsOf(u.indexSetToInsert, section));
            for (const auto& [from, to] : u.moves) tableView_->moveRow(IndexPath::forRow(from, section), IndexPath::forRow(to, section));
        }
        tableView_->endUpdates();
    }
    updateEditButton();
}

void F2MessageFolderList2ViewController::processTagArrangement() {
    if (!list_) return;
    list_->processTagArrangement();
    if (tableView_) tableView_->reloadData();
}

void F2MessageFolderList2ViewController::didEndDecelerating(ScrollView&) { scheduleProcessUpdates(); }

void F2MessageFolderList2ViewController::folderCountDidChange(const platform::Notification& notification) {
    if (notification.name != kF2MessageFolderCountNotificationName && notification.name != kF2MessageFolderTripCountNotificationName) return;
    const auto& info = F2MessageNotificationInfo::from(notification);
    if (!info.folderIdPath || !list_ || info.folderIdPath->owner != list_->filter().owner) return;
    if (!foldersWithNewCount_.insert(info.folderIdPath->folderId).second) return;
    auto& loop = platform::RunLoop::main();
    loop.cancelPerforms(&countTarget_);
    std::weak_ptr<F2MessageFolderList2ViewController> weak = std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this());
    loop.performAfter(kProcessDelay, [weak] {
        if (auto self = weak.lock()) self->refreshCounts();
    }, &countTarget_);
}

void F2MessageFolderList2ViewController::refreshCounts() {
    std::vector<IndexPath> rows;
    for (const auto& id : foldersWithNewCount_) {
        const auto path = indexPathForFolderId(id);
        if (!path || !tableView_) continue;
        const auto shown = tableView_->numberOfRows(path->section());
        if (path->row() < shown) {
            rows.push_back(*path);
        } else {
            KXLOG_WARN(KXConsoleCategory::MESSAGE, "F2MessageFolderList2ViewController refreshCounts indexPath:%zu-%zu out of range:%zu",
                          path->section(), path->row(), shown);
        }
    }
    foldersWithNewCount_.clear();
    if (!rows.empty()) tableView_->reloadRows(rows, TableViewRowAnimation::Fade);
}

#include "src/mail/ui/lists/F2MessageTagController.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/lists/F2MessageFolderList.h"
#include "src/mail/lists/F2MessageListsFactories.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

F2MessageTagController::F2MessageTagController(const std::shared_ptr<F2UserContext>& userContext, F2MessageHeader::Ptr header,
                                               std::shared_ptr<F2MessageService> service, int taggingMode)
    : F2ViewController(userContext), messageHeader_(std::move(header)), service_(std::move(service)), taggingMode_(taggingMode) {
    if (const auto list = ownersFolderList()) populateDataWithFolderList(*list);
    if (messageHeader_) msgTags_ = messageHeader_->tags();
    setTitle(isMove() ? "Move" : "Label as");
}

F2MessageTagController::~F2MessageTagController() {
    if (tableView_) {
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
}

std::shared_ptr<F2MessageFolderList> F2MessageTagController::ownersFolderList() const {
    if (!service_ || !messageHeader_) return nullptr;
    const auto account = std::dynamic_pointer_cast<F2MessageAccountFolderList>(service_->folderListForOwner(messageHeader_->indexPath().owner()));
    return account ? account->model() : nullptr;
}

void F2MessageTagController::populateDataWithFolderList(const F2MessageFolderList& list) {
    for (const auto& folder : list.allCategories()) {
        m_categoryList.push_back(folder->folderId());
        m_categoryNamesList.push_back(folder->name());
    }
    for (const auto& folder : list.allTags()) {
        if (folder->folderId() == kF2TarvoMsgFolderIdInboxTag) continue;
        m_tagList.push_back(folder->folderId());
        m_tagNamesList.push_back(folder->name());
    }
    inboxFolder_ = list.mailboxAtIndex(0);
}

void F2MessageTagController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    tableView_ = F2TableView::create({}, TableViewStyle::Plain);
    tableView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    auto self = std::static_pointer_cast<F2MessageTagController>(shared_from_this());
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    if (!isMove()) {
        checkedImage_ = Image::named("global_checkbox_filled.png");
        uncheckedImage_ = Image::named("global_checkbox.png");
    }
}

platform::InterfaceOrientationMask F2MessageTagController::supportedInterfaceOrientations() const {
    return platform::InterfaceOrientationMask::AllButUpsideDown;
}

std::size_t F2MessageTagController::numberOfSections(TableView&) {
    return 1 + (m_categoryList.empty() ? 0 : 1) + (m_tagList.empty() ? 0 : 1);
}

std::size_t F2MessageTagController::numberOfRows(TableView&, std::size_t section) {
    switch (section) {
        case 0: return 1;
        case 1: return m_categoryList.empty() ? m_tagList.size() : m_categoryList.size();
        case 2: return m_categoryList.empty() ? 0 : m_tagList.size();
        default: return 0;
    }
}

std::optional<std::string> F2MessageTagController::titleForHeader(TableView&, std::size_t section) {
    if (section == 1) return m_categoryList.empty() ? (m_tagList.empty() ? std::nullopt : std::optional<std::string>("Folders"))
                                                    : std::optional<std::string>("Categories");
    if (section == 2 && !m_categoryList.empty() && !m_tagList.empty()) return "Folders";
    return std::nullopt;
}

std::optional<std::pair<std::string, std::string>> F2MessageTagController::rowAt(const IndexPath& indexPath) const {
    const auto pick = [&](const std::vector<std::string>& ids, const std::vector<std::string>& names)
        -> std::optional<std::pair<std::string, std::string>> {
        if (indexPath.row() >= ids.size()) return std::nullopt;
        return std::make_pair(ids[indexPath.row()], names[indexPath.row()]);
    };
    switch (indexPath.section()) {
        case 0:
            if (!inboxFolder_ || indexPath.row() != 0) return std::nullopt;
            return std::make_pair(inboxFolder_->folderId(), inboxFolder_->name());
        case 1: return m_categoryList.empty() ? pick(m_tagList, m_tagNamesList) : pick(m_categoryList, m_categoryNamesList);
        case 2: return m_categoryList.empty() ? std::nullopt : pick(m_tagList, m_tagNamesList);
        default: return std::nullopt;
    }
}

std::shared_ptr<TableViewCell> F2MessageTagController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell("TagCell");
    if (!cell) cell = F2TableViewCell::create(TableViewCellStyle::Default, "TagCell");
    cell->setUserInteractionEnabled(true);
    const auto row = rowAt(indexPath);
    if (!row) return cell;
    cell->textLabel()->setTextColor(UIColorF2Theme::F2white());
    cell->textLabel()->setText(row->second);
    if (isActiveFolderRow(indexPath)) {
        // Greyed; the table refuses its taps (willSelect), since a cell without interaction lets
        // the touch through to the table.
        cell->setUserInteractionEnabled(false);
        cell->textLabel()->setTextColor(UIColorF2Theme::F2gray3());
        cell->imageView()->setImage(nullptr);
        return cell;
    }
    const bool checked = std::find(msgTags_.begin(), msgTags_.end(), row->first) != msgTags_.end();
    cell->imageView()->setImage(checked ? checkedImage_ : uncheckedImage_);
    return cell;
}

bool F2MessageTagController::isActiveFolderRow(const IndexPath& indexPath) const {
    if (!isMove() || !activeFolderId_) return false;
    const auto row = rowAt(indexPath);
    return row && row->first == *activeFolderId_;
}

bool F2MessageTagController::shouldHighlight(TableView&, const IndexPath& indexPath) { return !isActiveFolderRow(indexPath); }

std::optional<IndexPath> F2MessageTagController::willSelect(TableView&, const IndexPath& indexPath) {
    if (isActiveFolderRow(indexPath)) return std::nullopt;
    return indexPath;
}

void F2MessageTagController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    const auto row = rowAt(indexPath);
    if (!row || indexPath.section() > 2) return;
    const auto& id = row->first;
    if (isMove()) {
        if (auto cell = tableView.cellForRow(indexPath)) moveSelectedRow(*cell, tableView, id);
        return;
    }
    const auto it = std::find(msgTags_.begin(), msgTags_.end(), id);
    const bool checked = it == msgTags_.end();
    if (checked) {
        msgTags_.push_back(id);
    } else {
        msgTags_.erase(it);
    }
    if (auto cell = tableView.cellForRow(indexPath)) cell->imageView()->setImage(checked ? checkedImage_ : uncheckedImage_);
    tableView.deselectRow(indexPath, true);
}

void F2MessageTagController::moveSelectedRow(TableViewCell&, TableView&, const std::string&) {}

void F2MessageTagController::computeTagDelta(const std::vector<std::string>& before, const std::vector<std::string>& now,
                                             std::vector<std::string>& additions, std::vector<std::string>& removals) {
    additions.clear();
    removals.clear();
    for (const auto& id : now)
        if (std::find(before.begin(), before.end(), id) == before.end()) additions.push_back(id);
    for (const auto& id : before)
        if (std::find(now.begin(), now.end(), id) == now.end()) removals.push_back(id);
}

void F2MessageTagController::applyTags() {
    if (!messageHeader_) return;
    std::vector<std::string> additions, removals;
    additions.reserve(m_tagList.size() + m_categoryList.size());
    removals.reserve(m_tagList.size() + m_categoryList.size());
    computeTagDelta(messageHeader_->tags(), msgTags_, additions, removals);
    // The service is asked even for two empty lists (the request then carries the id and owner).
    if (service_) service_->updateMessageTags(messageHeader_, additions, removals);
    if (!additions.empty() || !removals.empty()) changed_ = true;
}

void F2MessageTagController::sendNotificationForTags(const std::vector<std::string>& tagIds) {
    if (!changed_) return;
    auto d = delegate();
    if (!d) return;
    std::optional<std::vector<std::string>> names;
    if (!msgTags_.empty()) {
        names.emplace();
        const auto list = ownersFolderList();
        for (const auto& id : tagIds) {
            const auto folder = list ? list->folderWithId(id) : nullptr;
            if (folder) names->push_back(folder->name());
        }
    }
    if (isMove()) {
        d->messageDidMoveToFolders(names.value_or(std::vector<std::string>{}));
    } else {
        d->messageWasLabelledWithLabels(names);
    }
}

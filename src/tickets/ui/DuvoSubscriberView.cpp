/*
 * Shows a ticket's subscribers in a table and changes them through transactions. The list load,
 * the addition and the removal all go through start, each with its own callback, and the replies
 * are unwrapped by the private response methods and passed to the public handlers. takeList is the
 * one place that stores a reply, and the table reads its rows straight from it. m_deletingUuid is
 * non-zero while a removal is pending and locks editing for every row until the reply clears it.
 */
#include "src/tickets/ui/DuvoSubscriberView.h"

#include <cstdio>

#include "platform/app/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tickets/API/DuvoRequests.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionResult.h"

using namespace platform::ui;

namespace {

void showSubscriberError(const std::string& message) {
    auto alert = F2AlertView::alertViewWithTitle("Error", message);
    alert->addButtonWithTitle("Close", {});
    alert->show();
}

std::string subscriberText(const char* pattern, std::int32_t number) {
    char text[128];
    // snprintf cuts an overlong text at the buffer's size and still ends it with a zero byte.
    std::snprintf(text, sizeof text, pattern, static_cast<int>(number));
    return text;
}

std::string subscriberText(const char* pattern, std::int32_t first, std::int32_t second) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, static_cast<int>(first), static_cast<int>(second));
    return text;
}

}  // namespace

std::shared_ptr<DuvoSubscriberView> DuvoSubscriberView::create(std::int32_t number, TransactionManager* manager) {
    // init needs a shared pointer to the view (sharedAs), which does not exist yet while the
    // constructor runs, so it is a separate step after make_shared.
    auto view = std::make_shared<DuvoSubscriberView>(number, manager);
    view->init();
    return view;
}

DuvoSubscriberView::DuvoSubscriberView(std::int32_t number, TransactionManager* manager)
    : View(Rect(0, 0, 320, 650)), m_number(number), m_manager(manager) {}

DuvoSubscriberView::~DuvoSubscriberView() {
    // Deregistering keeps a late reply from calling into a destroyed view. The callbacks are null
    // if init never ran.
    for (const auto& callback : {m_callback, m_addCallback, m_removeCallback})
        if (callback) callback->deRegisterTarget();
}

void DuvoSubscriberView::init() {
    const auto self = sharedAs<DuvoSubscriberView>();
    m_tableView = F2TableView::create(bounds(), TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_tableView->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    m_tableView->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    m_tableView->setAllowsSelection(false);
    m_callback = CocoaTransactionCallback::create(self, &DuvoSubscriberView::onGetSubscribersResponse, true);
    m_addCallback = CocoaTransactionCallback::create(self, &DuvoSubscriberView::onAddResponse, true);
    m_removeCallback = CocoaTransactionCallback::create(self, &DuvoSubscriberView::onRemoveResponse, true);
    // The callbacks must exist by now, since refresh hands m_callback on to start.
    refresh();
    addSubview(m_tableView);
}

void DuvoSubscriberView::start(std::int32_t type, std::int32_t uuid, const std::shared_ptr<CocoaTransactionCallback>& callback) {
    // The header only forward-declares the request class, so its nested enum travels as a plain
    // integer and is cast back here.
    m_lastRequest = DuvoSubscribersRequest::create(m_number, static_cast<DuvoSubscribersRequest::RequestType>(type), uuid);
    // Only the list can come from the cache (the request says so).
    if (m_manager) m_manager->startTransaction(m_lastRequest, callback, true, true, false, true, 3000);
}

void DuvoSubscriberView::refresh() { start(DuvoSubscribersRequest::GetSubscribers, 0, m_callback); }

void DuvoSubscriberView::reload() {
    m_tableView->setEditing(false, false);
    m_tableView->reloadData();
}

void DuvoSubscriberView::addSubscriber(std::int32_t uuid) {
    if (uuid <= 0) return;
    start(DuvoSubscribersRequest::AddSubscriber, uuid, m_addCallback);
}

void DuvoSubscriberView::contactViewController(ViewController& picker, std::int32_t uuid) {
    addSubscriber(uuid);
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        if (const auto popover = f2PopoverController(picker)) popover->dismissPopoverAnimated(true);
        return;
    }
    if (const auto navigation = picker.navigationController()) navigation->popViewController(true);
}

void DuvoSubscriberView::onGetSubscribersResponse(const std::shared_ptr<CocoaTransactionResult>& result) {
    // A missing result is passed on as null, which takeList counts as a failure, so the user still
    // gets the alert.
    handleListResult(result ? result->getTransactionResult() : nullptr);
}

void DuvoSubscriberView::onAddResponse(const std::shared_ptr<CocoaTransactionResult>& result) {
    handleAddResult(result ? result->getTransactionResult() : nullptr);
}

void DuvoSubscriberView::onRemoveResponse(const std::shared_ptr<CocoaTransactionResult>& result) {
    handleRemoveResult(result ? result->getTransactionResult() : nullptr);
}

bool DuvoSubscriberView::takeList(const std::shared_ptr<TransactionResult>& result) {
    // A null result, an error code or a reply of another type returns false before anything is
    // stored, so the shown list stays and the caller decides what to tell the user.
    if (!result || result->getErrorCode() != 0) return false;
    auto response = std::dynamic_pointer_cast<DuvoSubscribersResponse>(result->getResponse());
    if (!response) return false;
    m_response = std::move(response);
    reload();
    return true;
}

void DuvoSubscriberView::handleListResult(const std::shared_ptr<TransactionResult>& result) {
    if (!takeList(result)) showSubscriberError(subscriberText("Could not get subscriber list for DUVO %d", m_number));
}

void DuvoSubscriberView::handleAddResult(const std::shared_ptr<TransactionResult>& result) {
    if (takeList(result)) return;
    // The user number comes from the answered request, not from m_lastRequest, which a later
    // refresh or removal may have replaced. User 7 on ticket 42 gives "Could not subscribe 7 to
    // DUVO 42"; without a request the number shown is 0.
    const auto request = result ? std::dynamic_pointer_cast<const DuvoSubscribersRequest>(result->getRequest()) : nullptr;
    showSubscriberError(subscriberText("Could not subscribe %d to DUVO %d", request ? request->uuid() : 0, m_number));
}

void DuvoSubscriberView::handleRemoveResult(const std::shared_ptr<TransactionResult>& result) {
    // Cleared before any reload below, because the editing checks read it and the rows would
    // otherwise be redrawn still locked.
    m_deletingUuid = 0;
    if (!result || result->getErrorCode() != 0) {
        // The text a failed removal has always shown.
        showSubscriberError(subscriberText("Could not subscribe to DUVO %d", m_number));
        reload();
        return;
    }
    // takeList reloads by itself on success. When the reply carries no list, the old rows still
    // need redrawing to become editable again, here without an alert.
    if (!takeList(result)) reload();
}

std::size_t DuvoSubscriberView::numberOfRows(TableView&, std::size_t) { return m_response ? m_response->subscribers.size() : 0; }

std::shared_ptr<TableViewCell> DuvoSubscriberView::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.dequeueReusableCell(kCellIdentifier));
    if (!cell) cell = F2TableViewCell::create(TableViewCellStyle::Value2, kCellIdentifier);
    const auto& list = m_response ? m_response->subscribers : decltype(m_response->subscribers){};
    if (indexPath.row() < list.size() && list[indexPath.row()]) {
        const auto& subscriber = *list[indexPath.row()];
        cell->textLabel()->setText(subscriberText("%d", subscriber.uuid));
        cell->detailTextLabel()->setText(subscriber.name);
    }
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

bool DuvoSubscriberView::canEdit(TableView&, const IndexPath&) { return m_deletingUuid == 0; }

std::optional<TableViewCellEditingStyle> DuvoSubscriberView::editingStyleForRow(TableView&, const IndexPath&) {
    return m_deletingUuid == 0 ? TableViewCellEditingStyle::Delete : TableViewCellEditingStyle::None;
}

void DuvoSubscriberView::commitEditingStyle(TableView&, TableViewCellEditingStyle style, const IndexPath& indexPath) {
    // The pending removal is checked here too, although canEdit already refuses, because
    // m_deletingUuid has room for one user only.
    if (style != TableViewCellEditingStyle::Delete || m_deletingUuid != 0 || !m_response) return;
    const auto& list = m_response->subscribers;
    if (indexPath.row() >= list.size() || !list[indexPath.row()]) return;
    m_deletingUuid = list[indexPath.row()]->uuid;
    start(DuvoSubscribersRequest::RemoveSubscriber, m_deletingUuid, m_removeCallback);
    // m_deletingUuid is already set, so the rows are redrawn without the delete style. The row
    // being removed stays in place until the reply brings the new list.
    reload();
}

std::optional<IndexPath> DuvoSubscriberView::willSelect(TableView&, const IndexPath&) { return std::nullopt; }

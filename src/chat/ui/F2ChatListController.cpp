/*
 * Feeds the chat table its two sections, transient rooms and persistent rooms, and keeps one cell
 * controller per room, looked up by the text of the room's id. Rows and counts are read from the
 * chat list on demand, while the selected room id lives in the landing screen, so a reload finds
 * the selection again by id and not by row. Model events come in as observer calls: rooms added or
 * removed act on the table directly, whereas activity and sort changes are batched by delayed
 * tasks with a cap on how often they may be put off. Taps, swipes and the tablet's automatic
 * choice of a next room meet in the same selection path. The tracker's download flags decide which
 * header stands above the rows. start() must have run before events arrive, since it makes the
 * proxy whose targets the delayed tasks are filed under.
 */
#include "src/chat/ui/F2ChatListController.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/network/Reachability.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessageState.h"
#include "src/chat/core/rooms/messages/ChatTranscript.h"
#include "src/chat/ui/F2ChatCellView.h"
#include "src/chat/ui/F2ZQChatLandingViewController.h"
#include "src/chat/ui/F2ZQSegueFactory.h"
#include "src/chat/ui/F2ZQSignInTracker.h"
#include "src/chat/ui/F2ZQUI.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCellSwipeButton.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// These are the table's section numbers and also the indexes into the two-entry counts array in
// selectNextChatRoom, so they have to stay 0 and 1.
constexpr std::size_t kTransientSection = 0;
constexpr std::size_t kPersistentSection = 1;

// The key of both controller maps and the form in which the landing screen's selected room id is
// compared and stored; all of them must use the same text.
std::string idText(const IChatRoom& room) { return room.roomId().str(); }

}  // namespace

// The proxy holds its list weakly: a call that comes after the list is gone does nothing, and the
// proxy, which the list owns, does not keep the list alive.
void F2ChatListUpdateProxy::updateCells() {
    if (auto owner = owner_.lock()) owner->updateCells();
}

void F2ChatListUpdateProxy::reloadTableView() {
    if (auto owner = owner_.lock()) owner->reloadTableView();
}

// Building is split in two because start() calls shared_from_this(), which works only once a
// shared_ptr owns the object and so cannot be used in the constructor.
std::shared_ptr<F2ChatListController> F2ChatListController::initWithChatList(
    std::shared_ptr<F2ChatListProtocol> chatList, std::shared_ptr<F2TableView> tableView,
    const std::shared_ptr<F2ZQChatLandingViewController>& parent, std::shared_ptr<View> transientHeader,
    std::shared_ptr<View> persistentHeader, std::shared_ptr<F2ZQSegueFactory> segueFactory, std::shared_ptr<F2ZQSignInTracker> tracker) {
    auto controller = std::make_shared<F2ChatListController>(std::move(chatList), std::move(tableView), parent, std::move(transientHeader),
                                                             std::move(persistentHeader), std::move(segueFactory), std::move(tracker));
    controller->start();
    return controller;
}

// The last selected path starts at the first persistent row although nothing has been chosen. It
// gives selectNextChatRoom a place to search from on the first reload: with any persistent room
// present, the tablet opens persistent row 0, otherwise it looks through the transient rooms from
// the bottom up.
F2ChatListController::F2ChatListController(std::shared_ptr<F2ChatListProtocol> chatList, std::shared_ptr<F2TableView> tableView,
                                           const std::shared_ptr<F2ZQChatLandingViewController>& parent,
                                           std::shared_ptr<View> transientHeader, std::shared_ptr<View> persistentHeader,
                                           std::shared_ptr<F2ZQSegueFactory> segueFactory, std::shared_ptr<F2ZQSignInTracker> tracker)
    : chatList_(std::move(chatList)),
      transientHeader_(std::move(transientHeader)),
      persistentHeader_(std::move(persistentHeader)),
      segueFactory_(std::move(segueFactory)),
      tracker_(std::move(tracker)),
      parent_(parent),
      lastSelectedIndexPath_(IndexPath::forRow(0, kPersistentSection)),
      tableView_(std::move(tableView)) {}

void F2ChatListController::start() {
    auto self = shared_from_this();
    // Made before the list is observed, because a chat event may arm a delayed task and
    // armPostponed dereferences proxy_ without a check.
    proxy_ = std::make_shared<F2ChatListUpdateProxy>(self);
    if (tableView_) {
        tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
        tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
        if (F2ZQUI::isPad()) tableView_->setBackgroundColor(F2ZQUI::lightBackgroundColor());
    }
    if (chatList_) chatList_->addChatListObserver(this);
    // Controllers come before the first reload: cellForRow would create one that is absent, but
    // heightForRow only looks it up and could not tell that an invitation shows its buttons.
    createControllers();
    reloadTableView();
    if (tracker_) {
        // The observation handlers are stored in this object, so they capture it weakly; a strong
        // capture would form a cycle and the destructor would not run.
        std::weak_ptr<F2ChatListController> weak = self;
        auto changed = [weak](const platform::KeyValueChange&) {
            if (auto controller = weak.lock()) controller->setupTableView();
        };
        downloadingObservation_ = tracker_->keyValueObservable().observe("downloadingRooms", changed);
        failedObservation_ = tracker_->keyValueObservable().observe("roomDownloadFailed", changed);
    }
}

// Undoes what start() set up. The weak pointers held by queued tasks have already expired here,
// but the chat list and the transient cell controllers hold a plain pointer to this object, so
// both must be told to drop it before the memory goes.
F2ChatListController::~F2ChatListController() {
    downloadingObservation_.reset();
    failedObservation_.reset();
    if (proxy_) {
        platform::RunLoop::main().cancelPerforms(proxy_->updateCellsTarget());
        platform::RunLoop::main().cancelPerforms(proxy_->reloadTarget());
    }
    // A cell or another owner may keep a controller alive after the maps are cleared, so its
    // pointer back to this list is cut first.
    for (auto& [id, controller] : transientControllers_) controller->clearObserver();
    destroyControllers();
    if (chatList_) chatList_->removeChatListObserver(this);
    chatList_.reset();
    if (tableView_) {
        tableView_->setDelegate({});
        tableView_->setDataSource({});
    }
}

std::shared_ptr<F2ZQSessionModel> F2ChatListController::sessionModel() const {
    return tracker_ ? tracker_->session() : nullptr;
}

// --- Cell controllers.

std::shared_ptr<F2TransientChatCellController> F2ChatListController::makeController(const std::shared_ptr<TransientChatRoom>& room) {
    // The new controller replaces an entry with the same room id. It gets this list as a plain
    // pointer, which has to be cleared before the list goes away. Once the landing screen is gone
    // the user context is null.
    const auto parent = parent_.lock();
    auto controller = F2TransientChatCellController::controllerWithTransientChatRoom(room, this, parent ? parent->userContext() : nullptr);
    transientControllers_[idText(*room)] = controller;
    return controller;
}

std::shared_ptr<F2PersistentChatCellController> F2ChatListController::makeController(const std::shared_ptr<PersistentChatRoom>& room) {
    const auto parent = parent_.lock();
    auto controller = F2PersistentChatCellController::controllerWithPersistentChatRoom(room, parent ? parent->userContext() : nullptr);
    persistentControllers_[idText(*room)] = controller;
    return controller;
}

// Indexes for which the chat list returns no room are skipped, so the maps may hold fewer entries
// than the table has rows.
void F2ChatListController::createControllers() {
    if (!chatList_) return;
    for (std::uint32_t i = 0; i < chatList_->transientChatRoomCount(); ++i)
        if (auto room = chatList_->transientChatRoomAtIndex(i)) makeController(room);
    for (std::uint32_t i = 0; i < chatList_->persistentChatRoomCount(); ++i)
        if (auto room = chatList_->persistentChatRoomAtIndex(i)) makeController(room);
}

void F2ChatListController::destroyControllers() {
    transientControllers_.clear();
    persistentControllers_.clear();
}

std::shared_ptr<F2TransientChatCellController> F2ChatListController::controllerForTransientChatRoom(
    const std::shared_ptr<TransientChatRoom>& room) const {
    // Null means either no room or no controller yet; cellForRow answers the second case by making
    // one, the other callers treat it as a row without special state.
    if (!room) return nullptr;
    const auto it = transientControllers_.find(idText(*room));
    return it == transientControllers_.end() ? nullptr : it->second;
}

std::shared_ptr<F2PersistentChatCellController> F2ChatListController::controllerForPersistentChatRoom(
    const std::shared_ptr<PersistentChatRoom>& room) const {
    if (!room) return nullptr;
    const auto it = persistentControllers_.find(idText(*room));
    return it == persistentControllers_.end() ? nullptr : it->second;
}

// Folds every open invitation. Callers run this before unfolding one, which keeps at most one row
// showing "Accept" and "Decline".
void F2ChatListController::resetAcceptDeclineStateForTransientControllers() {
    for (auto& [id, controller] : transientControllers_) controller->setAcceptDeclineMode(false);
}

// --- Table.

std::size_t F2ChatListController::numberOfRows(TableView&, std::size_t section) {
    if (!chatList_) return 0;
    if (section == kTransientSection) return chatList_->transientChatRoomCount();
    if (section == kPersistentSection) return chatList_->persistentChatRoomCount();
    return 0;
}

std::optional<std::string> F2ChatListController::titleForHeader(TableView& tableView, std::size_t section) {
    // An empty section has no title, so a heading does not stand alone above nothing.
    if (numberOfRows(tableView, section) == 0) return std::nullopt;
    if (section == kTransientSection) return std::string(kTransientTitle);
    if (section == kPersistentSection) return std::string(kPersistentTitle);
    return std::nullopt;
}

std::shared_ptr<TableViewCell> F2ChatListController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    const auto row = static_cast<std::uint32_t>(indexPath.row());
    // The row is checked against the current count because the list may have shrunk since the
    // table last asked; a path out of range ends at the default cell below.
    if (chatList_ && indexPath.section() == kTransientSection && row < chatList_->transientChatRoomCount()) {
        const auto room = chatList_->transientChatRoomAtIndex(row);
        auto controller = controllerForTransientChatRoom(room);
        if (!controller && room) controller = makeController(room);
        // Both an empty reuse queue and a cell of another class give null here, and in either case
        // a new cell is created.
        auto cell = std::dynamic_pointer_cast<F2TransientChatCellView>(tableView.dequeueReusableCell(F2TransientChatCellView::kReuseIdentifier));
        if (!cell) cell = F2TransientChatCellView::create();
        if (controller) controller->setChatCell(cell);
        auto close = F2TableViewCellSwipeButton::swipeButtonWithType(2);
        close->setTitle(kCloseTitle);
        close->setBackgroundColor(Color{221 / 255.0, 61 / 255.0, 40 / 255.0, 1});
        close->setParentCell(cell);
        // The cell holds the button and the button holds this handler, so a strong capture of the
        // cell would keep the cell alive for ever. The list is captured weakly for the same reason
        // of lifetime.
        std::weak_ptr<F2ChatListController> weak = shared_from_this();
        std::weak_ptr<F2TransientChatCellView> weakCell = cell;
        close->selected = [weak, weakCell](F2TableViewCellSwipeButton&) {
            auto target = weakCell.lock();
            if (!target) return;
            // The row slides shut first and the room is closed in the completion. By then the cell
            // may have moved, which is why closeRoomForCell asks the table for the cell's path
            // again and takes no row number from here.
            target->setSwipeState(0, true, [weak, weakCell] {
                auto self = weak.lock();
                auto closed = weakCell.lock();
                if (self && closed) self->closeRoomForCell(*closed);
            });
        };
        cell->setRightSwipeButtonItems({close});
        cell->setDelegate(std::static_pointer_cast<F2TableViewCellDelegate>(shared_from_this()));
        return cell;
    }
    if (chatList_ && indexPath.section() == kPersistentSection && row < chatList_->persistentChatRoomCount()) {
        const auto room = chatList_->persistentChatRoomAtIndex(row);
        auto controller = controllerForPersistentChatRoom(room);
        if (!controller && room) controller = makeController(room);
        auto cell = std::dynamic_pointer_cast<F2PersistantChatCellView>(tableView.dequeueReusableCell(F2PersistantChatCellView::kReuseIdentifier));
        if (!cell) cell = F2PersistantChatCellView::create();
        if (controller) controller->setChatCell(cell);
        cell->setDelegate(std::static_pointer_cast<F2TableViewCellDelegate>(shared_from_this()));
        return cell;
    }
    return F2TableViewCell::defaultCell();
}

// An unfolded invitation is 86 high and a folded one 60. An acknowledged transient room is 42
// while it is uninitiated or has no message in either direction, else 60. So a room where the user
// has sent one message and got no answer is 60, not 42. A persistent room counts remote messages
// alone: 76 with one, 42 without. These heights must follow what the cells show, or their texts
// are cut off.
std::optional<double> F2ChatListController::heightForRow(TableView&, const IndexPath& indexPath) {
    const auto row = static_cast<std::uint32_t>(indexPath.row());
    if (chatList_ && indexPath.section() == kTransientSection && row < chatList_->transientChatRoomCount()) {
        const auto room = chatList_->transientChatRoomAtIndex(row);
        const auto controller = controllerForTransientChatRoom(room);
        if (controller && controller->acceptDeclineMode()) return 86.0;
        if (room && room->isAcknowledged()) {
            if (room->isUninitiated()) return 42.0;
            const auto transcript = room->chatTranscript();
            // A missing transcript counts as nothing sent.
            const bool nothingSent = !transcript || transcript->containsNoMessagesInState(ChatMessageState::Sent);
            if (!std::as_const(*room).findLastMessageFromRemoteUser() && nothingSent) return 42.0;
        }
        return 60.0;
    }
    if (chatList_ && indexPath.section() == kPersistentSection && row < chatList_->persistentChatRoomCount()) {
        const auto room = chatList_->persistentChatRoomAtIndex(row);
        return room && std::as_const(*room).findLastMessageFromRemoteUser() ? 76.0 : 42.0;
    }
    return 44.0;
}

// Only transient rows can be edited, and not while they show "Accept" and "Decline". A row without
// a controller cannot be edited either, as its mode is unknown.
bool F2ChatListController::canEdit(TableView&, const IndexPath& indexPath) {
    const auto row = static_cast<std::uint32_t>(indexPath.row());
    if (!chatList_ || indexPath.section() != kTransientSection || row >= chatList_->transientChatRoomCount()) return false;
    const auto controller = controllerForTransientChatRoom(chatList_->transientChatRoomAtIndex(row));
    return controller && !controller->acceptDeclineMode();
}

std::optional<TableViewCellEditingStyle> F2ChatListController::editingStyleForRow(TableView& tableView, const IndexPath& indexPath) {
    return canEdit(tableView, indexPath) ? TableViewCellEditingStyle::Delete : TableViewCellEditingStyle::None;
}

std::optional<bool> F2ChatListController::tableViewCellWillStartSwiping(F2TableViewCell& cell) {
    if (auto chat = dynamic_cast<F2TransientChatCellView*>(&cell)) {
        // The test is whether the room is an invitation, not whether its buttons are unfolded, so
        // a folded invitation cannot be swiped either; it is answered through its buttons.
        const auto controller = std::dynamic_pointer_cast<F2TransientChatCellController>(chat->controller());
        if (controller && controller->isChatInvite()) return false;
    }
    return true;
}

void F2ChatListController::didEndDisplayingCell(TableView&, TableViewCell& cell, const IndexPath&) {
    // Put back without animation as the cell leaves the screen, so that it does not return from
    // the reuse queue still swiped open for another room.
    if (auto chat = dynamic_cast<F2ChatCellView*>(&cell)) chat->setSwipeState(0, false);
}

void F2ChatListController::didScroll(ScrollView&) {
    if (const auto window = tableView_ ? tableView_->window() : nullptr) window->endEditing(true);
}

// The result tells whether some row was swiped open. The reload happens in both cases, and it also
// resets the batching counters.
bool F2ChatListController::clearCloseButtonsFromTableView() {
    bool closed = false;
    if (tableView_) {
        for (const auto& cell : tableView_->visibleCells()) {
            auto chat = std::dynamic_pointer_cast<F2ChatCellView>(cell);
            if (chat && chat->swipeState() != 0) {
                chat->setSwipeState(0, true);
                closed = true;
            }
        }
    }
    reloadTableView();
    return closed;
}

std::optional<IndexPath> F2ChatListController::willSelect(TableView&, const IndexPath& indexPath) {
    // While a row is swiped open, a tap only shuts it; returning no path keeps the tap from also
    // opening a room.
    if (clearCloseButtonsFromTableView()) return std::nullopt;
    return indexPath;
}

// One of the two rooms must be given: the persistent one is dereferenced when the transient one is
// null. If both are given the transient one wins. Without the landing screen nothing happens, as
// the selection is stored there.
void F2ChatListController::openExisting(const std::shared_ptr<TransientChatRoom>& transient,
                                        const std::shared_ptr<PersistentChatRoom>& persistent) {
    const auto parent = parent_.lock();
    if (!parent) return;
    const std::string id = transient ? idText(*transient) : idText(*persistent);
    // The room that is already selected is not opened a second time, so repeated taps do not stack
    // the same screen.
    if (parent->selectedRoomId() == id) return;
    // The selection is the list's own: kept even when no room screen can open, so that the
    // reload after a selection finds it instead of choosing a next room again (on the tablet
    // that chose and reloaded for ever).
    parent->setSelectedRoomId(id);
    if (!segueFactory_) return;
    auto segue = transient ? segueFactory_->segueForExistingTransientChatRoom(transient)
                           : segueFactory_->segueForExistingPersistentChatRoom(persistent);
    if (auto stack = F2ViewControllerAppStack::appStack(F2ZQUI::controller(*parent))) stack->performSegue(segue, true);
}

// Tapping an acknowledged room or a persistent one opens it, while tapping an unanswered
// invitation only folds or unfolds its buttons and leaves the selection alone. selectNextChatRoom
// calls this directly too, without passing through willSelect.
void F2ChatListController::didSelect(TableView&, const IndexPath& indexPath) {
    const auto row = static_cast<std::uint32_t>(indexPath.row());
    if (chatList_ && indexPath.section() == kTransientSection && row < chatList_->transientChatRoomCount()) {
        if (const auto room = chatList_->transientChatRoomAtIndex(row)) {
            if (room->isAcknowledged()) {
                resetAcceptDeclineStateForTransientControllers();
                openExisting(room, nullptr);
            } else if (const auto controller = controllerForTransientChatRoom(room)) {
                // Read before the reset, which sets every mode to false. Read afterwards, the
                // negation would always give true, and a second tap could not fold the invitation:
                // with the buttons open, was is true and the mode ends as false.
                const bool was = controller->acceptDeclineMode();
                resetAcceptDeclineStateForTransientControllers();
                controller->setAcceptDeclineMode(!was);
            }
        }
    } else if (chatList_ && indexPath.section() == kPersistentSection && row < chatList_->persistentChatRoomCount()) {
        if (const auto room = chatList_->persistentChatRoomAtIndex(row)) {
            resetAcceptDeclineStateForTransientControllers();
            openExisting(nullptr, room);
        }
    }
    // The reload waits for the run loop because this method may itself be running inside
    // reloadTable, by way of selectNextChatRoom. A direct call would re-enter the reload before
    // the first one is finished.
    std::weak_ptr<F2ChatListUpdateProxy> proxy = proxy_;
    platform::RunLoop::main().perform([proxy] {
        if (auto target = proxy.lock()) target->reloadTableView();
    });
    if (const auto session = sessionModel()) session->activityOccurred();
}

// Selecting from outside the table goes straight to openExisting: invitations stay as they are, no
// reload is queued and no session activity is reported.
void F2ChatListController::selectTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room) {
    if (room) openExisting(room, nullptr);
}

void F2ChatListController::selectPersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& room) {
    if (room) openExisting(nullptr, room);
}

// An empty id counts as no selection. Transient rooms are searched first, so an id present in both
// sections gives the transient row.
std::optional<IndexPath> F2ChatListController::indexPathForChatRoomId(const std::optional<std::string>& roomId) const {
    if (!roomId || roomId->empty() || !chatList_) return std::nullopt;
    const ChatRoomId id(*roomId);
    if (const auto index = chatList_->indexOfTransientChatRoom(id); index != F2ChatListProtocol::kNotFound)
        return IndexPath::forRow(index, kTransientSection);
    if (const auto index = chatList_->indexOfPersistentChatRoom(id); index != F2ChatListProtocol::kNotFound)
        return IndexPath::forRow(index, kPersistentSection);
    return std::nullopt;
}

// A full reload covers whatever the batching was waiting for, so the counter and the force flag
// start afresh. Delayed tasks already armed are left to run.
void F2ChatListController::reloadTableView() {
    delayedForceNextReload_ = false;
    delayedUpdateCounter_ = 0;
    reloadTable();
}

void F2ChatListController::reloadTable() {
    // Clearing the mark first turns a reload queued by reloadThisTurn into a no-op when its turn
    // comes.
    reloadQueued_ = false;
    const auto parent = parent_.lock();
    if (!parent || !tableView_) return;
    tableView_->reloadData();
    if (const auto found = indexPathForChatRoomId(parent->selectedRoomId())) {
        // The row is remembered as well as the id: once the room has disappeared its id leads
        // nowhere, but the old position still tells selectNextChatRoom where to look for a
        // neighbour.
        lastSelectedIndexPath_ = found;
        tableView_->selectRow(found, false, TableViewScrollPosition::None);
    } else if (!(F2ZQUI::isPad() && selectNextChatRoom())) {
        // Reached when the selected room has no row and no other was chosen: on a phone, or on a
        // tablet with no selectable row. The stale id has to go, or openExisting would refuse to
        // open that room if it came back.
        parent->setSelectedRoomId(std::nullopt);
    }
    setupTableView();
}

// An unacknowledged invitation must not be chosen automatically, since didSelect would unfold its
// buttons and open nothing. Callers make sure that chatList_ is set and the row is in range.
bool F2ChatListController::isSelectableRow(std::size_t section, std::size_t row) const {
    if (section == kPersistentSection) return true;
    const auto room = chatList_->transientChatRoomAtIndex(static_cast<std::uint32_t>(row));
    return room && room->isAcknowledged();
}

// Looks for a room near the last selected row, first in that row's own section and then in the
// other. True means a row was found and handed to didSelect.
bool F2ChatListController::selectNextChatRoom() {
    if (!chatList_ || !lastSelectedIndexPath_ || !tableView_) return false;
    const std::size_t counts[2] = {chatList_->transientChatRoomCount(), chatList_->persistentChatRoomCount()};
    const std::size_t last = lastSelectedIndexPath_->section();
    const std::size_t lastRow = lastSelectedIndexPath_->row();
    auto search = [&](std::size_t section, std::size_t start) -> std::optional<IndexPath> {
        const std::size_t count = counts[section];
        if (count == 0) return std::nullopt;
        // The remembered row may lie past the end after removals, so the start is pulled back to
        // the last row; the count of zero was dealt with above, which keeps the subtraction from
        // wrapping.
        start = std::min(start, count - 1);
        // Walks up to row 0 first, then down from the start. The decrement sits in the condition
        // because the index is unsigned: with start 2 the body sees 2, 1 and 0 and then stops,
        // where a test for r >= 0 would not end.
        for (std::size_t r = start + 1; r-- > 0;)
            if (isSelectableRow(section, r)) return IndexPath::forRow(r, section);
        for (std::size_t r = start; r < count; ++r)
            if (isSelectableRow(section, r)) return IndexPath::forRow(r, section);
        return std::nullopt;
    };
    std::optional<IndexPath> next;
    // The search begins one row above the last one. With last row 3 it tries 2, 1, 0, and then 2,
    // 3 and onwards; with last row 0 it begins at 0, which is now the row that moved up if the
    // first room was removed.
    if (last < 2) next = search(last, lastRow == 0 ? 0 : lastRow - 1);
    // Crossing over takes the row nearest to the border between the sections: the last transient
    // room when coming from below, the first persistent one when coming from above.
    if (!next && last == kPersistentSection) next = search(kTransientSection, counts[0] == 0 ? 0 : counts[0] - 1);
    if (!next && last == kTransientSection) next = search(kPersistentSection, 0);
    if (!next) return false;
    didSelect(*tableView_, *next);
    return true;
}

// A cell that is no longer in the table, or now stands outside the transient section, is ignored.
void F2ChatListController::closeRoomForCell(F2ChatCellView& cell) {
    if (!tableView_ || !chatList_) return;
    const auto path = tableView_->indexPathForCell(cell);
    if (!path || path->section() != kTransientSection || path->row() >= chatList_->transientChatRoomCount()) return;
    const auto room = chatList_->transientChatRoomAtIndex(static_cast<std::uint32_t>(path->row()));
    if (!room) return;
    // Must be set before the room leaves the chat list, because didRemoveTransientChatRoom reads
    // it to choose between fading out this single row and reloading the whole table.
    rowToRemove_ = path;
    // On the tablet a chat that was not yet initiated is cancelled; in all other cases the room is
    // closed.
    if (F2ZQUI::isPad() && room->isUninitiated()) room->cancel();
    else room->close();
    chatList_->removeTransientChatRoom(room);
    if (F2ZQUI::isPad()) selectNextChatRoom();
    else tableView_->reloadData();
}

// --- Model events.

void F2ChatListController::didAddTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room) {
    if (room) makeController(room);
    reloadTableView();
}

void F2ChatListController::didAddPersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& room) {
    if (room) makeController(room);
    reloadTableView();
}

void F2ChatListController::didRemoveTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room) {
    if (room) {
        if (const auto it = transientControllers_.find(idText(*room)); it != transientControllers_.end()) {
            // The displayed cell or a running call may still own the controller, so erasing it
            // from the map is not enough to stop it from calling this list.
            it->second->clearObserver();
            transientControllers_.erase(it);
        }
    }
    // Set by closeRoomForCell when the user closed the room here. The path is used once and then
    // cleared, so a later removal from elsewhere reloads the table and does not delete a row at an
    // old position.
    if (rowToRemove_ && tableView_) {
        tableView_->deleteRows({*rowToRemove_}, TableViewRowAnimation::Fade);
        rowToRemove_.reset();
        return;
    }
    reloadTableView();
}

void F2ChatListController::didRemovePersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& room) {
    if (room) persistentControllers_.erase(idText(*room));
    reloadTableView();
}

// Each activity event moves the refresh further off, so steady traffic could hold it back for
// ever; the counter limits that. With a limit of N, the first N + 1 events postpone and the next
// one refreshes. Sort changes raise the same counter.
void F2ChatListController::chatRoomActivityDidOccur() {
    if (delayedUpdateCounter_ > kMaxPostponements) {
        cancelPostponed(Kind::Update);
        // After a forced refresh the next change of sort order is not postponed but reloads the
        // table in the coming turn.
        delayedForceNextReload_ = true;
        delayedUpdateCounter_ = 0;
        refreshCellsThisTurn();
        return;
    }
    ++delayedUpdateCounter_;
    postpone(Kind::Update);
}

// Shares the counter with chatRoomActivityDidOccur, so a mix of both kinds of event reaches the
// limit together. Unlike activity, which only refreshes visible cells, a new order needs a full
// reload because rows change places.
void F2ChatListController::chatSortOrderDidChange() {
    if (!delayedForceNextReload_ && delayedUpdateCounter_ <= kMaxPostponements) {
        ++delayedUpdateCounter_;
        postpone(Kind::Reload);
        return;
    }
    // The batching's state as the reload leaves it, now; the table itself next turn.
    cancelPostponed(Kind::Reload);
    delayedForceNextReload_ = false;
    delayedUpdateCounter_ = 0;
    reloadThisTurn();
}

// Redraws the cells on screen without asking the table for rows or heights again. The flag it sets
// lets the next sort change go through without delay.
void F2ChatListController::updateCells() {
    delayedForceNextReload_ = true;
    delayedUpdateCounter_ = 0;
    refreshVisibleCells();
}

void F2ChatListController::refreshVisibleCells() {
    // Cleared before the window check, so a refresh that finds the table off screen does not block
    // later ones from being queued.
    refreshQueued_ = false;
    // The table's window, not a view of this controller: the landing screen shows the table.
    if (!tableView_ || !tableView_->window()) return;
    for (const auto& cell : tableView_->visibleCells()) {
        auto chat = std::dynamic_pointer_cast<F2ChatCellView>(cell);
        if (const auto controller = chat ? chat->controller() : nullptr) controller->refreshCell();
    }
}

// --- Batching.

void F2ChatListController::postpone(Kind kind) {
    // Moves the due time on with each event but leaves a pending timer alone. A burst therefore
    // costs one timer and not one per event; postponedDue makes up the difference when that timer
    // fires.
    auto& postponed = kind == Kind::Update ? postponedUpdate_ : postponedReload_;
    const auto now = platform::Clock::now();
    postponed.due = now.addingTimeInterval(kUpdateDelaySeconds);
    postponed.wanted = true;
    // Armed and not yet past its time: it will come. Past it and not come (a loop that dropped
    // its timers): armed again.
    if (!postponed.armed || now > postponed.fireAt) armPostponed(kind, kUpdateDelaySeconds);
}

void F2ChatListController::armPostponed(Kind kind, double delay) {
    auto& postponed = kind == Kind::Update ? postponedUpdate_ : postponedReload_;
    postponed.armed = true;
    postponed.fireAt = platform::Clock::now().addingTimeInterval(delay);
    // The number marks this timer as the current one. An earlier timer that fires late carries a
    // lower number and is dropped in postponedDue. The last argument of performAfter files the
    // task under the proxy's target, by which the destructor cancels it.
    const unsigned generation = ++postponed.generation;
    std::weak_ptr<F2ChatListController> weak = weak_from_this();
    platform::RunLoop::main().performAfter(delay, [weak, kind, generation] {
        if (auto controller = weak.lock()) controller->postponedDue(kind, generation);
    }, kind == Kind::Update ? proxy_->updateCellsTarget() : proxy_->reloadTarget());
}

// With a delay of D and events at 0 and 0.4 D, the timer fires at D, finds the due time at 1.4 D
// and arms itself again for the 0.4 D that is left. Less than a microsecond left counts as due, so
// rounding does not cause another round.
void F2ChatListController::postponedDue(Kind kind, unsigned generation) {
    auto& postponed = kind == Kind::Update ? postponedUpdate_ : postponedReload_;
    if (generation != postponed.generation) return;
    postponed.armed = false;
    if (!postponed.wanted) return;
    // Events since it was armed moved the due time on: wait for the rest.
    if (const double left = postponed.due.timeIntervalSince(platform::Clock::now()); left > 1e-6) {
        armPostponed(kind, left);
        return;
    }
    // Cleared before the work runs, so that an event raised during the update can ask for another
    // one without its request being wiped out.
    postponed.wanted = false;
    if (kind == Kind::Update) updateCells();
    else reloadTableView();
}

// Only the wish is withdrawn. The timer stays armed and ends quietly in postponedDue, and an event
// arriving before then can use it again.
void F2ChatListController::cancelPostponed(Kind kind) {
    (kind == Kind::Update ? postponedUpdate_ : postponedReload_).wanted = false;
}

// Several requests in one turn give one reload. The mark is tested again when the task runs,
// because a direct reload in between has cleared it and done the work already.
void F2ChatListController::reloadThisTurn() {
    if (reloadQueued_) return;
    reloadQueued_ = true;
    std::weak_ptr<F2ChatListController> weak = weak_from_this();
    platform::RunLoop::main().perform([weak] {
        if (auto controller = weak.lock(); controller && controller->reloadQueued_) controller->reloadTable();
    });
}

// The same scheme as reloadThisTurn, with its own mark, so a queued refresh and a queued reload do
// not cancel each other.
void F2ChatListController::refreshCellsThisTurn() {
    if (refreshQueued_) return;
    refreshQueued_ = true;
    std::weak_ptr<F2ChatListController> weak = weak_from_this();
    platform::RunLoop::main().perform([weak] {
        if (auto controller = weak.lock(); controller && controller->refreshQueued_) controller->refreshVisibleCells();
    });
}

// --- Invitations.

void F2ChatListController::didAcceptTransientChatInvite(const std::shared_ptr<TransientChatRoom>& room) {
    // The table is reloaded in any case, since the accepted row changes its height; a missing
    // parent, segue factory or room only keeps the chat from being opened.
    reloadTableView();
    const auto parent = parent_.lock();
    if (!parent || !segueFactory_ || !room) return;
    if (auto stack = F2ViewControllerAppStack::appStack(F2ZQUI::controller(*parent)))
        stack->performSegue(segueFactory_->segueForExistingTransientChatRoom(room), true);
}

// rowToRemove_ is not set here, so a removal reported by the chat list goes through the full
// reload and not the single-row fade.
void F2ChatListController::didDeclineTransientChatInvite(const std::shared_ptr<TransientChatRoom>& room) {
    if (chatList_ && room) chatList_->removeTransientChatRoom(room);
    if (tableView_) tableView_->setNeedsLayout();
}

// An id that matches no transient room changes nothing. A room that is found folds all other
// invitations even if it is acknowledged itself and has no buttons to show.
void F2ChatListController::enableAcceptDeclineStateForRoom(const std::optional<std::string>& roomId) {
    if (!roomId || !chatList_) return;
    const auto room = chatList_->findTransientChatRoom(ChatRoomId(*roomId));
    if (!room) return;
    resetAcceptDeclineStateForTransientControllers();
    if (room->isAcknowledged()) return;
    if (const auto controller = controllerForTransientChatRoom(room)) controller->setAcceptDeclineMode(true);
}

void F2ChatListController::refreshSortOrder() {
    if (chatList_) chatList_->refreshSortOrder();
}

void F2ChatListController::clearUnreadCounts() {
    if (chatList_) chatList_->clearUnreadCounts();
}

// Goes by the remembered position and not by the selected room id. Before any selection that is
// persistent row 0, so the first persistent room is fetched. The row is checked because the list
// may have become shorter since.
void F2ChatListController::fetchLatestHistory() {
    if (!chatList_ || !lastSelectedIndexPath_) return;
    const auto row = static_cast<std::uint32_t>(lastSelectedIndexPath_->row());
    if (lastSelectedIndexPath_->section() == kTransientSection && row < chatList_->transientChatRoomCount()) {
        if (const auto room = chatList_->transientChatRoomAtIndex(row)) room->fetchLatestHistory(false);
    } else if (lastSelectedIndexPath_->section() == kPersistentSection && row < chatList_->persistentChatRoomCount()) {
        if (const auto room = chatList_->persistentChatRoomAtIndex(row)) room->fetchLatestHistory(false);
    }
}

// --- Empty, loading and failed headers.

std::shared_ptr<View> F2ChatListController::emptyView(int index) {
    // The order is fixed by the callers in setupTableView: 0 for no chats, 1 for loading, 2 for
    // failed. The index is not checked and must be one of these.
    static const char* const texts[] = {kNoChatsText, kLoadingText, kFailedText};
    auto view = View::create(Rect{0, 0, tableView_ ? tableView_->bounds().width() : 320.0, 60});
    view->setBackgroundColor(Color{0, 0, 0, 0});
    view->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    auto label = Label::create(texts[index]);
    label->setFrame(view->bounds());
    label->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(UIColorF2Theme::F2gray2());
    if (auto font = UIFontF2Theme::F2avenirHeavy(14)) label->setFont(*font);
    view->addSubview(label);
    return view;
}

// Chooses the header from three facts. Loading is shown only while the list is empty, so known
// rooms stay in view without it; a failure after the download has ended is shown even above
// existing rooms; "no chats" needs an empty list with neither flag set. In the remaining case the
// header is null. Without a tracker the header is left as it is.
void F2ChatListController::setupTableView() {
    if (!tableView_ || !tracker_) return;
    const bool downloading = tracker_->downloadingRooms();
    const bool failed = tracker_->roomDownloadFailed();
    const bool empty = !chatList_ || chatList_->isEmpty();
    std::shared_ptr<View> header;
    if (downloading) {
        if (failed && !empty) return;  // unchanged
        if (empty) header = emptyView(1);
    } else if (failed) {
        header = emptyView(2);
        std::weak_ptr<F2ChatListController> weak = shared_from_this();
        // Kept in a member so that refreshChatList can take it off the header again; the handler
        // holds the list weakly because the list owns the recognizer.
        retryTap_ = TapGestureRecognizer::create([weak](GestureRecognizer&) {
            if (auto self = weak.lock()) self->refreshChatList();
        });
        header->addGestureRecognizer(retryTap_);
    } else if (empty) {
        header = emptyView(0);
    }
    header_ = header;
    tableView_->setTableHeaderView(header);
}

void F2ChatListController::refreshChatList() {
    // Without a network the failure flag and the tap stay in place, so the user can tap again
    // later.
    if (platform::Reachability::forInternet()->status() == platform::Reachability::Status::NotReachable) return;
    if (tracker_) tracker_->setRoomDownloadFailed(false);
    // Takes the tap away before the fetch begins, so that more taps on the same header do not
    // start further fetches.
    if (header_ && retryTap_) header_->removeGestureRecognizer(retryTap_.get());
    if (const auto session = sessionModel()) session->fetchChatRooms();
}

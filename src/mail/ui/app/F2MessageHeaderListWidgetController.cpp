/*
 * Shows a window of a message list as widget rows and keeps the rows in step with the mail model.
 * What it needs is built lazily along a chain, from owner to folder to filter to list, and a step
 * gives nothing while an earlier one is unknown; the setters work the other way, so clearing one
 * link clears those after it. List changes arrive as pending flags and are applied a little later
 * on the main run loop, first the row updates, which wait while the user scrolls, then the window
 * adjustment. The table is held only while the widget's view is in place, and both steps also work
 * without it.
 */
#include "src/mail/ui/app/F2MessageHeaderListWidgetController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Transaction.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/Message/API/F2MessageAccountObserver.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2ContactsTarvoQ.h"
#include "src/mail/Message/Model/F2MessageConverter.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/app/F2MessageWidgets.h"
#include "src/mail/lists/F2MessageListProtocols.h"
#include "src/mail/lists/F2MessageLists.h"
#include "src/mail/lists/F2MessageListsFactories.h"
#include "src/mail/lists/F2MessageSearch.h"
#include "src/mail/lists/F2VirtualList.h"
#include "src/mail/ui/app/F2MessageHeaderListWidgetCell.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/uihelpers/MessageViews/F2StatusView.h"
#include "src/uihelpers/kxuilib/UIColorKestrolanTerminalColors.h"

namespace {

using platform::ui::IndexPath;
using platform::ui::TableViewRowAnimation;

// The widget's table has a single section, so every index becomes a row of section 0.
std::vector<IndexPath> rows(const F2IndexSet& indexes) {
    std::vector<IndexPath> out;
    for (const auto i : indexes) out.push_back(IndexPath::forRow(i, 0));
    return out;
}

bool hasFlag(const F2MessageHeader& header, const char* flag) {
    for (const auto& f : header.flags()) {
        if (f == flag) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<F2MessageHeaderListWidgetController> F2MessageHeaderListWidgetController::initWithData(
    const std::shared_ptr<F2WidgetData>& data, const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2MessageHeaderListWidgetController>(data, userContext);
}

F2MessageHeaderListWidgetController::F2MessageHeaderListWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                         const std::shared_ptr<F2UserContext>& userContext)
    : F2TableWidgetController(data, userContext) {
    setReuseIdentifier(kReuseIdentifier);
    setPreferredHeight(kPreferredHeight);
    if (const auto prototype = F2MessageWidgets::messageWidgetPrototype(data)) setupWithPrototype(*prototype);
    if (userContext) messageService_ = userContext->messageService();
}

F2MessageHeaderListWidgetController::~F2MessageHeaderListWidgetController() {
    auto& loop = platform::RunLoop::main();
    // The addresses of these two members are the keys under which `schedule` queued its work.
    loop.cancelPerforms(&processTarget_);
    loop.cancelPerforms(&windowTarget_);
    if (const auto list = folderList_.lock()) list->removeObserver(this);
    // `primaryObservation_` ends this widget's watch only; other shared-mailbox widgets keep theirs.
}

std::string F2MessageHeaderListWidgetController::description() const {
    const auto data = widgetData();
    // Reads `filter_` directly, because calling `filter()` would build part of the chain just to
    // describe the widget.
    return "F2MessageHeaderListWidgetController[isSharedMessage:" + std::to_string(data && F2MessageWidgets::isSharedMessage(*data)) +
           " folderId:" + (data ? F2MessageWidgets::messageFolderId(*data) : std::string()) +
           " filter:" + (filter_ ? filter_->description() : std::string("(null)")) + "]";
}

// --- The lazy chain.

std::optional<std::int32_t> F2MessageHeaderListWidgetController::owner() {
    // A known owner is kept until `setOwner` changes it. For a shared-mailbox widget without a
    // primary mailbox the result stays empty and nothing is cached, so the next call asks again.
    if (owner_) return owner_;
    const auto service = messageService();
    const auto data = widgetData();
    if (!service || !data) return std::nullopt;
    if (!F2MessageWidgets::isSharedMessage(*data)) {
        owner_ = service->mainUser();
        return owner_;
    }
    const auto& accounts = service->accountObserver();
    if (!accounts) return std::nullopt;
    // Watching starts once, and before the current value is read, so a widget that finds no
    // primary mailbox yet still hears when one is chosen.
    if (!primaryObservation_.isActive()) {
        std::weak_ptr<F2MessageHeaderListWidgetController> weak =
            std::static_pointer_cast<F2MessageHeaderListWidgetController>(shared_from_this());
        // A shared-mailbox widget follows the user's choice of primary shared mailbox.
        primaryObservation_ = accounts->observePrimarySharedMessageAccount([weak](std::optional<std::uint32_t> primary) {
            const auto self = weak.lock();
            if (!self) return;
            // The order matters: `setOwner` drops the folder, filter and list of the old mailbox,
            // `messageList` then builds them for the new one, and the view is updated last to show
            // the outcome.
            self->setOwner(primary ? std::optional<std::int32_t>(static_cast<std::int32_t>(*primary)) : std::nullopt);
            self->messageList();
            self->updateView();
        });
    }
    if (const auto primary = accounts->primarySharedMessageAccount()) owner_ = static_cast<std::int32_t>(*primary);
    return owner_;
}

std::shared_ptr<F2MessageFolderList> F2MessageHeaderListWidgetController::folderList() {
    // The list is held weakly, so it can go away between calls and is then fetched again.
    // Observing begins only on a fresh fetch; a call answered from here does not register the
    // widget a second time.
    if (auto list = folderList_.lock()) return list;
    const auto who = owner();
    const auto service = messageService();
    if (!who || !service) return nullptr;
    const auto account = std::dynamic_pointer_cast<F2MessageAccountFolderList>(service->folderListForOwner(*who));
    auto list = account ? account->model() : nullptr;
    if (list) {
        list->addObserver(std::static_pointer_cast<F2MessageHeaderListWidgetController>(shared_from_this()));
        folderList_ = list;
    }
    return list;
}

F2MessageFolder::Ptr F2MessageHeaderListWidgetController::folder() {
    if (folder_) return folder_;
    const auto who = owner();
    const auto data = widgetData();
    if (!who || !data) return nullptr;
    const std::string id = F2MessageWidgets::messageFolderId(*data);
    // The id path is tried first and the owner's folder list only if that finds nothing. A failed
    // search is not remembered, so a folder that turns up later is found by a later call.
    auto found = F2MessageFolder::folderWithIdPath(F2MessageFolderIdPath::folderIdPathForFolderId(id, *who));
    if (!found) {
        if (const auto list = folderList()) found = list->folderWithId(id);
    }
    if (found) {
        folder_ = found;
        updateWidgetSubtitle();
    }
    return folder_;
}

F2MessageFilter::Ptr F2MessageHeaderListWidgetController::filter() {
    if (filter_) return filter_;
    const auto found = folder();
    const auto data = widgetData();
    // `folder()` has already asked for the owner, so `owner_` can be read directly here.
    if (!found || !data || !owner_) return nullptr;
    auto made = F2MessageFilter::filter();
    // The widget searches in quick mode; `seeMore` turns this off on its own copy.
    made->setSearchPolicy(F2MessageSearchPolicy::policyForQuickSearch(true));
    made->setOwner(*owner_);
    made->setFolder(found);
    F2MessageWidgets::setupWithWidgetData(*made, *data);
    // Stored only once it is fully set up, and before the subtitle is updated, which is made from
    // `filter_`.
    filter_ = made;
    updateWidgetSubtitle();
    return filter_;
}

std::shared_ptr<F2VirtualList> F2MessageHeaderListWidgetController::messageList() {
    if (messageList_) return messageList_;
    const auto made = filter();
    const auto service = messageService();
    if (!made || !service) return nullptr;
    auto list = F2MessageLists::virtualListForFilter(*service, made);
    if (!list) return nullptr;
    // The list is installed before it is started so that the observers are already in place when
    // its first changes are announced.
    setMessageList(list);
    list->startWithLimit(kListLimit);
    return messageList_;
}

void F2MessageHeaderListWidgetController::setOwner(std::optional<std::int32_t> owner) {
    // Setting the same owner again must not throw away a working list.
    if (owner == owner_) return;
    owner_ = owner;
    // The widget has to leave the old owner's folder list before forgetting it, or it would go on
    // receiving that list's updates.
    if (const auto list = folderList_.lock()) list->removeObserver(this);
    folderList_.reset();
    // Clearing the folder also clears the filter, and with it the message list.
    setFolder(nullptr);
    updateView();
}

void F2MessageHeaderListWidgetController::setFolder(F2MessageFolder::Ptr folder) {
    // Without a folder neither the filter nor the list can stay, so both go too. A replacement
    // folder, by contrast, is put into the existing filter and the list is kept.
    if (!folder) {
        folder_.reset();
        setFilter(nullptr);
        return;
    }
    // Worked out before the move, while the old and the new folder can still be compared.
    const bool renamed = !folder_ || folder_->name() != folder->name();
    folder_ = std::move(folder);
    if (filter_) filter_->setFolder(folder_);
    if (renamed) updateWidgetSubtitle();
}

void F2MessageHeaderListWidgetController::setFilter(F2MessageFilter::Ptr filter) {
    if (filter == filter_) return;
    filter_ = std::move(filter);
    // The list was made for the previous filter, so it is dropped; the next call of `messageList`
    // makes one for the new filter.
    setMessageList(nullptr);
}

void F2MessageHeaderListWidgetController::setMessageList(std::shared_ptr<F2VirtualList> list) {
    if (list == messageList_) return;
    // The old list's observations end before the list is replaced, so it can no longer schedule
    // work for this widget.
    listObservations_.clear();
    messageList_ = std::move(list);
    if (messageList_) {
        // The observers hold the widget weakly because the widget itself owns the observations.
        std::weak_ptr<F2MessageHeaderListWidgetController> weak =
            std::static_pointer_cast<F2MessageHeaderListWidgetController>(shared_from_this());
        auto& observable = messageList_->keyValueObservable();
        listObservations_.push_back(observable.observe("hasPendingUpdates", [weak](const platform::KeyValueChange& change) {
            const auto self = weak.lock();
            // Only a flag that turns true schedules work; its return to false is ignored.
            if (self && change.newValue.boolValue()) self->schedule(self->processTarget_, &F2MessageHeaderListWidgetController::processUpdates);
        }));
        listObservations_.push_back(observable.observe("hasPendingWindowChange", [weak](const platform::KeyValueChange& change) {
            const auto self = weak.lock();
            if (self && change.newValue.boolValue()) self->schedule(self->windowTarget_, &F2MessageHeaderListWidgetController::adjustWindow);
        }));
    }
    updateView();
}

void F2MessageHeaderListWidgetController::updateWidgetSubtitle() {
    // Does nothing until there is a filter, so the call made when the folder is first found has no
    // effect and the one in `filter()` sets the text.
    if (filter_) setSubtitle(F2MessageWidgets::widgetSubtitle(*filter_));
}

// --- Reactions.

void F2MessageHeaderListWidgetController::listDidUpdate(F2MessageFolderList& list, const std::vector<std::optional<F2VirtualListUpdates>>&) {
    // Updates from a list that is no longer the current one are ignored, as are those that arrive
    // before the chain is complete.
    if (&list != folderList_.lock().get() || !messageList_ || !folder_) return;
    auto replacement = list.folderWithId(folder_->folderId());
    // If neither lookup finds the folder, `replacement` is null and `setFolder` takes down the
    // filter and the list, after which the view shows the folder-not-found text.
    if (!replacement) replacement = F2MessageFolder::folderWithIdPath(folder_->idPath());
    setFolder(replacement);
    updateView();
}

// Queues an operation on the main run loop and replaces an earlier request under the same key, so
// a burst of changes ends in one run. With changes at 0 and at half of `kBatchDelay`, the
// operation runs once, at one and a half delays. Only the address of `target` is used, not its
// value.
void F2MessageHeaderListWidgetController::schedule(char& target, void (F2MessageHeaderListWidgetController::*operation)()) {
    auto& loop = platform::RunLoop::main();
    loop.cancelPerforms(&target);
    std::weak_ptr<F2MessageHeaderListWidgetController> weak =
        std::static_pointer_cast<F2MessageHeaderListWidgetController>(shared_from_this());
    loop.performAfter(kBatchDelay, [weak, operation] {
        if (const auto self = weak.lock()) ((*self).*operation)();
    }, &target);
}

void F2MessageHeaderListWidgetController::setScrolling(bool scrolling) {
    const bool was = scrolling_;
    scrolling_ = scrolling;
    // Only the change from scrolling to still does this: it picks up the updates that
    // `processUpdates` turned away in the meantime.
    if (was && !scrolling) schedule(processTarget_, &F2MessageHeaderListWidgetController::processUpdates);
}

void F2MessageHeaderListWidgetController::processUpdates() {
    // Returning here leaves the updates pending in the list, so the rows do not shift under the
    // user's finger.
    if (scrolling_ || !messageList_) return;
    const auto updates = messageList_->processUpdates();
    // With no row changes, or no table to show them in, there is no animation to wait for and the
    // window adjustment is scheduled at once.
    if (!updates || !table_) {
        schedule(windowTarget_, &F2MessageHeaderListWidgetController::adjustWindow);
        updateView();
        return;
    }
    // The window is measured against the rows where they end up: only once the rows' animation
    // (and the scroll that keeps the top message in place) is over.
    std::weak_ptr<F2MessageHeaderListWidgetController> weak =
        std::static_pointer_cast<F2MessageHeaderListWidgetController>(shared_from_this());
    platform::ui::Transaction::begin();
    platform::ui::Transaction::setCompletionBlock([weak] {
        if (const auto self = weak.lock()) self->schedule(self->windowTarget_, &F2MessageHeaderListWidgetController::adjustWindow);
    });
    // The three kinds of change go in as one batch, because the row count the table asks for
    // already reflects all of them.
    table_->beginUpdates();
    table_->reloadRows(rows(updates->indexSetToReload), TableViewRowAnimation::Automatic);
    table_->deleteRows(rows(updates->indexSetToDelete), TableViewRowAnimation::Automatic);
    table_->insertRows(rows(updates->indexSetToInsert), TableViewRowAnimation::Automatic);
    table_->endUpdates();
    // The shift is undone by scrolling the opposite way: an offset of -2 moves the content offset
    // by +2 cell lengths.
    if (updates->offset != 0) scrollByNumberOfCells(-updates->offset, true);
    // An open reader is told only after the rows have been brought up to date.
    if (const auto selection = messageSelection_.lock()) selection->listDidChangeUpdateWithOptions(0);
    updateView();
    platform::ui::Transaction::commit();
}

// Lets the list move or resize its window around what is on screen, then repeats the change in the
// table without visible movement.
void F2MessageHeaderListWidgetController::adjustWindow() {
    if (!messageList_) return;
    F2IndexSet visible;
    std::optional<std::size_t> firstVisible;
    if (table_) {
        for (const auto& path : table_->indexPathsForVisibleRows()) {
            visible.insert(path.row());
            // Takes the smallest row rather than relying on the order in which the table reports
            // them.
            if (!firstVisible || path.row() < *firstVisible) firstVisible = path.row();
        }
    }
    if (const auto selection = messageSelection_.lock()) {
        const auto selected = selection->indexForSelectedMessage();
        // The selected message counts as visible even when it is scrolled away, so that the window
        // is chosen with it in mind.
        if (selected != F2MessageSelectionProtocol::kNotFound) visible.insert(selected);
    }
    // Fetched before the window changes, because afterwards the same index may belong to another
    // message.
    const auto anchor = firstVisible ? messageList_->headerForIndex(*firstVisible) : nullptr;
    const auto changes = messageList_->adjustWindowForVisibleItems(visible);
    if (!changes || !table_) {
        updateView();
        return;
    }
    // The previous setting is remembered and put back at the end, since animations may already
    // have been off for a reason outside this method.
    const bool enabled = platform::ui::View::areAnimationsEnabled();
    platform::ui::View::setAnimationsEnabled(false);
    table_->beginUpdates();
    table_->deleteRows(rows(changes->indexSetToShrink), TableViewRowAnimation::None);
    table_->insertRows(rows(changes->indexSetToExpand), TableViewRowAnimation::None);
    // Keeps the first visible message where it was. If it was at row 3 and five rows were added
    // before it, it is now at row 8 and the table scrolls by 5 cells. This is skipped when the
    // list has moved to its top, or when the message is no longer in the window.
    if (!changes->movedToTop && anchor && firstVisible) {
        const auto now = messageList_->indexForMessageIndexPath(anchor->indexPath());
        if (now != F2VirtualList::kNotFound && now != *firstVisible)
            scrollByNumberOfCells(static_cast<double>(now) - static_cast<double>(*firstVisible), false);
    }
    table_->endUpdates();
    platform::ui::View::setAnimationsEnabled(enabled);
    updateView();
}

void F2MessageHeaderListWidgetController::scrollByNumberOfCells(double cells, bool animated) {
    if (!table_) return;
    auto offset = table_->contentOffset();
    // Counts on all rows having the same height, `cellLength()`, as `heightForRow` returns. A
    // negative count scrolls towards the start.
    offset.y += cells * cellLength();
    table_->setContentOffset(offset, animated);
}

// --- View.

std::optional<std::string> F2MessageHeaderListWidgetController::statusText() const {
    if (!statusView_ || statusView_->isHidden()) return std::nullopt;
    return statusView_->messageLabel()->text();
}

void F2MessageHeaderListWidgetController::updateView() {
    // The status view is made in `viewDidLoad`; earlier calls, such as those from the setters,
    // have nothing to update.
    if (!statusView_) return;
    std::optional<std::string> text;
    // No list means the chain stopped somewhere, which is shown as folder not found; a list with
    // an empty window is shown as having no messages.
    if (!messageList_) {
        text = KXCustomLocalizedStringWithTable(kFolderNotFound);
    } else if (messageList_->windowLength() == 0) {
        text = KXCustomLocalizedStringWithTable(kNoMessages);
    }
    if (!text) {
        statusView_->hideAnimated(false);
        return;
    }
    // The table can be added after the status view was made, and would then cover it.
    if (const auto parent = statusView_->superview()) parent->bringSubviewToFront(statusView_.get());
    statusView_->messageLabel()->setText(*text);
    statusView_->messageLabel()->sizeToFit();
    statusView_->showAnimated(true);
    // In both cases `numberOfRows` is now 0, so the reload removes rows left over from the
    // previous list.
    if (table_) table_->reloadData();
}

void F2MessageHeaderListWidgetController::viewDidLoad() {
    F2TableWidgetController::viewDidLoad();
    statusView_ = F2StatusView::statusViewInView(view());
    if (isInBanner()) view()->setBackgroundColor(platform::ui::Color::white(54.0 / 255));
    // Called for its effect: it builds the chain and starts loading before there is a table.
    messageList();
    updateView();
}

void F2MessageHeaderListWidgetController::widgetViewWasAdded() {
    F2TableWidgetController::widgetViewWasAdded();
    const auto table = tableView();
    if (!table) return;
    const auto background = view()->backgroundColor();
    table->setBackgroundColor(background);
    table->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    // The rows are the widget's own tiles: no hairline between them and no table cell colour
    // around their content.
    table->cellEtchedColor.reset();
    table->cellBackgroundColor = background;
    // From here on updates are applied to the table. The list may have filled while there was
    // none, and those changes were not passed on as row updates, so the reload below is needed to
    // show them.
    table_ = table;
    messageList();
    table_->reloadData();
    updateView();
}

void F2MessageHeaderListWidgetController::widgetViewWillRemove() {
    F2TableWidgetController::widgetViewWillRemove();
    // Later list updates are still processed, but without touching any rows.
    table_.reset();
}

void F2MessageHeaderListWidgetController::refreshWidget(bool) {
    // Also builds the chain if that was not possible before, so a refresh can bring a widget
    // without a list to life.
    if (const auto list = messageList()) list->reapplyFilterKeepingItems(std::nullopt);
}

void F2MessageHeaderListWidgetController::seeMore(const std::shared_ptr<platform::Object>&) {
    const auto current = filter();
    const auto context = userContext();
    if (!current || !context) return;
    // The copy keeps the switch to a full search away from the widget's own filter, which its list
    // still uses.
    auto full = current->copy();
    full->setSearchPolicy(F2MessageSearchPolicy::policyForQuickSearch(false));
    context->performSegue(F2MessageSegue::listMessagesWithFilter(full), true);
}

// --- Table.

std::size_t F2MessageHeaderListWidgetController::numberOfRows(platform::ui::TableView&, std::size_t) {
    // Rows are positions in the list's current window, not in the whole folder; every row index
    // passed to `headerForIndex` is meant that way.
    return messageList_ ? messageList_->windowLength() : 0;
}

std::optional<double> F2MessageHeaderListWidgetController::heightForRow(platform::ui::TableView&, const IndexPath&) { return cellLength(); }

std::shared_ptr<platform::ui::TableViewCell> F2MessageHeaderListWidgetController::cellForRow(platform::ui::TableView& tableView,
                                                                                            const IndexPath& indexPath) {
    // Null both when there is no cell to reuse and when the cell is of another type; a new one is
    // made in either case.
    auto cell = std::dynamic_pointer_cast<F2MessageHeaderListWidgetCell>(tableView.dequeueReusableCell(F2MessageHeaderListWidgetCell::kReuseIdentifier));
    if (!cell) {
        cell = F2MessageHeaderListWidgetCell::create();
        cell->setContentViewBackgroundColor(platform::ui::Color::white((isInBanner() ? 31.0 : 24.0) / 255));
        // A new cell needs this call to take on the background colour set just above, which is
        // only stored until then.
        cell->prepareForReuse();
    }
    const auto header = messageList_ ? messageList_->headerForIndex(indexPath.row()) : nullptr;
    // A row without a header is left unfilled rather than failing.
    if (!header) return cell;
    const auto context = userContext();
    int style = F2MessageHeaderListWidgetCell::None;
    platform::ui::Color tint = platform::ui::Color::white(1);
    if (const auto coloring = F2MessageConverter::coloringForPersonage(header->personage(), context ? context->messageManager() : nullptr)) {
        const auto kind = coloring->style().value_or(std::string());
        // A missing or unknown style falls back to None, and the cell then ignores the tint.
        style = kind == F2TarvoDirColoring::kStyleName ? F2MessageHeaderListWidgetCell::Name
                : kind == F2TarvoDirColoring::kStyleLine ? F2MessageHeaderListWidgetCell::Line
                                                         : F2MessageHeaderListWidgetCell::None;
        tint = UIColorKestrolanTerminalColors::uiColorForkxColorCode(static_cast<int>(coloring->color()));
    }
    const std::string subject = header->subject();
    cell->setupCellWithUser(header->personageDisplayName(), subject.empty() ? KXCustomLocalizedStringWithTable("(No Subject)") : subject,
                            F2MessageDateFormatter::dateStringFromTimestamp(header->timestamp()), header->isRead(),
                            hasFlag(*header, "ATTACHMENT"), hasFlag(*header, "STARRED"), hasFlag(*header, "REPLIED"), style, tint);
    return cell;
}

void F2MessageHeaderListWidgetController::didSelect(platform::ui::TableView& tableView, const IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    const auto header = messageList_ ? messageList_->headerForIndex(indexPath.row()) : nullptr;
    const auto context = userContext();
    if (!header || !context) return;
    // The reader's data source, stored through the pointer when the segue runs; the widget follows
    // its selection (weakly, once the sheet lets it go).
    selectionSlot_.reset();
    auto segue = F2MessageSegue::showMessageContentWithMessageHeader(header, messageList_, F2MessageSegue::kShowInSheet, &selectionSlot_);
    context->performSegue(segue, true);
    // Read only after the segue was performed, because the slot is filled while it runs. Emptying
    // the slot afterwards gives up the widget's strong hold on the reader's data source.
    messageSelection_ = selectionSlot_;
    selectionSlot_.reset();
}

void F2MessageHeaderListWidgetController::willBeginDragging(platform::ui::ScrollView&) { setScrolling(true); }

void F2MessageHeaderListWidgetController::didEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) {
    F2TableWidgetController::didEndDragging(scrollView, willDecelerate);
    // If the table is still gliding, scrolling is not over yet; `didEndDecelerating` ends it
    // instead.
    if (!willDecelerate) setScrolling(false);
}

void F2MessageHeaderListWidgetController::didEndDecelerating(platform::ui::ScrollView& scrollView) {
    F2TableWidgetController::didEndDecelerating(scrollView);
    // Ends the scrolling state after a glide and so releases the updates held back during it.
    setScrolling(false);
}

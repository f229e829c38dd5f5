// The opening side of the message list screen: a tapped message goes to the reader, a draft to the
// compose screen (a failed one back into the drafts first); the list follows the reader's
// selection; a message the mail app asked for opens once it is loaded.

#include <algorithm>

#include "platform/dispatch/Queue.h"
#include "platform/ui/Transaction.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/ui/lists/F2MessageHeaderListViewController.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "platform/ui/NavigationController.h"

using namespace platform::ui;

// --- Opening.

void F2MessageHeaderListViewController::openMessageAtIndex(std::size_t index) {
    // An index without a header opens nothing.
    const auto header = list_ ? list_->headerForIndex(index) : nullptr;
    if (!header) return;
    // Draft state 0 goes to the compose screen and state 2 takes the way back through the drafts.
    // A draft in another state, or a header flagged as draft that is no F2DraftMessage, falls
    // through to the reader like a normal message.
    const auto draft = header->isDraft() ? std::dynamic_pointer_cast<const F2DraftMessage>(header) : nullptr;
    if (draft && draft->state() == 0) {
        composeWithDraftMessage(header);
        return;
    }
    if (draft && draft->state() == 2) {
        // Sending failed: the message goes back into the drafts, then opens there.
        const auto context = userContext();
        const auto service = context ? context->messageService() : nullptr;
        if (!service) return;
        std::weak_ptr<F2MessageHeaderListViewController> weak = std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this());
        // The move runs on a background queue and its result returns to the main queue, where the
        // compose screen may be opened. Service and draft are held strongly until the move is
        // done, the screen weakly: if it has gone, or the move returned null, nothing opens.
        platform::dispatch::Queue::global(platform::dispatch::Priority::Background)->async([weak, service, draft] {
            const auto moved = service->moveUnsentMessageToDraft(draft);
            platform::dispatch::Queue::main()->async([weak, moved] {
                auto self = weak.lock();
                if (self && moved) self->composeWithDraftMessage(std::const_pointer_cast<F2DraftMessage>(moved));
            });
        });
        return;
    }
    displayMessageWithHeader(header);
}

void F2MessageHeaderListViewController::composeWithDraftMessage(const F2MessageHeader::Ptr& draft) {
    const auto& hooks = F2MessageListHooks::shared();
    if (!hooks.draftSegue) {
        F2MessageListHooks::showNotAvailable();
        return;
    }
    auto self = std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this());
    // The screen is passed twice, as the controller to start from and as the draft's delegate.
    hooks.draftSegue(std::static_pointer_cast<ViewController>(self), draft, std::static_pointer_cast<F2DraftMessageDelegate>(self));
}

void F2MessageHeaderListViewController::draftPopoverWasDismissed() {
    if (!tableView_) return;
    if (const auto selected = tableView_->indexPathForSelectedRow()) tableView_->deselectRow(*selected, true);
}

void F2MessageHeaderListViewController::displayMessageWithHeader(const F2MessageHeader::Ptr& header) {
    if (!header || !list_) return;
    // With a reader already coupled there is no new segue: its selected index is set, and the
    // observation made in setMessageSelection() brings the table row along. A message that this
    // list cannot find takes the segue below.
    if (const auto selection = messageSelection()) {
        const auto index = list_->indexForMessageIndexPath(header->indexPath());
        if (index != kNotFound) {
            selection->setIndexForSelectedMessage(index);
            return;
        }
    }
    const auto& hooks = F2MessageListHooks::shared();
    if (!hooks.readerSegue) {
        F2MessageListHooks::showNotAvailable();
        return;
    }
    hooks.readerSegue(std::static_pointer_cast<ViewController>(shared_from_this()), header, list_);
    // Looks for the reader among the top controllers, so it has to come after the segue. If none
    // is found there, null is passed and the old coupling ends.
    setMessageSelection(messageSelectionFromDetailViewController());
}

// --- The reader's selection.

std::shared_ptr<F2MessageSelectionProtocol> F2MessageHeaderListViewController::messageSelectionFromDetailViewController() {
    // Finds the selection of the reader now on top: in an app stack the detail context is tried
    // first and the master context second, elsewhere the navigation controller's top. A top
    // controller that is no F2MessageSelectionOwner gives null.
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    std::shared_ptr<ViewController> top;
    if (auto stack = F2ViewControllerAppStack::appStack(self)) {
        top = stack->topViewControllerForContext(F2AppStackContextDetail);
        // On the phone the reader lies on the one stack, over the list.
        if (!std::dynamic_pointer_cast<F2MessageSelectionOwner>(top)) top = stack->topViewControllerForContext(F2AppStackContextMaster);
    } else if (auto navigation = navigationController()) {
        top = navigation->topViewController();
    }
    const auto owner = std::dynamic_pointer_cast<F2MessageSelectionOwner>(top);
    return owner ? owner->getMessageSelection() : nullptr;
}

void F2MessageHeaderListViewController::setMessageSelection(const std::shared_ptr<F2MessageSelectionProtocol>& selection) {
    if (selection == messageSelection_.lock()) return;
    // The old observations end before the new selection is stored, so a change in the former
    // reader can no longer move a row here.
    selectionListObservation_.reset();
    selectionIndexObservation_.reset();
    messageSelection_ = selection;
    if (selection) {
        std::weak_ptr<F2MessageHeaderListViewController> weak = std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this());
        auto& keys = selection->keyValueObservable();
        selectionListObservation_ = keys.observe("list", [weak](const platform::KeyValueChange&) {
            if (auto self = weak.lock()) self->selectionListDidChange();
        });
        selectionIndexObservation_ = keys.observe("indexForSelectedMessage", [weak](const platform::KeyValueChange&) {
            if (auto self = weak.lock()) self->selectedMessageDidChange();
        });
        // The observers report later changes; this call brings the table to the message that is
        // selected already.
        selectedMessageDidChange();
        return;
    }
    if (!tableView_) return;
    // While editing, the table's own selection holds the bulk choices and the reader's row is kept
    // aside, so just the row kept aside is cleared.
    if (isEditing()) {
        tableView_->setIndexPathForSelectedRowOutsideEditing(std::nullopt);
    } else if (const auto selected = tableView_->indexPathForSelectedRow()) {
        tableView_->deselectRow(*selected, true);
    }
}

void F2MessageHeaderListViewController::selectedMessageDidChange() {
    const auto selection = messageSelection();
    // The index counts within the reader's list. Applied to a table that shows another list it
    // would mark an unrelated message.
    if (!selection || !tableView_ || selection->list() != list_) return;
    const auto index = selection->indexForSelectedMessage();
    if (index == F2MessageSelectionProtocol::kNotFound || index >= list_->windowLength()) return;
    const auto path = IndexPath::forRow(index, messageSection_);
    if (tableView_->indexPathForSelectedRow() == path) return;
    // Picks the least scrolling that brings the row into view. With rows 4 to 10 visible, index 4
    // or less scrolls to the top, 5 to 9 does not scroll, and 10 or more scrolls to the bottom.
    // The outermost rows count as outside because they may be partly cut off. With no message row
    // visible the position is the middle.
    std::optional<std::size_t> first, last;
    for (const auto& visible : tableView_->indexPathsForVisibleRows()) {
        if (visible.section() != messageSection_) continue;
        if (!first || visible.row() < *first) first = visible.row();
        if (!last || visible.row() > *last) last = visible.row();
    }
    auto position = TableViewScrollPosition::Middle;
    if (first) {
        if (index <= *first) {
            position = TableViewScrollPosition::Top;
        } else if (index < *last) {
            position = TableViewScrollPosition::None;
        } else {
            position = TableViewScrollPosition::Bottom;
        }
    }
    std::weak_ptr<F2MessageHeaderListViewController> weak = std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this());
    // The transaction's completion asks for a window adjustment, as the scrolling may have brought
    // other rows into view.
    Transaction::begin();
    Transaction::setCompletionBlock([weak] {
        if (auto self = weak.lock()) self->scheduleAdjustWindow();
    });
    if (isEditing()) {
        tableView_->setIndexPathForSelectedRowOutsideEditing(path);
    } else {
        if (const auto selected = tableView_->indexPathForSelectedRow()) tableView_->deselectRow(*selected, true);
        tableView_->selectRow(path, true, position);
    }
    Transaction::commit();
}

void F2MessageHeaderListViewController::selectionListDidChange() {
    const auto selection = messageSelection();
    // Ends the coupling when the reader has gone over to another list. The equality test matters
    // for setList() and reconnectMessageSelectionIfVisible() too: both hand list_ to the
    // selection, and the resulting notification must not uncouple it.
    if (!selection || selection->list() == list_) return;
    const auto other = selection->list();
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s selectionListDidChange %s -> %s", description().c_str(),
                list_ && list_->filter() ? list_->filter()->description().c_str() : "none",
                other && other->filter() ? other->filter()->description().c_str() : "none");
    setMessageSelection(nullptr);
}

void F2MessageHeaderListViewController::reconnectMessageSelectionIfVisible() {
    // Couples again with a reader that still shows a message of this list, for example after the
    // list was rebuilt. adjustWindow() calls it when no selection is coupled. It acts just when
    // the message's row is visible, so the table does not jump.
    const auto selection = messageSelectionFromDetailViewController();
    if (!selection || selection == messageSelection() || !list_ || !tableView_) return;
    const auto header = selection->messageHeader();
    if (!header) return;
    const auto index = list_->indexForMessageIndexPath(header->indexPath());
    if (index == kNotFound) return;
    const auto path = IndexPath::forRow(index, messageSection_);
    const auto visible = tableView_->indexPathsForVisibleRows();
    if (std::find(visible.begin(), visible.end(), path) == visible.end()) return;
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s reconnectMessageSelectionIfVisible", description().c_str());
    // The list is handed over before coupling, because selectedMessageDidChange() ignores a
    // selection whose list is not list_.
    selection->setList(list_);
    setMessageSelection(selection);
    if (!isEditing()) tableView_->selectRow(path, false, TableViewScrollPosition::None);
}

// --- The segue target.

void F2MessageHeaderListViewController::evaluateSegueTarget() {
    // Tried again after each batch of updates and window changes. The target stays set while its
    // message is still to be loaded, and is dropped once the search has given an answer, even if
    // that is no message.
    if (!segueTarget_ || !list_) return;
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s evaluateSegueTarget %s", description().c_str(), segueTarget_->description().c_str());
    F2MessageHeader::Ptr header;
    if (segueTarget_->showFirstReadMessageInList) {
        if (list_->windowLength() == 0) return;  // waits for the first messages
        // Stops at the first suitable header. If the window has messages but none is suitable,
        // header stays null and the target is given up below.
        for (std::size_t i = 0; i < list_->windowLength() && !header; ++i) {
            const auto candidate = list_->headerForIndex(i);
            if (candidate && candidate->shouldUseAsSegueTarget()) header = candidate;
        }
    } else if (segueTarget_->messageIndexPath) {
        header = list_->headerForMesageIndexPath(*segueTarget_->messageIndexPath);
        if (!header) return;  // not loaded yet
    }
    // Cleared before the segue, so a list change that calls this method again finds no target and
    // does not open the message twice.
    segueTarget_.reset();
    if (!header) return;
    const auto& hooks = F2MessageListHooks::shared();
    if (!hooks.readerSegue) return;
    // The reader appears without animation. The former setting is restored instead of a plain
    // true, as animations may have been off already.
    const bool enabled = View::areAnimationsEnabled();
    View::setAnimationsEnabled(false);
    hooks.readerSegue(std::static_pointer_cast<ViewController>(shared_from_this()), header, list_);
    View::setAnimationsEnabled(enabled);
    setMessageSelection(messageSelectionFromDetailViewController());
}

/*
 * Shows one owner's mail folders in a table with four sections (search row, mailboxes, categories,
 * folders), which shrinks to the folders alone in edit mode. Model changes reach the table late:
 * observers set up in viewDidLoad put work on the main run loop, and after a delay that work
 * updates rows, order or counts. Taps on rows become a message filter handed to the list segue
 * hook or to a pushed list screen, while creating, renaming and deleting go to the message service
 * or its transport. A segue may also ask for one message first; the screen then waits for its
 * header, its content and a matching folder before it moves on. The section numbers are shared by
 * the data source, the lookups and the update code, so a change of layout has to be made in all of
 * them.
 */
#include "src/mail/ui/lists/F2MessageFolderList2ViewController.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/TextField.h"
#include "platform/dispatch/Queue.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/API/F2MessageContentFetcher.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/mail/Message/API/F2MessageTagRequests.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/tables/F2TableView/F2TableViewCellSwipeButton.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "platform/ui/ViewAnimation.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2MessageDialog/F2MessageDialogView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"
#include "src/mail/lists/F2MessageFolderCountObserver.h"
#include "src/mail/ui/lists/F2EditToolbarSlide.h"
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

// Turns row numbers of one section into index paths, in the set's order: {0, 2} in section 3 gives
// 3-0 and 3-2. An empty set gives an empty vector, so processUpdates can pass each set on without
// testing it.
std::vector<IndexPath> folderRowsOf(const F2IndexSet& indexes, std::size_t section) {
    std::vector<IndexPath> out;
    out.reserve(indexes.size());
    for (const auto i : indexes) out.push_back(IndexPath::forRow(i, section));
    return out;
}

}  // namespace

// Works on its own copy of the filter. Hidden folders follow the user's setting, but without a
// service or its settings the caller's includeHidden stays as passed; categories are switched on
// in both cases.
F2MessageFolderFilter F2MessageFolderList2ViewController::shownFilter(const std::shared_ptr<F2UserContext>& userContext,
                                                                      F2MessageFolderFilter filter) {
    const auto service = userContext ? userContext->messageService() : nullptr;
    if (service && service->settings()) filter.includeHidden = service->settings()->showHiddenTag();
    filter.includeCategories = true;
    return filter;
}

// Without a message service the screen is still built, with a null list, null notifications and
// null counts. The methods below therefore test these members before use, and such a screen shows
// just the search row.
std::shared_ptr<F2MessageFolderList2ViewController> F2MessageFolderList2ViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, F2MessageFolderFilter filter) {
    filter = shownFilter(userContext, filter);
    const auto service = userContext ? userContext->messageService() : nullptr;
    if (!service) return controllerWithList(userContext, nullptr, nullptr, nullptr);
    return controllerWithList(userContext, F2MessageLists::folderListForFilter(*service, filter), service->notifications(),
                              F2MessageLists::folderCountObserver(*service, filter.owner));
}

// Ownership by shared_ptr is required, since many methods call shared_from_this(). That call
// cannot work inside the constructor, which is why observers, data source and delegates are set up
// in viewDidLoad instead.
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
    // The service's main user comes first, then the context's own id, then 0. A missing list
    // counts as someone else's, so it gets the "SMSG" label and no settings app name.
    const std::int32_t mainUser = service ? service->mainUser() : (userContext ? userContext->uuid() : 0);
    const bool own = list_ && list_->filter().owner == mainUser;
    if (own) setSettingsAppName(kF2AppNameMessage);
    const std::string label = own ? "MSG" : "SMSG";
    setTitle(folderListOnPad() ? "Folders" : label);
    navigationItem()->setBackBarButtonItem(BarButtonItem::create(label, BarButtonItemStyle::Plain));
    applyBackButtonRule(false);
    if (service && service->settings()) modifyFolderEnabled_ = service->settings()->enableModifyFolder();
}

// The toolbar's setter just stores the flag, so updateDisplay has to follow it. The table is
// reloaded because cellForRow decides from this flag whether a row gets its delete and rename
// buttons.
void F2MessageFolderList2ViewController::setModifyFolderEnabled(bool enabled) {
    modifyFolderEnabled_ = enabled;
    if (editToolbar_) {
        editToolbar_->setModifyEnabled(enabled);
        editToolbar_->updateDisplay();
    }
    if (tableView_) tableView_->reloadData();
}

// Pending run loop work is found by the addresses of these four members, so it is cancelled while
// they still exist; a later object at the same address could otherwise be mistaken for this one.
// The table may outlive the screen if something else holds it, hence the cleared data source and
// delegate.
F2MessageFolderList2ViewController::~F2MessageFolderList2ViewController() {
    stopObserving();
    stopObservingMessageUpdates();
    auto& loop = platform::RunLoop::main();
    for (const void* target : {static_cast<const void*>(&processTarget_), static_cast<const void*>(&arrangementTarget_),
                               static_cast<const void*>(&countTarget_), static_cast<const void*>(&targetEvaluation_)})
        loop.cancelPerforms(target);
    if (tableView_) {
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
}

// The back button is shown only when the user context reports an SMSG account; with no context at
// all it stays hidden.
void F2MessageFolderList2ViewController::applyBackButtonRule(bool animated) {
    const auto context = userContext();
    navigationItem()->setHidesBackButton(!(context && context->hasSmsgAccount()), animated);
}

// Each half has its own flag, so a second call does not register twice, and a half whose source is
// missing is passed over. The handlers hold the screen weakly, because the list and the
// notifications are shared objects that must not keep it alive.
void F2MessageFolderList2ViewController::startObserving() {
    std::weak_ptr<F2MessageFolderList2ViewController> weak = std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this());
    if (!observingCount_ && messageNotifications_) {
        // One handler serves both kinds of count; folderCountDidChange tells them apart from other
        // notifications by name.
        auto handler = [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->folderCountDidChange(n);
        };
        messageNotifications_->addFolderCountObserver(observerToken_, handler);
        messageNotifications_->addFolderTripCountObserver(observerToken_, handler);
        observingCount_ = true;
    }
    if (!observingList_ && list_) {
        // A change of the key in either direction may arrive here, so the flag is read again and
        // work is scheduled only while updates are really pending.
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

// Leaves both flags false, so startObserving could register again afterwards. Work already placed
// on the run loop is not cancelled here; the destructor does that.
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

// The order matters: the table and the edit toolbar exist before observing begins, and the list is
// started last, so that changes it reports from its start onwards find the observers and the views
// in place.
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
    editToolbar_ = F2MessageFolderEditToolbar::toolbarWithModifyEnabled(modifyFolderEnabled_);
    // It follows the bar it covers (a turn of the device).
    editToolbar_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    editToolbar_->setDelegate(std::static_pointer_cast<F2MessageFolderEditToolbarDelegate>(self));
    startObserving();
    if (segueTarget_ && segueTarget_->messageIndexPath) {
        showWaitingMessage();
        // The observer is registered before the header is requested. The other way round, an
        // answer that came at once would be missed and the wait would not end by itself.
        if (!observingMessageUpdate_ && messageNotifications_) {
            std::weak_ptr<F2MessageFolderList2ViewController> weak = self;
            messageNotifications_->addMessageUpdateObserver(observerToken_, [weak](const platform::Notification& n) {
                if (auto screen = weak.lock()) screen->messageDidUpdate(n);
            });
            observingMessageUpdate_ = true;
        }
        const auto context = userContext();
        if (const auto service = context ? context->messageService() : nullptr) service->requestMessageHeader(*segueTarget_->messageIndexPath);
    }
    if (list_) list_->start();
}

// --- The message a segue asked to open first.

void F2MessageFolderList2ViewController::stopObservingMessageUpdates() {
    // Can be called repeatedly: after the first call the flag is false and nothing is removed. The
    // first matching header, the end of the wait and the destructor all come through here.
    if (observingMessageUpdate_ && messageNotifications_) messageNotifications_->removeMessageUpdateObserver(observerToken_.get());
    observingMessageUpdate_ = false;
}

// Takes the first header whose path equals the segue's target and ignores other messages.
// Observing stops as soon as it is found, so later updates of the same message do not start a
// second content fetch.
void F2MessageFolderList2ViewController::messageDidUpdate(const platform::Notification& notification) {
    if (notification.name != kF2MessageUpdateNotificationName || !segueTarget_ || !segueTarget_->messageIndexPath) return;
    const auto& info = F2MessageNotificationInfo::from(notification);
    const auto& header = info.header;
    if (!header || header->indexPath() != *segueTarget_->messageIndexPath) return;
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "F2MessageFolderList2ViewController messageDidUpdate: got target message:%s", header->description().c_str());
    targetMessage_ = header;
    stopObservingMessageUpdates();
    const auto context = userContext();
    const auto service = context ? context->messageService() : nullptr;
    const auto transport = context ? context->transport() : nullptr;
    if (!service || !transport) return;
    try {
        messageContentFetcher_ = F2MessageContentFetcher::fetcherWithMessageIndexPath(header->indexPath(), service, transport);
    } catch (const std::exception& error) {
        KXLOG_WARN(KXConsoleCategory::MESSAGE, "F2MessageFolderList2ViewController messageDidUpdate: %s", error.what());
        return;
    }
    std::weak_ptr<F2MessageFolderList2ViewController> weak = std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this());
    // The content is stored and judged a little later on the main run loop; cancelling first
    // leaves one evaluation pending at most. Null content is stored too, and evaluateSegueTarget
    // then returns at its first test.
    messageContentFetcher_->startWithCompletion(
        [weak](const std::shared_ptr<const F2MessageContent>& content) {
            auto self = weak.lock();
            if (!self) return;
            KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "F2MessageFolderList2ViewController messageDidUpdate: target content %s",
                        content ? "arrived" : "(null)");
            self->targetMessageContent_ = content;
            auto& loop = platform::RunLoop::main();
            loop.cancelPerforms(&self->targetEvaluation_);
            loop.performAfter(kProcessDelay, [weak] {
                if (auto again = weak.lock()) again->evaluateSegueTarget();
            }, &self->targetEvaluation_);
        },
        0);
}

// Runs after the content has arrived and again after each processUpdates on a loaded table,
// because the content and the folder can come in either order. Whichever comes last completes the
// set: target, header, content and a folder of this list that the message belongs to. Until then
// it returns without changing anything.
void F2MessageFolderList2ViewController::evaluateSegueTarget() {
    if (!segueTarget_ || !targetMessage_ || !targetMessageContent_ || !list_) return;
    const auto folder = F2MessageHeaderFirstTagInList(*targetMessage_, *list_);
    if (!folder) return;  // a later processing of updates looks again
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "F2MessageFolderList2ViewController evaluateSegueTarget got target folder:%s", folder->folderId().c_str());
    auto filter = F2MessageFilter::filter();
    filter->setOwner(list_->filter().owner);
    filter->setFolderFilter(std::make_shared<F2MessageFolderFilter>(list_->filter()));
    filter->setFolder(folder);
    // A copy of the pointer, so the hand-over still has the target if the hook leads to
    // clearSegueTarget before the call returns.
    const auto target = segueTarget_;
    hideWaitingMessage();
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    const auto& hooks = F2MessageListHooks::shared();
    if (hooks.listSegue) {
        hooks.listSegue(self, filter, target);
    } else {
        auto screen = F2MessageHeaderListViewController::controllerWithUserContext(userContext(), filter);
        screen->setSegueTarget(target);
        F2MessageListHooks::push(self, screen, false);
    }
    clearSegueTarget();
}

// On a pad the text goes to the empty content hook and no Cancel button is added. Elsewhere the
// loading view covers this screen and Cancel takes the left bar position. Both are created once
// and reused for a later wait.
void F2MessageFolderList2ViewController::showWaitingMessage() {
    waitingShown_ = true;
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    if (folderListOnPad()) {
        if (const auto& empty = F2MessageListHooks::shared().emptyContentSegue) empty(self, kWaitingText);
        return;
    }
    if (!loadingView_) loadingView_ = F2ModalLoadingView::modalLoadingViewFromNib();
    if (loadingView_) loadingView_->showLoadingInView(view(), kWaitingText, 1.0, false, {});
    if (!cancelButton_) {
        std::weak_ptr<F2MessageFolderList2ViewController> weak = std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this());
        cancelButton_ = BarButtonItem::create("Cancel", BarButtonItemStyle::Bordered);
        // The screen owns this button, so a strong capture would make a cycle and neither would be
        // released.
        cancelButton_->setAction([weak](BarButtonItem&) {
            if (auto screen = weak.lock()) screen->cancel();
        });
    }
    navigationItem()->setLeftBarButtonItem(cancelButton_);
}

// The flag makes the call harmless when nothing is shown. Without it, a call outside a wait would
// clear the empty content text on a pad, or take away the left bar button elsewhere.
void F2MessageFolderList2ViewController::hideWaitingMessage() {
    if (!waitingShown_) return;
    waitingShown_ = false;
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    if (folderListOnPad()) {
        if (const auto& empty = F2MessageListHooks::shared().emptyContentSegue) empty(self, "");
        return;
    }
    if (loadingView_) loadingView_->hideLoadingAnimated(true);
    navigationItem()->setLeftBarButtonItem(nullptr);
}

void F2MessageFolderList2ViewController::cancel() {
    hideWaitingMessage();
    clearSegueTarget();
}

// May be called at any stage of the wait. A completion that still arrives afterwards can store
// content, but evaluateSegueTarget does nothing without a target, so no list is opened by a wait
// that has ended.
void F2MessageFolderList2ViewController::clearSegueTarget() {
    stopObservingMessageUpdates();
    platform::RunLoop::main().cancelPerforms(&targetEvaluation_);
    messageContentFetcher_.reset();
    targetMessageContent_.reset();
    targetMessage_.reset();
    segueTarget_.reset();
}

// Does nothing outside an app stack. The set is rebuilt from the start: compose except on a pad,
// new folder only with the right to modify. On a pad without that right the list is empty and is
// still assigned, which replaces what an earlier call had put there.
void F2MessageFolderList2ViewController::updateToolbarItems() {
    auto item = stackItem();
    if (!item) return;
    std::weak_ptr<F2MessageFolderList2ViewController> weak = std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this());
    F2AppStackItem::BarItems items;
    if (!folderListOnPad()) {
        items.push_back(BarButtonItem::createWithCustomView(F2ActionItemF2Toolbar::composeItemTarget(weak, [weak](Control&, const Event*) {
            auto self = weak.lock();
            if (!self) return;
            const auto& hooks = F2MessageListHooks::shared();
            if (hooks.newMailSegue) {
                hooks.newMailSegue(std::static_pointer_cast<ViewController>(self), std::nullopt);
            } else {
                F2MessageListHooks::showNotAvailable();
            }
        })));
    }
    if (modifyFolderEnabled_) {
        items.push_back(BarButtonItem::createWithCustomView(F2ActionItemF2Toolbar::newFolderItemTarget(weak, [weak](Control&, const Event*) {
            if (auto self = weak.lock()) self->showAddFolderUI();
        })));
    }
    item->setToolbarItems(items);
}

// A pending arrangement is applied to the list first, so that the reload below already shows the
// new order. Toolbar items and the Edit button are refreshed in the same pass because the
// permission or the number of folders may have changed meanwhile.
void F2MessageFolderList2ViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (list_) list_->processTagArrangement();
    updateToolbarItems();
    updateEditButton();
    if (animated && tableView_) {
        tableView_->reloadData();
        // Coming back from a list, the row that was opened is selected without animation and then
        // deselected with it, so its highlight fades. The lookup goes by id, since the row may
        // have moved while the other screen was in front.
        if (const auto path = indexPathForFolderId(currentSelectedFolderId_)) {
            tableView_->selectRow(path, false, TableViewScrollPosition::None);
            tableView_->deselectRow(*path, true);
        }
    }
}

void F2MessageFolderList2ViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    applyBackButtonRule(true);
    // Dropped only now because viewWillAppear, which runs before this, still needs the id to find
    // the row to highlight.
    currentSelectedFolderId_.reset();
    updateEditToolbar(animated);
}

// The edit toolbar may lie over the app stack's toolbar and not inside this screen's view, so it
// has to be taken away explicitly or it could stay above the next screen.
void F2MessageFolderList2ViewController::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    showEditToolbar(false, animated);
}

// Edit mode deals with folders alone, so mailboxes and categories do not count here: a list with
// none of the user's folders shows no Edit button. viewWillAppear and processUpdates call this
// again as the number changes.
void F2MessageFolderList2ViewController::updateEditButton() {
    navigationItem()->setRightBarButtonItem(list_ && list_->tagCount() > 0 ? editButtonItem() : nullptr);
}

void F2MessageFolderList2ViewController::setEditing(bool editing, bool animated) {
    // The base class comes first, so that isEditing() already gives the new mode when the table
    // asks for sections and rows. The section changes below assume a real change of mode: four
    // sections minus 0, 1 and 2 leaves one, and one plus those three makes four.
    F2ViewController::setEditing(editing, animated);
    if (!tableView_) return;
    tableView_->setAllowsSelectionDuringEditing(editing);
    tableView_->setAllowsMultipleSelectionDuringEditing(editing);
    tableView_->setEditing(editing, animated);
    // The search row, mailboxes and categories leave in edit mode: the folders become section 0.
    if (editing) {
        tableView_->deleteSections({0, 1, 2}, TableViewRowAnimation::Top);
    } else {
        tableView_->insertSections({0, 1, 2}, TableViewRowAnimation::Top);
    }
    showEditToolbar(editing, animated);
    // The toolbar still holds the number from the last time it was used, so it is set again from
    // the table's present selection.
    if (editing) updateSelectedCount();
}

// Slides the edit toolbar in or out, with a duration of 0 when not animated. In an app stack it
// covers the stack's toolbar; otherwise it sits at the bottom of this view. Hiding a toolbar that
// was not added there does nothing. The animation blocks hold the toolbar itself and not the
// screen, so they can finish without it.
void F2MessageFolderList2ViewController::showEditToolbar(bool show, bool animated) {
    if (!editToolbar_ || !isViewLoaded()) return;
    auto toolbar = editToolbar_;
    const double duration = animated ? 0.25 : 0;
    const auto item = stackItem();
    const auto stackToolbar = item ? std::dynamic_pointer_cast<View>(item->toolbar()) : nullptr;
    if (stackToolbar) {
        f2SlideEditToolbarOverStackToolbar(toolbar, stackToolbar, *view(), show, duration);
        return;
    }
    // A screen outside an app stack: at the bottom of its own view.
    const auto bounds = view()->bounds();
    const double height = toolbar->frame().size.height;
    if (show) {
        if (!toolbar->superview()) {
            // It starts just below the visible area and is then moved up by its height. In a view
            // 480 high with a toolbar of 44, y goes from 480 to 436; hiding brings it back to 480
            // and removes it when the animation has ended.
            toolbar->setFrame({0, bounds.size.height, bounds.size.width, height});
            // Replaces the mask set in viewDidLoad, which suits a toolbar lying over another bar.
            // Here the height has to stay fixed and the top margin has to give, so that the
            // toolbar keeps to the bottom edge when the view is resized.
            toolbar->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
            view()->addSubview(toolbar);
        }
        View::animate(duration, 0, ViewAnimationOptions::CurveEaseOut, [toolbar, bounds, height] {
            Rect frame = toolbar->frame();
            frame.origin.y = bounds.size.height - height;
            toolbar->setFrame(frame);
        });
    } else if (toolbar->superview()) {
        View::animate(duration, 0, ViewAnimationOptions::CurveEaseOut, [toolbar, bounds] {
            Rect frame = toolbar->frame();
            frame.origin.y = bounds.size.height;
            toolbar->setFrame(frame);
        }, [toolbar](bool) { toolbar->removeFromSuperview(); });
    }
}

// The table's selection is the single source of the number; no separate counter is kept that could
// drift from it.
void F2MessageFolderList2ViewController::updateSelectedCount() {
    if (!editToolbar_ || !tableView_) return;
    editToolbar_->setNumberOfSelectedFolders(static_cast<std::uint32_t>(tableView_->indexPathsForSelectedRows().size()));
}

bool F2MessageFolderList2ViewController::canMove(TableView&, const IndexPath&) { return true; }

// Rows can be moved in edit mode, where the folders are section 0, so the target row is at the
// same time the folder's new index in the list. The folder is named by id and not by its old row.
void F2MessageFolderList2ViewController::moveRow(TableView&, const IndexPath& from, const IndexPath& to) {
    const auto folder = folderAtIndexPath(from);
    if (folder && list_) list_->moveFolderId(folder->folderId(), to.row());
}

// No delete control appears beside a row: in edit mode folders are chosen by multiple selection
// and deleted through the toolbar.
std::optional<TableViewCellEditingStyle> F2MessageFolderList2ViewController::editingStyleForRow(TableView&, const IndexPath&) {
    return TableViewCellEditingStyle::None;
}

bool F2MessageFolderList2ViewController::shouldIndentWhileEditing(TableView&, const IndexPath&) { return false; }

void F2MessageFolderList2ViewController::didDeselect(TableView&, const IndexPath&) {
    if (isEditing()) updateSelectedCount();
}

// Swiping is for the user's folders outside edit mode, hence section 3. A cell the table no longer
// knows has no path and gets false.
std::optional<bool> F2MessageFolderList2ViewController::tableViewCellWillStartSwiping(F2TableViewCell& cell) {
    const auto path = tableView_ ? tableView_->indexPathForCell(cell) : std::nullopt;
    return modifyFolderEnabled_ && !isEditing() && path && path->section() == 3;
}

// Rows are turned into folders before the action sheet opens. The sheet waits for the user, and
// row numbers could mean other folders by the time a button is pressed.
void F2MessageFolderList2ViewController::toolbarDidTapDelete(F2MessageFolderEditToolbar&) {
    if (!tableView_) return;
    std::vector<F2MessageFolder::Ptr> folders;
    for (const auto& path : tableView_->indexPathsForSelectedRows()) {
        if (auto folder = folderAtIndexPath(path)) folders.push_back(folder);
    }
    if (!folders.empty()) didSelectBulkDeleteForFolders(folders);
}

void F2MessageFolderList2ViewController::toolbarDidTapNewFolder(F2MessageFolderEditToolbar&) { showAddFolderUI(); }

// --- Name prompts, creation, renaming, deleting.

namespace {

// Cuts blanks, tabs and line ends from both ends and leaves inner ones. For "  Bills " the first
// and last kept characters are at 2 and 6, so five characters are taken; text made of blanks alone
// gives an empty string.
std::string folderListTrimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

void F2MessageFolderList2ViewController::showAddFolderUI() { showAlertViewWithTitle("Create a new folder", kCreatePromptTag, ""); }

// The alert hands back just its tag and its text, so the folder is kept here until
// clickedButtonAtIndex takes it.
void F2MessageFolderList2ViewController::promptRenameFolder(const F2MessageFolder::Ptr& folder) {
    if (!folder) return;
    folderBeingRenamed_ = folder;
    showAlertViewWithTitle("Rename folder", kRenamePromptTag, folder->name());
}

// Both name prompts are built here and differ by tag. Index 0 is Cancel and 1 is OK, and
// clickedButtonAtIndex depends on that. The alert is kept in showingAlertView_ so that the Return
// key handler can tell whether it is still the current one.
void F2MessageFolderList2ViewController::showAlertViewWithTitle(const std::string& title, long tag, const std::string& text) {
    auto self = std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this());
    auto alert = AlertView::create(title, {}, std::static_pointer_cast<AlertViewDelegate>(self), "Cancel", {"OK"});
    alert->setAlertViewStyle(AlertViewStyle::PlainTextInput);
    alert->setTag(tag);
    if (auto field = alert->textFieldAtIndex(0)) {
        field->setText(text);
        // Return answers "OK" while a name is there to confirm; with none it does nothing.
        field->setEnablesReturnKeyAutomatically(true);
        // The alert owns the field and the field owns this action, so holding the alert strongly
        // would make a cycle. The comparison with showingAlertView_ keeps Return from pressing OK
        // on a prompt that was already answered or replaced.
        std::weak_ptr<F2MessageFolderList2ViewController> weak = self;
        std::weak_ptr<AlertView> prompt = alert;
        field->addAction(ControlEvents::EditingDidEndOnExit, [weak, prompt](Control&, const Event*) {
            auto screen = weak.lock();
            auto shown = prompt.lock();
            if (screen && shown && shown == screen->showingAlertView_ && screen->alertViewShouldEnableFirstOtherButton(*shown))
                shown->clickButtonAtIndex(1);
        });
    }
    showingAlertView_ = alert;
    alert->show();
}

// Alerts other than the two name prompts keep their button enabled. For the prompts a name of
// blanks alone does not count, nor does a missing field. The Return key handler asks the same
// question, so both ways of confirming follow one rule.
bool F2MessageFolderList2ViewController::alertViewShouldEnableFirstOtherButton(AlertView& alert) {
    if (alert.tag() != kCreatePromptTag && alert.tag() != kRenamePromptTag) return true;
    const auto field = alert.textFieldAtIndex(0);
    return field && !folderListTrimmed(field->text()).empty();
}

void F2MessageFolderList2ViewController::clickedButtonAtIndex(AlertView& alert, long buttonIndex) {
    const auto field = alert.textFieldAtIndex(0);
    const std::string text = field ? field->text() : std::string();
    if (alert.tag() == kRenamePromptTag) {
        // Taken out and cleared for either button, so that after Cancel no folder is left behind
        // for a later prompt.
        const auto folder = folderBeingRenamed_;
        folderBeingRenamed_.reset();
        // The unchanged name is tested before hasFolderWithName. In the other order the folder
        // would be found under its own name, and the user would be told that it already exists.
        if (buttonIndex == 1 && folder && text != folder->name() && !hasFolderWithName(text)) {
            const auto context = userContext();
            if (const auto service = context ? context->messageService() : nullptr) service->addOrUpdateFolder(*folder->folderWithNewName(text));
        }
    } else if (alert.tag() == kCreatePromptTag && buttonIndex == 1 && !text.empty()) {
        createNewFolder(text);
    }
    // Done last, because this may release the alert that the reference stands for. The comparison
    // leaves a newer prompt alone if one has been opened meanwhile.
    if (showingAlertView_.get() == &alert) showingAlertView_.reset();
}

// Not a plain query: on a match it also tells the user, so callers just stop. The comparison is
// exact, which makes "Bills" and "bills" two different names.
bool F2MessageFolderList2ViewController::hasFolderWithName(const std::string& name) {
    if (!list_) return false;
    for (const auto& folder : list_->allFolders()) {
        if (folder && folder->name() == name) {
            displayMessage("Folder '" + name + "' already exists");
            return true;
        }
    }
    return false;
}

// Sends the request and reports the result, but puts nothing into the list itself. The callbacks
// hold the screen strongly, so it lives until they are released, and they show their message
// through the main queue because the dialog is user interface.
void F2MessageFolderList2ViewController::createNewFolder(const std::string& name) {
    if (hasFolderWithName(name)) return;
    const auto context = userContext();
    const auto service = context ? context->messageService() : nullptr;
    const auto transport = service ? service->transport() : nullptr;
    auto self = std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this());
    const auto failed = "Failed to create new Folder '" + name + "'";
    if (!transport || !list_) {
        displayMessage(failed);
        return;
    }
    // The server gives the new folder its id; it reaches the list through the folders queue.
    const F2TarvoTagsAddOrUpdateRequest request(list_->filter().owner, "", name);
    transport
        ->createWithCallback(
            F2MessageService::kTagsApplicationId, request.text(),
            [self, name, failed](const Json::Value& reply) {
                std::string message = failed;
                // Success is judged by a string id in the reply. A reply that is no object, or has
                // no such id, keeps the failure text prepared above; the error field serves the
                // log alone.
                if (reply.isObject() && reply["id"].isString()) {
                    KXLOG_INFO(KXConsoleCategory::MESSAGE, "Created new folder name length = [%zu] id = [%s]", name.size(),
                               reply["id"].asString().c_str());
                    message = "New Folder '" + name + "' has been added";
                } else {
                    KXLOG_WARN(KXConsoleCategory::MESSAGE, "Failed to create new folder: [%s]",
                               reply.isObject() && reply["error"].isString() ? reply["error"].asString().c_str() : "");
                }
                platform::dispatch::Queue::main()->async([self, message] { self->displayMessage(message); });
            },
            [self, failed](Tarvo::Sender::Error error) {
                KXLOG_ERROR(KXConsoleCategory::MESSAGE, "error [%d]", static_cast<int>(error));
                platform::dispatch::Queue::main()->async([self, failed] { self->displayMessage(failed); });
            })
        ->send();
}

void F2MessageFolderList2ViewController::didSelectRenameButton(const F2MessageFolder::Ptr& folder) {
    if (tableView_) F2TableViewCell::closeSwipeActions(*tableView_);
    promptRenameFolder(folder);
}

// Asks what should happen to the folder's messages. The buttons capture the folder itself, so the
// choice still applies to it if the list changes while the sheet is open. The swipe is closed when
// the sheet is dismissed, and without a button the sheet is anchored to the screen's view.
void F2MessageFolderList2ViewController::didSelectDeleteButton(const std::shared_ptr<View>& button, const F2MessageFolder::Ptr& folder) {
    if (!folder) return;
    auto self = std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this());
    auto sheet = F2ActionSheet::create("Messages in " + folder->name());
    std::weak_ptr<F2TableView> table = tableView_;
    sheet->setDismissed([table] {
        if (auto t = table.lock()) F2TableViewCell::closeSwipeActions(*t);
    });
    sheet->addButtonWithTitle("Move to Inbox", [self, folder] { self->deleteFolder(*folder, kF2TarvoTagsByTagActionOnMessageApplyInbox); });
    sheet->addDestructiveButtonWithTitle("Delete", true, [self, folder] { self->deleteFolder(*folder, kF2TarvoTagsByTagActionOnMessageDelete); });
    sheet->addButtonWithTitle("Move unread to Inbox",
                              [self, folder] { self->deleteFolder(*folder, kF2TarvoTagsByTagActionOnMessageUnreadApplyInboxOtherDelete); });
    sheet->addButtonWithTitle("Unlabel " + folder->name(), [self, folder] { self->deleteFolder(*folder, ""); });
    sheet->addCancelButtonWithTitle("Cancel");
    sheet->presentFromView(button ? button : view(), 15, true);
}

void F2MessageFolderList2ViewController::didSelectBulkDeleteForFolders(const std::vector<F2MessageFolder::Ptr>& folders) {
    auto self = std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this());
    auto sheet = F2ActionSheet::create("Messages in selected folders");
    // Copied into each button, together with the folders chosen when the sheet was made. Three
    // folders lead to three separate deletions, and edit mode is then left once, after the last of
    // them.
    auto all = [self, folders](const std::string& action) {
        for (const auto& folder : folders) self->deleteFolder(*folder, action);
        self->setEditing(false, true);
    };
    sheet->addButtonWithTitle("Move to Inbox", [all] { all(kF2TarvoTagsByTagActionOnMessageApplyInbox); });
    sheet->addDestructiveButtonWithTitle("Delete", true, [all] { all(kF2TarvoTagsByTagActionOnMessageDelete); });
    sheet->addButtonWithTitle("Move unread to Inbox", [all] { all(kF2TarvoTagsByTagActionOnMessageUnreadApplyInboxOtherDelete); });
    sheet->addButtonWithTitle("Unlabel messages", [all] { all(""); });
    sheet->addCancelButtonWithTitle("Cancel");
    sheet->presentAnimated(true);
}

// Asks the service to delete the folder and passes on what to do with its messages. No row is
// removed here: the table follows when the list reports a change. Without a service nothing
// happens.
void F2MessageFolderList2ViewController::deleteFolder(const F2MessageFolder& folder, const std::string& action) {
    const auto context = userContext();
    if (const auto service = context ? context->messageService() : nullptr) service->deleteFolderAtIdPath(folder.idPath(), action);
}

void F2MessageFolderList2ViewController::displayMessage(const std::string& message) {
    // A reply to createNewFolder may arrive while no view is loaded; the message is then dropped.
    if (isViewLoaded()) F2MessageDialogView::displayMessage(message, 1, view());
}

// --- Table layout.

std::size_t F2MessageFolderList2ViewController::numberOfSections(TableView&) { return isEditing() ? 1 : 4; }

// Empty groups keep their section with 0 rows, so the section numbers stay fixed outside edit
// mode: with no categories, section 2 has no rows and the folders are still section 3. Without a
// list just the search row remains, and in edit mode nothing.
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
    // An empty section has no header. For that reason a section that gains its first row or loses
    // its last needs a reload in processUpdates and not just row changes.
    if (numberOfRows(tableView, section) == 0) return std::nullopt;
    if (isEditing()) return section == 0 ? std::optional<std::string>("FOLDERS") : std::nullopt;
    switch (section) {
        case 1: return "MAILBOXES";
        case 2: return "CATEGORIES";
        case 3: return "FOLDERS";
        default: return std::nullopt;
    }
}

// The counterpart of indexPathForFolderId; the two must agree with numberOfRows on what each
// section holds. A null result also stands for the search row, which filterForRow relies on.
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

// Looks through mailboxes, categories and folders in that order and takes the first match. The
// folder with index 2 is at 3-2 normally and at 0-2 in edit mode, where ids of mailboxes and
// categories have no row and give nullopt.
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

// The ordinary count is the default; the trip count takes its place only when the setting asks for
// it and the folder is not in a local mailbox. A count of 3 gives "Bills (3)", while 0, or having
// no counter, gives the bare name.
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
    // Separate identifiers keep a cell prepared as the search row from being handed out for a
    // folder, and the other way round.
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
    // Cells are reused, so hidden is set in both directions; otherwise a bell from the row that
    // used the cell before could stay visible.
    cell->setAlertHidden(!bell);
    if (bell) {
        const auto categories = settings.selectedMSGCategories();
        const auto folders = settings.selectedMSGFolders();
        const auto& id = folder->folderId();
        // The id may be stored among the categories or among the folders, so both selections are
        // searched and a hit in either switches the bell on.
        cell->setAlertEnabled(std::find(categories.begin(), categories.end(), id) != categories.end() ||
                              std::find(folders.begin(), folders.end(), id) != folders.end());
    }
    // In edit mode the folders are section 0 and no other section exists, so the mode alone
    // decides; otherwise it has to be section 3.
    const bool deletable = modifyFolderEnabled_ && (isEditing() || indexPath.section() == 3);
    cell->setDeleteEnabled(deletable);
    cell->setShowsReorderControl(isEditing());
    F2TableViewCell::SwipeButtons buttons;
    if (deletable && !isEditing()) {
        // The cell keeps these buttons with their closures, and the screen keeps the table. A
        // strong capture would close that circle and keep the screen alive.
        std::weak_ptr<F2MessageFolderList2ViewController> weak = std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this());
        auto remove = F2TableViewCellSwipeButton::swipeButtonWithType(0);
        remove->setParentCell(cell);
        remove->selected = [weak, folder](F2TableViewCellSwipeButton& button) {
            if (auto self = weak.lock()) self->didSelectDeleteButton(std::static_pointer_cast<View>(button.shared_from_this()), folder);
        };
        auto rename = F2TableViewCellSwipeButton::swipeButtonWithType(2);
        rename->setTitle("RENAME");
        rename->setBackgroundColor(UIColorF2Theme::F2gray3());
        rename->setParentCell(cell);
        rename->selected = [weak, folder](F2TableViewCellSwipeButton&) {
            if (auto self = weak.lock()) self->didSelectRenameButton(folder);
        };
        buttons = {remove, rename};
    }
    // Assigned even when empty, which removes the swipe buttons a reused cell may still carry from
    // another row.
    cell->setRightSwipeButtonItems(std::move(buttons));
    return cell;
}

bool F2MessageFolderList2ViewController::canEdit(TableView&, const IndexPath&) { return isEditing(); }

// The enabled argument is the state at the moment of the tap, so the question and the change both
// use its opposite: true asks whether to disable and then passes false on. The section is noted
// before the alert opens, because performAlertEnablementChange needs it to choose between
// categories and folders.
void F2MessageFolderList2ViewController::messageFolderListCellDidPressAlertButton(F2MessageFolderListCell& cell, bool enabled) {
    if (!F2MessageListHooks::shared().notificationSettings.available() || !tableView_) return;
    const auto path = tableView_->indexPathForCell(cell);
    const auto folder = path ? folderAtIndexPath(*path) : nullptr;
    if (!folder) return;
    auto self = std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this());
    std::weak_ptr<F2MessageFolderListCell> weakCell = std::static_pointer_cast<F2MessageFolderListCell>(cell.shared_from_this());
    auto alert = F2AlertView::create("", std::string("Do you want to ") + (enabled ? "disable" : "enable") + " push notifications for '" +
                                             folder->name() + "'?");
    alert->addButtonWithTitle("Cancel", [] {});
    const std::size_t section = path->section();
    alert->addButtonWithTitle("OK", [self, weakCell, folder, enabled, section] {
        self->performAlertEnablementChange(!enabled, *folder, section);
        if (auto c = weakCell.lock()) c->setAlertEnabled(!enabled);
    });
    alert->show();
}

void F2MessageFolderList2ViewController::performAlertEnablementChange(bool enable, const F2MessageFolder& folder, std::size_t section) {
    auto& settings = F2MessageListHooks::shared().notificationSettings;
    // Outside edit mode section 2 means categories, and 1 and 3 mean mailboxes and folders. In
    // edit mode these numbers do not hold, so nothing is changed then.
    if (!settings.available() || isEditing()) return;
    if (section != 1 && section != 2 && section != 3) return;
    const bool categories = section == 2;
    auto ids = categories ? settings.selectedMSGCategories() : settings.selectedMSGFolders();
    const auto it = std::find(ids.begin(), ids.end(), folder.folderId());
    // Returns when the selection already is as wanted: enabling an id that is present compares
    // true with true. This also prevents duplicates, and it guarantees that the iterator is valid
    // where the id is erased below.
    if (enable == (it != ids.end())) return;
    if (enable) {
        ids.push_back(folder.folderId());
    } else {
        ids.erase(it);
    }
    // The whole edited selection is written back to the group it came from, and saving comes after
    // that, so that the new selection is what gets saved.
    if (categories && settings.setSelectedMSGCategories) settings.setSelectedMSGCategories(ids);
    if (!categories && settings.setSelectedMSGFolders) settings.setSelectedMSGFolders(ids);
    if (settings.saveChangesForAppTypes) settings.saveChangesForAppTypes({2});
    displayMessage(std::string("Push notification has been ") + (enable ? "set" : "removed") + " for '" + folder.name() + "'");
}

// --- Opening a row.

F2MessageFilter::Ptr F2MessageFolderList2ViewController::filterForRow(const IndexPath& indexPath) {
    // More than a builder: it also records the chosen folder and the time it was entered. It
    // should be called only when the row is really being opened.
    auto filter = F2MessageFilter::filter();
    filter->setOwner(list_ ? list_->filter().owner : 0);
    // The app's list segue keeps this screen below the list only when the filter names this
    // screen's own folder filter.
    if (list_) filter->setFolderFilter(std::make_shared<F2MessageFolderFilter>(list_->filter()));
    const auto folder = folderAtIndexPath(indexPath);
    filter->setFolder(folder);
    // viewWillAppear uses this to highlight the row on the way back. The search row has no folder,
    // so opening it clears the id.
    currentSelectedFolderId_ = folder ? std::optional(folder->folderId()) : std::nullopt;
    const auto context = userContext();
    const auto service = context ? context->messageService() : nullptr;
    // No folder in section 0 outside edit mode means the search row: the filter gets the folders
    // to search for this owner and a phrase to start from.
    if (!folder && !isEditing() && indexPath.section() == 0) {
        if (service) filter->setFolders(service->foldersToSearchForOwner(filter->owner()));
        filter->setSearchPhrase(std::make_shared<F2MessageSearchPhrase>(""));
    }
    // Concerns folders within the incoming mailbox but not that mailbox itself, whose folder id
    // equals its mailbox id.
    if (folder && service && folder->mailboxId() == kF2TarvoMsgFolderIdAllIncoming && folder->folderId() != kF2TarvoMsgFolderIdAllIncoming) {
        const auto now = platform::Clock::now();
        // Read before the new time is stored below; in the other order the age would come out near
        // zero and an old visit could not be recognised. Backfill is avoided when the service
        // reports none so far and the folder was not entered before, or longer ago than
        // kBackfillAge.
        const auto last = service->getTimeLastEnteringFolder(*folder);
        if (!service->mayHaveBackfilledFolder(*folder) && (!last || now.timeIntervalSince(*last) > kBackfillAge)) {
            filter->setAvoidBackfill(true);
            const std::string lastText = last ? std::to_string(static_cast<long long>(last->secondsSince1970)) : std::string("(null)");
            KXLOG_INFO(KXConsoleCategory::MESSAGE,
                       "F2MessageFolderList2ViewController filterForRow folder:%s lastEnteringTime:%s now:%lld avoiding backfill",
                       folder->name().c_str(), lastText.c_str(), static_cast<long long>(now.secondsSince1970));
        }
        service->setTimeLastEnteringFolder(now, *folder);
    }
    return filter;
}

void F2MessageFolderList2ViewController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    // With a swipe open, the tap just closes it and the row is deselected again, so no list opens.
    // In edit mode a tap changes the selection, and the toolbar's number follows.
    if (F2TableViewCell::closeSwipeActions(tableView)) {
        tableView.deselectRow(indexPath, false);
        return;
    }
    if (isEditing()) {
        updateSelectedCount();
        return;
    }
    auto filter = filterForRow(indexPath);
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    const auto& hooks = F2MessageListHooks::shared();
    if (hooks.listSegue) {
        hooks.listSegue(self, filter, nullptr);
    } else {
        F2MessageListHooks::push(self, F2MessageHeaderListViewController::controllerWithUserContext(userContext(), filter), true);
    }
    // The user's own choice ends any wait for a message a segue asked for.
    if (segueTarget_) {
        hideWaitingMessage();
        clearSegueTarget();
    }
}

// --- Model changes and counts.

void F2MessageFolderList2ViewController::scheduleProcessUpdates() {
    // A new call cancels the pending one and starts the delay again. Five changes in quick
    // succession therefore lead to one processUpdates, kProcessDelay after the last.
    auto& loop = platform::RunLoop::main();
    loop.cancelPerforms(&processTarget_);
    std::weak_ptr<F2MessageFolderList2ViewController> weak = std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this());
    loop.performAfter(kProcessDelay, [weak] {
        if (auto self = weak.lock()) self->processUpdates();
    }, &processTarget_);
}

void F2MessageFolderList2ViewController::scheduleProcessTagArrangement() {
    auto& loop = platform::RunLoop::main();
    // Has a target of its own, so scheduling an arrangement does not cancel a pending processing
    // of updates, nor the reverse.
    loop.cancelPerforms(&arrangementTarget_);
    std::weak_ptr<F2MessageFolderList2ViewController> weak = std::static_pointer_cast<F2MessageFolderList2ViewController>(shared_from_this());
    loop.performAfter(kProcessDelay, [weak] {
        if (auto self = weak.lock()) self->processTagArrangement();
    }, &arrangementTarget_);
}

void F2MessageFolderList2ViewController::processUpdates() {
    if (!list_) return;
    // Read before the list applies its updates, because the comparison below needs the old counts.
    // The list is brought up to date even when no table is loaded yet.
    const auto folders = list_->tagCount(), categories = list_->categoryCount();
    const auto updates = list_->processUpdates();
    if (!tableView_) return;
    const bool editing = isEditing();
    // True when folders or categories go from none to some or back: 0 to 2 folders compares true
    // with false. Going from 2 to 5 leaves both sides false, and the rows are changed one by one.
    const bool emptiness = (folders == 0) != (list_->tagCount() == 0) || (categories == 0) != (list_->categoryCount() == 0);
    if (emptiness) {
        // A header comes or goes with the first or last row: the sections are laid out again.
        const bool enabled = View::areAnimationsEnabled();
        View::setAnimationsEnabled(false);
        tableView_->reloadSections(editing ? std::vector<std::size_t>{0} : std::vector<std::size_t>{2, 3}, TableViewRowAnimation::None);
        View::setAnimationsEnabled(enabled);
    } else {
        tableView_->beginUpdates();
        // The first entry belongs to the categories, the second to the folders; an entry may be
        // empty when its group did not change. The changes of both groups go into one batch, so
        // the table moves from the old state to the new in one step.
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
    // The folder a waiting segue needs may have come with these updates.
    evaluateSegueTarget();
}

// The new order is applied to the list first, and then the folder section is reloaded as a whole,
// since no single row moves are available here.
void F2MessageFolderList2ViewController::processTagArrangement() {
    if (!list_) return;
    list_->processTagArrangement();
    if (tableView_) tableView_->reloadSections({foldersSection()});
}

// Updates are looked at again once scrolling comes to rest or the table has reached its top, after
// the usual delay.
void F2MessageFolderList2ViewController::didEndDecelerating(ScrollView&) { scheduleProcessUpdates(); }

void F2MessageFolderList2ViewController::didScrollToTop(ScrollView&) { scheduleProcessUpdates(); }

void F2MessageFolderList2ViewController::folderCountDidChange(const platform::Notification& notification) {
    if (notification.name != kF2MessageFolderCountNotificationName && notification.name != kF2MessageFolderTripCountNotificationName) return;
    const auto& info = F2MessageNotificationInfo::from(notification);
    if (!info.folderIdPath || !list_ || info.folderIdPath->owner != list_->filter().owner) return;
    // An id already in the set has a refresh pending that will cover it, so it does not restart
    // the delay. For A, A, B the second A is ignored, B starts the delay again, and one refresh
    // handles both.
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
        // The path comes from the list, which can be ahead of what the table shows. Asking the
        // table keeps a row it does not have out of the reload: with 5 rows shown, row 4 is
        // reloaded and row 5 just logged.
        const auto shown = tableView_->numberOfRows(path->section());
        if (path->row() < shown) {
            rows.push_back(*path);
        } else {
            KXLOG_WARN(KXConsoleCategory::MESSAGE, "F2MessageFolderList2ViewController refreshCounts indexPath:%zu-%zu out of range:%zu",
                          path->section(), path->row(), shown);
        }
    }
    // Cleared for skipped ids too. One left in the set would make folderCountDidChange ignore
    // further changes of that folder. The reload goes through cellForRow, which reads the new
    // counts.
    foldersWithNewCount_.clear();
    if (!rows.empty()) tableView_->reloadRows(rows, TableViewRowAnimation::Fade);
}

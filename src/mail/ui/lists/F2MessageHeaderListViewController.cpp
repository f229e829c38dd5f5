/*
 * Shows the loaded window of a virtual message list in a table and keeps the two in step. The
 * list's key-value changes schedule delayed work on the main run loop, which ends in
 * processUpdates() or adjustWindow(); these fetch index changes from the list and pass them to the
 * table in one batch. Scrolling, a swiped row and an open confirmation hold scheduled work back,
 * and the end of each schedules it again. Section numbers are fields that shift as the suggestion
 * and loading sections come and go, so rows are built with the current messageSection_. A new
 * filter brings a new list through setList(), which moves observations, rows and the reader's
 * selection over to it.
 */
#include "src/mail/ui/lists/F2MessageHeaderListViewController.h"

#include <cstdio>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/security/Random.h"
#include "src/foundation/kxlib/KXTimeAgo.h"
#include "src/uihelpers/RefreshControl/F2RefreshControl.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Layer.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "platform/ui/Toolbar.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "src/mail/Message/API/F2MessageMetrics.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2MessageConverter.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/lists/F2MessageFolderCountObserver.h"
#include "src/mail/ui/lists/F2EditToolbarSlide.h"
#include "src/mail/lists/F2MessageLists.h"
#include "src/mail/ui/lists/F2MessageHeaderListLoadingCell.h"
#include "src/mail/lists/F2MessageSearchSuggestion.h"
#include "src/mail/ui/lists/F2MessageHeaderListPadViewController.h"
#include "src/mail/ui/lists/F2MessageHeaderListSearchSuggestionCell.h"
#include "src/mail/ui/lists/F2MessageHeaderListSectionHeader.h"
#include "src/mail/ui/lists/F2MessageHeaderListSectionHeaderView.h"
#include "src/mail/ui/lists/F2MessageHeaderListPhoneViewController.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/mail/ui/lists/F2MessageTagControllerPhone.h"
#include "src/theme/F2MessageDialog/F2MessageDialogView.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/User/F2UserContext.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/app/F2MessageWidgets.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCellSwipeButton.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/Utility/KXKeyboard.h"
#include "src/transport/Communication/Requests/MSG9/Msg9Request.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf16.h"

using namespace platform::ui;

// Falls back to an empty list when there is no service or it yields no list. The empty list still
// carries the filter, which title and editing depend on. The filter is copied for the service and
// moved only in the fallback, after its last other use.
std::shared_ptr<F2MessageHeaderListViewController> F2MessageHeaderListViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, F2MessageFilter::Ptr filter) {
    const auto service = userContext ? userContext->messageService() : nullptr;
    auto list = service ? F2MessageLists::virtualListForFilter(*service, filter) : nullptr;
    if (!list) list = F2VirtualList::emptyListWithFilter(std::move(filter));
    return controllerWithUserContext(userContext, std::move(list));
}

// Chooses the pad or phone screen and then does the setup that needs a finished, shared object.
// The constructor could not do this, since no shared_ptr owns the screen while it runs.
std::shared_ptr<F2MessageHeaderListViewController> F2MessageHeaderListViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, F2VirtualList::Ptr list) {
    std::shared_ptr<F2MessageHeaderListViewController> screen;
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        screen = std::make_shared<F2MessageHeaderListPadViewController>(userContext, std::move(list));
    } else {
        screen = std::make_shared<F2MessageHeaderListPhoneViewController>(userContext, std::move(list));
    }
    // Paired with desubscribe(this) in the destructor.
    KXKeyboard::subscribe(std::static_pointer_cast<KXKeyboardEventCallbacks>(screen));
    const auto service = userContext ? userContext->messageService() : nullptr;
    const auto& filter = screen->list() ? screen->list()->filter() : nullptr;
    if (service && filter) {
        // The list can be added to the home screen and the banner as it stands.
        const auto data = F2MessageWidgets::widgetDataWithMainUser(*filter, service->mainUser());
        if (const auto item = screen->stackItem()) {
            item->setWidgetData(data);
            item->setBannerWidgetData(data);
        }
        if (const auto& metrics = service->metrics()) {
            metrics->logListConnected(service->transport() && service->transport()->isConnected());
            const auto folder = filter->folder();
            if (filter->personage() && folder && folder->mailboxId() == kF2TarvoMsgFolderIdAllIncoming)
                metrics->logEvent(kF2MetricsEventMessageSearchFromContact);
            if (filter->personage() && folder && folder->mailboxId() == kF2TarvoMsgFolderIdOutbox)
                metrics->logEvent(kF2MetricsEventMessageSearchToContact);
        }
    }
    return screen;
}

// Stores what can be had without a shared pointer to the screen. Observers that capture a weak
// reference to it wait for viewDidLoad().
F2MessageHeaderListViewController::F2MessageHeaderListViewController(const std::shared_ptr<F2UserContext>& userContext, F2VirtualList::Ptr list)
    : F2ViewController(userContext), list_(std::move(list)) {
    const auto service = userContext ? userContext->messageService() : nullptr;
    const auto& filter = list_ ? list_->filter() : nullptr;
    if (service) {
        messageNotifications_ = service->notifications();
        if (filter) folderCountObserver_ = F2MessageLists::folderCountObserver(*service, filter->owner());
    }
    // Set just for the user's own mailbox; a list of another owner's messages leaves it out.
    if (filter && userContext && filter->owner() == userContext->uuid()) setSettingsAppName(kF2AppNameMessage);
    // A filter that arrives with a search phrase makes this a search screen from the start. The
    // phrase may still have no keywords; viewDidLoad() then does not start the list, and
    // viewDidAppear() puts the cursor in the search bar.
    searchOnly_ = filter && filter->searchPhrase();
    searching_ = replaceWithOrPushSuggestedSearch_ = searchOnly_;
    if (service && filter) searchSuggestionProvider_ = F2MessageSearchSuggestionProvider::providerWithContactsTarvoQ(service->contactsTarvoQForOwner(filter->owner()));
    // The two buttons exist together or not at all. viewDidLoad() relies on this: it tests the
    // first and then wires both.
    if (filter && filter->supportsEdit()) {
        selectAllButton_ = BarButtonItem::create("Select All", BarButtonItemStyle::Done);
        deselectAllButton_ = BarButtonItem::create("Deselect All", BarButtonItemStyle::Done);
    }
    updateTitle();
}

F2MessageHeaderListViewController::~F2MessageHeaderListViewController() {
    KXKeyboard::desubscribe(this);
    stopObservingList();
    // The folder observers are added in viewDidLoad(), so a screen whose view was never loaded has
    // none to remove. The token's address identifies this screen's registrations.
    if (observingFolder_ && messageNotifications_) {
        messageNotifications_->removeFolderCountObserver(observerToken_.get());
        messageNotifications_->removeFolderUpdateObserver(observerToken_.get());
        messageNotifications_->removeFolderTripCountObserver(observerToken_.get());
    }
    if (messageNotifications_) messageNotifications_->removeMailboxLastFetchedObserver(observerToken_.get());
    auto& loop = platform::RunLoop::main();
    // The addresses of these fields are the keys under which perform() queues work. Cancelling
    // here leaves no entry behind under an address that another object may get later.
    for (const void* target : {static_cast<const void*>(&processTarget_), static_cast<const void*>(&windowTarget_),
                               static_cast<const void*>(&loadingTarget_), static_cast<const void*>(&quickSearchTarget_),
                               static_cast<const void*>(&suggestionTarget_)})
        loop.cancelPerforms(target);
    // The table may be kept alive by others for a while, so its links back to the screen are cut.
    if (tableView_) {
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
}

std::string F2MessageHeaderListViewController::description() const {
    return F2ViewController::description() + "[filter:" + (list_ && list_->filter() ? list_->filter()->description() : std::string("none")) + "]";
}

void F2MessageHeaderListViewController::setFolderCountObserver(std::shared_ptr<F2MessageFolderCountObserver> counts) {
    folderCountObserver_ = std::move(counts);
    updateTitle();
}

// --- Observation.

void F2MessageHeaderListViewController::startObservingList() {
    // Does nothing while the observations are active, so calling it twice does not register twice.
    // To change lists, stopObservingList() has to come first.
    if (!list_ || pendingUpdatesObservation_.isActive()) return;
    std::weak_ptr<F2MessageHeaderListViewController> weak = std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this());
    auto& keys = list_->keyValueObservable();
    // A change to false is reported as well, for instance once updates were fetched. The flag is
    // therefore read again, and work is scheduled just when something is pending.
    pendingUpdatesObservation_ = keys.observe("hasPendingUpdates", [weak](const platform::KeyValueChange&) {
        auto self = weak.lock();
        if (self && self->list_->hasPendingUpdates()) self->scheduleProcessUpdates();
    });
    windowObservation_ = keys.observe("hasPendingWindowChange", [weak](const platform::KeyValueChange&) {
        auto self = weak.lock();
        if (self && self->list_->hasPendingWindowChange()) self->scheduleAdjustWindow();
    });
    moreObservation_ = keys.observe("hasMoreAfterWindow", [weak](const platform::KeyValueChange&) {
        if (auto self = weak.lock()) self->scheduleUpdateLoadingCellState();
    });
    unreadObservation_ = keys.observe("mayHaveMoreUnreadThanOnDeviceCount", [weak](const platform::KeyValueChange&) {
        if (auto self = weak.lock()) self->updateTitle();
    });
}

// Has to run before list_ is replaced: the observations hang on the old list, and
// startObservingList() registers nothing while they are active.
void F2MessageHeaderListViewController::stopObservingList() {
    pendingUpdatesObservation_.reset();
    windowObservation_.reset();
    moreObservation_.reset();
    unreadObservation_.reset();
}

void F2MessageHeaderListViewController::folderNotification(const platform::Notification& notification) {
    // Concerns lists of exactly one folder, the case in which the title shows the folder's name.
    // Notifications for other folders are dropped by comparing id paths.
    const auto folder = list_ && list_->filter() && list_->filter()->folders().size() == 1 ? list_->filter()->folder() : nullptr;
    const auto& info = F2MessageNotificationInfo::from(notification);
    if (!folder || !info.folderIdPath || !(*info.folderIdPath == folder->idPath())) return;
    if (notification.name == kF2MessageFolderUpdateNotificationName) {
        // An update that leaves the name alone changes nothing shown here. A new name puts a copy
        // of the notified folder into the filter, from which updateTitle() reads it. Count
        // notifications skip this block and go straight to the title.
        if (!info.folder || info.folder->name() == folder->name()) return;
        list_->filter()->setFolder(std::make_shared<F2MessageFolder>(*info.folder));
    }
    updateTitle();
}

// --- Loading the view.

void F2MessageHeaderListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    tableView_ = F2MessageSearchTableView::create(view()->bounds());
    auto self = std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this());
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    tableView_->setAllowsMultipleSelectionDuringEditing(true);
    tableView_->setTableFooterView(View::create());
    view()->addSubview(tableView_);
    const auto& filter = list_ ? list_->filter() : nullptr;
    editToolbar_ = F2MessageEditToolbar::toolbar();
    editToolbar_->setShowStarButton(list_ && list_->filter() && list_->filter()->supportsStar());
    editToolbar_->setShowRetractButton(false);
    editToolbar_->setDelegate(std::static_pointer_cast<F2MessageEditToolbarDelegate>(self));
    if (selectAllButton_) {
        std::weak_ptr<F2MessageHeaderListViewController> weak = self;
        selectAllButton_->setAction([weak](BarButtonItem&) {
            if (auto s = weak.lock()) s->selectAll();
        });
        deselectAllButton_->setAction([weak](BarButtonItem&) {
            if (auto s = weak.lock()) s->deselectAll();
        });
    }
    // Comes before the background is set, as that colour is taken from searchBar_.
    initialiseSearchAndFilterViews();
    configureSearchAndFilterViewsAnimated(false);
    if (searching_) layoutViewsWillEnterSearch();
    // Without a search bar, no colour of its own: the table and what lies behind show through.
    const auto background = searchBar_ ? searchBar_->backgroundColor() : std::nullopt;
    view()->setBackgroundColor(background);
    if (statusBarBackdrop_) statusBarBackdrop_->setBackgroundColor(background);
    if (searchSuggestionProvider_) {
        std::weak_ptr<F2MessageHeaderListViewController> weak = self;
        suggestionObservation_ = searchSuggestionProvider_->keyValueObservable().observe("hasPendingUpdates", [weak](const platform::KeyValueChange&) {
            auto s = weak.lock();
            if (s && s->searchSuggestionProvider_->hasPendingUpdates()) s->scheduleUpdateSearchSuggestions();
        });
    }
    if (messageNotifications_ && !observingFolder_) {
        std::weak_ptr<F2MessageHeaderListViewController> weak = self;
        // One handler serves counts and folder updates; folderNotification() tells them apart by
        // the notification's name.
        auto handler = [weak](const platform::Notification& n) {
            if (auto s = weak.lock()) s->folderNotification(n);
        };
        messageNotifications_->addFolderCountObserver(observerToken_, handler);
        messageNotifications_->addFolderUpdateObserver(observerToken_, handler);
        messageNotifications_->addFolderTripCountObserver(observerToken_, [weak](const platform::Notification& n) {
            auto s = weak.lock();
            const auto folder = s && s->list_ && s->list_->filter() ? s->list_->filter()->folder() : nullptr;
            const auto& info = F2MessageNotificationInfo::from(n);
            // While the list is on screen its folder's trip count stays 0.
            if (!folder || !s->isViewLoaded() || !s->view()->window() || !info.folderIdPath || !(*info.folderIdPath == folder->idPath())) return;
            if (s->folderCountObserver_ && info.folderTripCount.value_or(0) != 0) s->folderCountObserver_->resetTripCountForFolderAtIdPath(folder->idPath());
        });
        // Tells the destructor that there are folder observers to remove, and keeps a second load
        // from adding them again.
        observingFolder_ = true;
    }
    // Observation begins before the list starts, so its first results are noticed. A search
    // without keywords has nothing to look for and is not started.
    startObservingList();
    const bool emptySearch = searchOnly_ && filter && filter->keywords().empty();
    if (list_ && !emptySearch) list_->startWithLimit(10);
    updateLoadingCellState();
    const auto context = userContext();
    const auto service = context ? context->messageService() : nullptr;
    if (service && filter && filter->folder()) lastFetched_ = service->lastFetchedForOwner(filter->owner(), filter->folder()->mailboxId());
    refreshControl_ = F2RefreshControl::create({0, -tableView_->contentInset().top, tableView_->frame().size.width, 0});
    refreshControl_->setRefreshMessage("Checking for messages...");
    {
        std::weak_ptr<F2MessageHeaderListViewController> weak = self;
        refreshControl_->addAction(ControlEvents::ValueChanged, [weak](Control&, const Event*) {
            if (auto s = weak.lock()) s->didBeginRefreshing();
        });
    }
    attachRefreshControl();
    updateRefreshMessage();
    scheduleRefreshMessageLoop();
    // The list shows when its mailbox was last fetched, not whether a fetch is running: the
    // mailbox-fetching notification would change nothing here, so the screen does not subscribe.
    if (messageNotifications_) {
        std::weak_ptr<F2MessageHeaderListViewController> weak = self;
        messageNotifications_->addMailboxLastFetchedObserver(observerToken_, [weak](const platform::Notification& n) {
            auto s = weak.lock();
            const auto& info = F2MessageNotificationInfo::from(n);
            // The mailbox's own address travels as the notification's folder address.
            if (!s || !s->list_ || !s->list_->filter() || !info.folderIdPath || !info.mailboxLastFetched) return;
            if (!s->list_->filter()->concernsMailboxAtIdPath(*info.folderIdPath)) return;
            // Takes a fetch time only if it is later than the known one: with 1000 stored, 990 and
            // 1000 are ignored and 1001 is shown. A late notification thus cannot turn the text
            // back.
            if (s->lastFetched_ && s->lastFetched_->secondsSince1970 >= info.mailboxLastFetched->secondsSince1970) return;
            KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s %s %s", s->description().c_str(), n.name.c_str(),
                        info.folderIdPath->description().c_str());
            s->lastFetched_ = info.mailboxLastFetched;
            s->updateRefreshMessage();
        });
    }
    updateTitle();
}

// --- Appearance and the keyboard.

void F2MessageHeaderListViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    const auto& filter = list_ ? list_->filter() : nullptr;
    const bool presented = presentingViewController() != nullptr;
    // No edit button on a screen that is presented over another or whose filter does not support
    // editing.
    navigationItem()->setRightBarButtonItem(filter && filter->supportsEdit() && !presented ? editButtonItem() : nullptr);
}

void F2MessageHeaderListViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    const auto& filter = list_ ? list_->filter() : nullptr;
    const auto folder = filter ? filter->folder() : nullptr;
    // Seeing the list resets its folder's trip count; the observer added in viewDidLoad() resets
    // counts that arrive while it stays on screen.
    if (folder && folderCountObserver_) folderCountObserver_->resetTripCountForFolderAtIdPath(folder->idPath());
    if (searching_ && filter && filter->keywords().empty() && searchBar_) searchBar_->becomeFirstResponder();
    // viewWillDisappear() takes the toolbar away, so it is brought back here if searching or bulk
    // editing is still on.
    showEditToolbar(searching_ || bulkEditing_, animated);
    const auto context = userContext();
    if (const auto service = context ? context->messageService() : nullptr; service && folder) service->clearEnvelope(*folder);
}

void F2MessageHeaderListViewController::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    showEditToolbar(false, animated);
}

void F2MessageHeaderListViewController::keyboardWillShow(const platform::Notification& notification) {
    if (!tableView_ || !isViewLoaded() || !view()->window()) return;
    const auto keyboard = view()->convertRectFrom(KXKeyboard::keyboardBoundsFromNotification(notification), nullptr);
    // The part of the view that the keyboard covers, measured from the view's lower edge. With a
    // height of 568 and the keyboard's top at 352 it is 216. A keyboard that lies below the view
    // would give a negative number, which is raised to 0.
    const double bottom = std::max(0.0, view()->bounds().size.height - keyboard.y());
    auto content = tableView_->contentInset();
    content.bottom = bottom;
    tableView_->setContentInset(content);
    auto indicators = tableView_->scrollIndicatorInsets();
    indicators.bottom = bottom;
    tableView_->setScrollIndicatorInsets(indicators);
}

void F2MessageHeaderListViewController::keyboardWillHide(const platform::Notification&) {
    if (!tableView_) return;
    // Back to the screen's own bottom: the editing toolbar's height while it lies over the rows
    // (search mode keeps it there), so the last row can still be scrolled above it.
    const double bottom = editToolbarCoversRows() ? editToolbar_->frame().size.height : 0;
    auto content = tableView_->contentInset();
    content.bottom = bottom;
    tableView_->setContentInset(content);
    auto indicators = tableView_->scrollIndicatorInsets();
    indicators.bottom = bottom;
    tableView_->setScrollIndicatorInsets(indicators);
}

// True just for the toolbar placed inside this view. When it slides over the app stack's toolbar
// its superview is another one, and the rows need no extra inset.
bool F2MessageHeaderListViewController::editToolbarCoversRows() {
    return editToolbar_ && isViewLoaded() && editToolbar_->superview() == view() && (searching_ || bulkEditing_);
}

// --- Pull to refresh.

void F2MessageHeaderListViewController::attachRefreshControl() {
    if (!refreshControl_ || !tableView_) return;
    // Adds or removes the control to match what the current list supports. It checks the present
    // superview first, so viewDidLoad() and setList() can both call it.
    if (list_ && list_->supportsRefresh()) {
        if (!refreshControl_->superview()) tableView_->addSubview(refreshControl_);
    } else if (refreshControl_->superview()) {
        refreshControl_->removeFromSuperview();
    }
}

void F2MessageHeaderListViewController::didBeginRefreshing() {
    if (!list_) return;
    std::weak_ptr<F2MessageHeaderListViewController> weak = std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this());
    // Weak, so that a running refresh does not keep a replaced list alive. It serves to recognise
    // the list when the answer comes.
    std::weak_ptr<F2VirtualList> refreshed = list_;
    list_->refreshWithCompletion([weak, refreshed](bool success) {
        // A list replaced meanwhile ended the pull already (setList); its late answer is not
        // about the rows shown now.
        auto s = weak.lock();
        if (s && refreshed.lock() == s->list_) s->didEndRefreshing(success);
    });
    refreshVisibleSentMessages();
}

void F2MessageHeaderListViewController::didEndRefreshing(bool success) {
    // Success counts as fetched now, without waiting for a notification. The flag makes the next
    // adjustWindow() skip holding the rows in place, so that newly fetched messages at the top are
    // not scrolled out of sight.
    if (success) {
        lastFetched_ = platform::Clock::now();
        updateRefreshMessage();
        moveToTopOnNextWindowChange_ = true;
    } else if (refreshControl_) {
        // Stays until the next updateRefreshMessage(), which the repeating timer calls within
        // seconds.
        refreshControl_->setDisplayMessage("Failed to refresh messages");
    }
    if (refreshControl_) refreshControl_->endRefreshing();
}

std::string F2MessageHeaderListViewController::refreshText() const {
    if (!lastFetched_) return "Recently updated";
    return "Last updated " + KXTimeAgo::create(*lastFetched_)->stringValue();
}

void F2MessageHeaderListViewController::updateRefreshMessage() {
    if (refreshControl_) refreshControl_->setDisplayMessage(refreshText());
}

void F2MessageHeaderListViewController::scheduleRefreshMessageLoop() {
    std::weak_ptr<F2MessageHeaderListViewController> weak = std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this());
    // The remainder is 0 to 6, so the delay is 9 to 15 seconds. The text says how long ago the
    // fetch was and grows old without any event, hence the repetition. The chain is started once,
    // in viewDidLoad(), and ends when the screen can no longer be locked.
    const double delay = 9 + static_cast<double>(platform::security::randomUInt32() % 7);
    platform::dispatch::Queue::main()->after(delay, [weak] {
        auto s = weak.lock();
        if (!s) return;
        s->updateRefreshMessage();
        s->scheduleRefreshMessageLoop();
    });
}

void F2MessageHeaderListViewController::refreshVisibleSentMessages() {
    const auto& filter = list_ ? list_->filter() : nullptr;
    // Concerns the OUTBOX folder alone. The visible rows are collected by index path and the
    // service is asked to refresh just those messages, so the cost depends on the screen and not
    // on the length of the list.
    if (!filter || !filter->folder() || filter->folder()->mailboxId() != "OUTBOX" || !tableView_) return;
    std::vector<F2MessageIndexPath> paths;
    for (const auto& path : tableView_->indexPathsForVisibleRows()) {
        if (path.section() != messageSection_) continue;
        if (const auto header = list_->headerForIndex(path.row())) paths.push_back(header->indexPath());
    }
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s refreshVisibleSentMessages %zu", description().c_str(), paths.size());
    const auto context = userContext();
    if (const auto service = context ? context->messageService() : nullptr; service && !paths.empty()) service->refreshMessagesAtIndexPaths(paths);
}

// --- Sections and rows.

void F2MessageHeaderListViewController::showSearchSuggestionSection() {
    if (searchSuggestionSection_ != kNotFound) return;
    // The new section takes number 0 and pushes the others down: messages at 0 and loading at 1
    // become 1 and 2, and the count goes from 2 to 3. The fields change before the table is told,
    // as the table asks the data source for the new numbers.
    searchSuggestionSection_ = 0;
    ++messageSection_;
    if (loadingSection_ != kNotFound) ++loadingSection_;
    ++numberOfSections_;
    if (tableView_) tableView_->insertSections({0}, TableViewRowAnimation::Fade);
}

void F2MessageHeaderListViewController::hideSearchSuggestionSection() {
    if (searchSuggestionSection_ == kNotFound) return;
    // Undoes the shift of showSearchSuggestionSection(). Section 0 can be deleted by number
    // because suggestions are put nowhere else.
    searchSuggestionSection_ = kNotFound;
    --messageSection_;
    if (loadingSection_ != kNotFound) --loadingSection_;
    --numberOfSections_;
    if (tableView_) tableView_->deleteSections({0}, TableViewRowAnimation::Fade);
}

void F2MessageHeaderListViewController::showLoadingSection() {
    if (loadingSection_ != kNotFound) return;
    // The loading section comes directly after the messages and is the last: with messages at 1 it
    // is 2, and the count is 3.
    loadingSection_ = messageSection_ + 1;
    numberOfSections_ = loadingSection_ + 1;
    if (tableView_) tableView_->insertSections({loadingSection_}, TableViewRowAnimation::Fade);
}

void F2MessageHeaderListViewController::hideLoadingSection() {
    if (loadingSection_ == kNotFound) return;
    // Kept in a local, since the field must already say kNotFound when the table asks again, while
    // the deletion needs the old number.
    const auto section = loadingSection_;
    loadingSection_ = kNotFound;
    numberOfSections_ = messageSection_ + 1;
    if (tableView_) tableView_->deleteSections({section}, TableViewRowAnimation::Fade);
}

std::size_t F2MessageHeaderListViewController::numberOfSections(TableView&) { return numberOfSections_; }

std::size_t F2MessageHeaderListViewController::numberOfRows(TableView&, std::size_t section) {
    // A hidden section has the number kNotFound, which matches no section the table asks for, so
    // no separate test for visibility is needed.
    if (section == searchSuggestionSection_) return searchSuggestionProvider_ ? searchSuggestionProvider_->suggestions().size() : 0;
    // Rows stand for the loaded window, not the whole mailbox: row i is index i of the list's
    // window.
    if (section == messageSection_) return list_ ? list_->windowLength() : 0;
    if (section == loadingSection_) return 1;
    return 0;
}

std::optional<double> F2MessageHeaderListViewController::heightForRow(TableView&, const IndexPath& indexPath) {
    if (indexPath.section() == messageSection_) return F2MessageHeaderListCell::kHeight;
    if (indexPath.section() == loadingSection_) return F2MessageHeaderListLoadingCell::kHeight;
    if (indexPath.section() == searchSuggestionSection_) return F2MessageHeaderListSearchSuggestionCell::kHeight;
    return 0.0;
}

bool F2MessageHeaderListViewController::canEdit(TableView&, const IndexPath& indexPath) {
    return indexPath.section() == messageSection_ && list_ && list_->filter() && list_->filter()->supportsEdit();
}

bool F2MessageHeaderListViewController::shouldIndentWhileEditing(TableView&, const IndexPath&) { return false; }

std::optional<double> F2MessageHeaderListViewController::heightForHeader(TableView&, std::size_t section) {
    return section == messageSection_ && messageSectionHeaderView_ ? messageSectionHeaderHeight_ : 0.0;
}

std::shared_ptr<View> F2MessageHeaderListViewController::viewForHeader(TableView&, std::size_t section) {
    return section == messageSection_ ? messageSectionHeaderView_ : nullptr;
}

std::shared_ptr<TableViewCell> F2MessageHeaderListViewController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    if (indexPath.section() == searchSuggestionSection_) {
        auto cell = std::dynamic_pointer_cast<F2MessageHeaderListSearchSuggestionCell>(
            tableView.dequeueReusableCell(F2MessageHeaderListSearchSuggestionCell::kReuseIdentifier));
        if (!cell) cell = F2MessageHeaderListSearchSuggestionCell::create();
        const auto& suggestions = searchSuggestionProvider_->suggestions();
        if (indexPath.row() < suggestions.size() && list_ && list_->filter())
            cell->setDisplayText(suggestions[indexPath.row()]->displayTextWithFilter(*list_->filter()));
        return cell;
    }
    if (indexPath.section() == loadingSection_) {
        auto cell = std::dynamic_pointer_cast<F2MessageHeaderListLoadingCell>(tableView.dequeueReusableCell(F2MessageHeaderListLoadingCell::kReuseIdentifier));
        if (!cell) cell = F2MessageHeaderListLoadingCell::create();
        cell->setState(loadingCellState_);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<F2MessageHeaderListCell>(tableView.dequeueReusableCell(F2MessageHeaderListCell::kReuseIdentifier));
    if (!cell) {
        cell = F2MessageHeaderListCell::create();
        // Needed just for a new cell; a reused one was made here and has its delegate.
        cell->setDelegate(std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this()));
    }
    const auto header = list_ ? list_->headerForIndex(indexPath.row()) : nullptr;
    if (!header) return cell;
    F2TableViewCell::SwipeButtons buttons;
    std::weak_ptr<F2MessageHeaderListViewController> weak = std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this());
    if (list_->filter() && list_->filter()->supportsEdit()) {
        auto remove = F2TableViewCellSwipeButton::swipeButtonWithType(0);
        remove->setParentCell(cell);
        // The closure keeps the header and not the row number, because rows may have moved by the
        // time the button is tapped.
        remove->selected = [weak, header](F2TableViewCellSwipeButton& button) {
            auto parent = button.parentCell();
            auto run = [weak, header] {
                if (auto self = weak.lock()) self->deleteMessages({header}, false);
            };
            if (parent) {
                // The deletion is handed over as the completion of closing the swipe, so the row
                // closes before it is removed. Without a parent cell there is nothing to close and
                // it runs at once.
                parent->setSwipeState(F2TableViewCell::kSwipeClosed, true, run);
            } else {
                run();
            }
        };
        buttons.push_back(remove);
    }
    if (hasMoreSwipeActionsForMessage(*header)) {
        auto more = F2TableViewCellSwipeButton::swipeButtonWithType(2);
        more->setTitle("MORE");
        more->setBackgroundColor(UIColorF2Theme::F2gray3());
        more->setParentCell(cell);
        more->selected = [weak, header](F2TableViewCellSwipeButton& button) {
            auto self = weak.lock();
            auto parent = std::dynamic_pointer_cast<F2MessageHeaderListCell>(button.parentCell());
            if (self && parent) self->showMoreOptionsForCell(*parent, header, std::static_pointer_cast<View>(button.shared_from_this()));
        };
        buttons.push_back(more);
    }
    // Set even when the vector is empty, otherwise a reused cell would keep the buttons of its
    // former row.
    cell->setRightSwipeButtonItems(std::move(buttons));
    const auto context = userContext();
    const auto coloring = F2MessageConverter::coloringForPersonage(header->personage(), context ? context->messageManager() : nullptr);
    cell->setupWithMessageHeader(header, coloring, list_->filter() && list_->filter()->folders().size() > 1);
    return cell;
}

void F2MessageHeaderListViewController::willDisplayCell(TableView&, TableViewCell& cell, const IndexPath& indexPath) {
    if (indexPath.section() != messageSection_ || !tableView_) return;
    if (auto message = dynamic_cast<F2MessageHeaderListCell*>(&cell)) {
        // Cells are reused, so the mark of the reader's row is set or cleared whenever a message
        // row comes on screen.
        const auto& selected = tableView_->indexPathForSelectedRowOutsideEditing();
        message->setSelectedOutsideEditing(selected && *selected == indexPath, false);
    }
}

void F2MessageHeaderListViewController::didEndDisplayingCell(TableView&, TableViewCell& cell, const IndexPath&) {
    // The cell may next serve another row and must not come back with its swipe open.
    if (auto themed = dynamic_cast<F2TableViewCell*>(&cell)) themed->clearSwipeState();
}

void F2MessageHeaderListViewController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    // While a row's swipe buttons are open, a tap just closes them and opens no message.
    if (F2TableViewCell::closeSwipeActions(tableView)) {
        tableView.deselectRow(indexPath, false);
        return;
    }
    if (indexPath.section() == searchSuggestionSection_) {
        tableView.deselectRow(indexPath, false);
        if (auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.cellForRow(indexPath))) cell->flashCell();
        selectSearchSuggestionAtIndex(indexPath.row());
        return;
    }
    if (indexPath.section() == loadingSection_) {
        tableView.deselectRow(indexPath, false);
        // The loading row reacts in one state, the offer to go on searching on the server. In its
        // other states a tap does nothing beyond being deselected.
        if (loadingCellState_ == F2MessageHeaderListLoadingCell::F2MessageHeaderListLoadingCellStateContinueSearchOnServer && list_) {
            if (auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.cellForRow(indexPath))) cell->flashCell();
            continueSearchOnServer();
        }
        return;
    }
    if (indexPath.section() != messageSection_) return;
    // In bulk editing the tap has changed the choice; the toolbar and the select buttons follow,
    // and no message opens.
    if (bulkEditing_) {
        updateUIForSelectedItems();
        return;
    }
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        if (auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.cellForRow(indexPath))) cell->flashCell();
        // Leaves the tapped row as the only selected one before the reader follows it.
        for (const auto& selected : tableView.indexPathsForSelectedRows()) {
            if (!(selected == indexPath)) tableView.deselectRow(selected, false);
        }
    }
    openMessageAtIndex(indexPath.row());
}

void F2MessageHeaderListViewController::setEditing(bool editing, bool animated) {
    // Edit tapped while a row's own swipe buttons are open: they close, and the person asked for
    // bulk editing, not for editing that one row.
    if (editing && !isEditing() && tableView_ && F2TableViewCell::closeSwipeActions(*tableView_)) swipeEditing_ = false;
    // There are two kinds of editing. willBeginEditing() sets swipeEditing_ before it calls this
    // method, which gives single-row editing; without that flag it is bulk editing with check
    // boxes and toolbar. Ending either one clears both flags.
    if (editing) {
        bulkEditing_ = !swipeEditing_;
    } else {
        swipeEditing_ = false;
        bulkEditing_ = false;
    }
    // The reader's row is put aside while editing and selected again afterwards.
    std::optional<IndexPath> restore;
    if (tableView_) {
        // On entering, the row comes from the normal selection; on leaving, from the place where
        // it was put aside.
        restore = editing ? tableView_->indexPathForSelectedRow() : tableView_->indexPathForSelectedRowOutsideEditing();
        tableView_->setAllowsSelectionDuringEditing(bulkEditing_);
        tableView_->setAllowsMultipleSelectionDuringEditing(bulkEditing_);
    }
    F2ViewController::setEditing(editing, animated);
    if (tableView_) {
        // Read before the table is switched. When the mode stays the same, the rows already chosen
        // must not be deselected.
        const bool changed = tableView_->isEditing() != editing;
        tableView_->setEditing(editing, animated);
        // Switching editing starts with no row selected: the reader's row is no bulk choice, and
        // the choices end with the editing.
        if (changed)
            for (const auto& path : tableView_->indexPathsForSelectedRows()) tableView_->deselectRow(path, false);
        if (editing) {
            tableView_->setIndexPathForSelectedRowOutsideEditing(restore);
        } else if (restore) {
            tableView_->setIndexPathForSelectedRowOutsideEditing(std::nullopt);
            // Messages may have gone while editing was on, so the remembered row is selected only
            // if it still exists.
            if (restore->section() < tableView_->numberOfSections() && restore->row() < tableView_->numberOfRows(restore->section()))
                tableView_->selectRow(*restore, false, TableViewScrollPosition::None);
        }
    }
    editButtonItem()->setTitle(editing ? "Cancel" : "Edit");
    // No searching while messages are being chosen: the bar is veiled until editing ends.
    if (searchBar_) searchBar_->setEnabled(!bulkEditing_);
    // In search mode the toolbar stays: it carries the search's own Edit button.
    showEditToolbar(searching_ || bulkEditing_, animated);
    // The flags were written directly in this method, without setSwipeEditing(), so the refresh
    // that the setter would have scheduled is asked for below, along with the buttons and the
    // loading row.
    updateUIForSelectedItems();
    scheduleUpdateLoadingCellState();
    scheduleProcessUpdates();
}

std::optional<TableViewCellEditingStyle> F2MessageHeaderListViewController::editingStyleForRow(TableView&, const IndexPath& indexPath) {
    // In bulk editing the row's own check box shows the choice: no delete control beside it.
    const bool editable = indexPath.section() == messageSection_ && list_ && list_->filter() && list_->filter()->supportsEdit();
    return editable && !bulkEditing_ ? TableViewCellEditingStyle::Delete : TableViewCellEditingStyle::None;
}

void F2MessageHeaderListViewController::willBeginEditing(TableView&, const IndexPath&) {
    // The flag goes first: setEditing() reads it and would otherwise start bulk editing.
    setSwipeEditing(true);
    setEditing(true, true);
}

void F2MessageHeaderListViewController::didEndEditing(TableView&, const std::optional<IndexPath>&) {
    if (isEditing()) setEditing(false, true);
}

void F2MessageHeaderListViewController::commitEditingStyle(TableView&, TableViewCellEditingStyle style, const IndexPath& indexPath) {
    if (style != TableViewCellEditingStyle::Delete || indexPath.section() != messageSection_ || !list_) return;
    const auto header = list_->headerForIndex(indexPath.row());
    // The edit mode that row's swipe started ends with its delete.
    const bool singleRow = isEditing() && !bulkEditing_;
    // The header was fetched before this call, which removes the row and shifts the indexes after
    // it.
    if (header) deleteMessages({header}, false);
    if (singleRow) setEditing(false, true);
}

std::optional<IndexPath> F2MessageHeaderListViewController::willSelect(TableView& tableView, const IndexPath& indexPath) {
    if (bulkEditing_ && indexPath.section() == messageSection_) {
        // The flash is feedback only; the path is returned unchanged, so the selection goes ahead.
        if (auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.cellForRow(indexPath))) cell->flashCell();
    }
    return indexPath;
}

std::optional<IndexPath> F2MessageHeaderListViewController::willDeselect(TableView& tableView, const IndexPath& indexPath) {
    if (auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.cellForRow(indexPath))) cell->flashCell();
    return indexPath;
}

void F2MessageHeaderListViewController::didDeselect(TableView&, const IndexPath&) {
    if (bulkEditing_) updateUIForSelectedItems();
}

std::vector<F2MessageHeader::Ptr> F2MessageHeaderListViewController::selectedMessages() const {
    // Collects the selected rows of the message section as an index set and lets the list turn
    // them into headers. Without a table or a list the result is empty, and callers treat that as
    // nothing chosen.
    F2IndexSet rows;
    if (tableView_) {
        for (const auto& path : tableView_->indexPathsForSelectedRows())
            if (path.section() == messageSection_) rows.insert(path.row());
    }
    return list_ ? list_->objectsAtIndexes(rows) : std::vector<F2MessageHeader::Ptr>{};
}

void F2MessageHeaderListViewController::updateUIForSelectedItems() {
    if (!bulkEditing_) {
        navigationItem()->setLeftBarButtonItem(nullptr);
        return;
    }
    const auto selected = selectedMessages();
    std::uint32_t starrable = 0;
    for (const auto& header : selected) {
        // Counts the chosen messages that a star would change: those in the INBOX without one. Of
        // five chosen with two already starred and one from another mailbox, two remain.
        if (header->mailboxId() == "INBOX" && !header->valueForFlag("STARRED")) ++starrable;
    }
    if (editToolbar_) editToolbar_->setNumberOfSelectedMessages(static_cast<std::uint32_t>(selected.size()), starrable);
    // Compares with the loaded window. With 10 rows loaded and 10 chosen the button offers to
    // deselect; with 9 it offers to select. An empty choice does not count as everything, even in
    // an empty list.
    const bool all = list_ && !selected.empty() && selected.size() == list_->windowLength();
    navigationItem()->setLeftBarButtonItem(all ? deselectAllButton_ : selectAllButton_);
}

void F2MessageHeaderListViewController::selectAll() {
    if (!tableView_ || !list_) return;
    // Reaches the rows of the loaded window; messages outside it are not chosen. Toolbar and
    // buttons are updated once after the loop instead of per row.
    for (std::size_t i = 0; i < list_->windowLength(); ++i)
        tableView_->selectRow(IndexPath::forRow(i, messageSection_), false, TableViewScrollPosition::None);
    updateUIForSelectedItems();
}

void F2MessageHeaderListViewController::deselectAll() {
    if (!tableView_ || !list_) return;
    for (std::size_t i = 0; i < list_->windowLength(); ++i) tableView_->deselectRow(IndexPath::forRow(i, messageSection_), false);
    updateUIForSelectedItems();
}

void F2MessageHeaderListViewController::showEditToolbar(bool show, bool animated) {
    if (!editToolbar_ || !isViewLoaded()) return;
    // Captured by the blocks below, so the toolbar can be removed even if the screen has gone
    // before the animation ends.
    auto toolbar = editToolbar_;
    const double duration = animated ? 0.25 : 0;
    const auto item = stackItem();
    const auto stackToolbar = item ? std::dynamic_pointer_cast<View>(item->toolbar()) : nullptr;
    std::weak_ptr<F2MessageHeaderListViewController> weak = std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this());
    // Hiding keeps the buttons it slides out with; the modes change once it is gone.
    const auto configureAndRemove = [weak, toolbar](bool) {
        if (auto self = weak.lock()) {
            toolbar->setEditMode(self->bulkEditing_);
            toolbar->setSearchMode(self->searching_);
        }
        toolbar->removeFromSuperview();
    };
    if (show) {
        toolbar->setEditMode(bulkEditing_);
        toolbar->setSearchMode(searching_);
    }
    if (stackToolbar) {
        // Over the app's own toolbar (compose, filter), sliding up from below it, so that nothing
        // else can be tapped there while messages are chosen; on the pad's split layout over the
        // master pane's toolbar. The rows end above that toolbar: no inset for it.
        f2SlideEditToolbarOverStackToolbar(toolbar, stackToolbar, *view(), show, duration, [configureAndRemove] { configureAndRemove(true); });
        return;
    }
    // A screen outside an app stack: over the bottom of its own view, so the rows get a bottom
    // inset of the toolbar's height while it shows.
    const auto bounds = view()->bounds();
    const double height = toolbar->frame().size.height;
    if (show) {
        // Placed just below the lower edge only when it is not showing yet, so a second call does
        // not make it slide in again. In a view 568 high a toolbar of 44 starts at 568 and ends at
        // 524.
        if (!toolbar->superview()) {
            toolbar->setFrame({0, bounds.size.height, bounds.size.width, height});
            toolbar->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
            view()->addSubview(toolbar);
        }
        View::animate(duration, 0, ViewAnimationOptions::CurveEaseOut, [toolbar, bounds, height] {
            Rect frame = toolbar->frame();
            frame.origin.y = bounds.size.height - height;
            toolbar->setFrame(frame);
        });
        if (tableView_) {
            auto inset = tableView_->contentInset();
            // The larger inset wins: with the keyboard at 216 and the toolbar at 44 it stays 216,
            // and the last rows remain reachable.
            inset.bottom = std::max(inset.bottom, height);
            tableView_->setContentInset(inset);
        }
    } else if (toolbar->superview()) {
        View::animate(duration, 0, ViewAnimationOptions::CurveEaseOut, [toolbar, bounds] {
            Rect frame = toolbar->frame();
            frame.origin.y = bounds.size.height;
            toolbar->setFrame(frame);
        }, configureAndRemove);
        if (tableView_) {
            auto inset = tableView_->contentInset();
            inset.bottom = 0;
            tableView_->setContentInset(inset);
        }
    }
}

void F2MessageHeaderListViewController::performActionOnSelectedMessages(
    const std::function<void(const std::vector<F2MessageHeader::Ptr>&)>& action, const std::string& alertName) {
    // The choice is fixed before the question is asked, and the same headers go to the action
    // after OK. With three messages the alert for "Delete" reads "Delete 3 messages?".
    const auto selected = selectedMessages();
    if (selected.empty()) return;
    auto alert = F2AlertView::create(alertName + " Confirmation", alertName + " " + std::to_string(selected.size()) + " " +
                                                                      (selected.size() < 2 ? "message" : "messages") + "?");
    auto self = std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this());
    alert->addButtonWithTitle("Cancel", [self] { self->setConfirmingBulkEdit(false); });
    // The handler holds the screen strongly next to the action. The toolbar methods capture a
    // plain this in their actions and depend on it.
    alert->addButtonWithTitle("OK", [self, action, selected] {
        self->setConfirmingBulkEdit(false);
        action(selected);
    });
    // Closes the gate before the alert shows, so scheduled updates do not move the rows behind the
    // question. Both buttons open it again.
    setConfirmingBulkEdit(true);
    alert->show();
}

void F2MessageHeaderListViewController::deleteMessages(const std::vector<F2MessageHeader::Ptr>& headers, bool reportSuspicious) {
    if (headers.empty()) return;
    const auto context = userContext();
    // The service gets the deletion, then the list is told to drop the messages. processUpdates()
    // is called directly and not scheduled: the rows are to go at once, even while a swipe or the
    // confirmation holds scheduled updates back.
    if (const auto service = context ? context->messageService() : nullptr) service->deleteMessages(headers, reportSuspicious);
    if (list_) list_->willRemoveMessages(headers);
    processUpdates();
}

void F2MessageHeaderListViewController::toolbarDidTapDelete(F2MessageEditToolbar&) {
    performActionOnSelectedMessages(
        [this](const std::vector<F2MessageHeader::Ptr>& headers) {
            deleteMessages(headers, false);
            setEditing(false, true);
        },
        "Delete");
}

void F2MessageHeaderListViewController::toolbarDidTapStar(F2MessageEditToolbar&) {
    // Unlike deleting and retracting, starring leaves editing on: the choices are cleared and the
    // person can pick further messages.
    performActionOnSelectedMessages(
        [this](const std::vector<F2MessageHeader::Ptr>& headers) {
            const auto context = userContext();
            if (const auto service = context ? context->messageService() : nullptr) service->updateMessages(headers, true, "STARRED");
            if (tableView_) {
                for (const auto& path : tableView_->indexPathsForSelectedRows()) tableView_->deselectRow(path, true);
            }
            updateUIForSelectedItems();
        },
        "Star");
}

void F2MessageHeaderListViewController::toolbarDidTapRetract(F2MessageEditToolbar&) {
    performActionOnSelectedMessages(
        [this](const std::vector<F2MessageHeader::Ptr>& headers) {
            const auto context = userContext();
            if (const auto service = context ? context->messageService() : nullptr) service->retractMessages(headers);
            setEditing(false, true);
        },
        "Retract");
}

void F2MessageHeaderListViewController::toolbarDidTapCancel(F2MessageEditToolbar&) { setEditing(false, true); }

void F2MessageHeaderListViewController::toolbarDidTapEdit(F2MessageEditToolbar&) { setEditing(true, true); }

bool F2MessageHeaderListViewController::hasMoreSwipeActionsForMessage(const F2MessageHeader& header) const {
    // Messages of local mailboxes get no MORE button.
    return !F2TarvoMsgFolderIds::isLocalMailbox(header.mailboxId());
}

void F2MessageHeaderListViewController::messageHeaderListCellWasLongPressed(F2MessageHeaderListCell& cell) {
    if (!cell.header()) return;
    showMoreOptionsForCell(cell, cell.header(), std::static_pointer_cast<View>(cell.shared_from_this()));
}

void F2MessageHeaderListViewController::showMoreOptionsForCell(F2MessageHeaderListCell& cell, const F2MessageHeader::Ptr& header,
                                                               const std::shared_ptr<View>& fromView) {
    const auto& filter = list_ ? list_->filter() : nullptr;
    if (!header || !filter) return;
    auto sheet = F2ActionSheet::create();
    std::weak_ptr<F2MessageHeaderListCell> weakCell = std::static_pointer_cast<F2MessageHeaderListCell>(cell.shared_from_this());
    // However the sheet is closed, the row's swipe buttons close with it.
    sheet->setDismissed([weakCell] {
        if (auto c = weakCell.lock()) c->setSwipeState(F2TableViewCell::kSwipeClosed, true);
    });
    auto self = std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this());
    const auto context = userContext();
    const auto service = context ? context->messageService() : nullptr;
    // On top of this list, so that Back returns to it (the mail app's list segue would rebuild the
    // stack from the accounts).
    const auto open = [self](const F2MessageFilter::Ptr& next) { self->pushFilter(next); };
    const auto metrics = service ? service->metrics() : nullptr;
    // The person offers a search only if its JSON is a non-empty object. The entry is also left
    // out when the list is already filtered by a person, as the similar-subject entry is when a
    // subject is set.
    const bool hasPerson = header->personage().json().isObject() && !header->personage().json().empty();
    if (hasPerson && !filter->personage()) {
        sheet->addButtonWithTitle(header->mailboxId() == "INBOX" ? "Messages from sender" : "Messsages to recipient", [open, filter, header, metrics] {
            // Works on a filter derived for the message's own mailbox, so the current list's
            // filter keeps its state.
            auto next = filter->filterForSameMailboxId(header->mailboxId());
            next->setPersonage(header->personage());
            if (metrics) metrics->logSamePersonFromView("list");
            open(next);
        });
    }
    if (!header->subject().empty() && !filter->similarSubject()) {
        sheet->addButtonWithTitle("Messages with similar subject", [open, filter, header, service, metrics] {
            if (metrics) metrics->logSimilarSubjectFromView("list");
            open(filter->filterForSimilarSubject(header->subject(), service ? service->foldersToSearchForOwner(filter->owner())
                                                                             : std::vector<F2MessageFolder::Ptr>{}));
        });
    }
    // Moving, labelling and reporting are offered for INBOX messages alone.
    if (header->mailboxId() == "INBOX") {
        sheet->addButtonWithTitle("Move", [self, header, metrics] {
            if (metrics) metrics->logMoveFromView("list");
            self->presentTagControllerForMessageHeader(header, F2MessageTagController::kTaggingModeMove);
        });
        sheet->addButtonWithTitle("Label", [self, header, metrics] {
            if (metrics) metrics->logLabelFromView("list");
            self->presentTagControllerForMessageHeader(header, F2MessageTagController::kTaggingModeLabel);
        });
        // The firm's own people may report mail from outside as suspicious.
        const auto& person = header->personage();
        // Needs both the one firm id and a sender from outside. A person with a nonzero uuid
        // counts as internal whatever the address says.
        if (context && context->firmId() == kReportingFirmId && isMessageFromInternet(person.uuid() != 0, person.email().value_or(""))) {
            sheet->addButtonWithTitle("Report Suspicious and Delete", [self, header] { self->deleteMessages({header}, true); });
        }
    }
    sheet->addCancelButtonWithTitle("Cancel");
    sheet->presentFromView(fromView ? fromView : view(), 3, true);
}

void F2MessageHeaderListViewController::presentTagControllerForMessageHeader(const F2MessageHeader::Ptr& header, int taggingMode) {
    if (!header) return;
    const auto context = userContext();
    auto picker = F2MessageTagControllerPhone::create(context, header, context ? context->messageService() : nullptr, taggingMode);
    picker->setDelegate(std::static_pointer_cast<F2MessageTagControllerDelegate>(
        std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this())));
    picker->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    presentViewController(picker, true);
}

void F2MessageHeaderListViewController::messageDidMoveToFolders(const std::vector<std::string>& folderNames) {
    if (folderNames.empty()) return;
    // Names the first folder even if several are passed.
    displayMessage("Message has been moved to '" + folderNames.front() + "'");
}

void F2MessageHeaderListViewController::messageWasLabelledWithLabels(const std::optional<std::vector<std::string>>& labelNames) {
    // No value for the labels means that the message was deleted, which gets a text of its own.
    displayMessage(labelNames ? labelledMessageText(*labelNames) : std::string("Message has been deleted"));
}

void F2MessageHeaderListViewController::displayMessage(const std::string& message, unsigned duration) {
    if (!isViewLoaded()) return;
    auto over = view();
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        // On the pad the message appears over the master pane if that is visible, otherwise over
        // this screen's view.
        const auto split = F2SplitViewController::f2SplitViewController(std::static_pointer_cast<ViewController>(shared_from_this()));
        if (split && split->masterViewController() && split->masterViewControllerIsVisible()) over = split->masterViewController()->view();
    }
    F2MessageDialogView::displayMessage(message, duration, over);
}

bool F2MessageHeaderListViewController::isMessageFromInternet(bool isInternal, const std::string& email) {
    // A missing address says nothing about its origin and is not taken for outside mail.
    if (isInternal || email.empty()) return false;
    // The at sign is part of the comparison: with the domain corp.test, an address at mycorp.test
    // is still outside. Both sides are lower-cased, so spelling in capitals makes no difference.
    const std::string domain = "@" + platform::text::toLower(Msg9Request::internalEmailDomain());
    const std::string address = platform::text::toLower(email);
    // The length is tested first; for an address shorter than the domain the subtraction would
    // wrap around.
    return address.size() < domain.size() || address.compare(address.size() - domain.size(), domain.size(), domain) != 0;
}

std::string F2MessageHeaderListViewController::labelledMessageText(const std::vector<std::string>& labels) {
    std::string taken, suffix;
    std::size_t length = 0;
    for (const auto& label : labels) {
        const std::string quoted = "'" + label + "'";
        // The limit counts characters as a person reads them, not bytes: "Zürich" is six.
        const std::size_t characters = platform::text::utf16Length(quoted);
        // The quotes count, the separators do not. Three labels of 20 characters are 22 each when
        // quoted: 22 and 44 fit, 66 exceeds 50, so the text names two and ends in " + others".
        if (length + characters > 50) {
            suffix = " + others";
            break;
        }
        length += characters;
        taken += (taken.empty() ? "" : ", ") + quoted;
    }
    return "Message has been labelled as " + taken + suffix;
}

std::vector<IndexPath> F2MessageHeaderListViewController::messageRows(const F2IndexSet& indexes) const {
    std::vector<IndexPath> out;
    out.reserve(indexes.size());
    // Uses the section number of this moment, so the paths must be passed on before a section is
    // inserted or removed above the messages.
    for (const auto i : indexes) out.push_back(IndexPath::forRow(i, messageSection_));
    return out;
}

// --- Gates.

bool F2MessageHeaderListViewController::gateAllows(const char* operation) const {
    // One set flag is enough to close the gate. The first in this order is logged, though others
    // may be set too.
    const char* reason = scrolling_ ? "scrolling" : swipeEditing_ ? "swipeEditing" : confirmingBulkEdit_ ? "confirmingBulkEdit" : nullptr;
    if (!reason) return true;
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s %s %s", description().c_str(), operation, reason);
    return false;
}

bool F2MessageHeaderListViewController::shouldProcessUpdates() const { return gateAllows("shouldProcessUpdates"); }

bool F2MessageHeaderListViewController::shouldAdjustWindow() const { return gateAllows("shouldAdjustWindow"); }

void F2MessageHeaderListViewController::setScrolling(bool value) {
    if (scrolling_ == value) return;
    scrolling_ = value;
    // Scheduled for both directions. On true, scheduleProcessUpdates() cancels what is queued and
    // the gate refuses anything new; on false it queues the work that was held back. The other two
    // setters work the same way.
    scheduleProcessUpdates();
}

void F2MessageHeaderListViewController::setSwipeEditing(bool value) {
    if (swipeEditing_ == value) return;
    swipeEditing_ = value;
    scheduleProcessUpdates();
}

void F2MessageHeaderListViewController::setConfirmingBulkEdit(bool value) {
    if (confirmingBulkEdit_ == value) return;
    confirmingBulkEdit_ = value;
    scheduleProcessUpdates();
}

void F2MessageHeaderListViewController::perform(char& target, void (F2MessageHeaderListViewController::*operation)()) {
    auto& loop = platform::RunLoop::main();
    // The address of target is the key; its value is not used. Cancelling before queueing merges a
    // burst: five calls within kDelay lead to one run, kDelay after the last.
    loop.cancelPerforms(&target);
    std::weak_ptr<F2MessageHeaderListViewController> weak = std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this());
    loop.performAfter(kDelay, [weak, operation] {
        if (auto self = weak.lock()) ((*self).*operation)();
    }, &target);
}

// --- Updates.

void F2MessageHeaderListViewController::scheduleProcessUpdates() {
    // Cancels before asking the gate, so work queued earlier does not run after scrolling has
    // begun.
    platform::RunLoop::main().cancelPerforms(&processTarget_);
    if (shouldProcessUpdates()) perform(processTarget_, &F2MessageHeaderListViewController::processUpdates);
}

void F2MessageHeaderListViewController::processUpdates() {
    if (!list_ || !tableView_) return;
    // From here on the list has its new contents while the table still shows the old rows, so the
    // batch below must follow without a detour. No updates means that the window alone may need
    // adjusting, and that path does respect the gate.
    const auto updates = list_->processUpdates();
    if (!updates) {
        if (shouldAdjustWindow()) adjustWindow();
        return;
    }
    std::weak_ptr<F2MessageHeaderListViewController> weak = std::static_pointer_cast<F2MessageHeaderListViewController>(shared_from_this());
    Transaction::begin();
    Transaction::setCompletionBlock([weak] {
        if (auto self = weak.lock()) self->scheduleAdjustWindow();
    });
    // The three changes form one batch, because the row counts between them would not match
    // windowLength().
    tableView_->beginUpdates();
    tableView_->reloadRows(messageRows(updates->indexSetToReload), TableViewRowAnimation::Automatic);
    tableView_->deleteRows(messageRows(updates->indexSetToDelete), TableViewRowAnimation::Middle);
    tableView_->insertRows(messageRows(updates->indexSetToInsert), TableViewRowAnimation::Automatic);
    tableView_->endUpdates();
    if (updates->offset != 0) {
        Point offset = tableView_->contentOffset();
        // Moves the contents by whole rows: an offset of 2 lowers y by two row heights, an offset
        // of -2 raises it by the same.
        offset.y -= updates->offset * F2MessageHeaderListCell::kHeight;
        tableView_->setContentOffset(offset, true);
    }
    updateUIForSelectedItems();
    // The reader and a waiting segue target come after the batch, when table and list agree again
    // and an index means the same row in both.
    if (const auto selection = messageSelection()) selection->listDidChangeUpdateWithOptions(0);
    evaluateSegueTarget();
    Transaction::commit();
    updateRefreshMessage();
}

// --- The window.

void F2MessageHeaderListViewController::scheduleAdjustWindow() {
    // As with the updates, queued work is cancelled even when the gate then refuses. Closing a
    // gate calls scheduleProcessUpdates(), and processUpdates() ends in a window adjustment
    // itself.
    platform::RunLoop::main().cancelPerforms(&windowTarget_);
    if (shouldAdjustWindow()) {
        perform(windowTarget_, &F2MessageHeaderListViewController::adjustWindow);
    } else {
        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s should not adjust window now", description().c_str());
    }
}

void F2MessageHeaderListViewController::adjustWindow() {
    if (!list_ || !tableView_) return;
    // Gathers the rows in use: the visible ones, the reader's message and, in bulk editing, the
    // chosen ones. The list gets them as the items to fit its window to.
    F2IndexSet visible;
    std::optional<std::size_t> firstVisible;
    for (const auto& path : tableView_->indexPathsForVisibleRows()) {
        if (path.section() != messageSection_) continue;
        visible.insert(path.row());
        if (!firstVisible || path.row() < *firstVisible) firstVisible = path.row();
    }
    if (const auto selection = messageSelection()) {
        if (const auto index = selection->indexForSelectedMessage(); index != F2MessageSelectionProtocol::kNotFound) visible.insert(index);
    }
    if (bulkEditing_) {
        for (const auto& path : tableView_->indexPathsForSelectedRows())
            if (path.section() == messageSection_) visible.insert(path.row());
    }
    // The header has to be fetched before the window changes, as the same index may stand for
    // another message afterwards.
    const auto anchor = firstVisible ? list_->headerForIndex(*firstVisible) : nullptr;
    const auto changes = list_->adjustWindowForVisibleItems(visible);
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s adjustWindow changes:%s", description().c_str(),
                changes ? changes->description().c_str() : "(null)");
    if (changes) {
        bool shifted = false;
        const bool enabled = View::areAnimationsEnabled();
        View::setAnimationsEnabled(false);
        tableView_->beginUpdates();
        tableView_->deleteRows(messageRows(changes->indexSetToShrink), TableViewRowAnimation::None);
        tableView_->insertRows(messageRows(changes->indexSetToExpand), TableViewRowAnimation::None);
        tableView_->endUpdates();
        // Rows are held in place only for a change around the current position. A jump to either
        // end, or a request to go to the top, is meant to move them.
        if (!changes->movedToTop && !changes->movedToBottom && anchor && !moveToTopOnNextWindowChange_) {
            const auto now = list_->indexForMessageIndexPath(anchor->indexPath());
            if (now != kNotFound && now != *firstVisible) {
                // The rows the user looked at stay where they were.
                Point offset = tableView_->contentOffset();
                // If the first visible message was row 3 and is now row 13, the offset grows by 10
                // row heights and the same message stays at the top. The casts come before the
                // subtraction, since unsigned numbers would wrap when the row has moved up.
                offset.y += (static_cast<double>(now) - static_cast<double>(*firstVisible)) * F2MessageHeaderListCell::kHeight;
                tableView_->setContentOffset(offset, false);
                shifted = true;
            }
        }
        View::setAnimationsEnabled(enabled);
        // The length is tested because length - 1 would wrap in an empty window. A suggested row
        // is likewise used only if it lies inside the window.
        if (changes->movedToBottom && list_->windowLength() > 0) {
            tableView_->scrollToRow(IndexPath::forRow(list_->windowLength() - 1, messageSection_), TableViewScrollPosition::Bottom, false);
        } else if (changes->indexForSuggestedFirstVisibleItem != F2VirtualListWindowChanges::kNotFound &&
                   changes->indexForSuggestedFirstVisibleItem < list_->windowLength()) {
            tableView_->scrollToRow(IndexPath::forRow(changes->indexForSuggestedFirstVisibleItem, messageSection_), TableViewScrollPosition::Top,
                                    false);
        }
        if (!shifted) {
            // Rows that came and went in place are faded in rather than popped.
            auto fade = Transition::create(Transition::kFade);
            fade->setDuration(0.3);
            tableView_->layer()->addAnimation(fade, "fade");
            refreshVisibleSentMessages();
        }
        {
            std::weak_ptr<F2MessageSearchTableView> table = tableView_;
            platform::dispatch::Queue::main()->after(0.1, [table] {
                if (auto t = table.lock()) t->flashScrollIndicators();
            });
        }
        // A coupled reader is told that its index may have moved. Without one, this is the moment
        // when a message still open in the reader may have come back into the list.
        if (const auto selection = messageSelection()) {
            selection->listDidChangeUpdateWithOptions(changes->movedToTop ? F2MessageSelectionProtocol::kListMovedToTop : 0);
        } else {
            reconnectMessageSelectionIfVisible();
        }
        evaluateSegueTarget();
    }
    // Reset even when the window did not change, so the request holds for one adjustment and does
    // not surprise a later one.
    moveToTopOnNextWindowChange_ = false;
}

// --- The loading row.

void F2MessageHeaderListViewController::scheduleUpdateLoadingCellState() {
    // Delayed, so several changes of the list in quick succession lead to one change of the
    // loading row.
    perform(loadingTarget_, &F2MessageHeaderListViewController::updateLoadingCellState);
}

void F2MessageHeaderListViewController::updateLoadingCellState() {
    const auto& filter = list_ ? list_->filter() : nullptr;
    // State 0 means no loading row: no filter, a search without keywords, or nothing more to load.
    // Search mode 1 offers the server search whether or not more rows wait. Otherwise waiting rows
    // show as searching in mode 2 and as loading in the remaining modes. A filter implies a list,
    // so list_ needs no test in the later branches.
    unsigned state = 0;
    if (!filter) {
        state = 0;
    } else if (searchOnly_ && filter->keywords().empty()) {
        state = 0;
    } else if (filter->searchMode() == 1) {
        state = F2MessageHeaderListLoadingCell::F2MessageHeaderListLoadingCellStateContinueSearchOnServer;
    } else if (list_->hasMoreAfterWindow()) {
        state = filter->searchMode() == 2 ? F2MessageHeaderListLoadingCell::F2MessageHeaderListLoadingCellStateSearching
                                          : F2MessageHeaderListLoadingCell::F2MessageHeaderListLoadingCellStateLoading;
    }
    setLoadingCellState(state);
}

void F2MessageHeaderListViewController::setLoadingCellState(unsigned state) {
    if (state == loadingCellState_) return;
    const unsigned before = loadingCellState_;
    // Stored before the table is touched, because cellForRow() reads it for the row being shown.
    // Coming from 0 inserts the section, going to 0 deletes it, and a change between two other
    // states reloads it.
    loadingCellState_ = state;
    if (before == 0) {
        showLoadingSection();
    } else if (state == 0) {
        hideLoadingSection();
    } else if (tableView_ && loadingSection_ != kNotFound) {
        tableView_->reloadSections({loadingSection_}, TableViewRowAnimation::Fade);
    }
}

// --- Title.

void F2MessageHeaderListViewController::updateTitle() {
    const auto& filter = list_ ? list_->filter() : nullptr;
    // Without exactly one folder there is no single name to show.
    if (!filter || filter->folders().size() != 1) {
        setTitle("Messages");
        return;
    }
    const auto folder = filter->folder();
    std::string title = folder->name();
    if (folder->mailboxId() == "INBOX") {
        const auto count = folderCountObserver_ ? folderCountObserver_->countForFolderAtIdPath(folder->idPath()) : 0;
        // True if unread messages may exist beyond those counted on the device. For a folder named
        // Inbox the title is "Inbox (12)" or "Inbox (12+)" with a count of 12, and "Inbox (+)" or
        // plain "Inbox" with a count of 0.
        const bool more = list_->mayHaveMoreUnreadThanOnDeviceCount();
        if (count) {
            title += " (" + std::to_string(count) + (more ? "+" : "") + ")";
        } else if (more) {
            title += " (+)";
        }
    }
    setTitle(title);
}

// --- Replacing the list.

void F2MessageHeaderListViewController::setList(F2VirtualList::Ptr list) {
    if (list == list_) return;
    // The old rows are listed before list_ changes, as the table needs them for the deletion and
    // the old window cannot be asked afterwards.
    std::vector<IndexPath> rows;
    if (list_) rows = messageRows([&] {
        F2IndexSet all;
        for (std::size_t i = 0; i < list_->windowLength(); ++i) all.insert(i);
        return all;
    }());
    // The observations are taken off the old list before the swap and set on the new one right
    // after it, so no change of the new list is missed.
    stopObservingList();
    list_ = std::move(list);
    startObservingList();
    // A pull in progress belonged to the old list: its answer will not come (or not for these
    // rows), so the control must not keep spinning over the new one.
    if (refreshControl_ && refreshControl_->isRefreshing()) refreshControl_->endRefreshing();
    const auto context = userContext();
    const auto service = context ? context->messageService() : nullptr;
    const auto& filter = list_ ? list_->filter() : nullptr;
    if (service && filter && filter->folder()) lastFetched_ = service->lastFetchedForOwner(filter->owner(), filter->folder()->mailboxId());
    // A wish to go to the top belonged to the old list.
    moveToTopOnNextWindowChange_ = false;
    attachRefreshControl();
    if (service && filter) {
        const auto data = F2MessageWidgets::widgetDataWithMainUser(*filter, service->mainUser());
        if (const auto item = stackItem()) {
            item->setWidgetData(data);
            item->setBannerWidgetData(data);
        }
    }
    // A list handed over already loaded shows its window at once.
    std::vector<IndexPath> added;
    for (std::size_t i = 0; list_ && i < list_->windowLength(); ++i) added.push_back(IndexPath::forRow(i, messageSection_));
    if (tableView_ && (!rows.empty() || !added.empty())) {
        // Old rows out and new rows in as one batch: the data source already answers for the new
        // list, so a deletion on its own would leave the counts apart.
        View::performWithoutAnimation([&] {
            tableView_->beginUpdates();
            tableView_->deleteRows(rows, TableViewRowAnimation::None);
            tableView_->insertRows(added, TableViewRowAnimation::None);
            tableView_->endUpdates();
        });
    }
    // The reader stays on its message when the new list holds it; otherwise the coupling ends.
    // Only now that the table shows the new rows: a selection made on the old rows would go with
    // them. The row is selected here too, as the reader tells nothing when its message stays.
    if (const auto selection = messageSelection(); selection && selection->list() != list_) {
        const auto header = selection->messageHeader();
        if (header && list_ && list_->indexForMessageIndexPath(header->indexPath()) != kNotFound) {
            // This triggers selectionListDidChange(), which finds the reader's list equal to list_
            // and keeps the coupling.
            selection->setList(list_);
            selectedMessageDidChange();
        } else {
            setMessageSelection(nullptr);
        }
    }
    scheduleUpdateLoadingCellState();
    updateTitle();
}

// --- The filter bar.

void F2MessageHeaderListViewController::didTapFilterControlView(F2MessageFilterControlView& view) {
    const auto& filter = list_ ? list_->filter() : nullptr;
    if (!filter) return;
    const int value = view.currentFilter();
    // Tapping the current filter again just refreshes the buttons. Filter 3, the one logged as
    // unread, is the exception: its list is built anew on a repeated tap.
    if (value != 3 && value == filter->messageListFilter()) {
        updateUIForSelectedItems();
        return;
    }
    // A copy, because the current list still uses the old filter, and the comparison above depends
    // on its value.
    auto changed = filter->copy();
    changed->setMessageListFilter(value);
    const auto context = userContext();
    const auto service = context ? context->messageService() : nullptr;
    auto list = service ? F2MessageLists::virtualListForFilter(*service, changed) : F2VirtualList::emptyListWithFilter(changed);
    if (!list) return;
    // The list becomes the screen's before it starts, so the observers are in place when its first
    // results come in.
    setList(list);
    list->startWithLimit(10);
    if (service && service->metrics()) {
        static const char* const kEvents[] = {nullptr, "MSG_FILTER_STARRED", nullptr, "MSG_FILTER_UNREAD", "MSG_FILTER_ATTACHMENT"};
        // Filters 0 and 2 have no event name, and a value outside 1 to 4 must not reach the array.
        if (value > 0 && value < 5 && kEvents[value]) service->metrics()->logEvent(kEvents[value]);
    }
    updateUIForSelectedItems();
}

// --- Gestures.

void F2MessageHeaderListViewController::willBeginDragging(ScrollView&) {
    setScrolling(true);
    if (searchBar_) searchBar_->resignFirstResponder();
}

void F2MessageHeaderListViewController::didEndDragging(ScrollView&, bool willDecelerate) {
    // If the table goes on gliding, scrolling has not ended; didEndDecelerating() clears the flag
    // then.
    if (!willDecelerate) setScrolling(false);
}

void F2MessageHeaderListViewController::didEndDecelerating(ScrollView&) {
    setScrolling(false);
    // With the rows at rest, the sent messages now visible are worth refreshing.
    refreshVisibleSentMessages();
}

bool F2MessageHeaderListViewController::shouldScrollToTop(ScrollView&) {
    // Closes the gate for the ride to the top; didScrollToTop() opens it and so schedules the
    // updates held back.
    setScrolling(true);
    if (list_ && list_->hasMoreBeforeWindow()) {
        // If the window does not begin at the first message, it is moved there, and the flag keeps
        // adjustWindow() from scrolling back to the rows seen before.
        moveToTopOnNextWindowChange_ = true;
        list_->moveWindowToTop();
    }
    return true;
}

void F2MessageHeaderListViewController::didScrollToTop(ScrollView&) { setScrolling(false); }

std::optional<bool> F2MessageHeaderListViewController::tableViewCellWillStartSwiping(F2TableViewCell&) {
    // Holds scheduled updates back while the row's buttons are open, so the row does not move
    // under the finger. tableViewCellDidCloseSwipeItems() lets them run again.
    setSwipeEditing(true);
    return true;
}

void F2MessageHeaderListViewController::tableViewCellDidCloseSwipeItems(F2TableViewCell&) { setSwipeEditing(false); }

void F2MessageHeaderListViewController::messageHeaderListCellDidSetStarredStatus(F2MessageHeaderListCell& cell, bool starred) {
    const auto context = userContext();
    const auto service = context ? context->messageService() : nullptr;
    // The cell may have no header, in which case there is no message to update.
    if (service && cell.header()) service->updateMessages({cell.header()}, starred, "STARRED");
    if (service && service->metrics()) service->metrics()->logStarFromView("cell");
}

/*
 * Runs the chat list screen, whose views follow the sign-in tracker's state. start() observes the
 * tracker, the session's unread count and some notifications; viewDidLoad() builds the views and
 * sets them for the state at that moment, and later state changes go through
 * trackerStateDidChange() to setupViewsForCurrentState(). The chat list controller exists while
 * signed in and is dropped on sign-out, so the methods check it before use. The pad shows rooms
 * beside the list in the detail context, while the phone has a sign-in area and returns to the
 * menu.
 */
#include "src/chat/ui/F2ZQChatLandingViewController.h"

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "src/chat/app/F2ChatListModel.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/core/session/IZQNotifier.h"
#include "src/chat/ui/F2ChatListController.h"
#include "src/chat/ui/F2ChatRoomLauncherViewController.h"
#include "src/chat/ui/F2ZQApp.h"
#include "src/chat/ui/F2ZQChatListWidget.h"
#include "src/chat/ui/F2ZQEmptyChatRoomViewController.h"
#include "src/chat/ui/F2ZQSegueFactory.h"
#include "src/chat/ui/F2ZQSignInController.h"
#include "src/chat/ui/F2ZQSignInTracker.h"
#include "src/chat/ui/F2ZQSignInView.h"
#include "src/chat/ui/F2ZQUI.h"
#include "src/contacts/F2ContactListBlockFilter.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/uihelpers/Layout/F2StackItemNavigationController.h"
#include "src/chat/ui/F2ZQStatus.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextZQStuff.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {


constexpr double kSectionHeaderHeight = 30;

// The frames are laid out for a width of 320: the label starts at 10 and is 300 wide, leaving 10
// on the right. As both views have a flexible width, those margins stay at 10 when the table is
// wider.
std::shared_ptr<View> sectionHeader(const std::string& title) {
    auto header = View::create(Rect{0, 0, 320, kSectionHeaderHeight});
    header->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    header->setBackgroundColor(UIColorF2Theme::F2black());
    auto label = Label::create(title);
    label->setFrame(Rect{10, 0, 300, kSectionHeaderHeight});
    label->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    label->setTextColor(UIColorF2Theme::F2amber());
    // Without the font the label keeps its default one; the header is still made.
    if (auto font = UIFontF2Theme::F2avenirHeavy(13)) label->setFont(*font);
    header->addSubview(label);
    return header;
}

}  // namespace

std::shared_ptr<F2ZQChatLandingViewController> F2ZQChatLandingViewController::initWithZQSignInTracker(
    const std::shared_ptr<F2ZQSignInTracker>& tracker, std::optional<std::string> acceptDeclineChat,
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2ZQSegueFactory>& segueFactory) {
    auto landing = std::make_shared<F2ZQChatLandingViewController>(tracker, std::move(acceptDeclineChat), userContext, segueFactory);
    // Kept out of the constructor because start() needs a shared pointer to this object, and none
    // exists until make_shared has returned. Code that constructs the controller directly has to
    // call start() itself, or the buttons and observations are missing.
    landing->start();
    return landing;
}

std::shared_ptr<F2ZQChatLandingViewController> F2ZQChatLandingViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    // A null context gives a screen with neither tracker nor session, which is then shown as
    // signed out.
    return initWithZQSignInTracker(userContext ? userContext->zqSignInTracker() : nullptr, std::nullopt, userContext,
                                   userContext ? userContext->zqSegueFactory() : nullptr);
}

F2ZQChatLandingViewController::F2ZQChatLandingViewController(const std::shared_ptr<F2ZQSignInTracker>& tracker,
                                                             std::optional<std::string> acceptDeclineChat,
                                                             const std::shared_ptr<F2UserContext>& userContext,
                                                             const std::shared_ptr<F2ZQSegueFactory>& segueFactory)
    : F2ViewController(userContext),
      session_(tracker ? tracker->session() : nullptr),
      signInTracker_(tracker),
      zqSegueFactory_(segueFactory),
      acceptDeclineChat_(std::move(acceptDeclineChat)) {
    setSettingsAppName(kF2AppNameZQ);
    setHidesRefreshButton(true);
}

void F2ZQChatLandingViewController::start() {
    // The handlers below capture this weak pointer. The controller holds the buttons and
    // observations that hold the handlers, so a strong capture would make a cycle and the
    // controller would never be freed.
    std::weak_ptr<F2ZQChatLandingViewController> weak = std::static_pointer_cast<F2ZQChatLandingViewController>(F2ZQUI::controller(*this));
    signOutButton_ = F2ActionItemF2Toolbar::signoutZqItemTarget(weak, [weak](Control& sender, const Event*) {
        if (auto self = weak.lock()) self->signOut(std::static_pointer_cast<View>(sender.shared_from_this()));
    });
    clearButton_ = F2ActionItemF2Toolbar::clearAlertsItemTarget(weak, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->clearUnreadCounts();
    });
    if (auto item = stackItem()) {
        // The add-widget screen reads the shown screen's item: from here it adds "Open Chats".
        item->setWidgetData(F2ZQChatListWidget::chatListWidgetData());
        item->setToolbarItems(F2AppStackItem::BarItems{BarButtonItem::createWithCustomView(clearButton_),
                                                       BarButtonItem::createWithCustomView(signOutButton_)});
    }
    // Both are acted on with the screen's views: a change reported on another thread waits for the
    // main thread (at once when already there).
    if (session_) {
        unreadObservation_ = session_->keyValueObservable().observe("roomsWithUnreadMessagesCount", [weak](const platform::KeyValueChange& change) {
            const auto count = change.newValue.intValue(0);
            // Capturing `weak` by reference works because sync() does not return until the block
            // has run. An asynchronous hop would need a copy. The count is read from the change
            // beforehand, so the block uses the value that was reported.
            platform::dispatch::Queue::main()->sync([&weak, count] {
                auto self = weak.lock();
                if (!self) return;
                self->updateBackButton();
                // Enabled only with something to clear: clearing drops the count to 0, and that
                // change must not switch the button back on.
                if (self->clearButton_) self->clearButton_->setEnabled(count > 0);
            });
        });
    }
    if (signInTracker_) {
        stateObservation_ = signInTracker_->keyValueObservable().observe("currentState", [weak](const platform::KeyValueChange& change) {
            const auto state = static_cast<int>(change.newValue.intValue(-1));
            platform::dispatch::Queue::main()->sync([&weak, state] {
                if (auto self = weak.lock()) self->trackerStateDidChange(state);
            });
        });
    }
    auto& center = platform::NotificationCenter::defaultCenter();
    activeObservation_ = center.addObserver(platform::Application::kDidBecomeActiveNotification, [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->applicationDidBecomeActive();
    });
    activityObservation_ = center.addObserver(F2ZQSessionModel::kActivityCountNotification, [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->updateClearAlertsButton();
    });
    dismissObservation_ = center.addObserver(F2ZQSignInTracker::kDismissNotification, [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->dismissZQ();
    });
}

F2ZQChatLandingViewController::~F2ZQChatLandingViewController() {
    // The observations end while the other members still exist, whatever the order in which the
    // members are declared. Handlers already under way fail to lock their weak pointer and do
    // nothing.
    dismissObservation_.reset();
    activityObservation_.reset();
    activeObservation_.reset();
    stateObservation_.reset();
    unreadObservation_.reset();
}

std::string F2ZQChatLandingViewController::countStringForBaseString(const std::string& base, long count) {
    if (count >= 99) return base + " (99+)";
    // With nothing unread the title stays bare, with no "(0)" after it; a count of 3 gives the
    // base followed by " (3)".
    if (count <= 0) return base;
    return base + " (" + std::to_string(count) + ")";
}

void F2ZQChatLandingViewController::setSelectedRoomId(std::optional<std::string> roomId) {
    // Setting the same room again stops here, which avoids a needless table reload and a second
    // empty room on the pad.
    if (roomId == selectedRoomId_) return;
    selectedRoomId_ = std::move(roomId);
    if (chatListController_) chatListController_->reloadTableView();
    // The pad's detail side must not keep a room that is no longer selected, so the empty room
    // takes its place. The signed-in test keeps this from happening during a sign-out, when
    // dismissActiveChatRoom() clears the detail side instead.
    if (F2ZQUI::isPad() && !selectedRoomId_ && signInTracker_ && signInTracker_->currentState() == F2ZQSignInTracker::SignedIn)
        presentEmptyChatRoom();
}

bool F2ZQChatLandingViewController::chatsAvailable() const {
    // Either kind of room is enough: 0 transient and 2 persistent rooms give true. No session or
    // no list counts as no chats.
    const auto list = session_ ? session_->chatList() : nullptr;
    return list && (list->transientChatRoomCount() > 0 || list->persistentChatRoomCount() > 0);
}

// --- Views by state.

void F2ZQChatLandingViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const auto root = view();
    const auto bounds = root->bounds();
    tableView_ = F2TableView::create(Rect{0, 0, bounds.width(), bounds.height()});
    tableView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    tableView_->setIndependantHighlightColorEnabled(F2ZQUI::isPad());
    root->addSubview(tableView_);
    transientHeader_ = sectionHeader("OPEN CHATS");
    persistentHeader_ = sectionHeader("PERSISTENT CHATS");
    // The unread count may have been set before the observation began, so the title is brought up
    // to date here without waiting for a change.
    updateBackButton();
    if (F2ZQUI::isPad()) {
        if (tableView_->cellBackgroundColor) root->setBackgroundColor(*tableView_->cellBackgroundColor);
        setTitle(kPadTitle);
    } else {
        root->setBackgroundColor(UIColorF2Theme::F2black());
        std::weak_ptr<F2ZQChatLandingViewController> weak =
            std::static_pointer_cast<F2ZQChatLandingViewController>(F2ZQUI::controller(*this));
        // Made on the phone alone. On the pad signInView_ stays null and setSignInAreaShown() has
        // no effect.
        signInView_ = F2ZQSignInView::make(bounds.width(), [weak] {
            if (auto self = weak.lock()) self->signIn();
        });
        root->addSubview(signInView_);
        setTitle(platform::Bundle::main().localizedString("ZQ"));
    }
    if (signInTracker_) signInController_ = F2ZQSignInController::create(signInTracker_, root);
    // Has to come last: when already signed in it creates the chat list controller, which is given
    // the table and both section headers made above.
    setupViewsForInitialState();
}

void F2ZQChatLandingViewController::setTableShown(bool shown) {
    // State changes can arrive before the view is loaded, hence the check for a table.
    if (tableView_) tableView_->setHidden(!shown);
}

void F2ZQChatLandingViewController::setSignInAreaShown(bool shown) {
    if (signInView_) signInView_->setHidden(!shown);
}

void F2ZQChatLandingViewController::setupViewsForInitialState() {
    // Without a tracker the screen counts as signed out. setupViewsForCurrentState() returns early
    // in that case, so what is set here then stays.
    const int state = signInTracker_ ? signInTracker_->currentState() : F2ZQSignInTracker::SignedOut;
    if (state == F2ZQSignInTracker::SignedIn) {
        showToolbarButtons();
        setSignInAreaShown(false);
        setTableShown(true);
        setupChatRoomController();
    } else if (state == F2ZQSignInTracker::SignedOut) {
        hideToolbarButtons();
        setSignInAreaShown(true);
        setTableShown(false);
    } else {
        // A sign-in or sign-out is under way: neither the list nor the sign-in area applies, so
        // both are hidden until the tracker reports where it ended.
        hideToolbarButtons();
        setSignInAreaShown(false);
        setTableShown(false);
    }
}

void F2ZQChatLandingViewController::setupViewsForCurrentState() {
    // Before the view is loaded there is nothing to arrange. viewDidLoad() reads the tracker's
    // state itself, so a change skipped here is not lost.
    if (!signInTracker_ || !isViewLoaded()) return;
    switch (signInTracker_->currentState()) {
        case F2ZQSignInTracker::InitiatingSignIn:
        case F2ZQSignInTracker::AwaitingSignInForLongerThanThreshold:
        case F2ZQSignInTracker::AwaitingSignInIndefinitely:
            hideToolbarButtons();
            setSignInAreaShown(false);
            setTableShown(false);
            break;
        case F2ZQSignInTracker::AwaitingSignOutForLongerThanThreshold: {
            hideToolbarButtons();
            setSignInAreaShown(false);
            setTableShown(false);
            // This state can be handled more than once, for example on a report and again in
            // viewWillAppear(). The check keeps a second wait screen from being pushed over the
            // first.
            if (!signoutWaitScreen_) {
                const auto context = userContext();
                signoutWaitScreen_ = F2ChatRoomLauncherViewController::initWithSignInTracker(
                    context ? context->zqSignInTracker() : signInTracker_, context);
                signoutWaitScreen_->pushViewControllerForSignout(std::static_pointer_cast<F2ViewController>(F2ZQUI::controller(*this)));
            }
            break;
        }
        case F2ZQSignInTracker::SignedIn: {
            showToolbarButtons();
            setSignInAreaShown(false);
            setTableShown(true);
            setupChatRoomController();
            if (F2ZQUI::isPad()) {
                const auto stack = F2ViewControllerAppStack::appStack(F2ZQUI::controller(*this));
                // The empty room fills the detail side when it holds nothing or when there are no
                // chats at all. With chats available and something already shown there, that view
                // is left in place.
                if (stack && (!stack->topViewControllerForContext(F2AppStackContextDetail) || !chatsAvailable())) presentEmptyChatRoom();
            }
            break;
        }
        case F2ZQSignInTracker::SignedOut: {
            hideToolbarButtons();
            // Anything presented over the list, such as the phone's contact picker, belongs to the
            // session that has just ended and is taken down first.
            if (presentedViewController()) dismissViewController(true);
            setTableShown(false);
            // The sheet is held weakly, so it may already be gone. It can still be open if the
            // sign-out was not started from it.
            if (auto sheet = signOutActionSheet_.lock()) sheet->dismissAnimated(true);
            // Dropping the controller lets the next sign-in build a new one, since
            // setupChatRoomController() does nothing while one exists.
            teardownChatRoomController();
            // Forced, because the tracker is already in the signed-out state and an unforced call
            // would return without clearing the detail side.
            dismissActiveChatRoom(true);
            // Set when the user confirmed the sign-out on this screen, which then leaves the chat
            // app. A sign-out from any other cause stays here and offers the sign-in area. The
            // flag is cleared first so that it serves one sign-out.
            if (dismissOnSignout_) {
                dismissOnSignout_ = false;
                dismissZQ();
            } else {
                if (signoutWaitScreen_) signoutWaitScreen_->releaseViewControllerForSignout();
                setSignInAreaShown(true);
            }
            break;
        }
        default: break;
    }
}

bool F2ZQChatLandingViewController::needsToSetupViewsBasedOnNewState(int state) const {
    // A screen that is off the display can skip most changes, as viewWillAppear() sets up the
    // views again. Signing out and being signed out are handled even then, because they act beyond
    // this view: they push the wait screen, drop the list controller and clear the open room. A
    // presented controller counts as visible, since this screen lies under it.
    return viewVisible_ || presentedViewController() || state == F2ZQSignInTracker::SignedOut ||
           state == F2ZQSignInTracker::AwaitingSignOutForLongerThanThreshold;
}

void F2ZQChatLandingViewController::trackerStateDidChange(int state) {
    // The reported state decides whether to act; the views are then set from the tracker's current
    // state. If the tracker has moved on in between, the newer state wins.
    if (needsToSetupViewsBasedOnNewState(state)) setupViewsForCurrentState();
}

void F2ZQChatLandingViewController::showToolbarButtons() {
    if (signOutButton_) signOutButton_->setHidden(false);
    if (clearButton_) clearButton_->setHidden(false);
    setHidesRefreshButton(true);
    std::weak_ptr<F2ZQChatLandingViewController> weak = std::static_pointer_cast<F2ZQChatLandingViewController>(F2ZQUI::controller(*this));
    const auto bundle = R2Ezo::bundle();
    // A missing bundle gives a button without an image rather than no button, and the
    // accessibility label below still names it.
    auto button = BarButtonItem::createWithImage(bundle ? bundle->imageNamed(kNewChatImage) : nullptr, BarButtonItemStyle::Plain,
                                                 [weak](BarButtonItem&) {
                                                     if (auto self = weak.lock()) self->invite();
                                                 });
    button->setAccessibilityLabel("New Chat");
    navigationItem()->setRightBarButtonItem(button);
    navigationItem()->setLeftBarButtonItem(BarButtonItem::create("Contacts", BarButtonItemStyle::Plain, [weak](BarButtonItem& item) {
        if (auto self = weak.lock()) self->chatFromContacts(item.shared_from_this());
    }));
}

void F2ZQChatLandingViewController::hideToolbarButtons() {
    if (signOutButton_) signOutButton_->setHidden(true);
    if (clearButton_) clearButton_->setHidden(true);
    setHidesRefreshButton(true);
    navigationItem()->setLeftBarButtonItem(nullptr);
    navigationItem()->setRightBarButtonItem(nullptr);
}

void F2ZQChatLandingViewController::updateBackButton() {
    // The count goes into the title the stack item uses for the master view, which is a matter for
    // the pad alone. It counts rooms, not messages: two rooms with five unread messages each show
    // " (2)".
    if (!F2ZQUI::isPad()) return;
    if (auto item = stackItem())
        item->setMasterViewTitle(countStringForBaseString(kPadTitle, session_ ? session_->roomsWithUnreadMessagesCount() : 0));
}

void F2ZQChatLandingViewController::updateClearAlertsButton() {
    if (clearButton_) clearButton_->setEnabled(session_ && session_->totalUnreadCount() > 0);
}

void F2ZQChatLandingViewController::setupChatRoomController() {
    // Can be called on each pass through the signed-in state: it builds the controller once, and
    // not before the table exists.
    if (chatListController_ || !isViewLoaded() || !session_) return;
    chatListController_ = F2ChatListController::initWithChatList(
        session_->chatList(), tableView_, std::static_pointer_cast<F2ZQChatLandingViewController>(F2ZQUI::controller(*this)),
        transientHeader_, persistentHeader_, zqSegueFactory_, signInTracker_);
    // The room to accept or decline is handed over once and then forgotten, so a controller built
    // after a later sign-in does not ask about it again.
    if (acceptDeclineChat_) {
        chatListController_->enableAcceptDeclineStateForRoom(acceptDeclineChat_);
        acceptDeclineChat_.reset();
    }
}

void F2ZQChatLandingViewController::teardownChatRoomController() { chatListController_.reset(); }

// --- Actions.

void F2ZQChatLandingViewController::invite() {
    if (chatListController_) chatListController_->clearCloseButtonsFromTableView();
    // Empty lists start a room with nobody invited yet.
    createTransientChatRoomWithContactUuids({}, {});
    if (session_) session_->activityOccurred();
}

void F2ZQChatLandingViewController::chatFromContacts(const std::shared_ptr<platform::Object>& sender) {
    const auto context = userContext();
    const auto manager = context ? context->messageManager() : nullptr;
    const auto handler = manager ? manager->contactHandler() : nullptr;
    if (!handler) return;
    // Groups and contacts that pass the second test get 1 from the filter; everything else, null
    // entries included, gets 0. Groups are let in because a room can be opened with group names as
    // well as contact ids.
    showContactPicker(F2SortedContactList::listWithContactHandler(handler, false)->subsetWithFilter(
                          F2ContactListBlockFilter([](const std::shared_ptr<const MSG::cContact>& contact) {
                              return contact && (contact->isGroup() || contact->isKestrolanUser()) ? 1 : 0;
                          })),
                      sender);
}

void F2ZQChatLandingViewController::showContactPicker(const std::shared_ptr<F2SortedContactList>& people,
                                                      const std::shared_ptr<platform::Object>& sender) {
    auto picker = F2MultipleContactSelectionViewController::initWithContacts(people, userContext(), true);
    // The result comes back through the selectionViewController methods below, which create the
    // room or close the picker.
    picker->setDelegate(std::dynamic_pointer_cast<F2MultipleContactSelectionDelegate>(F2ZQUI::controller(*this)));
    picker->view()->setAutoresizingMask(AutoresizingMask::None);
    auto navigation = F2StackItemNavigationController::create(picker);
    navigation->view()->setAutoresizingMask(AutoresizingMask::None);
    if (F2ZQUI::isPad()) {
        constexpr unsigned kArrowUp = 1;
        // The pad's popover needs something to point at, and the sender may be a bar button or a
        // toolbar action item, which take different calls. With another sender, or none, no
        // popover is presented.
        if (const auto item = std::dynamic_pointer_cast<BarButtonItem>(sender)) {
            F2PopoverController::presentViewController(navigation, item, kArrowUp, true);
        } else if (const auto action = std::dynamic_pointer_cast<F2ActionItem>(sender)) {
            F2PopoverController::presentViewController(navigation, std::static_pointer_cast<View>(action), kArrowUp, true);
        }
    } else {
        navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
        presentViewController(navigation, true);
    }
    if (session_) session_->activityOccurred();
}

void F2ZQChatLandingViewController::selectionViewControllerCompleted(F2MultipleContactSelectionViewController&, const Contacts& contacts,
                                                                     const Aliases& spdls) {
    // The chosen contacts are reduced to 32-bit ids, the form the session's invitation takes; the
    // aliases are passed on beside them as group names.
    std::vector<std::uint32_t> uuids;
    for (const auto& contact : contacts) uuids.push_back(static_cast<std::uint32_t>(contact->getUUID()));
    createTransientChatRoomWithContactUuids(uuids, std::vector<std::string>(spdls.begin(), spdls.end()));
}

void F2ZQChatLandingViewController::selectionViewControllerWasCancelled(F2MultipleContactSelectionViewController&) {
    // The picker was shown differently on the two devices, so it is closed differently: as the
    // visible popover on the pad, as a presented controller on the phone.
    if (F2ZQUI::isPad()) {
        if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
        return;
    }
    if (presentedViewController()) dismissViewController(true);
}

void F2ZQChatLandingViewController::createTransientChatRoomWithContactUuids(const std::vector<std::uint32_t>& uuids,
                                                                          const std::vector<std::string>& groups) {
    std::weak_ptr<F2ZQChatLandingViewController> weak = std::static_pointer_cast<F2ZQChatLandingViewController>(F2ZQUI::controller(*this));
    // The work is kept in a closure because it may run after this method has returned. It copies
    // the ids and groups, whose references may be gone by then, and holds the screen weakly in
    // case that is closed meanwhile.
    auto start = [weak, uuids, groups] {
        auto self = weak.lock();
        if (!self || !self->session_) return;
        auto room = self->session_->inviteUsers(uuids, groups);
        // No room means the invitation did not go through, so there is nothing to open. Without a
        // segue factory the room exists but is not navigated to.
        if (!room || !self->zqSegueFactory_) return;
        if (auto stack = F2ViewControllerAppStack::appStack(self)) stack->performSegue(self->zqSegueFactory_->segueForExistingTransientChatRoom(room), true);
    };
    if (F2ZQUI::isPad()) {
        // The picker does not close itself: the room opens beside the list, not under it.
        if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
    } else if (presentedViewController()) {
        // The phone hands the closure to the dismissal, so the segue does not compete with a
        // picker that is still on screen. The return keeps the room from being created a second
        // time below.
        dismissViewController(true, start);
        return;
    }
    start();
}

void F2ZQChatLandingViewController::signIn() {
    if (signInTracker_) signInTracker_->signIn();
}

void F2ZQChatLandingViewController::signOut(const std::shared_ptr<View>& sender) {
    if (chatListController_) chatListController_->clearCloseButtonsFromTableView();
    // The weak pointer is live as long as the sheet is, so a second tap while it is open does not
    // stack another one.
    if (!signOutActionSheet_.expired()) return;
    auto sheet = F2ActionSheet::create("");
    std::weak_ptr<F2ZQChatLandingViewController> weak = std::static_pointer_cast<F2ZQChatLandingViewController>(F2ZQUI::controller(*this));
    sheet->addDestructiveButtonWithTitle(kSignOutConfirmTitle, false, [weak] {
        auto self = weak.lock();
        if (!self) return;
        // Set before the tracker is told, so that a signed-out state reported during signOut()
        // already finds it.
        self->dismissOnSignout_ = true;
        if (self->signInTracker_) self->signInTracker_->signOut();
    });
    sheet->addCancelButtonWithTitle("Cancel");
    if (sender) sheet->presentFromView(sender);
    else sheet->presentAnimated(true);
    // Stored after presenting. The local `sheet` keeps the object alive up to here; after that
    // this screen does not own it.
    signOutActionSheet_ = sheet;
}

void F2ZQChatLandingViewController::clearUnreadCounts() {
    if (chatListController_) chatListController_->clearUnreadCounts();
    // Switched off at once, without waiting for the session to report the lower count.
    if (clearButton_) clearButton_->setEnabled(false);
}

void F2ZQChatLandingViewController::dismissZQ() {
    // Moving the pointer out empties the member before the wait screen is popped. A repeated call
    // then pops nothing, and the next sign-out can create a new wait screen.
    if (auto wait = std::move(signoutWaitScreen_)) wait->popViewControllerForSignout();
    const auto stack = F2ViewControllerAppStack::appStack(F2ZQUI::controller(*this));
    // On the pad, leaving means launching the home app in the same stack. Any part that is
    // missing, be it context, app, segue or stack, skips the navigation, but the open room is
    // still dealt with.
    if (F2ZQUI::isPad()) {
        const auto context = userContext();
        const auto home = context ? context->appWithName(kF2AppNameHome) : nullptr;
        auto segue = home ? home->launchSegue() : nullptr;
        if (stack && segue) stack->performSegue(segue, true);
        // Unforced: after a sign-out the detail side was already cleared by the signed-out
        // handling, and clearing it again here would act on what the home segue has just shown.
        dismissActiveChatRoom(false);
        return;
    }
    if (stack) stack->showMenuAnimated(true);
}

void F2ZQChatLandingViewController::dismissActiveChatRoom(bool force) {
    // The field is reset directly and not through setSelectedRoomId(), which would reload the
    // table and, while signed in, put the empty room on the detail side.
    selectedRoomId_.reset();
    if (!F2ZQUI::isPad()) return;
    const auto context = userContext();
    const auto tracker = context ? context->zqSignInTracker() : signInTracker_;
    if (!force && tracker && tracker->currentState() == F2ZQSignInTracker::SignedOut) return;
    // A null controller empties the detail side.
    if (auto stack = F2ViewControllerAppStack::appStack(F2ZQUI::controller(*this))) stack->setViewController(nullptr, F2AppStackContextDetail, true);
}

void F2ZQChatLandingViewController::presentEmptyChatRoom() {
    auto stack = F2ViewControllerAppStack::appStack(F2ZQUI::controller(*this));
    if (!stack) return;
    stack->setViewController(F2ZQEmptyChatRoomViewController::initWithZqSession(session_, userContext()), F2AppStackContextDetail, true);
}

// --- Appearance.

void F2ZQChatLandingViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Coming back to the screen cancels an earlier wish to leave on sign-out. It must be cleared
    // before setupViewsForCurrentState() below, which would otherwise dismiss the screen just as
    // it appears if the tracker is signed out.
    dismissOnSignout_ = false;
    if (chatListController_) {
        chatListController_->refreshSortOrder();
        chatListController_->clearCloseButtonsFromTableView();
    }
    // Called directly, not through trackerStateDidChange(): viewVisible_ is still false here, and
    // this is where changes skipped while hidden are caught up with.
    setupViewsForCurrentState();
    if (clearButton_) clearButton_->setEnabled(session_ && session_->roomsWithUnreadMessagesCount() > 0);
    // On the phone the list covers the room it returns from, so no room is selected any more and
    // the notifications count as seen. The pad keeps its selection, as the room stays open beside
    // the list, and clears notifications in masterViewWillAppear().
    if (!F2ZQUI::isPad()) {
        if (const auto selected = tableView_ ? tableView_->indexPathForSelectedRow() : std::nullopt) tableView_->deselectRow(*selected, animated);
        selectedRoomId_.reset();
        clearAllNotifications();
    }
}

void F2ZQChatLandingViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    const auto context = userContext();
    if (const auto& hints = context ? context->educationPopoverManager() : nullptr)
        hints->pushContext(F2EducationPopoverContext::create(kHintsContext, shared_from_this()));
    viewVisible_ = true;
    if (signInController_) signInController_->setVisible(true);
    const auto split = F2SplitViewController::f2SplitViewController(F2ZQUI::controller(*this));
    // Without a split controller the list fills the screen and so counts as visible. In a split
    // the list may be hidden although this screen has appeared, so the split is asked.
    setMasterViewIsVisible(split ? split->masterViewControllerIsVisible() : true);
    // The phone's list never keeps a row selected once it is back on screen.
    if (!F2ZQUI::isPad()) {
        if (const auto selected = tableView_ ? tableView_->indexPathForSelectedRow() : std::nullopt) tableView_->deselectRow(*selected, animated);
    }
    if (session_) session_->activityOccurred();
}

void F2ZQChatLandingViewController::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    const auto context = userContext();
    if (const auto& hints = context ? context->educationPopoverManager() : nullptr) hints->popContext(kHintsContext);
    if (signInController_) signInController_->setVisible(false);
    // From now on trackerStateDidChange() passes over the sign-in states and the signed-in state,
    // unless something is presented over this screen.
    viewVisible_ = false;
    setMasterViewIsVisible(false);
}

void F2ZQChatLandingViewController::masterViewWillAppear(bool animated) {
    F2ViewController::masterViewWillAppear(animated);
    // The split can show and hide the list without this screen appearing or disappearing, so the
    // status is also kept up from these two callbacks.
    setMasterViewIsVisible(true);
    clearAllNotifications();
}

void F2ZQChatLandingViewController::masterViewWillDisappear(bool animated) {
    F2ViewController::masterViewWillDisappear(animated);
    setMasterViewIsVisible(false);
}

void F2ZQChatLandingViewController::setMasterViewIsVisible(bool visible) {
    const auto context = userContext();
    const auto app = std::dynamic_pointer_cast<F2ZQApp>(context ? context->appWithName(kF2AppNameZQ) : nullptr);
    // The status is handed to the app through a setter and is null until then; a change of
    // visibility before that is not recorded.
    if (app && app->status()) app->status()->setMasterViewIsVisible(visible);
}

void F2ZQChatLandingViewController::clearAllNotifications() {
    const auto context = userContext();
    const auto notifier = context && context->zqStuff() ? context->zqStuff()->zqNotifier() : nullptr;
    if (notifier) notifier->clearAllNotifications();
}

void F2ZQChatLandingViewController::applicationDidBecomeActive() {
    // viewIfLoaded() avoids loading the view just to look at it. Returning to the application
    // counts as chat activity when the list is in a window, not when another screen has replaced
    // it.
    const auto root = viewIfLoaded();
    if (root && root->window() && session_) session_->activityOccurred();
}

void F2ZQChatLandingViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    if (!chatListController_) return;
    // Sorted before the reload so that the table is drawn in the new order. The history is
    // requested last, so the list is redrawn without waiting for it.
    chatListController_->refreshSortOrder();
    chatListController_->reloadTableView();
    chatListController_->fetchLatestHistory();
}

void F2ZQChatLandingViewController::dismissedSettings() {
    F2ViewController::dismissedSettings();
    // The rooms are sorted again when the settings close, while a list exists; signed out there is
    // nothing to sort, and viewWillAppear() sorts whenever the screen comes back.
    if (chatListController_) chatListController_->refreshSortOrder();
}

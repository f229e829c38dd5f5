/*
 * Hosts one chat room screen at a time as a child, chosen by a key made of a kind and a room id,
 * such as "TRANSIENT 42". Loading, reuse and a change of key lead to prepareForUse, which finds
 * the room in the session's chat list, shows its screen and sets the title, back button and
 * keyboard. One screen per kind is kept and refitted for the next room, while current_ is the one
 * showing. While on screen, the container also follows the session's state and leaves when it is
 * no longer signed in. Without a session it shows just a text.
 */
#include "src/chat/ui/F2ChatRoomSwipeViewController.h"

#include <cstdlib>
#include <sstream>

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/chat/core/session/IZQNotifier.h"
#include "src/chat/ui/F2ZQChatLandingViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextZQStuff.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/bars/F2BarButtonItemBack.h"
#include "platform/ui/Label.h"
#include "src/chat/app/F2ChatListModel.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/ui/chatroom/F2ChatRoomController.h"
#include "src/chat/ui/chatroom/F2TransientChatRoomController.h"
#include "src/chat/ui/invites/F2InviteSelectionView.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "platform/ui/View.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

namespace {
// Being local to the function, the maker is constructed on first use, so setMaker works even
// during static initialization. It starts empty.
F2ChatRoomSwipeViewController::Maker& maker() {
    static F2ChatRoomSwipeViewController::Maker made;
    return made;
}
}  // namespace

void F2ChatRoomSwipeViewController::setMaker(Maker made) { maker() = std::move(made); }

// The session goes to the maker alone. With no maker, or one that returns null, the result is a
// container without a session, which shows the "not available" label instead of a room.
std::shared_ptr<F2ChatRoomSwipeViewController> F2ChatRoomSwipeViewController::create(
    const std::shared_ptr<F2ZQSessionModel>& session, const std::shared_ptr<F2UserContext>& userContext,
    const std::string& initialChatRoom) {
    if (const auto& made = maker()) {
        if (auto pager = made(session, userContext, initialChatRoom)) return pager;
    }
    return std::make_shared<F2ChatRoomSwipeViewController>(userContext, initialChatRoom);
}

F2ChatRoomSwipeViewController::F2ChatRoomSwipeViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                             std::string initialChatRoom)
    : F2ViewController(userContext), currentChatRoom_(std::move(initialChatRoom)) {
    setTitle("ZQ");
    setHidesRefreshButton(true);
}

// The session is attached after make_shared because observing needs a weak reference to the
// finished, shared-owned container.
std::shared_ptr<F2ChatRoomSwipeViewController> F2ChatRoomSwipeViewController::containerWithSession(
    const std::shared_ptr<F2ZQSessionModel>& session, const std::shared_ptr<F2UserContext>& userContext,
    const std::string& initialChatRoom) {
    auto container = std::make_shared<F2ChatRoomSwipeViewController>(userContext, initialChatRoom);
    container->session_ = session;
    container->observeUnreadCount();
    return container;
}

void F2ChatRoomSwipeViewController::observeUnreadCount() {
    unreadObservation_.reset();
    if (!session_) return;
    std::weak_ptr<F2ChatRoomSwipeViewController> weak = sharedAs<F2ChatRoomSwipeViewController>();
    unreadObservation_ = session_->keyValueObservable().observe("roomsWithUnreadMessagesCount", [weak](const platform::KeyValueChange&) {
        if (auto self = weak.lock()) self->updateBackButton();
    });
}

// Runs again at each change of the unread count, since the count is part of the back title and the
// button is rebuilt with it. A presented container gets "Done", which dismisses it; a pushed one
// gets the back item, which pops it. The pad's left item is left alone.
void F2ChatRoomSwipeViewController::updateBackButton() {
    if (!session_ || platform::Device::current().idiom() == platform::Device::Idiom::Pad) return;
    std::weak_ptr<F2ChatRoomSwipeViewController> weak = sharedAs<F2ChatRoomSwipeViewController>();
    if (presentingViewController()) {
        navigationItem()->setLeftBarButtonItem(F2BarButtonItem::buttonWithTitle("Done", [weak](platform::ui::BarButtonItem&) {
            if (auto self = weak.lock()) self->dismissSelf();
        }));
        return;
    }
    const auto title = F2ZQChatLandingViewController::countStringForBaseString("ZQ", session_->roomsWithUnreadMessagesCount());
    navigationItem()->setLeftBarButtonItem(F2BarButtonItemBack::backItemWithTitle(title, [weak](platform::ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->popSelf();
    }));
}

void F2ChatRoomSwipeViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    shouldAllowSwipeGesture_ = true;
    const auto version = platform::Device::current().systemVersion();
    // atoi reads just the leading number: "7.1" gives 7 and passes, "6.1" gives 6 and does not. An
    // empty version counts as new enough.
    const bool sevenOrLater = version.empty() || std::atoi(version.c_str()) > 6;
    if (platform::Device::current().idiom() != platform::Device::Idiom::Pad && sevenOrLater) {
        if (const auto navigation = navigationController()) {
            const auto& gesture = navigation->interactivePopGestureRecognizer();
            // Remember the delegate only when it is someone else's. If this ran twice without a
            // disappearance in between, the container would otherwise store itself as the previous
            // delegate, and viewWillDisappear would hand the gesture back to it.
            if (gesture->delegate().get() != static_cast<platform::ui::GestureRecognizerDelegate*>(this)) {
                previousNavigationDelegate_ = gesture->delegate();
            }
            gesture->setDelegate(std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(sharedAs<F2ChatRoomSwipeViewController>()));
            swipeNavigation_ = navigation;
        }
    }
    if (!session_) return;
    // State changes are not observed while off screen, so a sign-out that happened in the meantime
    // is caught here.
    if (session_->currentState() == F2ZQSessionModelStateSignedOut) {
        if (const auto navigation = navigationController()) navigation->popViewController(false);
        return;
    }
    // The room set up while the view loaded was not on screen yet to take the keyboard.
    takeKeyboardIfAsked();
    if (!observingState_) observeState();
}

// Starts over on every call, so there is at most one observation, and observingState_ tells
// whether it exists. prepareForReuse relies on that flag to know whether to follow a new session
// at once.
void F2ChatRoomSwipeViewController::observeState() {
    stateObservation_.reset();
    observingState_ = false;
    if (!session_) return;
    observingState_ = true;
    std::weak_ptr<F2ChatRoomSwipeViewController> weak = sharedAs<F2ChatRoomSwipeViewController>();
    stateObservation_ = session_->keyValueObservable().observe("currentState", [weak](const platform::KeyValueChange& change) {
        if (change.newValue.intValue(0) == F2ZQSessionModelStateSignedIn) return;
        const auto self = weak.lock();
        if (!self) return;
        // The model announces every sign-out it reports (a forced one twice): one pop is enough.
        const void* key = &self->stateObservation_;
        // The key is the address of this container's own member, so cancelling leaves other
        // containers' performs alone. Two notices within 0.01 seconds leave one pending popSelf,
        // because the second cancels the first one's perform before scheduling its own.
        platform::RunLoop::main().cancelPerforms(key);
        platform::RunLoop::main().performAfter(0.01, [weak] {
            if (auto self = weak.lock()) self->popSelf();
        }, key);
    });
}

void F2ChatRoomSwipeViewController::refresh(bool) {
    // No auto-refresh and no time stamp of its own: the room screen's refresh shows its progress.
    if (current_) current_->refreshTranscript();
}

void F2ChatRoomSwipeViewController::viewWillDisappear(bool animated) {
    stateObservation_.reset();
    observingState_ = false;
    shouldAllowSwipeGesture_ = false;
    // The navigation's swipe goes back to whoever answered for it before.
    if (const auto navigation = swipeNavigation_.lock()) {
        const auto& gesture = navigation->interactivePopGestureRecognizer();
        // Restore only if the gesture still answers to this container; a delegate set by someone
        // else in the meantime must not be overwritten.
        if (gesture->delegate().get() == static_cast<platform::ui::GestureRecognizerDelegate*>(this)) {
            gesture->setDelegate(previousNavigationDelegate_);
        }
    }
    swipeNavigation_.reset();
    F2ViewController::viewWillDisappear(animated);
}

bool F2ChatRoomSwipeViewController::gestureRecognizerShouldBegin(platform::ui::GestureRecognizer&) { return shouldAllowSwipeGesture_; }

void F2ChatRoomSwipeViewController::dismissedSettings() {
    F2ViewController::dismissedSettings();
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad && session_ && session_->chatList()) {
        session_->chatList()->refreshSortOrder();
    }
}

namespace {
// The chat's notices are cleared on leaving; without a chat notifier the container stays.
bool chatRoomContainerClearsNotices(const std::shared_ptr<F2UserContext>& context) {
    const auto stuff = context ? context->zqStuff() : nullptr;
    const auto notifier = stuff ? stuff->zqNotifier() : nullptr;
    if (!notifier) return false;
    notifier->clearAllNotifications();
    return true;
}
}  // namespace

// The way out for a pushed container, from the back button or on losing the sign-in; dismissSelf
// is the same for a presented one. Clearing the notices comes first because its result decides
// whether to leave at all.
void F2ChatRoomSwipeViewController::popSelf() {
    if (!chatRoomContainerClearsNotices(userContext())) return;
    clearTransientEntries();
    if (const auto navigation = navigationController()) navigation->popViewController(true);
}

// Works on the kept transient screen, which may not be the one showing. It stays null until a
// transient room has been shown.
void F2ChatRoomSwipeViewController::clearTransientEntries() {
    if (transientScreen_ && transientScreen_->inviteSelectionView()) transientScreen_->inviteSelectionView()->clearTransients();
}

void F2ChatRoomSwipeViewController::dismissSelf() {
    if (!chatRoomContainerClearsNotices(userContext())) return;
    clearTransientEntries();
    if (const auto presenting = presentingViewController()) presenting->dismissViewController(true);
}

// Moves the container to another session and room without building a new one. The key is assigned
// directly, not through changeChatRoom, because that method returns early for an unchanged key,
// and the same key under a new session still has to be looked up again. The old screen is cleared
// even if the view is not loaded; viewDidLoad then does the set-up.
void F2ChatRoomSwipeViewController::prepareForReuse(const std::shared_ptr<F2ZQSessionModel>& session,
                                                    const std::shared_ptr<F2UserContext>&, const std::string& initialChatRoom,
                                                    bool becomesFirstResponder) {
    becomesFirstResponder_ = becomesFirstResponder;
    // The old session's sign-in no longer concerns this container. While on screen it follows the
    // new session's at once: it would otherwise wait for its next appearance.
    const bool watching = observingState_;
    stateObservation_.reset();
    observingState_ = false;
    if (!session_ || !session) {
        // The stand-in without a session (or a reuse without one) only follows the room's key.
        changeChatRoom(initialChatRoom);
        return;
    }
    session_ = session;
    observeUnreadCount();
    if (watching) observeState();
    currentChatRoom_ = initialChatRoom;
    clearChatRoomController();
    if (isViewLoaded()) prepareForUse();
}

// The new key is stored before the early returns, so later look-ups use it even when the screen
// stays as it is. For "TRANSIENT 42" the words are the kind "TRANSIENT" and the id "42"; if the
// room showing already has id 42, nothing is rebuilt.
void F2ChatRoomSwipeViewController::changeChatRoom(const std::string& chatRoom) {
    if (chatRoom == currentChatRoom_) return;
    currentChatRoom_ = chatRoom;
    // The room on screen under its new id (a new chat the service has just created) keeps its
    // screen: taking it up again would reload the page and drop the text held for it.
    std::istringstream words(chatRoom);
    std::string kind, id;
    words >> kind >> id;
    if (current_ && current_->chatRoom() && current_->chatRoom()->roomId() == ChatRoomId(id)) return;
    if (!session_) return;
    clearChatRoomController();
    if (isViewLoaded()) prepareForUse();
}

// The room screen has to be created first: the title and the keyboard are taken from current_.
// When no room was found, current_ is null, the title falls back to "ZQ" and no keyboard is
// raised.
void F2ChatRoomSwipeViewController::prepareForUse() {
    setSettingsAppName(kF2AppNameZQ);
    if (const auto item = stackItem(); item && platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        item->setRightActionItemPadding(10);
        item->setLeftActionItemPadding(10);
    }
    createChatRoomController();
    setTitle(current_ ? current_->title() : std::string("ZQ"));
    updateBackButton();
    takeKeyboardIfAsked();
}

// The request is not used up here, so calling this from both set-up and viewDidAppear is intended:
// whichever comes when the text view can take the keyboard succeeds.
void F2ChatRoomSwipeViewController::takeKeyboardIfAsked() {
    if (becomesFirstResponder_ && current_ && current_->growingTextView()) current_->growingTextView()->becomeFirstResponder();
}

// Follows the containment order for removing a child: announce the move to no parent, take the
// view out, then detach. Resetting current_ does not destroy the screen, since transientScreen_ or
// persistentScreen_ still holds it for reuse.
void F2ChatRoomSwipeViewController::clearChatRoomController() {
    if (!current_) return;
    current_->willMoveToParentViewController(nullptr);
    current_->view()->removeFromSuperview();
    current_->removeFromParentViewController();
    current_.reset();
}

// Expects the previous screen to have been cleared. The child is added before its view and told of
// the move afterwards, and its bar items replace the placeholder set by showNoRoomItems.
void F2ChatRoomSwipeViewController::show(const std::shared_ptr<F2ChatRoomController>& screen) {
    current_ = screen;
    addChildViewController(screen);
    screen->view()->setFrame(view()->bounds());
    screen->view()->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                        platform::ui::AutoresizingMask::FlexibleHeight);
    view()->addSubview(screen->view());
    screen->didMoveToParentViewController(sharedAs<platform::ui::ViewController>());
    navigationItem()->setRightBarButtonItems(screen->barButtonItems());
    // The phone's invite action is the container's toolbar; any other room clears it.
    if (const auto item = stackItem()) {
        F2AppStackItem::BarItems bar;
        if (const auto action = screen->inviteAction()) bar.push_back(platform::ui::BarButtonItem::createWithCustomView(action));
        item->setToolbarItems(bar);
    }
}

// Gives the bars a neutral state until a room is found, so the previous room's buttons do not
// linger. The info item has an empty action and is built once, then reused.
void F2ChatRoomSwipeViewController::showNoRoomItems() {
    if (!noRoomInfoItem_) {
        const auto bundle = R2Ezo::bundle();
        noRoomInfoItem_ = platform::ui::BarButtonItem::createWithImage(
            bundle ? bundle->imageNamed("global_navbar_info_btn_normal.png") : nullptr, platform::ui::BarButtonItemStyle::Plain, {});
        noRoomInfoItem_->setAccessibilityLabel("Participants");
    }
    navigationItem()->setRightBarButtonItems({noRoomInfoItem_});
    if (const auto item = stackItem()) item->setToolbarItems(F2AppStackItem::BarItems{});
}

// Clears first, so a failed look-up leaves no room showing. A transient room that is not in the
// list yet is waited for behind an alert, with a new attempt each second; any other kind is looked
// up as persistent, once, and a miss is reported straight away. A screen already made for the kind
// is refitted with the room and the current session.
void F2ChatRoomSwipeViewController::createChatRoomController() {
    clearChatRoomController();
    showNoRoomItems();
    std::istringstream words(currentChatRoom_);
    std::string kind, id;
    words >> kind >> id;
    const auto list = session_ ? session_->chatList() : nullptr;
    if (kind == "TRANSIENT") {
        const auto room = list ? list->findTransientChatRoom(ChatRoomId(id)) : nullptr;
        if (room) {
            if (transientScreen_) {
                transientScreen_->prepareForReuse(room, session_);
            } else {
                transientScreen_ = std::make_shared<F2TransientChatRoomController>(room, session_, userContext());
            }
            show(transientScreen_);
            if (trying_) {
                trying_ = false;
                if (alertView_) alertView_->dismiss();
                alertView_.reset();
            }
            return;
        }
        std::weak_ptr<F2ChatRoomSwipeViewController> weak = sharedAs<F2ChatRoomSwipeViewController>();
        // trying_ is true while the alert waits, so repeated attempts do not stack up alerts.
        // Cancel clears it, which also makes the pending attempt return without doing anything.
        if (!trying_) {
            trying_ = true;
            alertView_ = F2AlertView::alertViewWithTitle("", kConnectingText);
            alertView_->addButtonWithTitle("Cancel", [weak] {
                if (auto self = weak.lock()) self->trying_ = false;
            });
            alertView_->show();
        }
        // Each miss schedules the next attempt. If the room arrives 2.5 seconds after the first
        // look-up, the attempts at about 1 and 2 seconds miss and the one at 3 shows it and
        // dismisses the alert. The title and keyboard are handled here because this path does not
        // go through prepareForUse.
        platform::RunLoop::main().performAfter(1.0, [weak] {
            const auto self = weak.lock();
            if (!self || !self->trying_ || !self->isViewLoaded()) return;
            self->createChatRoomController();
            if (self->current_) self->setTitle(self->current_->title());
            self->takeKeyboardIfAsked();
        });
        return;
    }
    const auto room = list ? list->findPersistentChatRoom(ChatRoomId(id)) : nullptr;
    if (!room) {
        F2AlertView::showTitle("", kNoLongerSubscribedText, "OK", {});
        return;
    }
    if (persistentScreen_) {
        persistentScreen_->prepareForReuse(room, session_);
    } else {
        persistentScreen_ = std::make_shared<F2PersistentChatRoomController>(room, session_, userContext());
    }
    show(persistentScreen_);
}

void F2ChatRoomSwipeViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const auto root = view();
    // Laid out at the largest screen; whoever shows the container sizes it to its place.
    root->setFrame(platform::ui::Rect(0, 0, 768, 1024));
    root->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    // The frame has to be set before this point, because show() sizes the room's view to the
    // container's bounds, as the label below is sized to them.
    if (session_) {
        root->setBackgroundColor(UIColorF2Theme::F2gray11());
        prepareForUse();
        return;
    }
    root->setBackgroundColor(UIColorF2Theme::F2white());
    label_ = platform::ui::Label::create(kNotAvailableText);
    if (auto font = UIFontF2Theme::F2avenirHeavy(17)) label_->setFont(*font);
    label_->setFrame(root->bounds());
    label_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    label_->setTextAlignment(platform::ui::TextAlignment::Center);
    root->addSubview(label_);
}

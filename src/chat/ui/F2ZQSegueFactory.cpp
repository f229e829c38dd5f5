/*
 * Builds the segues and screens that lead into the chat. Screen changes run only when a segue is
 * performed, in the app stack and user context that segue then carries, though contact lookups run
 * earlier, while it is built. New rooms and rooms started by others pass through a sign-in gate,
 * which holds back an inner segue until the tracker reports signed in. Existing rooms open
 * directly, and contacts that can't be resolved fall back to the launch segue.
 */
#include "src/chat/ui/F2ZQSegueFactory.h"

#include <vector>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/text/Strings.h"
#include "src/chat/app/F2ChatListModel.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/session/IZQNotifier.h"
#include "src/chat/ui/F2ChatRoomLauncherViewController.h"
#include "src/chat/ui/F2ChatRoomSwipeViewController.h"
#include "src/chat/ui/F2ZQChatLandingViewController.h"
#include "src/chat/ui/F2ZQSignInTracker.h"
#include "src/chat/ui/F2ZQUI.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"

namespace {


// Takes the tracker from the performed segue's own context, not from the factory, so it still
// works after resetNotifier and in the static launch path.
std::shared_ptr<F2ZQSignInTracker> trackerOf(const F2Segue& segue) {
    const auto context = segue.userContext();
    return context ? context->zqSignInTracker() : nullptr;
}

// Null when the context, its tracker or the tracker's session is absent; callers give up in that
// case.
std::shared_ptr<F2ZQSessionModel> sessionOf(const std::shared_ptr<F2UserContext>& context) {
    const auto& tracker = context ? context->zqSignInTracker() : nullptr;
    return tracker ? tracker->session() : nullptr;
}

bool isChatStack(const F2AppStackController& stack) { return stack.app() && stack.app()->name() == kF2AppNameZQ; }

// Replaces the first "%@" only: "Hi %@" with "Ann" gives "Hi Ann". A format without the mark comes
// back unchanged.
std::string withName(std::string format, const std::string& name) {
    if (const auto at = format.find("%@"); at != std::string::npos) format.replace(at, 2, name);
    return format;
}

}  // namespace

std::shared_ptr<F2ZQSegueFactory> F2ZQSegueFactory::initWithZQSignInTracker(std::shared_ptr<F2ZQSignInTracker> tracker,
                                                                            std::shared_ptr<IZQNotifier> notifier,
                                                                            const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2ZQSegueFactory>(std::move(tracker), std::move(notifier), userContext);
}

F2ZQSegueFactory::F2ZQSegueFactory(std::shared_ptr<F2ZQSignInTracker> tracker, std::shared_ptr<IZQNotifier> notifier,
                                   const std::shared_ptr<F2UserContext>& userContext)
    : tracker_(std::move(tracker)), notifier_(std::move(notifier)), userContext_(userContext) {}

// Needs the factory to be owned by a shared_ptr already, so it can't be called from the
// constructor; shared_from_this would throw there.
std::shared_ptr<F2ZQSegueFactory> F2ZQSegueFactory::self() {
    return std::static_pointer_cast<F2ZQSegueFactory>(shared_from_this());
}

// Drops the tracker as well as the notifier. Segues built earlier still hold the factory and can
// run, but they then neither clear notifications nor start a sign-in through it.
void F2ZQSegueFactory::resetNotifier() {
    tracker_.reset();
    notifier_.reset();
}

void F2ZQSegueFactory::clearNotificationsAndInitiateSignIn() {
    if (notifier_) notifier_->clearAllNotifications();
    // Only the signed-out state starts a sign-in, so one already under way or finished is left
    // alone.
    if (tracker_ && tracker_->currentState() == F2ZQSignInTracker::SignedOut) tracker_->signIn();
}

// --- Screens.

std::shared_ptr<F2ZQChatLandingViewController> F2ZQSegueFactory::chatLandingViewControllerWithAcceptDeclineChat(
    const std::optional<std::string>& roomId) {
    return F2ZQChatLandingViewController::initWithZQSignInTracker(tracker_, roomId, userContext(), self());
}

std::shared_ptr<F2ChatRoomSwipeViewController> F2ZQSegueFactory::chatRoomViewControllerForRoom(const std::string& roomId,
                                                                                              const std::string& type) {
    // Without a tracker the screen is created with a null session. The type and id are joined into
    // one room text, the form in which the swipe screen takes its room.
    return F2ChatRoomSwipeViewController::create(tracker_ ? tracker_->session() : nullptr, userContext(),
                                                 F2ChatRoomSwipeViewController::roomText(type, roomId));
}

std::shared_ptr<F2ChatRoomSwipeViewController> F2ZQSegueFactory::chatRoomViewControllerForTransientChatRoom(
    const std::shared_ptr<TransientChatRoom>& room) {
    return room ? chatRoomViewControllerForRoom(room->roomId().str(), kTransientType) : nullptr;
}

std::shared_ptr<F2ChatRoomSwipeViewController> F2ZQSegueFactory::chatRoomViewControllerForPersistentChatRoom(
    const std::shared_ptr<PersistentChatRoom>& room) {
    return room ? chatRoomViewControllerForRoom(room->roomId().str(), kPersistentType) : nullptr;
}

// --- Segues.

std::shared_ptr<F2Segue> F2ZQSegueFactory::segueForChatLandingWithAcceptDeclineChat(const std::optional<std::string>& roomId) {
    KXLOG_DEBUG(KXConsoleCategory::ZQ, "F2ZQSegueFactory - segueForChatLandingWithAcceptDeclineChat");
    auto segue = F2Segue::segueWithApp(kF2AppNameZQ);
    segue->setRequiresDefaultApp(true);
    // The strong capture keeps the factory alive for as long as the segue exists, even if its
    // owner lets go of it before the segue is performed.
    segue->setPerform([factory = self(), roomId](F2Segue& performed) {
        factory->clearNotificationsAndInitiateSignIn();
        if (const auto& stack = performed.appStack())
            stack->setViewController(factory->chatLandingViewControllerWithAcceptDeclineChat(roomId), F2AppStackContextMaster, false);
    });
    return segue;
}

// Type 0 means a transient room and any other value a persistent one. When performed, the segue
// looks at the top of the master context and reuses what is there: a landing screen gets the room
// beside or above it, a swipe screen switches room in place, and anything else is replaced by a
// fresh pair.
std::shared_ptr<F2Segue> F2ZQSegueFactory::segueForExistingChatRoom(const std::string& roomId, int type) {
    KXLOG_DEBUG(KXConsoleCategory::ZQ, "F2ZQSegueFactory - segueForExistingChatRoom %s", roomId.c_str());
    const std::string typeText = type != 0 ? kPersistentType : kTransientType;
    auto segue = F2Segue::segueWithApp(kF2AppNameZQ);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([factory = self(), roomId, typeText](F2Segue& performed) {
        factory->clearNotificationsAndInitiateSignIn();
        const auto stack = performed.appStack();
        if (!stack) return;
        const auto context = performed.userContext();
        const auto session = factory->tracker_ ? factory->tracker_->session() : nullptr;
        const auto roomText = F2ChatRoomSwipeViewController::roomText(typeText, roomId);
        const auto top = stack->topViewControllerForContext(F2AppStackContextMaster);
        if (auto landing = std::dynamic_pointer_cast<F2ZQChatLandingViewController>(top)) {
            landing->setSelectedRoomId(roomId);
            // The landing screen keeps one swipe screen for reuse. The first room opened creates
            // it and stores it there; later rooms only re-prepare it with the current session,
            // context and room.
            auto pager = landing->reusableChatRoomSwipeViewController();
            if (pager) {
                pager->prepareForReuse(session, context, roomText);
            } else {
                pager = F2ChatRoomSwipeViewController::create(session, context, roomText);
                landing->setReusableChatRoomSwipeViewController(pager);
            }
            stack->setOrPushDetailViewController(pager, performed.animated());
            return;
        }
        // Here a room already covers the landing screen in the same context. The search runs from
        // the top down to find the nearest landing screen, whose selection must move along with
        // the room shown.
        if (auto pager = std::dynamic_pointer_cast<F2ChatRoomSwipeViewController>(top)) {
            const auto controllers = stack->viewControllers();
            for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) {
                if (auto landing = std::dynamic_pointer_cast<F2ZQChatLandingViewController>(*it)) {
                    landing->setSelectedRoomId(roomId);
                    pager->changeChatRoom(roomText);
                    return;
                }
            }
            return;
        }
        auto landing = factory->chatLandingViewControllerWithAcceptDeclineChat(std::nullopt);
        landing->setSelectedRoomId(roomId);
        auto pager = F2ChatRoomSwipeViewController::create(session, context, roomText);
        // The pad shows list and room side by side, so each gets its own context. Elsewhere both
        // go into the master context in one call, with the landing screen below the room so that
        // going back leads to the list.
        if (F2ZQUI::isPad()) {
            stack->setViewController(landing, F2AppStackContextMaster, false);
            stack->setViewController(pager, F2AppStackContextDetail, performed.animated());
        } else {
            stack->setViewControllers({landing, pager}, F2AppStackContextMaster, false);
        }
    });
    return segue;
}

std::shared_ptr<F2Segue> F2ZQSegueFactory::segueForExistingTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room) {
    return room ? segueForExistingChatRoom(room->roomId().str(), 0) : nullptr;
}

std::shared_ptr<F2Segue> F2ZQSegueFactory::segueForExistingPersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& room) {
    return room ? segueForExistingChatRoom(room->roomId().str(), 1) : nullptr;
}

// Wraps the work in two segues. The outer one starts the sign-in if needed and then either
// performs the inner one at once, when already signed in, or hands it to a launcher screen to run
// on sign-in. The work therefore must not rely on anything that was true when the segue was built;
// it reads stack and session again from the segue it is given.
std::shared_ptr<F2Segue> F2ZQSegueFactory::behindSignInLauncher(bool requiresDefaultApp, std::function<void(F2Segue&)> work) {
    auto segue = F2Segue::segueWithApp(kF2AppNameZQ);
    segue->setRequiresDefaultApp(requiresDefaultApp);
    segue->setPerform([factory = self(), requiresDefaultApp, work = std::move(work)](F2Segue& performed) {
        factory->clearNotificationsAndInitiateSignIn();
        const auto stack = performed.appStack();
        if (!stack) return;
        auto inner = F2Segue::segueWithApp(kF2AppNameZQ);
        inner->setRequiresDefaultApp(requiresDefaultApp);
        // The work runs in the stack of the segue performed first, whichever stack runs the inner one.
        std::weak_ptr<F2AppStackController> captured = stack;
        // The stack is held weakly because the launcher, which the stack shows, keeps this inner
        // segue; a strong pointer could tie the three together in a ring. If the stack is gone,
        // the inner segue keeps its own.
        inner->setPerform([work, captured](F2Segue& innerPerformed) {
            if (auto original = captured.lock()) innerPerformed.setAppStack(original);
            work(innerPerformed);
        });
        const auto tracker = trackerOf(performed);
        // The state is read after the sign-in was started above, so anything short of signed in,
        // including a sign-in in progress, goes to the launcher.
        if (tracker && tracker->currentState() == F2ZQSignInTracker::SignedIn) {
            stack->performSegue(inner, true);
            return;
        }
        auto launcher = F2ChatRoomLauncherViewController::initWithSignInTracker(tracker, performed.userContext());
        launcher->setOnSignInSegue(inner);
        // In the chat's own stack the launcher takes over the detail context. In another app's
        // stack it is pushed, so that app's screens stay beneath it.
        if (isChatStack(*stack))
            stack->setViewController(launcher, F2AppStackContextDetail, true);
        else
            stack->pushViewController(launcher, F2AppStackContextDetail, true);
    });
    return segue;
}

// Opens a room another user started, which this session may not know. The room is looked up, its
// status is tested, and only then is it opened or, if unknown, created under the given id and
// initiator. The other outcomes show an alert and go to the landing screen.
std::shared_ptr<F2Segue> F2ZQSegueFactory::segueForOldChatRoomWithRoomId(const std::string& roomId, std::uint32_t initiatorUuid,
                                                                         const std::string& initiatorName) {
    KXLOG_DEBUG(KXConsoleCategory::ZQ, "F2ZQSegueFactory - segueForOldChatRoomWithRoomId %s", roomId.c_str());
    std::weak_ptr<F2ZQSegueFactory> weakFactory = self();
    return behindSignInLauncher(true, [weakFactory, roomId, initiatorUuid, initiatorName](F2Segue& performed) {
        const auto session = sessionOf(performed.userContext());
        const auto stack = performed.appStack();
        if (!session || !stack) return;
        const ChatRoomId id(roomId);
        const auto list = session->chatList();
        // Remembers whether the room was known at the start. That decides both the wait below and
        // whether the room may be created later.
        const bool found = list && list->findTransientChatRoom(id);
        std::weak_ptr<F2AppStackController> weakStack = stack;
        std::weak_ptr<F2ZQSessionModel> weakSession = session;
        // A known room goes ahead without delay, though still through the main queue. An unknown
        // one waits first, and if it turns up in the list meanwhile, the second lookup finds it
        // and no duplicate is created.
        platform::dispatch::Queue::main()->after(found ? 0.0 : kUnknownRoomWaitSeconds, [=] {
            const auto model = weakSession.lock();
            if (!model) return;
            // Shared by both failure callbacks. It holds the factory and stack weakly, so it does
            // nothing once either is gone.
            auto landing = [weakFactory, weakStack] {
                const auto factory = weakFactory.lock();
                const auto target = weakStack.lock();
                if (factory && target) target->performSegue(factory->segueForChatLanding(), true);
            };
            model->testRoomStatus(
                id,
                [weakFactory, weakStack, weakSession, id, found, initiatorUuid, initiatorName] {
                    // Everything is locked again, since this callback holds only weak pointers and
                    // nothing in it keeps the stack or session alive.
                    const auto factory = weakFactory.lock();
                    const auto target = weakStack.lock();
                    const auto current = weakSession.lock();
                    if (!factory || !target || !current) return;
                    const auto rooms = current->chatList();
                    auto room = rooms ? rooms->findTransientChatRoom(id) : nullptr;
                    // Creates the room only if it was unknown both before the wait and now. One
                    // that was listed at the start and has since left the list is not brought
                    // back.
                    if (!found && !room) {
                        room = current->createActiveTransientChatRoom(id, static_cast<int>(initiatorUuid), initiatorName);
                        if (room) {
                            // A room just created has only its id and initiator, so its details
                            // and history are requested before it is shown.
                            room->requestQueryRoomDetails(false);
                            room->fetchHistory(false, false);
                        }
                    }
                    if (room) target->performSegue(factory->segueForExistingTransientChatRoom(room), true);
                },
                [landing] {
                    F2AlertView::showTitle(kRoomGoneTitle, "OK", {});
                    landing();
                },
                [landing, initiatorName] {
                    F2AlertView::showTitle(withName(kOpenFailedFormat, platform::text::capitalized(initiatorName)), "OK", {});
                    landing();
                });
        });
    });
}

// The full form, to which the shorter overloads lead. A given spdl wins over the uuid: with both,
// only the group is invited. Content becomes the room's pending text, and modal counts only
// outside the chat's own stack.
std::shared_ptr<F2Segue> F2ZQSegueFactory::segueForNewChatRoomWithContactUuid(std::uint32_t uuid, const std::optional<std::string>& spdl,
                                                                              const std::optional<std::string>& content, bool modal) {
    KXLOG_DEBUG(KXConsoleCategory::ZQ, "F2ZQSegueFactory - segueForNewChatRoomWithContactUuid %u", uuid);
    std::weak_ptr<F2ZQSegueFactory> weakFactory = self();
    // The default app is not required, so the room can open over another app's screens; the stack
    // requirement set at the end goes with this.
    auto segue = behindSignInLauncher(false, [weakFactory, uuid, spdl, content, modal](F2Segue& performed) {
        const auto factory = weakFactory.lock();
        const auto stack = performed.appStack();
        const auto session = sessionOf(performed.userContext());
        if (!factory || !stack || !session) return;
        std::vector<std::uint32_t> users;
        std::vector<std::string> groups;
        if (spdl) groups.push_back(*spdl);
        else users.push_back(uuid);
        const auto room = session->inviteUsers(users, groups);
        if (!room) return;
        // Set before the screen is made, so the text is already in the room when the screen is
        // built for it.
        if (content) room->setPendingChatText(*content);
        auto pager = factory->chatRoomViewControllerForTransientChatRoom(room);
        // Removes the sign-in launcher without animation so that going back from the new room
        // doesn't land on it. The typeid test matches that exact class, so a screen derived from
        // it would stay.
        if (const auto top = stack->topViewControllerForContext(F2AppStackContextDetail);
            top && typeid(*top) == typeid(F2ChatRoomLauncherViewController))
            stack->popViewControllerAnimated(false, F2AppStackContextDetail);
        if (isChatStack(*stack)) {
            // The landing screen on top is kept only if it is exactly that class; otherwise a new
            // one is made. Either way it marks the new room as selected before the screens are
            // set.
            auto landing = std::dynamic_pointer_cast<F2ZQChatLandingViewController>(stack->topViewController());
            if (!landing || typeid(*landing) != typeid(F2ZQChatLandingViewController))
                landing = factory->chatLandingViewControllerWithAcceptDeclineChat(std::nullopt);
            landing->setSelectedRoomId(room->roomId().str());
            if (F2ZQUI::isPad()) {
                stack->setViewController(landing, F2AppStackContextMaster, true);
                stack->setViewController(pager, F2AppStackContextDetail, true);
            } else {
                stack->setViewControllers({landing, pager}, F2AppStackContextMaster, true);
            }
            return;
        }
        // The presenting stack is handed over before the modal screen goes up, as that screen is
        // not part of the stack's own navigation.
        if (modal) {
            pager->setPresentingAppStack(stack);
            stack->presentModalViewController(pager, 1, true, 1);
        } else {
            stack->pushViewController(pager, F2AppStackContextDetail, true);
        }
    });
    segue->setRequiresAppStack(true);
    return segue;
}

std::shared_ptr<F2Segue> F2ZQSegueFactory::segueForNewChatRoomWithContent(const std::string& content) {
    return segueForNewChatRoomWithContactUuid(0, std::nullopt, content, true);
}

// Goes straight to the invitation without looking the contact up, unlike the overload that takes
// only the uuid.
std::shared_ptr<F2Segue> F2ZQSegueFactory::segueForNewChatRoomWithContactUuid(std::uint32_t uuid, const std::optional<std::string>& spdl) {
    return segueForNewChatRoomWithContactUuid(uuid, spdl, std::nullopt, false);
}

std::shared_ptr<F2Segue> F2ZQSegueFactory::segueForNewChatRoomWithRecipient(const std::shared_ptr<MSG::cPersonage>& recipient) {
    // The second argument matters: the overload with the uuid alone looks the contact up and calls
    // this method again, so leaving out the nullopt would recurse without end. A null recipient
    // passes as uuid 0.
    return segueForNewChatRoomWithContactUuid(recipient ? static_cast<std::uint32_t>(recipient->uuid) : 0, std::nullopt);
}

// The lookup happens now, while the segue is being built, not when it is performed. Uuid 0, a
// missing context, manager or handler, and an unknown contact all give the launch segue.
std::shared_ptr<F2Segue> F2ZQSegueFactory::segueForNewChatRoomWithContactUuid(std::uint32_t uuid) {
    if (uuid == 0) return launchSegue();
    const auto context = userContext();
    const auto& manager = context ? context->messageManager() : nullptr;
    const auto handler = manager ? manager->contactHandler() : nullptr;
    const auto contact = handler ? handler->GetContactByUUID(uuid) : nullptr;
    if (!contact) return launchSegue();
    return segueForNewChatRoomWithRecipient(std::make_shared<MSG::cPersonage>(contact));
}

std::shared_ptr<F2Segue> F2ZQSegueFactory::segueForNewChatRoomWithContactAlias(const std::optional<std::string>& alias) {
    if (!alias) return launchSegue();
    const auto context = userContext();
    const auto& manager = context ? context->messageManager() : nullptr;
    const auto handler = manager ? manager->contactHandler() : nullptr;
    const auto contact = handler ? handler->GetContactByAlias(*alias) : nullptr;
    if (!contact) return launchSegue();
    auto person = std::make_shared<MSG::cPersonage>(contact);
    // A contact can be found by alias and still carry uuid 0, which can't be used to invite
    // anyone, so it counts as not found.
    if (person->uuid == 0) return launchSegue();
    return segueForNewChatRoomWithRecipient(person);
}

// Shows the launcher in the detail context and leaves the given segue with it to run on sign-in.
// It starts the sign-in itself only on the pad or when automatic logon is on; otherwise the
// launcher simply comes up. A missing tracker doesn't stop the launcher.
void F2ZQSegueFactory::performSegueAfterSigningIn(const std::shared_ptr<F2Segue>& segue, F2Segue& performed) {
    const auto tracker = trackerOf(performed);
    if (tracker && (F2ZQUI::isPad() || F2ZQSignInTracker::shouldAutoLogonOnRestart())) tracker->signIn();
    const auto stack = performed.appStack();
    if (!stack) return;
    auto launcher = F2ChatRoomLauncherViewController::initWithSignInTracker(tracker, performed.userContext());
    launcher->setOnSignInSegue(segue);
    stack->setViewController(launcher, F2AppStackContextDetail, performed.animated());
}

// Brings up the chat without naming a room. It captures no factory and takes everything from the
// performed segue's context, so it also works as the fallback when a contact can't be resolved.
std::shared_ptr<F2Segue> F2ZQSegueFactory::launchSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameZQ);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& performed) {
        const auto stack = performed.appStack();
        const auto context = performed.userContext();
        if (!stack || !context) return;
        auto landingSegue = F2Segue::segueWithApp(kF2AppNameZQ);
        landingSegue->setPerform([](F2Segue& landing) {
            if (const auto& target = landing.appStack())
                target->setViewController(F2ZQChatLandingViewController::initWithUserContext(landing.userContext()), landing.animated());
        });
        const auto tracker = context->zqSignInTracker();
        // Called before the state is read, so that the test below sees whatever state it leaves.
        if (tracker) tracker->maintainOrAbortSessionResetRetryPeriod();
        // With no tracker this is false, so the landing screen opens directly instead of the
        // launcher.
        const bool signedOut = tracker && tracker->currentState() == F2ZQSignInTracker::SignedOut;
        switch (stack->state()) {
            // The first launch of the stack: nothing is on it yet, so it always gets a screen, the
            // launcher when signed out and the landing screen otherwise.
            case F2AppStackStateUninitialized: {
                if (const auto& factory = context->zqSegueFactory(); factory && factory->notifier()) factory->notifier()->clearAllNotifications();
                if (signedOut) performSegueAfterSigningIn(landingSegue, performed);
                else stack->performSegue(landingSegue, performed.animated());
                break;
            }
            case F2AppStackStateInactive:
                // A stack that already has its screens keeps them, except on a signed-out pad,
                // where the launcher goes into the detail context. Other states change nothing.
                if (F2ZQUI::isPad() && signedOut) performSegueAfterSigningIn(landingSegue, performed);
                break;
            default: break;
        }
    });
    return segue;
}

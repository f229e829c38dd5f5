// A new chat on the transient room screen, over a signed-in session whose rooms record their
// requests: the "To:" field over the contact list, the first Send that asks for the room with its
// invitees, activation, the invitation sentences, the all-failed alert, the take-over of an open
// one-to-one chat, the field parked on the room, and inviting more people.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebView.h"
#include "src/chat/app/F2ChatListModel.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/core/connection/ZQConnectionManager.h"
#include "src/chat/core/rooms/IChatRoomCollection.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/session/ZQSession.h"
#include "src/chat/factories/ZQSessionFactory.h"
#include "src/chat/ui/F2ChatRoomSwipeViewController.h"
#include "src/chat/ui/F2ZQSignInTracker.h"
#include "src/chat/ui/F2ZQStatus.h"
#include "src/chat/ui/chatroom/F2ChatRoomView.h"
#include "src/chat/ui/chatroom/F2TransientChatRoomController.h"
#include "src/chat/ui/chatroom/users/F2UserOverlayViewController.h"
#include "src/chat/ui/invites/F2InviteSelectionView.h"
#include "src/chat/ui/F2ZQApp.h"
#include "src/shell/navigation/F2ModalNavigationController.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/settings/screens/App/F2SettingsApp.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/chat/ui/invites/F2ZQInviteController.h"
#include "src/contacts/ui/F2ContactSelectionViewController.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "tests/contacts/ContactsTestSupport.h"
#include "src/chat/ui/invites/F2ZQInputField.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/transport/commands/queue/CommandQueue.h"
#include "src/uihelpers/BlockingView/F2BlockingView.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/chat/ChatAppSupport.h"
#include "tests/chat/ChatTestSupport.h"
#include "tests/chat/ui/ChatTrackerFixture.h"
#include "tests/chat/ui/KeyboardPicture.h"

namespace chat_test {
namespace {

using Screen = F2TransientChatRoomController;

class ChatNewChatTest : public ChatTrackerFixture {
protected:
    void SetUp() override {
        ChatTrackerFixture::SetUp();
        tracker->signIn();
        connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
        ASSERT_EQ(tracker->currentState(), F2ZQSignInTracker::SignedIn);
    }
    void TearDown() override {
        platform::ui::AlertView::cancelAll();
        ChatTrackerFixture::TearDown();
    }
    // A new chat composed on the device, shown in the room container.
    std::shared_ptr<Screen> open(testing_support::ScreenHarness& harness, const std::shared_ptr<TransientChatRoom>& room) {
        model->session()->getTransientChatRooms()->addChatRoom(room);
        container = F2ChatRoomSwipeViewController::containerWithSession(model, context, "TRANSIENT " + room->roomId().str());
        harness.show(container);
        harness.pump();
        return std::dynamic_pointer_cast<Screen>(container->currentChatRoomController());
    }
    std::shared_ptr<TransientChatRoom> newChat(const std::string& id = "CHAT-NEW-1", const std::vector<std::uint32_t>& uuids = {}) {
        return roomFactory->createPendingTransientChatRoom(ChatRoomId(id), uuids, {});
    }
    static std::vector<std::string> tokens(const Screen& screen) {
        std::vector<std::string> out;
        for (const auto& token : screen.inviteSelectionView()->tokens()) out.push_back(token->currentTitle());
        return out;
    }
    static std::string page(const Screen& screen) { return screen.transcriptView()->messageView()->document().html(); }
    std::vector<std::string> calls(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& call : requester->calls)
            if (call.rfind(prefix, 0) == 0) out.push_back(call);
        return out;
    }

    std::shared_ptr<F2UserContext> context = F2UserContext::create({});
    std::shared_ptr<F2ChatRoomSwipeViewController> container;
};

TEST_F(ChatNewChatTest, TheFirstSendCreatesTheRoomWithItsInviteesAndTheHeldText) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto room = newChat();
    const auto screen = open(harness, room);
    ASSERT_TRUE(screen);
    EXPECT_EQ(container->title(), "New Chat");
    ASSERT_TRUE(screen->isComposing());
    EXPECT_EQ(screen->inviteSelectionView()->toField()->label(), "To:");
    EXPECT_TRUE(screen->inviteSelectionView()->toField()->textField()->isFirstResponder());
    EXPECT_TRUE(container->navigationItem()->rightBarButtonItems().empty());
    // A blank line starts nothing.
    screen->growingTextView()->setText("   ");
    screen->sendMessage();
    EXPECT_TRUE(calls("createTransientChatRoom").empty());

    harness.type(">1001");
    EXPECT_TRUE(screen->inviteSelectionView()->toField()->shouldEndEditing(*screen->inviteSelectionView()->toField()->textField()));
    EXPECT_EQ(tokens(*screen), std::vector<std::string>{"Loading..."});
    savePngWithKeyboard(harness, "chat-new-chat-to-phone");
    screen->growingTextView()->setText("  Hello Ann \n");
    screen->sendMessage();
    EXPECT_EQ(calls("createTransientChatRoom"), std::vector<std::string>{"createTransientChatRoom Hello Ann [1001] []"});
    EXPECT_TRUE(room->isBeingPrepared());
    EXPECT_FALSE(screen->blockingView()->isHidden());
    EXPECT_EQ(screen->blockingView()->label()->text(), F2ChatRoomController::kStartingChatText);
    EXPECT_FALSE(screen->sendButton()->isEnabled());
    EXPECT_EQ(screen->growingTextView()->text(), "  Hello Ann \n");  // held until the room is active

    // The service made the room (its own id now): the held text is filed once, the sentence of
    // who was invited.
    model->session()->getTransientChatRooms()->updateChatRoom(room, ChatRoomId("CHAT-1004-7"));
    // The chat list follows the room to its new id: the screen stays, with its held text.
    container->changeChatRoom("TRANSIENT CHAT-1004-7");
    EXPECT_EQ(container->currentChatRoomController(), screen);
    EXPECT_EQ(screen->growingTextView()->text(), "  Hello Ann \n");
    harness.pump();
    room->subscribe(info(1001, "Ann Lee"));
    room->onCreated({info(1002, "Bob Stone", false)});
    harness.pump();
    EXPECT_EQ(container->title(), "Ann Lee");
    EXPECT_TRUE(screen->blockingView()->isHidden());
    EXPECT_FALSE(screen->isComposing());
    EXPECT_TRUE(screen->sendButton()->isEnabled());
    EXPECT_TRUE(screen->growingTextView()->text().empty());
    EXPECT_TRUE(tokens(*screen).empty());
    EXPECT_EQ(calls("createTransientChatRoom").size(), 1u);
    EXPECT_TRUE(calls("sendTextMessage").empty());
    const auto text = page(*screen);
    EXPECT_EQ(text.find("Hello Ann"), text.rfind("Hello Ann"));
    EXPECT_NE(text.find("Hello Ann"), std::string::npos) << text;
    EXPECT_NE(text.find("Ann Lee has been invited to this chat"), std::string::npos) << text;
    EXPECT_NE(text.find("Bob Stone is offline and has not received this chat"), std::string::npos) << text;
    EXPECT_EQ(screen->declinedUsers().size(), 1u);
    ASSERT_EQ(container->navigationItem()->rightBarButtonItems().size(), 1u);
    harness.savePng("chat-new-chat-started-phone");
}

TEST_F(ChatNewChatTest, InvitationSentencesNameUpToThreeAndCountTheRest) {
    const std::vector<std::string> five = {"Ann", "Bob", "Cara", "Dana", "Eve"};
    const struct {
        std::size_t count;
        const char* invited;
        const char* offline;
    } cases[] = {
        {0, "", ""},
        {1, "Ann has been invited to this chat", "Ann is offline and has not received this chat"},
        {2, "Ann and Bob have been invited to this chat", "Ann and Bob are offline and have not received this chat"},
        {3, "Ann, Bob and Cara have been invited to this chat", "Ann, Bob and Cara are offline and have not received this chat"},
        {5, "Ann, Bob and 3 others have been invited to this chat", "Ann, Bob and 3 others are offline and have not received this chat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const std::vector<std::string> names(five.begin(), five.begin() + static_cast<long>(c.count));
        EXPECT_EQ(Screen::invitedSentence(names), c.invited);
        EXPECT_EQ(Screen::offlineSentence(names), c.offline);
    }
}

TEST_F(ChatNewChatTest, AllInvitesFailingAlertsAndLetsTheUserSendAgain) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto room = newChat();
    const auto screen = open(harness, room);
    ASSERT_TRUE(screen);
    screen->inviteSelectionView()->toField()->lookupRecipientGivenOnCommandLine("1002", {});
    screen->growingTextView()->setText("Hi Bob");
    screen->sendMessage();
    room->onAllInvitesFailed("offline");
    ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().front()->message(), Screen::kAllInvitesFailed);
    EXPECT_TRUE(screen->sendButton()->isEnabled());
    EXPECT_FALSE(room->isBeingPrepared());
    EXPECT_TRUE(screen->blockingView()->isHidden());
    platform::ui::AlertView::cancelAll();
    // Another person, and Send again: the room is asked for with the field as it is now.
    screen->inviteSelectionView()->toField()->lookupRecipientGivenOnCommandLine("1003", {});
    screen->sendMessage();
    EXPECT_EQ(calls("createTransientChatRoom"),
              (std::vector<std::string>{"createTransientChatRoom Hi Bob [1002] []", "createTransientChatRoom Hi Bob [1002,1003] []"}));
}

TEST_F(ChatNewChatTest, ANewChatToSomeoneWithAnOpenChatGoesThere) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto ann = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-ANN"), info(1001, "Ann Lee"));
    model->session()->getTransientChatRooms()->addChatRoom(ann);
    ASSERT_FALSE(ann->isUninitiated());
    auto room = newChat();
    const auto screen = open(harness, room);
    ASSERT_TRUE(screen);
    screen->inviteSelectionView()->toField()->lookupRecipientGivenOnCommandLine(">1001", {});
    screen->growingTextView()->setText("Still on for lunch?");
    screen->sendMessage();
    EXPECT_EQ(screen->chatRoom(), ann);
    EXPECT_EQ(screen->transientChatRoom(), ann);
    EXPECT_TRUE(calls("createTransientChatRoom").empty());
    EXPECT_EQ(calls("sendTextMessage"), std::vector<std::string>{"sendTextMessage 1001 Still on for lunch?"});
    EXPECT_FALSE(model->chatList()->findTransientChatRoom(room->roomId()));
    EXPECT_TRUE(screen->growingTextView()->text().empty());
    EXPECT_FALSE(screen->isComposing());
    EXPECT_EQ(container->title(), "Ann Lee");
    // The room taken over now reaches the screen: its invitation results show.
    harness.pump();
    ann->onInviteSuccess({info(1003, "Cara Diaz")}, {});
    EXPECT_NE(page(*screen).find("Cara Diaz has been invited to this chat"), std::string::npos);
    // Two people: a new room is asked for.
    auto second = newChat("CHAT-NEW-2");
    model->session()->getTransientChatRooms()->addChatRoom(second);
    container->changeChatRoom("TRANSIENT CHAT-NEW-2");
    harness.pump();
    const auto again = std::dynamic_pointer_cast<Screen>(container->currentChatRoomController());
    ASSERT_TRUE(again);
    again->inviteSelectionView()->toField()->lookupRecipientGivenOnCommandLine(">1001", {});
    again->inviteSelectionView()->toField()->lookupRecipientGivenOnCommandLine(">1003", {});
    again->growingTextView()->setText("Both of you");
    again->sendMessage();
    EXPECT_EQ(calls("createTransientChatRoom"), std::vector<std::string>{"createTransientChatRoom Both of you [1001,1003] []"});
}

TEST_F(ChatNewChatTest, TheToFieldIsParkedOnTheRoomAndComesBack) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto room = newChat("CHAT-NEW-1", {1001});
    const auto screen = open(harness, room);
    ASSERT_TRUE(screen);
    // The room's invitees became tokens; the room holds none while they are shown.
    EXPECT_EQ(tokens(*screen).size(), 1u);
    EXPECT_TRUE(room->getUuidInvitees().empty());
    EXPECT_EQ(screen->multipleContactSelectionViewController()->selectedUUids(), std::vector<std::uint32_t>{1001});
    screen->inviteSelectionView()->toField()->lookupRecipientGivenOnCommandLine("1003", {});
    // Going out of view parks them, coming back restores them.
    screen->beginAppearanceTransition(false, false);
    screen->endAppearanceTransition();
    EXPECT_EQ(room->getUuidInvitees(), (std::vector<int>{1001, 1003}));
    screen->beginAppearanceTransition(true, false);
    screen->endAppearanceTransition();
    EXPECT_EQ(tokens(*screen).size(), 2u);
    EXPECT_TRUE(room->getUuidInvitees().empty());
    harness.pump();
    EXPECT_TRUE(screen->growingTextView()->inputIsFirstResponder());  // the field has tokens
}

TEST_F(ChatNewChatTest, AnUntouchedNewChatIsClosedWhenLeftAndCannotInvite) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto room = newChat();
    const auto screen = open(harness, room);
    ASSERT_TRUE(screen);
    // Nobody in the room: Invite only disables Send.
    screen->invite();
    EXPECT_FALSE(screen->sendButton()->isEnabled());
    EXPECT_FALSE(screen->invitingMode());
    EXPECT_FALSE(screen->presentedViewController());
    // Left untouched outside the chat app: closed and out of the chat list.
    screen->beginAppearanceTransition(false, false);
    screen->endAppearanceTransition();
    EXPECT_TRUE(room->isClosed());
    EXPECT_FALSE(model->chatList()->findTransientChatRoom(room->roomId()));
    EXPECT_TRUE(room->getUuidInvitees().empty());
}

// On the pad a new chat inside the chat app leads the bar with "Cancel": it goes once the room is
// active; on a chat nobody has joined it closes the chat.
TEST_F(ChatNewChatTest, OnThePadANewChatInTheChatAppHasCancel) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    const auto stack = std::make_shared<F2AppStackController>(F2ZQApp::initWithUserContext(context), context);
    const struct {
        bool activate;
    } cases[] = {{true}, {false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.activate);
        auto room = newChat("CHAT-NEW-" + std::to_string(++n));
        model->session()->getTransientChatRooms()->addChatRoom(room);
        container = F2ChatRoomSwipeViewController::containerWithSession(model, context, "TRANSIENT " + room->roomId().str());
        container->setPresentingAppStack(stack);
        harness.show(container);
        harness.pump();
        const auto screen = std::dynamic_pointer_cast<Screen>(container->currentChatRoomController());
        ASSERT_TRUE(screen);
        const auto& left = container->navigationItem()->leftBarButtonItems();
        ASSERT_FALSE(left.empty());
        EXPECT_EQ(left.front(), screen->cancelButton());
        EXPECT_EQ(left.front()->title(), "Cancel");
        if (c.activate) {
            room->subscribe(info(1001, "Ann Lee"));
            room->onCreated({});
            const auto& after = container->navigationItem()->leftBarButtonItems();
            EXPECT_TRUE(std::find(after.begin(), after.end(), screen->cancelButton()) == after.end());
        } else {
            left.front()->performAction();
            harness.pump();
            EXPECT_TRUE(room->isClosed());
            EXPECT_FALSE(model->chatList()->findTransientChatRoom(room->roomId()));
        }
    }
}

// On the pad, a chat presented over another screen (the home screen's "Open Chats") whose
// invitation is withdrawn while nobody is in it goes with its presentation; the screens under it
// stay where they were.
TEST_F(ChatNewChatTest, OnThePadAWithdrawnChatOverAnotherScreenTakesItsPresentationAway) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto split = F2AppStackControllerSplit::create(F2ZQApp::initWithUserContext(context), context);
    split->setViewController(std::make_shared<F2ViewController>(context), F2AppStackContextMaster, false);
    const auto first = std::make_shared<F2ViewController>(context);
    const auto second = std::make_shared<F2ViewController>(context);
    split->setViewController(first, F2AppStackContextDetail, false);
    split->pushViewController(second, F2AppStackContextDetail, false);
    harness.show(split);
    harness.pump();
    auto room = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    model->session()->getTransientChatRooms()->addChatRoom(room);
    container = F2ChatRoomSwipeViewController::containerWithSession(model, context, "TRANSIENT CHAT-BOB");
    container->setPresentingAppStack(split);
    split->presentModalViewController(F2ModalNavigationController::create(container), 3, false, 1);
    harness.pump();
    ASSERT_TRUE(split->detailStackItemIsModal());
    ASSERT_TRUE(container->currentChatRoomController());
    // Bob has left the chat, and withdraws it.
    room->desubscribe(1002);
    ASSERT_EQ(room->subscribedUserCount(), 0u);
    room->cancel();
    harness.pump();
    EXPECT_TRUE(room->isClosed());
    EXPECT_FALSE(split->detailStackItemIsModal());
    EXPECT_EQ(split->topViewControllerForContext(F2AppStackContextDetail), second);
}

class RoomPresence : public F2PeoplePresenceService {
public:
    void subscribe(const std::shared_ptr<F2PeoplePresenceSubscriber>&, const std::vector<std::uint32_t>& ids) override {
        uuids.insert(uuids.end(), ids.begin(), ids.end());
    }
    void unsubscribe(const F2PeoplePresenceSubscriber*) override { uuids.clear(); }
    std::vector<std::uint32_t> uuids;
};

TEST_F(ChatNewChatTest, TheScreenFollowsThePresenceOfTheRoomsUsers) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto presence = std::make_shared<RoomPresence>();
    context->setPeoplePresenceService(presence);
    auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    const auto screen = open(harness, bob);
    ASSERT_TRUE(screen);
    EXPECT_EQ(presence->uuids, std::vector<std::uint32_t>{1002});
    bob->subscribe(info(1003, "Cara Diaz"));
    std::sort(presence->uuids.begin(), presence->uuids.end());
    EXPECT_EQ(presence->uuids, (std::vector<std::uint32_t>{1002, 1003}));
    EXPECT_EQ(container->title(), "Group Chat");
}

TEST_F(ChatNewChatTest, InvitingMorePeopleOnThePhone) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    const auto screen = open(harness, bob);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->isComposing());
    // The bar holds the participants' info item; inviting is the toolbar's action.
    ASSERT_EQ(container->navigationItem()->rightBarButtonItems().size(), 1u);
    EXPECT_EQ(container->navigationItem()->rightBarButtonItems().front(), screen->userInfoButton());
    ASSERT_TRUE(screen->inviteAction());
    EXPECT_FALSE(screen->inviteAction()->isHidden());
    screen->inviteAction()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    harness.pump();
    ASSERT_TRUE(screen->invitingMode());
    EXPECT_EQ(screen->inviteSelectionView()->toField()->label(), "Invite:");
    const auto presented = std::dynamic_pointer_cast<F2NavigationController>(screen->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->viewControllers().front()->title(), Screen::kInviteContactsTitle);
    EXPECT_TRUE(screen->inviteSelectionView()->toField()->textField()->isFirstResponder());
    savePngWithKeyboard(harness, "chat-invite-phone");
    screen->inviteSelectionView()->toField()->lookupRecipientGivenOnCommandLine("1003", {});
    presented->viewControllers().front()->navigationItem()->rightBarButtonItem()->performAction();
    harness.pump();
    EXPECT_EQ(calls("inviteTransientChatUsers"), std::vector<std::string>{"inviteTransientChatUsers [1003] [] CHAT-BOB"});
    EXPECT_FALSE(screen->invitingMode());
    EXPECT_EQ(screen->inviteSelectionView()->toField()->label(), "To:");
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_TRUE(tokens(*screen).empty());
    bob->onInviteSuccess({}, {info(1003, "Cara Diaz")});
    EXPECT_EQ(screen->declinedUsers().size(), 1u);
}

TEST_F(ChatNewChatTest, OnThePadTheListComesInAPopoverAndInvitingSlidesAPanel) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto room = newChat();
    const auto screen = open(harness, room);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->isComposing());
    const auto& field = screen->inviteSelectionView()->toField();
    // The contact list is the field's empty view: shown in a popover while nothing is typed.
    EXPECT_EQ(field->emptyViewController(), screen->multipleContactSelectionViewController());
    EXPECT_TRUE(field->textField()->isFirstResponder());
    ASSERT_TRUE(F2PopoverController::visiblePopover());
    EXPECT_EQ(F2PopoverController::visiblePopover()->contentViewController(), screen->multipleContactSelectionViewController());
    savePngWithKeyboard(harness, "chat-new-chat-to-pad");
    F2PopoverController::visiblePopover()->dismissPopoverAnimated(false);
    // With a token, focusing the field brings the list back, pointing at the last token.
    field->lookupRecipientGivenOnCommandLine(">1001", {});
    ASSERT_FALSE(F2PopoverController::visiblePopover());
    field->becomeFirstResponder();
    ASSERT_TRUE(F2PopoverController::visiblePopover());
    EXPECT_EQ(F2PopoverController::visiblePopover()->contentViewController(), screen->multipleContactSelectionViewController());
    F2PopoverController::visiblePopover()->dismissPopoverAnimated(false);

    // An open chat: Invite slides the panel down over a dimmed room, Cancel and Done in the bar.
    auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    model->session()->getTransientChatRooms()->addChatRoom(bob);
    container->changeChatRoom("TRANSIENT CHAT-BOB");
    harness.pump();
    ASSERT_EQ(container->currentChatRoomController(), screen);
    EXPECT_FALSE(screen->isComposing());
    // The new chat's token stays with the new chat, parked on it; none leaks into Bob's room.
    EXPECT_TRUE(screen->inviteSelectionView()->tokens().empty());
    EXPECT_EQ(room->getUuidInvitees(), std::vector<int>{1001});
    // Info at the far right, invite beside it.
    ASSERT_EQ(container->navigationItem()->rightBarButtonItems().size(), 2u);
    EXPECT_EQ(container->navigationItem()->rightBarButtonItems()[0], screen->userInfoButton());
    EXPECT_EQ(container->navigationItem()->rightBarButtonItems()[1], screen->inviteItem());
    EXPECT_FALSE(screen->inviteAction());
    screen->invite();
    harness.pump();
    EXPECT_EQ(field->label(), "Invite:");
    EXPECT_EQ(screen->contactSelectionContainer()->frame().origin.y, 0);
    EXPECT_FALSE(screen->contactSelectionContainer()->isHidden());
    ASSERT_TRUE(container->navigationItem()->leftBarButtonItem());
    EXPECT_EQ(container->navigationItem()->leftBarButtonItem()->title(), "Cancel");
    ASSERT_EQ(container->navigationItem()->rightBarButtonItems().size(), 1u);
    EXPECT_EQ(container->navigationItem()->rightBarButtonItems().front()->title(), "Done");
    field->lookupRecipientGivenOnCommandLine("1003", {});
    harness.savePng("chat-invite-pad");
    container->navigationItem()->rightBarButtonItems().front()->performAction();
    harness.pump();
    EXPECT_EQ(calls("inviteTransientChatUsers"), std::vector<std::string>{"inviteTransientChatUsers [1003] [] CHAT-BOB"});
    EXPECT_EQ(field->label(), "To:");
    EXPECT_TRUE(screen->contactSelectionContainer()->isHidden());
    EXPECT_EQ(container->navigationItem()->rightBarButtonItems(), screen->barButtonItems());
    // The results' links list the people: who is in the room, who the chat did not reach.
    bob->onInviteSuccess({info(1003, "Cara Diaz")}, {info(1005, "Eve Hart", false, ChatUserStatus::Offline)});
    harness.pump();
    const struct {
        const char* link;
        const char* title;
    } links[] = {{"declined://users", "1 Offline"}, {"accepted://users", "Participants"}};
    for (const auto& l : links) {
        SCOPED_TRACE(l.link);
        screen->transcriptView()->messageView()->followLink(l.link);
        const auto popover = F2PopoverController::visiblePopover();
        ASSERT_TRUE(popover);
        const auto list = std::dynamic_pointer_cast<F2UserOverlayViewController>(popover->contentViewController());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->title(), l.title);
        popover->dismissPopoverAnimated(false);
    }
}

// Where `view` stands among its superview's subviews (front is last); -1 when not there.
static long stackIndex(const platform::ui::View& view) {
    const auto parent = view.superview();
    if (!parent) return -1;
    const auto& subviews = parent->subviews();
    const auto it = std::find_if(subviews.begin(), subviews.end(), [&](const auto& v) { return v.get() == &view; });
    return it == subviews.end() ? -1 : static_cast<long>(it - subviews.begin());
}

// On the pad the invite panel slides down over the room, which a plain dark cover (not the
// "Starting chat..." one) dims as it comes: half dark once down, clear and gone once back up.
TEST_F(ChatNewChatTest, OnThePadTheRoomIsDimmedWhileTheInvitePanelIsDown) {
    auto options = testing_support::ScreenHarness::Options::pad();
    options.animationMode = platform::ui::Animation::Mode::Timed;
    testing_support::ScreenHarness harness(options);
    auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    const auto screen = open(harness, bob);
    ASSERT_TRUE(screen);
    harness.advance(1);
    const auto blocker = screen->blockerView();
    ASSERT_TRUE(blocker);
    EXPECT_NE(static_cast<const void*>(blocker.get()), static_cast<const void*>(screen->blockingView().get()));
    EXPECT_EQ(blocker->superview(), screen->view());
    EXPECT_EQ(blocker->frame(), screen->view()->bounds());
    EXPECT_TRUE(blocker->isHidden());
    const auto& panel = screen->contactSelectionContainer();

    screen->invite();
    // Under way: shown and fading in, in front of the room and behind the panel.
    EXPECT_FALSE(blocker->isHidden());
    EXPECT_DOUBLE_EQ(blocker->alpha(), 0.5);
    EXPECT_EQ(panel->superview(), screen->view());
    EXPECT_GT(stackIndex(*blocker), stackIndex(*screen->chatRoomView()));
    EXPECT_LT(stackIndex(*blocker), stackIndex(*panel));
    EXPECT_FALSE(container->navigationItem()->leftBarButtonItem());
    harness.advance(0.3);
    ASSERT_TRUE(container->navigationItem()->leftBarButtonItem());
    EXPECT_EQ(container->navigationItem()->leftBarButtonItem()->title(), "Cancel");
    EXPECT_EQ(panel->frame().origin.y, 0);
    EXPECT_FALSE(blocker->isHidden());
    EXPECT_DOUBLE_EQ(blocker->alpha(), 0.5);
    harness.savePng("chat-invite-pad-dimmed");

    screen->dismissInviteViewController();
    // Fading out: still there until the panel is back up.
    EXPECT_DOUBLE_EQ(blocker->alpha(), 0);
    EXPECT_FALSE(blocker->isHidden());
    harness.advance(0.3);
    EXPECT_TRUE(blocker->isHidden());
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(container->navigationItem()->rightBarButtonItems(), screen->barButtonItems());

    // The field's contact list went with the panel: the next Invite slides it down again.
    EXPECT_FALSE(F2PopoverController::visiblePopover());
    EXPECT_FALSE(screen->inviteSelectionView()->toField()->textField()->isFirstResponder());
    // Left with the panel down, the room comes back undimmed.
    screen->invite();
    harness.advance(0.3);
    ASSERT_FALSE(blocker->isHidden());
    screen->beginAppearanceTransition(false, false);
    screen->endAppearanceTransition();
    screen->beginAppearanceTransition(true, false);
    screen->endAppearanceTransition();
    EXPECT_TRUE(blocker->isHidden());
}

// On the phone a new chat's contact list is dimmed by its blocker while the message is being
// written, and comes back when the "To:" field takes the keyboard again.
TEST_F(ChatNewChatTest, OnThePhoneTheContactListIsDimmedWhileTheMessageIsWritten) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    const auto screen = open(harness, newChat());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->isComposing());
    const auto& picker = screen->multipleContactSelectionViewController();
    const auto blocker = picker->blockerView();
    ASSERT_TRUE(blocker);
    EXPECT_EQ(blocker->superview(), picker->view());
    EXPECT_EQ(blocker->frame(), picker->tableView()->frame());
    EXPECT_GT(stackIndex(*blocker), stackIndex(*picker->tableView()));
    EXPECT_TRUE(blocker->isHidden());
    EXPECT_TRUE(screen->blockerView()->isHidden());
    const auto& field = screen->inviteSelectionView()->toField();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        harness.tap(screen->growingTextView()->textInput());
        ASSERT_TRUE(screen->growingTextView()->inputIsFirstResponder());
        EXPECT_FALSE(blocker->isHidden());
        if (round == 0) savePngWithKeyboard(harness, "chat-new-chat-entry-phone");
        harness.tap(field->textField());
        EXPECT_TRUE(field->textField()->isFirstResponder());
        EXPECT_TRUE(blocker->isHidden());
    }
    // The room itself is never dimmed on the phone.
    EXPECT_TRUE(screen->blockerView()->isHidden());
}

// Send is offered only for a text that can go: blank (spaces and tabs) is not, a line break is;
// a new chat needs somebody to go to; never while inviting; and a send takes it away again.
TEST_F(ChatNewChatTest, SendFollowsTheTextAndANewChatsRecipients) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    const auto screen = open(harness, newChat());
    ASSERT_TRUE(screen);
    const auto& send = *screen->sendButton();
    const auto& field = screen->inviteSelectionView()->toField();
    EXPECT_FALSE(send.isEnabled());
    harness.tap(screen->growingTextView()->textInput());
    harness.type("Hi");
    EXPECT_FALSE(send.isEnabled());  // nobody to send it to
    harness.tap(field->textField());
    harness.type(">1001");
    harness.tap(screen->growingTextView()->textInput());  // the typed id becomes a token
    ASSERT_EQ(tokens(*screen).size(), 1u);
    EXPECT_TRUE(send.isEnabled());
    harness.tap(field->textField());
    harness.deleteBackward(2);  // marks the token, then removes it
    EXPECT_TRUE(tokens(*screen).empty());
    EXPECT_FALSE(send.isEnabled());

    // An open chat: the text alone decides.
    auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    model->session()->getTransientChatRooms()->addChatRoom(bob);
    container->changeChatRoom("TRANSIENT CHAT-BOB");
    harness.pump();
    ASSERT_EQ(container->currentChatRoomController(), screen);
    const struct {
        const char* text;
        bool enabled;
    } texts[] = {{"", false}, {" \t ", false}, {"\n", true}, {"  ok ", true}};
    for (const auto& t : texts) {
        screen->growingTextView()->setText(t.text);
        EXPECT_EQ(send.isEnabled(), t.enabled) << '"' << t.text << '"';
    }
    harness.tap(screen->growingTextView()->textInput());
    harness.tap(screen->sendButton());
    EXPECT_EQ(calls("sendTextMessage").size(), 1u);
    EXPECT_TRUE(screen->growingTextView()->text().empty());
    EXPECT_FALSE(send.isEnabled());
    // Inviting: nothing typed offers Send.
    screen->invite();
    harness.pump();
    ASSERT_TRUE(screen->invitingMode());
    screen->growingTextView()->setText("more");
    EXPECT_FALSE(send.isEnabled());
    screen->dismissInviteViewController();
    harness.pump();
    EXPECT_TRUE(send.isEnabled());
}

// Leaving a new chat keeps its recipients (parked on the room) but not a name half typed; on the
// pad the field's contact list popover goes with the screen.
TEST_F(ChatNewChatTest, LeavingTheRoomDropsAHalfTypedRecipientAndItsPopover) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        testing_support::ScreenHarness harness(pad ? testing_support::ScreenHarness::Options::pad()
                                                   : testing_support::ScreenHarness::Options::phone());
        auto list = std::make_shared<F2ViewController>(context);
        auto navigation = platform::ui::NavigationController::create(list);
        harness.show(navigation);
        auto room = newChat(pad ? "CHAT-NEW-PAD" : "CHAT-NEW-PHONE");
        model->session()->getTransientChatRooms()->addChatRoom(room);
        container = F2ChatRoomSwipeViewController::containerWithSession(model, context, "TRANSIENT " + room->roomId().str());
        navigation->pushViewController(container, false);
        harness.pump();
        const auto screen = std::dynamic_pointer_cast<Screen>(container->currentChatRoomController());
        ASSERT_TRUE(screen);
        const auto& field = screen->inviteSelectionView()->toField();
        field->lookupRecipientGivenOnCommandLine(">1001", {});
        harness.tap(field->textField());
        harness.type("Bo");
        ASSERT_EQ(field->typedText(), "Bo");
        if (pad) {
            if (!F2PopoverController::visiblePopover()) screen->toFieldWasFocussed();
            ASSERT_TRUE(F2PopoverController::visiblePopover());
        }
        navigation->pushViewController(std::make_shared<F2ViewController>(context), false);
        harness.pump();
        EXPECT_TRUE(field->typedText().empty());
        EXPECT_EQ(room->getUuidInvitees(), std::vector<int>{1001});
        EXPECT_FALSE(F2PopoverController::visiblePopover());
    }
}

// The container does not page between rooms: the navigation's swipe back from the left edge is
// the only swipe it answers, and it lets it begin only while it is fully on screen.
TEST_F(ChatNewChatTest, TheContainerLetsTheSwipeBackBeginOnlyWhileOnScreen) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    model->session()->getTransientChatRooms()->addChatRoom(bob);
    auto list = std::make_shared<F2ViewController>(context);
    list->setTitle("ZQ");
    // The phone's app stack: the platform's navigation, whose swipe back the container answers.
    auto navigation = platform::ui::NavigationController::create(list);
    harness.show(navigation);
    container = F2ChatRoomSwipeViewController::containerWithSession(model, context, "TRANSIENT CHAT-BOB");
    EXPECT_FALSE(container->shouldAllowSwipeGesture());
    navigation->pushViewController(container, false);
    harness.pump();
    const auto& swipe = navigation->interactivePopGestureRecognizer();
    EXPECT_TRUE(container->shouldAllowSwipeGesture());
    EXPECT_EQ(swipe->delegate().get(), static_cast<platform::ui::GestureRecognizerDelegate*>(container.get()));
    EXPECT_TRUE(container->gestureRecognizerShouldBegin(*swipe));

    // Covered by another screen: refused, and the swipe answers to its earlier delegate again.
    auto card = std::make_shared<F2ViewController>(context);
    navigation->pushViewController(card, false);
    harness.pump();
    EXPECT_FALSE(container->shouldAllowSwipeGesture());
    EXPECT_FALSE(container->gestureRecognizerShouldBegin(*swipe));
    EXPECT_NE(swipe->delegate().get(), static_cast<platform::ui::GestureRecognizerDelegate*>(container.get()));

    // Back on top, a swipe from the edge leaves the room.
    navigation->popViewController(false);
    harness.pump();
    ASSERT_TRUE(container->shouldAllowSwipeGesture());
    harness.edgeSwipe(testing_support::ScreenHarness::Edge::Left);
    harness.advance(1);
    EXPECT_EQ(navigation->topViewController(), list);
}

// The chat settings may have changed the rooms' order: on the pad, where the list stands beside the
// room, closing them with their Done button re-sorts it; the phone's list is sorted when it comes
// back.
TEST_F(ChatNewChatTest, ClosingTheSettingsReSortsThePadsList) {
    struct SortWatcher : F2ChatListObserver {
        void chatSortOrderDidChange() override { ++count; }
        int count = 0;
    };
    // The settings screens are the settings app's.
    const auto settingsApp = F2SettingsApp::initWithUserContext(context);
    context->appRegistry()->registerApp(settingsApp);
    settingsApp->setup();
    context->appRegistry()->registerApp(F2ZQApp::initWithUserContext(context));
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        testing_support::ScreenHarness harness(pad ? testing_support::ScreenHarness::Options::pad()
                                                   : testing_support::ScreenHarness::Options::phone());
        SortWatcher watcher;
        model->chatList()->addChatListObserver(&watcher);
        auto bob = roomFactory->createTransientChatRoom(ChatRoomId(pad ? "CHAT-BOB-2" : "CHAT-BOB"), info(1002, "Bob Stone"));
        open(harness, bob);
        EXPECT_EQ(container->settingsAppName(), kF2AppNameZQ);
        // What the toolbar's settings button does for the screen that names a settings app.
        container->genericSettingsButtonPressed();
        harness.advance(1);
        const auto sheet = std::dynamic_pointer_cast<platform::ui::NavigationController>(container->presentedViewController());
        ASSERT_TRUE(sheet);
        EXPECT_EQ(watcher.count, 0);
        harness.savePng(pad ? "chat-settings-pad" : "chat-settings-phone");
        harness.tap("Done");
        harness.advance(1);
        EXPECT_FALSE(container->presentedViewController());
        EXPECT_EQ(watcher.count, pad ? 1 : 0);
        model->chatList()->removeChatListObserver(&watcher);
    }
}

TEST_F(ChatNewChatTest, TheInviteControllerInvitesUsersOfTheServiceOnly) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto host = std::make_shared<platform::ui::ViewController>();
    harness.show(host);
    auto controller = F2ZQInviteController::zqInviteControllerWithZqSession(model, context, host);
    // A room that is not active shows nothing.
    controller->initiateInviteForTransientChatroom(newChat(), nullptr);
    EXPECT_FALSE(host->presentedViewController());
    auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    ASSERT_TRUE(bob->isActive());
    const struct {
        const char* what;
        bool group;  // chosen in the address book (a group) or in the directory
        std::uint32_t uuid;
        const char* invited;  // empty: refused with the alert
    } cases[] = {{"a directory user", false, 1003, "sendTransientChatInvite 1003 CHAT-BOB"},
                 {"a directory entry without id", false, 0, ""},
                 {"an address-book group", true, 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        requester->calls.clear();
        controller->initiateInviteForTransientChatroom(bob, nullptr);
        harness.pump();
        const auto selector = controller->contactSelectionViewController();
        ASSERT_TRUE(selector);
        EXPECT_EQ(selector->title(), F2ZQInviteController::kTitle);
        ASSERT_TRUE(host->presentedViewController());
        EXPECT_EQ(selector->navigationItem()->rightBarButtonItem()->title(), "Cancel");
        if (c.group) {
            selector->contactSelectionCallback()(contacts_test::entry("G1", R"({"alias":"DESK","isGroup":true})"), 0);
        } else {
            MSG::cPersonage person;
            person.uuid = MSG::UUID(c.uuid);
            person.name = "Cara Diaz";
            person.presence = 2;
            selector->personSelectionCallback()(person);
        }
        harness.pump();
        EXPECT_EQ(calls("sendTransientChatInvite"), *c.invited ? std::vector<std::string>{c.invited} : std::vector<std::string>{});
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        EXPECT_EQ(alerts.size(), *c.invited ? 0u : 1u);
        if (!alerts.empty()) { EXPECT_EQ(alerts.front()->message(), F2ZQInviteController::kInvalidMessage); }
        platform::ui::AlertView::cancelAll();
        EXPECT_FALSE(controller->contactSelectionViewController());
        EXPECT_FALSE(host->presentedViewController());
    }
}

// On the pad the selection screen hangs in a popover from the control that was tapped: a bar
// button item or an action item. Any other sender gives the popover nothing to point at, so
// nothing shows, though the screen was made.
TEST_F(ChatNewChatTest, OnThePadTheInviteOpensFromABarItemOrAnActionItemOnly) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto host = std::make_shared<platform::ui::ViewController>();
    auto navigation = platform::ui::NavigationController::create(host);
    harness.show(navigation);
    auto controller = F2ZQInviteController::zqInviteControllerWithZqSession(model, context, host);
    auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    ASSERT_TRUE(bob->isActive());
    // Each control starts the flow with itself as the sender, as a room screen's would.
    auto start = [&](const std::shared_ptr<platform::Object>& sender) { controller->initiateInviteForTransientChatroom(bob, sender); };
    std::shared_ptr<platform::ui::BarButtonItem> barItem;
    barItem = platform::ui::BarButtonItem::create("Invite", platform::ui::BarButtonItemStyle::Plain,
                                                  [&](platform::ui::BarButtonItem&) { start(barItem); });
    host->navigationItem()->setRightBarButtonItem(barItem);
    auto actionItem = F2ActionItem::itemWithTitle("Add", {}, [&](platform::ui::Control& item, const platform::ui::Event*) {
        start(item.sharedAs<F2ActionItem>());
    });
    actionItem->setFrame({20, 120, 80, 44});
    auto plain = platform::ui::Button::create("Other");
    plain->setFrame({120, 120, 80, 44});
    plain->addAction(platform::ui::ControlEvents::TouchUpInside,
                     [&](platform::ui::Control& button, const platform::ui::Event*) { start(button.sharedAs<platform::ui::Button>()); });
    host->view()->addSubview(actionItem);
    host->view()->addSubview(plain);
    harness.pump();

    const struct {
        const char* tapped;
        bool shown;
        std::shared_ptr<platform::ui::View> anchor;  // none: the bar item's own view
    } cases[] = {{"Invite", true, nullptr}, {"Add", true, actionItem}, {"Other", false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tapped);
        harness.tap(c.tapped);
        harness.pump();
        ASSERT_TRUE(controller->contactSelectionViewController());
        const auto popover = F2PopoverController::visiblePopover();
        EXPECT_EQ(static_cast<bool>(popover), c.shown);
        EXPECT_FALSE(host->presentedViewController());
        if (popover) {
            const auto shown = std::dynamic_pointer_cast<platform::ui::NavigationController>(popover->contentViewController());
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->viewControllers().front(), controller->contactSelectionViewController());
            const auto pad = popover->padPopover();
            ASSERT_TRUE(pad);
            EXPECT_EQ(pad->popoverArrowDirection(), platform::ui::PopoverArrowDirection::Up);
            if (c.anchor) { EXPECT_EQ(pad->sourceView(), c.anchor); }
            harness.savePng(std::string("invite-popover-") + c.tapped);
        }
        controller->dismiss();
        harness.pump();
        EXPECT_FALSE(F2PopoverController::visiblePopover());
    }
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

// The transient screen taken to another room forgets the failed invitees of the last one, and the
// last room's results no longer reach it; the new room's do.
TEST_F(ChatNewChatTest, ARetargetedScreenForgetsTheFailedInviteesAndStopsHearingTheOldRoom) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto ann = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-ANN"), info(1001, "Ann Lee"));
    const auto screen = open(harness, ann);
    ASSERT_TRUE(screen);
    ann->onInviteSuccess({}, {info(1002, "Bob Stone", false)});
    ASSERT_EQ(screen->declinedUsers().size(), 1u);
    auto cara = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-CARA"), info(1003, "Cara Diaz"));
    model->session()->getTransientChatRooms()->addChatRoom(cara);
    container->changeChatRoom("TRANSIENT CHAT-CARA");
    harness.pump();
    ASSERT_EQ(container->currentChatRoomController(), screen);
    EXPECT_TRUE(screen->declinedUsers().empty());

    ann->onInviteSuccess({info(1005, "Eve Moss")}, {info(1006, "Finn Holt", false)});
    harness.pump();
    EXPECT_TRUE(screen->declinedUsers().empty());
    EXPECT_EQ(page(*screen).find("Eve Moss"), std::string::npos);
    EXPECT_EQ(page(*screen).find("Finn Holt"), std::string::npos);
    cara->onInviteSuccess({info(1005, "Eve Moss")}, {info(1006, "Finn Holt", false)});
    EXPECT_EQ(screen->declinedUsers().size(), 1u);
    EXPECT_NE(page(*screen).find("Eve Moss has been invited to this chat"), std::string::npos);
}

// Blank is blank in any script: white space other than spaces, tabs and line ends starts no room;
// a text with such white space around it goes without it.
TEST_F(ChatNewChatTest, AMessageOfWhiteSpaceOfAnyScriptIsNotSent) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto room = newChat();
    const auto screen = open(harness, room);
    ASSERT_TRUE(screen);
    screen->inviteSelectionView()->toField()->lookupRecipientGivenOnCommandLine(">1001", {});
    const char* blanks[] = {"\xC2\xA0\xC2\xA0", "\xE2\x80\xA8", " \v\f ", "\xE3\x80\x80\t\xE2\x80\x89"};
    for (const char* blank : blanks) {
        SCOPED_TRACE(blank);
        screen->growingTextView()->setText(blank);
        screen->sendMessage();
        EXPECT_TRUE(calls("createTransientChatRoom").empty());
        EXPECT_FALSE(room->isBeingPrepared());
        EXPECT_TRUE(room->getUuidInvitees().empty());
    }
    screen->growingTextView()->setText("\xC2\xA0Hi Ann\xE2\x80\xA8");
    screen->sendMessage();
    EXPECT_EQ(calls("createTransientChatRoom"), std::vector<std::string>{"createTransientChatRoom Hi Ann [1001] []"});
}

// A speed-dial entry among the recipients: the open one-to-one chat does not take the message.
TEST_F(ChatNewChatTest, ASpeedDialRecipientKeepsANewChatFromAnOpenOne) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto ann = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-ANN"), info(1001, "Ann Lee"));
    model->session()->getTransientChatRooms()->addChatRoom(ann);
    auto room = newChat();
    const auto screen = open(harness, room);
    ASSERT_TRUE(screen);
    const auto& field = screen->inviteSelectionView()->toField();
    field->lookupRecipientGivenOnCommandLine(">1001", {});
    MSG::cPersonage desk;
    desk.name = "DESK";  // a group: no user id, its alias as the name
    field->addRecipient(KXAMessagePerson::initWithPersonage(desk));
    ASSERT_EQ(screen->inviteSelectionView()->tokens().size(), 2u);
    screen->growingTextView()->setText("Morning all");
    screen->sendMessage();
    EXPECT_EQ(screen->transientChatRoom(), room);
    EXPECT_EQ(calls("createTransientChatRoom"), std::vector<std::string>{"createTransientChatRoom Morning all [1001] [DESK]"});
    EXPECT_TRUE(calls("sendTextMessage").empty());
    EXPECT_TRUE(model->chatList()->findTransientChatRoom(room->roomId()));
}

// Every failed invitation adds its people to the list behind "declined", in order.
TEST_F(ChatNewChatTest, TheDeclinedListGrowsOverSeveralFailedInvitations) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    const auto screen = open(harness, bob);
    ASSERT_TRUE(screen);
    bob->onInviteSuccess({}, {info(1003, "Cara Diaz", false)});
    bob->onInviteSuccess({info(1004, "Dan Moss")}, {info(1005, "Eve Hart", false), info(1006, "Finn Holt", false)});
    harness.pump();
    std::vector<std::string> names;
    for (const auto& user : screen->declinedUsers()) names.push_back(user->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Cara Diaz", "Eve Hart", "Finn Holt"}));
    screen->transcriptView()->messageView()->followLink("declined://users");
    const auto popover = F2PopoverController::visiblePopover();
    ASSERT_TRUE(popover);
    const auto list = std::dynamic_pointer_cast<F2UserOverlayViewController>(popover->contentViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "3 Offline");
    popover->dismissPopoverAnimated(false);
}

// On the phone, while the container stays on top of its navigation the room screen parks
// nothing on disappearing; covered by another screen, it parks its field.
TEST_F(ChatNewChatTest, OnThePhoneNothingIsParkedWhileTheContainerIsOnTop) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto room = newChat("CHAT-NEW-1", {1001});
    model->session()->getTransientChatRooms()->addChatRoom(room);
    container = F2ChatRoomSwipeViewController::containerWithSession(model, context, "TRANSIENT " + room->roomId().str());
    // The phone's app stack is a plain navigation controller.
    const auto navigation = platform::ui::NavigationController::create(container);
    harness.show(navigation);
    harness.pump();
    const auto screen = std::dynamic_pointer_cast<Screen>(container->currentChatRoomController());
    ASSERT_TRUE(screen);
    ASSERT_EQ(tokens(*screen).size(), 1u);
    screen->beginAppearanceTransition(false, false);
    screen->endAppearanceTransition();
    EXPECT_TRUE(room->getUuidInvitees().empty());
    EXPECT_EQ(tokens(*screen).size(), 1u);
    screen->beginAppearanceTransition(true, false);
    screen->endAppearanceTransition();
    EXPECT_EQ(tokens(*screen).size(), 1u);
    // Another screen on top: the field goes onto the room.
    navigation->pushViewController(std::make_shared<F2ViewController>(context), false);
    harness.pump();
    ASSERT_NE(navigation->topViewController(), container);
    EXPECT_EQ(room->getUuidInvitees(), std::vector<int>{1001});
}

// Under a modal navigation the pad's invite panel does not slide back up: it stays and goes.
TEST_F(ChatNewChatTest, OnThePadUnderAModalNavigationTheInvitePanelDoesNotSlideUp) {
    auto options = testing_support::ScreenHarness::Options::pad();
    options.animationMode = platform::ui::Animation::Mode::Timed;
    testing_support::ScreenHarness harness(options);
    auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    model->session()->getTransientChatRooms()->addChatRoom(bob);
    container = F2ChatRoomSwipeViewController::containerWithSession(model, context, "TRANSIENT CHAT-BOB");
    harness.show(F2ModalNavigationController::create(container));
    harness.pump();
    harness.advance(1);
    const auto screen = std::dynamic_pointer_cast<Screen>(container->currentChatRoomController());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(std::dynamic_pointer_cast<F2ModalNavigationController>(screen->navigationController()));
    const auto& panel = screen->contactSelectionContainer();
    const auto blocker = screen->blockerView();
    screen->invite();
    harness.advance(0.3);
    ASSERT_EQ(panel->frame().origin.y, 0);
    ASSERT_DOUBLE_EQ(blocker->alpha(), 0.5);
    screen->dismissInviteViewController();
    EXPECT_EQ(panel->frame().origin.y, 0);
    EXPECT_DOUBLE_EQ(blocker->alpha(), 0.5);
    harness.advance(0.3);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(blocker->isHidden());
    EXPECT_FALSE(screen->invitingMode());
    EXPECT_EQ(container->navigationItem()->rightBarButtonItems(), screen->barButtonItems());
}

// The contact list's owner hears that it became active: the message entry stops editing.
TEST_F(ChatNewChatTest, ThePickerBecomingActiveEndsEditingOfTheMessage) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    const auto screen = open(harness, bob);
    ASSERT_TRUE(screen);
    harness.pump();
    screen->growingTextView()->becomeFirstResponder();
    ASSERT_TRUE(screen->growingTextView()->inputIsFirstResponder());
    F2MultipleContactSelectionDelegate& owner = *screen;
    owner.becameActive();
    EXPECT_FALSE(screen->growingTextView()->inputIsFirstResponder());
}

// A restored token whose person was still loading takes the person's name once the details come.
TEST_F(ChatNewChatTest, ARestoredTokenIsRetitledWhenThePersonsDetailsArrive) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto room = newChat("CHAT-NEW-1", {1001, 1003});
    const auto screen = open(harness, room);
    ASSERT_TRUE(screen);
    ASSERT_EQ(tokens(*screen), (std::vector<std::string>{"Loading...", "Loading..."}));
    const auto person = screen->inviteSelectionView()->tokens().back()->person();
    ASSERT_TRUE(person);
    MSG::cPersonage cara;
    cara.uuid = MSG::UUID(1003);
    cara.name = "Cara Diaz";
    person->handleLookupResponse(std::make_shared<std::vector<MSG::cPersonage>>(std::vector<MSG::cPersonage>{cara}));
    EXPECT_EQ(tokens(*screen), (std::vector<std::string>{"Loading...", "Cara Diaz"}));
}

}  // namespace
}  // namespace chat_test

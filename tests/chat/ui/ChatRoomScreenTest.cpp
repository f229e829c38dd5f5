// The room screen against the chat room model: the transcript's rebuild and live appends (date
// lines, headers), the message tracker, history keeping the reader's place, the refresh overlay
// and its single alert, the scroll position, presence, the persistent title bar and the
// participant overlay with its flow layout.

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/text/Utf16.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebPageLayout.h"
#include "platform/ui/WebView.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatTranscript.h"
#include "src/chat/core/users/ChatRoomUser.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/core/users/ChatUserNameInfo.h"
#include "src/chat/core/users/ChatUserSpdlInfo.h"
#include "src/chat/ui/chatroom/ChatMessageTracker.h"
#include "src/chat/ui/chatroom/ChatTranscriptController.h"
#include "src/chat/ui/chatroom/F2ChatRoomController.h"
#include "src/chat/ui/chatroom/F2ChatRoomView.h"
#include "src/chat/ui/chatroom/F2ChatRoomPageHandler.h"
#include "src/chat/ui/chatroom/F2GrowingTextView.h"
#include "src/chat/ui/chatroom/F2TransientChatRoomController.h"
#include "src/chat/ui/chatroom/users/F2ChatUserListModel.h"
#include "src/chat/ui/chatroom/users/F2ChatUserListView.h"
#include "src/chat/ui/chatroom/users/F2ChatUserOverlayController.h"
#include "src/chat/ui/chatroom/users/F2UserOverlayViewController.h"
#include "src/chat/ui/F2ZQContactCellView.h"
#include "src/contacts/ui/F2ContactInfoViewController.h"
#include "src/contacts/ui/F2TableHandover.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "tests/people/PresenceByHand.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextZQStuff.h"
#include "src/chat/app/F2ZQNotifier.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/uihelpers/BlockingView/F2BlockingView.h"
#include "testing/harness/ScreenHarness.h"
#include "platform/foundation/Clock.h"
#include "tests/chat/ChatTestSupport.h"

namespace chat_test {
namespace {

using testing_support::ScreenHarness;

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

using FakePresence = people_test::PresenceByHand;

// Takes the page once loaded, as a room screen does.
class TakesThePage : public ChatTranscriptViewDelegate {
public:
    bool chatTranscriptViewDidFinishLoad(ChatTranscriptView&) override { return true; }
};

class RecordingTrackerListener : public MessageTrackerListenerProtocol {
public:
    void onMessagePending(int id) override { events.push_back("pending " + std::to_string(id)); }
    void onMessageSent(int id) override { events.push_back("sent " + std::to_string(id)); }
    void onMessageFailed(int id, int code, const std::string&) override {
        events.push_back("failed " + std::to_string(id) + " " + std::to_string(code));
    }
    std::vector<std::string> events;
};

class ChatRoomScreenTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        platform::RunLoop::main().resetForTesting();
        context->setPeoplePresenceService(presence);
    }
    void TearDown() override { platform::RunLoop::main().resetForTesting(); }
    void dismissAlerts() {
        for (const auto& alert : platform::ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    }
    // The screen harness sets the clock: times are taken after it is made.
    long now() const { return static_cast<long>(platform::Clock::now().secondsSince1970); }
    std::shared_ptr<F2PersistentChatRoomController> open(const std::shared_ptr<PersistentChatRoom>& room, ScreenHarness& harness) {
        auto screen = std::make_shared<F2PersistentChatRoomController>(room, nullptr, context);
        harness.show(screen);
        harness.pump();
        return screen;
    }
    std::string page(F2ChatRoomController& screen) { return screen.transcriptView()->messageView()->document().html(); }
    // The room's members as a details reply brings them.
    void members(const std::shared_ptr<PersistentChatRoom>& room, const std::vector<std::pair<int, std::string>>& people) {
        std::vector<std::shared_ptr<const IChatUserInfo>> infos;
        for (const auto& [uuid, name] : people) infos.push_back(info(uuid, name));
        room->updateUsers(infos, IChatRoom::RefreshDetails);
    }
    std::vector<std::string> alertTitles() {
        std::vector<std::string> titles;
        for (const auto& alert : platform::ui::AlertView::visibleAlerts()) titles.push_back(alert->title());
        return titles;
    }
    std::size_t callsStartingWith(const std::string& prefix) {
        std::size_t n = 0;
        for (const auto& call : requester->calls) n += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    void showTheParticipants(ScreenHarness& harness, const char* picture);

    std::shared_ptr<TakesThePage> pageTaker = std::make_shared<TakesThePage>();
    std::shared_ptr<F2UserContext> context = F2UserContext::create({});
    std::shared_ptr<FakePresence> presence = std::make_shared<FakePresence>();
};

TEST_F(ChatRoomScreenTest, RebuildsShowDateLinesByRoomKind) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    // A transient room without messages: the history start alone.
    auto ann = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-ANN"), info(1001, "Ann Lee"));
    auto view = ChatTranscriptView::create({0, 0, 320, 400});
    view->setDelegate(pageTaker);
    harness.show(view);
    harness.pump();
    ChatTranscriptController transient(view, ann->chatTranscript(), localUser, nullptr);
    transient.populate();
    EXPECT_EQ(occurrences(view->messageView()->document().html(), "class=\"date\""), 1u);

    // A persistent room whose history starts three days ago: that day and each day to today.
    auto desk = persistentRoom("PCHAT-DESK", "Desk");
    desk->chatTranscript()->setLastHistoryTime(now() - 3 * ChatTranscriptController::kOneDay);
    ChatTranscriptController persistent(view, desk->chatTranscript(), localUser, nullptr);
    persistent.populate();
    EXPECT_EQ(occurrences(view->messageView()->document().html(), "class=\"date\""), 4u) << view->messageView()->document().html();

    // A transient room with messages on two days: a line before each day's first message.
    ann->newMessage(pushed(user(1001, "Ann Lee"), "yesterday", now() - ChatTranscriptController::kOneDay));
    ann->newMessage(pushed(user(1001, "Ann Lee"), "today", now()));
    ann->newMessage(pushed(user(1001, "Ann Lee"), "again", now() + 1));
    transient.populate();
    EXPECT_EQ(occurrences(view->messageView()->document().html(), "class=\"date\""), 2u);
}

// Date lines go from calendar day to calendar day in the device's zone, also over the days of a
// summer-time change: the short spring day is neither skipped (the rebuild then never reached the
// last message's day and never ended) nor the long autumn day shown twice.
TEST_F(ChatRoomScreenTest, DateLinesFollowCalendarDaysAcrossSummerTimeChanges) {
    struct Case {
        const char* name;
        long late;  // the first message, late in the day or early in the long one
        long next;  // the second, on the next day
        const char* days[2];
    };
    const Case cases[] = {
        {"spring", 1806186600 /* 2027-03-27 23:30 CET */, 1806228000 /* 2027-03-28 12:00 CEST */, {"March 27, 2027", "March 28, 2027"}},
        {"autumn", 1824935400 /* 2027-10-31 00:30 CEST */, 1825066800 /* 2027-11-01 12:00 CET */, {"October 31, 2027", "November 1, 2027"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = ScreenHarness::Options::phone();
        options.timeZone = "Europe/Berlin";
        options.start = platform::Date{static_cast<double>(c.next + 60)};
        ScreenHarness harness(options);
        auto view = ChatTranscriptView::create({0, 0, 320, 400});
        view->setDelegate(pageTaker);
        harness.show(view);
        harness.pump();
        auto desk = persistentRoom(std::string("PCHAT-") + c.name, "Desk");
        desk->chatTranscript()->setLastHistoryTime(c.late - 60);
        desk->newMessage(pushed(user(1001, "Ann Lee"), "late", c.late));
        desk->newMessage(pushed(user(1001, "Ann Lee"), "next day", c.next));
        ChatTranscriptController controller(view, desk->chatTranscript(), localUser, nullptr);
        controller.populate();
        const auto html = view->messageView()->document().html();
        EXPECT_EQ(occurrences(html, "class=\"date\""), 2u) << html;
        for (const char* day : c.days) EXPECT_EQ(occurrences(html, day), 1u) << day << "\n" << html;
    }
}

TEST_F(ChatRoomScreenTest, HeadersFollowTheSenderLiveAndInARebuild) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto room = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-G"), info(1001, "Ann Lee"));
    auto view = ChatTranscriptView::create({0, 0, 320, 400});
    view->setDelegate(pageTaker);
    harness.show(view);
    harness.pump();
    ChatTranscriptController controller(view, room->chatTranscript(), localUser, nullptr);
    controller.populate();
    const auto ann = user(1001, "Ann Lee");
    const auto bob = user(1002, "Bob Stone");
    const auto headers = [&] { return occurrences(view->messageView()->document().html(), "class=\"sender\""); };
    const auto live = [&](const std::shared_ptr<const ChatUser>& from, int type, long at) {
        auto message = pushed(from, "m" + std::to_string(at), at, 0, type);
        room->newMessage(message);
        controller.appendMessage(message);
    };
    constexpr int kText = IChatMessageFactory::MessageType::Text;
    constexpr int kEntered = IChatMessageFactory::MessageType::UserEntered;
    live(ann, kText, now());
    live(ann, kText, now() + 1);  // same sender, text after text: no header
    EXPECT_EQ(headers(), 1u);
    live(ann, kEntered, now() + 2);
    live(ann, kText, now() + 3);  // text after a notice of the same sender: a header
    EXPECT_EQ(headers(), 3u);
    live(bob, kEntered, now() + 4);
    live(ann, kText, now() + 5);  // live: the last two differ in sender, a header
    EXPECT_EQ(headers(), 5u);
    // The rebuild follows the last text sender: Ann's notice and her texts after it, and her
    // text after Bob's notice, show none.
    controller.populate();
    EXPECT_EQ(headers(), 2u);
}

TEST_F(ChatRoomScreenTest, TheTrackerKeepsOneListenerPerMessageAndMarksFailures) {
    auto room = persistentRoom();
    ChatMessageTracker tracker(room);
    auto listener = std::make_shared<RecordingTrackerListener>();
    tracker.addListener(listener);
    auto message = messageFactory->createChatMessageForCurrentUser(IChatMessageFactory::MessageType::Text, "hello");
    tracker.startMonitoringMessage(message);
    message->setState(ChatMessageState::SendFailedTransport);
    // Sent again after it never reached the server: followed again, still one listener.
    tracker.startMonitoringMessage(message);
    message->setState(ChatMessageState::Pending);
    message->setState(ChatMessageState::Sent);
    const std::string id = std::to_string(message->id());
    EXPECT_EQ(listener->events, (std::vector<std::string>{"pending " + id, "sent " + id}));
    EXPECT_EQ(tracker.monitoredCount(), 0u);
    message->setState(ChatMessageState::Pending);  // no longer followed
    EXPECT_EQ(listener->events.size(), 2u);
    EXPECT_EQ(tracker.getMessage(message->id()), nullptr);

    tracker.onMessageSendFailed(message, -16, "Refused");
    EXPECT_EQ(listener->events.back(), "failed " + id + " -16");
    const struct {
        int code;
        bool resendable;
    } codes[] = {{-16, false}, {-1, true}, {0, true}, {16, true}};
    for (const auto& c : codes) {
        EXPECT_EQ(ChatTranscriptController::isChatMessageResendable(c.code), c.resendable) << c.code;
    }
}

TEST_F(ChatRoomScreenTest, OlderHistoryKeepsTheReadersLine) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto room = persistentRoom("PCHAT-ARCHIVE", "Archive");
    const auto cara = user(1003, "Cara Diaz");
    for (int i = 0; i < 80; ++i) room->newPushMessage(pushed(cara, "post " + std::to_string(i), now() - 4000 + i * 10));
    room->resetUnreadCount();
    room->chatTranscript()->setHistoryToken("page-2");
    auto screen = open(room, harness);
    const auto& web = screen->transcriptView()->messageView();
    const auto scroll = screen->transcriptView()->scrollView();
    // The reader is in the middle, at "post 40".
    const auto lineTop = [&](const std::string& text) -> double {
        const double top = scroll->contentOffset().y;
        for (const auto& line : web->pageLayout().linesBetween(top, top + web->frame().height())) {
            if (line.text.find(text) != std::string::npos) return line.frame.minY() - top;
        }
        return -1;
    };
    scroll->setContentOffset({0, 0});
    for (const auto& line : web->pageLayout().linesBetween(0, web->pageLayout().height())) {
        if (line.text.find("post 40") != std::string::npos) scroll->setContentOffset({0, line.frame.minY() - 100});
    }
    ASSERT_EQ(lineTop("post 40"), 100);
    web->followLink("gethistory://older");
    EXPECT_EQ(callsStartingWith("requestPersistentChatHistory more user"), 1u) << requester->calls.back();
    std::vector<std::shared_ptr<ChatMessage>> older;
    for (int i = 0; i < 20; ++i) older.push_back(pushed(cara, "older " + std::to_string(i), now() - 9000 + i * 10));
    room->chatTranscript()->updateHistory(older, now() - 9000, false, "token");
    EXPECT_NEAR(lineTop("post 40"), 100, 1);  // heights are read in whole points
    EXPECT_NE(page(*screen).find("older 0"), std::string::npos);
    EXPECT_EQ(web->document().text(F2ChatRoomPageHandler::kHistoryId), F2ChatRoomPageHandler::kHistoryLinkText);

    // A reader at the newest line stays there when a page brings newer lines too.
    screen->transcriptView()->scrollToBottom();
    ASSERT_TRUE(screen->transcriptView()->isAtBottom());
    std::vector<std::shared_ptr<ChatMessage>> newer;
    for (int i = 0; i < 30; ++i) {
        // Texts long enough to wrap: the page measures what it shows, not what lies below.
        newer.push_back(pushed(cara, "newer " + std::to_string(i) + " with the curve steeper after the data, bids building on the figure", now() - 100 + i));
    }
    room->chatTranscript()->updateHistory(newer, now() - 9000, true, "token");
    EXPECT_TRUE(screen->transcriptView()->isAtBottom());
    EXPECT_GE(lineTop("newer 29"), 0);

    // A failure the user asked for alerts once however often it comes; a quiet one only ends the progress.
    web->followLink("gethistory://older");
    room->chatTranscript()->historyUpdateFailed(-1, "down", false);
    EXPECT_TRUE(alertTitles().empty());
    room->chatTranscript()->historyUpdateFailed(-1, "down", true);
    room->chatTranscript()->historyUpdateFailed(-1, "down", true);
    EXPECT_EQ(alertTitles(), std::vector<std::string>{F2ChatRoomController::kHistoryFailedTitle});
    EXPECT_EQ(web->document().text(F2ChatRoomPageHandler::kHistoryId), F2ChatRoomPageHandler::kHistoryLinkText);
    dismissAlerts();
}

TEST_F(ChatRoomScreenTest, TheScrollPositionIsKeptPerRoom) {
    auto room = persistentRoom("PCHAT-LONG", "Long");
    const auto cara = user(1003, "Cara Diaz");
    for (int i = 0; i < 60; ++i) room->newPushMessage(pushed(cara, "line " + std::to_string(i), now() - 1000 + i));
    room->resetUnreadCount();
    double shortHeight = 0;
    {
        // Left scrolled up on a short screen...
        auto options = ScreenHarness::Options::phone();
        options.screenSize = platform::ui::Size{320, 480};
        ScreenHarness harness(options);
        auto screen = open(room, harness);
        auto scroll = screen->transcriptView()->scrollView();
        ASSERT_GT(scroll->contentOffset().y, 300);
        scroll->setContentOffset({0, 240});
        shortHeight = scroll->bounds().height();
        screen->viewWillDisappear(false);
        ASSERT_TRUE(room->isScrollPositionSet());
    }
    // ...the same top comes back in a taller one.
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto other = open(room, harness);
    const auto otherScroll = other->transcriptView()->scrollView();
    ASSERT_GT(otherScroll->bounds().height(), shortHeight + 40);
    EXPECT_EQ(otherScroll->contentOffset().y, 240);
    const double bottom = otherScroll->contentSize().height - otherScroll->bounds().height();
    // Left at the bottom: the newest messages next time, even after more arrived.
    other->transcriptView()->scrollToBottom();
    other->viewWillDisappear(false);
    EXPECT_FALSE(room->isScrollPositionSet());
    room->newPushMessage(pushed(cara, "newest", now()));
    room->resetUnreadCount();
    auto third = open(room, harness);
    const auto thirdScroll = third->transcriptView()->scrollView();
    EXPECT_GT(thirdScroll->contentOffset().y, bottom);
    EXPECT_TRUE(third->transcriptView()->isAtBottom());
}

// One screen switched from room to room: the shown room's unread count stays at zero while on
// screen, the old room's events stop at once, and the new room brings its draft and typing state.
TEST_F(ChatRoomScreenTest, SwitchingRoomsStopsTheOldRoomAndBringsTheNewRoomsState) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto desk = persistentRoom("PCHAT-DESK", "Desk");
    auto rates = persistentRoom("PCHAT-RATES", "Rates");
    const auto cara = user(1003, "Cara Diaz");
    auto screen = open(desk, harness);
    desk->newPushMessage(pushed(cara, "on screen", now()));
    EXPECT_EQ(desk->unreadCount(), 0);
    EXPECT_NE(page(*screen).find("on screen"), std::string::npos);

    rates->setPendingChatText("half a thought");
    rates->onStartTyping("Ann Lee");
    screen->growingTextView()->setText("to the desk");
    screen->entryTextChanged();
    screen->prepareForReuse(rates, nullptr);
    harness.pump();
    EXPECT_EQ(screen->growingTextView()->text(), "half a thought");
    EXPECT_FALSE(screen->typingLabel()->isHidden());
    EXPECT_EQ(screen->typingLabel()->text(), "  Ann Lee is typing...");
    EXPECT_EQ(desk->pendingChatText(), "to the desk");
    // The desk goes on counting, and none of it reaches the screen.
    desk->newPushMessage(pushed(cara, "off screen", now()));
    desk->onStartTyping("Cara Diaz");
    EXPECT_EQ(desk->unreadCount(), 1);
    EXPECT_EQ(page(*screen).find("off screen"), std::string::npos);
    EXPECT_EQ(screen->typingLabel()->text(), "  Ann Lee is typing...");
    rates->onStopTyping("Ann Lee");
    EXPECT_TRUE(screen->typingLabel()->isHidden());
    rates->newPushMessage(pushed(cara, "rates now", now()));
    EXPECT_EQ(rates->unreadCount(), 0);
}

TEST_F(ChatRoomScreenTest, RefreshShowsTheOverlayAndOneAlert) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto room = persistentRoom("PCHAT-R", "Rates");
    auto screen = open(room, harness);
    requester->calls.clear();
    // Take-up started a details query: a refresh shows the overlay but asks no second time.
    ASSERT_TRUE(room->isQueryDetailsInProgress());
    screen->refreshTranscript();
    EXPECT_EQ(callsStartingWith("requestQueryRoomDetails"), 0u);
    EXPECT_TRUE(screen->loadingView()->active());
    EXPECT_EQ(screen->loadingView()->superview(), std::static_pointer_cast<platform::ui::View>(screen->chatRoomView()));
    room->onUpdateUserStatusFailed(-1, "down", true);
    EXPECT_EQ(alertTitles(), std::vector<std::string>{F2ChatRoomController::kRefreshFailedTitle});
    // The transcript is brought up to date quietly; the overlay goes half a second later.
    EXPECT_EQ(callsStartingWith("requestPersistentChatHistory latest"), 1u);
    EXPECT_TRUE(screen->loadingView()->active());
    platform::RunLoop::main().advance(0.6);
    harness.pump();
    EXPECT_FALSE(screen->loadingView()->active());
    // Another failure while the alert is up: still one alert.
    screen->refreshTranscript();
    EXPECT_EQ(callsStartingWith("requestQueryRoomDetails PCHAT-R user"), 1u);
    room->onUpdateUserStatusFailed(-1, "down", true);
    EXPECT_EQ(alertTitles().size(), 1u);
    dismissAlerts();
}

TEST_F(ChatRoomScreenTest, PresenceReachesThePageAndTheRoom) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto room = persistentRoom("PCHAT-P", "Presence");
    auto screen = open(room, harness);
    members(room, {{1001, "Ann Lee"}, {1002, "Bob Stone"}});
    // A member added by speed-dial entry, without a user name.
    room->updateUsers({std::make_shared<ChatUserSpdlInfo>(1005, "SPDL-7", ChatUserStatus::Unknown, true)}, IChatRoom::StatusUpdate);
    screen->updateParticipants();
    EXPECT_EQ(presence->subscribed.size(), 3u);
    F2PeoplePresenceSubscriber::PresenceMap map;
    map[1001].presence = 2;
    map[1005].presence = 3;
    presence->answer(map);
    const auto& marks = screen->transcriptView()->pageHandler()->presence();
    EXPECT_EQ(marks.at(1001), 2);
    EXPECT_EQ(marks.at(1002), 0);  // no entry: unknown
    EXPECT_EQ(marks.at(1005), 3);
    std::map<int, int> statuses;
    for (const auto& member : room->subscribedUsers()) statuses[member->user()->uuid()] = member->user()->status();
    EXPECT_EQ(statuses[1001], 2);
    EXPECT_EQ(statuses[1005], 3);
    // A new message of someone the last report knew but the page has not marked yet (not one of
    // the room's members then) shows his presence.
    map[1007].presence = 5;
    presence->answer(map);
    ASSERT_EQ(marks.count(1007), 0u);
    room->newPushMessage(pushed(user(1007, "Gil Park"), "here", now()));
    ASSERT_EQ(marks.count(1007), 1u);
    EXPECT_EQ(marks.at(1007), 5);
}

TEST_F(ChatRoomScreenTest, ThePersistentTitleBarCountsParticipants) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto notifier = std::make_shared<F2ZQNotifier>();
    context->zqStuff()->setZqNotifier(notifier);
    auto room = roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-RED"), "Red Room", {255, 0, 0});
    auto screen = open(room, harness);
    EXPECT_TRUE(notifier->isCurrentlyViewingAnyRoom());  // the room on screen raises no notices of its own
    EXPECT_EQ(screen->persistentChatTitleLabel()->text(), "Red Room");
    EXPECT_EQ(screen->persistentChatTitleLabel()->textColor(), platform::ui::Color::rgb(1, 0, 0, 1));
    // Details under way, nobody yet: the spinner and a disabled info button.
    EXPECT_TRUE(screen->persistentChatAdditionalUsersLabel()->isHidden());
    EXPECT_TRUE(screen->persistentChatTitleFetchingParticipants()->isAnimating());
    EXPECT_FALSE(screen->userInfoButton()->isEnabled());
    const struct {
        std::vector<std::pair<int, std::string>> people;
        const char* text;
    } cases[] = {
        {{}, "0 Participants"},
        {{{1001, "Ann Lee"}}, "1 Participant"},
        {{{1001, "Ann Lee"}, {1002, "Bob Stone"}, {1003, "Cara Diaz"}}, "3 Participants"},
    };
    for (const auto& c : cases) {
        room->requestQueryRoomDetails(false);
        members(room, c.people);
        EXPECT_EQ(screen->persistentChatAdditionalUsersLabel()->text(), c.text);
        EXPECT_FALSE(screen->persistentChatAdditionalUsersLabel()->isHidden());
        EXPECT_FALSE(screen->persistentChatTitleFetchingParticipants()->isAnimating());
        EXPECT_EQ(screen->userInfoButton()->isEnabled(), !c.people.empty()) << c.text;
    }
    // Send follows the text alone.
    screen->growingTextView()->setText("   ");
    screen->entryTextChanged();
    EXPECT_FALSE(screen->sendButton()->isEnabled());
    screen->growingTextView()->setText("  a");
    screen->entryTextChanged();
    EXPECT_TRUE(screen->sendButton()->isEnabled());
    harness.savePng("chat-room-title-bar-phone");
    screen->viewDidDisappear(false);
    EXPECT_FALSE(notifier->isCurrentlyViewingAnyRoom());
}

TEST_F(ChatRoomScreenTest, TheParticipantOverlayOnThePhone) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    showTheParticipants(harness, "chat-room-participants-phone");
}

TEST_F(ChatRoomScreenTest, TheParticipantOverlayOnThePad) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    showTheParticipants(harness, "chat-room-participants-pad");
}

void ChatRoomScreenTest::showTheParticipants(ScreenHarness& harness, const char* picture) {
    auto& t = *this;
    auto room = t.roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-FX"), "FX Morning Call", {0, 120, 200});
    auto screen = t.open(room, harness);
    t.members(room, {{1001, "Ann Lee"}, {1002, "Bob Stone"}, {1003, "Cara Diaz"}, {1004, "Dev Patel"}, {1006, "Eve Moss"}});
    const auto& overlay = screen->userListOverlay();
    EXPECT_FALSE(screen->persistentChatDetailsButton()->isHidden());
    t.requester->calls.clear();
    screen->persistentChatDetailsButton()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    harness.pump();
    // Showing always asks for the details again.
    EXPECT_EQ(t.callsStartingWith("requestQueryRoomDetails PCHAT-FX user"), 1u);
    ASSERT_TRUE(screen->overlayController()->showing());
    EXPECT_EQ(overlay->superview(), screen->chatRoomView());
    EXPECT_EQ(overlay->userListView()->subviews().size(), 5u);
    EXPECT_TRUE(screen->persistentChatDetailsButton()->isHidden());
    EXPECT_FALSE(screen->persistentChatHideButton()->isHidden());
    harness.savePng(picture);
    // A change of members rebuilds the bubbles in place.
    t.members(room, {{1007, "Fay Ward"}});
    EXPECT_TRUE(screen->overlayController()->showing());
    EXPECT_EQ(overlay->userListView()->subviews().size(), 6u);
    screen->persistentChatHideButton()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    EXPECT_FALSE(screen->overlayController()->showing());
    EXPECT_EQ(overlay->superview(), nullptr);
    EXPECT_FALSE(screen->persistentChatDetailsButton()->isHidden());
}

TEST(ChatUserListViewTest, BubblesFlowLineByLine) {
    auto list = F2ChatUserListView::create({0, 0, 320, 300});
    EXPECT_EQ(list->sizeThatFits({}).height, 14);
    const auto bubble = [&](double width, double height) {
        auto view = platform::ui::View::create({0, 0, width, height});
        list->addSubview(view);
        return view;
    };
    const auto a = bubble(98, 24);
    const auto b = bubble(98, 30);
    const auto c = bubble(98, 24);
    const auto wide = bubble(400, 24);
    list->layoutSubviews();
    EXPECT_EQ(a->frame(), platform::ui::Rect(8, 6, 98, 24));
    EXPECT_EQ(b->frame(), platform::ui::Rect(111, 6, 98, 30));
    // 214 + 98 passes the usable 304: a new line below the taller bubble of the first.
    EXPECT_EQ(c->frame(), platform::ui::Rect(8, 51, 98, 24));
    // Too wide for any line: narrowed to the usable width, alone on its line.
    EXPECT_EQ(wide->frame(), platform::ui::Rect(8, 90, 304, 24));
    EXPECT_EQ(list->sizeThatFits({}).height, 6 + 30 + 15 + 24 + 15 + 24 + 8);

    // The overlay never grows past its own height.
    auto overlay = F2ChatUserOverlayView::create({0, 0, 320, 100});
    for (int i = 0; i < 4; ++i) overlay->userListView()->addSubview(platform::ui::View::create({0, 0, 300, 24}));
    EXPECT_EQ(overlay->sizeThatFits({320, 100}).height, 100);
    overlay->layoutSubviews();
    EXPECT_GT(overlay->scrollView()->contentSize().height, 100);
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

class EntryEvents : public F2GrowingTextViewDelegate {
public:
    void growingTextViewDidChangeHeight(F2GrowingTextView&, double) override { ++heightChanges; }
    bool growingTextViewShouldChangeText(F2GrowingTextView&, platform::text::Range, const std::string&) override {
        ++asked;
        return true;
    }
    bool growingTextViewShouldReturn(F2GrowingTextView&) override { return returns; }
    int heightChanges = 0;
    int asked = 0;
    bool returns = false;
};

TEST(ChatGrowingTextViewTest, GrowsFromOneLineToThreeThenScrolls) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto entry = F2GrowingTextView::create({0, 0, 246, 44}, {6, 7, 234, 30});
    auto send = platform::ui::Button::create("Send");
    send->setFrame({246, 0, 62, 44});
    auto bar = F2ChatEntryAreaView::create({0, 0, 320, 44}, entry, send);
    auto events = std::make_shared<EntryEvents>();
    entry->initializeWithDelegate(events, 1, 3);
    entry->setPlaceholderText("Enter Message");
    harness.show(bar);
    harness.pump();
    const int one = entry->minHeight();
    EXPECT_GT(entry->maxHeight(), one);
    EXPECT_FALSE(entry->placeholder()->isHidden());
    entry->setText("H");
    EXPECT_EQ(entry->desiredHeight(), one);
    EXPECT_EQ(events->heightChanges, 0);  // only real changes are told
    EXPECT_TRUE(entry->placeholder()->isHidden());
    entry->setText("one\ntwo\nthree\nfour\nfive");
    EXPECT_EQ(entry->desiredHeight(), entry->maxHeight());
    EXPECT_TRUE(entry->textInput()->isScrollEnabled());
    EXPECT_EQ(events->heightChanges, 1);
    // The bar follows; the button stays at its bottom.
    bar->setFrame({0, 0, 320, bar->sizeThatFits({320, 0}).height});
    bar->layoutSubviews();
    EXPECT_EQ(bar->frame().height(), entry->maxHeight());
    EXPECT_EQ(bar->sendButtonView()->frame().maxY(), bar->frame().height());
    // Emptied: the placeholder and one line at once, the text pinned to its top.
    entry->setText("");
    EXPECT_EQ(entry->desiredHeight(), one);
    EXPECT_FALSE(entry->textInput()->isScrollEnabled());
    EXPECT_FALSE(entry->placeholder()->isHidden());
    // A send button taller than one line of text: the bar is never lower than the button, and
    // grows past it with the text.
    auto shortEntry = F2GrowingTextView::create({0, 0, 246, 44}, {6, 7, 234, 30});
    auto tallSend = platform::ui::Button::create("Send");
    tallSend->setFrame({246, 0, 62, one + 16.0});
    auto tallBar = F2ChatEntryAreaView::create({0, 0, 320, one + 16.0}, shortEntry, tallSend);
    shortEntry->initializeWithDelegate(events, 1, 3);
    harness.show(tallBar);
    harness.pump();
    shortEntry->setText("H");
    EXPECT_EQ(tallBar->sizeThatFits({320, 0}).height, one + 16.0);
    shortEntry->setText("one\ntwo\nthree");
    ASSERT_GT(shortEntry->maxHeight(), one + 16.0);
    EXPECT_EQ(tallBar->sizeThatFits({320, 0}).height, shortEntry->maxHeight());

    // A backspace in an empty entry is refused without asking; a return is a line feed unless the
    // owner takes it.
    auto& input = *entry->textInput();
    EXPECT_FALSE(entry->shouldChangeText(input, {0, 0}, ""));
    EXPECT_EQ(events->asked, 0);
    EXPECT_TRUE(entry->shouldChangeText(input, {0, 0}, "\n"));
    events->returns = true;
    EXPECT_FALSE(entry->shouldChangeText(input, {0, 0}, "\n"));

    // Stable insets of the inner text view.
    input.setContentInset({10, 2, 10, 3});
    EXPECT_EQ(input.contentInset(), (platform::ui::EdgeInsets{0, 2, 0, 3}));
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

// A bubble follows its participant's presence in place; a container's bubble rebound to another
// participant no longer hears the first; a container without label text gives the bubble its own
// width. The transient list leaves the primary user out and tells its count on every change.
TEST_F(ChatRoomScreenTest, BubblesFollowTheirParticipantAndTheListsTellEveryChange) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    const auto ann = repository->addOrUpdateWithName(1001, "Ann Lee", "Firm", ChatUserStatus::Online);
    const auto bob = repository->addOrUpdateWithName(1002, "Bob Stone", "Firm", ChatUserStatus::Online);
    auto container = F2PrimaryUserBubbleContainer::create({0, 0, 300, 30});
    harness.show(container);
    container->setUser(std::make_shared<const ChatRoomUser>(ann, true));
    const auto bubble = container->userBubble();
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->presence(), ChatUserStatus::Online);
    ann->setStatus(ChatUserStatus::Away);
    EXPECT_EQ(container->userBubble(), bubble);
    EXPECT_EQ(bubble->presence(), ChatUserStatus::Away);
    container->setUser(std::make_shared<const ChatRoomUser>(bob, true));
    EXPECT_EQ(container->userBubble(), bubble);
    EXPECT_EQ(bubble->presence(), ChatUserStatus::Online);
    ann->setStatus(ChatUserStatus::Offline);
    EXPECT_EQ(bubble->presence(), ChatUserStatus::Online);
    container->layoutSubviews();
    EXPECT_EQ(bubble->frame().minX(), 0);
    EXPECT_EQ(bubble->frame().width(), bubble->sizeThatFits({300, 30}).width);
    container->setAdditionalUsersText("and 2 others");
    container->layoutSubviews();
    EXPECT_EQ(container->additionalUsersLabel()->frame().minX(), bubble->frame().maxX() + 5);

    auto room = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-ANN"), info(1001, "Ann Lee"));
    room->subscribe(info(1001, "Ann Lee"));
    room->subscribe(info(1002, "Bob Stone"));
    auto model = F2TransientChatUserListModel::create(room);
    std::vector<int> listed;
    model->forEachUser([&](const std::shared_ptr<const ChatRoomUser>& u) { listed.push_back(u->user()->uuid()); });
    const auto primary = room->evaluatePrimaryUser();
    ASSERT_TRUE(primary);
    EXPECT_EQ(listed.size(), room->subscribedUsers().size() - 1);
    EXPECT_TRUE(std::find(listed.begin(), listed.end(), primary->uuid()) == listed.end());
    int told = 0;
    auto watch = model->keyValueObservable().observe("userCount", [&](const platform::KeyValueChange&) { ++told; });
    model->onUsersChanged();  // the same people: still told, so the bubbles are drawn again
    EXPECT_EQ(told, 1);
}

TEST_F(ChatRoomScreenTest, TheUserOverlayGroupsParticipantsByPresence) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    const auto member = [&](int uuid, const std::string& name, bool inRoom) {
        return std::make_shared<const ChatRoomUser>(repository->addOrUpdateWithName(uuid, name, "Firm " + name, ChatUserStatus::Unknown),
                                                    inRoom);
    };
    auto screen = std::make_shared<F2UserOverlayViewController>(
        std::vector<std::shared_ptr<const ChatRoomUser>>{member(1001, "Ann Lee", true), member(1002, "Bob Stone", true),
                                                         member(1003, "Cara Diaz", true), member(1004, "Dev Patel", true),
                                                         member(1006, "Eve Moss", false)},
        context);
    harness.show(screen);
    harness.pump();
    auto& table = *screen->tableView();
    EXPECT_EQ(screen->numberOfSections(table), 0u);  // nothing before the first report
    F2PeoplePresenceSubscriber::PresenceMap map;
    map[1001].presence = 2;
    map[1002].presence = 5;
    map[1003].presence = 3;
    map[1003].badge = "OUT: back at 3";
    map[1006].presence = 4;  // Dev has no entry: not listed
    presence->answer(map);
    const auto titles = [&] {
        std::vector<std::string> out;
        for (std::size_t s = 0; s < screen->numberOfSections(table); ++s) out.push_back(*screen->titleForHeader(table, s));
        return out;
    };
    EXPECT_EQ(titles(), (std::vector<std::string>{"ONLINE (2)", "IDLE (1)", "AWAY (1)"}));
    const auto cell = [&](std::size_t section, std::size_t row) {
        return std::dynamic_pointer_cast<F2ZQContactCellView>(screen->cellForRow(table, platform::ui::IndexPath::forRow(row, section)));
    };
    EXPECT_EQ(cell(0, 0)->titleLabel()->textColor(), UIColorF2Theme::F2white());
    EXPECT_EQ(cell(1, 0)->titleLabel()->textColor(), UIColorF2Theme::F2graySearchText());  // not in the room
    EXPECT_EQ(cell(2, 0)->subtitleLabel()->text(), "OUT: BACK AT 3");  // the cell writes status texts in capitals
    EXPECT_EQ(cell(0, 1)->subtitleLabel()->text(), "Firm Bob Stone");
    harness.savePng("chat-room-participants-list-phone");
    // Rows are editable only in the table's editing mode.
    EXPECT_FALSE(screen->canEdit(table, platform::ui::IndexPath::forRow(0, 0)));
    table.setEditing(true, false);
    EXPECT_TRUE(screen->canEdit(table, platform::ui::IndexPath::forRow(0, 0)));
    table.setEditing(false, false);
    // Eve goes offline: the idle section goes, an offline one comes.
    map[1006].presence = 1;
    map[1002].presence = 6;
    presence->answer(map);
    EXPECT_EQ(titles(), (std::vector<std::string>{"ONLINE (1)", "AWAY (1)", "OFFLINE (1)", "UNKNOWN (1)"}));
    // Once a scroll rests, presence follows the rows then visible.
    screen->didEndDragging(table, false);
    EXPECT_EQ(presence->subscribed.size(), 4u);
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

// A transient room's page carries the history link like a persistent one's, and the banner of a
// forwarded chat: following the link asks for older messages, as the user's own request.
TEST_F(ChatRoomScreenTest, ATransientRoomsHistoryLinkFetchesOlderMessages) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto room = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-ANN"), info(1001, "Ann Lee"));
    room->subscribe(info(1001, "Ann Lee"));
    room->onCreated({});
    room->newMessage(pushed(user(1001, "Ann Lee"), "hello", now() - 60));
    // An earlier page left a token: there is older history to ask for (without one the room asks
    // for its latest page).
    room->chatTranscript()->setHistoryToken("page-2");
    room->setBannerText("forwarded by Eve Hart");
    auto screen = std::make_shared<F2TransientChatRoomController>(room, nullptr, context);
    harness.show(screen);
    harness.pump();
    const auto& document = screen->transcriptView()->messageView()->document();
    EXPECT_EQ(document.text(F2ChatRoomPageHandler::kForwardId), "forwarded by Eve Hart");
    ASSERT_EQ(document.text(F2ChatRoomPageHandler::kHistoryId), F2ChatRoomPageHandler::kHistoryLinkText) << document.html();
    harness.savePng("chat-room-transient-forwarded-phone");
    const auto before = callsStartingWith("requestOneOnOneChatHistory more user");
    EXPECT_TRUE(screen->transcriptView()->messageView()->followLink("gethistory://older"));
    EXPECT_EQ(callsStartingWith("requestOneOnOneChatHistory more user"), before + 1) << ::testing::PrintToString(requester->calls);
    EXPECT_EQ(document.text(F2ChatRoomPageHandler::kHistoryId), F2ChatRoomPageHandler::kHistoryProgressText);
}

TEST_F(ChatRoomScreenTest, ARoomBeingPreparedIsCoveredAndCannotBeTyped) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto room = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-NEW"), info(1001, "Ann Lee"));
    auto screen = std::make_shared<F2TransientChatRoomController>(room, nullptr, context);
    harness.show(screen);
    harness.pump();
    room->setBeingPrepared(true);
    const auto cover = screen->blockingView();
    ASSERT_TRUE(cover);
    EXPECT_FALSE(cover->isHidden());
    EXPECT_EQ(cover->label()->text(), F2ChatRoomController::kStartingChatText);
    EXPECT_TRUE(cover->spinner()->isAnimating());
    EXPECT_EQ(screen->view()->subviews().back(), cover);
    EXPECT_FALSE(screen->growingTextView()->isEditable());
    harness.savePng("chat-room-starting-phone");
    room->setBeingPrepared(false);
    EXPECT_TRUE(cover->isHidden());
    EXPECT_FALSE(cover->spinner()->isAnimating());
    EXPECT_TRUE(screen->growingTextView()->isEditable());
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

TEST_F(ChatRoomScreenTest, ThePageFollowsTheBottomOnlyWhenThere) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto view = ChatTranscriptView::create({0, 0, 320, 400});
    view->setDelegate(pageTaker);
    harness.show(view);
    harness.pump();
    view->startHuggingTheBottom();
    for (int i = 0; i < 200; ++i) view->appendInfo("line " + std::to_string(i));
    // Read back in the middle of a burst: already at the bottom.
    EXPECT_TRUE(view->isAtBottom());
    harness.pump();
    const auto scroll = view->scrollView();
    EXPECT_GT(scroll->contentOffset().y, 0);
    // A reader scrolled up stays where they are as lines arrive.
    scroll->setContentOffset({0, 100});
    for (int i = 0; i < 20; ++i) view->appendInfo("more " + std::to_string(i));
    harness.pump();
    EXPECT_EQ(scroll->contentOffset().y, 100);
    EXPECT_FALSE(view->isAtBottom());
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

class ZQWords : public F2CommandParser {
public:
    ZQWords() : F2CommandParser({}) {}
    bool canParseCommand(const F2Command& command) override { return command.hasAnyMnemonic({"ZQ"}); }
};

TEST_F(ChatRoomScreenTest, BracedCommandsInAMessageBecomeCommandLinks) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    context->commandSystem()->registerParser(std::make_shared<ZQWords>());
    auto room = persistentRoom("PCHAT-CMD", "Commands");
    room->newPushMessage(pushed(user(1003, "Cara Diaz"), "open {ZQ /RM PCHAT-FX} or {NOPE X} now", now()));
    auto screen = open(room, harness);
    const auto html = page(*screen);
    // The command is carried percent-encoded; a command no parser takes stays text.
    EXPECT_NE(html.find("href=\"kxacmd://ZQ%20%2FRM%20PCHAT-FX\""), std::string::npos) << html;
    EXPECT_EQ(html.find("NOPE%20X"), std::string::npos);
    EXPECT_NE(html.find("{NOPE X}"), std::string::npos);
}

// Only web addresses leave the room for the browser; a command link runs its command; anything
// else a message could carry (script, local files, inline data, mail) is refused.
TEST_F(ChatRoomScreenTest, TappedLinksOpenOnlyWebAddresses) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto screen = open(persistentRoom("PCHAT-LINKS", "Links"), harness);
    const struct {
        const char* address;
        bool opened;
    } links[] = {{"http://example.com/a", true},     {"HTTPS://example.com/b", true}, {"javascript:alert(1)", false},
                 {"file:///etc/passwd", false},       {"data:text/html,hi", false},    {"mailto:a@example.com", false},
                 {"kxacmd://ZQ%20%2FRM%20PCHAT-FX", false}};
    for (const auto& l : links) {
        const auto before = platform::Application::shared().openedUrls().size();
        screen->handleLink(*platform::Url::parse(l.address));
        const auto opened = platform::Application::shared().openedUrls();
        ASSERT_EQ(opened.size(), before + (l.opened ? 1 : 0)) << l.address;
        if (l.opened) {
            EXPECT_EQ(opened.back().string(), platform::Url::parse(l.address)->string());
        }
    }
}

// A command link in a room shown modally (the home screen's chat): the modal goes first, then the
// command runs on the app stack behind it; shown in place, it runs at once.
TEST_F(ChatRoomScreenTest, ACommandLinkOfAModalRoomRunsOnceTheModalHasGone) {
    class RecordingStack : public F2AppStackController {
    public:
        using F2AppStackController::F2AppStackController;
        void performSegue(const std::shared_ptr<F2Segue>& segue, bool) override {
            performed.push_back(segue && segue->command() ? segue->command()->text() : std::string("?"));
            presentedWhenPerformed.push_back(home && home->presentedViewController() != nullptr);
        }
        std::vector<std::string> performed;
        std::vector<bool> presentedWhenPerformed;
        std::shared_ptr<platform::ui::ViewController> home;
    };
    class ZQSegues : public F2CommandParser {
    public:
        ZQSegues() : F2CommandParser({}) {}
        bool canParseCommand(const F2Command& command) override { return command.hasAnyMnemonic({"ZQ"}); }
        std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>&) override { return F2Segue::segueWithApp("ZQ"); }
    };
    ScreenHarness harness(ScreenHarness::Options::phone());
    context->commandSystem()->registerParser(std::make_shared<ZQSegues>());
    auto stack = std::make_shared<RecordingStack>(nullptr, context);
    auto home = std::make_shared<F2ViewController>(context);
    stack->home = home;
    harness.show(home);
    home->setPresentingAppStack(stack);  // what it presents takes it on
    auto screen = std::make_shared<F2PersistentChatRoomController>(persistentRoom("PCHAT-CMD", "Commands"), nullptr, context);
    home->presentViewController(screen, false);
    harness.pump();
    ASSERT_EQ(home->presentedViewController(), screen);
    ASSERT_EQ(F2ViewControllerAppStack::appStack(screen), stack);
    screen->handleLink(*platform::Url::parse("kxacmd://ZQ%20%2FRM%20PCHAT-FX"));
    harness.advance(1);
    EXPECT_EQ(home->presentedViewController(), nullptr);
    ASSERT_EQ(stack->performed, std::vector<std::string>{"ZQ /RM PCHAT-FX"});
    EXPECT_EQ(stack->presentedWhenPerformed, std::vector<bool>{false});
    // In place: at once.
    auto inPlace = std::make_shared<F2PersistentChatRoomController>(persistentRoom("PCHAT-CMD2", "Commands"), nullptr, context);
    inPlace->setPresentingAppStack(stack);
    harness.show(inPlace);
    inPlace->handleLink(*platform::Url::parse("kxacmd://ZQ%20%2FRM%20PCHAT-FX"));
    EXPECT_EQ(stack->performed.size(), 2u);
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

// The participants list shows a member's firm under her name. The room's details give it; her
// pushed text names her alone (as the push processor builds its sender) and must leave it there.
TEST_F(ChatRoomScreenTest, TheParticipantsListKeepsAFirmNameAfterThatMembersPush) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto room = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-ANN"), info(1001, "Ann Lee"));
    room->onCreated({});
    room->updateUsers({std::make_shared<ChatUserNameInfo>(1001, "Ann Lee", "Lee Capital", ChatUserStatus::Online, true)},
                      IChatRoom::RefreshDetails);
    auto screen = std::make_shared<F2TransientChatRoomController>(room, nullptr, context);
    harness.show(screen);
    harness.pump();
    room->newPushMessage(pushed(ChatUser::createWithName(1001, "Ann Lee", ChatUserStatus::Unknown), "Morning", now()));
    harness.pump();

    ASSERT_TRUE(screen->userInfoButton()->isEnabled());
    screen->userInfoButton()->performAction();
    harness.pump();
    const auto popover = F2PopoverController::visiblePopover();
    ASSERT_TRUE(popover);
    const auto list = std::dynamic_pointer_cast<F2UserOverlayViewController>(popover->contentViewController());
    ASSERT_TRUE(list);
    F2PeoplePresenceSubscriber::PresenceMap map;
    map[1001].presence = 2;
    presence->answer(map);
    auto& table = *list->tableView();
    ASSERT_EQ(list->numberOfSections(table), 1u);
    const auto cell = std::dynamic_pointer_cast<F2ZQContactCellView>(list->cellForRow(table, platform::ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel()->text(), "ANN LEE");  // the cell writes names in capitals
    EXPECT_EQ(cell->subtitleLabel()->text(), "Lee Capital");
    harness.pump();
    harness.savePng("chat-room-participants-after-push-phone");
    popover->dismissPopoverAnimated(false);
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

// One persistent screen taken to another room: the old room's overlay goes, the new one shows the
// new members, presence follows them, and the new room's history is fetched when it never was.
TEST_F(ChatRoomScreenTest, ARetargetedPersistentScreenTakesUpTheNewRoomsPeopleAndHistory) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto desk = persistentRoom("PCHAT-DESK", "Desk");
    auto rates = persistentRoom("PCHAT-RATES", "Rates");
    auto screen = open(desk, harness);
    members(desk, {{1001, "Ann Lee"}, {1002, "Bob Stone"}});
    desk->newPushMessage(pushed(user(1001, "Ann Lee"), "on the desk", now()));
    EXPECT_EQ(presence->subscribed, (std::vector<std::uint32_t>{1001, 1002}));
    std::weak_ptr<F2ChatUserOverlayController> old = screen->overlayController();
    screen->persistentChatDetailsButton()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    ASSERT_TRUE(old.lock() && old.lock()->showing());

    requester->calls.clear();
    screen->prepareForReuse(rates, nullptr);
    harness.pump();
    // The old room's overlay is put away and let go; the new one starts hidden.
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(screen->userListOverlay()->superview(), nullptr);
    ASSERT_TRUE(screen->overlayController());
    EXPECT_FALSE(screen->overlayController()->showing());
    EXPECT_EQ(callsStartingWith("requestPersistentChatHistory"), 1u);
    EXPECT_EQ(callsStartingWith("requestQueryRoomDetails PCHAT-RATES"), 1u);
    EXPECT_TRUE(presence->subscribed.empty());  // nobody known yet
    members(rates, {{1003, "Cara Diaz"}});
    EXPECT_EQ(presence->subscribed, (std::vector<std::uint32_t>{1003}));
    screen->persistentChatDetailsButton()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    harness.pump();
    ASSERT_TRUE(screen->overlayController()->showing());
    EXPECT_EQ(screen->userListOverlay()->userListView()->subviews().size(), 1u);
    // A change of the old room's members no longer reaches the overlay.
    members(desk, {{1004, "Dev Patel"}});
    EXPECT_EQ(screen->userListOverlay()->userListView()->subviews().size(), 1u);

    // Back to the desk, whose history is there: not fetched again.
    requester->calls.clear();
    screen->prepareForReuse(desk, nullptr);
    harness.pump();
    EXPECT_EQ(callsStartingWith("requestPersistentChatHistory"), 0u);
    EXPECT_EQ(presence->subscribed.size(), 3u);
}

// The title takes the room's colour at full opacity; a room without one (black) keeps the bar's
// white, black being unreadable on the dark bar.
TEST_F(ChatRoomScreenTest, TheTitleTakesTheRoomsColourAndBlackBecomesWhite) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    const struct {
        PersistentChatRoom::Colour colour;
        platform::ui::Color text;
    } cases[] = {
        {{255, 0, 0}, platform::ui::Color::rgb(1, 0, 0, 1)},
        {{0, 0, 0}, UIColorF2Theme::F2white()},
        {{0, 0, 1}, UIColorF2Theme::colorWithRedByte(0, 0, 1, 255)},
        {{0, 120, 200}, UIColorF2Theme::colorWithRedByte(0, 120, 200, 255)},
    };
    std::shared_ptr<F2PersistentChatRoomController> screen;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        auto room = roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-C" + std::to_string(n++)), "Coloured", c.colour);
        if (screen) {
            screen->prepareForReuse(room, nullptr);
        } else {
            screen = open(room, harness);
        }
        EXPECT_EQ(screen->persistentChatTitleLabel()->textColor(), c.text);
    }
}

using platform::ui::Keyboard;

class ChatRoomScreenSendTest : public ChatRoomScreenTest {
protected:
    // A new chat on its own screen, composed in its "To:" field.
    std::shared_ptr<F2TransientChatRoomController> compose(const std::shared_ptr<TransientChatRoom>& room, ScreenHarness& harness) {
        auto screen = std::make_shared<F2TransientChatRoomController>(room, nullptr, context);
        harness.show(screen);
        harness.pump();
        return screen;
    }
    static std::size_t tokenCount(const F2TransientChatRoomController& screen) { return screen.inviteSelectionView()->tokens().size(); }
};

// Sending a new chat's first message with the keyboard still in the "To:" field: under the
// "Starting chat..." cover neither field keeps the keyboard, so nothing more can be typed there.
TEST_F(ChatRoomScreenSendTest, StartingAChatTakesTheKeyboardFromTheToField) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto room = roomFactory->createPendingTransientChatRoom(ChatRoomId("CHAT-NEW"), {}, {});
    const auto screen = compose(room, harness);
    ASSERT_TRUE(screen->isComposing());
    const auto field = screen->inviteSelectionView()->toField()->textField();
    harness.tap(field);
    harness.type(">1001");
    harness.tap(screen->growingTextView()->textInput());  // the typed id becomes a token
    harness.type("Hello Ann");
    ASSERT_EQ(tokenCount(*screen), 1u);
    // Back to the field for one more look before sending.
    harness.tap(field);
    harness.pump();
    ASSERT_TRUE(field->isFirstResponder());
    ASSERT_TRUE(Keyboard::isVisible());
    ASSERT_TRUE(screen->sendButton()->isEnabled());
    harness.tap(screen->sendButton());
    harness.pump();
    ASSERT_TRUE(room->isBeingPrepared());
    EXPECT_EQ(callsStartingWith("createTransientChatRoom Hello Ann [1001]"), 1u) << ::testing::PrintToString(requester->calls);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(screen->growingTextView()->isFirstResponder());
    EXPECT_FALSE(Keyboard::isVisible());
}

// Send in a room of a context without a chat session: the message goes, with no session reference.
TEST_F(ChatRoomScreenSendTest, SendWithoutAChatSessionStillSends) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto room = persistentRoom("PCHAT-DESK", "Desk");
    auto screen = open(room, harness);
    harness.tap(screen->growingTextView()->textInput());
    harness.type("Morning all");
    ASSERT_TRUE(screen->sendButton()->isEnabled());
    harness.tap(screen->sendButton());
    harness.pump();
    ASSERT_EQ(requester->sentMessages.size(), 1u);
    EXPECT_EQ(requester->sentMessages.back()->text(), "Morning all");
    EXPECT_TRUE(screen->growingTextView()->text().empty());
    EXPECT_TRUE(room->pendingChatText().empty());
    EXPECT_FALSE(screen->sendButton()->isEnabled());
}

// The room's creation confirmed: the held text is filed once and the reader sees the newest line;
// a room that becomes active without a Send having started it (a late confirmation) sends nothing.
TEST_F(ChatRoomScreenSendTest, APreparedRoomFilesTheHeldTextAtTheBottomAndOnlyAfterASend) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto room = roomFactory->createPendingTransientChatRoom(ChatRoomId("CHAT-NEW"), {}, {});
    const auto ann = user(1001, "Ann Lee");
    for (int i = 0; i < 60; ++i) room->newMessage(pushed(ann, "earlier " + std::to_string(i), now() - 1000 + i));
    auto screen = compose(room, harness);
    screen->inviteSelectionView()->toField()->lookupRecipientGivenOnCommandLine(">1001", {});
    screen->growingTextView()->setText("first words");
    screen->sendMessage();
    ASSERT_TRUE(room->isBeingPrepared());
    screen->transcriptView()->scrollView()->setContentOffset({0, 0});
    ASSERT_FALSE(screen->transcriptView()->isAtBottom());
    room->subscribe(info(1001, "Ann Lee"));
    room->onCreated({});
    harness.pump();
    EXPECT_FALSE(room->isBeingPrepared());
    EXPECT_EQ(occurrences(page(*screen), "first words"), 1u);
    EXPECT_TRUE(screen->transcriptView()->isAtBottom());
    EXPECT_TRUE(screen->growingTextView()->text().empty());

    auto quiet = roomFactory->createPendingTransientChatRoom(ChatRoomId("CHAT-NEW-2"), {}, {});
    auto other = compose(quiet, harness);
    other->growingTextView()->setText("not sent yet");
    quiet->subscribe(info(1001, "Ann Lee"));
    quiet->onCreated({});
    harness.pump();
    EXPECT_EQ(page(*other).find("not sent yet"), std::string::npos);
    EXPECT_TRUE(quiet->chatTranscript()->messages().empty());
    EXPECT_TRUE(requester->sentMessages.empty());
}

// A room with unread messages opens at its newest line, whatever position was saved.
TEST_F(ChatRoomScreenTest, ARoomWithUnreadMessagesOpensAtTheBottom) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto room = persistentRoom("PCHAT-LONG", "Long");
    const auto cara = user(1003, "Cara Diaz");
    for (int i = 0; i < 60; ++i) room->newPushMessage(pushed(cara, "line " + std::to_string(i), now() - 1000 + i));
    room->resetUnreadCount();
    auto screen = open(room, harness);
    screen->transcriptView()->scrollView()->setContentOffset({0, 240});
    // Another screen takes its place.
    screen->beginAppearanceTransition(false, false);
    screen->endAppearanceTransition();
    screen->view()->removeFromSuperview();
    ASSERT_TRUE(room->isScrollPositionSet());
    room->newPushMessage(pushed(cara, "while away", now()));
    ASSERT_GT(room->unreadCount(), 0);
    auto again = open(room, harness);
    EXPECT_TRUE(again->transcriptView()->isAtBottom());
    EXPECT_GT(again->transcriptView()->scrollView()->contentOffset().y, 240);
    EXPECT_EQ(room->unreadCount(), 0);
}

// A new chat's recipients belong to it: switching the screen to another room clears them.
TEST_F(ChatRoomScreenSendTest, SwitchingRoomsClearsTheRecipients) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto room = roomFactory->createPendingTransientChatRoom(ChatRoomId("CHAT-NEW"), {}, {});
    auto screen = compose(room, harness);
    screen->inviteSelectionView()->toField()->lookupRecipientGivenOnCommandLine(">1001", {});
    ASSERT_EQ(tokenCount(*screen), 1u);
    auto ann = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-ANN"), info(1001, "Ann Lee"));
    ann->onCreated({});
    screen->prepareForReuse(ann, nullptr);
    harness.pump();
    EXPECT_EQ(tokenCount(*screen), 0u);
}

// A room that may have missed messages brings its latest page quietly each time it comes on screen.
TEST_F(ChatRoomScreenTest, AStaleRoomFetchesItsLatestPageOnAppearing) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto room = persistentRoom("PCHAT-STALE", "Stale");
    room->newPushMessage(pushed(user(1003, "Cara Diaz"), "hello", now()));
    auto screen = open(room, harness);
    const auto quietFetches = [&] {
        std::size_t n = 0;
        for (const auto& call : requester->calls) n += call == "requestPersistentChatHistory latest" ? 1 : 0;
        return n;
    };
    const auto before = quietFetches();
    const auto& document = screen->transcriptView()->messageView()->document();
    screen->beginAppearanceTransition(false, false);
    screen->endAppearanceTransition();
    // Not stale: coming back asks for nothing.
    screen->beginAppearanceTransition(true, false);
    screen->endAppearanceTransition();
    EXPECT_EQ(quietFetches(), before);
    screen->beginAppearanceTransition(false, false);
    screen->endAppearanceTransition();
    room->markAsMightBeStale();
    screen->beginAppearanceTransition(true, false);
    screen->endAppearanceTransition();
    EXPECT_EQ(quietFetches(), before + 1) << ::testing::PrintToString(requester->calls);
    EXPECT_EQ(document.text(F2ChatRoomPageHandler::kHistoryId), F2ChatRoomPageHandler::kHistoryProgressText);
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

// The entry passes its text settings on to the text the person types in.
TEST(ChatGrowingTextViewTest, TextSettingsReachTheInnerText) {
    auto entry = F2GrowingTextView::create({0, 0, 246, 44}, {6, 7, 234, 30});
    entry->initializeWithDelegate(nullptr, 1, 3);
    const auto& input = *entry->textInput();
    entry->setText("hello world");
    entry->setTextAlignment(platform::ui::TextAlignment::Center);
    entry->setSelectedRange({2, 3});
    entry->setReturnKeyType(platform::ui::ReturnKeyType::Send);
    entry->setDataDetectorTypes(platform::ui::DataDetectorTypes::Link);
    EXPECT_EQ(input.textAlignment(), platform::ui::TextAlignment::Center);
    EXPECT_EQ(input.selectedRange(), (platform::text::Range{2, 3}));
    EXPECT_EQ(input.returnKeyType(), platform::ui::ReturnKeyType::Send);
    EXPECT_EQ(input.dataDetectorTypes(), platform::ui::DataDetectorTypes::Link);
    EXPECT_EQ(entry->textAlignment(), platform::ui::TextAlignment::Center);
    EXPECT_EQ(entry->selectedRange(), (platform::text::Range{2, 3}));
    EXPECT_EQ(entry->returnKeyType(), platform::ui::ReturnKeyType::Send);
    EXPECT_EQ(entry->dataDetectorTypes(), platform::ui::DataDetectorTypes::Link);
}

// Three lines of entry, full: a line feed typed at the very end brings the last line into view a
// tenth of a second later, unless another keystroke comes first; one typed inside the text
// leaves the view where it is. A return the owner takes puts the keyboard away.
TEST(ChatGrowingTextViewTest, ALineFeedAtTheEndShowsTheLastLineATenthLater) {
    const struct {
        const char* what;
        bool atEnd;
        bool typeAgain;
        bool scrolls;
    } cases[] = {{"at the end", true, false, true}, {"then another key", true, true, false}, {"inside the text", false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenHarness harness(ScreenHarness::Options::phone());
        auto entry = F2GrowingTextView::create({0, 0, 246, 44}, {6, 7, 234, 30});
        auto send = platform::ui::Button::create("Send");
        send->setFrame({246, 0, 62, 44});
        auto bar = F2ChatEntryAreaView::create({0, 0, 320, 44}, entry, send);
        auto events = std::make_shared<EntryEvents>();
        entry->initializeWithDelegate(events, 1, 3);
        harness.show(bar);
        harness.pump();
        const auto input = entry->textInput();
        harness.tap(input);
        ASSERT_TRUE(entry->inputIsFirstResponder());
        entry->setText("one\ntwo\nthree\nfour\nfive");
        bar->setFrame({0, 0, 320, bar->sizeThatFits({320, 0}).height});
        bar->layoutSubviews();
        harness.pump();
        ASSERT_TRUE(input->isScrollEnabled());
        const auto length = platform::text::utf16Length(input->text());
        input->setSelectedRange({c.atEnd ? length : 3, 0});
        harness.type("\n");
        if (c.typeAgain) harness.type("x");
        // Where the reader had the text before the scroll comes.
        input->platform::ui::ScrollView::setContentOffset({0, 0});
        harness.advance(F2GrowingTextView::kScrollToBottomDelay / 2);
        EXPECT_EQ(input->contentOffset().y, 0);
        harness.advance(F2GrowingTextView::kScrollToBottomDelay);
        harness.pump();
        const double bottom = input->contentSize().height - input->bounds().height();
        ASSERT_GT(bottom, 0);
        EXPECT_EQ(input->contentOffset().y, c.scrolls ? bottom : 0);
        events->returns = true;
        harness.type("\n");
        EXPECT_FALSE(entry->inputIsFirstResponder());
    }
}

// The inner text view's insets when code moves its content: a bottom margin of 8 above the end of
// a scrolling text, untouched at the end or while it does not scroll (drags: ChatRoomLayoutTest).
TEST(ChatGrowingTextViewTest, TheInnerTextKeepsItsBottomMarginOnlyAboveTheEnd) {
    using platform::ui::EdgeInsets;
    enum class Move { AboveTheEnd, ToTheEnd };
    const struct {
        const char* what;
        bool scrolling;
        EdgeInsets before;
        Move move;
        EdgeInsets after;
    } cases[] = {
        {"above the end", true, {0, 0, 0, 0}, Move::AboveTheEnd, {0, 0, 8, 0}},
        {"at the end", true, {0, 0, 0, 0}, Move::ToTheEnd, {0, 0, 0, 0}},
        {"without scrolling", false, {0, 0, 0, 0}, Move::AboveTheEnd, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenHarness harness(ScreenHarness::Options::phone());
        auto root = platform::ui::View::create({0, 0, 320, 480});
        auto view = F2CustomTextView::create({0, 0, 200, 60});
        view->setText("one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten");
        root->addSubview(view);
        harness.show(root);
        harness.pump();
        view->setScrollEnabled(c.scrolling);
        view->platform::ui::ScrollView::setContentInset(c.before);
        const double end = view->contentSize().height - view->frame().height();
        ASSERT_GT(end, 20);
        view->setContentOffset({0, c.move == Move::ToTheEnd ? end : 10});
        EXPECT_EQ(view->contentInset(), c.after);
    }
}

// "Show" on a room nobody is in shows nothing, and the participants button stays hidden.
TEST_F(ChatRoomScreenTest, ShowingTheParticipantsOfAnEmptyRoomDoesNothing) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto room = roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-EMPTY"), "Empty Desk", {0, 120, 200});
    auto screen = open(room, harness);
    ASSERT_TRUE(room->subscribedUsers().empty());
    EXPECT_TRUE(screen->persistentChatDetailsButton()->isHidden());
    screen->showUsersScreen();
    EXPECT_FALSE(screen->overlayController()->showing());
    EXPECT_EQ(screen->userListOverlay()->superview(), nullptr);
    EXPECT_TRUE(screen->persistentChatDetailsButton()->isHidden());
    EXPECT_TRUE(screen->persistentChatHideButton()->isHidden());
}

// A tap on a participant opens the contact card: on the pad inside the popover, on its own
// navigation with the bar shown; on the phone on the app stack, with the popover closed.
TEST_F(ChatRoomScreenTest, TappingAParticipantOpensTheContactCard) {
    class RecordingStack : public F2AppStackController {
    public:
        using F2AppStackController::F2AppStackController;
        void pushViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int, bool) override {
            pushed.push_back(controller);
        }
        std::vector<std::shared_ptr<platform::ui::ViewController>> pushed;
    };
    for (const bool pad : {true, false}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        ScreenHarness harness(pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        auto stack = std::make_shared<RecordingStack>(nullptr, context);
        auto host = std::make_shared<F2ViewController>(context);
        host->setPresentingAppStack(stack);
        harness.show(host);
        const auto ann = std::make_shared<const ChatRoomUser>(repository->addOrUpdateWithName(1001, "Ann Lee", "Firm", ChatUserStatus::Online), true);
        auto list = std::make_shared<F2UserOverlayViewController>(std::vector<std::shared_ptr<const ChatRoomUser>>{ann}, context);
        std::shared_ptr<platform::ui::NavigationController> navigation;
        if (pad) {
            navigation = platform::ui::NavigationController::create(list);
            navigation->setNavigationBarHidden(true, false);
            F2PopoverController::presentViewController(navigation, {0, 0, 40, 40}, host->view(), 1, false);
        } else {
            F2PopoverController::presentViewController(list, {0, 0, 40, 40}, host->view(), 1, false);
        }
        harness.pump();
        F2PeoplePresenceSubscriber::PresenceMap map;
        map[1001].presence = 2;
        presence->answer(map);
        harness.pump();
        const auto cell = list->tableView()->cellForRow(platform::ui::IndexPath::forRow(0, 0));
        ASSERT_TRUE(cell);
        harness.tap(cell);
        harness.pump();
        if (pad) {
            ASSERT_TRUE(F2PopoverController::visiblePopover());
            const auto card = std::dynamic_pointer_cast<F2ContactInfoViewController>(navigation->topViewController());
            ASSERT_TRUE(card);
            EXPECT_FALSE(navigation->isNavigationBarHidden());
            EXPECT_TRUE(stack->pushed.empty());
            F2PopoverController::visiblePopover()->dismissPopoverAnimated(false);
        } else {
            ASSERT_EQ(stack->pushed.size(), 1u);
            EXPECT_TRUE(std::dynamic_pointer_cast<F2ContactInfoViewController>(stack->pushed.front()));
            EXPECT_FALSE(F2PopoverController::visiblePopover());
        }
    }
}

// A table given to another object is theirs for good: the screen lets it go, reloads it no more
// however presence changes, and leaves the new owner in place when it goes.
TEST_F(ChatRoomScreenTest, TheUserOverlayLetsATableTakenByAnotherGo) {
    struct Other : platform::ui::TableViewDataSource, platform::ui::TableViewDelegate {
        std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override {
            ++asked;
            return 0;
        }
        std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView&, const platform::ui::IndexPath&) override {
            return nullptr;
        }
        int asked = 0;
    };
    const struct {
        const char* what;
        bool delegate;
        bool dataSource;
    } cases[] = {{"the delegate", true, false}, {"the data source", false, true}, {"both", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenHarness harness(ScreenHarness::Options::phone());
        const auto ann = std::make_shared<const ChatRoomUser>(repository->addOrUpdateWithName(1001, "Ann Lee", "Firm", ChatUserStatus::Online), true);
        auto screen = std::make_shared<F2UserOverlayViewController>(std::vector<std::shared_ptr<const ChatRoomUser>>{ann}, context);
        ASSERT_TRUE(screen->view());  // loaded: the table is made and served
        const std::shared_ptr<F2TableView> table = screen->tableView();
        ASSERT_TRUE(table);
        auto other = std::make_shared<Other>();
        if (c.delegate) table->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(other));
        if (c.dataSource) table->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(other));
        EXPECT_FALSE(screen->tableView());
        const int asked = other->asked;
        F2PeoplePresenceSubscriber::PresenceMap map;
        map[1001].presence = 2;
        presence->answer(map);
        screen->dataUpdated();
        harness.advance(2 * F2UserOverlayViewController::kRedrawDelay);
        harness.pump();
        EXPECT_EQ(other->asked, asked);  // nothing reloaded by the screen
        const std::weak_ptr<F2UserOverlayViewController> gone = screen;
        screen.reset();
        ASSERT_TRUE(gone.expired());
        EXPECT_EQ(F2TableHandover::servedDelegate(*table).get(), c.delegate ? other.get() : nullptr);
        EXPECT_EQ(F2TableHandover::servedDataSource(*table).get(), c.dataSource ? other.get() : nullptr);
    }
}

}  // namespace
}  // namespace chat_test

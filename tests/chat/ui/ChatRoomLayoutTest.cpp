// The room's stack as the device moves under it: the keyboard coming and going (the room ends at
// its top edge, the newest line stays in sight, the entry grows by a line), the pad's undocked
// keyboard, the pad turned to landscape (every part follows the width), and the open chat's other
// participants (the group mark, "Show" / "Hide" and their bubbles, the info and invite items).
// Pictures of typing draw a stand-in of the keyboard where the device shows it.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/ui/chatroom/ChatTranscriptView.h"
#include "src/chat/ui/chatroom/F2ChatRoomController.h"
#include "src/chat/ui/chatroom/F2ChatRoomView.h"
#include "src/chat/ui/chatroom/F2GrowingTextView.h"
#include "src/chat/ui/chatroom/F2TransientChatRoomController.h"
#include "src/chat/ui/chatroom/users/F2ChatUserListView.h"
#include "src/chat/ui/chatroom/users/F2ChatUserOverlayController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/chat/ui/chatroom/users/F2UserOverlayViewController.h"
#include "src/home/hints/F2EducationPopoverContextStack.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionSheet/F2ActionSheetPopoverPresenter.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "testing/harness/ScreenHarness.h"
#include "src/chat/ui/F2ZQEmptyChatRoomViewController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/bars/F2ActionBar.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "platform/foundation/Clock.h"
#include "tests/chat/ChatTestSupport.h"
#include "tests/chat/ui/KeyboardPicture.h"

namespace chat_test {
namespace {

using platform::ui::Keyboard;
using platform::ui::Rect;
using testing_support::ScreenHarness;

class ChatRoomLayoutTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        platform::RunLoop::main().resetForTesting();
    }
    void TearDown() override { platform::RunLoop::main().resetForTesting(); }
    long now() const { return static_cast<long>(platform::Clock::now().secondsSince1970); }
    std::shared_ptr<PersistentChatRoom> busyRoom() {
        auto room = roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-FX"), "FX Morning Call", {0, 120, 200});
        const auto ann = user(1001, "Ann Lee");
        const auto bob = user(1002, "Bob Stone");
        // Two senders taking turns (a header each time), some texts long enough to wrap.
        for (int i = 0; i < 40; ++i) {
            const std::string text = i % 3 == 0 ? "EUR/USD print " + std::to_string(i) + ", bids building on the figure ahead of the fix"
                                                : "EUR/USD print " + std::to_string(i);
            room->newMessage(pushed(i % 4 < 2 ? ann : bob, text, now() - 4000 + 97 * i));
        }
        return room;
    }
    // The room's parts in the screen's coordinates.
    static Rect inScreen(F2ChatRoomController& screen, const platform::ui::View& part) {
        return screen.view()->convertRectFrom(part.bounds(), &part);
    }

    std::shared_ptr<F2PersistentChatRoomController> open(const std::shared_ptr<PersistentChatRoom>& room, ScreenHarness& harness) {
        auto screen = std::make_shared<F2PersistentChatRoomController>(room, nullptr, context);
        harness.show(screen);
        harness.pump();
        return screen;
    }

    std::shared_ptr<F2UserContext> context = F2UserContext::create({});
};

TEST_F(ChatRoomLayoutTest, TheRoomEndsAtTheKeyboardAndKeepsItsNewestLine) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto room = busyRoom();
    auto screen = open(room, harness);
    const auto& roomView = screen->chatRoomView();
    const auto& bar = *screen->chatEntryAreaView();
    const auto& transcript = *screen->transcriptView();
    const double height = screen->view()->bounds().height();
    // Under the title bar, the whole screen: the transcript down to the entry bar, which ends it.
    EXPECT_EQ(roomView->frame(), Rect(0, F2PersistentChatRoomController::kTitleBarHeight, 320, height - 32));
    EXPECT_EQ(inScreen(*screen, bar).maxY(), height);
    EXPECT_EQ(inScreen(*screen, transcript).maxY(), inScreen(*screen, bar).minY());
    ASSERT_TRUE(screen->transcriptView()->isAtBottom());
    EXPECT_TRUE(screen->typingLabel()->isHidden());

    harness.tap(screen->growingTextView()->textInput());
    harness.pump();
    ASSERT_TRUE(Keyboard::isVisible());
    const double keyboardTop = screen->view()->convertRectFrom(Keyboard::frame(), nullptr).minY();
    EXPECT_EQ(roomView->frame().maxY(), keyboardTop);
    EXPECT_EQ(inScreen(*screen, bar).maxY(), keyboardTop);
    EXPECT_EQ(inScreen(*screen, transcript).maxY(), inScreen(*screen, bar).minY());
    EXPECT_TRUE(screen->transcriptView()->isAtBottom());

    harness.type("Morning all");
    EXPECT_EQ(screen->growingTextView()->text(), "Morning all");
    screen->onStartTyping("Ann Lee");
    harness.pump();
    // The typing line lies just above the entry bar, and the transcript ends above it with its
    // newest line whole.
    EXPECT_FALSE(screen->typingLabel()->isHidden());
    EXPECT_EQ(inScreen(*screen, *screen->typingLabel()).maxY(), inScreen(*screen, bar).minY());
    EXPECT_EQ(inScreen(*screen, transcript).maxY(), inScreen(*screen, *screen->typingLabel()).minY());
    EXPECT_TRUE(screen->transcriptView()->isAtBottom());
    savePngWithKeyboard(harness, "chat-room-typing-phone");

    // A second line: the bar grows upwards, the transcript gives way and keeps its newest line.
    const double oneLine = bar.frame().height();
    const auto& growing = *screen->growingTextView();
    const double textOneLine = growing.textInput()->frame().height();
    const double bottomInset = growing.frame().height() - growing.textInput()->frame().maxY();
    harness.type("\nwho has the fix?");
    harness.pump();
    EXPECT_GT(bar.frame().height(), oneLine);
    // The text area grows with the control, keeping its inset: both lines are in sight, none
    // scrolled away.
    EXPECT_GT(growing.textInput()->frame().height(), textOneLine);
    EXPECT_EQ(growing.frame().height() - growing.textInput()->frame().maxY(), bottomInset);
    EXPECT_EQ(growing.textInput()->contentOffset().y, 0);
    EXPECT_EQ(inScreen(*screen, bar).maxY(), keyboardTop);
    EXPECT_EQ(inScreen(*screen, transcript).maxY(), inScreen(*screen, *screen->typingLabel()).minY());
    EXPECT_TRUE(screen->transcriptView()->isAtBottom());

    screen->onStopTyping("");
    harness.pump();
    EXPECT_TRUE(screen->typingLabel()->isHidden());
    EXPECT_EQ(inScreen(*screen, transcript).maxY(), inScreen(*screen, bar).minY()) << "the transcript takes the line's room back";
    EXPECT_TRUE(screen->transcriptView()->isAtBottom());
    screen->growingTextView()->resignFirstResponder();
    harness.pump();
    ASSERT_FALSE(Keyboard::isVisible());
    EXPECT_EQ(roomView->frame().maxY(), height);
    EXPECT_EQ(inScreen(*screen, bar).maxY(), height);
    EXPECT_TRUE(screen->transcriptView()->isAtBottom());
}

TEST_F(ChatRoomLayoutTest, ThePadTurnedToLandscapeAndItsUndockedKeyboard) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto room = busyRoom();
    auto screen = open(room, harness);
    std::vector<std::shared_ptr<const IChatUserInfo>> members;
    for (const auto& [uuid, name] : std::vector<std::pair<int, std::string>>{{1001, "Ann Lee"}, {1002, "Bob Stone"}, {1003, "Cara Diaz"}})
        members.push_back(info(uuid, name));
    room->updateUsers(members, IChatRoom::RefreshDetails);
    screen->showUsersScreen();
    harness.pump();
    ASSERT_TRUE(screen->overlayController()->showing());

    ASSERT_TRUE(screen->transcriptView()->isAtBottom());
    harness.rotate(platform::DeviceOrientation::LandscapeLeft);
    harness.pump();
    EXPECT_TRUE(screen->transcriptView()->isAtBottom()) << "turned, the newest line stays in view";
    const double width = screen->view()->bounds().width();
    const double height = screen->view()->bounds().height();
    ASSERT_GT(width, height);
    // Every part spans the turned room.
    const struct {
        const char* part;
        std::shared_ptr<platform::ui::View> view;
    } parts[] = {{"title bar", screen->persistentChatTitleBar()},
                 {"room", screen->chatRoomView()},
                 {"transcript", screen->transcriptView()},
                 {"entry bar", screen->chatEntryAreaView()},
                 {"overlay", screen->userListOverlay()},
                 {"typing line", screen->typingLabel()}};
    for (const auto& p : parts) {
        SCOPED_TRACE(p.part);
        const Rect frame = inScreen(*screen, *p.view);
        EXPECT_EQ(frame.minX(), 0);
        EXPECT_EQ(frame.width(), width);
    }
    EXPECT_LE(inScreen(*screen, *screen->sendButton()).maxX(), width);
    EXPECT_EQ(inScreen(*screen, *screen->chatEntryAreaView()).maxY(), height);
    // The bubbles flow over the wider overlay: all three on one line.
    const auto& bubbles = screen->userListOverlay()->userListView()->subviews();
    ASSERT_EQ(bubbles.size(), 3u);
    EXPECT_EQ(bubbles[0]->frame().minY(), bubbles[2]->frame().minY());
    harness.savePng("chat-room-landscape-pad");
    screen->hideUsersScreen();

    harness.tap(screen->growingTextView()->textInput());
    harness.pump();
    ASSERT_TRUE(Keyboard::isVisible());
    const double keyboardTop = screen->view()->convertRectFrom(Keyboard::frame(), nullptr).minY();
    EXPECT_EQ(screen->chatRoomView()->frame().maxY(), keyboardTop);
    savePngWithKeyboard(harness, "chat-room-typing-landscape-pad");
    // Somebody types: the newest line stays whole above the typing line.
    screen->onStartTyping("Ann Lee");
    harness.pump();
    EXPECT_EQ(inScreen(*screen, *screen->transcriptView()).maxY(), inScreen(*screen, *screen->typingLabel()).minY());
    EXPECT_TRUE(screen->transcriptView()->isAtBottom());
    savePngWithKeyboard(harness, "chat-room-typing-line-landscape-pad");
    screen->onStopTyping("");
    harness.pump();

    // Undocked, floating above the entry bar: the room takes the whole screen again; docked back,
    // it ends at the keyboard.
    const auto frameChanged = [&](Rect keyboard) {
        platform::Notification notification;
        notification.name = Keyboard::kDidChangeFrameNotification;
        notification.userInfo = platform::Value::dictionary({{Keyboard::kFrameEndUserInfoKey, Keyboard::valueWithRect(keyboard)},
                                                             {Keyboard::kAnimationDurationUserInfoKey, 0.25},
                                                             {Keyboard::kAnimationCurveUserInfoKey, Keyboard::kAnimationCurve}});
        platform::NotificationCenter::defaultCenter().post(notification);
        harness.advance(0.3);
    };
    const Rect docked = Keyboard::frame();
    frameChanged(Rect(docked.minX(), 200, docked.width(), docked.height()));
    EXPECT_EQ(screen->chatRoomView()->frame().maxY(), height);
    EXPECT_EQ(inScreen(*screen, *screen->chatEntryAreaView()).maxY(), height);
    frameChanged(docked);
    EXPECT_EQ(screen->chatRoomView()->frame().maxY(), keyboardTop);
}

// The pad turned while the keyboard is up, both ways, and the keyboard gone in either
// orientation: the entry bar stands on the keyboard's top edge (nothing dark between them), and on
// the screen's bottom edge once the keyboard has gone; the newest line stays in view.
TEST_F(ChatRoomLayoutTest, ThePadsEntryBarStaysOnTheKeyboardAsItTurns) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto screen = open(busyRoom(), harness);
    const auto barBottom = [&] { return inScreen(*screen, *screen->chatEntryAreaView()).maxY(); };
    const auto keyboardTop = [&] { return screen->view()->convertRectFrom(Keyboard::frame(), nullptr).minY(); };
    // Typing begins in landscape, whose keyboard is the taller one.
    harness.rotate(platform::DeviceOrientation::LandscapeLeft);
    harness.pump();
    harness.tap(screen->growingTextView()->textInput());
    harness.pump();
    ASSERT_TRUE(Keyboard::isVisible());
    EXPECT_EQ(barBottom(), keyboardTop());
    const struct {
        platform::DeviceOrientation orientation;
        const char* up;
        const char* down;
    } turns[] = {
        {platform::DeviceOrientation::Portrait, "chat-room-keyboard-turned-portrait-pad", "chat-room-keyboard-down-portrait-pad"},
        {platform::DeviceOrientation::LandscapeLeft, "chat-room-keyboard-turned-landscape-pad", "chat-room-keyboard-down-landscape-pad"},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.up);
        harness.rotate(turn.orientation);
        harness.pump();
        ASSERT_TRUE(Keyboard::isVisible());
        EXPECT_EQ(barBottom(), keyboardTop()) << "the bar on the turned keyboard";
        EXPECT_TRUE(screen->transcriptView()->isAtBottom());
        savePngWithKeyboard(harness, turn.up);
    }
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.down);
        harness.rotate(turn.orientation);
        harness.tap(screen->growingTextView()->textInput());
        harness.pump();
        ASSERT_TRUE(Keyboard::isVisible());
        EXPECT_EQ(barBottom(), keyboardTop());
        screen->growingTextView()->resignFirstResponder();
        harness.pump();
        ASSERT_FALSE(Keyboard::isVisible());
        EXPECT_EQ(barBottom(), screen->view()->bounds().height()) << "the bar on the screen's bottom edge";
        EXPECT_TRUE(screen->transcriptView()->isAtBottom());
        harness.savePng(turn.down);
    }
}

TEST_F(ChatRoomLayoutTest, ThePadsResendSheetIsAskedAgainAtItsMessageWhenTurned) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto room = busyRoom();
    auto screen = open(room, harness);
    const auto message = room->messages().back();
    screen->resendLinkTapped(message->id());
    harness.pump();
    const auto sheet = F2ActionSheet::visibleActionSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), F2ChatRoomController::kResendQuestion);
    const auto first = sheet->popoverController();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isPopoverVisible());
    harness.savePng("chat-room-resend-question-pad");
    harness.rotate(platform::DeviceOrientation::LandscapeLeft);
    harness.pump();
    EXPECT_EQ(F2ActionSheet::visibleActionSheet(), sheet);
    EXPECT_EQ(screen->resendSheetMessageId(), message->id());
    ASSERT_TRUE(sheet->popoverController());
    EXPECT_NE(sheet->popoverController(), first);
    // A sheet the user closed is not brought back by the next turn.
    sheet->dismissAnimated(false);
    harness.rotate(platform::DeviceOrientation::Portrait);
    harness.pump();
    EXPECT_FALSE(F2ActionSheet::visibleActionSheet());
}

TEST_F(ChatRoomLayoutTest, TheRoomIsTheHintsContextWhileOnScreen) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    F2UserContextMembers members;
    members.educationPopoverManager = F2EducationPopoverManager::create(nullptr);
    const auto hints = members.educationPopoverManager;
    context = F2UserContext::create(members);
    auto screen = open(busyRoom(), harness);
    EXPECT_EQ(contextStackPath(hints->contextStack()), "/Chatroom");
    screen->viewWillDisappear(false);
    screen->viewDidDisappear(false);
    EXPECT_EQ(contextStackPath(hints->contextStack()), "");
}

TEST_F(ChatRoomLayoutTest, AnOpenChatsOtherParticipantsBehindShowAndHide) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto room = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-G"), info(1001, "Ann Lee"));
    auto screen = std::make_shared<F2TransientChatRoomController>(room, nullptr, context);
    harness.show(screen);
    harness.pump();
    // One to one: no mark, nothing to show, and the info item and invite action are there.
    EXPECT_EQ(screen->groupChatImageView()->alpha(), 0);
    EXPECT_TRUE(screen->transientChatDetailsButton()->isHidden());
    EXPECT_TRUE(screen->userInfoButton()->isEnabled());
    ASSERT_TRUE(screen->inviteAction());
    EXPECT_FALSE(screen->inviteAction()->isHidden());

    room->subscribe(info(1002, "Bob Stone"));
    room->subscribe(info(1003, "Cara Diaz"));
    room->newMessage(pushed(user(1002, "Bob Stone"), "Who has the fix?", now()));
    room->newMessage(pushed(user(1003, "Cara Diaz"), "On it, two minutes", now() + 1));
    harness.pump();
    EXPECT_EQ(screen->roomScreenTitle(), "Group Chat");
    EXPECT_EQ(screen->groupChatImageView()->alpha(), 1);
    EXPECT_FALSE(screen->transientChatDetailsButton()->isHidden());

    harness.tap(screen->transientChatDetailsButton());
    ASSERT_TRUE(screen->overlayController()->showing());
    // The room's primary person titles it; the others are the bubbles.
    const auto& bubbles = screen->userListOverlay()->userListView()->subviews();
    EXPECT_EQ(bubbles.size(), 2u);
    EXPECT_EQ(screen->userListOverlay()->superview(), screen->chatRoomView());
    EXPECT_EQ(screen->userListOverlay()->frame().width(), screen->chatRoomView()->bounds().width());
    EXPECT_TRUE(screen->transientChatDetailsButton()->isHidden());
    harness.savePng("chat-room-group-participants-phone");
    // The info item lists everybody in the room, by presence.
    screen->userInfoButton()->performAction();
    harness.pump();
    ASSERT_TRUE(F2PopoverController::visiblePopover());
    const auto list = std::dynamic_pointer_cast<F2UserOverlayViewController>(F2PopoverController::visiblePopover()->contentViewController());
    ASSERT_TRUE(list);
    F2PopoverController::visiblePopover()->dismissPopoverAnimated(false);
    // "Hide" stays over the overlay, where a finger reaches it.
    harness.tap(screen->transientChatHideButton());
    EXPECT_FALSE(screen->overlayController()->showing());
    EXPECT_EQ(screen->userListOverlay()->superview(), nullptr);

    // The others leave: with one left the mark fades and the overlay, emptied, closes; the items
    // go with the last one.
    screen->showUsersScreen();
    ASSERT_TRUE(screen->overlayController()->showing());
    room->desubscribe(1003);
    harness.pump();
    EXPECT_EQ(screen->groupChatImageView()->alpha(), 1);
    EXPECT_EQ(bubbles.size(), 1u);
    room->desubscribe(1002);
    harness.pump();
    EXPECT_EQ(screen->groupChatImageView()->alpha(), 0);
    EXPECT_FALSE(screen->overlayController()->showing());
    EXPECT_TRUE(screen->transientChatDetailsButton()->isHidden());
    EXPECT_TRUE(screen->userInfoButton()->isEnabled());
    room->desubscribe(1001);
    harness.pump();
    EXPECT_EQ(screen->roomScreenTitle(), "New Chat");
    EXPECT_FALSE(screen->userInfoButton()->isEnabled());
    EXPECT_TRUE(screen->inviteAction()->isHidden());
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

// The pad's empty detail pane: its stack item shows the action bar with its items 10 points in,
// and the bar of its navigation controller takes the room's colour.
TEST(ChatEmptyRoomTest, ShowsTheActionBarInTheRoomColour) {
    testing_support::ScreenHarness harness{testing_support::ScreenHarness::Options::pad()};
    auto context = F2UserContext::create({});
    auto pane = F2ZQEmptyChatRoomViewController::initWithZqSession(nullptr, context);
    auto navigation = F2NavigationController::create(pane);
    harness.show(navigation);
    harness.pump();
    const auto item = pane->stackItem();
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->hidesActionBar());
    EXPECT_FLOAT_EQ(item->leftActionItemPadding(), 10.f);
    EXPECT_FLOAT_EQ(item->rightActionItemPadding(), 10.f);
    ASSERT_TRUE(navigation->actionBar());
    EXPECT_EQ(navigation->actionBar()->backgroundColor(), std::optional<platform::ui::Color>(UIColorF2Theme::F2gray1()));
    EXPECT_EQ(pane->noChatLabel()->text(), F2ZQEmptyChatRoomViewController::kNoChatText);
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

// The entry's inner text keeps its insets by one rule whoever moves its content: none under the
// finger or while the content runs on after it, the 8-point bottom inset when the view itself
// scrolls a line into view above the end (the caret's line after a tap, say).
TEST(ChatGrowingTextViewTest, TheInnerTextsInsetsFollowEveryMoveOfItsContent) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto entry = F2GrowingTextView::create({0, 0, 246, 44}, {6, 7, 234, 30});
    auto holder = platform::ui::View::create({0, 200, 320, 200});
    holder->addSubview(entry);
    entry->initializeWithDelegate(nullptr, 1, 3);
    harness.show(holder);
    entry->setText("one\ntwo\nthree\nfour\nfive\nsix\nseven\neight");
    holder->setNeedsLayout();
    harness.pump();
    entry->setFrame({0, 0, 246, entry->desiredHeight()});
    harness.pump();
    const auto input = entry->textInput();
    ASSERT_TRUE(input->isScrollEnabled());
    const double end = input->contentSize().height - input->frame().height();
    ASSERT_GT(end, 20);
    // The bottom inset as each move of the content finds it, and whether a finger moved it.
    std::vector<std::pair<bool, double>> seen;
    const auto watch = input->keyValueObservable().observe(platform::ui::ScrollView::kContentOffsetKey, [&](const auto&) {
        seen.emplace_back(input->isDragging() || input->isDecelerating(), input->contentInset().bottom);
    });
    const platform::ui::EdgeInsets padded{0, 0, 8, 0}, none{0, 0, 0, 0};

    // Scrolled to its last line by the view (no inset: the end is not above itself), then a
    // finger drags it up, over the inset a scroll into view had left.
    input->setContentOffset({0, end});
    input->platform::ui::ScrollView::setContentInset(padded);
    seen.clear();
    const double top = input->bounds().minY();  // the view's own points scroll with its content
    harness.dragIn(input, {100, top + 10}, {100, top + 40});
    harness.advance(1);
    ASSERT_TRUE(std::any_of(seen.begin(), seen.end(), [](const auto& move) { return move.first; }));
    EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), [](const auto& move) { return move.first && move.second != 0; }))
        << "a move under the finger found a bottom inset";
    EXPECT_EQ(input->contentInset(), none);

    // The view scrolls its first line into view: above the end, so the bottom inset is back.
    input->setContentOffset({0, end});
    input->platform::ui::ScrollView::setContentInset(none);
    input->scrollRangeToVisible({0, 1});
    EXPECT_LT(input->contentOffset().y, end);
    EXPECT_EQ(input->contentInset(), padded);
}

}  // namespace
}  // namespace chat_test

// The chat toast (consolidation, counting, texts, pad and phone) and the toast and status-strip
// channels of the chat notifier.

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "src/chat/app/F2ZQNotifier.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackController/F2AppStackControllerDelegate.h"
#include "src/chat/ui/F2ZQApp.h"
#include "src/chat/ui/F2ZQSegueFactory.h"
#include "src/chat/ui/F2ZQStatus.h"
#include "src/chat/ui/F2ZQToastNotification.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/Toast/F2BasicToastNotification.h"
#include "src/theme/Toast/F2ToastNotificationQueue.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/chat/ChatTestSupport.h"

namespace chat_test {
namespace {

using testing_support::ScreenHarness;

// Each call builds a fresh toast bound to a segue for the chat app. Both toast tests create their
// ScreenHarness first, because the phone or pad setup decides whether phoneView() exists.
std::shared_ptr<F2ZQToastNotification> toast() { return F2ZQToastNotification::initWithSegue(F2Segue::segueWithApp(kF2AppNameZQ)); }

TEST(ChatToastTest, ChatToastsAbsorbChatToastsAndCountTheirMessages) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto first = toast();
    first->setTitle("NEW ZQ");
    first->setSender("Cara Diaz");
    first->setTime(1552554300);  // 09:05 UTC, the harness's zone
    first->setBodyText("Bid 99.5");
    // The reference is taken once and read again after consolidation, so the later checks also
    // prove that the existing labels are updated in place rather than replaced by a new view.
    const auto& view = *first->phoneView();
    EXPECT_EQ(view.nameLabel->text(), "FROM Cara Diaz");
    EXPECT_EQ(view.timeLabel->text(), "09:05");
    // With a sender present, the body starts 3 points below the bottom edge of the name label.
    EXPECT_EQ(view.bodyTextLabel->frame().origin.y, view.nameLabel->frame().maxY() + 3);

    // A new toast stands for one message, so absorbing another gives 1 + 1 = 2. From then on the
    // body shows the total instead of "Bid 99.5".
    EXPECT_TRUE(first->attemptToConsolidate(toast()));
    EXPECT_EQ(first->messageCount(), 2);
    EXPECT_EQ(view.bodyTextLabel->text(), "You have 2 new messages!");
    EXPECT_TRUE(view.nameLabel->isHidden());
    EXPECT_TRUE(view.timeLabel->isHidden());
    // With name and time hidden, the body moves up into their space: its top is now measured from
    // the top of the name label, 8 points down, not from its bottom edge.
    EXPECT_EQ(view.bodyTextLabel->frame().origin.y, view.nameLabel->frame().origin.y + 8);
    auto three = toast();
    // The absorbed toast's whole count is added, not just one: this one holds 1 + 2 = 3, so the
    // first goes from 2 to 5.
    three->increaseMessageCount(2);
    EXPECT_TRUE(first->attemptToConsolidate(three));
    EXPECT_EQ(first->messageCount(), 5);
    // Zero and negative increments are ignored, so the count can't shrink this way.
    first->increaseMessageCount(0);
    first->increaseMessageCount(-3);
    EXPECT_EQ(first->messageCount(), 5);
    // A toast of another kind is refused, and the refusal must leave the count at 5.
    EXPECT_FALSE(first->attemptToConsolidate(F2BasicToastNotification::create()));
    EXPECT_EQ(first->messageCount(), 5);
    EXPECT_EQ(first->preferredDurationInSeconds(), 5.0f);
    harness.show(first->toastView());
    harness.savePng("chat-toast-phone");
}

// On the pad, the sender and body setters can still be called although there is no phone view to
// fill. Consolidation raises the count but leaves the title as it was.
TEST(ChatToastTest, PadToastIsATitleOnly) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto pad = toast();
    pad->setTitle("NEW CHAT");
    pad->setSender("Bob Stone");
    pad->setBodyText("You have been invited to chat.");
    EXPECT_FALSE(pad->phoneView());
    EXPECT_EQ(pad->toastTitle(), std::optional<std::string>("NEW CHAT"));
    EXPECT_TRUE(pad->attemptToConsolidate(toast()));
    EXPECT_EQ(pad->messageCount(), 2);
    EXPECT_EQ(pad->toastTitle(), std::optional<std::string>("NEW CHAT"));
}

class ChatChannelTest : public ChatFixture {};

TEST_F(ChatChannelTest, ToastsAndTheStatusStripFollowWhatIsOnScreen) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto context = F2UserContext::create({});
    auto app = F2ZQApp::initWithUserContext(context);
    // The strip notifier's result is read back through app->status(), so the app needs a status
    // object before any notifier fires.
    app->setStatus(F2ZQStatus::create());
    auto queue = F2ToastNotificationQueue::create();
    auto segues = F2ZQSegueFactory::initWithZQSignInTracker(nullptr, nullptr, context);
    F2ZQToastNotifier toasts(app, settings, queue, segues);
    auto room = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-1"), info(1003, "Cara Diaz"));
    toasts.fireNewTransientMessageReceived(room, pushed(user(1003, "Cara Diaz"), "Bid", static_cast<long>(kStart)));
    toasts.fireNewTransientChatReceived(room, user(1002, "Bob Stone"));
    // The message and the invitation stay as two entries in the queue. This is an ASSERT because
    // the check after clear() relies on it: 2 chat toasts + 1 foreign toast - 2 = 1.
    ASSERT_EQ(queue->count(), 2u);
    queue->enqueue(F2BasicToastNotification::create());  // another app's
    toasts.clear();
    EXPECT_EQ(queue->count(), 1u);  // only the chat's toasts go

    // This strip gets no notifier, and a new chat still marks it while the app isn't in front.
    F2ZQStatusBarNotifier strip(app, {});
    strip.fireNewTransientChatReceived(room, user(1002, "Bob Stone"));
    EXPECT_EQ(app->status()->activityStatus(), 1);
    strip.clear();
    EXPECT_EQ(app->status()->activityStatus(), 0);
    // The strip was cleared to 0 just before, so a 0 after the next event shows that nothing was
    // marked, not that an old mark was removed.
    app->status()->setMasterViewIsVisible(true);  // the list is in sight: nothing to mark
    strip.fireNewTransientChatReceived(room, user(1002, "Bob Stone"));
    EXPECT_EQ(app->status()->activityStatus(), 0);
}

// Each toast switch governs its own kind; with the chat app in front no toast comes, and the
// status strip is marked only while a room is open.
class OnlyOpenChatToasts : public FakeSettings {
public:
    // Only the persistent-room switch is turned off; the other settings keep what FakeSettings
    // returns.
    bool toastOnNewPersistentChatMessageNotification() const override { return false; }
};

// Minimal stack delegate: the callbacks do nothing, and only currentAppStack() matters, since it
// tells which stack is in front.
class InFront : public F2AppStackControllerDelegate {
public:
    void appStackWillPresentMasterItem(F2AppStackController&, const std::shared_ptr<F2AppStackItem>&,
                                       const std::shared_ptr<F2AppStackItem>&, bool) override {}
    void appStackShowMenu(F2AppStackController&, bool) override {}
    void appStackCannotPerformSegue(F2AppStackController&, const std::shared_ptr<F2Segue>&, bool) override {}
    std::shared_ptr<F2AppStackController> currentAppStack() const override { return current.lock(); }
    // Weak, so the delegate doesn't keep the stack alive; currentAppStack() returns null while
    // this is unset or once the stack is gone.
    std::weak_ptr<F2AppStackController> current;
};

TEST_F(ChatChannelTest, WhatIsInFrontAndEachSwitchDecide) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto context = F2UserContext::create({});
    auto app = F2ZQApp::initWithUserContext(context);
    app->setStatus(F2ZQStatus::create());
    auto queue = F2ToastNotificationQueue::create();
    auto segues = F2ZQSegueFactory::initWithZQSignInTracker(nullptr, nullptr, context);
    F2ZQToastNotifier toasts(app, std::make_shared<OnlyOpenChatToasts>(), queue, segues);
    auto open = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-1"), info(1003, "Cara Diaz"));
    auto desk = persistentRoom("PCHAT-DESK", "Desk");
    const auto message = pushed(user(1003, "Cara Diaz"), "Bid", static_cast<long>(kStart));
    // The same message goes to both kinds of room, so the difference between 0 and 1 toasts comes
    // from the room kind and its switch, not from the content.
    toasts.fireNewPersistentMessageReceived(desk, message);
    EXPECT_EQ(queue->count(), 0u);
    toasts.fireNewTransientMessageReceived(open, message);
    EXPECT_EQ(queue->count(), 1u);

    auto notifier = std::make_shared<F2ZQNotifier>();
    F2ZQStatusBarNotifier strip(app, notifier);
    const auto stack = app->appStack();
    ASSERT_TRUE(stack);
    auto owner = std::make_shared<InFront>();
    stack->setHasInitialized(true);
    stack->setDelegate(owner);
    owner->current = stack;
    // The steps above put the chat app in front: the stack is initialized, has a delegate, and
    // that delegate names it as current. If the state weren't active, the checks below would test
    // the wrong case, so the test stops here.
    ASSERT_EQ(app->appStackState(), F2AppStackStateActive);
    toasts.fireNewTransientMessageReceived(open, message);
    toasts.fireNewTransientChatReceived(open, user(1002, "Bob Stone"));
    EXPECT_EQ(queue->count(), 1u);  // nothing more while the chat is in front
    strip.fireNewTransientMessageReceived(open, message);
    EXPECT_EQ(app->status()->activityStatus(), 0);  // in front, no room open
    // The viewed room is CHAT-2 while the message belongs to CHAT-1. The same call that left the
    // status at 0 now sets it to 1, because a room is open.
    notifier->onCurrentViewedRoomChanged(ChatRoomId("CHAT-2"));
    strip.fireNewTransientMessageReceived(open, message);
    EXPECT_EQ(app->status()->activityStatus(), 1);
}

}  // namespace
}  // namespace chat_test

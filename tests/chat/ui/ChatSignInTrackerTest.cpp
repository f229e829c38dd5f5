// The chat sign-in tracker on the virtual clock, over a session model and a real connection
// manager whose sign-on and sign-off exchanges the test answers (or leaves unanswered).

#include <gtest/gtest.h>

#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "src/chat/app/F2ChatListModel.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/core/connection/IZQConnectionRequester.h"
#include "src/chat/core/connection/ZQConnectionManager.h"
#include "src/chat/factories/ZQSessionFactory.h"
#include "src/chat/ui/F2ChatListController.h"
#include "src/chat/ui/F2ZQSignInController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/chat/ui/F2ZQSignInTracker.h"
#include "src/chat/ui/F2ZQChatLandingViewController.h"
#include "src/chat/ui/F2ZQSignInView.h"
#include "src/chat/ui/F2ZQChatListWidget.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/chat/ui/F2ChatRoomSwipeViewController.h"
#include "src/chat/ui/chatroom/F2ChatRoomController.h"
#include "src/chat/app/F2ZQNotifier.h"
#include "src/shell/User/F2UserContextZQStuff.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/BarButtonItem.h"
#include "src/shell/bars/F2BarButtonItemBack.h"
#include "src/chat/ui/chatroom/F2ChatRoomPageHandler.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebPageDocument.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"
#include "platform/ui/NavigationController.h"
#include "src/chat/core/rooms/IChatRoomCollection.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/session/HeartbeatAction.h"
#include "src/chat/core/session/ZQSession.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/chat/ui/ChatTrackerFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/chat/ui/F2ZQStatus.h"
#include "src/transport/commands/queue/CommandQueue.h"
#include "tests/chat/ChatAppSupport.h"
#include "tests/chat/ChatTestSupport.h"
#include "tests/contacts/ContactsTestSupport.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/chat/ui/F2MultipleContactSelectionViewController.h"
#include "src/uihelpers/Layout/F2StackItemNavigationController.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "platform/network/Reachability.h"
#include "src/chat/ui/F2ZQApp.h"
#include "src/chat/ui/chatroom/F2TransientChatRoomController.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/chat/ui/F2ZQSegueFactory.h"
#include "src/chat/ui/KXAChatComposition.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/shell/navigation/F2ModalNavigationController.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"

namespace chat_test {
namespace {

class ChatSignInTrackerTest : public ChatTrackerFixture {
public:
    friend void openTheRoomAndSend(ChatSignInTrackerTest& t, const testing_support::ScreenHarness::Options& options,
                                   const char* picture);

protected:
    void SetUp() override {
        ChatTrackerFixture::SetUp();
        context = std::make_shared<int>(0);
        trail = std::to_string(tracker->currentState());
        observation = tracker->keyValueObservable().observe(
            "currentState", [this](const platform::KeyValueChange&) { trail += " " + std::to_string(tracker->currentState()); });
    }
    void TearDown() override {
        for (const auto& alert : platform::ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        observation.reset();
        ChatTrackerFixture::TearDown();
    }
    void advance(double seconds) { platform::RunLoop::main().advance(seconds); }
    std::vector<std::string> alertTitles() {
        std::vector<std::string> titles;
        for (const auto& alert : platform::ui::AlertView::visibleAlerts()) titles.push_back(alert->title());
        return titles;
    }
    std::shared_ptr<platform::ui::AlertView> alertTitled(const std::string& title) {
        for (const auto& alert : platform::ui::AlertView::visibleAlerts())
            if (alert->title() == title) return alert;
        return nullptr;
    }
    void signedIn() {
        tracker->signIn();
        connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
        ASSERT_EQ(tracker->currentState(), F2ZQSignInTracker::SignedIn);
        trail = "4";
    }

    std::shared_ptr<int> context;
    platform::KeyValueObservation observation;
    std::string trail;
};

TEST_F(ChatSignInTrackerTest, SlowSignInsPassThroughTheWaitingStates) {
    const struct {
        double after;
        const char* trail;
    } cases[] = {{3, "5 0 4"}, {7, "5 0 1 4"}, {12, "5 0 1 2 4"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.after);
        trail = "5";
        EXPECT_FALSE(F2ZQSignInTracker::shouldAutoLogonOnRestart());
        tracker->signIn();
        EXPECT_TRUE(F2ZQSignInTracker::shouldAutoLogonOnRestart());
        EXPECT_EQ(status->signInStatus(), 2);
        advance(k.after);
        connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
        EXPECT_EQ(trail, k.trail);
        EXPECT_EQ(status->signInStatus(), 3);
        EXPECT_EQ(tracker->lastSignInTime(), static_cast<long>(platform::Date::now().secondsSince1970));
        // Back to signed out for the next case.
        tracker->signOut();
        EXPECT_FALSE(F2ZQSignInTracker::shouldAutoLogonOnRestart());
        EXPECT_EQ(tracker->currentState(), F2ZQSignInTracker::AwaitingSignOutForLongerThanThreshold);
        EXPECT_EQ(status->signInStatus(), 1);
        connection->signOffs.back()->onSignOffSuccess();
        EXPECT_EQ(tracker->currentState(), F2ZQSignInTracker::SignedOut);
        EXPECT_EQ(status->signInStatus(), 0);
        platform::UserDefaults::standard().remove(F2ZQSignInTracker::kAutoLogonKey);
    }
}

TEST_F(ChatSignInTrackerTest, FailedSignInsAreRetriedWithGrowingPauses) {
    tracker->signIn();
    ASSERT_EQ(connection->signOns.size(), 1u);
    const double pauses[] = {0.5, 0.7, 0.98};
    for (double pause : pauses) {
        SCOPED_TRACE(pause);
        const auto before = connection->signOns.size();
        connection->signOns.back()->onSignOnFailed("No route");
        advance(pause - 0.01);
        EXPECT_EQ(connection->signOns.size(), before);
        advance(0.01);
        EXPECT_EQ(connection->signOns.size(), before + 1);
    }
    EXPECT_EQ(tracker->currentState(), F2ZQSignInTracker::InitiatingSignIn);
    advance(5);  // into state 1: the next pause starts over
    EXPECT_EQ(tracker->currentState(), F2ZQSignInTracker::AwaitingSignInForLongerThanThreshold);
    EXPECT_DOUBLE_EQ(tracker->retryPeriod(), 0.5);
}

TEST_F(ChatSignInTrackerTest, SignOutCancelsAPendingRetry) {
    tracker->signIn();
    connection->signOns.back()->onSignOnFailed("No route");
    // The user gives up during the pause: signed out at once, and the pending attempt must not
    // sign in again.
    tracker->signOut();
    EXPECT_EQ(trail, "5 0 5");
    EXPECT_EQ(status->signInStatus(), 0);
    advance(60);
    EXPECT_EQ(connection->signOns.size(), 1u);
    EXPECT_EQ(model->currentState(), F2ZQSessionModelStateSignedOut);
    EXPECT_EQ(tracker->currentMode(), F2ZQSignInTracker::WantsSignedOut);
}

TEST_F(ChatSignInTrackerTest, SignOutDuringASignInWaitsForItsFailure) {
    tracker->signIn();
    tracker->signOut();
    connection->signOns.back()->onSignOnFailed("No route");
    EXPECT_EQ(tracker->currentState(), F2ZQSignInTracker::AwaitingSignOutForLongerThanThreshold);
    advance(60);
    EXPECT_EQ(connection->signOns.size(), 1u);
}

TEST_F(ChatSignInTrackerTest, UnansweredSilentSignOutIsForcedAfterFifteenSeconds) {
    signedIn();
    tracker->signOutSilent();
    EXPECT_EQ(trail, "4 3");
    advance(14.9);
    EXPECT_EQ(tracker->currentState(), F2ZQSignInTracker::AwaitingSignOutForLongerThanThreshold);
    advance(0.1);
    EXPECT_EQ(trail, "4 3 5");
    EXPECT_TRUE(tracker->hasForcedSignout());
    EXPECT_EQ(model->currentState(), F2ZQSessionModelStateSignedOut);
    EXPECT_TRUE(alertTitles().empty());
}

TEST_F(ChatSignInTrackerTest, FailedSignOutIsRetriedAfterHalfASecond) {
    signedIn();
    tracker->signOut();
    connection->signOffs.back()->onSignOffFailed("Busy");
    EXPECT_EQ(connection->signOffs.size(), 1u);
    advance(0.5);
    EXPECT_EQ(connection->signOffs.size(), 2u);
    connection->signOffs.back()->onSignOffSuccess();
    EXPECT_EQ(trail, "4 3 5");
    EXPECT_FALSE(tracker->hasForcedSignout());
}

TEST_F(ChatSignInTrackerTest, TearDownEndsRetriesAndTimers) {
    tracker->signIn();
    connection->signOns.back()->onSignOnFailed("No route");
    tracker->tearDown();
    advance(60);
    EXPECT_EQ(connection->signOns.size(), 1u);
    EXPECT_EQ(platform::RunLoop::main().timerCount(), 0u);
}

TEST_F(ChatSignInTrackerTest, InvoluntarySignOutsAskOnceAndKeepTheWish) {
    signedIn();
    manager->onSessionSignedOutDueToMultipleSignIn();
    EXPECT_EQ(trail, "4 5");
    EXPECT_EQ(tracker->currentMode(), F2ZQSignInTracker::WantsSignedOut);
    EXPECT_TRUE(F2ZQSignInTracker::shouldAutoLogonOnRestart());
    auto alert = alertTitled("ZQ Session Signed Out");
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(),
              "You were signed out of ZQ on this device as you have signed in on another device.  You may only sign into "
              "ZQ on one device at a time.  Would you like to sign in?");
    tracker->reportSignOutDueToHeartbeatAction();
    EXPECT_EQ(alertTitles().size(), 1u);
    // "Sign In" signs in again.
    alert->dismissWithClickedButtonIndex(1, false);
    ASSERT_EQ(connection->signOns.size(), 2u);
    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    EXPECT_EQ(tracker->currentState(), F2ZQSignInTracker::SignedIn);

    tracker->reportSignOutDueToHeartbeatAction();
    alert = alertTitled("ZQ Session Signed Out");
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "You were signed out of ZQ on this device by the server.  Would you like to sign in?");
}

TEST_F(ChatSignInTrackerTest, UnreadCountReachesTheStatus) {
    signedIn();
    int announced = 0;
    auto watch = status->keyValueObservable().observe("unreadCount", [&](const platform::KeyValueChange&) { ++announced; });
    const auto room = model->createActiveTransientChatRoom(ChatRoomId("CHAT-9"), 2, "Ann Lee");
    room->incrementUnreadCount();
    EXPECT_EQ(status->unreadCount(), 1);
    EXPECT_EQ(announced, 1);
}

TEST_F(ChatSignInTrackerTest, UnansweredSignOutAsksRetryOrIgnore) {
    const auto context = F2UserContext::create({});
    observation.reset();
    tracker->tearDown();
    tracker = F2ZQSignInTracker::create(model, status, std::make_shared<F2MenuScreenDisplayer>(context));
    signedIn();
    tracker->signOut();
    advance(15);
    auto alert = alertTitled("Unable to sign out of ZQ");
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "You may continue to receive ZQ notifications.\n\nRetry sign out?");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "Ignore");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "Retry");
    // Retry waits another 15 s without a new request.
    alert->dismissWithClickedButtonIndex(1, false);
    advance(14.9);
    EXPECT_TRUE(alertTitles().empty());
    advance(0.1);
    alert = alertTitled("Unable to sign out of ZQ");
    ASSERT_TRUE(alert);
    EXPECT_EQ(connection->signOffs.size(), 1u);
    // Ignore forces the sign-out; it was the user's choice, not a forced time-out.
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(tracker->currentState(), F2ZQSignInTracker::SignedOut);
    EXPECT_FALSE(tracker->hasForcedSignout());
    EXPECT_EQ(model->currentState(), F2ZQSessionModelStateSignedOut);
    EXPECT_EQ(status->signInStatus(), 0);
}

TEST_F(ChatSignInTrackerTest, SignInControllerTexts) {
    auto view = platform::ui::View::create({0, 0, 320, 480});
    auto controller = F2ZQSignInController::create(tracker, view);
    EXPECT_FALSE(controller->loadingView()->active());
    controller->setVisible(true);
    tracker->signIn();
    EXPECT_TRUE(controller->loadingView()->active());
    EXPECT_EQ(controller->loadingView()->loadingLabel()->text(), "Signing in to ZQ...");
    advance(5);
    EXPECT_EQ(controller->loadingView()->loadingLabel()->text(), "Searching for connection...");
    EXPECT_TRUE(alertTitles().empty());
    advance(5);
    auto alert = alertTitled("");
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(),
              "Sign in still in progress.  You can continue to use the app while we keep trying.  You will be notified "
              "via the status bar and vibration once you are signed in.");
    // A second screen made now shows where the sign-in stands, without a second alert.
    auto other = F2ZQSignInController::create(tracker, platform::ui::View::create({0, 0, 320, 480}));
    EXPECT_EQ(other->loadingView()->loadingLabel()->text(), "Searching for connection...");
    EXPECT_EQ(alertTitles().size(), 1u);

    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    advance(1);
    EXPECT_TRUE(alertTitles().empty());
    EXPECT_FALSE(controller->loadingView()->active());
    tracker->signOut();
    EXPECT_TRUE(controller->loadingView()->active());
    EXPECT_EQ(controller->loadingView()->loadingLabel()->text(), "Signing out of ZQ...");
}

}  // namespace
}  // namespace chat_test

#include "src/chat/ui/KXAChatModule.h"
#include "src/foundation/UserService/KXAUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/core/KXAUserSignIn.h"

namespace chat_test {
namespace {

// The phone's landing screen follows the tracker: the sign-in area while signed out, the
// sign-in overlay while signing in, the list once signed in.
TEST_F(ChatSignInTrackerTest, LandingScreenFollowsTheSignIn) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto landing = F2ZQChatLandingViewController::initWithZQSignInTracker(tracker, std::nullopt, nullptr, nullptr);
    harness.show(landing);
    ASSERT_TRUE(landing->signInView());
    EXPECT_FALSE(landing->signInView()->isHidden());
    EXPECT_TRUE(landing->tableView()->isHidden());
    harness.savePng("chat-landing-signed-out-phone");
    harness.tap(F2ZQSignInView::kSignInTitle);
    EXPECT_EQ(tracker->currentState(), F2ZQSignInTracker::InitiatingSignIn);
    EXPECT_TRUE(landing->signInView()->isHidden());
    EXPECT_EQ(landing->signInController()->loadingView()->loadingLabel()->text(), F2ZQSignInController::kSigningInText);
    harness.savePng("chat-landing-signing-in-phone");
    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    harness.pump();
    EXPECT_EQ(tracker->currentState(), F2ZQSignInTracker::SignedIn);
    EXPECT_FALSE(landing->tableView()->isHidden());
    EXPECT_TRUE(landing->chatListController());
}

// The "Open Chats" widget follows the sign-in: the signed-out face (a tap signs in), the overlay
// while signing in, the rows once signed in, kept while signing out, gone once signed out.
TEST_F(ChatSignInTrackerTest, OpenChatsWidgetFollowsTheSignIn) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto context = F2UserContext::create({});
    context->setZqSignInTracker(tracker);
    auto widget = F2ZQChatListWidget::create(F2ZQChatListWidget::chatListWidgetData(), context);
    EXPECT_EQ(widget->title(), "ZQ");
    EXPECT_EQ(widget->subtitle(), F2ZQChatListWidget::kSubtitle);
    widget->view()->setFrame({0, 0, 320, 420});
    widget->setWidgetView(widget->createWidgetView());
    widget->setWidgetLayout(0, {320, 420});
    harness.show(widget);
    const auto face = widget->chatListView()->signInView();
    EXPECT_FALSE(face->isHidden());
    EXPECT_TRUE(widget->tableView()->isHidden());
    EXPECT_EQ(widget->chatListView()->signInLabel()->text(), "ZQ SIGNED OUT");
    EXPECT_EQ(widget->chatListView()->unlockLabel()->text(), "(Tap to Sign-in)");
    harness.savePng("chat-widget-signed-out-pad");

    harness.tap(face);
    ASSERT_EQ(connection->signOns.size(), 1u);
    EXPECT_EQ(tracker->currentState(), F2ZQSignInTracker::InitiatingSignIn);
    EXPECT_TRUE(face->isHidden());
    EXPECT_EQ(widget->signInController()->loadingView()->loadingLabel()->text(), F2ZQSignInController::kSigningInText);
    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    harness.pump();
    ASSERT_TRUE(widget->chatListAggregator());
    EXPECT_FALSE(widget->tableView()->isHidden());

    const auto session = model->session();
    const auto now = static_cast<long>(platform::Clock::now().secondsSince1970);
    auto rates = roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-RATES"), "Rates Desk", {});
    session->getPersistentChatRooms()->addChatRoom(rates);
    rates->newPushMessage(pushed(user(1003, "Cara Diaz"), "bid 99.5\noffer 99.7", now - 120));
    auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    session->getTransientChatRooms()->addChatRoom(bob);
    bob->newPushMessage(pushed(user(1002, "Bob Stone"), "Got a minute?", now - 30));
    EXPECT_EQ(widget->tableView()->numberOfRows(0), 0u);  // the rows follow once, in the next turn
    harness.pump();
    EXPECT_EQ(widget->tableView()->numberOfRows(0), 2u);
    ASSERT_EQ(widget->numberOfRows(*widget->tableView(), 0), 2u);
    EXPECT_EQ(widget->heightForRow(*widget->tableView(), platform::ui::IndexPath::forRow(0, 0)), 191);
    auto first = std::dynamic_pointer_cast<F2ZQChatListWidgetCell>(
        widget->cellForRow(*widget->tableView(), platform::ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->titleLabel()->text(), "Bob Stone");
    EXPECT_TRUE(first->invitation());
    EXPECT_FALSE(first->presenceView()->isHidden());
    // The invitation's colours: its content and its etched line yellow, the cell itself untouched
    // (a cell used again for another chat must not keep a yellow edge).
    EXPECT_EQ(first->contentView()->backgroundColor(), UIColorF2Theme::F2yellow());
    EXPECT_EQ(first->cellEtchedColor, UIColorF2Theme::F2yellow());
    EXPECT_NE(first->backgroundColor(), UIColorF2Theme::F2yellow());
    EXPECT_EQ(first->titleLabel()->textColor(), UIColorF2Theme::F2black());
    EXPECT_EQ(first->unreadMessagesContainer()->backgroundColor(), UIColorF2Theme::F2black());
    auto second = std::dynamic_pointer_cast<F2ZQChatListWidgetCell>(
        widget->cellForRow(*widget->tableView(), platform::ui::IndexPath::forRow(1, 0)));
    EXPECT_EQ(second->detailLabel()->text(), "bid 99.5 / offer 99.7");
    EXPECT_EQ(second->dateLabel()->text(), "2 minutes ago");
    EXPECT_FALSE(second->unreadMessagesContainer()->isHidden());
    EXPECT_TRUE(second->presenceView()->isHidden());
    // With a badge the texts start 10 right of it; with the presence dot too, the title starts 5
    // right of the dot (without either they start at 10: see the row opened over home below).
    second->layoutSubviews();
    EXPECT_EQ(second->titleLabel()->frame().minX(), 25);
    EXPECT_EQ(second->detailLabel()->frame().minX(), 25);
    first->layoutSubviews();
    EXPECT_EQ(first->presenceView()->frame().minX(), 25);
    EXPECT_GT(first->presenceView()->frame().width(), 0);
    EXPECT_EQ(first->titleLabel()->frame().minX(), first->presenceView()->frame().maxX() + 5);
    EXPECT_EQ(first->dateLabel()->frame().minX(), 25);
    harness.savePng("chat-widget-rows-pad");

    // The invitation asks first; Cancel leaves it.
    widget->didSelect(*widget->tableView(), platform::ui::IndexPath::forRow(0, 0));
    ASSERT_EQ(alertTitles(), std::vector<std::string>{"Bob Stone"});
    const auto alert = platform::ui::AlertView::visibleAlerts().front();
    ASSERT_EQ(alert->numberOfButtons(), 3);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "Accept");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "Decline");
    alert->dismissWithClickedButtonIndex(2, false);
    EXPECT_FALSE(bob->isAcknowledged());
    EXPECT_EQ(widget->numberOfRows(*widget->tableView(), 0), 2u);
    // Decline removes the row once the list reports it.
    widget->didSelect(*widget->tableView(), platform::ui::IndexPath::forRow(0, 0));
    platform::ui::AlertView::visibleAlerts().front()->dismissWithClickedButtonIndex(1, false);
    EXPECT_EQ(widget->numberOfRows(*widget->tableView(), 0), 1u);

    // Signing out keeps the rows through the wait and drops them at the end.
    tracker->signOut();
    EXPECT_TRUE(widget->chatListAggregator());
    connection->signOffs.back()->onSignOffSuccess();
    harness.pump();
    EXPECT_EQ(tracker->currentState(), F2ZQSignInTracker::SignedOut);
    EXPECT_FALSE(widget->chatListAggregator());
    EXPECT_FALSE(face->isHidden());
}

// On the home screen of the pad, a tap on a persistent room's row opens the room in the modal
// chat screen over home: a form sheet titled "Chat" with "Done" on its left, at "PERSISTENT" and
// the room's id, its entry ready to write in. "Done" takes it away and home is back.
TEST_F(ChatSignInTrackerTest, ARowOpensItsRoomInTheModalChatScreenOverHome) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    F2ChatRoomSwipeViewController::setMaker(&F2ChatRoomSwipeViewController::containerWithSession);  // as the chat module does
    signedIn();
    auto context = F2UserContext::create({});
    context->setZqSignInTracker(tracker);
    model->session()->getPersistentChatRooms()->addChatRoom(
        roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-RATES"), "Rates Desk", {}));
    auto split = F2AppStackControllerSplit::create(nullptr, context);
    split->setViewController(std::make_shared<F2ViewController>(context), F2AppStackContextMaster, false);
    const auto home = std::make_shared<F2ViewController>(context);
    split->setViewController(home, F2AppStackContextDetail, false);
    auto widget = F2ZQChatListWidget::create(F2ZQChatListWidget::chatListWidgetData(), context);
    home->addChildViewController(widget);
    widget->view()->setFrame({0, 0, 320, 420});
    home->view()->addSubview(widget->view());
    widget->didMoveToParentViewController(home);
    widget->setWidgetView(widget->createWidgetView());
    widget->setWidgetLayout(0, {320, 420});
    harness.show(split);
    harness.pump();
    ASSERT_EQ(widget->tableView()->numberOfRows(0), 1u);
    // A row without badge and presence dot starts its texts at 10.
    const auto row = std::dynamic_pointer_cast<F2ZQChatListWidgetCell>(widget->tableView()->cellForRow(platform::ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->unreadMessagesContainer()->isHidden());
    ASSERT_TRUE(row->presenceView()->isHidden());
    EXPECT_EQ(row->titleLabel()->frame().minX(), 10);
    EXPECT_EQ(row->detailLabel()->frame().minX(), 10);
    EXPECT_EQ(row->dateLabel()->frame().minX(), 10);

    harness.tap("Rates Desk");
    harness.pump();
    ASSERT_TRUE(split->detailStackItemIsModal());
    const auto navigation = std::dynamic_pointer_cast<F2ModalNavigationController>(widget->presentedChat());
    ASSERT_TRUE(navigation);
    EXPECT_TRUE(navigation->view()->window());
    EXPECT_EQ(navigation->title(), "Chat");
    EXPECT_EQ(navigation->modalPresentationStyle(), platform::ui::ModalPresentationStyle::FormSheet);
    const auto pager = std::dynamic_pointer_cast<F2ChatRoomSwipeViewController>(navigation->viewControllers().front());
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->modalPresentationStyle(), platform::ui::ModalPresentationStyle::FormSheet);
    EXPECT_EQ(pager->currentChatRoom(), "PERSISTENT PCHAT-RATES");
    EXPECT_TRUE(pager->currentChatRoomController());
    EXPECT_TRUE(pager->becomesFirstResponder());  // opened from home to write in
    EXPECT_FALSE(widget->tableView()->indexPathForSelectedRow());
    harness.savePng("chat-widget-room-over-home-pad");
    const auto left = pager->navigationItem()->leftBarButtonItems();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front()->title(), "Done");
    harness.tap("Done");
    harness.pump();
    EXPECT_FALSE(split->detailStackItemIsModal());
    EXPECT_FALSE(widget->presentedChat());
    EXPECT_EQ(split->topViewControllerForContext(F2AppStackContextDetail), home);
}

// The room container over a signed-in session: the persistent room's screen with its transcript
// page; a text sent from the entry bar shows pending in the page; pictures on the phone and pad.
void openTheRoomAndSend(ChatSignInTrackerTest& t, const testing_support::ScreenHarness::Options& options, const char* picture);

TEST_F(ChatSignInTrackerTest, TheRoomContainerShowsTheRoomAndSends) {
    openTheRoomAndSend(*this, testing_support::ScreenHarness::Options::phone(), "chat-room-persistent-phone");
}

TEST_F(ChatSignInTrackerTest, TheRoomContainerShowsTheRoomOnThePad) {
    openTheRoomAndSend(*this, testing_support::ScreenHarness::Options::pad(), "chat-room-persistent-pad");
}

TEST_F(ChatSignInTrackerTest, TheRoomContainerWaitsForAnOpenChatAndAlertsAMissingRoom) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    signedIn();
    auto context = F2UserContext::create({});
    auto container = F2ChatRoomSwipeViewController::containerWithSession(model, context, "TRANSIENT CHAT-LATE");
    harness.show(container);
    EXPECT_TRUE(container->tryingToCreateChatRoom());
    EXPECT_EQ(alertTitles().size(), 1u);
    // The room arrives 2.5 s later: found on the third retry, the alert gone.
    advance(2.5);
    auto late = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-LATE"), info(1001, "Ann Lee"));
    model->session()->getTransientChatRooms()->addChatRoom(late);
    advance(1.0);
    harness.pump();
    EXPECT_FALSE(container->tryingToCreateChatRoom());
    ASSERT_TRUE(container->currentChatRoomController());
    EXPECT_TRUE(late->isAcknowledged());
    EXPECT_TRUE(alertTitles().empty());
    // A persistent room the user has left.
    container->changeChatRoom("PERSISTENT PCHAT-GONE");
    EXPECT_FALSE(container->currentChatRoomController());
    ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().front()->message(), F2ChatRoomSwipeViewController::kNoLongerSubscribedText);
    platform::ui::AlertView::visibleAlerts().front()->dismissWithClickedButtonIndex(0, false);
}

// A container asked to give the room's entry the keyboard does so once the room is on screen;
// otherwise the room opens without it.
TEST_F(ChatSignInTrackerTest, TheRoomContainerGivesTheEntryTheKeyboardWhenAsked) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    signedIn();
    auto context = F2UserContext::create({});
    auto rates = roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-RATES"), "Rates Desk", {});
    model->session()->getPersistentChatRooms()->addChatRoom(rates);
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        auto container = F2ChatRoomSwipeViewController::containerWithSession(model, context, "PERSISTENT PCHAT-RATES");
        container->setBecomesFirstResponder(asked);
        harness.show(container);
        harness.pump();
        ASSERT_TRUE(container->currentChatRoomController());
        EXPECT_EQ(container->currentChatRoomController()->growingTextView()->inputIsFirstResponder(), asked);
        container->currentChatRoomController()->growingTextView()->resignFirstResponder();
    }
}

void openTheRoomAndSend(ChatSignInTrackerTest& t, const testing_support::ScreenHarness::Options& options, const char* picture) {
    testing_support::ScreenHarness harness(options);
    t.signedIn();
    auto context = F2UserContext::create({});
    const auto now = static_cast<long>(platform::Clock::now().secondsSince1970);
    auto rates = t.roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-RATES"), "Rates Desk", {});
    t.model->session()->getPersistentChatRooms()->addChatRoom(rates);
    const auto cara = t.user(1003, "Cara Diaz");
    rates->newPushMessage(t.pushed(cara, "Bid 99.5, offer 99.7", now - 600));
    rates->newPushMessage(t.pushed(cara, "Anyone on the 10s?\nsee https://example.test/auction.", now - 300));
    rates->newPushMessage(t.pushed(t.user(1002, "Bob Stone"), "Working one <at> 99.6", now - 60));
    auto container = F2ChatRoomSwipeViewController::containerWithSession(t.model, context, "PERSISTENT PCHAT-RATES");
    harness.show(container);
    harness.pump();
    const auto screen = container->currentChatRoomController();
    ASSERT_TRUE(screen);
    EXPECT_EQ(container->title(), "Rates Desk");
    const auto& web = screen->transcriptView()->messageView();
    ASSERT_TRUE(screen->transcriptView()->isReadyToPopulate());
    EXPECT_NE(web->document().html().find("Working one &lt;at&gt; 99.6"), std::string::npos);
    screen->growingTextView()->setText("Hello desk");
    screen->sendButton()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    harness.pump();
    EXPECT_TRUE(screen->growingTextView()->text().empty());
    const auto html = web->document().html();
    EXPECT_NE(html.find("Hello desk"), std::string::npos);
    EXPECT_NE(html.find("(sending)"), std::string::npos);
    EXPECT_EQ(html.find("Hello desk"), html.rfind("Hello desk"));  // shown once
    harness.savePng(picture);
    // The top link asks for the older page and shows its progress until the page arrives.
    ASSERT_NE(html.find(F2ChatRoomPageHandler::kHistoryLinkText), std::string::npos);
    t.requester->calls.clear();
    web->followLink("gethistory://older");
    EXPECT_EQ(web->document().text(F2ChatRoomPageHandler::kHistoryId), F2ChatRoomPageHandler::kHistoryProgressText);
    ASSERT_FALSE(t.requester->calls.empty());
    EXPECT_EQ(t.requester->calls.back().rfind("requestPersistentChatHistory", 0), 0u) << t.requester->calls.back();
    rates->chatTranscript()->updateHistory({t.pushed(cara, "An older post", now - 7200)}, now - 3600, false, "older");
    EXPECT_EQ(web->document().text(F2ChatRoomPageHandler::kHistoryId), F2ChatRoomPageHandler::kHistoryLinkText);
}

// Typing notices on the virtual clock, and a failed message sent again after its question.
TEST_F(ChatSignInTrackerTest, TheRoomScreenTellsTypingAndSendsAgain) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    signedIn();
    auto context = F2UserContext::create({});
    auto ann = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-ANN"), info(1001, "Ann Lee"));
    model->session()->getTransientChatRooms()->addChatRoom(ann);
    auto container = F2ChatRoomSwipeViewController::containerWithSession(model, context, "TRANSIENT CHAT-ANN");
    harness.show(container);
    harness.pump();
    const auto screen = container->currentChatRoomController();
    ASSERT_TRUE(screen);
    const auto typing = [&] {
        std::vector<std::string> out;
        for (const auto& call : requester->calls) {
            if (call.rfind("sendTypingNotification", 0) == 0) out.push_back(call.substr(call.size() - 1));
        }
        return out;
    };
    const auto type = [&](const std::string& text) {
        screen->growingTextView()->setText(text);
        screen->entryTextChanged();
    };
    // One start however much is typed; the stop 10 s after the last change.
    type("H");
    advance(6);
    type("He");
    advance(6);
    EXPECT_EQ(typing().size(), 1u);
    advance(4.5);
    ASSERT_EQ(typing().size(), 2u);
    // Emptied: the stop at once.
    type("x");
    type("");
    EXPECT_EQ(typing().size(), 4u);
    EXPECT_NE(typing()[0], typing()[1]);

    // A message that failed on the server comes back as a new message after "Try Again".
    screen->growingTextView()->setText("#refuse this");
    screen->sendMessage();
    ASSERT_EQ(requester->sentMessages.size(), 1u);
    const auto refused = requester->sentMessages.back();
    refused->setState(ChatMessageState::SendFailed);  // as the failure command does
    ann->onMessageSendFailed(refused, -1, "Refused");
    EXPECT_NE(screen->transcriptView()->messageView()->document().html().find("resend"), std::string::npos)
        << screen->transcriptView()->messageView()->document().html() << refused->state();
    screen->transcriptView()->messageView()->followLink("resend://" + std::to_string(refused->id()));
    // The question is a sheet asked at the message: "Try Again", or "Cancel".
    const auto sheet = F2ActionSheet::visibleActionSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet, screen->resendSheet());
    EXPECT_EQ(screen->resendSheetMessageId(), refused->id());
    EXPECT_EQ(sheet->title(), F2ChatRoomController::kResendQuestion);
    const auto buttons = sheet->buttons();  // the choices; "Cancel" stands apart
    ASSERT_EQ(buttons.size(), 1u);
    harness.savePng("chat-room-resend-question-phone");
    ASSERT_EQ(buttons[0]->button()->currentTitle(), F2ChatRoomController::kTryAgain);
    buttons[0]->didTap();
    harness.pump();
    EXPECT_FALSE(F2ActionSheet::visibleActionSheet());
    harness.savePng("chat-room-transient-phone");
    ASSERT_EQ(requester->sentMessages.size(), 2u);
    EXPECT_NE(requester->sentMessages.back()->id(), refused->id());
    EXPECT_EQ(requester->sentMessages.back()->text(), "#refuse this");

    // One that never reached the server goes again as itself: its id, pending, dated now.
    screen->growingTextView()->setText("lost on the way");
    screen->sendMessage();
    const auto lost = requester->sentMessages.back();
    lost->setState(ChatMessageState::SendFailedTransport);
    ann->onMessageSendFailed(lost, -5, "No connection");
    advance(90);
    screen->transcriptView()->messageView()->followLink("resend://" + std::to_string(lost->id()));
    ASSERT_TRUE(F2ActionSheet::visibleActionSheet());
    F2ActionSheet::visibleActionSheet()->buttons()[0]->didTap();
    harness.pump();
    ASSERT_EQ(requester->sentMessages.size(), 4u);
    EXPECT_EQ(requester->sentMessages.back(), lost);
    EXPECT_EQ(lost->state(), ChatMessageState::Pending);
    EXPECT_EQ(lost->time(), static_cast<long>(platform::Clock::now().secondsSince1970));
    const auto html = screen->transcriptView()->messageView()->document().html();
    EXPECT_EQ(html.find("lost on the way"), html.rfind("lost on the way"));  // shown once, as pending
}

// The phone's back button counts the rooms with unread messages; signing out leaves the room.
TEST_F(ChatSignInTrackerTest, TheRoomContainersBackButtonCountsAndSignOutLeaves) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    signedIn();
    auto context = F2UserContext::create({});
    context->zqStuff()->setZqNotifier(std::make_shared<F2ZQNotifier>());
    auto rates = roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-RATES"), "Rates Desk", {});
    model->session()->getPersistentChatRooms()->addChatRoom(rates);
    auto fx = roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-FX"), "FX Morning Call", {});
    model->session()->getPersistentChatRooms()->addChatRoom(fx);
    auto root = std::make_shared<F2ViewController>(context);
    auto navigation = platform::ui::NavigationController::create(root);
    harness.show(navigation);
    auto container = F2ChatRoomSwipeViewController::containerWithSession(model, context, "PERSISTENT PCHAT-RATES");
    navigation->pushViewController(container, false);
    harness.pump();
    const auto back = [&] {
        const auto item = std::dynamic_pointer_cast<F2BarButtonItemBack>(container->navigationItem()->leftBarButtonItem());
        return item && item->button() ? item->button()->currentTitle() : std::string("none");
    };
    EXPECT_EQ(back(), "ZQ");
    fx->newPushMessage(pushed(user(1003, "Cara Diaz"), "ping", static_cast<long>(platform::Clock::now().secondsSince1970)));
    harness.pump();
    EXPECT_EQ(model->roomsWithUnreadMessagesCount(), 1);
    EXPECT_EQ(back(), "ZQ (1)");

    tracker->signOut();
    connection->signOffs.back()->onSignOffSuccess();
    harness.pump();
    advance(0.05);
    harness.pump();
    EXPECT_NE(navigation->topViewController(), std::static_pointer_cast<platform::ui::ViewController>(container));
}

TEST(ChatModuleTest, TheUsersWipeForgetsTheWishToSignIn) {
    platform::UserDefaults::standard().set(F2ZQSignInTracker::kAutoLogonKey, platform::Value(true));
    ASSERT_TRUE(F2ZQSignInTracker::shouldAutoLogonOnRestart());
    KXAModuleRegistry modules;
    registerChatModule(modules);
    KXAUserServiceRegistry services;
    modules.makeUserServices(KXAUserSignIn{}, services);
    ASSERT_EQ(services.services().size(), 1u);
    EXPECT_EQ(services.services().front()->userServiceName(), "chat");
    services.services().front()->wipe();
    EXPECT_FALSE(F2ZQSignInTracker::shouldAutoLogonOnRestart());
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

// A container switched to a room it cannot show (one the user has left, or an open chat still
// waited for) keeps nothing of the room before: the bar's info item does nothing and the phone's
// toolbar loses the old invite action. Pictures of the empty container on the phone and pad.
TEST_F(ChatSignInTrackerTest, AnEmptyRoomContainerKeepsNothingOfTheRoomBefore) {
    const struct {
        testing_support::ScreenHarness::Options options;
        std::size_t roomItems;
        std::size_t toolbarItems;
        const char* picture;
    } devices[] = {{testing_support::ScreenHarness::Options::phone(), 1, 1, "chat-room-empty-phone"},
                   {testing_support::ScreenHarness::Options::pad(), 2, 0, "chat-room-empty-pad"}};
    std::shared_ptr<TransientChatRoom> ann;
    for (const auto& device : devices) {
        SCOPED_TRACE(device.picture);
        testing_support::ScreenHarness harness(device.options);
        auto context = F2UserContext::create({});
        if (!ann) {
            signedIn();
            ann = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-ANN"), info(1001, "Ann Lee"));
            model->session()->getTransientChatRooms()->addChatRoom(ann);
        }
        auto container = F2ChatRoomSwipeViewController::containerWithSession(model, context, "TRANSIENT CHAT-ANN");
        auto navigation = platform::ui::NavigationController::create(container);
        harness.show(navigation);
        harness.pump();
        const auto screen = std::dynamic_pointer_cast<F2TransientChatRoomController>(container->currentChatRoomController());
        ASSERT_TRUE(screen);
        const auto right = [&] { return container->navigationItem()->rightBarButtonItems(); };
        ASSERT_EQ(right().size(), device.roomItems);
        EXPECT_EQ(right().front(), screen->userInfoButton());
        EXPECT_EQ(container->stackItem()->toolbarItems().size(), device.toolbarItems);
        for (const char* elsewhere : {"PERSISTENT PCHAT-GONE", "TRANSIENT CHAT-LATE"}) {
            SCOPED_TRACE(elsewhere);
            container->changeChatRoom(elsewhere);
            harness.pump();
            ASSERT_FALSE(container->currentChatRoomController());
            ASSERT_EQ(right().size(), 1u);
            EXPECT_NE(right().front(), screen->userInfoButton());
            EXPECT_TRUE(container->stackItem()->toolbarItems().empty());
            right().front()->performAction();
            harness.pump();
            EXPECT_FALSE(F2PopoverController::visiblePopover());
            if (std::string(elsewhere).find("CHAT-LATE") != std::string::npos) harness.savePng(device.picture);
            // "OK" to the missing room; "Cancel" ends the wait.
            for (const auto& alert : platform::ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        }
        // Back in the chat, its items are there again.
        container->changeChatRoom("TRANSIENT CHAT-ANN");
        harness.pump();
        ASSERT_EQ(right().size(), device.roomItems);
        EXPECT_EQ(right().front(), screen->userInfoButton());
        EXPECT_EQ(container->stackItem()->toolbarItems().size(), device.toolbarItems);
    }
}

// A container reused with another session follows that session's sign-in, not the old one's, and
// gives the room's entry the keyboard when the reuse asks for it.
TEST_F(ChatSignInTrackerTest, AReusedRoomContainerFollowsTheNewSession) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    signedIn();
    auto context = F2UserContext::create({});
    context->zqStuff()->setZqNotifier(std::make_shared<F2ZQNotifier>());
    auto queue = CommandQueue::create();
    auto otherManager =
        ZQConnectionManager::create(connection, std::make_shared<ZQSessionFactory>(pull, settings, queue, nullptr), queue);
    auto other = F2ZQSessionModel::create(otherManager, std::make_shared<Orders>());
    other->signIn();
    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    ASSERT_EQ(other->currentState(), F2ZQSessionModelStateSignedIn);
    other->session()->getPersistentChatRooms()->addChatRoom(
        roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-RATES"), "Rates Desk", {}));
    model->session()->getPersistentChatRooms()->addChatRoom(roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-FX"), "FX", {}));
    auto root = std::make_shared<F2ViewController>(context);
    auto navigation = platform::ui::NavigationController::create(root);
    harness.show(navigation);
    auto container = F2ChatRoomSwipeViewController::containerWithSession(model, context, "PERSISTENT PCHAT-FX");
    navigation->pushViewController(container, false);
    harness.pump();
    ASSERT_TRUE(container->currentChatRoomController());
    EXPECT_FALSE(container->currentChatRoomController()->growingTextView()->inputIsFirstResponder());

    container->prepareForReuse(other, context, "PERSISTENT PCHAT-RATES", true);
    harness.pump();
    ASSERT_TRUE(container->currentChatRoomController());
    EXPECT_EQ(container->title(), "Rates Desk");
    EXPECT_TRUE(container->currentChatRoomController()->growingTextView()->inputIsFirstResponder());
    container->currentChatRoomController()->growingTextView()->resignFirstResponder();
    // The old session signs out: not this container's concern any more.
    tracker->signOut();
    connection->signOffs.back()->onSignOffSuccess();
    advance(0.05);
    harness.pump();
    EXPECT_EQ(navigation->topViewController(), std::static_pointer_cast<platform::ui::ViewController>(container));
    // Its own session signs out: the container leaves.
    other->signOut();
    connection->signOffs.back()->onSignOffSuccess();
    advance(0.05);
    harness.pump();
    EXPECT_NE(navigation->topViewController(), std::static_pointer_cast<platform::ui::ViewController>(container));
    connection->signOns.clear();
    connection->signOffs.clear();
}

// The stack's refresh reaches the room on screen ("Refreshing..." over it); the container offers
// no refresh button of its own.
TEST_F(ChatSignInTrackerTest, TheStacksRefreshReachesTheRoomOnScreen) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    signedIn();
    auto context = F2UserContext::create({});
    model->session()->getPersistentChatRooms()->addChatRoom(
        roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-RATES"), "Rates Desk", {}));
    auto stack = F2AppStackControllerPhone::create(F2ZQApp::initWithUserContext(context), context);
    auto container = F2ChatRoomSwipeViewController::containerWithSession(model, context, "PERSISTENT PCHAT-RATES");
    stack->pushViewController(container, false);
    harness.show(stack->navigationController());
    harness.pump();
    ASSERT_TRUE(container->currentChatRoomController());
    EXPECT_FALSE(F2UserViewController::stackItemSupportsRefreshButton(container->stackItem()));
    const auto loading = container->currentChatRoomController()->loadingView();
    ASSERT_FALSE(loading->active());
    stack->refreshVisibleViewControllers();
    EXPECT_TRUE(loading->active());
    EXPECT_EQ(loading->loadingLabel()->text(), F2ChatRoomController::kRefreshingText);
}

// On the pad a new chat presented modally ends with a "Done" on its left that takes the
// presentation away: at once over another app's screen; in the chat app's own stack ("Cancel"
// until then) once the chat is made on the server.
TEST_F(ChatSignInTrackerTest, OnThePadAModalNewChatIsDoneWithItsPresentation) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    signedIn();
    auto context = F2UserContext::create({});
    const struct {
        bool chatApp;
        const char* before;
        const char* id;
    } cases[] = {{false, "Done", "CHAT-NEW-1"}, {true, "Cancel", "CHAT-NEW-2"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.id);
        auto split = F2AppStackControllerSplit::create(k.chatApp ? F2ZQApp::initWithUserContext(context) : nullptr, context);
        split->setViewController(std::make_shared<F2ViewController>(context), F2AppStackContextMaster, false);
        const auto under = std::make_shared<F2ViewController>(context);
        split->setViewController(under, F2AppStackContextDetail, false);
        harness.show(split);
        harness.pump();
        auto room = roomFactory->createPendingTransientChatRoom(ChatRoomId(k.id), {1002}, {});
        model->session()->getTransientChatRooms()->addChatRoom(room);
        auto container = F2ChatRoomSwipeViewController::containerWithSession(model, context, std::string("TRANSIENT ") + k.id);
        container->setPresentingAppStack(split);
        split->presentModalViewController(F2ModalNavigationController::create(container), 3, false, 1);
        harness.pump();
        ASSERT_TRUE(split->detailStackItemIsModal());
        ASSERT_TRUE(container->currentChatRoomController());
        const auto left = [&] { return container->navigationItem()->leftBarButtonItems(); };
        ASSERT_EQ(left().size(), 1u);
        EXPECT_EQ(left().front()->title(), k.before);
        if (k.chatApp) {
            room->onCreated({});
            harness.pump();
            ASSERT_EQ(left().size(), 1u);
            EXPECT_EQ(left().front()->title(), "Done");
            harness.savePng("chat-room-new-modal-done-pad");
        }
        left().front()->performAction();
        harness.pump();
        EXPECT_FALSE(split->detailStackItemIsModal());
        EXPECT_EQ(split->topViewControllerForContext(F2AppStackContextDetail), under);
    }
}

// The room container on top leaves once however the sign-out ends, the screen under it stays:
// the model reports every sign-out it hears, a forced one twice, some of them within the
// container's short wait before it leaves.
TEST_F(ChatSignInTrackerTest, ASignOutTakesTheRoomContainerAwayOnce) {
    const struct {
        const char* name;
        std::function<void()> signOut;
        bool trackerSignsOut;
    } cases[] = {
        {"answered at once",
         [this] { tracker->signOut(), connection->signOffs.back()->onSignOffSuccess(); }, true},
        {"unanswered, forced after the wait",
         [this] { tracker->signOutSilent(), advance(F2ZQSignInTracker::kSignOutThresholdSeconds); }, true},
        {"forced at once", [this] { model->forceSignOut(); }, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        if (&k != cases) TearDown(), SetUp();
        testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
        signedIn();
        auto context = F2UserContext::create({});
        context->zqStuff()->setZqNotifier(std::make_shared<F2ZQNotifier>());
        model->session()->getPersistentChatRooms()->addChatRoom(
            roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-FX"), "FX", {}));
        auto root = std::make_shared<F2ViewController>(context);
        auto under = std::make_shared<F2ViewController>(context);
        auto navigation = platform::ui::NavigationController::create(root);
        navigation->pushViewController(under, false);
        harness.show(navigation);
        auto container = F2ChatRoomSwipeViewController::containerWithSession(model, context, "PERSISTENT PCHAT-FX");
        navigation->pushViewController(container, false);
        harness.pump();
        ASSERT_EQ(navigation->topViewController(), std::static_pointer_cast<platform::ui::ViewController>(container));
        k.signOut();
        advance(0.05);
        harness.pump();
        EXPECT_EQ(navigation->viewControllers().size(), 2u);
        EXPECT_EQ(navigation->topViewController(), std::static_pointer_cast<platform::ui::ViewController>(under));
        EXPECT_EQ(model->currentState(), F2ZQSessionModelStateSignedOut);
        if (k.trackerSignsOut) {
            EXPECT_EQ(tracker->currentState(), F2ZQSignInTracker::SignedOut);
        }
    }
}

// The chat button of a person's card or an analyst biography passes the user id and an empty
// name, a group's card the group's name and no id: an empty name names no group, so the new chat
// invites the person (and not a group ""); with neither there is nobody to chat with.
TEST_F(ChatSignInTrackerTest, AContactCardsChatInvitesThePersonOrTheGroup) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    signedIn();
    const auto saved = F2ContactsHooks::shared();
    auto context = F2UserContext::create({});
    context->setZqSignInTracker(tracker);
    const auto segues = F2ZQSegueFactory::initWithZQSignInTracker(tracker, nullptr, context);
    installContactsChatHook(segues);
    auto stack = F2AppStackControllerPhone::create(nullptr, context);
    harness.show(stack->navigationController());
    harness.pump();
    const auto rooms = [&] { return model->session()->getTransientChatRooms()->getChatRooms(); };
    const struct {
        std::uint32_t uuid;
        const char* spdl;
        std::vector<int> users;
        std::vector<std::string> groups;
    } cases[] = {
        {1002, "", {1002}, {}},                 // a person's card, an analyst biography
        {0, "RATES DESK", {}, {"RATES DESK"}},  // a group's card
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.spdl);
        const auto before = rooms().size();
        const auto segue = F2ContactsHooks::shared().segueForNewChatRoom(MSG::UUID(k.uuid), k.spdl);
        ASSERT_TRUE(segue);
        stack->performSegue(segue, false);
        harness.pump();
        ASSERT_EQ(rooms().size(), before + 1);
        const auto made = std::find_if(rooms().begin(), rooms().end(), [&](const auto& room) {
            return room->getUuidInvitees() == k.users && room->getSpdlInvitees() == k.groups;
        });
        EXPECT_NE(made, rooms().end());
    }
    const auto nobody = F2ContactsHooks::shared().segueForNewChatRoom(MSG::UUID(0), "");
    ASSERT_TRUE(nobody);
    EXPECT_TRUE(nobody->requiresDefaultApp());
    F2ContactsHooks::shared() = saved;
}

}  // namespace
}  // namespace chat_test

#include <atomic>
#include <thread>

#include "platform/foundation/Thread.h"

namespace chat_test {
namespace {

// The "Open Chats" widget as the home screen's list handles it: its view given back when it
// scrolls off and added again when it comes back.
struct OpenChatsWidget {
    std::shared_ptr<F2ZQChatListWidget> widget;
    std::shared_ptr<F2WidgetView> content;
};
OpenChatsWidget openChatsWidget(testing_support::ScreenHarness& harness, const std::shared_ptr<F2ZQSignInTracker>& tracker,
                                int comebacks) {
    auto context = F2UserContext::create({});
    context->setZqSignInTracker(tracker);
    OpenChatsWidget made{F2ZQChatListWidget::create(F2ZQChatListWidget::chatListWidgetData(), context), nullptr};
    made.widget->view()->setFrame({0, 0, 320, 420});
    made.content = made.widget->createWidgetView();
    for (int i = 0; i <= comebacks; ++i) {
        if (i > 0) made.widget->setWidgetView(nullptr);
        made.widget->setWidgetView(made.content);
        made.widget->setWidgetLayout(0, {320, 420});
    }
    harness.show(made.widget);
    return made;
}

// However often the widget's view came back, a tap on the signed-out face asks for one sign-in:
// the face carries the sign-in of the widget that shows it, once.
TEST_F(ChatSignInTrackerTest, TheOpenChatsFaceSignsInOnceHoweverOftenItsViewCameBack) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    const auto chats = openChatsWidget(harness, tracker, 3);
    const auto face = chats.widget->chatListView()->signInView();
    ASSERT_FALSE(face->isHidden());
    // The tracker asks the session only while signed out, so a repeated action would not show
    // in the requests: the face itself must hold one.
    EXPECT_EQ(face->actionCount(platform::ui::ControlEvents::TouchUpInside), 1u);
    harness.tap(face);
    EXPECT_EQ(connection->signOns.size(), 1u);
    EXPECT_EQ(tracker->currentState(), F2ZQSignInTracker::InitiatingSignIn);
    EXPECT_TRUE(face->isHidden());
    // Given back for good, the view no longer signs anybody in.
    chats.widget->setWidgetView(nullptr);
    EXPECT_EQ(face->actionCount(platform::ui::ControlEvents::AllEvents), 0u);
}

// A change of the sign-in told on another thread reaches the widget's views on the main thread,
// and the teller waits until it is shown; told on the main thread it is shown at once.
TEST_F(ChatSignInTrackerTest, TheOpenChatsWidgetTakesAStateToldOnAnotherThreadOnTheMainThread) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    const auto chats = openChatsWidget(harness, tracker, 0);
    const auto face = chats.widget->chatListView()->signInView();
    ASSERT_FALSE(face->isHidden());
    std::atomic<int> changes{0};
    std::atomic<bool> offMain{false};
    auto hidden = face->keyValueObservable().observe("hidden", [&](const platform::KeyValueChange&) {
        if (!platform::Thread::isMain()) offMain = true;
        ++changes;
    });
    std::atomic<bool> told{false};
    std::atomic<int> changesWhenTold{-1};
    // An endless wait: the widget hides its face, the overlay (not on screen) shows no alert.
    std::thread teller([&] {
        tracker->keyValueObservable().didChangeValueForKey("currentState", platform::Value(int{F2ZQSignInTracker::SignedOut}),
                                                           platform::Value(int{F2ZQSignInTracker::AwaitingSignInIndefinitely}));
        changesWhenTold = changes.load();
        told = true;
    });
    const bool done = platform::RunLoop::main().runUntil([&] { return told.load(); }, 10);
    teller.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(changesWhenTold.load(), 1);
    EXPECT_FALSE(offMain.load());
    EXPECT_TRUE(face->isHidden());
    tracker->keyValueObservable().didChangeValueForKey("currentState", platform::Value(int{F2ZQSignInTracker::AwaitingSignInIndefinitely}),
                                                       platform::Value(int{F2ZQSignInTracker::SignedOut}));
    EXPECT_FALSE(face->isHidden());
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

std::string headerText(const F2TableView& table) {
    const auto header = table.tableHeaderView();
    if (!header) return "none";
    for (const auto& view : header->subviews())
        if (const auto label = std::dynamic_pointer_cast<platform::ui::Label>(view)) return label->text();
    return "?";
}

// The list's header follows the room download, step by step (each row from the one before):
// loading while rooms come and the list is empty, the failure (a tap tries again, online only),
// "no chats", or nothing.
TEST_F(ChatSignInTrackerTest, TheListsHeaderFollowsTheRoomDownloadAndATapTriesAgain) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    signedIn();
    auto landing = F2ZQChatLandingViewController::initWithZQSignInTracker(tracker, std::nullopt, nullptr, nullptr);
    harness.show(landing);
    harness.pump();
    ASSERT_TRUE(landing->chatListController());
    const auto& table = *landing->tableView();
    const auto rates = roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-RATES"), "Rates Desk", {});
    const struct {
        bool downloading, failed, rooms;
        const char* header;
    } steps[] = {
        {true, false, false, F2ChatListController::kLoadingText},
        {true, true, false, F2ChatListController::kLoadingText},
        {false, true, false, F2ChatListController::kFailedText},
        {false, true, true, F2ChatListController::kFailedText},
        {true, true, true, F2ChatListController::kFailedText},  // left as it was
        {true, false, true, "none"},
        {false, false, true, "none"},
        {false, false, false, F2ChatListController::kNoChatsText},
    };
    const auto rooms = model->session()->getPersistentChatRooms();
    for (const auto& k : steps) {
        SCOPED_TRACE(std::to_string(k.downloading) + std::to_string(k.failed) + std::to_string(k.rooms));
        tracker->setDownloadingRooms(k.downloading);
        tracker->setRoomDownloadFailed(k.failed);
        if (k.rooms && !rooms->findChatRoom(rates->roomId())) rooms->addChatRoom(rates);
        if (!k.rooms && rooms->findChatRoom(rates->roomId())) rooms->removeChatRoom(rates);
        harness.pump();
        EXPECT_EQ(headerText(table), k.header);
    }

    // A tap on the failure: offline nothing; online the rooms are asked for again.
    tracker->setRoomDownloadFailed(true);
    harness.pump();
    ASSERT_EQ(headerText(table), F2ChatListController::kFailedText);
    const int before = pull->sent;
    platform::Reachability::setSimulatedStatus(platform::Reachability::Status::NotReachable);
    harness.tap(table.tableHeaderView());
    EXPECT_TRUE(tracker->roomDownloadFailed());
    EXPECT_EQ(pull->sent, before);
    platform::Reachability::setSimulatedStatus(platform::Reachability::Status::WiFi);
    harness.tap(table.tableHeaderView());
    platform::Reachability::setSimulatedStatus(std::nullopt);
    EXPECT_FALSE(tracker->roomDownloadFailed());
    EXPECT_GT(pull->sent, before);
    EXPECT_EQ(headerText(table), F2ChatListController::kLoadingText);  // the new download is under way
}

// The chat app's screen carries the "Open Chats" widget, so the add-widget screen can offer it.
TEST_F(ChatSignInTrackerTest, TheLandingScreensItemCarriesTheOpenChatsWidget) {
    auto landing = F2ZQChatLandingViewController::initWithZQSignInTracker(tracker, std::nullopt, nullptr, nullptr);
    ASSERT_TRUE(landing->stackItem());
    EXPECT_TRUE(F2WidgetData::equal(landing->stackItem()->widgetData(), F2ZQChatListWidget::chatListWidgetData()));
}

// People picked from the contacts: on the pad the picker is a popover pointing up from the bar
// button pressed, on the phone a form sheet; either way it is gone once the choice is made, and
// the chat with them starts.
TEST_F(ChatSignInTrackerTest, TheContactPickerIsGoneOnceThePeopleArePicked) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        testing_support::ScreenHarness harness(pad ? testing_support::ScreenHarness::Options::pad() : testing_support::ScreenHarness::Options::phone());
        if (tracker->currentState() != F2ZQSignInTracker::SignedIn) signedIn();
        auto landing = F2ZQChatLandingViewController::initWithZQSignInTracker(tracker, std::nullopt, nullptr, nullptr);
        auto navigation = platform::ui::NavigationController::create(landing);
        harness.show(navigation);
        harness.pump();
        const auto sender = landing->navigationItem()->leftBarButtonItem();
        ASSERT_TRUE(sender);
        const auto people = F2SortedContactList::create({contacts_test::entry("C5", R"({"alias":"DESK","isGroup":true})")}, false);
        landing->showContactPicker(people, sender);
        harness.pump();
        std::shared_ptr<platform::ui::ViewController> shown;
        if (pad) {
            const auto popover = F2PopoverController::visiblePopover();
            ASSERT_TRUE(popover);
            shown = popover->contentViewController();
            EXPECT_FALSE(landing->presentedViewController());
        } else {
            EXPECT_FALSE(F2PopoverController::visiblePopover());
            shown = landing->presentedViewController();
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->modalPresentationStyle(), platform::ui::ModalPresentationStyle::FormSheet);
        }
        const auto wrapper = std::dynamic_pointer_cast<F2StackItemNavigationController>(shown);
        ASSERT_TRUE(wrapper);
        const auto picker = std::dynamic_pointer_cast<F2MultipleContactSelectionViewController>(wrapper->viewControllers().front());
        ASSERT_TRUE(picker);
        const auto openBefore = model->chatList()->transientChatRoomCount();
        landing->selectionViewControllerCompleted(*picker, {}, {"DESK"});
        harness.pump();
        EXPECT_FALSE(F2PopoverController::visiblePopover());
        EXPECT_FALSE(landing->presentedViewController());
        EXPECT_EQ(model->chatList()->transientChatRoomCount(), openBefore + 1);
    }
}


// "Clear" is on while some room has unread messages: pressing it resets them and leaves it off,
// and so does the count falling to 0 any other way.
TEST_F(ChatSignInTrackerTest, ClearIsOnlyOnWithUnreadMessagesAndStaysOffOnceUsed) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    signedIn();
    auto landing = F2ZQChatLandingViewController::initWithZQSignInTracker(tracker, std::nullopt, nullptr, nullptr);
    harness.show(landing);
    harness.pump();
    const auto clear = landing->clearUnreadCountsButton();
    ASSERT_TRUE(clear);
    EXPECT_FALSE(clear->isEnabled());
    const auto rates = roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-RATES"), "Rates Desk", {});
    model->session()->getPersistentChatRooms()->addChatRoom(rates);
    rates->newPushMessage(pushed(user(1003, "Cara Diaz"), "bid 99.5", static_cast<long>(kStart)));
    harness.pump();
    ASSERT_EQ(model->roomsWithUnreadMessagesCount(), 1);
    EXPECT_TRUE(clear->isEnabled());
    clear->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    harness.pump();
    EXPECT_EQ(rates->unreadCount(), 0);
    EXPECT_EQ(model->roomsWithUnreadMessagesCount(), 0);
    EXPECT_FALSE(clear->isEnabled());
    // Read elsewhere (the room opened): nothing left to clear, so it goes off too.
    rates->newPushMessage(pushed(user(1003, "Cara Diaz"), "bid 99.6", static_cast<long>(kStart) + 1));
    harness.pump();
    ASSERT_TRUE(clear->isEnabled());
    rates->resetUnreadCount();
    harness.pump();
    EXPECT_FALSE(clear->isEnabled());
}

}  // namespace
}  // namespace chat_test

#include "platform/foundation/NotificationCenter.h"
#include "src/chat/core/session/HeartbeatAction.h"
#include "src/uihelpers/StatusBar/F2ZQStatusObserver.h"

namespace chat_test {
namespace {

// A tracker made over a model that is already under way starts where the model stands; it has
// not entered the signed-in state itself, so it has no sign-in time yet.
TEST_F(ChatSignInTrackerTest, ATrackerStartsWhereTheModelStands) {
    const auto startsAt = [&](int state, int mode, int signInStatus) {
        const auto otherStatus = F2ZQStatus::create();
        const auto other = F2ZQSignInTracker::create(model, otherStatus, nullptr);
        EXPECT_EQ(other->currentState(), state);
        EXPECT_EQ(other->currentMode(), mode);
        EXPECT_EQ(otherStatus->signInStatus(), signInStatus);
        EXPECT_EQ(other->lastSignInTime(), 0);
        other->tearDown();
    };
    tracker->signIn();
    ASSERT_EQ(model->currentState(), F2ZQSessionModelStateSigningIn);
    startsAt(F2ZQSignInTracker::AwaitingSignInIndefinitely, F2ZQSignInTracker::WantsSignedIn, 2);
    advance(3);
    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    ASSERT_EQ(model->currentState(), F2ZQSessionModelStateSignedIn);
    startsAt(F2ZQSignInTracker::SignedIn, F2ZQSignInTracker::WantsSignedIn, 3);
    tracker->signOut();
    ASSERT_EQ(model->currentState(), F2ZQSessionModelStateSigningOut);
    startsAt(F2ZQSignInTracker::AwaitingSignOutForLongerThanThreshold, F2ZQSignInTracker::WantsSignedOut, 1);
}

// A failed sign-out is sent again even when the user asked to sign in meanwhile: the model is
// still signing out and only a new request ends that; without it the user would meet "Unable to
// sign out of ZQ" 15 s later.
TEST_F(ChatSignInTrackerTest, AFailedSignOutIsRetriedAfterASignInWasAsked) {
    signedIn();
    tracker->signOut();
    connection->signOffs.back()->onSignOffFailed("Busy");
    tracker->signIn();
    advance(0.5);
    ASSERT_EQ(connection->signOffs.size(), 2u);
    connection->signOffs.back()->onSignOffSuccess();
    EXPECT_EQ(trail, "4 3 5");
    EXPECT_EQ(status->signInStatus(), 0);
    advance(15);
    EXPECT_TRUE(alertTitles().empty());
}

// A sign-out under way also ends when the session model reports that the server signed the user
// out, by a sign-in elsewhere or by a heartbeat reply: no "signed out" alert (the user asked for
// it) and no time-out alert. The events come as the model delivers them to its listeners.
TEST_F(ChatSignInTrackerTest, ASignOutUnderWayEndsOnAnyServerSignOut) {
    const auto context = F2UserContext::create({});
    observation.reset();
    tracker->tearDown();
    tracker = F2ZQSignInTracker::create(model, status, std::make_shared<F2MenuScreenDisplayer>(context));
    const struct {
        const char* name;
        std::function<void()> signOutByTheServer;
    } cases[] = {{"multiple sign-in", [&] { tracker->onSignOutDueToMultipleSignIn(); }},
                 {"heartbeat", [&] { tracker->onSignOutDueToHeartbeatAction(); }}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        platform::UserDefaults::standard().remove(F2ZQSignInTracker::kAutoLogonKey);
        signedIn();
        tracker->signOut();
        ASSERT_EQ(tracker->currentState(), F2ZQSignInTracker::AwaitingSignOutForLongerThanThreshold);
        k.signOutByTheServer();
        EXPECT_EQ(tracker->currentState(), F2ZQSignInTracker::SignedOut);
        EXPECT_EQ(status->signInStatus(), 0);
        advance(16);
        EXPECT_TRUE(alertTitles().empty());
        EXPECT_FALSE(tracker->hasForcedSignout());
        connection->signOffs.back()->onSignOffSuccess();  // the model's own sign-out, for the next case
    }
}

// The server signs the user out (a sign-in elsewhere, a heartbeat reply) while the user's own
// sign-out waits for its reply: the model, already signing out, does not report it, so no "signed
// out" alert asks the user to sign in again; the sign-off's reply still ends the sign-out although
// the connection manager has dropped its session meanwhile, and no time-out alert follows.
TEST_F(ChatSignInTrackerTest, AServerSignOutDuringASignOutEndsWithTheSignOffsReply) {
    const auto context = F2UserContext::create({});
    observation.reset();
    tracker->tearDown();
    tracker = F2ZQSignInTracker::create(model, status, std::make_shared<F2MenuScreenDisplayer>(context));
    observation = tracker->keyValueObservable().observe(
        "currentState", [this](const platform::KeyValueChange&) { trail += " " + std::to_string(tracker->currentState()); });
    const struct {
        const char* name;
        std::function<void()> signOutByTheServer;
    } cases[] = {{"multiple sign-in", [&] { manager->currentSession()->onSignOutDueToMultipleSignIn(); }},
                 {"heartbeat", [&] { manager->onHeartbeatSuccessful(HeartbeatAction::SignOut); }}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        signedIn();
        tracker->signOut();
        ASSERT_EQ(tracker->currentState(), F2ZQSignInTracker::AwaitingSignOutForLongerThanThreshold);
        k.signOutByTheServer();
        EXPECT_EQ(manager->currentState(), ZQConnectionState::SignedOut);
        EXPECT_EQ(tracker->currentState(), F2ZQSignInTracker::AwaitingSignOutForLongerThanThreshold);
        EXPECT_TRUE(alertTitles().empty());
        advance(5);
        connection->signOffs.back()->onSignOffSuccess();
        EXPECT_EQ(trail, "4 3 5");
        EXPECT_EQ(model->currentState(), F2ZQSessionModelStateSignedOut);
        EXPECT_EQ(status->signInStatus(), 0);
        advance(16);
        EXPECT_TRUE(alertTitles().empty());
        EXPECT_FALSE(tracker->hasForcedSignout());
    }
}

// Failures keep being retried, the pause growing by 1.4 up to 30 s and staying there.
TEST_F(ChatSignInTrackerTest, RetryPausesStopGrowingAtThirtySeconds) {
    tracker->signIn();
    advance(10);  // into state 2, where nothing resets the pause
    ASSERT_EQ(tracker->currentState(), F2ZQSignInTracker::AwaitingSignInIndefinitely);
    std::vector<double> pauses;
    for (int attempt = 0; attempt < 15; ++attempt) {
        const double pause = tracker->retryPeriod();
        pauses.push_back(pause);
        const auto before = connection->signOns.size();
        connection->signOns.back()->onSignOnFailed("No route");
        advance(pause - 0.01);
        ASSERT_EQ(connection->signOns.size(), before) << attempt;
        advance(0.01);
        ASSERT_EQ(connection->signOns.size(), before + 1) << attempt;
    }
    EXPECT_NEAR(pauses[3], 1.372, 1e-9);
    EXPECT_NEAR(pauses[12], 28.347, 1e-3);
    EXPECT_EQ(pauses[13], 30);
    EXPECT_EQ(pauses[14], 30);
}

// "Cancel" on the involuntary sign-out alert closes the chat screens: the tracker posts
// "F2ZQDismissZQNotification" with itself, and stays signed out.
TEST_F(ChatSignInTrackerTest, CancellingTheSignedOutAlertClosesTheChatScreens) {
    signedIn();
    std::vector<const void*> posters;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        F2ZQSignInTracker::kDismissNotification, [&](const platform::Notification& n) { posters.push_back(n.object.get()); });
    manager->onHeartbeatSuccessful(HeartbeatAction::SignOut);
    auto alert = alertTitled("ZQ Session Signed Out");
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "Cancel");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "Sign In");
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(posters, (std::vector<const void*>{tracker.get()}));
    EXPECT_EQ(tracker->currentState(), F2ZQSignInTracker::SignedOut);
    EXPECT_EQ(connection->signOns.size(), 1u);
    // Forgotten: the next involuntary sign-out asks again.
    tracker->reportSignOutDueToMultipleSignIn();
    EXPECT_TRUE(alertTitled("ZQ Session Signed Out"));
}

// A session that may have missed updates reaches the status's observers while signed in only.
TEST_F(ChatSignInTrackerTest, AStaleSessionReachesTheStatusObserversWhileSignedIn) {
    struct Stale : F2ZQStatusObserver {
        void zqWasMarkedStale() override { ++count; }
        int count = 0;
    };
    const auto stale = std::make_shared<Stale>();
    status->addObserver(stale);
    model->onSessionMarkedAsMightBeStale();
    EXPECT_EQ(stale->count, 0);
    signedIn();
    model->onSessionMarkedAsMightBeStale();
    EXPECT_EQ(stale->count, 1);
}

// The sign-in screen's "still trying" alert comes only to a screen on show.
TEST_F(ChatSignInTrackerTest, AHiddenSignInScreenShowsNoStillTryingAlert) {
    auto controller = F2ZQSignInController::create(tracker, platform::ui::View::create({0, 0, 320, 480}));
    tracker->signIn();
    advance(10);
    ASSERT_EQ(tracker->currentState(), F2ZQSignInTracker::AwaitingSignInIndefinitely);
    EXPECT_TRUE(alertTitles().empty());
    EXPECT_EQ(controller->loadingView()->loadingLabel()->text(), "Searching for connection...");
}

// Once signed in, the "still trying" alert leaves the screen at once, as if its button was tapped.
TEST_F(ChatSignInTrackerTest, TheStillTryingAlertLeavesAtOnceOnceSignedIn) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto controller = F2ZQSignInController::create(tracker, platform::ui::View::create({0, 0, 320, 480}));
    controller->setVisible(true);
    tracker->signIn();
    advance(10);
    const auto alert = alertTitled("");
    ASSERT_TRUE(alert);
    ASSERT_TRUE(alert->superview());
    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    EXPECT_FALSE(alert->superview());
    EXPECT_TRUE(alertTitles().empty());
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

// The container is laid out at the largest screen until its place sizes it; its room follows.
TEST_F(ChatSignInTrackerTest, TheRoomContainerIsLaidOutLargeAndFollowsItsPlace) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    signedIn();
    model->session()->getPersistentChatRooms()->addChatRoom(
        roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-RATES"), "Rates Desk", {}));
    auto container = F2ChatRoomSwipeViewController::containerWithSession(model, F2UserContext::create({}), "PERSISTENT PCHAT-RATES");
    const auto root = container->view();
    EXPECT_EQ(root->frame(), platform::ui::Rect(0, 0, 768, 1024));
    ASSERT_TRUE(container->currentChatRoomController());
    const auto room = container->currentChatRoomController()->view();
    EXPECT_EQ(room->frame(), platform::ui::Rect(0, 0, 768, 1024));
    auto place = platform::ui::View::create(platform::ui::Rect(0, 0, 768, 1024));
    place->addSubview(root);
    place->setFrame(platform::ui::Rect(0, 0, 320, 480));
    EXPECT_EQ(root->frame(), platform::ui::Rect(0, 0, 320, 480));
    EXPECT_EQ(room->frame(), platform::ui::Rect(0, 0, 320, 480));
}

// A key of any kind but "TRANSIENT" names a persistent room: shown when the list holds it, else
// the room the user has left (no wait for it).
TEST_F(ChatSignInTrackerTest, AKeyOfAnotherKindNamesAPersistentRoom) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    signedIn();
    model->session()->getPersistentChatRooms()->addChatRoom(
        roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-RATES"), "Rates Desk", {}));
    const struct {
        const char* key;
        const char* title;  // nullptr: no room shown
    } cases[] = {
        {"GROUP PCHAT-RATES", "Rates Desk"},
        {"transient PCHAT-RATES", "Rates Desk"},
        {"GROUP PCHAT-GONE", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto container = F2ChatRoomSwipeViewController::containerWithSession(model, F2UserContext::create({}), c.key);
        harness.show(container);
        harness.pump();
        EXPECT_FALSE(container->tryingToCreateChatRoom());
        if (c.title) {
            EXPECT_TRUE(std::dynamic_pointer_cast<F2PersistentChatRoomController>(container->currentChatRoomController()));
            EXPECT_EQ(container->title(), c.title);
            EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
        } else {
            EXPECT_FALSE(container->currentChatRoomController());
            ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
            EXPECT_EQ(platform::ui::AlertView::visibleAlerts().front()->message(), F2ChatRoomSwipeViewController::kNoLongerSubscribedText);
            platform::ui::AlertView::visibleAlerts().front()->dismissWithClickedButtonIndex(0, false);
        }
    }
}

// Changing to the key already shown changes nothing: the room keeps its page and its text, the
// server is asked nothing, a room the user has left is not alerted again. Another key of the same
// kind re-targets the kept screen.
TEST_F(ChatSignInTrackerTest, ChangingToTheKeyShownChangesNothing) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    signedIn();
    model->session()->getPersistentChatRooms()->addChatRoom(
        roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-RATES"), "Rates Desk", {}));
    model->session()->getPersistentChatRooms()->addChatRoom(
        roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-FX"), "FX Morning Call", {}));
    auto container = F2ChatRoomSwipeViewController::containerWithSession(model, F2UserContext::create({}), "PERSISTENT PCHAT-RATES");
    harness.show(container);
    harness.pump();
    const auto screen = container->currentChatRoomController();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->transcriptView()->isReadyToPopulate());
    screen->growingTextView()->setText("half a thought");
    requester->calls.clear();
    container->changeChatRoom("PERSISTENT PCHAT-RATES");
    EXPECT_EQ(container->currentChatRoomController(), screen);
    EXPECT_TRUE(screen->transcriptView()->isReadyToPopulate());  // no page loaded afresh
    EXPECT_EQ(screen->growingTextView()->text(), "half a thought");
    EXPECT_TRUE(requester->calls.empty());

    container->changeChatRoom("PERSISTENT PCHAT-FX");
    harness.pump();
    EXPECT_EQ(container->currentChatRoomController(), screen);
    EXPECT_EQ(container->title(), "FX Morning Call");

    container->changeChatRoom("PERSISTENT PCHAT-GONE");
    ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
    platform::ui::AlertView::visibleAlerts().front()->dismissWithClickedButtonIndex(0, false);
    container->changeChatRoom("PERSISTENT PCHAT-GONE");
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_FALSE(container->currentChatRoomController());
}

// The phone's back button with no, 5 and 150 rooms with unread messages.
TEST_F(ChatSignInTrackerTest, TheRoomContainersBackButtonCapsTheCountAt99) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    signedIn();
    auto context = F2UserContext::create({});
    model->session()->getPersistentChatRooms()->addChatRoom(
        roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-RATES"), "Rates Desk", {}));
    auto navigation = platform::ui::NavigationController::create(std::make_shared<F2ViewController>(context));
    harness.show(navigation);
    auto container = F2ChatRoomSwipeViewController::containerWithSession(model, context, "PERSISTENT PCHAT-RATES");
    navigation->pushViewController(container, false);
    harness.pump();
    const auto back = [&] {
        const auto item = std::dynamic_pointer_cast<F2BarButtonItemBack>(container->navigationItem()->leftBarButtonItem());
        return item && item->button() ? item->button()->currentTitle() : std::string("none");
    };
    const struct {
        int rooms;
        const char* title;
    } cases[] = {{0, "ZQ"}, {5, "ZQ (5)"}, {150, "ZQ (99+)"}};
    const auto when = static_cast<long>(platform::Clock::now().secondsSince1970);
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rooms);
        for (; made < c.rooms; ++made) {
            auto room = roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-U" + std::to_string(made)), "Room", {});
            model->session()->getPersistentChatRooms()->addChatRoom(room);
            room->newPushMessage(pushed(user(1003, "Cara Diaz"), "ping", when));
        }
        harness.pump();
        ASSERT_EQ(model->roomsWithUnreadMessagesCount(), c.rooms);
        EXPECT_EQ(back(), c.title);
    }
}

}  // namespace
}  // namespace chat_test

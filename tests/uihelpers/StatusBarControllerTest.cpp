/*
 * Drives an F2StatusBarController with hand-made status sources and checks what it tells its bar.
 * A fake source stores a new value and announces it through its observable; the controller answers
 * by calling the bar, and the recording bar appends the call to a list. The fixture creates the
 * controller before a test body runs, so the icon lists already hold what creation set. The
 * connection status is the real class, and its changes reach the bar by way of the main run loop,
 * so those tests wait on the loop before they look.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/SystemSounds.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/KeyValueObserving.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Color.h"
#include "src/dataservices/Connection/F2TransportConnectionStatus.h"
#include "src/transport/TarvoTransport/TarvoConnectionState.h"
#include "src/transport/TarvoTransport/TarvoTransportRequestManager.h"
#include "src/uihelpers/StatusBar/F2StatusBarController.h"
#include "src/uihelpers/StatusBar/F2StatusBarDisplay.h"
#include "src/uihelpers/StatusBar/F2ZQStatusSource.h"
#include "src/uihelpers/StatusBar/MSGStatusSource.h"

namespace {

// One text shown on the bar, of either kind. The defaulted equality lets a test compare the whole
// list, so an extra, missing or misplaced message fails as well as a wrong one.
struct Message {
    std::string text;
    bool red = false;
    bool activity = false;
    double duration = 0;
    bool operator==(const Message&) const = default;
};

// Appends without comparing to the previous entry, so setting the same icon twice leaves two
// entries and the tests can count calls as well as values.
class RecordingBar : public F2StatusBarDisplay {
public:
    void setZQIcon(int icon) override { zqIcons.push_back(icon); }
    void setMessageIcon(int icon) override { messageIcons.push_back(icon); }
    void setConnectionIcon(int icon, bool animated) override { connectionIcons.push_back({icon, animated}); }
    // The colour is reduced to a flag: exactly 1, 0, 0 counts as red, any other mix reads as
    // false, and alpha is not looked at.
    void showMessage(const std::string& text, const platform::ui::Color& colour, double duration) override {
        messages.push_back({text, colour.red == 1 && colour.green == 0 && colour.blue == 0, false, duration});
    }
    // Goes to the same list as the plain messages, which keeps the order between the two kinds.
    void showActivityMessage(const std::string& text, double duration) override {
        messages.push_back({text, false, true, duration});
    }
    void removeMessage(bool animated) override { removals.push_back(animated); }

    std::vector<int> zqIcons, messageIcons;
    std::vector<std::pair<int, bool>> connectionIcons;
    std::vector<Message> messages;
    std::vector<bool> removals;
};

// A value that announces its changes through the owner's observable.
template <typename T>
void change(platform::KeyValueObservable& observable, const char* key, T& field, T value) {
    // The old value is copied first because the field is a reference into the source. The field is
    // then written before the announcement, so an observer that reads the source back through its
    // getter sees the new value. An equal pair is sent as well: setting 3 over 3 announces 3 and
    // 3, and leaving that out is up to the listener.
    const T old = field;
    field = value;
    observable.didChangeValueForKey(key, platform::Value(static_cast<std::int64_t>(old)),
                                    platform::Value(static_cast<std::int64_t>(value)));
}

// There are two ways to change it: writing a field directly is silent and suits a starting state,
// while the setters also announce the change under the key the controller listens to.
class FakeZQStatus : public F2ZQStatusSource {
public:
    int signInStatus() const override { return signIn; }
    int activityStatus() const override { return activity; }
    int unreadCount() const override { return unread; }
    bool masterViewIsVisible() const override { return menuVisible; }
    platform::KeyValueObservable& keyValueObservable() override { return observable; }
    // Keeps the weak pointer as given, so being registered here does not keep an observer alive.
    void addObserver(const std::weak_ptr<F2ZQStatusObserver>& observer) override { observers.push_back(observer); }
    // Counts the call and leaves the list as it is.
    void removeObserver(const F2ZQStatusObserver*) override { ++removals; }

    void setSignIn(int v) { change(observable, "signInStatus", signIn, v); }
    void setActivity(int v) { change(observable, "activityStatus", activity, v); }
    void setUnread(int v) { change(observable, "unreadCount", unread, v); }

    int signIn = 0, activity = 0, unread = 0, removals = 0;
    bool menuVisible = false;
    std::vector<std::weak_ptr<F2ZQStatusObserver>> observers;
    platform::KeyValueObservable observable;
};

class FakeMSGStatus : public MSGStatusSource {
public:
    bool newMessagesInInbox() const override { return news; }
    int unreadCount() const override { return unread; }
    int badgeCount() const override { return badge; }
    platform::KeyValueObservable& keyValueObservable() override { return observable; }
    void setUnread(int v) { change(observable, "unreadCount", unread, v); }
    void setBadge(int v) { change(observable, "badgeCount", badge, v); }
    // Sends the opposite of the new value as the old one, so this is announced as a change
    // whatever the field held before.
    void setNews(bool v) {
        news = v;
        observable.didChangeValueForKey("newMessagesInInbox", platform::Value(!v), platform::Value(v));
    }

    int unread = 0, badge = 0;
    bool news = false;
    platform::KeyValueObservable observable;
};

// Members are constructed before SetUp runs, so the bar and the sources exist when the controller
// is created from them.
class StatusBarControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Played sounds are kept outside the fixture, so they are emptied before the controller
        // exists and again afterwards; a test then counts its own sounds alone.
        platform::SystemSounds::resetForTesting();
        controller_ = F2StatusBarController::create(bar_, zq_, msg_, connection_);
    }
    void TearDown() override {
        platform::SystemSounds::resetForTesting();
        // Undoes the virtual clock of a test that set one. Being in TearDown, it also runs when an
        // ASSERT has ended the test early.
        platform::Clock::useReal();
    }

    std::shared_ptr<RecordingBar> bar_ = std::make_shared<RecordingBar>();
    std::shared_ptr<FakeZQStatus> zq_ = std::make_shared<FakeZQStatus>();
    std::shared_ptr<FakeMSGStatus> msg_ = std::make_shared<FakeMSGStatus>();
    std::shared_ptr<F2TransportConnectionStatus> connection_ = F2TransportConnectionStatus::create();
    std::shared_ptr<F2StatusBarController> controller_;
};

TEST_F(StatusBarControllerTest, CreationSetsTheThreeIconsAndRegistersForStaleness) {
    EXPECT_EQ(bar_->zqIcons, std::vector<int>{1});
    EXPECT_EQ(bar_->messageIcons, std::vector<int>{3});
    EXPECT_EQ(bar_->connectionIcons, (std::vector<std::pair<int, bool>>{{2, false}}));
    ASSERT_EQ(zq_->observers.size(), 1u);
    auto observer = zq_->observers[0].lock();
    ASSERT_TRUE(observer);
    observer->zqWasMarkedStale();
    EXPECT_EQ(bar_->messages.back(), (Message{"ZQ timed out - updates may have been missed", true, false, 10}));
    // The locked pointer shares ownership, so it is let go before the controller is. Otherwise it
    // could outlive the reset below, and the removal expected there might not have happened yet.
    observer.reset();
    controller_.reset();
    EXPECT_EQ(zq_->removals, 1);
}

// States in progress (2 and 1) show an activity message for 60, finished ones (3 and 0) a plain
// message for 10. There are five icons but four messages because creation sets an icon without
// saying anything, and the repeated 3 adds neither.
TEST_F(StatusBarControllerTest, SignInAnnouncements) {
    zq_->setSignIn(2);
    zq_->setSignIn(3);
    zq_->setSignIn(3);  // the same value again announces nothing
    // Nor does the same status told again in another number form.
    zq_->observable.didChangeValueForKey("signInStatus", platform::Value(std::int64_t{3}), platform::Value(3.0));
    zq_->setSignIn(1);
    zq_->setSignIn(0);
    EXPECT_EQ(bar_->messages, (std::vector<Message>{{"Signing in to ZQ...", false, true, 60},
                                                    {"Signed in to ZQ", false, false, 10},
                                                    {"Signing out of ZQ...", false, true, 60},
                                                    {"Signed out of ZQ", false, false, 10}}));
    // Creation, signing in (out), signed in with nothing unread (read), signing out (read), out.
    EXPECT_EQ(bar_->zqIcons, (std::vector<int>{1, 1, 3, 3, 1}));
    // One sound for the whole sequence: the repeated status and the sign-out add none.
    EXPECT_EQ(platform::SystemSounds::playedSounds(), std::vector<std::uint32_t>{4095});
}

TEST_F(StatusBarControllerTest, ChatIconFollowsActivityAndUnreadOnlyWhileSignedIn) {
    const struct {
        int signIn;
        bool menuVisible;
        int activity;
        int unread;
        std::vector<int> icons;  // after creation's; a value set to what it was announces nothing
    } cases[] = {
        {3, false, 1, 0, {2}},   // a new message while the menu is hidden
        {3, true, 1, 0, {3}},    // menu visible: read by the unread count
        {3, true, 1, 4, {3, 0}},
        {3, false, 0, 4, {0}},   // no activity: on while something is unread
        {3, false, 5, 0, {5}},   // any other activity is the icon itself
        {2, false, 1, 4, {}},  // signing in: the icon stays out
        {1, false, 1, 4, {}},  // signing out: the icon stays as it was
        {0, false, 1, 4, {}},
    };
    for (const auto& c : cases) {
        auto bar = std::make_shared<RecordingBar>();
        auto zq = std::make_shared<FakeZQStatus>();
        // Written directly, so the controller finds this state when it is created and no
        // announcement precedes it. The icon set at creation is cleared below, leaving just the
        // answers to the two setters.
        zq->signIn = c.signIn;
        zq->menuVisible = c.menuVisible;
        // Created without a mail or connection source: the chat icon has to work with both null.
        auto controller = F2StatusBarController::create(bar, zq, nullptr, nullptr);
        bar->zqIcons.clear();
        // The order matters to the expected lists. In the row {3, true, 1, 4}, activity 1 arrives
        // while unread is still 0 and gives icon 3, then unread 4 gives icon 0.
        zq->setActivity(c.activity);
        zq->setUnread(c.unread);
        EXPECT_EQ(bar->zqIcons, c.icons) << c.signIn << " " << c.menuVisible << " " << c.activity << " " << c.unread;
    }
}

// A badge above 0 gives icon 2, otherwise unread mail gives 0 and none gives 3. Traced: creation
// 3; unread 5 gives 0; badge 2 gives 2; badge back to 0 with 5 unread gives 0; unread 0 gives 3;
// unread 2 gives 0; the news flag sets 0 once more.
TEST_F(StatusBarControllerTest, MailIconFollowsTheBadgeCount) {
    msg_->setUnread(5);
    msg_->setBadge(2);
    msg_->setBadge(0);
    msg_->setUnread(0);
    msg_->setUnread(2);
    msg_->setNews(true);  // heard, but the badge count decides
    EXPECT_EQ(bar_->messageIcons, (std::vector<int>{3, 0, 2, 0, 3, 0, 0}));
}

// The mail status may come after the controller (the user's mailboxes open after the bar shows):
// the icon follows it at once and from then on, and the one before is heard no more.
TEST_F(StatusBarControllerTest, AMailStatusHandedOverLaterReplacesTheOneBefore) {
    auto later = std::make_shared<FakeMSGStatus>();
    // Set silently, so the icon 2 expected below can come only from the controller reading the
    // source when it is handed over.
    later->badge = 2;
    bar_->messageIcons.clear();
    controller_->setMsgStatus(later);
    EXPECT_EQ(bar_->messageIcons, std::vector<int>{2});
    // A change in the replaced source must leave no entry between the 2 and the 3 expected below.
    msg_->setUnread(4);
    later->setBadge(0);
    later->setUnread(1);
    EXPECT_EQ(bar_->messageIcons, (std::vector<int>{2, 3, 0}));
}

TEST_F(StatusBarControllerTest, ConnectionIconAndStatusText) {
    auto& loop = platform::RunLoop::main();
    connection_->tarvoTransportConnectionDidChangeState(static_cast<int>(TarvoConnectionState::CONNECTING), 0);
    // Waits for a second entry because creation already added the first. If the condition is not
    // met within the limit, the ASSERT stops the test before back() is read.
    ASSERT_TRUE(loop.runUntil([&] { return bar_->connectionIcons.size() == 2; }, 5));
    EXPECT_EQ(bar_->connectionIcons.back(), std::make_pair(1, true));
    ASSERT_TRUE(loop.runUntil([&] { return !bar_->messages.empty(); }, 5));
    EXPECT_EQ(bar_->messages.back(), (Message{"Connecting...", false, false, 60}));

    connection_->runningStateDidStart();
    // Waits for the icon and the removal together, since the test does not rely on which comes
    // first. Being connected takes the "Connecting..." text away instead of showing another one.
    ASSERT_TRUE(loop.runUntil([&] { return bar_->connectionIcons.size() == 3 && !bar_->removals.empty(); }, 5));
    EXPECT_EQ(bar_->connectionIcons.back(), std::make_pair(0, true));
    EXPECT_EQ(bar_->removals, std::vector<bool>{true});
}

// A quiet reconnection leaves the icon as it was; a poor connection is told in red, its recovery
// is not.
TEST_F(StatusBarControllerTest, QuietReconnectionAndPoorQuality) {
    auto& loop = platform::RunLoop::main();
    // Moves the time just past the quiet threshold before the state change is reported, so that
    // the change is judged as a quiet reconnection.
    platform::Clock::useVirtual(platform::Date::now().addingTimeInterval(F2TransportConnectionStatus::kQuietReconnectionAfter + 1));
    bar_->connectionIcons.clear();
    connection_->tarvoTransportConnectionDidChangeState(static_cast<int>(TarvoConnectionState::CONNECTING), 0);
    // A quiet reconnection makes no call on the bar that could be waited for, so the test waits on
    // the status itself. The pump that follows lets pending work run, without which the empty
    // lists would prove little.
    ASSERT_TRUE(loop.runUntil([&] { return connection_->connectionStatus() == F2TransportConnectionStatus::ReconnectingQuietly; }, 5));
    loop.pump();
    EXPECT_TRUE(bar_->connectionIcons.empty());
    EXPECT_TRUE(bar_->messages.empty());

    connection_->runningStateDidStart();
    ASSERT_TRUE(loop.runUntil([&] { return !bar_->connectionIcons.empty(); }, 5));
    EXPECT_EQ(bar_->connectionIcons, (std::vector<std::pair<int, bool>>{{0, true}}));
    auto manager = TarvoTransportRequestManager::create(nullptr);
    // One past the late limit, enough to count as a poor connection.
    connection_->tarvoTransportRequestManagerHeartbeatWillBeLater(*manager, F2TransportConnectionStatus::kLateHeartbeat + 1);
    ASSERT_TRUE(loop.runUntil([&] { return !bar_->messages.empty(); }, 5));
    EXPECT_EQ(bar_->messages, (std::vector<Message>{{"Poor Connection Quality", true, false, 60}}));
    connection_->tarvoTransportRequestManagerHeartbeatDidArrive(*manager, 1);
    ASSERT_TRUE(loop.runUntil([&] { return !connection_->connectionPoorQuality(); }, 5));
    // Gives a message about the recovery the chance to arrive before the count is checked.
    loop.pump();
    EXPECT_EQ(bar_->messages.size(), 1u) << "good again: nothing to tell";
}

TEST_F(StatusBarControllerTest, MessagesForAGoneBarAreDropped) {
    // The fixture held the last strong reference, so the weak pointer expiring shows that the
    // controller holds none. The changes after it must then pass without a bar to call.
    std::weak_ptr<RecordingBar> gone = bar_;
    bar_.reset();
    EXPECT_TRUE(gone.expired()) << "the controller does not keep its bar";
    zq_->setSignIn(3);
    msg_->setBadge(1);
    // Only the vibration of the sign-in remains.
    EXPECT_EQ(platform::SystemSounds::playedSounds().size(), 1u);
}

}  // namespace

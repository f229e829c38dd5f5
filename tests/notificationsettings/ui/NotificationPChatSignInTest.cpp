// The chat page's PChat section following a real sign-in tracker: state changes reach the page on
// the main queue after the reporting call returned, and the room list replaces the status row two
// seconds after sign-in.
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Label.h"
#include "src/chat/app/F2ChatListModel.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/core/rooms/ChatRoomCollection.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "platform/ui/NavigationController.h"
#include "src/tables/F2TableViewCells/F2TableViewCellCheckbox.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "testing/harness/ScreenHarness.h"
#include "src/chat/core/connection/ZQConnectionManager.h"
#include "src/chat/factories/ZQSessionFactory.h"
#include "src/chat/ui/F2ZQSignInTracker.h"
#include "src/chat/ui/F2ZQStatus.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsTableFactory.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsZQTableFactory.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/transport/commands/queue/CommandQueue.h"
#include "tests/chat/ChatAppSupport.h"
#include "tests/chat/ChatTestSupport.h"

namespace {

using Model = F2SettingsServiceNotificationSettingsModel;

// The chat side is built as a chain: connection, manager, session, tracker, each made from the one
// before. The model stands apart and gets the tracker only when a test calls setZqTracker. The
// queuer, the settings and persistentRoom used here come from the base fixture.
class NotificationPChatSignInTest : public chat_test::ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        // The main run loop belongs to the whole process, so it is reset here and again in
        // TearDown. Otherwise a delayed block from one test could run while another pumps or
        // advances the loop.
        platform::RunLoop::main().resetForTesting();
        // Cleared before the tracker is created, as the standard defaults outlive a single test
        // and a stored value could otherwise carry over into this one.
        platform::UserDefaults::standard().remove(F2ZQSignInTracker::kAutoLogonKey);
        KXTheme::setTheme(F2Theme::create());
        // Has to come before the first tableFactory() call, whose result the tests use without
        // checking it.
        F2SettingsServiceNotificationsTableFactory::install();
        // Each sign-on request is recorded in signOns and waits there. A test answers it by
        // calling onSignOnSuccess itself, so it decides exactly when the sign-in completes.
        connection = std::make_shared<chat_test::SignOnRequester>();
        auto queue = CommandQueue::create();
        // The manager and the session factory get the same command queue.
        manager = ZQConnectionManager::create(
            connection, std::make_shared<ZQSessionFactory>(std::make_shared<chat_test::CountingPullRequester>(), settings, queue, nullptr), queue);
        session = F2ZQSessionModel::create(manager, std::make_shared<chat_test::Orders>());
        tracker = F2ZQSignInTracker::create(session, F2ZQStatus::create(), nullptr);
        model = Model::initWithTarvoPrefManager(nullptr, nullptr, nullptr, nullptr, nullptr);
        // Both switches are needed for the "PChats" section: the ZQ page must be on, and so must
        // the PChat event. The first test turns the event off again and finds no such section.
        model->setEnableZQNotifications(true);
        model->setEnablePChatNotifications(true);
    }
    // The model goes first, then the tracker is told to tear down before its pointer is dropped,
    // and the session and manager it was built on follow. Keep this order, as a tracker that is
    // still active must not lose the session beneath it.
    void TearDown() override {
        model.reset();
        tracker->tearDown();
        tracker.reset();
        session.reset();
        manager.reset();
        KXTheme::setTheme(nullptr);
        platform::RunLoop::main().resetForTesting();
    }
    // Hands back the section object itself, so tests can compare pointers: the same pointer means
    // the section was kept, another one means it was built again. An untitled section never
    // matches, and nullptr means the page has no PChat section.
    std::shared_ptr<F2TableSection> pchats(const F2Table& table) const {
        for (const auto& section : table) {
            if (section->title() == std::optional<std::string>("PChats")) return section;
        }
        return nullptr;
    }

    std::shared_ptr<chat_test::SignOnRequester> connection;
    std::shared_ptr<ZQConnectionManager> manager;
    std::shared_ptr<F2ZQSessionModel> session;
    std::shared_ptr<F2ZQSignInTracker> tracker;
    std::shared_ptr<Model> model;
};

// Time is split into three steps here: the report itself, one pump that delivers it to the page,
// and two seconds of run loop time before the section is swapped. Each step is checked apart, so a
// change that merges two of them fails.
TEST_F(NotificationPChatSignInTest, TheStatusRowFollowsTheTrackerAndTheListComesTwoSecondsAfterSignIn) {
    // The tracker comes after the page's factory: the factory follows the model's "zqTracker".
    model->setZqTracker(tracker);
    auto table = model->tableFactory()->zqTableModel();
    const auto before = pchats(*table);
    ASSERT_TRUE(before);
    // This row is held for the whole sign-in. The later text checks therefore prove that the
    // existing row is updated in place, not that a new one has taken its position.
    const auto status = before->rowAtIndex(0);
    EXPECT_EQ(status->cell()->textLabel()->text(), "Sign in to ZQ to get your PChat List");
    status->didSelect(*status);  // starts the chat sign-in
    // The request reaches the connection during the tap, before any pump. Only the page's reaction
    // to the tracker is put off.
    ASSERT_EQ(connection->signOns.size(), 1u);
    // Handled on the main queue, not inside the tracker's report.
    EXPECT_EQ(status->cell()->textLabel()->text(), "Sign in to ZQ to get your PChat List");
    platform::RunLoop::main().pump();
    EXPECT_EQ(status->cell()->textLabel()->text(), "Signing In");
    // While the sign-in is running the row takes no taps, so it cannot be chosen a second time.
    EXPECT_FALSE(status->cell()->isUserInteractionEnabled());
    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    platform::RunLoop::main().pump();
    // A pump delivers the signed-in state but does not replace the section: until the delay has
    // passed the page still holds the old object.
    EXPECT_EQ(pchats(*table), before);
    // Slightly more than the two second delay, so the replacement is due without resting on an
    // exact boundary.
    platform::RunLoop::main().advance(2.1);
    const auto after = pchats(*table);
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->rowCount(), 0u);  // signed in, no persistent rooms yet
    // With the PChat event off a sign-in changes no section.
    model->setEnablePChatNotifications(false);
    // A second page is built with the event off. SignedIn is then given straight to the factory,
    // so the check does not depend on the tracker reporting another change, and time runs past the
    // delay to catch a late insertion.
    auto plain = model->tableFactory()->zqTableModel();
    const auto count = plain->sectionCount();
    model->tableFactory()->zqFactory()->setupForSignInState(F2ZQSignInTracker::SignedIn);
    platform::RunLoop::main().advance(2.1);
    EXPECT_EQ(plain->sectionCount(), count);
    EXPECT_EQ(pchats(*plain), nullptr);
}

// The rooms are in the chat list before the table is built, so the section holds them at once and
// no delay has to pass. The test then follows the text of the select-all row through bulk choices
// and single ones.
TEST_F(NotificationPChatSignInTest, SignedInTheRoomsAreListedWithSelectAll) {
    testing_support::ScreenHarness harness{testing_support::ScreenHarness::Options::phone()};
    model->setZqTracker(tracker);
    tracker->signIn();
    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    // Only the persistent collection is filled. The transient one stays empty but is passed along,
    // because updateWith takes both.
    auto transient = std::make_shared<ChatRoomCollection<TransientChatRoom>>(queuer);
    auto persistent = std::make_shared<ChatRoomCollection<PersistentChatRoom>>(queuer);
    for (const auto& [id, title] : {std::pair{"PCHAT-1", "Rates desk"}, std::pair{"PCHAT-2", "Credit"}, std::pair{"PCHAT-3", "FX options"}})
        persistent->addChatRoom(persistentRoom(id, title));
    session->chatList()->updateWith(transient, persistent, std::make_shared<chat_test::Orders>());
    // One chosen room out of three is enough to make the first row read "Clear All"; it does not
    // wait for all of them to be chosen.
    model->setSelectedPChats({"PCHAT-2"});
    auto table = model->tableFactory()->zqTableModel();
    const auto section = pchats(*table);
    ASSERT_TRUE(section);
    // Three rooms and the select-all row in front of them, which is why the rooms are at indexes 1
    // to 3 below.
    ASSERT_EQ(section->rowCount(), 4u);
    const auto selectAll = section->rowAtIndex(0);
    EXPECT_EQ(selectAll->cell()->textLabel()->text(), "Clear All");
    auto context = F2UserContext::create({});
    auto navigation = platform::ui::NavigationController::create(F2TableViewController::create(context, table, 1));
    harness.show(navigation);
    harness.savePng("notifications_zq_signed_in");
    // The selection goes from {PCHAT-2} to empty and then to all three. The row's text always
    // names what the next tap will do, so it changes together with the set.
    selectAll->didSelect(*selectAll);
    EXPECT_TRUE(model->selectedPChats().empty());
    EXPECT_EQ(selectAll->cell()->textLabel()->text(), "Select All");
    selectAll->didSelect(*selectAll);
    EXPECT_EQ(model->selectedPChats(), (std::set<std::string>{"PCHAT-1", "PCHAT-2", "PCHAT-3"}));
    // Unchecking rooms one by one: the last turns the row back into "Select All".
    for (std::size_t i = 1; i <= 3; ++i) {
        const auto room = section->rowAtIndex(i);
        room->didSelect(*room);
        // All three boxes were on after "Select All", so a single tap each must turn them off. The
        // cast also requires the room's cell to be a checkbox cell, as a null result would be
        // dereferenced.
        EXPECT_FALSE(std::dynamic_pointer_cast<F2TableViewCellCheckbox>(room->cell())->on());
    }
    EXPECT_EQ(selectAll->cell()->textLabel()->text(), "Select All");
    for (std::size_t i = 1; i <= 3; ++i) EXPECT_EQ(section->rowAtIndex(i)->cell()->reuseIdentifier(), "tagFolderSelectionCell") << i;
    navigation.reset();
}

// A single room gives a section of one row, where three rooms gave four. The second half compares
// the page that was open during the sign-out with one built afterwards, as the two show different
// things.
TEST_F(NotificationPChatSignInTest, OneRoomHasNoSelectAllAndSigningOutKeepsTheRoomRows) {
    model->setZqTracker(tracker);
    tracker->signIn();
    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    auto transient = std::make_shared<ChatRoomCollection<TransientChatRoom>>(queuer);
    auto persistent = std::make_shared<ChatRoomCollection<PersistentChatRoom>>(queuer);
    persistent->addChatRoom(persistentRoom("PCHAT-7", "Rates desk"));
    session->chatList()->updateWith(transient, persistent, std::make_shared<chat_test::Orders>());
    platform::RunLoop::main().pump();
    // The signed-in state is confirmed before the table is built, because the state at that moment
    // decides whether the section starts with rooms or with a status row.
    ASSERT_EQ(tracker->currentState(), F2ZQSignInTracker::SignedIn);
    auto table = model->tableFactory()->zqTableModel();
    const auto section = pchats(*table);
    ASSERT_TRUE(section);
    ASSERT_EQ(section->rowCount(), 1u);  // the room alone
    const auto room = section->rowAtIndex(0);
    // The box is the cell the row already holds, so on() after the tap shows that this very cell
    // was updated.
    const auto box = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(room->cell());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->textLabel()->text(), "Rates desk");
    EXPECT_EQ(box->reuseIdentifier(), "tagFolderSelectionCell");
    EXPECT_FALSE(box->on());
    room->didSelect(*room);
    EXPECT_TRUE(box->on());
    EXPECT_EQ(model->selectedPChats(), (std::set<std::string>{"PCHAT-7"}));
    // Signing out while the page exists: the room row stays; a page built now shows the state.
    tracker->signOut();
    platform::RunLoop::main().pump();
    // Nothing in the test answers the sign-out, so the tracker moves to this state only as time
    // passes. The loop gives it up to 40 steps of 0.5, that is 20 seconds, and stops as soon as
    // the state is reached; the assertion after it catches a timeout.
    for (int i = 0; i < 40 && tracker->currentState() != F2ZQSignInTracker::AwaitingSignOutForLongerThanThreshold; ++i)
        platform::RunLoop::main().advance(0.5);
    ASSERT_EQ(tracker->currentState(), F2ZQSignInTracker::AwaitingSignOutForLongerThanThreshold);
    // Section, row count and row object are all compared, so neither a rebuilt section nor a
    // replaced row would pass.
    EXPECT_EQ(pchats(*table), section);
    ASSERT_EQ(section->rowCount(), 1u);
    EXPECT_EQ(section->rowAtIndex(0), room);
    // The same factory is asked for a fresh table. Its PChat section is built from the current
    // state and so has one status row in place of the room.
    const auto later = pchats(*model->tableFactory()->zqTableModel());
    ASSERT_TRUE(later);
    ASSERT_EQ(later->rowCount(), 1u);
    const auto status = later->rowAtIndex(0)->cell();
    EXPECT_EQ(status->textLabel()->text(), "Signing Out");
    EXPECT_FALSE(status->isUserInteractionEnabled());
}

}  // namespace

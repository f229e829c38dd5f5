// The chat list's table: sections, titles and heights, invitations in accept/decline mode,
// accept and decline, and the batching of the model's frequent events; on the virtual clock.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "src/chat/app/F2ChatListModel.h"
#include "src/chat/core/rooms/ChatRoomCollection.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/ui/F2ChatCellView.h"
#include "src/chat/ui/F2ChatListController.h"
#include "src/chat/ui/F2ZQChatLandingViewController.h"
#include "src/chat/ui/F2ZQUI.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "src/contacts/ui/F2UserPresenceImage.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/chat/ChatAppSupport.h"
#include "tests/chat/ChatTestSupport.h"

namespace chat_test {
namespace {

using platform::ui::IndexPath;

class ChatListControllerTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        platform::RunLoop::main().resetForTesting();
        transient = std::make_shared<ChatRoomCollection<TransientChatRoom>>(queuer);
        persistent = std::make_shared<ChatRoomCollection<PersistentChatRoom>>(queuer);
        list = std::make_shared<F2ChatListModel>(transient, persistent, std::make_shared<Orders>());
        landing = F2ZQChatLandingViewController::initWithZQSignInTracker(nullptr, std::nullopt, nullptr, nullptr);
        table = F2TableView::create(platform::ui::Rect{0, 0, 320, 480});
    }
    void TearDown() override {
        controller.reset();
        list.reset();
        platform::RunLoop::main().resetForTesting();
    }
    void make() {
        controller = F2ChatListController::initWithChatList(list, table, landing, nullptr, nullptr, nullptr, nullptr);
    }
    void pictureWithAnInvitation(bool pad) {
        testing_support::ScreenHarness harness(pad ? testing_support::ScreenHarness::Options::pad() : testing_support::ScreenHarness::Options::phone());
        auto rates = persistentRoom("PCHAT-RATES", "Rates Desk");
        rates->setSummaryColour({40, 120, 200});
        persistent->addChatRoom(rates);
        auto fx = persistentRoom("PCHAT-FX", "FX Morning Call");
        fx->setSummaryColour({255, 255, 255});  // no colour of its own
        persistent->addChatRoom(fx);
        const auto cara = user(1003, "Cara Diaz");
        for (int i = 0; i < 3; ++i) {
            rates->newPushMessage(pushed(cara, "Bid 99." + std::to_string(i), static_cast<long>(kStart) + i));
        }
        auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
        bob->newPushMessage(pushed(user(1002, "Bob Stone"), "Got a minute for the switch?", static_cast<long>(kStart)));
        transient->addChatRoom(bob);
        harness.show(table);
        make();
        controller->enableAcceptDeclineStateForRoom(std::string("CHAT-BOB"));
        controller->reloadTableView();
        harness.pump();
        const auto cell = std::dynamic_pointer_cast<F2TransientChatCellView>(table->cellForRow(IndexPath::forRow(0, 0)));
        ASSERT_TRUE(cell);
        EXPECT_FALSE(cell->acceptButton()->isHidden());
        const auto counted = std::dynamic_pointer_cast<F2PersistantChatCellView>(table->cellForRow(IndexPath::forRow(1, 1)));
        ASSERT_TRUE(counted);
        EXPECT_EQ(counted->countLabel()->text(), "3");
        harness.savePng(pad ? "chat-list-accept-decline-pad" : "chat-list-accept-decline-phone");
    }

    double height(std::size_t section, std::size_t row) { return controller->heightForRow(*table, IndexPath::forRow(row, section)).value_or(-1); }

    std::shared_ptr<ChatRoomCollection<TransientChatRoom>> transient;
    std::shared_ptr<ChatRoomCollection<PersistentChatRoom>> persistent;
    std::shared_ptr<F2ChatListModel> list;
    std::shared_ptr<F2ZQChatLandingViewController> landing;
    std::shared_ptr<F2TableView> table;
    std::shared_ptr<F2ChatListController> controller;
};

TEST_F(ChatListControllerTest, SectionsTitlesAndHeightsFollowWhatEachRowShows) {
    make();
    EXPECT_EQ(controller->numberOfRows(*table, 0), 0u);
    EXPECT_FALSE(controller->titleForHeader(*table, 0));
    EXPECT_FALSE(controller->titleForHeader(*table, 1));

    auto rates = persistentRoom("PCHAT-RATES", "Rates Desk");
    auto quiet = persistentRoom("PCHAT-QUIET", "Archive");
    persistent->addChatRoom(rates);
    persistent->addChatRoom(quiet);
    rates->newPushMessage(pushed(user(1003, "Cara"), "bid 99.5\n", static_cast<long>(kStart)));
    quiet->newMessage(pushed(localUser, "only mine", static_cast<long>(kStart)));
    auto invite = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    transient->addChatRoom(invite);

    EXPECT_EQ(controller->titleForHeader(*table, 0), std::optional<std::string>("OPEN CHATS"));
    EXPECT_EQ(controller->titleForHeader(*table, 1), std::optional<std::string>("PERSISTENT CHATS"));
    EXPECT_EQ(controller->numberOfRows(*table, 1), 2u);
    // By name: Archive (only the user's own messages), then Rates Desk (a remote message).
    EXPECT_EQ(height(1, 0), 42);
    EXPECT_EQ(height(1, 1), 76);
    ASSERT_FALSE(invite->isAcknowledged());
    EXPECT_EQ(height(0, 0), 60);

    // A tap on the invitation shows its buttons (86 high), a second tap hides them.
    controller->didSelect(*table, IndexPath::forRow(0, 0));
    EXPECT_TRUE(controller->controllerForTransientChatRoom(invite)->acceptDeclineMode());
    EXPECT_EQ(height(0, 0), 86);
    EXPECT_FALSE(controller->canEdit(*table, IndexPath::forRow(0, 0)));
    controller->didSelect(*table, IndexPath::forRow(0, 0));
    EXPECT_EQ(height(0, 0), 60);

    // The cells say what the rooms hold; messages are plain text, a last line feed dropped.
    auto cell = std::dynamic_pointer_cast<F2PersistantChatCellView>(controller->cellForRow(*table, IndexPath::forRow(1, 1)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel()->text(), "Rates Desk");
    EXPECT_EQ(cell->messageLabel()->text(), "bid 99.5");
    EXPECT_EQ(cell->senderLabel()->text(), "Cara");
    auto own = std::dynamic_pointer_cast<F2PersistantChatCellView>(controller->cellForRow(*table, IndexPath::forRow(0, 1)));
    EXPECT_EQ(own->messageLabel()->text(), F2ChatCellController::kAwaitingResponse);
}

TEST_F(ChatListControllerTest, DecliningRemovesTheInvitationAndAcceptingKeepsIt) {
    auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    auto ann = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-ANN"), info(1001, "Ann Lee"));
    transient->addChatRoom(bob);
    transient->addChatRoom(ann);
    make();
    controller->enableAcceptDeclineStateForRoom(std::string("CHAT-BOB"));
    EXPECT_TRUE(controller->controllerForTransientChatRoom(bob)->acceptDeclineMode());
    controller->controllerForTransientChatRoom(bob)->decline();
    EXPECT_EQ(list->transientChatRoomCount(), 1u);
    EXPECT_FALSE(controller->controllerForTransientChatRoom(bob));

    controller->controllerForTransientChatRoom(ann)->accept();
    EXPECT_TRUE(ann->isAcknowledged());
    EXPECT_EQ(list->transientChatRoomCount(), 1u);
    EXPECT_FALSE(controller->controllerForTransientChatRoom(ann)->acceptDeclineMode());
}

TEST_F(ChatListControllerTest, FrequentEventsReachTheTableByTheEleventh) {
    make();
    // Twelve activity events 0.5 s apart: the counter passes 9 and the eleventh updates at once.
    for (int i = 0; i < 11; ++i) {
        controller->chatRoomActivityDidOccur();
        platform::RunLoop::main().advance(0.5);
    }
    EXPECT_EQ(controller->delayedUpdateCounter(), 0);
    EXPECT_TRUE(controller->delayedForceNextReload());
    // After a cell update, the next sort-order change reloads at once.
    controller->chatSortOrderDidChange();
    EXPECT_FALSE(controller->delayedForceNextReload());
    EXPECT_EQ(controller->delayedUpdateCounter(), 0);
    // Otherwise it waits a second.
    controller->chatSortOrderDidChange();
    EXPECT_EQ(controller->delayedUpdateCounter(), 1);
    platform::RunLoop::main().advance(1.1);
    EXPECT_EQ(controller->delayedUpdateCounter(), 0);
}

TEST_F(ChatListControllerTest, ABurstReachesTheTableInTheNextTurnAndLaterEventsMoveThePostponedReload) {
    auto rates = persistentRoom("PCHAT-RATES", "Rates Desk");
    persistent->addChatRoom(rates);
    make();
    const auto rowHeight = [&] { return table->rectForRow(IndexPath::forRow(0, 1)).size.height; };
    ASSERT_EQ(rowHeight(), 42);  // nothing from anyone yet
    // 25 pushed messages in one turn: the eleventh and the twenty-second ask for the table at
    // once, which it gets at the start of the next turn, once.
    const auto cara = user(1003, "Cara Diaz");
    for (int i = 0; i < 25; ++i) rates->newPushMessage(pushed(cara, "bid " + std::to_string(i), static_cast<long>(kStart) + i));
    EXPECT_EQ(rowHeight(), 42);
    EXPECT_EQ(controller->delayedUpdateCounter(), 3);
    platform::RunLoop::main().pump();
    EXPECT_EQ(rowHeight(), 76);
    EXPECT_EQ(controller->delayedUpdateCounter(), 3);  // the three since the last that asked at once
    platform::RunLoop::main().advance(1.1);
    EXPECT_EQ(controller->delayedUpdateCounter(), 0);

    // A change 0.6 s after the first moves the postponed reload to a second after itself.
    controller->reloadTableView();  // forgets the cell update's mark
    controller->chatSortOrderDidChange();
    platform::RunLoop::main().advance(0.6);
    controller->chatSortOrderDidChange();
    platform::RunLoop::main().advance(0.6);
    EXPECT_EQ(controller->delayedUpdateCounter(), 2);
    platform::RunLoop::main().advance(0.5);
    EXPECT_EQ(controller->delayedUpdateCounter(), 0);
    // In one turn: a reload and then a cell update due at once. The reload run in the next turn
    // keeps the update's mark (the next change reloads at once), and the updates postponed before
    // each do not run later.
    for (int i = 0; i < 11; ++i) controller->chatSortOrderDidChange();
    for (int i = 0; i < 11; ++i) controller->chatRoomActivityDidOccur();
    EXPECT_TRUE(controller->delayedForceNextReload());
    platform::RunLoop::main().advance(1.5);
    EXPECT_TRUE(controller->delayedForceNextReload());
    EXPECT_EQ(controller->delayedUpdateCounter(), 0);
    controller->chatSortOrderDidChange();
    EXPECT_FALSE(controller->delayedForceNextReload());

    // A loop that dropped the postponed perform (a reset) does not stop the batching for good.
    controller->chatSortOrderDidChange();
    platform::RunLoop::main().resetForTesting();
    platform::RunLoop::main().advance(1.5);
    EXPECT_EQ(controller->delayedUpdateCounter(), 1);
    controller->chatSortOrderDidChange();
    platform::RunLoop::main().advance(1.1);
    EXPECT_EQ(controller->delayedUpdateCounter(), 0);
}

// Pictures of the list, phone and tablet: Bob's invitation open for Accept and Decline, Cara's
// posts counted on "Rates Desk". On the tablet the reload after a selection chooses a next room
// when the selected one is gone; the list must come to rest (it once chose and reloaded for ever
// when no room screen could open).
TEST_F(ChatListControllerTest, PictureOfTheListWithAnInvitation) { pictureWithAnInvitation(false); }

TEST_F(ChatListControllerTest, PictureOfTheListWithAnInvitationOnTheTablet) { pictureWithAnInvitation(true); }

TEST(ChatCellTextTest, CountsMessagesAndBubbles) {
    const std::pair<int, const char*> counts[] = {{1, "1"}, {98, "98"}, {99, "99+"}, {250, "99+"}};
    for (const auto& [count, text] : counts) EXPECT_EQ(F2ChatCellController::createCountString(count), text);
    EXPECT_EQ(F2ChatCellController::conditionMessageText("one\ntwo\n"), "one / two");
    EXPECT_EQ(F2ChatCellController::conditionMessageText("a\n\n"), "a / ");
    EXPECT_EQ(F2ZQChatLandingViewController::countStringForBaseString("Chats", 0), "Chats");
    EXPECT_EQ(F2ZQChatLandingViewController::countStringForBaseString("Chats", -1), "Chats");
    EXPECT_EQ(F2ZQChatLandingViewController::countStringForBaseString("Chats", 98), "Chats (98)");
    EXPECT_EQ(F2ZQChatLandingViewController::countStringForBaseString("Chats", 99), "Chats (99+)");
    const auto white = platform::ui::Color{1, 1, 1, 1};
    for (int index : {16, -1}) EXPECT_EQ(F2ZQUI::colorFromSpdlIndex(index), white) << index;
    EXPECT_EQ(F2ZQUI::colorFromSpdlIndex(13), F2ZQUI::colorFromSpdlIndex(5));
    EXPECT_EQ(F2ZQUI::colorFromSpdlIndex(1), (platform::ui::Color{0, 89 / 255.0, 237 / 255.0, 1}));
    auto cell = F2TransientChatCellView::create();
    cell->setCounterText("1");
    EXPECT_EQ(cell->countImage()->frame().size.height, 13);
    EXPECT_EQ(cell->countImage()->frame().size.width, 13);  // a narrow text: the bubble's least width
    const double right = cell->countImage()->frame().maxX();
    cell->setCounterText("99999999999999+");
    EXPECT_EQ(cell->countImage()->frame().size.width, 50);
    EXPECT_EQ(cell->countImage()->frame().maxX(), right);  // the bubble keeps its right edge
}

// On the pad the open room's message field sits beside the list in the same window: dragging the
// list puts its keyboard away.
TEST_F(ChatListControllerTest, ScrollingTheListPutsTheKeyboardOfTheRoomBesideItAway) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    for (int i = 0; i < 20; ++i) persistent->addChatRoom(persistentRoom("PCHAT-" + std::to_string(i), "Desk " + std::to_string(i)));
    auto screen = platform::ui::View::create({0, 0, 1024, 768});
    auto field = platform::ui::TextField::create({400, 20, 300, 40});
    screen->addSubview(table);
    screen->addSubview(field);
    harness.show(screen);
    make();
    harness.pump();
    ASSERT_TRUE(field->becomeFirstResponder());
    harness.drag(table, {0, -200});
    harness.pump();
    EXPECT_FALSE(field->isFirstResponder());
}

// The CLOSE button of an open chat's swipe: the room is closed and its row goes; on the pad the
// row above (or the next selectable one) is selected in its place; on the phone nothing else is
// chosen (the list forgets the selection when it shows again).
TEST_F(ChatListControllerTest, TheCloseButtonClosesTheChatAndChoosesTheNextOnThePad) {
    const struct {
        bool pad;
        const char* closed;
        const char* selectedAfter;
    } cases[] = {{false, "CHAT-BOB", "CHAT-BOB"}, {true, "CHAT-BOB", "CHAT-ANN"}, {true, "CHAT-ANN", "CHAT-BOB"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.pad ? "pad " : "phone ") + k.closed);
        testing_support::ScreenHarness harness(k.pad ? testing_support::ScreenHarness::Options::pad() : testing_support::ScreenHarness::Options::phone());
        transient = std::make_shared<ChatRoomCollection<TransientChatRoom>>(queuer);
        auto orders = std::make_shared<Orders>();
        orders->transient = F2ChatListSortOrderByNameAlphabetically;
        list = std::make_shared<F2ChatListModel>(transient, persistent, orders);
        for (const auto& [id, name] : {std::pair{"CHAT-ANN", "Ann Lee"}, std::pair{"CHAT-BOB", "Bob Stone"}}) {
            auto room = roomFactory->createTransientChatRoom(ChatRoomId(id), info(1001, name));
            room->acknowledge();
            transient->addChatRoom(room);
        }
        landing->setSelectedRoomId(std::optional<std::string>(k.closed));
        harness.show(table);
        make();
        harness.pump();
        const auto closing = list->findTransientChatRoom(ChatRoomId(k.closed));
        ASSERT_TRUE(closing);
        const auto row = list->indexOfTransientChatRoom(closing->roomId());
        const auto cell = std::dynamic_pointer_cast<F2TransientChatCellView>(table->cellForRow(IndexPath::forRow(row, 0)));
        ASSERT_TRUE(cell);
        harness.swipe(cell, testing_support::ScreenHarness::Direction::Left);
        harness.pump();
        ASSERT_NE(cell->swipeState(), 0);
        harness.tap("CLOSE");
        harness.pump();
        EXPECT_TRUE(closing->isClosed());
        EXPECT_EQ(list->transientChatRoomCount(), 1u);
        EXPECT_EQ(table->numberOfRows(0), 1u);
        EXPECT_FALSE(list->findTransientChatRoom(closing->roomId()));
        EXPECT_EQ(landing->selectedRoomId().value_or(""), k.selectedAfter);
        controller.reset();
        landing->setSelectedRoomId(std::nullopt);
    }
}

// A row's dot shows its person's presence as the user's presence service reports it: the last
// remote sender of a persistent room, the initiator of an open chat; on cells made for the list
// and on a cell the table reuses for another room (grey again until the new person is known).
TEST_F(ChatListControllerTest, RowsShowTheirPersonsPresence) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    std::vector<std::vector<std::int32_t>> lookups;
    std::function<void(const F2PeoplePresenceService::Persons&)> answer;
    const auto presence = F2PeoplePresenceService::create(
        [&](const std::vector<std::int32_t>& uuids, std::function<void(const F2PeoplePresenceService::Persons&)> done) {
            lookups.push_back(uuids);
            answer = std::move(done);
            return std::shared_ptr<void>();
        });
    const auto context = F2UserContext::create({});
    context->setPeoplePresenceService(presence);
    landing = F2ZQChatLandingViewController::initWithZQSignInTracker(nullptr, std::nullopt, context, nullptr);
    const auto reply = [&](std::vector<std::pair<std::uint32_t, int>> statuses) {
        auto persons = std::make_shared<std::vector<MSG::cPersonage>>();
        for (const auto& [uuid, status] : statuses) {
            MSG::cPersonage person;
            person.uuid = uuid;
            person.presence = status;
            persons->push_back(person);
        }
        answer(persons);
        harness.advance(0.1);
    };
    const auto dot = [](const std::shared_ptr<platform::ui::TableViewCell>& cell) {
        return std::dynamic_pointer_cast<F2ChatCellView>(cell)->statusDotImageView()->image();
    };

    auto rates = persistentRoom("PCHAT-RATES", "Rates Desk");
    rates->newPushMessage(pushed(user(1003, "Cara Diaz"), "Bid 99.5", static_cast<long>(kStart)));
    persistent->addChatRoom(rates);
    auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    transient->addChatRoom(bob);
    harness.show(table);
    make();
    controller->reloadTableView();
    harness.advance(0.1);
    ASSERT_EQ(lookups.size(), 1u);
    std::sort(lookups[0].begin(), lookups[0].end());
    EXPECT_EQ(lookups[0], (std::vector<std::int32_t>{1002, 1003}));
    const auto ratesCell = table->cellForRow(IndexPath::forRow(0, 1));
    const auto bobCell = table->cellForRow(IndexPath::forRow(0, 0));
    ASSERT_TRUE(ratesCell && bobCell);
    EXPECT_EQ(dot(ratesCell), F2UserPresenceImage::imageForPresenceStatus(0));
    reply({{1003, 2}, {1002, 5}});
    EXPECT_EQ(dot(ratesCell), F2UserPresenceImage::imageForPresenceStatus(2));
    EXPECT_FALSE(std::dynamic_pointer_cast<F2ChatCellView>(ratesCell)->statusDotImageView()->isHidden());
    EXPECT_EQ(dot(bobCell), F2UserPresenceImage::imageForPresenceStatus(5));
    EXPECT_NE(F2UserPresenceImage::imageForPresenceStatus(2), F2UserPresenceImage::imageForPresenceStatus(0));

    // Another room takes the persistent row: the table hands it Cara's cell.
    persistent->removeChatRoom(rates);
    auto fx = persistentRoom("PCHAT-FX", "FX Morning Call");
    fx->newPushMessage(pushed(user(1005, "Dan Park"), "Cable firm", static_cast<long>(kStart)));
    persistent->addChatRoom(fx);
    controller->reloadTableView();
    harness.advance(0.1);
    const auto fxCell = table->cellForRow(IndexPath::forRow(0, 1));
    ASSERT_TRUE(fxCell);
    EXPECT_EQ(fxCell, ratesCell);
    EXPECT_EQ(std::dynamic_pointer_cast<F2ChatCellView>(fxCell)->titleLabel()->text(), "FX Morning Call");
    EXPECT_EQ(dot(fxCell), F2UserPresenceImage::imageForPresenceStatus(0));
    ASSERT_EQ(lookups.size(), 2u);
    reply({{1005, 3}, {1002, 5}});
    EXPECT_EQ(dot(fxCell), F2UserPresenceImage::imageForPresenceStatus(3));
    presence->teardown();
}

// The unread bubble: a refresh shows the count without animation; a count changed by the room
// flashes a bubble already shown; a count back to 0 fades the bubble out before hiding it.
TEST_F(ChatListControllerTest, TheUnreadBubbleAnimatesOnlyForTheRoomsEvents) {
    auto rates = persistentRoom("PCHAT-RATES", "Rates Desk");
    rates->incrementUnreadCount();
    rates->incrementUnreadCount();
    const auto row = F2PersistentChatCellController::controllerWithPersistentChatRoom(rates, nullptr);
    const auto cell = F2PersistantChatCellView::create();
    row->setChatCell(cell);
    const auto bubble = cell->countImage();
    EXPECT_EQ(cell->countLabel()->text(), "2");
    EXPECT_FALSE(cell->countLabel()->isHidden());
    EXPECT_EQ(bubble->alpha(), 1);
    EXPECT_FALSE(bubble->layer()->animationForKey("opacity"));

    rates->incrementUnreadCount();
    EXPECT_EQ(cell->countLabel()->text(), "3");
    EXPECT_TRUE(bubble->layer()->animationForKey("opacity"));  // the flash
    platform::RunLoop::main().advance(1);
    EXPECT_EQ(bubble->alpha(), 1);
    EXPECT_FALSE(bubble->layer()->animationForKey("opacity"));
    row->refreshCell();
    EXPECT_FALSE(bubble->layer()->animationForKey("opacity"));

    rates->resetUnreadCount();
    EXPECT_FALSE(cell->countLabel()->isHidden());  // still fading
    EXPECT_TRUE(bubble->layer()->animationForKey("opacity"));
    platform::RunLoop::main().advance(0.31);
    EXPECT_TRUE(cell->countLabel()->isHidden());
    EXPECT_TRUE(bubble->isHidden());
    EXPECT_EQ(bubble->alpha(), 0);
}

// An open chat that nobody has joined yet is titled by whom it invites.
TEST_F(ChatListControllerTest, APendingOpenChatIsTitledByItsInvitees) {
    const struct {
        const char* id;
        std::vector<std::string> spdls;
        const char* title;
    } cases[] = {{"CHAT-P1", {}, "New Chat"},
                 {"CHAT-P2", {"ALEE"}, "ALEE"},
                 {"CHAT-P3", {"ALEE", "BSTONE"}, "ALEE and others"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.id);
        auto room = roomFactory->createPendingTransientChatRoom(ChatRoomId(k.id), std::vector<std::uint32_t>{}, k.spdls);
        const auto row = F2TransientChatCellController::controllerWithTransientChatRoom(room, nullptr, nullptr);
        const auto cell = F2TransientChatCellView::create();
        row->setChatCell(cell);
        EXPECT_EQ(cell->titleLabel()->text(), k.title);
        EXPECT_TRUE(cell->empty());
    }
}

// In an open chat's row the initiator's own messages need no name; anybody else's are signed.
TEST_F(ChatListControllerTest, AnOpenChatSignsOnlyOtherPeoplesMessages) {
    auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    const auto row = F2TransientChatCellController::controllerWithTransientChatRoom(bob, nullptr, nullptr);
    const auto cell = F2TransientChatCellView::create();
    row->setChatCell(cell);
    bob->newPushMessage(pushed(user(1002, "Bob Stone"), "Got a minute?", static_cast<long>(kStart)));
    EXPECT_TRUE(cell->senderLabel()->isHidden());
    EXPECT_EQ(cell->messageLabel()->text(), "Got a minute?");
    bob->newPushMessage(pushed(user(1003, "Cara Diaz"), "Me too", static_cast<long>(kStart) + 1));
    EXPECT_FALSE(cell->senderLabel()->isHidden());
    EXPECT_EQ(cell->senderLabel()->text(), "Cara Diaz:");
    EXPECT_EQ(cell->messageLabel()->text(), "Me too");
}

// The Decline button closes the invitation, whose row is empty by the time the list hears of it.
TEST_F(ChatListControllerTest, DeclineEmptiesTheRowBeforeTheListIsTold) {
    struct Observer : F2ChatInviteAcceptDeclineObserver {
        void didAcceptTransientChatInvite(const std::shared_ptr<TransientChatRoom>&) override { events.push_back("accepted"); }
        void didDeclineTransientChatInvite(const std::shared_ptr<TransientChatRoom>&) override {
            events.push_back("declined, title '" + cell->titleLabel()->text() + "'" + (cell->titleLabel()->isHidden() ? " hidden" : "") +
                             (cell->countLabel()->isHidden() ? ", no count" : ""));
        }
        void chatAcknowledgedElsewhere() override { events.push_back("acknowledged"); }
        std::shared_ptr<F2ChatCellView> cell;
        std::vector<std::string> events;
    } observer;
    auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    bob->newPushMessage(pushed(user(1002, "Bob Stone"), "Got a minute?", static_cast<long>(kStart)));
    bob->incrementUnreadCount();
    ASSERT_FALSE(bob->isAcknowledged());
    const auto row = F2TransientChatCellController::controllerWithTransientChatRoom(bob, &observer, nullptr);
    observer.cell = F2TransientChatCellView::create();
    row->setChatCell(observer.cell);
    row->setAcceptDeclineMode(true);
    ASSERT_FALSE(observer.cell->titleLabel()->text().empty());
    ASSERT_FALSE(observer.cell->countLabel()->isHidden());
    observer.cell->declineButton()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"declined, title '' hidden, no count"}));
    EXPECT_TRUE(observer.cell->declineButton()->isHidden());
    row->clearObserver();
}

}  // namespace
}  // namespace chat_test

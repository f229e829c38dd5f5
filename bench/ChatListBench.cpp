// The chat list's screens against the rooms alone, in the same run.
//
// BM_ChatListPushedMessages: kChatListBenchMessages pushed texts over kChatListBenchRooms rooms
// (half open chats, half persistent) as the push command factory's commands, processed in queue
// order, into a session whose chat list model, list controller (with its table) and widget
// aggregator are attached ("screens_ms"); then the same burst into a second such session without
// them ("rooms_ms"). The list controller's batching runs as it does on the device: its delayed
// reload is due on the main loop a second later; the turn after the burst's, where the reloads
// the batching asks for at once are run, is measured with the burst. Goal: "ratio" at most 3.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ChatBenchSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "src/chat/app/F2ChatListModel.h"
#include "src/chat/app/F2ZQChatListAggregator.h"
#include "src/chat/core/commands/ZQPushCommandFactory.h"
#include "src/chat/core/rooms/ChatRoomCollection.h"
#include "src/chat/core/rooms/ChatRoomFactory.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/rooms/messages/ChatMessageFactory.h"
#include "src/chat/core/rooms/messages/ChatTranscript.h"
#include "src/chat/core/session/ZQSessionFreshness.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/core/users/ChatUserNameInfo.h"
#include "src/chat/core/users/ChatUserRepository.h"
#include "src/chat/ui/F2ChatListController.h"
#include "src/chat/ui/F2ZQChatLandingViewController.h"
#include "src/tables/F2TableView/F2TableView.h"

namespace {

const int kChatListBenchMessages = bench_support::scaled(1000, 100);
constexpr int kChatListBenchRooms = 200;

class FixedOrders : public F2ChatSortOrderProvider {
public:
    std::int32_t transientChatSortOrder() const override { return F2ChatListSortOrderByActivityNewestFirst; }
    std::int32_t persistentChatSortOrder() const override { return F2ChatListSortOrderByNameAlphabetically; }
};

class Redraws : public F2ZQChatListAggregatorDelegate {
public:
    long updates = 0;
    void didUpdateChatList() override { ++updates; }
};

// A signed-in session's rooms, users and push commands.
struct ChatListBenchSession {
    std::shared_ptr<ChatUserRepository> repository = std::make_shared<ChatUserRepository>();
    std::shared_ptr<ChatUser> localUser = repository->addOrUpdateWithName(1, "Me", "", ChatUserStatus::Online);
    std::shared_ptr<chat_bench::BenchSettings> settings = std::make_shared<chat_bench::BenchSettings>();
    std::shared_ptr<chat_bench::BenchRequester> requester = std::make_shared<chat_bench::BenchRequester>();
    std::shared_ptr<chat_bench::BenchQueuer> queuer = std::make_shared<chat_bench::BenchQueuer>();
    std::shared_ptr<ChatMessageFactory> messages = std::make_shared<ChatMessageFactory>(localUser, settings);
    std::shared_ptr<ChatRoomFactory> rooms =
        std::make_shared<ChatRoomFactory>(requester, localUser, settings, queuer, repository, messages);
    std::shared_ptr<ChatRoomCollection<TransientChatRoom>> transient = ChatRoomCollection<TransientChatRoom>::create(queuer);
    std::shared_ptr<ChatRoomCollection<PersistentChatRoom>> persistent =
        ChatRoomCollection<PersistentChatRoom>::create(queuer);
    std::shared_ptr<chat_bench::BenchNotifier> notifier = std::make_shared<chat_bench::BenchNotifier>();
    std::shared_ptr<ZQPushCommandFactory> push = std::make_shared<ZQPushCommandFactory>(
        rooms, localUser, transient, persistent, notifier, std::make_shared<ZQSessionFreshness>());
    std::vector<std::shared_ptr<const ChatUser>> senders;

    ChatListBenchSession() {
        for (int r = 0; r < kChatListBenchRooms; ++r) {
            const int uuid = 100 + r;
            auto info = std::make_shared<ChatUserNameInfo>(uuid, "User " + std::to_string(r), "", ChatUserStatus::Online, true);
            if (r % 2 == 0) {
                auto room = rooms->createExistingTransientChatRoom(ChatRoomId(roomId(r)), info);
                room->acknowledge();
                transient->addChatRoom(room);
            } else {
                persistent->addChatRoom(rooms->createPersistentChatRoom(ChatRoomId(roomId(r)), "Desk " + std::to_string(r), {}));
            }
            senders.push_back(repository->addOrUpdateWithName(uuid, "User " + std::to_string(r), "", ChatUserStatus::Online));
        }
    }
    static std::string roomId(int r) { return (r % 2 == 0 ? "CH-" : "PCHAT-") + std::to_string(r); }

    // The burst as commands, made before the clock starts.
    std::vector<std::shared_ptr<ICommand>> burst(long base) {
        std::vector<std::shared_ptr<ICommand>> queue;
        queue.reserve(kChatListBenchMessages);
        for (int i = 0; i < kChatListBenchMessages; ++i) {
            const int r = (i * 7) % kChatListBenchRooms;
            auto message = messages->createPreviouslySentChatMessage(IChatMessageFactory::MessageType::Text, senders[r], "User",
                                                                    "message text number " + std::to_string(i), base + i, 0);
            queue.push_back(r % 2 == 0 ? push->createAddMessageToTransientChatRoomCommand(ChatRoomId(roomId(r)), message, senders[r])
                                       : push->createAddMessageToPersistentChatRoomCommand(ChatRoomId(roomId(r)), message));
        }
        return queue;
    }
    long received() const {
        long total = 0;
        for (const auto& room : transient->getChatRooms()) total += static_cast<long>(room->chatTranscript()->messages().size());
        for (const auto& room : persistent->getChatRooms()) total += static_cast<long>(room->chatTranscript()->messages().size());
        return total;
    }
};

std::chrono::nanoseconds run(std::vector<std::shared_ptr<ICommand>>& queue) {
    const auto t0 = std::chrono::steady_clock::now();
    for (const auto& command : queue) command->process();
    // The turn of the main loop that follows the burst's: what the screens left for it (the
    // list's reload asked for by the batching rule) runs inside the measured time; what they
    // postponed by a second is not yet due.
    platform::RunLoop::main().pump();
    return std::chrono::steady_clock::now() - t0;
}

// One burst through the screens, then the same burst through the rooms alone; each side's time.
struct ChatListBenchTimes {
    std::chrono::nanoseconds screens{0};
    std::chrono::nanoseconds rooms{0};
};

ChatListBenchTimes chatListBenchBurst(benchmark::State& state, long base) {
    ChatListBenchTimes times;
    {
        ChatListBenchSession session;
        auto list = std::make_shared<F2ChatListModel>(session.transient, session.persistent, std::make_shared<FixedOrders>());
        auto table = F2TableView::create(platform::ui::Rect{0, 0, 320, 480});
        auto landing = F2ZQChatLandingViewController::initWithZQSignInTracker(nullptr, std::nullopt, nullptr, nullptr);
        auto controller = F2ChatListController::initWithChatList(list, table, landing, nullptr, nullptr, nullptr, nullptr);
        auto aggregator = F2ZQChatListAggregator::create(list);
        auto redraws = std::make_shared<Redraws>();
        aggregator->setDelegate(redraws);
        auto queue = session.burst(base);
        times.screens = run(queue);
        if (session.received() != kChatListBenchMessages || redraws->updates == 0) state.SkipWithError("messages lost");
        controller.reset();
        platform::RunLoop::main().resetForTesting();
    }
    {
        ChatListBenchSession session;
        auto queue = session.burst(base);
        times.rooms = run(queue);
        if (session.received() != kChatListBenchMessages) state.SkipWithError("messages lost");
    }
    return times;
}

void BM_ChatListPushedMessages(benchmark::State& state) {
    platform::Clock::useVirtual(platform::Date{1'700'000'000});
    platform::RunLoop::main().resetForTesting();
    long base = 1'000'000;
    // The process's first burst, not timed: the screens' first use loads the bundle's fonts,
    // images and layouts once a process, which the first repetition alone paid (0.83 ms against
    // 0.5-0.62 ms in the next ones).
    static bool warmed = false;
    if (!warmed) {
        warmed = true;
        chatListBenchBurst(state, base);
        base += kChatListBenchMessages;
    }
    std::chrono::nanoseconds screensTime{0}, roomsTime{0};
    for (auto _ : state) {
        const ChatListBenchTimes times = chatListBenchBurst(state, base);
        screensTime += times.screens;
        roomsTime += times.rooms;
        base += kChatListBenchMessages;
    }
    state.counters["screens_ms"] = std::chrono::duration<double, std::milli>(screensTime).count() / state.iterations();
    state.counters["rooms_ms"] = std::chrono::duration<double, std::milli>(roomsTime).count() / state.iterations();
    state.counters["ratio"] = static_cast<double>(screensTime.count()) / static_cast<double>(roomsTime.count());
    platform::Clock::useReal();
}
BENCHMARK(BM_ChatListPushedMessages)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(5));

}  // namespace

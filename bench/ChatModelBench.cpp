// The chat model against bare ordered sets, in the same run.
//
// BM_ChatModelPushedMessages: kChatBenchMessages pushed texts over kChatBenchRooms transient rooms,
// each room with a room listener, the collection with a collection listener and each transcript
// with a transcript observer, as commands of the push command factory processed in queue order;
// then the same messages inserted into kChatBenchRooms std::sets with the transcript's comparator,
// in the order they arrive (one room after another), as the model hears them: inserted one room's
// set at a time, each set's path stayed in the nearest cache from one insert to the next, which the
// model, hearing twenty rooms in turn, cannot have. Goal: "ratio" (model over sets) at most 3.
//
// Both benchmarks keep the memory their iterations free (keepFreedMemory): the
// model's transcript nodes reuse the chunks the previous iteration freed, and the sets' nodes would
// otherwise come from pages the allocator had just given back, so that the sets' side alone paid a
// page fault every few inserts (116-157 an iteration).
//
// BM_ChatModelHistoryPage: one history page of kChatBenchMessages messages into one room with the
// same listeners, against the same set baseline. Goal: "ratio" at most 2.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ChatBenchSupport.h"
#include "platform/foundation/Clock.h"
#include "src/chat/core/commands/ZQPushCommandFactory.h"
#include "src/chat/core/rooms/ChatRoomCollection.h"
#include "src/chat/core/rooms/ChatRoomFactory.h"
#include "src/chat/core/rooms/IChatRoomListener.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/rooms/messages/ChatMessageFactory.h"
#include "src/chat/core/rooms/messages/ChatTranscript.h"
#include "src/chat/core/session/IZQNotifier.h"
#include "src/chat/core/session/IZQSessionRequester.h"
#include "src/chat/core/session/IZQSettingsProvider.h"
#include "src/chat/core/session/ZQSessionFreshness.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/core/users/ChatUserNameInfo.h"
#include "src/chat/core/users/ChatUserRepository.h"
#include "src/transport/commands/queue/ICommand.h"
#include "src/transport/commands/queue/ICommandQueuer.h"

namespace {

const int kChatBenchMessages = bench_support::scaled(10000, 200);
constexpr int kChatBenchRooms = 20;

using chat_bench::BenchNotifier;
using chat_bench::BenchQueuer;
using chat_bench::BenchRequester;
using chat_bench::BenchSettings;

class CountingRoomListener : public IChatRoomListener {
public:
    long received = 0;
    void onMessageReceived(const std::shared_ptr<ChatMessage>&) override { ++received; }
};

class CountingCollectionListener : public IChatRoomCollectionListener<TransientChatRoom> {
public:
    long events = 0;
    void onChatRoomAdded(const std::shared_ptr<TransientChatRoom>&) override { ++events; }
    void onChatRoomRemoved(const std::shared_ptr<TransientChatRoom>&) override { ++events; }
    void onTotalUnreadMessageCountChanged() override { ++events; }
    void onChatRoomActivityOccurred(bool) override { ++events; }
    void onSelectChatRoom(const std::shared_ptr<TransientChatRoom>&) override { ++events; }
};

class CountingTranscriptListener : public IChatTranscriptListener {
public:
    long updates = 0;
    void onChatTranscriptCleared() override {}
    void onChatHistoryUpdated() override { ++updates; }
    void onChatHistoryUpdateFailed(int, const std::string&, bool) override {}
};

struct ChatBenchSession {
    std::shared_ptr<ChatUserRepository> repository = std::make_shared<ChatUserRepository>();
    std::shared_ptr<ChatUser> localUser = repository->addOrUpdateWithName(1, "Me", "", ChatUserStatus::Online);
    std::shared_ptr<BenchSettings> settings = std::make_shared<BenchSettings>();
    std::shared_ptr<BenchRequester> requester = std::make_shared<BenchRequester>();
    std::shared_ptr<BenchQueuer> queuer = std::make_shared<BenchQueuer>();
    std::shared_ptr<ChatMessageFactory> messages = std::make_shared<ChatMessageFactory>(localUser, settings);
    std::shared_ptr<ChatRoomFactory> rooms =
        std::make_shared<ChatRoomFactory>(requester, localUser, settings, queuer, repository, messages);
    std::shared_ptr<ChatRoomCollection<TransientChatRoom>> transient = ChatRoomCollection<TransientChatRoom>::create(queuer);
    std::shared_ptr<ChatRoomCollection<PersistentChatRoom>> persistent =
        ChatRoomCollection<PersistentChatRoom>::create(queuer);
    std::shared_ptr<BenchNotifier> notifier = std::make_shared<BenchNotifier>();
    std::shared_ptr<ZQPushCommandFactory> push = std::make_shared<ZQPushCommandFactory>(
        rooms, localUser, transient, persistent, notifier, std::make_shared<ZQSessionFreshness>());
    std::shared_ptr<CountingRoomListener> roomListener = std::make_shared<CountingRoomListener>();
    std::shared_ptr<CountingCollectionListener> collectionListener = std::make_shared<CountingCollectionListener>();
    std::shared_ptr<CountingTranscriptListener> transcriptListener = std::make_shared<CountingTranscriptListener>();
    std::vector<std::shared_ptr<KestrolanLP::observable::ObserverRegistration<IChatTranscriptListener>>> registrations;
    std::vector<std::shared_ptr<const ChatUser>> senders;

    ChatBenchSession() {
        transient->addStateChangeListener(collectionListener);
        for (int r = 0; r < kChatBenchRooms; ++r) {
            const int uuid = 100 + r;
            auto info = std::make_shared<ChatUserNameInfo>(uuid, "User " + std::to_string(r), "", ChatUserStatus::Online, true);
            auto room = rooms->createExistingTransientChatRoom(ChatRoomId("CH-" + std::to_string(r)), info);
            room->addChatRoomListener(roomListener);
            registrations.push_back(room->chatTranscript()->registerRetainedListener(transcriptListener));
            transient->addChatRoom(room);
            std::shared_ptr<const ChatUser> sender;
            repository->tryGetUser(uuid, &sender);
            senders.push_back(sender);
        }
    }
};

// Memory freed by one iteration stays with the process, as it does in a long-running program,
// instead of going back to the kernel: glibc gives the top of its heap back once more than its trim
// threshold is free (everything an iteration made, freed at its end), and the next iteration's side
// that takes fresh memory then pays first-touch page faults that the other side, reusing freed
// chunks, does not. Large blocks stay in the heap too (glibc maps a block above its threshold anew
// each time).
void keepFreedMemory() {
    ::mallopt(M_TRIM_THRESHOLD, 512 << 20);
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

using MessageSet = std::set<std::shared_ptr<ChatMessage>, ChatMessage::PtrEarlierMessageComparator>;

std::vector<std::shared_ptr<ChatMessage>> makeMessages(ChatBenchSession& session, int room, int count, long base) {
    std::vector<std::shared_ptr<ChatMessage>> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        out.push_back(session.messages->createPreviouslySentChatMessage(
            IChatMessageFactory::MessageType::Text, session.senders[room], "User", "message text number " + std::to_string(i),
            base + i / 3, (i % 3) * 100));
    }
    return out;
}

void BM_ChatModelPushedMessages(benchmark::State& state) {
    keepFreedMemory();
    platform::Clock::useVirtual(platform::Date{1'700'000'000});
    std::chrono::nanoseconds modelTime{0}, setTime{0};
    long base = 1'000'000;
    for (auto _ : state) {
        ChatBenchSession session;
        std::vector<std::shared_ptr<ICommand>> queue;
        std::vector<std::vector<std::shared_ptr<ChatMessage>>> perRoom(kChatBenchRooms);
        queue.reserve(kChatBenchMessages);
        for (int i = 0; i < kChatBenchMessages; ++i) {
            const int room = i % kChatBenchRooms;
            auto message = makeMessages(session, room, 1, base + i).front();
            perRoom[room].push_back(message);
            queue.push_back(session.push->createAddMessageToTransientChatRoomCommand(
                ChatRoomId("CH-" + std::to_string(room)), message, session.senders[room]));
        }
        base += kChatBenchMessages;
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& command : queue) command->process();
        const auto t1 = std::chrono::steady_clock::now();
        std::vector<MessageSet> sets(kChatBenchRooms);
        for (int i = 0; i < kChatBenchMessages; ++i) {
            const int room = i % kChatBenchRooms;
            sets[room].insert(perRoom[room][i / kChatBenchRooms]);
        }
        const auto t2 = std::chrono::steady_clock::now();
        modelTime += t1 - t0;
        setTime += t2 - t1;
        benchmark::DoNotOptimize(sets);
        if (session.roomListener->received != kChatBenchMessages) state.SkipWithError("messages lost");
    }
    state.counters["model_ms"] = std::chrono::duration<double, std::milli>(modelTime).count() / state.iterations();
    state.counters["sets_ms"] = std::chrono::duration<double, std::milli>(setTime).count() / state.iterations();
    state.counters["ratio"] = static_cast<double>(modelTime.count()) / static_cast<double>(setTime.count());
    platform::Clock::useReal();
}
BENCHMARK(BM_ChatModelPushedMessages)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(5));

void BM_ChatModelHistoryPage(benchmark::State& state) {
    keepFreedMemory();
    platform::Clock::useVirtual(platform::Date{1'700'000'000});
    std::chrono::nanoseconds modelTime{0}, setTime{0};
    for (auto _ : state) {
        ChatBenchSession session;
        auto room = session.transient->findChatRoom(ChatRoomId("CH-0"));
        const auto page = makeMessages(session, 0, kChatBenchMessages, 1'000'000);
        const auto t0 = std::chrono::steady_clock::now();
        room->chatTranscript()->updateHistory(page, 1'000'000, true, "token");
        const auto t1 = std::chrono::steady_clock::now();
        std::vector<MessageSet> sets(kChatBenchRooms);
        for (int i = 0; i < kChatBenchMessages; ++i) sets[i % kChatBenchRooms].insert(page[i]);
        const auto t2 = std::chrono::steady_clock::now();
        modelTime += t1 - t0;
        setTime += t2 - t1;
        benchmark::DoNotOptimize(sets);
        if (room->chatTranscript()->messages().size() != static_cast<std::size_t>(kChatBenchMessages)) {
            state.SkipWithError("messages lost");
        }
    }
    state.counters["model_ms"] = std::chrono::duration<double, std::milli>(modelTime).count() / state.iterations();
    state.counters["sets_ms"] = std::chrono::duration<double, std::milli>(setTime).count() / state.iterations();
    state.counters["ratio"] = static_cast<double>(modelTime.count()) / static_cast<double>(setTime.count());
    platform::Clock::useReal();
}
BENCHMARK(BM_ChatModelHistoryPage)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(5));

}  // namespace

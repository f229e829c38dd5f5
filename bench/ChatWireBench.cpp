// The chat's wire against the bare work in the same run.
//
// BM_ChatWirePushedTexts: kChatWireTexts text pushes (over kChatWireRooms transient rooms of one
// session) through ZQSession::pushHandler until every command they queued has run, against
// tokenizing the same payloads field by field and building the same messages. Goal: "ratio" at
// most 3.
//
// BM_ChatWireHistoryPage: one history page of kChatWireTexts events read by the history reply
// parser, its messages built and its command run into a room, against JsonCpp parsing the same
// bytes (and freeing the tree, as the parser does with its own). Goal: "ratio" at most 2.5.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <json/reader.h>

#include "platform/foundation/Clock.h"
#include "src/chat/core/network/pull/IPullRequester.h"
#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/rooms/IChatRoomCollection.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessageFactory.h"
#include "src/chat/core/rooms/messages/ChatTranscript.h"
#include "src/chat/core/session/FetchChatHistoryWqsResponseParser.h"
#include "src/chat/core/session/IZQNotifier.h"
#include "src/chat/core/session/ZQSession.h"
#include "src/chat/core/session/ZQSessionRequester.h"
#include "src/chat/core/commands/ZQResponseCommandFactory.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/factories/F2ZQDefaultSettingsProvider.h"
#include "src/chat/factories/ZQSessionFactory.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/commands/queue/ICommand.h"
#include "src/transport/commands/queue/ICommandQueuer.h"

namespace {

// Spread over kChatWireRooms this gives 500 texts a room. The count is also tied to the fixed time
// range that historyPage writes at its end.
constexpr int kChatWireTexts = 10000;
constexpr int kChatWireRooms = 20;

// Requests are dropped and get no reply, so the session holds just what the benchmark pushes or
// parses into it.
class Nowhere : public IPullRequester {
public:
    void sendRequest(std::shared_ptr<IZQRequestBuilder>, std::shared_ptr<IZQResponseParser>, bool, bool, bool) override {}
};

class Notifier : public IZQNotifier {
public:
    long seen = 0;
    void onNewMessageReceived(const std::shared_ptr<TransientChatRoom>&, const std::shared_ptr<const ChatMessage>&) override { ++seen; }
    void onNewMessageReceived(const std::shared_ptr<PersistentChatRoom>&, const std::shared_ptr<const ChatMessage>&) override { ++seen; }
    void onNewChatReceived(const std::shared_ptr<TransientChatRoom>&, const std::shared_ptr<const ChatUser>&) override {}
    void onZQSessionInterrupted() override {}
    void onCurrentViewedRoomChanged(const ChatRoomId&) override {}
    void clearCurrentViewedRoom() override {}
    bool isCurrentlyViewingAnyRoom() override { return false; }
    void clearAllNotifications() override {}
};

// Keeps commands in the order they were queued and runs none itself: the benchmark calls process()
// on them inside its timed span. The vector shares ownership, so a command stays alive here until
// commands is cleared.
class HeldQueue : public ICommandQueuer {
public:
    std::vector<std::shared_ptr<ICommand>> commands;
    void enqueue(std::shared_ptr<ICommand> command) override { commands.push_back(std::move(command)); }
};

// Length-prefixed field: "Ann" becomes "3|Ann|". The length counts bytes.
std::string counted(const std::string& text) { return std::to_string(text.size()) + "|" + text + "|"; }

std::vector<std::string> textPushes() {
    std::vector<std::string> pushes;
    pushes.reserve(kChatWireTexts);
    for (int i = 0; i < kChatWireTexts; ++i) {
        const int room = i % kChatWireRooms;
        // For i = 0 this gives 1108|2000|1|0|3|Ann|3|Lee|6|CHAT-0|1|M|21|message text number
        // 0|timestamp|13|1700000000000|dstuuid|1|1| and the bare loop in BM_ChatWirePushedTexts
        // reads the fields back by position, so a change of order or number here must be made
        // there too. Timestamps rise by a millisecond a push, so no two texts share one.
        pushes.push_back("1108|" + std::to_string(2000 + room) + "|1|0|" + counted("Ann") + counted("Lee") +
                         counted("CHAT-" + std::to_string(room)) + counted("M") +
                         counted("message text number " + std::to_string(i)) + "timestamp|" +
                         counted(std::to_string(1'700'000'000'000LL + i)) + "dstuuid|" + counted("1"));
    }
    return pushes;
}

std::string historyPage() {
    std::string events;
    for (int i = 0; i < kChatWireTexts; ++i) {
        // The comma goes before every event but the first, as JSON allows none after the last.
        if (i) events += ",";
        events += R"({"text":{"text":"history text number )" + std::to_string(i) +
                  R"(","commonData":{"authorName":"Ann Lee","eventTime":)" + std::to_string(1'700'000'000'000LL + i) +
                  R"(,"authorUuid":2001}}})";
    }
    // The range covers the events: the first, at 1'700'000'000'000 ms, is 22:13:20.000 and the
    // last, 9999 ms later, is 22:13:29.999, just short of endTime. With more than 10000 texts the
    // later events would reach or pass endTime, so it would have to move as well.
    return R"({"chatHistoryResponse":{"chatHistoryEvents":[)" + events +
           R"(],"range":{"startTime":"2023-11-14T22:13:20.000+00:00","endTime":"2023-11-14T22:13:30.000+00:00"},"metadata":"tok"}})";
}

void BM_ChatWirePushedTexts(benchmark::State& state) {
    // The virtual clock stands at the second of the first push's timestamp. It is set for the
    // whole process, hence the useReal() at the end, before another benchmark runs.
    platform::Clock::useVirtual(platform::Date{1'700'000'000});
    const auto pushes = textPushes();
    std::chrono::nanoseconds wireTime{0}, bareTime{0};
    for (auto _ : state) {
        // Queue, session and rooms are made anew in each iteration, outside the timed spans. With
        // rooms carried over, the count of held messages below would include the earlier
        // iterations' texts.
        auto queue = std::make_shared<HeldQueue>();
        auto notifier = std::make_shared<Notifier>();
        ZQSessionFactory factory(std::make_shared<Nowhere>(), F2ZQDefaultSettingsProvider::create(nullptr), queue, notifier);
        auto session = factory.createSession(1, "Me", 540);
        // The rooms exist: the texts go into them rather than opening new chats.
        for (int r = 0; r < kChatWireRooms; ++r)
            session->createActiveTransientChatRoom(ChatRoomId("CHAT-" + std::to_string(r)), 2000 + r, "Ann Lee");
        // Drops whatever making the rooms has queued, so that the timed loop runs the pushes'
        // commands alone.
        queue->commands.clear();
        const auto t0 = std::chrono::steady_clock::now();
        // pushHandler is given a vector of its own for each push, so that copy is part of the
        // wire's time.
        for (const auto& push : pushes) session->pushHandler(std::vector<char>(push.begin(), push.end()));
        // The loop walks the vector itself, so it relies on process() not enqueuing here: a
        // push_back could move the storage under it.
        for (const auto& command : queue->commands) command->process();
        const auto t1 = std::chrono::steady_clock::now();
        // Processed commands hold the session, which holds the queue: drop them as the pump does.
        queue->commands.clear();
        // The bare work: the same fields read, the same messages built.
        auto localUser = ChatUser::createWithName(1, "Me", ChatUserStatus::Unknown);
        ChatMessageFactory messages(localUser, nullptr);
        std::vector<std::shared_ptr<ChatMessage>> built;
        built.reserve(pushes.size());
        for (const auto& push : pushes) {
            ByteArrayTokenizer t(push.data(), static_cast<int>(push.size()), false, true);
            // The tokenizer goes forward field by field, so values the message does not need, such
            // as this leading 1108, are still read to reach the next one.
            t.nextInt();
            const int sender = t.nextInt();
            t.nextInt();
            t.nextInt();
            // Dereferenced without a test, which holds because textPushes writes every field read
            // here.
            const std::string first = *t.nextStringWithLength();
            const std::string last = *t.nextStringWithLength();
            t.nextStringWithLength();
            t.nextStringWithLength();
            const std::string text = *t.nextStringWithLength();
            t.nextString();
            // Milliseconds since the epoch need 64 bits. The message takes them in two parts:
            // 1'700'000'001'234 becomes 1'700'000'001 seconds and 234 milliseconds.
            const long long ms = std::stoll(*t.nextStringWithLength());
            t.nextString();
            t.nextStringWithLength();
            auto user = ChatUser::createWithName(sender, first + " " + last, ChatUserStatus::Unknown);
            built.push_back(messages.createPreviouslySentChatMessage(5, user, user->name(), text,
                                                                     static_cast<long>(ms / 1000), static_cast<long>(ms % 1000)));
        }
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(built);
        wireTime += t1 - t0;
        bareTime += t2 - t1;
        // Checked after t2, so the count costs neither side time. The rooms together must hold all
        // 10000 texts; one dropped on the way or merged with another fails the run instead of
        // flattering the ratio.
        std::size_t held = 0;
        for (const auto& room : session->getTransientChatRooms()->getChatRooms()) held += room->messages().size();
        if (held != static_cast<std::size_t>(kChatWireTexts)) state.SkipWithError("texts lost");
    }
    state.counters["wire_ms"] = std::chrono::duration<double, std::milli>(wireTime).count() / state.iterations();
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bareTime).count() / state.iterations();
    // Taken from the totals, which equals the ratio of the two means since both divide by the same
    // iteration count.
    state.counters["ratio"] = static_cast<double>(wireTime.count()) / static_cast<double>(bareTime.count());
    platform::Clock::useReal();
}
// A fixed count keeps the library from choosing the number of iterations by elapsed time.
BENCHMARK(BM_ChatWirePushedTexts)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ChatWireHistoryPage(benchmark::State& state) {
    platform::Clock::useVirtual(platform::Date{1'700'000'000});
    const std::string page = historyPage();
    std::chrono::nanoseconds wireTime{0}, jsonTime{0};
    for (auto _ : state) {
        auto queue = std::make_shared<HeldQueue>();
        ZQSessionFactory factory(std::make_shared<Nowhere>(), F2ZQDefaultSettingsProvider::create(nullptr), queue,
                                 std::make_shared<Notifier>());
        auto session = factory.createSession(1, "Me", 540);
        auto room = session->createActiveTransientChatRoom(ChatRoomId("CHAT-0"), 2001, "Ann Lee");
        // The room's own message factory and transcript go to the parser, so the events end up in
        // the room that is counted below.
        auto messageFactory = room->chatMessageFactory();
        auto responses = std::make_shared<ZQResponseCommandFactory>(session->localUser(), session->getTransientChatRooms(),
                                                                    session->getPersistentChatRooms(), nullptr);
        FetchChatHistoryWqsResponseParser parser(messageFactory, responses, room->chatTranscript(), true, false);
        // Made before t0, so wrapping the page is not charged to the parser.
        const ByteBuffer payload(page);
        const auto t0 = std::chrono::steady_clock::now();
        // The command is run directly from parse(), without passing through the held queue, so the
        // span covers reading the JSON, building the messages and inserting them.
        parser.parse(payload)->process();
        const auto t1 = std::chrono::steady_clock::now();
        {
            // Parsed and let go, as the parser's own tree is.
            Json::Value root;
            Json::CharReaderBuilder builder;
            // newCharReader() hands over ownership of the reader, hence the unique_ptr. Making the
            // reader and freeing it both fall inside the JSON side's time.
            std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
            reader->parse(page.data(), page.data() + page.size(), &root, nullptr);
            benchmark::DoNotOptimize(root);
        }
        const auto t2 = std::chrono::steady_clock::now();
        wireTime += t1 - t0;
        jsonTime += t2 - t1;
        // An event that was skipped, or taken for a duplicate of another, would leave the room
        // short of 10000 and fail the run.
        if (room->messages().size() != static_cast<std::size_t>(kChatWireTexts)) state.SkipWithError("events lost");
    }
    state.counters["wire_ms"] = std::chrono::duration<double, std::milli>(wireTime).count() / state.iterations();
    state.counters["json_ms"] = std::chrono::duration<double, std::milli>(jsonTime).count() / state.iterations();
    state.counters["ratio"] = static_cast<double>(wireTime.count()) / static_cast<double>(jsonTime.count());
    platform::Clock::useReal();
}
BENCHMARK(BM_ChatWireHistoryPage)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace


// The transaction adapter: how a chat request becomes a gateway request and how its outcome
// becomes exactly one queued command.

#include <gtest/gtest.h>

#include <stdexcept>

#include "src/chat/core/network/pull/ZQRequest.h"
#include "src/chat/core/network/pull/ZQRequestCallback.h"
#include "src/chat/core/network/pull/ZQResponse.h"
#include "src/chat/core/session/ZQSessionRequestBuilders.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "tests/chat/ChatTestSupport.h"
#include "tests/chat/ChatWireSupport.h"

namespace chat_test {
namespace {

// Names what it was given; `throwing` makes its failure command impossible to build.
class EchoParser : public IZQResponseParser {
public:
    // Text of the latest payload; each parse overwrites it.
    std::string seen;
    bool throwing = false;
    // Names the command by payload size, so "0|2200|" gives "parsed 7" and a test can tell a
    // parsed reply from a failure by name.
    std::shared_ptr<ICommand> parse(const ByteBuffer& payload) override {
        seen = payload.toString();
        return std::make_shared<NamedCommand>("parsed " + std::to_string(payload.numBytes()), nullptr);
    }
    // Differs from handleError in the prefix alone, which shows which of the two failure paths the
    // callback chose.
    std::shared_ptr<ICommand> handleTransportError(int code, const std::string& m) override {
        return std::make_shared<NamedCommand>("transport " + std::to_string(code) + " " + m, nullptr);
    }
    std::shared_ptr<ICommand> handleError(int code, const std::string& m) override {
        // Test code searches the log for this exact text, so both places must change together.
        if (throwing) throw std::invalid_argument("Argument is an empty string: errorMessage");
        return std::make_shared<NamedCommand>("error " + std::to_string(code) + " " + m, nullptr);
    }
};

// Follows two requests from their builders to what the gateway is handed, then one reply back to
// the parser.
TEST(ChatTransactionAdapter, ServerRequestsAndFlags) {
    auto parser = std::make_shared<EchoParser>();
    // The middle flag is false here and true for the second request, and isBackground follows it.
    // The other two are set the opposite way round, so a mix-up of positions would show.
    auto text = ZQRequest::create(std::make_shared<HeartbeatRequestBuilder>(), parser, true, false, true);
    EXPECT_FALSE(text->isCachable());  // whatever the caller asked
    EXPECT_FALSE(text->isPersistent());
    EXPECT_FALSE(text->isBackground());
    // Asked for a transport type it has no form for, the request returns null instead of some
    // default form.
    EXPECT_FALSE(text->getServerRequest("other"));
    const auto server =
        std::dynamic_pointer_cast<const TransactionServerRequest>(text->getServerRequest(TransactionServerRequest::TYPE_NAME));
    // The cast gives null both for a missing request and for one of another type, so the test
    // stops here before dereferencing it.
    ASSERT_TRUE(server);
    EXPECT_TRUE(server->flagOnce());
    // The application id differs between the two requests: 101 for the heartbeat, 323 for the
    // session request below.
    EXPECT_EQ(server->getAppId(), 101);
    // Each field ends in a bar, the last one included.
    EXPECT_EQ(server->serialise()->toString(), "2200|0|");

    auto background = ZQRequest::create(std::make_shared<CreateOrRestoreSessionWqsRequestBuilder>(), parser, false, true,
                                        false);
    EXPECT_TRUE(background->isBackground());
    const auto json = std::dynamic_pointer_cast<const TransactionServerRequest>(
        background->getServerRequest(TransactionServerRequest::TYPE_NAME));
    ASSERT_TRUE(json);
    EXPECT_FALSE(json->flagOnce());
    EXPECT_EQ(json->getAppId(), 323);

    // The reply reaches the parser byte for byte, zero bytes included.
    auto response = std::dynamic_pointer_cast<ZQResponse>(text->createResponse());
    ASSERT_TRUE(response);
    // A braced char array has no terminator added, so sizeof is exactly 4. The zero byte sits in
    // the middle: code that treated the payload as a C string would stop after "0|".
    const char payload[] = {'0', '|', '\0', 'x'};
    // This call runs the parser, so parser->seen and the response's command are filled once it
    // returns.
    response->initWithPayload(payload, sizeof payload, TransactionServerRequest::TYPE_NAME);
    EXPECT_EQ(parser->seen, std::string(payload, sizeof payload));
    ASSERT_TRUE(response->command());
}

// Drives one callback through five outcomes: a reply, no reply, no connection, an error, and an
// error whose command cannot be built.
TEST(ChatTransactionAdapter, EveryOutcomeQueuesOneCommand) {
    // Created before the callbacks run, so that what they log is captured.
    LogCapture log;
    auto parser = std::make_shared<EchoParser>();
    auto queue = std::make_shared<NamingQueuer>();
    ZQRequestCallback callback(parser, queue);
    auto request = ZQRequest::create(std::make_shared<HeartbeatRequestBuilder>(), parser, false, false, false);
    auto response = request->createResponse();
    // The reply is parsed here, before the callback sees it. The length 7 counts the characters of
    // "0|2200|", hence "parsed 7" below.
    response->initWithPayload("0|2200|", 7, TransactionServerRequest::TYPE_NAME);
    // Builds an outcome in which the reply, code, message and connection flag vary; the rest stays
    // fixed so that a difference in the queue comes from these four.
    const auto result = [&](std::shared_ptr<Response> reply, int code, const std::string& m, bool connection) {
        return std::make_shared<TransactionResult>(request, reply, false, true, code, m, connection,
                                                   TransactionServerRequest::TYPE_NAME);
    };
    callback(result(response, 0, "", false));
    callback(result(nullptr, 0, "", false));  // no reply object: nothing to queue
    // This and the next outcome share code -1. The connection flag alone sends this one to
    // handleTransportError and the next to handleError.
    callback(result(nullptr, -1, "Not connected", true));
    callback(result(nullptr, -1, "Timed out", false));
    parser->throwing = true;
    // The parser now throws. The exception must end inside the callback and be logged; if it
    // escaped, the test would fail here.
    callback(result(nullptr, 5, "", false));
    // Five outcomes leave three names: the missing reply and the throwing parser add none.
    EXPECT_EQ(queue->names, (std::vector<std::string>{"parsed 7", "transport -1 Not connected", "error -1 Timed out"}));
    // Waits for the line logged last, so the earlier lines, and the absence of the connection
    // failure, can then be checked without waiting.
    ASSERT_TRUE(log.waitFor("Error Sending message: Argument is an empty string: errorMessage"));
    EXPECT_TRUE(log.contains("Error Sending message: Timed out"));
    EXPECT_FALSE(log.contains("Not connected"));
}

}  // namespace
}  // namespace chat_test

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "src/chat/core/network/pull/ZQTransactionRequester.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/transport/appframe/Cache.h"
#include "src/transport/appframe/TransactionCallback.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransportInterface.h"
#include "testing/support/TempDir.h"
#include "tests/transport/RecordingTransactionTransport.h"

namespace chat_test {
namespace {

// A transport that keeps what it was asked to send, named by its application and chat body.
class ChatTxnTransport : public transport_test::RecordingTransactionTransport {
public:
    ChatTxnTransport() : RecordingTransactionTransport(true) {}
};

// A queuer that may be filled from one thread while the test polls it from another. It keeps the
// names and lets the commands go.
class LockedQueuer : public ICommandQueuer {
public:
    void enqueue(std::shared_ptr<ICommand> command) override {
        auto n = std::dynamic_pointer_cast<NamedCommand>(command);
        std::lock_guard guard(mutex);
        // A command of another type is still listed, as "other", so it cannot slip past a check of
        // the whole list.
        names.push_back(n ? n->name : "other");
    }
    // Returns a copy made under the lock, so the caller can compare it while more commands arrive.
    std::vector<std::string> taken() {
        std::lock_guard guard(mutex);
        return names;
    }
    std::mutex mutex;  // guards names
    std::vector<std::string> names;
};

// For a transaction whose outcome does not matter. Its reply adds nothing to the test's queue, so
// the names there come from chat requests alone.
class Ignoring : public TransactionCallback {
public:
    void processResponseImp(std::shared_ptr<TransactionResult>) const override {}
};

// The response cache over a fresh table, as the managers share it.
std::shared_ptr<Cache> openCache(const std::filesystem::path& file) {
    std::ifstream in(platform::Bundle::main().path() / "cacheSchema.sql", std::ios::binary);
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened just reads as empty, so this check makes it visible. EXPECT is
    // used because ASSERT cannot return from a function with a result.
    EXPECT_FALSE(script.empty());
    auto database = SqliteDatabase::createBypassingDatabaseManager(file.string());
    // The table has to exist before the Cache is built over this database.
    EXPECT_TRUE(DatabaseManager::executeQuery(database, file.filename().string(), script));
    return std::make_shared<Cache>(database);
}

// Runs the transaction manager over a recording transport and a fresh database file. It does not
// derive from ChatFixture and leaves the clock alone.
class ChatTransactionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        cache = openCache(dir.path() / "cache.sqlite");
        factory = std::make_shared<TransactionManagerFactory>(nullptr, cache);
        // Must come before getInstance, a static call that finds its manager through the factory
        // currently installed.
        TransactionManagerFactory::replaceFactoryForTesting(factory);
        auto owned = std::make_unique<ChatTxnTransport>();
        // Taken before the move, because afterwards owned is empty and the factory side holds the
        // transport.
        transport = owned.get();
        factory->createInstance(std::move(owned));
        manager = TransactionManager::getInstance(TransactionServerRequest::TYPE_NAME);
        queue = std::make_shared<LockedQueuer>();
        requester = std::make_shared<ZQTransactionRequester>(manager, queue);
    }
    // Takes this test's factory out of use before the members it was built from are destroyed.
    void TearDown() override { TransactionManagerFactory::replaceFactoryForTesting(nullptr); }
    // Builds a new request and parser each time, so two sends for one room are equal in content
    // but are different objects.
    void send(const std::string& room, bool cachable = false) {
        requester->sendRequest(std::make_shared<QueryRoomStatusRequestBuilder>(ChatRoomId(room)),
                               std::make_shared<EchoParser>(), cachable, false, false);
    }
    // Runs the main loop until at least n bodies were sent, and returns false after 5 seconds.
    // More than n also passes, so an exact count needs its own check.
    bool sentCount(std::size_t n) {
        return platform::RunLoop::main().runUntil([&] { return transport->sentBodies().size() >= n; }, 5);
    }
    // Delivers the payload as the service's answer to that request. The length is passed along, so
    // the payload need not end in a zero.
    static void reply(const std::shared_ptr<Request>& request, const std::string& payload) {
        TransportInterface::processResponse(TransactionServerRequest::TYPE_NAME, request, payload.data(), payload.size());
    }

    // Declared first and so destroyed last: the directory goes after the cache that has a database
    // file in it.
    testing_support::TempDir dir;
    std::shared_ptr<Cache> cache;
    std::shared_ptr<TransactionManagerFactory> factory;
    // Neither this pointer nor manager owns its object; both are invalid once the factory deletes
    // its instances.
    ChatTxnTransport* transport = nullptr;
    TransactionManager* manager = nullptr;
    std::shared_ptr<LockedQueuer> queue;
    std::shared_ptr<ZQTransactionRequester> requester;
};

TEST_F(ChatTransactionsTest, WithTenInFlightAChatRequestGoesFirstAndIdenticalOnesJoin) {
    for (int i = 0; i < 10; ++i) send("CHAT-" + std::to_string(i));
    ASSERT_TRUE(sentCount(10));
    // Waiting behind the ten: another request, then a chat request (to the front).
    auto other = ZQRequest::create(std::make_shared<QueryRoomStatusRequestBuilder>(ChatRoomId("OTHER")),
                                   std::make_shared<EchoParser>(), false, false, false);
    // Started on the manager directly and not through the requester, so it lacks the place at the
    // front that chat requests get.
    manager->startTransaction(other, std::make_shared<Ignoring>(), true, true, false, false, 3000);
    send("CHAT-FIRST", true);
    send("CHAT-FIRST", true);  // the same request again: joins the first
    // Runs the loop for 0.2 seconds to show that no eleventh request leaves while ten are
    // unanswered.
    EXPECT_FALSE(platform::RunLoop::main().runUntil([&] { return transport->sentBodies().size() > 10; }, 0.2));
    // One answer frees one place. The next body must be CHAT-FIRST, although OTHER was started
    // before it.
    reply(transport->sentAt(0), "0|3200|");
    ASSERT_TRUE(sentCount(11));
    EXPECT_EQ(transport->sentBodies()[10], "101 3200|10|CHAT-FIRST|");
    reply(transport->sentAt(10), "0|3200|");
    // Three commands from two replies: one for CHAT-0, and one for each of the two joined senders
    // of CHAT-FIRST.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return queue->taken().size() >= 3; }, 5));
    EXPECT_EQ(queue->taken(), (std::vector<std::string>{"parsed 7", "parsed 7", "parsed 7"}));
    // Never cached, whatever the caller passed: the same request again goes to the service.
    EXPECT_FALSE(cache->hasCache(transport->sentAt(10), *transport));
    // OTHER took the place that CHAT-FIRST left, so ten are in flight again and another answer is
    // needed before the next send can go out.
    reply(transport->sentAt(1), "0|3200|");  // room for one more in flight
    send("CHAT-FIRST", true);
    EXPECT_TRUE(platform::RunLoop::main().runUntil(
        [&] {
            // Copied once per check, so begin and end belong to the same vector.
            const auto bodies = transport->sentBodies();
            return std::count(bodies.begin(), bodies.end(), "101 3200|10|CHAT-FIRST|") == 2;
        },
        5));
}

// At termination the gateway's manager goes before the screens, which may still send a typing
// stop as they go: the request ends as one that could not be sent.
TEST_F(ChatTransactionsTest, ARequestAfterTheManagerIsGoneEndsAsNotConnected) {
    // From here on transport and manager point to deleted objects; the test uses just the
    // requester and the queue.
    factory->deleteAllInstances();
    send("CHAT-LATE");
    // Checked without running the loop: the failure is queued before send returns.
    EXPECT_EQ(queue->taken(), (std::vector<std::string>{"transport -1 Not connected"}));
}

}  // namespace
}  // namespace chat_test

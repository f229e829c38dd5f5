// The response cache over a file that fails: every failure is logged, and the cache answers as if
// it held nothing, so the request goes to the network.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/Cache.h"
#include "testing/support/TempDir.h"
#include "tests/transport/TransactionStoreTestSupport.h"

namespace {

using txn_store_test::StoreTestRequest;
using txn_store_test::StoreTestTransport;

// Runs a Cache over a SQLite file in a temporary directory and collects the console's text, so a
// test can check both the answer and the log line behind it. SetUp leaves database_ and cache_
// null: each test opens them itself, since the state of the file is what it varies.
class ResponseCacheFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        kxConsole_resetForTesting();
        // Some of the expected lines are logged at DEBUG, so the level is set that low before the
        // tap goes in.
        kxConsole_overrideConfig(
            platform::Value::dictionary({{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
        kxConsole_installTap([this](LogLevelType level, const std::string& text) {
            std::lock_guard guard(logMutex_);
            // A text "LOG: x" at level ERROR is kept as "ERROR LOG: x" and a newline; a level
            // other than ERROR and DEBUG shows as "? ".
            log_ += (level == LogLevelType::ERROR ? "ERROR " : level == LogLevelType::DEBUG ? "DEBUG " : "? ") + text +
                    "\n";
        });
    }
    void TearDown() override {
        // Both objects go while the tap is still installed, so whatever they log on the way out
        // has a live log_ to land in. The tap captures this and must be removed before the fixture
        // is destroyed.
        cache_.reset();
        database_.reset();
        kxConsole_installTap(KXConsoleTap());
        kxConsole_resetForTesting();
    }

    std::filesystem::path file() const { return dir_.path() / "cache.sqlite"; }
    std::string log() {
        std::lock_guard guard(logMutex_);
        return log_;
    }
    void clearLog() {
        std::lock_guard guard(logMutex_);
        log_.clear();
    }
    // Returns setCacheEntry's answer, where true means an unchanged reply. False covers a
    // completed write as well as a failed one, so a test that needs the row must check for it
    // separately.
    bool store(const std::shared_ptr<StoreTestRequest>& request, const std::string& payload) {
        auto response = request->createResponse();
        transport_.initResponseWithPayload(response, payload.data(), payload.size());
        return cache_->setCacheEntry(request, response, payload.data(), payload.size(), transport_);
    }
    // Every operation of the cache, none of which may throw or claim a reply.
    void expectEmptyAnswers(const std::shared_ptr<StoreTestRequest>& request) {
        EXPECT_EQ(cache_->getCacheEntry(request, transport_), nullptr);
        EXPECT_FALSE(cache_->hasCache(request, transport_));
        // Both calls matter to the dropped-table test, which looks for the delete failure twice.
        EXPECT_NO_THROW(cache_->cleanCache(60));
        EXPECT_NO_THROW(cache_->cleanCache(0));
    }

    // Declared first and so destroyed last, after the cache and the database that use a file in
    // it.
    testing_support::TempDir dir_;
    txn_store_test::StoreVirtualClock clock_;
    StoreTestTransport transport_;
    SqliteDatabase::Ptr database_;
    std::shared_ptr<Cache> cache_;

private:
    std::mutex logMutex_;  // guards log_
    std::string log_;
};

// Keeps replies out of the memory map, which would otherwise answer reads and hide the failing
// file.
StoreTestRequest::Options notInMemory() {
    StoreTestRequest::Options options;
    options.memoryCachable = false;
    return options;
}

TEST_F(ResponseCacheFailureTest, AFileWithoutTheTableHoldsNothingAndSaysSo) {
    database_ = SqliteDatabase::createBypassingDatabaseManager(file().string());  // no schema
    // The constructor is the first to meet the missing table: it logs the failure with the file's
    // path and does not throw, and the object it leaves answers as empty.
    cache_ = std::make_shared<Cache>(database_);
    EXPECT_NE(log().find("Response cache: opening the table failed for " + file().string()), std::string::npos)
        << log();
    auto request = StoreTestRequest::create(6, "6|ABC|", notInMemory());
    EXPECT_FALSE(store(request, "quote"));
    expectEmptyAnswers(request);
}

TEST_F(ResponseCacheFailureTest, ATableThatGoesAwayFailsEachOperationWithALogLine) {
    database_ = txn_store_test::openStoreDatabase(file(), "cacheSchema.sql");
    cache_ = std::make_shared<Cache>(database_);
    auto request = StoreTestRequest::create(6, "6|ABC|", notInMemory());
    EXPECT_FALSE(store(request, "quote"));
    // Proves that the row was really written, which the false from store() does not.
    ASSERT_TRUE(cache_->hasCache(request, transport_));

    // Another user of the file removes the table under the cache's prepared statements.
    txn_store_test::storeRows(database_, "DROP TABLE cache");
    // Drops what the cache remembers of the earlier store, so the answers below depend on the
    // table that is gone.
    cache_->clearMemoryCache();
    expectEmptyAnswers(request);
    EXPECT_FALSE(store(request, "quote"));
    EXPECT_FALSE(cache_->hasCache(request, transport_)) << "a failed write leaves no marker behind";

    // The leading newline lets a pattern that starts with a newline match the very first log line
    // too, which anchors each search at the start of a line.
    const std::string text = "\n" + log();
    // The key in these lines is the request's number, a bar and its body: 6 and "6|ABC|" give
    // "6|6|ABC|". The lookup pattern stops after the colon because the reason follows it.
    for (const char* line : {"\nDEBUG LOG: General Exception\n", "\nERROR LOG: Response cache: looking up a reply failed for 6|6|ABC|: ",
                             "\nERROR LOG: Could not insert request 6|6|ABC|\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // Each of the two cleanings (by age, and of every row) says so with SQLite's code (1, SQLITE_ERROR).
    const std::string cleanLine = "\nERROR LOG: Could not delete cache request 1\n";
    const auto first = text.find(cleanLine);
    ASSERT_NE(first, std::string::npos) << text;
    // Searching from first + 1 rather than past the whole match matters when the two lines are
    // adjacent: the newline that ends the first is then also the one that begins the second.
    EXPECT_NE(text.find(cleanLine, first + 1), std::string::npos) << text;
}

// A request whose reply objects or version cannot be had: the failure the cache meets outside the
// table itself.
class ThrowingStoreRequest : public StoreTestRequest {
public:
    using StoreTestRequest::StoreTestRequest;
    std::shared_ptr<Response> createResponse() const override {
        // An empty std::function tests false, so the request behaves like its base class until a
        // test sets raise.
        if (raise) raise();
        return StoreTestRequest::createResponse();
    }
    int getAppVersion() const override {
        if (raise) raise();
        return StoreTestRequest::getAppVersion();
    }
    std::function<void()> raise;
};

TEST_F(ResponseCacheFailureTest, FailuresOfTheRequestAreLoggedByTheirKind) {
    database_ = txn_store_test::openStoreDatabase(file(), "cacheSchema.sql");
    cache_ = std::make_shared<Cache>(database_);
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::string readLine;   // logged by a read that fails
        std::string writeLine;  // logged by a write that fails; empty: no line at all
    };
    // A read logs the message of a BackendErrorException only and calls the other two a general
    // exception. A write logs the message of both KX kinds and says nothing of a plain
    // std::exception.
    const std::vector<Case> cases = {
        {"backend", [] { throw BackendErrorException(-3, "Not entitled"); }, "DEBUG LOG: BackendErrorException: Not entitled",
         "ERROR LOG: setCacheEntry error: Not entitled"},
        {"other KXException", [] { throw KXException("no version"); }, "DEBUG LOG: General Exception",
         "ERROR LOG: setCacheEntry error: no version"},
        {"std::exception", [] { throw std::runtime_error("bad"); }, "DEBUG LOG: General Exception", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name is part of the body, so each case has its own key and cannot meet a row
        // left by the one before.
        auto request = std::make_shared<ThrowingStoreRequest>(6, std::string("6|") + c.name + "|", notInMemory());
        ASSERT_FALSE(store(request, "quote"));  // written while the request still behaves
        request->raise = c.raise;
        clearLog();
        EXPECT_EQ(cache_->getCacheEntry(request, transport_), nullptr);
        // Compared whole, not searched: the failed read logs this one line and no other.
        EXPECT_EQ(log(), c.readLine + "\n");
        clearLog();
        // Made by a plain request, because createResponse of the failing one would throw here in
        // the test, before the cache was called.
        auto response = StoreTestRequest::create(6, "6|X|")->createResponse();
        EXPECT_FALSE(cache_->setCacheEntry(request, response, "new", 3, transport_));
        EXPECT_EQ(log(), c.writeLine.empty() ? std::string() : c.writeLine + "\n");
    }
}

TEST_F(ResponseCacheFailureTest, ACorruptFileReadsAsNoReply) {
    auto request = StoreTestRequest::create(6, "6|ABC|", notInMemory());
    {
        database_ = txn_store_test::openStoreDatabase(file(), "cacheSchema.sql");
        cache_ = std::make_shared<Cache>(database_);
        // Fifty payloads of 200 bytes make 10,000 bytes, enough to carry the file well past its
        // first 4096.
        for (int i = 0; i < 50; ++i)
            store(StoreTestRequest::create(6, "6|K" + std::to_string(i) + "|", notInMemory()), std::string(200, 'x'));
        EXPECT_FALSE(store(request, "quote"));
        cache_.reset();
        database_.reset();  // closed: the log is written back into the file
    }
    {
        // Every page after the first (the schema stays readable) overwritten.
        std::fstream bytes(file(), std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(0, std::ios::end);
        const auto size = static_cast<std::size_t>(bytes.tellp());
        // Also guards the subtraction below: size is unsigned, so a smaller file would wrap to a
        // huge length.
        ASSERT_GT(size, 4096u);
        bytes.seekp(4096);
        const std::string garbage(size - 4096, '\x5a');
        // Writes exactly up to the old end, so the file keeps its length. The stream closes with
        // this block, which flushes the bytes before SQLite opens the file again.
        bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    database_ = SqliteDatabase::createBypassingDatabaseManager(file().string());
    cache_ = std::make_shared<Cache>(database_);
    EXPECT_EQ(cache_->getCacheEntry(request, transport_), nullptr);
    EXPECT_FALSE(cache_->hasCache(request, transport_));
    // Searched for rather than compared whole, as opening and asking may log other lines as well.
    EXPECT_NE(log().find("DEBUG LOG: General Exception\n"), std::string::npos) << log();
}

}  // namespace

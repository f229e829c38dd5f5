// The response cache over a file that fails: every failure is logged, and the cache answers as if
// it held nothing, so the request goes to the network.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/Cache.h"
#include "testing/support/TempDir.h"
#include "tests/transport/TransactionStoreTestSupport.h"

namespace {

using txn_store_test::StoreTestRequest;
using txn_store_test::StoreTestTransport;

class ResponseCacheFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        kxConsole_resetForTesting();
        kxConsole_overrideConfig(
            platform::Value::dictionary({{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
        kxConsole_installTap([this](LogLevelType, const std::string& text) {
            std::lock_guard guard(logMutex_);
            log_ += text + "\n";
        });
    }
    void TearDown() override {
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
    bool store(const std::shared_ptr<StoreTestRequest>& request, const std::string& payload) {
        auto response = request->createResponse();
        transport_.initResponseWithPayload(response, payload.data(), payload.size());
        return cache_->setCacheEntry(request, response, payload.data(), payload.size(), transport_);
    }
    // Every operation of the cache, none of which may throw or claim a reply.
    void expectEmptyAnswers(const std::shared_ptr<StoreTestRequest>& request) {
        EXPECT_EQ(cache_->getCacheEntry(request, transport_), nullptr);
        EXPECT_FALSE(cache_->hasCache(request, transport_));
        EXPECT_NO_THROW(cache_->cleanCache(60));
        EXPECT_NO_THROW(cache_->cleanCache(0));
    }

    testing_support::TempDir dir_;
    txn_store_test::StoreVirtualClock clock_;
    StoreTestTransport transport_;
    SqliteDatabase::Ptr database_;
    std::shared_ptr<Cache> cache_;

private:
    std::mutex logMutex_;  // guards log_
    std::string log_;
};

StoreTestRequest::Options notInMemory() {
    StoreTestRequest::Options options;
    options.memoryCachable = false;
    return options;
}

TEST_F(ResponseCacheFailureTest, AFileWithoutTheTableHoldsNothingAndSaysSo) {
    database_ = SqliteDatabase::createBypassingDatabaseManager(file().string());  // no schema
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
    ASSERT_TRUE(cache_->hasCache(request, transport_));

    // Another user of the file removes the table under the cache's prepared statements.
    txn_store_test::storeRows(database_, "DROP TABLE cache");
    cache_->clearMemoryCache();
    expectEmptyAnswers(request);
    EXPECT_FALSE(store(request, "quote"));
    EXPECT_FALSE(cache_->hasCache(request, transport_)) << "a failed write leaves no marker behind";

    const std::string text = log();
    for (const char* line : {"Response cache: reading a reply failed for 6|6|ABC|: ",
                             "Response cache: looking up a reply failed for 6|6|ABC|: ",
                             "Response cache: Could not insert request failed for 6|6|ABC|: ",
                             "Response cache: Could not delete cache request failed for rows read before the limit: ",
                             "Response cache: Could not delete cache request failed for all rows: "})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST_F(ResponseCacheFailureTest, ACorruptFileReadsAsNoReply) {
    auto request = StoreTestRequest::create(6, "6|ABC|", notInMemory());
    {
        database_ = txn_store_test::openStoreDatabase(file(), "cacheSchema.sql");
        cache_ = std::make_shared<Cache>(database_);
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
        ASSERT_GT(size, 4096u);
        bytes.seekp(4096);
        const std::string garbage(size - 4096, '\x5a');
        bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    database_ = SqliteDatabase::createBypassingDatabaseManager(file().string());
    cache_ = std::make_shared<Cache>(database_);
    EXPECT_EQ(cache_->getCacheEntry(request, transport_), nullptr);
    EXPECT_FALSE(cache_->hasCache(request, transport_));
    EXPECT_NE(log().find("Response cache: reading a reply failed for 6|6|ABC|: "), std::string::npos) << log();
}

}  // namespace

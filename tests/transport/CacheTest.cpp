/*
 * Checks the response cache on a real SQLite file by reading the table directly beside the cache's
 * own answers. Tests store a reply through the fixture, move a virtual clock, read the reply back
 * and compare both the response object and the text of the row. The same pointer shows that the
 * reply came from memory, a new one that it was parsed from the table. Reopening the fixture
 * leaves only the file, as a restart would. Since time moves only when a test moves it, the times
 * in a row can be compared exactly.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "src/transport/appframe/Cache.h"
#include "testing/support/TempDir.h"
#include "tests/transport/TransactionStoreTestSupport.h"

namespace {

using txn_store_test::StoreTestRequest;
using txn_store_test::StoreTestResponse;
using txn_store_test::StoreTestTransport;
using txn_store_test::storeResponseText;
using txn_store_test::storeRows;

class ResponseCacheTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    std::filesystem::path file() const { return dir_.path() / "cache.sqlite"; }
    // A new process: a new connection and a cache with an empty memory map.
    void open() {
        cache_.reset();
        // The new connection is opened before the assignment lets go of the old one, so on a
        // reopening both may hold the file for a moment.
        database_ = txn_store_test::openStoreDatabase(file(), "cacheSchema.sql");
        cache_ = std::make_shared<Cache>(database_);
    }

    // A reply as the manager stores it: parsed, read and update times now.
    std::shared_ptr<Response> parsed(const std::shared_ptr<StoreTestRequest>& request, const std::string& payload) {
        auto response = request->createResponse();
        transport_.initResponseWithPayload(response, payload.data(), payload.size());
        response->setReadTime(static_cast<long>(txn_store_test::storeNow()));
        response->setUpdateTime(static_cast<long>(txn_store_test::storeNow()));
        return response;
    }
    bool store(const std::shared_ptr<StoreTestRequest>& request, const std::string& payload,
               std::shared_ptr<Response>* made = nullptr) {
        // The response goes out through made before it is stored, so a test can later ask whether
        // the cache hands back this very object. The result is true when the reply was unchanged
        // and the row left alone, false when it was written.
        auto response = parsed(request, payload);
        if (made) *made = response;
        return cache_->setCacheEntry(request, response, payload.data(), payload.size(), transport_);
    }
    // The row of a key as "response|readTimeStamp|updateTimeStamp|version|source", or "" when none.
    std::string row(const std::string& key) {
        // The key is bound to the placeholder, so quotes in it do no harm. Columns come back
        // joined by bars, which stays readable as long as the payloads looked at this way contain
        // none.
        auto rows = storeRows(database_,
                              "SELECT response, readTimeStamp, updateTimeStamp, version, source FROM cache "
                              "WHERE request = ?",
                              {key});
        return rows.empty() ? std::string() : rows.front();
    }
    std::string at(long long seconds) { return std::to_string(seconds); }

    testing_support::TempDir dir_;
    txn_store_test::StoreVirtualClock clock_;
    StoreTestTransport transport_;
    SqliteDatabase::Ptr database_;
    std::shared_ptr<Cache> cache_;
};

// The clock's starting time in whole seconds, the form in which the rows hold their times.
constexpr long long kStart = static_cast<long long>(txn_store_test::kStoreTestStart);

TEST_F(ResponseCacheTest, MemoryCachableReplyIsServedFromMemoryWithoutTouchingTheTable) {
    auto request = StoreTestRequest::create(6, "6|ABC|");
    std::shared_ptr<Response> stored;
    EXPECT_FALSE(store(request, "quote", &stored));
    // Version 0 is what a request gives when its options set none; the next test sets 7 and finds
    // it in the same column.
    EXPECT_EQ(row("6|6|ABC|"), "quote|" + at(kStart) + "|" + at(kStart) + "|0|Fake");

    // A read from the table would move the row's read time to kStart + 100, so the unchanged row
    // at the end shows that both reads stayed in memory.
    platform::Clock::advance(100);
    // Another request object with the same identity finds the same response object.
    auto again = StoreTestRequest::create(6, "6|ABC|");
    EXPECT_EQ(cache_->getCacheEntry(again, transport_), stored);
    EXPECT_EQ(cache_->getCacheEntry(request, transport_), stored);
    EXPECT_EQ(row("6|6|ABC|"), "quote|" + at(kStart) + "|" + at(kStart) + "|0|Fake") << "no statement on the table";
}

TEST_F(ResponseCacheTest, ReplyThatIsNotMemoryCachableIsParsedFromTheTableOnEveryRead) {
    StoreTestRequest::Options options;
    options.memoryCachable = false;
    options.appVersion = 7;
    auto request = StoreTestRequest::create(6, "6|ABC|", options);
    std::shared_ptr<Response> stored;
    EXPECT_FALSE(store(request, "quote", &stored));

    platform::Clock::advance(100);
    auto first = cache_->getCacheEntry(request, transport_);
    ASSERT_TRUE(first);
    EXPECT_NE(first, stored);
    EXPECT_EQ(storeResponseText(first), "quote");
    // The read does two things in order: it fills the response with the time of the previous read,
    // then stamps the row with the present one. The object therefore says kStart while the row
    // already says kStart + 100.
    EXPECT_EQ(first->getReadTime(), kStart) << "the row's read time, before this read";
    EXPECT_EQ(first->getUpdateTime(), kStart);
    EXPECT_EQ(row("6|6|ABC|"), "quote|" + at(kStart + 100) + "|" + at(kStart) + "|7|Fake");

    platform::Clock::advance(50);
    auto second = cache_->getCacheEntry(request, transport_);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // The read time has moved by 100 and then 50 seconds; the update time stays, because reading
    // is not receiving.
    EXPECT_EQ(row("6|6|ABC|"), "quote|" + at(kStart + 150) + "|" + at(kStart) + "|7|Fake");
}

TEST_F(ResponseCacheTest, AnUnchangedReplyIsReportedAndNotWrittenAChangedOneReplacesTheRow) {
    auto request = StoreTestRequest::create(6, "6|ABC|");
    EXPECT_FALSE(store(request, "quote"));

    platform::Clock::advance(30);
    std::shared_ptr<Response> same;
    // The response carries kStart + 30, yet the row keeps kStart. After an unchanged reply the
    // object in memory is thus newer than its row.
    EXPECT_TRUE(store(request, "quote", &same));
    EXPECT_EQ(row("6|6|ABC|"), "quote|" + at(kStart) + "|" + at(kStart) + "|0|Fake") << "the row stays";
    EXPECT_EQ(cache_->getCacheEntry(request, transport_), same) << "the new response takes the old one's place";

    std::shared_ptr<Response> changed;
    // The clock has not moved since the last store, so both times of the replaced row become
    // kStart + 30.
    EXPECT_FALSE(store(request, "quote2", &changed));
    EXPECT_EQ(row("6|6|ABC|"), "quote2|" + at(kStart + 30) + "|" + at(kStart + 30) + "|0|Fake");
    EXPECT_EQ(cache_->getCacheEntry(request, transport_), changed);
}

TEST_F(ResponseCacheTest, StoredRepliesSurviveARestartAndKeepTheirTimes) {
    auto request = StoreTestRequest::create(6, "6|ABC|");
    store(request, "quote");
    // Empties the memory map, so the read below can only be answered from the file.
    open();

    platform::Clock::advance(60);
    auto read = cache_->getCacheEntry(StoreTestRequest::create(6, "6|ABC|"), transport_);
    ASSERT_TRUE(read);
    EXPECT_EQ(storeResponseText(read), "quote");
    // The time comes from the row and not from the moment of reading; otherwise every restart
    // would make old replies look fresh.
    EXPECT_EQ(read->getUpdateTime(), kStart);
    EXPECT_TRUE(read->isStale()) << "received 60 s ago with a refresh time of 59 s";
    EXPECT_FALSE(cache_->getCacheEntry(StoreTestRequest::create(6, "6|XYZ|"), transport_));
}

TEST_F(ResponseCacheTest, HasCacheAsksTheTableAfterTheMemoryMapIsCleared) {
    auto request = StoreTestRequest::create(6, "6|ABC|");
    std::shared_ptr<Response> stored;
    store(request, "quote", &stored);
    cache_->clearMemoryCache();

    // The map is empty here, so true can only come from the row. The second question shows that
    // the table is asked for this key and not just for having rows.
    EXPECT_TRUE(cache_->hasCache(request, transport_));
    EXPECT_FALSE(cache_->hasCache(StoreTestRequest::create(6, "6|XYZ|"), transport_));
    auto read = cache_->getCacheEntry(request, transport_);
    ASSERT_TRUE(read);
    EXPECT_NE(read, stored) << "parsed anew from the table";
    EXPECT_EQ(storeResponseText(read), "quote");
}

TEST_F(ResponseCacheTest, CleaningDeletesRowsByLastReadAndLeavesTheMemoryMap) {
    struct Case {
        int seconds;
        bool keepsRecent;
    };
    // 604800 seconds are 7 days, which lies between the two ages of 8 and 6 days, so only the
    // older row goes. Zero and a negative number delete both.
    for (const Case& c : {Case{604800, true}, Case{0, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.seconds);
        // Each case starts from nothing. The map needs its own call because cleanCache leaves it
        // alone, and the clock is set back because the case before moved it 8 days.
        cache_->cleanCache(0);
        cache_->clearMemoryCache();
        platform::Clock::set(platform::Date{txn_store_test::kStoreTestStart});
        auto old = StoreTestRequest::create(6, "6|OLD|");
        std::shared_ptr<Response> oldResponse;
        store(old, "old", &oldResponse);
        platform::Clock::advance(2 * 86400);
        store(StoreTestRequest::create(6, "6|RECENT|"), "recent");
        platform::Clock::advance(6 * 86400);  // old: read 8 days ago; recent: 6 days ago

        cache_->cleanCache(c.seconds);
        EXPECT_EQ(row("6|6|OLD|"), "");
        EXPECT_EQ(!row("6|6|RECENT|").empty(), c.keepsRecent);
        // The row is gone but the same object still comes back, so cleaning the table alone does
        // not make the cache forget a reply.
        EXPECT_EQ(cache_->getCacheEntry(old, transport_), oldResponse) << "still in memory";
    }
}

TEST_F(ResponseCacheTest, AStoredReplyThatNoLongerParsesIsDeletedOnItsFirstRead) {
    StoreTestRequest::Options options;
    options.memoryCachable = false;
    auto request = StoreTestRequest::create(6, "6|ABC|", options);
    // The response is parsed from a good payload, while other bytes are handed over for the row.
    // That is how an entry that cannot be parsed gets into the table without failing on the way
    // in.
    auto response = parsed(request, "quote");
    const std::string unparsable = "BAD payload";
    cache_->setCacheEntry(request, response, unparsable.data(), unparsable.size(), transport_);
    // Without this check the test would also pass if nothing had been written at all.
    ASSERT_NE(row("6|6|ABC|"), "");

    EXPECT_FALSE(cache_->getCacheEntry(request, transport_));
    EXPECT_EQ(row("6|6|ABC|"), "");
}

TEST_F(ResponseCacheTest, KeysAndPayloadsAreStoredAsGivenByteForByte) {
    // The length is given because the body contains a NUL as its 30th byte: built from the literal
    // alone, the string would end after 29 bytes and lose the NUL and the last bar.
    const std::string body = std::string("6|x'); DELETE FROM cache; --|\0|", 31);
    auto request = StoreTestRequest::create(6, body);
    // A second row that has to survive: if the SQL text inside the key were ever run, this one
    // would be deleted with the rest.
    store(StoreTestRequest::create(6, "6|OTHER|"), "other");
    const std::string payload = std::string("a\0b'\"", 5);
    EXPECT_FALSE(store(request, payload));
    // Reading after a reopening takes the payload from the file; from memory it would prove
    // nothing about how it was stored.
    open();

    auto read = cache_->getCacheEntry(StoreTestRequest::create(6, body), transport_);
    ASSERT_TRUE(read);
    EXPECT_EQ(storeResponseText(read), payload);
    EXPECT_TRUE(cache_->hasCache(StoreTestRequest::create(6, "6|OTHER|"), transport_));
}

TEST_F(ResponseCacheTest, TheFileIsReadableByItsOwnerOnly) {
    // Both are closed so that open() meets an existing file with wider rights, here 0644, and has
    // to narrow them.
    cache_.reset();
    database_.reset();
    std::filesystem::permissions(file(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    open();
    struct stat info {};
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The second half covers a file that does not exist yet. Rights are looked at once the
    // connection and the cache both exist, so the test does not tell which of them sets the mode.
    testing_support::TempDir fresh;
    auto database = txn_store_test::openStoreDatabase(fresh.path() / "cache.sqlite", "cacheSchema.sql");
    Cache cache(database);
    ASSERT_EQ(::stat((fresh.path() / "cache.sqlite").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Eight threads read, write, ask, clean and clear at once. Whatever the interleaving, a response
// handed out is one that was stored for its key, and at the end a response held in memory agrees
// with the row of its key.
TEST_F(ResponseCacheTest, EightThreadsKeepMemoryAndTableConsistent) {
    constexpr int kKeys = 16;
    constexpr int kThreads = 8;
    constexpr int kOperations = 1500;
    std::vector<std::shared_ptr<StoreTestRequest>> requests;
    for (int i = 0; i < kKeys; ++i) {
        StoreTestRequest::Options options;
        // Keys 0, 4, 8 and 12 are read from the table each time, the other twelve may be served
        // from memory, so both paths run against each other.
        options.memoryCachable = i % 4 != 0;
        requests.push_back(StoreTestRequest::create(6, "6|K" + std::to_string(i) + "|", options));
    }
    // Payloads look like "K3#1": the part before the # names the key, so a reply handed out for
    // the wrong key can be recognised.
    auto keyOf = [](const std::string& text) { return text.substr(0, text.find('#')); };

    std::atomic<int> wrongReads{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while threads start; the rest is
        // shared by reference and outlives them, as they are joined below.
        threads.emplace_back([&, t] {
            // A fixed seed per thread repeats its choice of operations from run to run; only the
            // interleaving varies.
            std::mt19937 random(static_cast<unsigned>(t + 1));
            for (int n = 0; n < kOperations; ++n) {
                const int k = static_cast<int>(random() % kKeys);
                const auto& request = requests[static_cast<std::size_t>(k)];
                const int op = static_cast<int>(random() % 100);
                // Out of 100 operations about 60 read, 30 write, 7 ask, 2 clear the map and 1
                // cleans the table. A read that finds nothing is not counted as wrong.
                if (op < 60) {
                    if (auto read = cache_->getCacheEntry(request, transport_)) {
                        if (keyOf(storeResponseText(read)) != "K" + std::to_string(k)) ++wrongReads;
                    }
                } else if (op < 90) {
                    // With only three payloads per key, writes of an unchanged reply occur as well
                    // as writes that replace the row.
                    const std::string payload = "K" + std::to_string(k) + "#" + std::to_string(random() % 3);
                    auto response = request->createResponse();
                    transport_.initResponseWithPayload(response, payload.data(), payload.size());
                    cache_->setCacheEntry(request, response, payload.data(), payload.size(), transport_);
                } else if (op < 97) {
                    cache_->hasCache(request, transport_);
                } else if (op < 99) {
                    cache_->clearMemoryCache();
                } else {
                    // The virtual clock stands still during the run, so no row is an hour old: the
                    // deletion runs beside the other statements without removing fresh rows.
                    cache_->cleanCache(3600);
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrongReads.load(), 0);

    for (int k = 0; k < kKeys; ++k) {
        const auto& request = requests[static_cast<std::size_t>(k)];
        const std::string stored = row("6|6|K" + std::to_string(k) + "|");
        if (stored.empty()) continue;
        // For a key kept in memory this may return the held object, and a map that had drifted
        // from the table would show here. No thread is left to change either side between the two
        // reads.
        auto read = cache_->getCacheEntry(request, transport_);
        ASSERT_TRUE(read) << k;
        EXPECT_EQ(storeResponseText(read), stored.substr(0, stored.find('|'))) << k;
    }
}

}  // namespace

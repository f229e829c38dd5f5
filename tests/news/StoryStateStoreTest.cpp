/*
 * Tests the read, bookmarked and downloaded flags of stories as kept in the news database. Each
 * flag is set through the state store and read back by suid, first for plain values and then
 * across the passing of time, a shut-down and a reopening. Time is moved with the test clock
 * instead of waiting. The tests show that a missing record, an empty one and a closed database all
 * read as false.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "src/news/Model/Store/F2NewsStoryStateStore.h"
#include "tests/news/NewsTestSupport.h"

namespace {

// Adds nothing to the scenario; the name only groups the tests.
class StoryStateStoreTest : public news_test::NewsGatewayScenario {};

TEST_F(StoryStateStoreTest, FlagsReadBackAsStoredAndMissingRecordsReadFalse) {
    auto store = F2NewsStoryStateStore::create(newsDatabase_);
    EXPECT_FALSE(store->isRead("S1"));
    EXPECT_FALSE(store->isBookmarked("S1"));
    EXPECT_FALSE(store->bookmarkedFlagExistsForSuid("S1"));
    EXPECT_FALSE(store->isDownloaded("S1"));

    store->setRead("S1");
    // Setting the flag twice is harmless, and S2 shows that each suid has a record of its own.
    store->setRead("S1");
    EXPECT_TRUE(store->isRead("S1"));
    EXPECT_FALSE(store->isRead("S2"));

    // A stored false and no record both read as not bookmarked; only bookmarkedFlagExistsForSuid
    // tells them apart. Removing the record returns the story to the second state.
    store->setBookmarked(false, "S1");
    EXPECT_FALSE(store->isBookmarked("S1"));
    EXPECT_TRUE(store->bookmarkedFlagExistsForSuid("S1"));
    store->setBookmarked(true, "S1");
    EXPECT_TRUE(store->isBookmarked("S1"));
    store->removeBookmarkedFlagRecordForSuid("S1");
    EXPECT_FALSE(store->isBookmarked("S1"));
    EXPECT_FALSE(store->bookmarkedFlagExistsForSuid("S1"));

    store->setDownloaded(true, "S1");
    EXPECT_TRUE(store->isDownloaded("S1"));
    store->setDownloaded(false, "S1");
    EXPECT_FALSE(store->isDownloaded("S1"));

    // A record without bytes reads false.
    newsDatabase_->storeData(platform::Data{}, "S3", F2NewsStoryStateStore::bookmarkedBucketName());
    EXPECT_FALSE(store->isBookmarked("S3"));
    EXPECT_TRUE(store->bookmarkedFlagExistsForSuid("S3"));
}

TEST_F(StoryStateStoreTest, DownloadedFlagLapsesWithTheOfflineCopyWhileReadAndBookmarkStay) {
    auto store = F2NewsStoryStateStore::create(newsDatabase_);
    store->setRead("S1");
    store->setBookmarked(true, "S1");
    store->setDownloaded(true, "S1");
    // One second before the limit the flag still holds. The further 2 seconds below take it to one
    // second past the limit, so both sides are checked.
    platform::Clock::advance(F2NewsStoryStateStore::kDownloadedFlagExpirySeconds - 1);
    EXPECT_TRUE(store->isDownloaded("S1"));
    platform::Clock::advance(2);
    EXPECT_FALSE(store->isDownloaded("S1"));
    EXPECT_TRUE(store->isRead("S1"));
    EXPECT_TRUE(store->isBookmarked("S1"));

    // After shut-down writes are dropped and reads give false.
    newsDatabase_->shutdown();
    store->setRead("S9");
    EXPECT_FALSE(store->isRead("S9"));
    // S1 is still stored as read, but a closed database answers false for it as well.
    EXPECT_FALSE(store->isRead("S1"));

    // The next launch opens the file again and finds the records.
    auto reopened = F2KeyValueDatabase::create(kOwner, owner_, F2KeyValueDatabaseContextNews);
    ASSERT_NE(reopened, newsDatabase_);
    auto again = F2NewsStoryStateStore::create(reopened);
    EXPECT_TRUE(again->isRead("S1"));
    EXPECT_TRUE(again->isBookmarked("S1"));
    EXPECT_FALSE(again->isRead("S9"));
}

}  // namespace

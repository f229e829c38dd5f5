#include "src/news/Model/Store/F2NewsStoryStateStore.h"

#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"

std::shared_ptr<F2NewsStoryStateStore> F2NewsStoryStateStore::create(std::shared_ptr<F2KeyValueDatabase> keyValueDatabase) {
    return std::make_shared<F2NewsStoryStateStore>(std::move(keyValueDatabase));
}

F2NewsStoryStateStore::F2NewsStoryStateStore(std::shared_ptr<F2KeyValueDatabase> keyValueDatabase)
    : keyValueDatabase_(std::move(keyValueDatabase)) {}

bool F2NewsStoryStateStore::flag(const std::string& suid, const std::string& bucket) const {
    auto data = keyValueDatabase_->dataForKey(suid, bucket);
    return data && !data->empty() && (*data)[0] != 0;
}

void F2NewsStoryStateStore::setRead(const std::string& suid) {
    keyValueDatabase_->storeData(platform::Data{1}, suid, readBucketName(), F2KeyValueDatabase::kNeverExpires);
}

bool F2NewsStoryStateStore::isRead(const std::string& suid) const {
    return keyValueDatabase_->dataForKey(suid, readBucketName()).has_value();
}

void F2NewsStoryStateStore::setBookmarked(bool bookmarked, const std::string& suid) {
    keyValueDatabase_->storeData(platform::Data{static_cast<std::uint8_t>(bookmarked ? 1 : 0)}, suid,
                                 bookmarkedBucketName(), F2KeyValueDatabase::kNeverExpires);
}

bool F2NewsStoryStateStore::isBookmarked(const std::string& suid) const { return flag(suid, bookmarkedBucketName()); }

bool F2NewsStoryStateStore::bookmarkedFlagExistsForSuid(const std::string& suid) const {
    return keyValueDatabase_->dataForKey(suid, bookmarkedBucketName()).has_value();
}

void F2NewsStoryStateStore::removeBookmarkedFlagRecordForSuid(const std::string& suid) {
    keyValueDatabase_->deleteDatabaseRecordForKey(suid, bookmarkedBucketName());
}

void F2NewsStoryStateStore::setDownloaded(bool downloaded, const std::string& suid) {
    keyValueDatabase_->storeData(platform::Data{static_cast<std::uint8_t>(downloaded ? 1 : 0)}, suid,
                                 downloadedBucketName(), kDownloadedFlagExpirySeconds);
}

bool F2NewsStoryStateStore::isDownloaded(const std::string& suid) const { return flag(suid, downloadedBucketName()); }

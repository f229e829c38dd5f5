#pragma once

#include <memory>
#include <string>

class F2KeyValueDatabase;

// The device's per-story flags in the news key-value database, one bucket per flag, keyed by suid:
// read (a record means read; there is no unread), bookmarked (no record: the server's value stands;
// else the byte 1 or 0) and downloaded (the byte; it lapses with the story's offline copy, 7 days
// after it was set). A flag is the first byte of its value; a missing or empty value reads false.
// No lock of its own: the database serialises every call, so any thread may call.
class F2NewsStoryStateStore {
public:
    // The downloaded flag lives as long as the offline copy of the story it speaks of.
    static constexpr double kDownloadedFlagExpirySeconds = 604800;

    static std::shared_ptr<F2NewsStoryStateStore> create(std::shared_ptr<F2KeyValueDatabase> keyValueDatabase);
    explicit F2NewsStoryStateStore(std::shared_ptr<F2KeyValueDatabase> keyValueDatabase);

    void setRead(const std::string& suid);
    bool isRead(const std::string& suid) const;

    void setBookmarked(bool bookmarked, const std::string& suid);
    bool isBookmarked(const std::string& suid) const;
    bool bookmarkedFlagExistsForSuid(const std::string& suid) const;
    void removeBookmarkedFlagRecordForSuid(const std::string& suid);

    void setDownloaded(bool downloaded, const std::string& suid);
    bool isDownloaded(const std::string& suid) const;

    static std::string readBucketName() { return "F2NewsStoryStateStore-read"; }
    static std::string bookmarkedBucketName() { return "F2NewsStoryStateStore-bookmarked"; }
    static std::string downloadedBucketName() { return "F2NewsStoryStateStore-downloaded"; }

    const std::shared_ptr<F2KeyValueDatabase>& keyValueDatabase() const { return keyValueDatabase_; }

private:
    bool flag(const std::string& suid, const std::string& bucket) const;

    const std::shared_ptr<F2KeyValueDatabase> keyValueDatabase_;
};

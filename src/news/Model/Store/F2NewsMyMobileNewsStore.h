#pragma once

#include <memory>

#include "src/news/Model/Store/F2NewsMyMobileNewsStoreProtocol.h"

class F2KeyValueDatabase;

// The user's own news page, kept as one value of the news key-value database (bucket
// "MyMobileNewsRecordsBucket", key "MyMobileNewsRecordsKey", never expiring): an XML property
// list whose "root" is the array of the records' dictionaries, in the user's order, no two with
// the same headline list id.
//
// Records are read one by one: one that cannot be read is skipped (and logged), so a single bad
// entry does not cost the user the page; a stored value that is no array at all reads as an
// empty page, still initialised. Before the first write over a value that held something
// unreadable, its bytes are kept under "MyMobileNewsRecordsBackupKey" in the same bucket.
// Every change reads the whole page and writes it back; callers are on the main thread.
class F2NewsMyMobileNewsStore : public F2NewsMyMobileNewsStoreProtocol {
public:
    static constexpr const char* kBackupKey = "MyMobileNewsRecordsBackupKey";

    static std::shared_ptr<F2NewsMyMobileNewsStore> create(std::shared_ptr<F2KeyValueDatabase> database);
    explicit F2NewsMyMobileNewsStore(std::shared_ptr<F2KeyValueDatabase> database);

    static const char* myMobileNewsRecordsBucket() { return "MyMobileNewsRecordsBucket"; }
    static const char* myMobileNewsRecordsKey() { return "MyMobileNewsRecordsKey"; }

    // An equal record already stored: nothing changes.
    bool addMyMobileNewsRecord(const std::shared_ptr<F2NewsMyMobileNewsStoreRecord>& record) override;
    // Every equal record goes; none stored: nothing changes.
    bool removeMyMobileNewsRecord(const F2NewsMyMobileNewsStoreRecord& record) override;
    // `to` counts after the removal; an index out of range changes nothing (logged).
    bool moveMyMobileNewsRecordAtIndex(std::size_t from, std::size_t to) override;
    void wipeAllRecords() override;
    std::optional<Records> records() const override;
    bool isUninitialised() const override;

    void saveRecords(const Records& records);

private:
    std::shared_ptr<F2KeyValueDatabase> m_keyValueDatabase;
};

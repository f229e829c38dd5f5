#include "src/news/Model/Store/F2NewsMyMobileNewsStore.h"

#include <algorithm>

#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/foundation/kxlib/F2Utils.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreRecord.h"

namespace {

struct StoredPage {
    std::optional<F2NewsMyMobileNewsStoreProtocol::Records> records;
    bool hadUnreadable = false;
    std::optional<platform::Data> raw;
};

StoredPage readPage(const F2KeyValueDatabase& database) {
    StoredPage page;
    page.raw = database.dataForKey(F2NewsMyMobileNewsStore::myMobileNewsRecordsKey(),
                                   F2NewsMyMobileNewsStore::myMobileNewsRecordsBucket());
    if (!page.raw) return page;
    page.records.emplace();
    const auto value = F2Utils::objectFromEncodedData(page.raw);
    const auto* array = value ? value->arrayPtr() : nullptr;
    if (!array) {
        KXLOG_ERROR(KXConsoleCategory::NEWS, "De Ruzaru Ruzi store: the stored page could not be read");
        page.hadUnreadable = true;
        return page;
    }
    for (const auto& element : *array) {
        if (auto record = F2NewsMyMobileNewsStoreRecord::fromArchive(element)) {
            page.records->push_back(std::move(record));
        } else {
            KXLOG_WARN(KXConsoleCategory::NEWS, "De Ruzaru Ruzi store: skipped a record that could not be read");
            page.hadUnreadable = true;
        }
    }
    return page;
}

bool holds(const F2NewsMyMobileNewsStoreProtocol::Records& records, const F2NewsMyMobileNewsStoreRecord& record) {
    return std::any_of(records.begin(), records.end(), [&](const auto& stored) { return record.isEqualToRecord(stored.get()); });
}

}  // namespace

std::shared_ptr<F2NewsMyMobileNewsStore> F2NewsMyMobileNewsStore::create(std::shared_ptr<F2KeyValueDatabase> database) {
    return std::make_shared<F2NewsMyMobileNewsStore>(std::move(database));
}

F2NewsMyMobileNewsStore::F2NewsMyMobileNewsStore(std::shared_ptr<F2KeyValueDatabase> database)
    : m_keyValueDatabase(std::move(database)) {}

std::optional<F2NewsMyMobileNewsStoreProtocol::Records> F2NewsMyMobileNewsStore::records() const {
    if (!m_keyValueDatabase) return std::nullopt;
    return readPage(*m_keyValueDatabase).records;
}

bool F2NewsMyMobileNewsStore::isUninitialised() const { return !records().has_value(); }

void F2NewsMyMobileNewsStore::saveRecords(const Records& records) {
    if (!m_keyValueDatabase) return;
    const StoredPage before = readPage(*m_keyValueDatabase);
    if (before.hadUnreadable && before.raw &&
        !m_keyValueDatabase->dataForKey(kBackupKey, myMobileNewsRecordsBucket())) {
        m_keyValueDatabase->storeData(before.raw, kBackupKey, myMobileNewsRecordsBucket(), F2KeyValueDatabase::kNeverExpires);
        KXLOG_WARN(KXConsoleCategory::NEWS, "De Ruzaru Ruzi store: kept the unreadable page under %s", kBackupKey);
    }
    platform::Value::Array stored;
    for (const auto& record : records)
        if (record) stored.push_back(record->archive());
    m_keyValueDatabase->storeData(F2Utils::encodedDataFromObject(platform::Value(std::move(stored))), myMobileNewsRecordsKey(),
                                  myMobileNewsRecordsBucket(), F2KeyValueDatabase::kNeverExpires);
}

bool F2NewsMyMobileNewsStore::addMyMobileNewsRecord(const std::shared_ptr<F2NewsMyMobileNewsStoreRecord>& record) {
    if (!record) return false;
    Records page = records().value_or(Records{});
    if (holds(page, *record)) return false;
    page.push_back(record);
    saveRecords(page);
    return true;
}

bool F2NewsMyMobileNewsStore::removeMyMobileNewsRecord(const F2NewsMyMobileNewsStoreRecord& record) {
    auto page = records();
    if (!page || !holds(*page, record)) return false;
    std::erase_if(*page, [&](const auto& stored) { return record.isEqualToRecord(stored.get()); });
    saveRecords(*page);
    return true;
}

bool F2NewsMyMobileNewsStore::moveMyMobileNewsRecordAtIndex(std::size_t from, std::size_t to) {
    auto page = records();
    if (!page || from >= page->size() || to >= page->size()) {
        KXLOG_WARN(KXConsoleCategory::NEWS, "De Ruzaru Ruzi store: no move from %d to %d in a page of %d records", static_cast<int>(from), static_cast<int>(to),
                   static_cast<int>(page ? page->size() : 0));
        return false;
    }
    auto moving = (*page)[from];
    page->erase(page->begin() + static_cast<std::ptrdiff_t>(from));
    page->insert(page->begin() + static_cast<std::ptrdiff_t>(to), std::move(moving));
    saveRecords(*page);
    return true;
}

void F2NewsMyMobileNewsStore::wipeAllRecords() {
    if (m_keyValueDatabase) m_keyValueDatabase->deleteDatabaseRecordForKey(myMobileNewsRecordsKey(), myMobileNewsRecordsBucket());
}

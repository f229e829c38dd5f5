/*
 * Fills a news store once from the older store's favourites and prunes retired records from it.
 * `migrate` turns each favourite category into a record, falls back to the default records given
 * to the constructor when that yields none, and adds the result to the store.
 * `removeOutdatedEntries` deletes stored records equal to one of the outdated records given to the
 * constructor. The static builders produce such lists, but an instance works only with the ones it
 * was handed.
 */
#include "src/news/Model/Migration/F2NewsMyMobileNewsMigrator.h"

#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Migration/F2NewsOldCoreDataModel.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreProtocol.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreRecord.h"

std::shared_ptr<F2NewsMyMobileNewsMigrator> F2NewsMyMobileNewsMigrator::migratorWithMyMobileNewsStore(
    std::shared_ptr<F2NewsMyMobileNewsStoreProtocol> store, std::shared_ptr<F2NewsOldCoreDataModel> oldModel,
    Records defaultRecords, Records outdatedRecords) {
    return std::make_shared<F2NewsMyMobileNewsMigrator>(std::move(store), std::move(oldModel), std::move(defaultRecords),
                                                        std::move(outdatedRecords));
}

// Either pointer may be null: without a store both operations do nothing, and without the old
// model `migrate` goes straight to the default records.
F2NewsMyMobileNewsMigrator::F2NewsMyMobileNewsMigrator(std::shared_ptr<F2NewsMyMobileNewsStoreProtocol> store,
                                                       std::shared_ptr<F2NewsOldCoreDataModel> oldModel,
                                                       Records defaultRecords, Records outdatedRecords)
    : m_myMobileNewsStore(std::move(store)),
      m_coreDataModelFacade(std::move(oldModel)),
      m_defaultRecords(std::move(defaultRecords)),
      m_outdatedRecords(std::move(outdatedRecords)) {}

std::shared_ptr<F2NewsMyMobileNewsStoreRecord> F2NewsMyMobileNewsMigrator::myMobileNewsRecordFromHeadlineListId(
    std::shared_ptr<F2NewsHeadlineListId> headlineListId, std::optional<std::string> title,
    std::optional<std::string> parentTitle) {
    return F2NewsMyMobileNewsStoreRecord::create(std::move(headlineListId), std::move(title), std::move(parentTitle));
}

F2NewsMyMobileNewsMigrator::Records F2NewsMyMobileNewsMigrator::myMobileNewsRecordsFromHeadListIds(
    const std::vector<std::shared_ptr<F2NewsHeadlineListId>>& ids) {
    Records records;
    // One record per id, in the order given and with duplicates kept; title and parent title stay
    // none.
    for (const auto& id : ids) records.push_back(myMobileNewsRecordFromHeadlineListId(id, std::nullopt, std::nullopt));
    return records;
}

F2NewsMyMobileNewsMigrator::Records F2NewsMyMobileNewsMigrator::defaultMyMobileNewsRecords() {
    auto section = [](const char* ticl, const char* contentType, const char* title) {
        return myMobileNewsRecordFromHeadlineListId(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters(ticl, contentType),
                                                    title, "Worldwide");
    };
    // When this list is passed as the defaults, its order is the order in which `migrate` adds the
    // sections to the store.
    return {section("TOP::MNEMONIC::TOPW", "BUSINESS", "Business"), section("TOP::MNEMONIC::TOPW2", "WORLDWIDE", "General"),
            section("TOP::MNEMONIC::TOPW3", "OPINION", "Opinion")};
}

F2NewsMyMobileNewsMigrator::Records F2NewsMyMobileNewsMigrator::outdatedMyMobileNewsRecords() {
    return myMobileNewsRecordsFromHeadListIds(
        {F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("TOP::MNEMONIC::LYRE", "ALL")});
}

void F2NewsMyMobileNewsMigrator::migrate() {
    // A store that no longer reports itself uninitialised is left alone, so a repeated call does
    // not append the same records again.
    if (!m_myMobileNewsStore || !m_myMobileNewsStore->isUninitialised()) return;
    KXLOG_INFO(KXConsoleCategory::NEWS, "Migrating news started");
    Records records;
    if (m_coreDataModelFacade) {
        // A failed fetch counts as an empty list and so also ends in the default records.
        const auto favorites = m_coreDataModelFacade->findFavorites().value_or(F2NewsOldCoreDataModel::Favorites{});
        for (const auto& favorite : favorites) {
            F2NewsOldCoreDataFavourite* category = favorite ? favorite->asFavourite() : nullptr;
            if (!category) continue;  // a favourite page
            // A category without a symbol or content type is not dropped: the missing part becomes
            // an empty string, both in the lookup and in the list id.
            const std::string symbol = category->symbol().value_or("");
            const std::string contentType = category->contentType().value_or("");
            // The lookup only fills gaps. A favourite with a name but no parent name keeps its
            // name and takes just the parent name; what neither side has stays none in the record.
            if (auto found = m_coreDataModelFacade->findNewsFavoriteCategoryForSymbol(symbol, contentType)) {
                if (!category->name()) category->setName(found->name());
                if (!category->parentName()) category->setParentName(found->parentName());
            }
            records.push_back(myMobileNewsRecordFromHeadlineListId(
                F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters(symbol, contentType), category->name(),
                category->parentName()));
        }
    }
    KXLOG_INFO(KXConsoleCategory::NEWS, "Found a total of [%d] old mobile news records", static_cast<int>(records.size()));
    // All or nothing: one migrated category is enough to keep the defaults out, while three
    // favourites that are all pages give no record and bring them in.
    if (records.empty()) {
        KXLOG_INFO(KXConsoleCategory::NEWS, "No Old records found, will add default set of De Ruzaru Ruzi");
        records = m_defaultRecords;
    }
    // The older store is left as it was: a login as another user wipes it with the rest of the
    // previous user's data.
    for (const auto& record : records) m_myMobileNewsStore->addMyMobileNewsRecord(record);
    // The count is read back from the store rather than taken from `records`, so the log shows
    // what the store reports after the additions.
    KXLOG_INFO(KXConsoleCategory::NEWS, "Migration completed! MyMobileNewsStore now has [%d] records",
               static_cast<int>(m_myMobileNewsStore->records().value_or(Records{}).size()));
}

void F2NewsMyMobileNewsMigrator::removeOutdatedEntries() {
    if (!m_myMobileNewsStore) return;
    // A copy of the list, so that removing records from the store inside the loop cannot disturb
    // the iteration.
    const auto stored = m_myMobileNewsStore->records().value_or(Records{});
    for (const auto& record : stored) {
        for (const auto& outdated : m_outdatedRecords) {
            if (outdated && record && record->isEqualToRecord(outdated.get())) {
                m_myMobileNewsStore->removeMyMobileNewsRecord(*record);
                // A record that equals several outdated ones is removed once; without the break
                // its removal would be requested again for the next match.
                break;
            }
        }
    }
}

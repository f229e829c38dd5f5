#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class F2NewsHeadlineListId;
class F2NewsMyMobileNewsStoreProtocol;
class F2NewsMyMobileNewsStoreRecord;
class F2NewsOldCoreDataModel;

// Fills the De Ruzaru Ruzi page once, from the older store's favourite categories or, without
// any, with three default sections; at every start it removes the records of lists the service
// no longer offers. It neither notifies nor touches the auto-download selection.
class F2NewsMyMobileNewsMigrator {
public:
    using Records = std::vector<std::shared_ptr<F2NewsMyMobileNewsStoreRecord>>;

    static std::shared_ptr<F2NewsMyMobileNewsMigrator> migratorWithMyMobileNewsStore(
        std::shared_ptr<F2NewsMyMobileNewsStoreProtocol> store, std::shared_ptr<F2NewsOldCoreDataModel> oldModel,
        Records defaultRecords, Records outdatedRecords);
    F2NewsMyMobileNewsMigrator(std::shared_ptr<F2NewsMyMobileNewsStoreProtocol> store,
                               std::shared_ptr<F2NewsOldCoreDataModel> oldModel, Records defaultRecords,
                               Records outdatedRecords);

    // Business and General of the worldwide top news, and the worldwide opinion page, under
    // "Worldwide".
    static Records defaultMyMobileNewsRecords();
    // The retired "TOP::MNEMONIC::LYRE" section (content type "ALL").
    static Records outdatedMyMobileNewsRecords();
    static std::shared_ptr<F2NewsMyMobileNewsStoreRecord> myMobileNewsRecordFromHeadlineListId(
        std::shared_ptr<F2NewsHeadlineListId> headlineListId, std::optional<std::string> title,
        std::optional<std::string> parentTitle);
    static Records myMobileNewsRecordsFromHeadListIds(const std::vector<std::shared_ptr<F2NewsHeadlineListId>>& ids);

    // Only while the store was never filled.
    void migrate();
    void removeOutdatedEntries();

private:
    std::shared_ptr<F2NewsMyMobileNewsStoreProtocol> m_myMobileNewsStore;
    std::shared_ptr<F2NewsOldCoreDataModel> m_coreDataModelFacade;
    Records m_defaultRecords;
    Records m_outdatedRecords;
};

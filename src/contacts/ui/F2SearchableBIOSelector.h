#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/people/API/F2PeopleDataServiceDelegate.h"
#include "src/people/API/F2PeopleSearchQuery.h"
#include "src/contacts/ui/F2SearchableContactSelector.h"

class F2PeopleDataService;
class KXAMessagePerson;

// The people profiles ("BIO" for the service's own staff, "People" for everyone else), searched by
// name through the people data service in pages of 10 that append. A page is applied only when it
// answers the latest query and offset, and never after the text was cleared. Main thread.
class F2SearchableBIOSelector : public F2SearchableContactSelector, public F2PeopleDataServiceDelegate {
public:
    using SelectionCallback = std::function<void(const std::shared_ptr<MSG::cPersonage>& personage)>;

    // The service from the contacts hooks (none without the people feature: no results).
    static std::shared_ptr<F2SearchableBIOSelector> initWithSelectionCallback(SelectionCallback callback,
                                                                              const std::shared_ptr<F2UserContext>& userContext);
    F2SearchableBIOSelector(SelectionCallback callback, const std::shared_ptr<F2UserContext>& userContext);

    void setDataService(std::shared_ptr<F2PeopleDataService> service);
    void search(const std::string& text) override;
    void search(const std::string& text, int offset);
    void fetchNextPageOfResults() override;
    void didFindPeople(const std::vector<std::shared_ptr<KXAMessagePerson>>& people, int total, const F2PeopleSearchQuery& query,
                       int offset) override;
    void failedToFindPeople(const F2PeopleSearchQuery& query, int offset, const platform::Error& error) override;
    std::size_t resultCount() const override { return m_lookupResults.size(); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelectIndex(std::size_t index) override;
    std::optional<UuidList> deDup(platform::ui::TableView& table, const UuidList& claimed) override;
    std::optional<std::string> displayName() const override;
    void startMonitoring() override { refreshUserPresence(); }
    void refreshUserPresence();
    void setSelectedContact(const std::shared_ptr<const MSG::cContact>& contact) override;
    void setSelectedPersonage(const std::shared_ptr<const MSG::cPersonage>& personage) override;

    const std::vector<std::shared_ptr<KXAMessagePerson>>& lookupResults() const { return m_lookupResults; }
    std::uint32_t selectedPeopleId() const { return m_selectedPeopleId; }

private:
    std::vector<std::shared_ptr<KXAMessagePerson>> m_lookupResults;
    std::shared_ptr<F2PeopleDataService> m_dataService;
    bool m_emptySearchText = true;
    SelectionCallback m_selectionCallback;
    std::uint32_t m_selectedPeopleId = 0;
    std::string m_searchText;
    // The query and offset in flight, so that an older page is dropped.
    std::optional<F2PeopleSearchQuery> m_latestQuery;
    int m_latestOffset = 0;
};

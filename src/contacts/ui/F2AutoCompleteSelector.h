#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/contacts/ui/F2SearchableContactSelector.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCServiceDelegate.h"

class F2MobAutoCQuery;
class F2MobAutoCService;

// A people source over the autocomplete service: asks its context for the text, page by page (a
// reply replaces the list, so the next page asks again for everything held plus a page), and keeps
// the records of the latest reply in order. A reply is applied only when it answers the latest
// query (its text and size), and never after the text was cleared. Main thread.
class F2AutoCompleteSelector : public F2SearchableContactSelector, public F2MobAutoCServiceDelegate {
public:
    static constexpr std::int64_t kPhonePage = 10;
    static constexpr std::int64_t kPadPage = 20;
    // Sends one query; by default through the service over the user context's transport.
    using QuerySender = std::function<void(const std::shared_ptr<F2MobAutoCQuery>& query)>;

    F2AutoCompleteSelector(std::weak_ptr<F2UserContext> userContext, std::string context, std::vector<std::string> extraKeys);
    ~F2AutoCompleteSelector() override;

    void search(const std::string& text) override;
    virtual void search(const std::string& text, std::size_t offset);
    std::size_t resultCount() const override { return m_lookupResults.size(); }
    void fetchNextPageOfResults() override;
    void didGetAutoCompleteData(const std::vector<F2MobAutoCSection>& sections,
                                const std::shared_ptr<F2MobAutoCQuery>& query) override;
    void mobAutoCQueryFailed(const std::shared_ptr<F2MobAutoCQuery>& query, const platform::Error& error) override;

    const std::vector<platform::Value>& lookupResults() const { return m_lookupResults; }
    const std::string& searchText() const { return m_searchText; }
    void setQuerySender(QuerySender sender) { m_querySender = std::move(sender); }
    // The whole number under `key` of a record's extra data, when it is one in 0..2^32-1.
    static std::optional<std::uint32_t> extraValue(const platform::Value& record, const std::string& key);

protected:
    // Reports the search finished (the directory first renews its presence subscription).
    virtual void finishSearch() { didFinishSearching(); }
    std::vector<platform::Value> m_lookupResults;
    // The latest query sent, so that a reply to an older one is dropped.
    std::shared_ptr<F2MobAutoCQuery> m_latestQuery;

private:
    std::string m_context;
    std::vector<std::string> m_extraKeys;
    std::shared_ptr<F2MobAutoCService> m_dataService;
    QuerySender m_querySender;
    bool m_emptySearchText = true;
    std::string m_searchText;
};

// The phone directory ("FON"): people with a directory name id and, for users, a user id; rows
// with presence and the owner's photo chain; a tapped person's name id goes to the callback.
class F2SearchableFonSelector : public F2AutoCompleteSelector {
public:
    using SelectionCallback = std::function<void(std::uint32_t nameId)>;
    static std::shared_ptr<F2SearchableFonSelector> initWithSelectionCallback(SelectionCallback callback,
                                                                              std::weak_ptr<F2UserContext> userContext);
    F2SearchableFonSelector(SelectionCallback callback, std::weak_ptr<F2UserContext> userContext);

    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelectIndex(std::size_t index) override;
    std::optional<std::string> displayName() const override { return std::string("FON"); }
    void startMonitoring() override { refreshUserPresence(); }
    void refreshUserPresence();
    void gotPresence(F2PeoplePresenceService& service, const PresenceMap& presence) override;
    std::optional<UuidList> deDup(platform::ui::TableView& table, const UuidList& claimed) override;

protected:
    void finishSearch() override;

private:
    SelectionCallback m_selectionCallback;
};

// The prospects ("PROS"): sales contacts with a contact and a prospect number; no user identity,
// so no duplicates and no presence.
class F2SearchableProsSelector : public F2AutoCompleteSelector {
public:
    using SelectionCallback = std::function<void(std::uint32_t contactNum, std::uint32_t prospectNum)>;
    static std::shared_ptr<F2SearchableProsSelector> initWithSelectionCallback(SelectionCallback callback,
                                                                               std::weak_ptr<F2UserContext> userContext);
    F2SearchableProsSelector(SelectionCallback callback, std::weak_ptr<F2UserContext> userContext);

    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelectIndex(std::size_t index) override;
    std::optional<std::string> displayName() const override { return std::string("PROS"); }

private:
    SelectionCallback m_selectionCallback;
};

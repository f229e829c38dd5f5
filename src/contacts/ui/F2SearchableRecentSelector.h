#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/contacts/ui/F2SearchableContactSelector.h"

namespace Json {
class Value;
}
class KXAMessagePerson;

// The people the user recently sent mail to ("Recent"): the text is matched at the start of any
// word of a recipient's name, else of the e-mail address, ignoring case, on a background queue,
// one search at a time (texts typed meanwhile collapse into one pending text). Only the latest
// text's result is ever applied: a search that was overtaken (the text cleared and typed again
// while it ran) lands nowhere.
class F2SearchableRecentSelector : public F2SearchableContactSelector {
public:
    using SelectionCallback = std::function<void(const std::shared_ptr<KXAMessagePerson>& person)>;
    // Where the recent recipients come from (the message service's settings unless replaced).
    using RecipientsSource = std::function<std::vector<Json::Value>()>;
    static constexpr std::int32_t kRegexWorkLimit = 200;

    static std::shared_ptr<F2SearchableRecentSelector> initWithSelectionCallback(SelectionCallback callback,
                                                                                 std::weak_ptr<F2UserContext> userContext,
                                                                                 RecipientsSource source = {});
    F2SearchableRecentSelector(SelectionCallback callback, std::weak_ptr<F2UserContext> userContext,
                               RecipientsSource source);

    void search(const std::string& text) override;
    std::size_t resultCount() const override { return m_lookupResults ? m_lookupResults->size() : 0; }
    const std::vector<std::shared_ptr<KXAMessagePerson>>& results() const;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelectIndex(std::size_t index) override;
    std::optional<UuidList> deDup(platform::ui::TableView& table, const UuidList& claimed) override;
    std::optional<std::string> displayName() const override { return std::string("Recent"); }
    void setSelectedPersonage(const std::shared_ptr<const MSG::cPersonage>& personage) override;
    void refreshUserPresence();
    void gotPresence(F2PeoplePresenceService& service, const PresenceMap& presence) override;

    const std::optional<std::string>& pendingSearchText() const { return m_pendingSearchText; }
    bool searchRunning() const { return mSearching; }

    // The matching itself, callable from any thread: the recipients whose name (else e-mail) has
    // a word starting with `text`, in list order, without repeats.
    static std::vector<std::shared_ptr<KXAMessagePerson>> searchRecentRecipients(const std::vector<Json::Value>& recipients,
                                                                                 const std::string& text);

private:
    void setResults(std::uint64_t generation, std::vector<std::shared_ptr<KXAMessagePerson>> results);

    SelectionCallback m_selectionCallback;
    RecipientsSource m_source;
    std::optional<std::vector<std::shared_ptr<KXAMessagePerson>>> m_lookupResults;
    std::optional<std::string> m_pendingSearchText;
    bool m_emptySearchText = false;
    bool mSearching = false;
    std::uint64_t m_generation = 0;  // of the latest search started
    std::shared_ptr<KXAMessagePerson> m_selectedPersonage;
};

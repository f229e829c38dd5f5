#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/contacts/ui/F2SearchableContactSelector.h"
#include "src/mail/MSGManager/LookupActions.h"

class F2PersonageFilter;

// The service's users whose names match the text ("People"), from the directory's name lookup
// (at most 300), one lookup at a time; texts typed meanwhile collapse into one pending text. A
// reply counts only for its own lookup, and a lookup that does not answer within 30 s (platform
// clock) counts as failed, so later texts never wait for ever.
class F2SearchableKestrolanUserSelector : public F2SearchableContactSelector {
public:
    using SelectionCallback = std::function<void(const MSG::cPersonage& person)>;
    // Starts a name lookup; the returned handle keeps it alive (dropping it cancels it).
    using LookupStarter = std::function<std::shared_ptr<void>(const std::string& text, MSG::LookupCallback callback)>;
    static constexpr double kLookupGuardSeconds = 30;

    static std::shared_ptr<F2SearchableKestrolanUserSelector> initWithSelectionCallback(
        SelectionCallback callback, std::weak_ptr<F2UserContext> userContext, LookupStarter starter,
        std::shared_ptr<const F2PersonageFilter> filter = nullptr);
    // The directory's own lookup over a sender.
    static LookupStarter senderLookup(std::shared_ptr<Tarvo::Sender> sender);
    F2SearchableKestrolanUserSelector(SelectionCallback callback, std::weak_ptr<F2UserContext> userContext,
                                      LookupStarter starter, std::shared_ptr<const F2PersonageFilter> filter);

    void search(const std::string& text) override;
    std::size_t resultCount() const override { return m_lookupResults ? m_lookupResults->size() : 0; }
    const std::shared_ptr<MSG::PersonageList>& results() const { return m_lookupResults; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelectIndex(std::size_t index) override;
    std::optional<UuidList> deDup(platform::ui::TableView& table, const UuidList& claimed) override;
    std::optional<std::string> displayName() const override { return std::string("People"); }
    void setSelectedPersonage(const std::shared_ptr<const MSG::cPersonage>& personage) override {
        m_selectedPersonage = personage;
    }
    std::shared_ptr<MSG::PersonageList> filterResults(const std::shared_ptr<MSG::PersonageList>& list) const;

    const std::optional<std::string>& pendingSearchText() const { return m_pendingSearchText; }
    bool lookupInFlight() const { return m_lookupNameAction != nullptr; }

private:
    void onUserLookupResponse(std::uint64_t lookup, const std::shared_ptr<MSG::PersonageList>& persons);
    void setResults(std::uint64_t lookup, const std::shared_ptr<MSG::PersonageList>& persons);

    SelectionCallback m_selectionCallback;
    LookupStarter m_starter;
    std::shared_ptr<const F2PersonageFilter> m_filter;
    std::shared_ptr<MSG::PersonageList> m_lookupResults;
    std::shared_ptr<void> m_lookupNameAction;
    std::uint64_t m_lookup = 0;  // the number of the lookup in flight (0: none)
    std::uint64_t m_lookupsStarted = 0;
    std::optional<std::string> m_pendingSearchText;
    bool m_emptySearchText = false;
    std::shared_ptr<const MSG::cPersonage> m_selectedPersonage;
};

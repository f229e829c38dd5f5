#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/people/API/Core/F2PeopleCoreDelegate.h"
#include "src/people/API/F2PeoplePresenceSubscriber.h"
#include "src/contacts/ui/CompositeDataProvider.h"

namespace platform::ui {
class Image;
}
class F2FonDataProvider;
class F2PeopleCore;
class F2PeoplePresenceService;
class F2UserContext;
struct F2FonPerson;

// The composite the contact card shows: the merged rows of its children (CompositeDataProvider)
// with the card's presentation. Long sections are capped — phones at 4 and addresses at 2 rows
// behind an in-place "Show more...", news at 5 behind one that opens the person's news, contacts,
// colleagues and directs at 3, 2 and 2 behind a "SEE MORE" header button that opens the full
// list. It draws every cell: label cells, the MSG9 line, group members, headlines (filled by the
// news children) and directory people with their photos (through the people core, cached by
// photo id and by user id) and presence dots. Main thread.
class F2CompositeDataProvider : public CompositeDataProvider,
                                public F2PeopleCoreDelegate,
                                public F2PeoplePresenceSubscriber {
public:
    static constexpr const char* kShowMore = "Show more...";
    static constexpr const char* kSeeMore = "SEE MORE";
    static constexpr const char* kMSG9Prefix = "MSG 9: %@";
    static constexpr double kNewsRowHeight = 77;

    // One person of sections 8 to 11 as the record holds it; `note` only for contacts.
    struct PersonEntry {
        F2FonPerson* person = nullptr;
        const std::string* note = nullptr;
    };

    // The composite with its people core (from the hooks; none without the people feature) and
    // the user context's presence service.
    static std::shared_ptr<F2CompositeDataProvider> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    ~F2CompositeDataProvider() override;

    std::shared_ptr<platform::ui::View> createSectionHeader(const std::string& text) override;
    bool isGroup() const override;
    std::shared_ptr<platform::ui::TableView> tableView() const override;

    // Disclosure.
    const std::set<std::int32_t>& fullyDisclosedSections() const { return m_fullyDisclosedSections; }
    // -2 in an expanded section; else the row's place relative to the cap (0: the disclosure
    // place) in sections 1, 3 and 12, -1 elsewhere.
    std::int32_t positionWithinHiddenDisclosure(const platform::ui::IndexPath& indexPath) const;
    bool isLastRowInTableView(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath);
    bool isDisclosureRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath);
    void fullyDiscloseSectionForIndexPath(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath);
    // The people of sections 8 to 11 from the last directory child; empty otherwise.
    std::vector<PersonEntry> peopleArrayForSection(std::size_t section) const;
    std::string titleForSection(platform::ui::TableView& tableView, std::size_t section);
    void expandContactsSection();
    void expandColleaguesSection();
    void expandDirectsSection();

    // Photos and presence.
    std::shared_ptr<platform::ui::Image> cachedImageForPhotoId(std::uint32_t photoId) const;
    std::shared_ptr<platform::ui::Image> cachedImageForUuid(std::uint32_t uuid) const;
    const std::shared_ptr<F2PeopleCore>& peopleCore() const { return m_peopleCore; }
    void setPeopleCore(std::shared_ptr<F2PeopleCore> core);
    const PresenceMap& presenceDictionary() const { return m_presenceDictionary; }
    void didGetPhotoId(F2PeopleCore& core, std::uint32_t photoId, std::uint32_t uuid, platform::Date requestDate) override;
    void didGetImage(F2PeopleCore& core, const std::shared_ptr<platform::ui::Image>& image, std::uint32_t photoId,
                     platform::Date requestDate) override;
    void gotPresence(F2PeoplePresenceService& service, const PresenceMap& presence) override;
    void refreshUserPresence() override;

    // Table.
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    explicit F2CompositeDataProvider(const std::shared_ptr<F2UserContext>& userContext);

private:
    std::vector<std::shared_ptr<F2FonDataProvider>> fonChildren() const;
    std::size_t fullCount(platform::ui::TableView& tableView, std::size_t section);
    void pushPeople(std::size_t section, const std::string& title);
    std::shared_ptr<platform::ui::TableViewCell> personCell(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath);
    std::shared_ptr<platform::ui::TableViewCell> labelCell(platform::ui::TableView& tableView,
                                                           const platform::ui::IndexPath& indexPath, bool disclosure);
    std::shared_ptr<platform::ui::TableViewCell> newsCell(platform::ui::TableView& tableView,
                                                          const platform::ui::IndexPath& indexPath);
    double lineRule(platform::ui::TableView& tableView, const std::optional<std::string>& text) const;

    std::set<std::int32_t> m_fullyDisclosedSections;
    std::shared_ptr<F2PeopleCore> m_peopleCore;
    std::shared_ptr<F2PeoplePresenceService> m_presenceService;
    std::map<std::uint32_t, std::shared_ptr<platform::ui::Image>> m_imageForPhotoId;
    std::map<std::uint32_t, std::uint32_t> m_photoIdForUuid;
    PresenceMap m_presenceDictionary;
};

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/people/API/Core/F2PeopleCoreDelegate.h"
#include "src/people/API/F2PeopleDataServiceDelegate.h"
#include "src/contacts/ui/F2SearchableContactSelectorDelegate.h"

namespace MSG {
class cContact;
struct cPersonage;
}  // namespace MSG
namespace platform::ui {
class Image;
class View;
}  // namespace platform::ui
class F2ContactSelectionSearchController;
class F2PeopleCore;
class F2PeopleDataService;
class F2SearchableContactSelector;
class F2UserContext;

// How a screen hands one table to one of several controllers: the new one's becomeActiveFor alone
// takes it over (the old one sees the table's delegate or data source change and lets go).
class F2SelectionController {
public:
    virtual ~F2SelectionController() = default;
    virtual void becomeActiveFor(const std::shared_ptr<platform::ui::TableView>& tableView) = 0;
    virtual void resignBeingActive() = 0;
    virtual bool isActive() const = 0;
    virtual void startMonitoring() = 0;
    virtual void stopMonitoring() = 0;
    virtual void setSelectedContact(const std::shared_ptr<const MSG::cContact>& contact) = 0;
    virtual void setSelectedPersonage(const std::shared_ptr<const MSG::cPersonage>& personage) = 0;
};

// Told of result changes and of scrolling, all optional, on the main thread.
class F2ContactSelectionSearchControllerDelegate {
public:
    virtual ~F2ContactSelectionSearchControllerDelegate() = default;
    virtual void didUpdateResults(F2ContactSelectionSearchController& /*controller*/, F2SearchableContactSelector& /*selector*/) {}
    virtual void tableViewDidScroll(platform::ui::TableView& /*tableView*/) {}
    virtual void tableViewWillBeginDragging(platform::ui::TableView& /*tableView*/) {}
};

// With one, sections are capped: "SEE MORE" in the "ALL" view, a loading row on a source's own.
class F2MoreSectionDelegate {
public:
    virtual ~F2MoreSectionDelegate() = default;
    virtual void didSelectMoreSection(F2ContactSelectionSearchController& /*controller*/, std::size_t /*section*/) {}
};

// One search text over an ordered list of people sources, shown as one table: a section per
// source titled by its name (with more than one source), a person of an earlier source removed
// from every later one, "No Results" when nothing is found and nothing is still searching, a
// tapped row handed to its source. With a more-section delegate a source shows five results and
// "SEE MORE" in a list of several, or pages through a loading row when alone. Fills result
// photos through a chain of lookups (profile, name id, user id, photo id, image), cached for the
// controller's life. Main thread.
class F2ContactSelectionSearchController : public platform::ui::TableViewDataSource,
                                           public platform::ui::TableViewDelegate,
                                           public F2SearchableContactSelectorDelegate,
                                           public F2ContactCellViewPhotoPopulator,
                                           public F2SelectionController,
                                           public F2PeopleCoreDelegate,
                                           public F2PeopleDataServiceDelegate,
                                           public std::enable_shared_from_this<F2ContactSelectionSearchController> {
public:
    using Selectors = std::vector<std::shared_ptr<F2SearchableContactSelector>>;
    static constexpr std::size_t kAllSectionRows = 6;  // five results and "SEE MORE"
    static constexpr const char* kSeeMore = "SEE MORE";
    static constexpr const char* kNoResults = "No Results";

    static std::shared_ptr<F2ContactSelectionSearchController> initWithContactSelectors(
        Selectors selectors, const std::shared_ptr<F2UserContext>& userContext,
        const std::shared_ptr<platform::ui::TableView>& tableView = nullptr);
    F2ContactSelectionSearchController(Selectors selectors, const std::shared_ptr<F2UserContext>& userContext);
    ~F2ContactSelectionSearchController() override;

    // Owners.
    void setDelegate(std::weak_ptr<F2ContactSelectionSearchControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    void setMoreSectionDelegate(std::weak_ptr<F2MoreSectionDelegate> delegate) { m_moreSectionDelegate = std::move(delegate); }
    std::shared_ptr<platform::ui::TableView> tableView() const { return m_tableView.lock(); }
    const std::string& searchText() const { return m_searchText; }

    // Selection controller.
    void becomeActiveFor(const std::shared_ptr<platform::ui::TableView>& tableView) override;
    void resignBeingActive() override;
    bool isActive() const override { return !m_tableView.expired(); }
    void startMonitoring() override;
    void stopMonitoring() override;
    void setSelectedContact(const std::shared_ptr<const MSG::cContact>& contact) override;
    void setSelectedPersonage(const std::shared_ptr<const MSG::cPersonage>& personage) override;

    // Search.
    void updateSearchText(const std::string& text);
    std::size_t resultCount() const;
    bool isSearching() const;
    std::size_t totalSelectors() const { return m_contactSelectors.size(); }
    const std::shared_ptr<F2SearchableContactSelector>& contactSelectorAtIndex(std::size_t index) const {
        return m_contactSelectors.at(index);
    }
    void selectTopElementInSection(std::size_t section);
    void deDup() override;
    void contactSelectorDidUpdateResults(F2SearchableContactSelector& selector) override;
    void contactSelectorDidFinishSearching(F2SearchableContactSelector& selector) override;
    void setupTableViewForNoContacts();

    // Photos.
    void populateCellPhoto(F2ContactCellView& cell) override;
    std::shared_ptr<platform::ui::Image> cachedImageForUuid(std::uint32_t uuid) const;
    std::shared_ptr<platform::ui::Image> cachedImageForNameId(std::uint32_t nameId) const;
    std::shared_ptr<platform::ui::Image> cachedImageForPeopleId(std::uint32_t peopleId) const;
    void didGetKxdpData(const F2Person& person, const F2PeopleKxdpQuery& query) override;
    void didGetDataModelForNameId(F2PeopleCore& core, const F2FonInfo& info, const std::string& nameId,
                                  platform::Date requestDate) override;
    void didGetPhotoId(F2PeopleCore& core, std::uint32_t photoId, std::uint32_t uuid, platform::Date requestDate) override;
    void didGetImage(F2PeopleCore& core, const std::shared_ptr<platform::ui::Image>& image, std::uint32_t photoId,
                     platform::Date requestDate) override;
    void setPeopleCore(std::shared_ptr<F2PeopleCore> core);
    void setPeopleDataService(std::shared_ptr<F2PeopleDataService> service);

    // Table.
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    // Result rows are as tall as a contact cell; "SEE MORE" and loading rows keep the table's height.
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::vector<std::string> sectionIndexTitles(platform::ui::TableView& tableView) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didScroll(platform::ui::ScrollView& scrollView) override;
    void willBeginDragging(platform::ui::ScrollView& scrollView) override;
    void didEndDecelerating(platform::ui::ScrollView& scrollView) override;

protected:
    std::shared_ptr<F2ContactSelectionSearchControllerDelegate> delegate() const { return m_delegate.lock(); }

private:
    template <typename Match, typename Apply>
    void forVisibleCells(Match match, Apply apply);
    void forgetTable();
    // What the rows show, section by section: the count, whether more may be fetched, the user
    // ids in order, and the status and badge each shows. None when a section holds a result
    // without a user id (an outside address), whose row cannot be told from another's this way.
    struct ShownSection {
        std::size_t count = 0;
        bool more = false;
        std::vector<std::uint32_t> uuids;
        std::vector<std::pair<int, std::optional<std::string>>> presence;
        bool operator==(const ShownSection&) const = default;
    };
    std::optional<std::vector<ShownSection>> shownRows(platform::ui::TableView& table) const;
    void reloadTable(platform::ui::TableView& table);

    Selectors m_contactSelectors;
    std::optional<std::vector<ShownSection>> m_shownRows;
    std::weak_ptr<platform::ui::TableView> m_tableView;
    std::weak_ptr<F2ContactSelectionSearchControllerDelegate> m_delegate;
    std::weak_ptr<F2MoreSectionDelegate> m_moreSectionDelegate;
    std::string m_searchText;
    std::weak_ptr<F2UserContext> m_userContext;
    std::optional<platform::KeyValueObservation> m_watchDelegate, m_watchDataSource;
    std::shared_ptr<F2PeopleCore> m_peopleCore;
    std::shared_ptr<F2PeopleDataService> m_peopleDataService;
    // Photos are the bulk; they and the ids are asked again as rows are drawn, so all of it is
    // dropped when the system runs short of memory.
    platform::ObserverToken m_memoryWarning;
    std::map<std::uint32_t, std::shared_ptr<platform::ui::Image>> m_imageForPhotoId;
    std::map<std::uint32_t, std::uint32_t> m_uuidForNameId, m_photoIdForUuid, m_photoIdForPeopleId, m_uuidForPeopleId;
};

// The compose recipient field's search: the same, but scrolling leaves the keyboard up.
class F2ContactSelectionMessageInputSearchController : public F2ContactSelectionSearchController {
public:
    static std::shared_ptr<F2ContactSelectionMessageInputSearchController> initWithContactSelectors(
        Selectors selectors, const std::shared_ptr<F2UserContext>& userContext);
    using F2ContactSelectionSearchController::F2ContactSelectionSearchController;
    void didScroll(platform::ui::ScrollView& scrollView) override;
};

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/contacts/F2ContactHandlerCallbackBridgeDelegate.h"
#include "src/people/API/F2PeoplePresenceSubscriber.h"
#include "src/contacts/ui/ContactDataProviderDelegate.h"
#include "src/contacts/ui/F2ContactSelectionSearchController.h"
#include "src/contacts/ui/F2ContactSelectionSections.h"

namespace MSG {
class cContactHandler;
}
class CocoaTransactionCallback;
class CocoaTransactionResult;
class F2ContactHandlerCallbackBridge;
class F2SortedContactList;
class F2UserContext;

// The address book as an A-Z list on the contact selection screen's table: a section per initial,
// the side index A to Z (not in search mode), a photo, presence dot and badge or firm per entry,
// the hint to search People when the list is empty. Details and photos load lazily for the rows
// on screen, one request per photo id at a time; presence covers the visible rows; redraws are
// coalesced into one reload 0.1 s after the last event. A tapped entry goes to the callback with
// its presence status. Main thread, except details arrivals (the handler's thread).
class F2ContactSelectionListController : public platform::ui::TableViewDataSource,
                                         public platform::ui::TableViewDelegate,
                                         public F2PeoplePresenceSubscriber,
                                         public F2ContactHandlerCallbackBridgeDelegate,
                                         public F2SelectionController,
                                         public ContactDataProviderDelegate,
                                         public std::enable_shared_from_this<F2ContactSelectionListController> {
public:
    using ContactPtr = std::shared_ptr<const MSG::cContact>;
    using SelectionCallback = std::function<void(const ContactPtr& contact, int presence)>;
    // Starts one photo request; by default a people photo transaction on the server-request manager.
    using PhotoStarter = std::function<bool(std::uint32_t photoId, std::uint32_t uuid)>;
    static constexpr double kRedrawDelay = 0.1;
    static constexpr const char* kEmptyHint = "There are no contacts available. Enter\na name to search in People";

    // The address book of the user context's message manager, unless one is given.
    static std::shared_ptr<F2ContactSelectionListController> initWithContacts(
        std::shared_ptr<F2SortedContactList> contacts, SelectionCallback callback, const std::shared_ptr<F2UserContext>& userContext,
        std::shared_ptr<MSG::cContactHandler> contactHandler = nullptr);
    F2ContactSelectionListController(std::shared_ptr<F2SortedContactList> contacts, SelectionCallback callback,
                                     const std::shared_ptr<F2UserContext>& userContext,
                                     std::shared_ptr<MSG::cContactHandler> contactHandler);
    ~F2ContactSelectionListController() override;

    // Selection controller.
    void becomeActiveFor(const std::shared_ptr<platform::ui::TableView>& tableView) override;
    void resignBeingActive() override;
    bool isActive() const override { return m_tableView != nullptr; }
    void startMonitoring() override { refreshUserPresence(); }
    void stopMonitoring() override;
    void setSelectedContact(const std::shared_ptr<const MSG::cContact>& contact) override;
    void setSelectedPersonage(const std::shared_ptr<const MSG::cPersonage>& personage) override;

    bool inSearchMode() const { return m_inSearchMode; }
    void setInSearchMode(bool inSearchMode);
    void reloadContacts(std::shared_ptr<F2SortedContactList> contacts);
    const std::shared_ptr<F2SortedContactList>& contacts() const { return m_contacts; }
    const ContactPtr& selectedContact() const { return m_selectedContact; }
    const F2ContactSelectionSections& sections() const { return m_sections; }
    ContactPtr findContactAtIndexPath(const platform::ui::IndexPath& indexPath) const;
    const PresenceMap& presenceDictionary() const { return m_presenceDictionary; }
    void setPhotoStarter(PhotoStarter starter) { m_photoStarter = std::move(starter); }
    // Photo ids asked for and not yet answered.
    std::set<std::uint32_t> photosInFlight() const;

    // Events.
    void gotPresence(F2PeoplePresenceService& service, const PresenceMap& presence) override;
    bool takesContactDetails() const override { return true; }
    void bridgeContactDetailsReceived(const ContactPtr& contact) override { contactDetailsReceived(contact); }
    void contactDetailsReceived(const ContactPtr& contact);
    void photoResponse(const std::shared_ptr<CocoaTransactionResult>& result);
    void fetchPhotoForContact(const ContactPtr& contact);
    void refreshVisibleContactData();
    void refreshUserPresence() override;
    void timedRedraw();

    // A contact data provider's news: fresh data redraws the list; the list opens nothing itself.
    void dataUpdated() override { timedRedraw(); }
    void uuidChanged(MSG::UUID) override {}
    void fonidChanged(std::uint32_t) override {}
    void peopleidChanged(std::uint32_t) override {}
    void pushContactListForArray(const std::vector<F2FonContactInfo>&, const std::string&) override {}
    void launchComposeControllerWithEmailAddress(const std::string&) override {}
    void pushContactViewForPerson(const std::shared_ptr<const MSG::cPersonage>&) override {}
    void launchNewsForSUID(const std::string&, const std::shared_ptr<F2NewsHeadlineList>&, std::uint32_t) override {}
    void launchNewsForPersonId(std::uint32_t, const std::string&) override {}
    void reloadTable();
    void setupTableViewForNoContacts();

    // Table.
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::vector<std::string> sectionIndexTitles(platform::ui::TableView& tableView) override;
    std::size_t sectionForSectionIndexTitle(platform::ui::TableView& tableView, const std::string& title, std::size_t index) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    // Scrolling closes the keyboard; the rows come into view refresh once the finger is off.
    void didScroll(platform::ui::ScrollView& scrollView) override;
    void didEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
    void didEndDecelerating(platform::ui::ScrollView& scrollView) override;
    void didEndScrollingAnimation(platform::ui::ScrollView& scrollView) override;
    void didScrollToTop(platform::ui::ScrollView& scrollView) override;

private:
    void forgetTable();
    // Starts a photo request unless one for that id is out (every request takes part).
    void requestPhoto(std::uint32_t photoId, std::uint32_t uuid);

    SelectionCallback m_contactSelectionCallback;
    std::shared_ptr<F2SortedContactList> m_contacts;
    ContactPtr m_selectedContact;
    std::shared_ptr<MSG::cContactHandler> m_contactHandler;
    F2ContactSelectionSections m_sections;
    std::shared_ptr<CocoaTransactionCallback> m_photoCallback;
    std::shared_ptr<platform::ui::TableView> m_tableView;
    mutable std::mutex m_photoLookupMutex;  // guards m_photoLookupSet
    std::set<std::uint32_t> m_photoLookupSet;
    std::shared_ptr<F2ContactHandlerCallbackBridge> mContactHandlerCallbackBridge;
    bool m_inSearchMode = false;
    std::weak_ptr<F2UserContext> m_userContext;
    PresenceMap m_presenceDictionary;
    std::optional<platform::KeyValueObservation> m_watchDelegate, m_watchDataSource;
    PhotoStarter m_photoStarter;
};

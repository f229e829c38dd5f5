#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/contacts/ui/F2ContactSelectionSearchController.h"
#include "src/contacts/ui/F2ContactSelectionTarget.h"
#include "src/contacts/ui/F2PeoplePrivilegeObserver.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/F2SearchBar/F2SearchBarDelegate.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"

namespace MSG {
class cContact;
class cContactHandler;
struct cPersonage;
}  // namespace MSG
class F2ContactSelectionListController;
class F2SearchBar;
class F2SearchableContactSelector;
class F2SegmentedControl;
class F2Segue;
class F2SortedContactList;
class F2TableView;

// The screen on which a person is found: the address book as an A-Z list and, once a text is
// typed, one search over several sources, with a source selector "ALL" and one segment per source.
// Typing searches 0.5 s after the last keystroke; the switch to the results is at once. In the
// People configuration (the People app's root) the sources follow the directory privileges and a
// chosen person's card opens on the People stack; in the picker configuration the caller's
// callbacks receive the choice. Main thread.
class F2ContactSelectionViewController : public F2ViewController,
                                         public F2SearchBarDelegate,
                                         public F2MoreSectionDelegate,
                                         public F2PeoplePrivilegeObserver,
                                         public F2ContactSelectionTarget,
                                         public KXKeyboardEventCallbacks {
public:
    using ContactCallback = std::function<void(const std::shared_ptr<const MSG::cContact>& contact, int presence)>;
    using PersonCallback = std::function<void(const MSG::cPersonage& personage)>;
    using Selectors = std::vector<std::shared_ptr<F2SearchableContactSelector>>;
    static constexpr double kSearchDelay = 0.5;
    static constexpr const char* kPlaceholder = "Search People";

    static std::shared_ptr<F2ContactSelectionViewController> initWithContacts(std::shared_ptr<F2SortedContactList> contacts,
                                                                             std::shared_ptr<MSG::cContactHandler> contactHandler,
                                                                             const std::shared_ptr<F2UserContext>& userContext);
    // The People app's root screen; none without an address book.
    static std::shared_ptr<F2ContactSelectionViewController> viewControllerForSearchString(
        const std::optional<std::string>& text, int segment, const std::shared_ptr<F2UserContext>& userContext,
        std::shared_ptr<MSG::cContactHandler> contactHandler = nullptr);
    // The People app's segues.
    static std::shared_ptr<F2Segue> launchSegue();
    static std::shared_ptr<F2Segue> launchSegueForSearchString(const std::optional<std::string>& text, int segment);
    static std::shared_ptr<F2Segue> spdlSegue();

    F2ContactSelectionViewController(std::shared_ptr<F2SortedContactList> contacts,
                                     std::shared_ptr<MSG::cContactHandler> contactHandler,
                                     const std::shared_ptr<F2UserContext>& userContext);
    ~F2ContactSelectionViewController() override;

    // Configuration.
    void setupSpdlSelectionCallback(ContactCallback contactCallback, PersonCallback personCallback, Selectors selectors);
    void setPersonSelectionCallback(ContactCallback contactCallback, PersonCallback personCallback);
    const ContactCallback& contactSelectionCallback() const { return m_contactSelectionCallback; }
    const PersonCallback& personSelectionCallback() const { return m_personSelectionCallback; }
    void initializeSelectors();
    void setupSelectors(const std::vector<Selectors>& groups);
    void privilegeChanged();
    // The people feature tells every observer of all its privileges; only the People configuration
    // follows the directory and prospect ones (a picker keeps the sources its caller gave it).
    void fonPrivilegeChangedTo(bool) override {
        if (m_observesDirectoryPrivileges) privilegeChanged();
    }
    void prosPrivilegeChangedTo(bool) override {
        if (m_observesDirectoryPrivileges) privilegeChanged();
    }
    bool observesDirectoryPrivileges() const { return m_observesDirectoryPrivileges; }
    void ringFwdPrivilegeChangedTo(bool privileged) override;
    void contactsChanged(const std::vector<std::shared_ptr<const MSG::cContact>>& contacts);

    // State.
    bool hasContacts() const;
    bool inSearchMode() const;
    void setInSearchMode(bool inSearchMode);
    void setSearchString(const std::optional<std::string>& text, int segment);
    // The card opened from the list (on the pad beside it) marks its person here.
    void setSelectedContact(const std::shared_ptr<const MSG::cContact>& contact) override;
    void setSelectedPersonage(const MSG::cPersonage& personage) override;
    void setSelectedPersonageAndSegment(const MSG::cPersonage& personage, int segment) override;
    void setSelectedPersonage(const std::shared_ptr<const MSG::cPersonage>& personage);
    void setSelectedContact(const std::shared_ptr<const MSG::cContact>& contact, int segment);
    void setSelectedPersonage(const std::shared_ptr<const MSG::cPersonage>& personage, int segment);
    void contactSourceChanged();
    void updateContactSourceSelector();
    void activateSearchBarAnimated(bool animated);
    void deactivateSearchBarAnimated(bool animated);
    void selectSegment(int segment);

    const std::vector<std::shared_ptr<F2ContactSelectionSearchController>>& searchControllers() const { return m_searchControllers; }
    const Selectors& contactSelectors() const { return m_contactSelectors; }
    const std::shared_ptr<F2ContactSelectionListController>& listController() const { return m_listController; }
    std::vector<std::string> segmentTitles() const;
    int selectedSegment() const;
    std::shared_ptr<F2SearchBar> searchBar() const;
    std::shared_ptr<F2SegmentedControl> contactSourceSelector() const;
    std::shared_ptr<F2TableView> tableView() const;
    std::shared_ptr<platform::ui::View> tableViewContainer() const;

    // Events.
    void searchBarTextDidBeginEditing(F2SearchBar& searchBar) override;
    void searchBarTextDidChange(F2SearchBar& searchBar, const std::string& text) override;
    void searchBarCancelButtonClicked(F2SearchBar& searchBar) override;
    void didSelectMoreSection(F2ContactSelectionSearchController& controller, std::size_t section) override;
    // The table keeps its rows above the keyboard.
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;

    // View.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    static void registerLayoutClasses();

private:
    std::shared_ptr<F2ContactSelectionViewController> self();
    void layoutContainer();
    void stopAllMonitoring();

    ContactCallback m_contactSelectionCallback;
    PersonCallback m_personSelectionCallback;
    std::shared_ptr<F2SortedContactList> m_contacts;
    std::shared_ptr<MSG::cContactHandler> m_contactHandler;
    std::vector<std::shared_ptr<F2ContactSelectionSearchController>> m_searchControllers;
    Selectors m_contactSelectors;
    std::shared_ptr<F2ContactSelectionListController> m_listController;
    std::optional<std::string> m_persistedSearchText;
    int m_persistedSelectedSegment = 0;
    bool m_persistedSearchBarIsFirstResponder = false;
    bool m_registeredForContacts = false;
    bool m_observesDirectoryPrivileges = false;
};

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/people/API/F2PeoplePresenceSubscriber.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2SortedContactList;
class F2TableView;
class F2MultipleContactSelectionViewController;
namespace MSG {
class cContact;
}
namespace platform::ui {
class Label;
}

class F2MultipleContactSelectionDelegate {
public:
    using Contacts = std::set<std::shared_ptr<const MSG::cContact>>;
    using Aliases = std::set<std::string>;
    virtual ~F2MultipleContactSelectionDelegate() = default;
    // A tap chose people or groups; the sets are valid for the call only.
    virtual void selectionViewControllerCompleted(F2MultipleContactSelectionViewController& controller,
                                                  const Contacts& contacts, const Aliases& spdls) = 0;
    virtual void selectionViewControllerWasCancelled(F2MultipleContactSelectionViewController& /*controller*/) {}
    // For an owner that wants its own text entry to stop editing; this screen never sends it.
    virtual void becameActive() {}
    virtual void tableViewWillBeginDragging(platform::ui::TableView& /*tableView*/) {}
};

// "Contacts": people for a chat from the address book, sorted by live presence into AVAILABLE
// (online, mobile) and IDLE, and the address-book groups. A tap hands its one choice to the
// delegate at once; rows the owner already took are dimmed. People without a presence report are
// not listed: before the first report the list is empty. Main thread only.
class F2MultipleContactSelectionViewController : public F2ViewController,
                                                 public platform::ui::TableViewDataSource,
                                                 public platform::ui::TableViewDelegate,
                                                 public F2PeoplePresenceSubscriber {
public:
    static constexpr std::size_t kMaximumParticipants = 100;
    static constexpr const char* kGroupWarning =
        "The number of individuals in the group may exceed the allowable number of participants (100).";
    static constexpr double kRowHeight = 60;

    static std::shared_ptr<F2MultipleContactSelectionViewController> initWithContacts(
        std::shared_ptr<F2SortedContactList> contacts, const std::shared_ptr<F2UserContext>& userContext, bool tableInformation);
    F2MultipleContactSelectionViewController(std::shared_ptr<F2SortedContactList> contacts,
                                             const std::shared_ptr<F2UserContext>& userContext, bool tableInformation);
    ~F2MultipleContactSelectionViewController() override;

    void setDelegate(const std::shared_ptr<F2MultipleContactSelectionDelegate>& delegate) { m_delegate = delegate; }
    // The owner's taken ids and aliases; rows show them at their next display.
    std::vector<std::uint32_t>& selectedUUids() { return m_selectedUUids; }
    std::vector<std::string>& selectedSpdls() { return m_selectedSpdls; }
    const std::shared_ptr<platform::ui::Label>& tableInformationLabel() const { return m_tableInformationLabel; }
    // The table, while this screen is its delegate and data source: once another takes either,
    // the screen lets it go (none).
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    // A dark translucent cover over the table, hidden until the owner dims the whole list with it.
    const std::shared_ptr<platform::ui::View>& blockerView() const { return m_blockerView; }
    const PresenceMap& presenceDictionary() const { return m_presenceDictionary; }

    void stopMonitoring();
    void refreshUserPresence();
    void requestDismiss();

    void loadView() override;
    void viewDidLoad() override;

    // --- Presence.
    void gotPresence(F2PeoplePresenceService& service, const PresenceMap& presence) override;

    // --- Table.
    std::size_t numberOfSections(platform::ui::TableView& tableView) override { (void)tableView; return 3; }
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForFooter(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void willBeginDragging(platform::ui::ScrollView& scrollView) override;

private:
    const std::vector<std::size_t>& indices(std::size_t section) const;
    std::shared_ptr<const MSG::cContact> contactAt(const platform::ui::IndexPath& indexPath) const;
    void rebuildSections();
    void updateSelectedCount();
    void itemsSelected();
    void forgetTable();

    std::shared_ptr<F2SortedContactList> m_contacts;
    PresenceMap m_presenceDictionary;
    std::vector<std::size_t> m_availableIndices, m_idleIndices, m_groupIndices;
    F2MultipleContactSelectionDelegate::Contacts m_selectedContacts;
    F2MultipleContactSelectionDelegate::Aliases m_selectedGroups;
    std::vector<std::uint32_t> m_selectedUUids;
    std::vector<std::string> m_selectedSpdls;
    std::shared_ptr<platform::ui::Label> m_tableInformationLabel;
    std::shared_ptr<F2TableView> m_tableView;
    std::optional<platform::KeyValueObservation> m_watchDelegate, m_watchDataSource;
    std::shared_ptr<platform::ui::View> m_blockerView;
    std::weak_ptr<F2MultipleContactSelectionDelegate> m_delegate;
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/mail/ui/KXAContactOrganizer.h"

namespace platform::ui {
class Image;
class NavigationItem;
class TableView;
}  // namespace platform::ui
class CocoaTransactionCallback;
class CocoaTransactionResult;
class KXAContactListController;
class KXAMessageManager;
class KXSectionHeading;
namespace MSG {
class cColorHandler;
class cContactHandler;
}  // namespace MSG

class KXAContactListControllerDelegate {
public:
    virtual ~KXAContactListControllerDelegate() = default;
    // The user chose an entry, or the entry the delegate asked for was selected.
    virtual void contactSelected(KXAContactListController& controller, const KXAContactOrganizer::ContactPtr& contact) = 0;
    // The alias of an entry to select when the list shows, if any.
    virtual std::optional<std::string> desiredContact() = 0;
    virtual void setDesiredContact(const std::optional<std::string>& alias) = 0;
};

// The table of the address-book list: the mailbox identity's speed-dial entries (groups only when
// asked) sorted by alias in lettered sections with an index down the side, each row with its
// photo, alias in the person's colour and full name. Missing details and photos are fetched while
// the list shows, never while it is dragged. Not a screen itself: a hosting screen puts its table
// on show. Main thread, except the address book's details callback.
class KXAContactListController : public platform::Object,
                                 public platform::ui::TableViewDataSource,
                                 public platform::ui::TableViewDelegate,
                                 public platform::ui::SearchBarDelegate {
public:
    using ContactPtr = KXAContactOrganizer::ContactPtr;
    static constexpr double kRowHeight = 50;

    static std::shared_ptr<KXAContactListController> initWithMessageManager(
        const std::shared_ptr<KXAMessageManager>& manager, bool showGroups);
    KXAContactListController(const std::shared_ptr<KXAMessageManager>& manager, bool showGroups);
    ~KXAContactListController() override;

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return m_tableView; }
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    std::shared_ptr<platform::ui::NavigationItem> navigationItem() const;
    std::shared_ptr<KXAContactListControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<KXAContactListControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    const KXAContactOrganizer& organizer() const { return m_contactOrganizer; }

    void refreshData();
    void selectContact();
    const ContactPtr& selectedContact() const { return m_contact; }
    void clearCurrentContact();
    void deselectCurrentRowAnimated(bool animated);

    void controllerWillAppear() { refreshData(); }
    void controllerDidAppear();
    void controllerWillDisappear() { m_searchText.reset(); }

    // The delegate a hosting screen gives its search bar: this controller.
    std::shared_ptr<platform::ui::SearchBarDelegate> searchBarDelegate() {
        return std::static_pointer_cast<KXAContactListController>(shared_from_this());
    }
    std::string searchBarText() const { return m_searchText.value_or(""); }

    // Table data source and delegate.
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::vector<std::string> sectionIndexTitles(platform::ui::TableView& tableView) override;
    std::size_t sectionForSectionIndexTitle(platform::ui::TableView& tableView, const std::string& title,
                                            std::size_t index) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didEndDecelerating(platform::ui::ScrollView& scrollView) override;

    // Search bar.
    void textDidChange(platform::ui::SearchBar& searchBar, const std::string& text) override;
    void searchButtonClicked(platform::ui::SearchBar& searchBar) override;

    // The address book has details of an entry (any thread).
    void contactDetailsReceived(const ContactPtr& contact);
    // A photo reply (main thread).
    void photoResponse(const std::shared_ptr<CocoaTransactionResult>& result);

private:
    void setUp();
    void startPhotoRequest(std::int32_t photoId, std::int32_t uuid);

    std::weak_ptr<KXAContactListControllerDelegate> m_delegate;
    std::shared_ptr<platform::ui::TableView> m_tableView;
    std::string m_title;
    std::shared_ptr<CocoaTransactionCallback> m_photoCallback;
    std::shared_ptr<platform::ui::Image> m_defaultImg;
    std::shared_ptr<platform::ui::Image> m_groupImg;
    std::vector<std::string> m_sectionIndices;
    std::vector<std::shared_ptr<KXSectionHeading>> m_headings;
    std::shared_ptr<MSG::cContactHandler> m_contactHandler;
    std::shared_ptr<MSG::cColorHandler> m_colorHandler;
    KXAContactOrganizer m_contactOrganizer;
    ContactPtr m_contact;
    std::mutex m_photoLookupMutex;  // guards m_photoLookupSet
    std::set<std::int32_t> m_photoLookupSet;
    std::optional<std::string> m_searchText;
    const bool m_showGroups;
};

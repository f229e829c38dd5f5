#pragma once

#include <memory>

#include "platform/ui/ViewController.h"
#include "src/contacts/ui/F2ContactSelectionSearchController.h"
#include "src/theme/F2SearchBar/F2SearchBarDelegate.h"

class F2SearchBar;
class F2TableView;
class F2UserContext;
class KXAMessagePerson;
namespace MSG {
class cContactHandler;
struct cPersonage;
}  // namespace MSG
namespace platform {
class Timer;
}

class F2SPDLDeviceContactPickerController;

// Told of each person picked; YES keeps the picker open for more.
class F2SPDLDeviceContactPickerControllerDelegate {
public:
    virtual ~F2SPDLDeviceContactPickerControllerDelegate() = default;
    virtual bool contactPickerNavigationController(F2SPDLDeviceContactPickerController& picker,
                                                   const std::shared_ptr<MSG::cPersonage>& person) = 0;
    // A recent recipient, as the person it already is. False: not taken (such a choice is then
    // handed over as its engine person instead).
    virtual bool respondsToMessagePersonSelection() const { return false; }
    virtual bool contactPickerNavigationControllerSelectedMessagePerson(F2SPDLDeviceContactPickerController& picker,
                                                                        const std::shared_ptr<KXAMessagePerson>& person) {
        (void)picker;
        (void)person;
        return false;
    }
};

// One recipient picked by searching the address book, the recent recipients and, when asked,
// the device contacts (all of them while nothing is typed) and the directory. The search runs
// 0.3 s after the last change of the text. Main thread.
class F2SPDLDeviceContactPickerController : public platform::ui::ViewController,
                                            public F2SearchBarDelegate,
                                            public F2ContactSelectionSearchControllerDelegate {
public:
    static constexpr double kSearchDelaySeconds = 0.3;

    static std::shared_ptr<F2SPDLDeviceContactPickerController> initWithContactHandler(
        std::shared_ptr<MSG::cContactHandler> contactHandler, bool showDeviceContacts, bool showKestrolanUsers,
        const std::shared_ptr<F2UserContext>& userContext);
    explicit F2SPDLDeviceContactPickerController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2SPDLDeviceContactPickerController() override;

    void setContactPickerDelegate(std::weak_ptr<F2SPDLDeviceContactPickerControllerDelegate> delegate) {
        m_contactPickerDelegate = std::move(delegate);
    }
    std::shared_ptr<F2SPDLDeviceContactPickerControllerDelegate> contactPickerDelegate() const { return m_contactPickerDelegate.lock(); }
    std::shared_ptr<F2UserContext> userContext() const { return userContext_.lock(); }
    void setUserContext(std::weak_ptr<F2UserContext> userContext) { userContext_ = std::move(userContext); }
    const std::shared_ptr<F2SearchBar>& searchBar() const { return m_searchBar; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<F2ContactSelectionSearchController>& searchController() const { return m_contactSelectionSearchController; }
    const F2ContactSelectionSearchController::Selectors& contactSelectors() const { return m_contactSelectors; }

    void viewDidLoad() override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool becomeFirstResponder() override;
    void searchBarTextDidChange(F2SearchBar& searchBar, const std::string& text) override;
    void tableViewWillBeginDragging(platform::ui::TableView& tableView) override;
    void updateSearchWithDelay(bool delay);
    void updateSearch();
    void cancelTapped();

private:
    void chose(const std::shared_ptr<MSG::cPersonage>& person, const std::shared_ptr<KXAMessagePerson>& messagePerson);

    std::weak_ptr<F2UserContext> userContext_;
    F2ContactSelectionSearchController::Selectors m_contactSelectors;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<F2SearchBar> m_searchBar;
    std::shared_ptr<F2ContactSelectionSearchController> m_contactSelectionSearchController;
    std::weak_ptr<F2SPDLDeviceContactPickerControllerDelegate> m_contactPickerDelegate;
    std::shared_ptr<platform::Timer> searchTimer_;
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "src/mail/MSGManager/LookupActions.h"

namespace platform::ui {
class SearchBar;
class TableView;
class TableViewCell;
}  // namespace platform::ui
namespace Tarvo {
class Sender;
}

class KXAMSGUserPickerProtocol {
public:
    virtual ~KXAMSGUserPickerProtocol() = default;
    // `user` is valid only during the call.
    virtual void selectedUser(const MSG::cPersonage* user) = 0;
};

// A small picker: the user types part of a name, the directory is searched and the users found are
// listed with name and firm; tapping one hands it to the picker delegate. Replies arrive on the
// transaction thread and are shown on the main thread; a reply of a search since replaced is
// dropped. Main thread only.
class KXAMSGUserSearchController : public platform::ui::ViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate,
                                   public platform::ui::SearchBarDelegate {
public:
    // `sender`: the signed-in user's queue sender, through which the directory is asked.
    static std::shared_ptr<KXAMSGUserSearchController> init(std::shared_ptr<Tarvo::Sender> sender);
    static std::shared_ptr<KXAMSGUserSearchController> initWithPickerDelegate(
        std::weak_ptr<KXAMSGUserPickerProtocol> delegate, std::shared_ptr<Tarvo::Sender> sender);
    explicit KXAMSGUserSearchController(std::shared_ptr<Tarvo::Sender> sender);
    ~KXAMSGUserSearchController() override;

    std::string keyword() const;
    void setKeyword(const std::string& text);
    void clearAll();

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    void searchButtonClicked(platform::ui::SearchBar& searchBar) override;
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::ui::SearchBar>& searchBar() const { return m_searchBar; }
    std::string statusText() const;
    bool isSearching() const;
    const std::shared_ptr<MSG::PersonageList>& result() const { return m_result; }

private:
    void onUserLookupResponseMainThread(std::uint64_t search, std::shared_ptr<MSG::PersonageList> result);
    void resizeTableViewForKeyboard(const platform::Notification& notification, bool willShow);

    const std::shared_ptr<Tarvo::Sender> m_sender;
    std::shared_ptr<platform::ui::TableView> m_tableView;
    std::shared_ptr<platform::ui::SearchBar> m_searchBar;
    std::shared_ptr<MSG::PersonageList> m_result;
    std::shared_ptr<platform::ui::TableViewCell> m_activityCell;
    std::weak_ptr<KXAMSGUserPickerProtocol> m_pickerDelegate;
    std::shared_ptr<MSG::LookupNameAction> m_lookupNameAction;
    std::uint64_t m_search = 0;  // the number of the search whose reply is awaited
    platform::ObserverToken m_keyboardWillShow;
    platform::ObserverToken m_keyboardWillHide;
};

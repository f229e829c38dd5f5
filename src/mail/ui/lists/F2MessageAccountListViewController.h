#pragma once

#include <memory>
#include <optional>

#include "platform/ui/TableViewDataSource.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

class F2TableView;
class KXAMessageManager;

// The first screen of mail: the user's own mailbox ("MSG", with the user's full name) and, for a
// member of one, the primary shared mailbox ("SMSG", with its name). A row opens the folder list of
// that account. Every reload reads the accounts from the user context again. Main thread.
class F2MessageAccountListViewController : public F2ViewController,
                                           public platform::ui::TableViewDataSource,
                                           public F2TableViewDelegate {
public:
    static std::shared_ptr<F2MessageAccountListViewController> controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2MessageAccountListViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2MessageAccountListViewController() override;

    std::shared_ptr<KXAMessageManager> selectedMessageManager() const { return m_selectedMessageManager.lock(); }
    void setSelectedMessageManager(const std::shared_ptr<KXAMessageManager>& manager);
    std::optional<platform::ui::IndexPath> indexPathForMessageManager(const std::shared_ptr<KXAMessageManager>& manager) const;
    void reloadData();
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    bool hasOwnAccount() const;
    bool hasSharedAccount() const;
    void selectRowOfSelection();

    std::shared_ptr<F2TableView> m_tableView;
    std::weak_ptr<KXAMessageManager> m_selectedMessageManager;
};

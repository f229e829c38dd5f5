#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "src/settings/screens/App/F2SettingsServiceItemDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

class F2Segue;
class F2SettingsServiceItem;
class F2TableView;

// The settings app's list: the fixed apps first in their order, then the notifications and mail
// service entries, then every other enabled entry. Choosing one shows its settings screen beside
// the list (tablet) or pushed over it (phone). Main thread only.
class F2SettingsAppViewController : public F2ViewController,
                                    public platform::ui::TableViewDataSource,
                                    public F2TableViewDelegate,
                                    public F2SettingsServiceItemDelegate {
public:
    static std::shared_ptr<F2Segue> launchSegue();
    // Opens the settings app at its list and shows the entry (else the named app's entry).
    static std::shared_ptr<F2Segue> segueWithItem(const std::shared_ptr<F2SettingsServiceItem>& item,
                                                  const std::optional<std::string>& appName);

    static std::shared_ptr<F2SettingsAppViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2SettingsAppViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2SettingsAppViewController() override;

    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }
    const std::vector<std::shared_ptr<F2SettingsServiceItem>>& visibleSettingsItems() const { return visibleSettingsItems_; }
    const std::shared_ptr<F2SettingsServiceItem>& selectedItem() const { return selectedItem_; }
    void setSelectedItem(std::shared_ptr<F2SettingsServiceItem> item) { selectedItem_ = std::move(item); }
    std::optional<platform::ui::IndexPath> indexPathForItem(const std::shared_ptr<F2SettingsServiceItem>& item) const;
    // The first app entry whose app is named `appName`; null when none is.
    static std::shared_ptr<F2SettingsServiceItem> appItemWithName(const std::string& appName,
                                                                  const std::vector<std::shared_ptr<F2SettingsServiceItem>>& items);
    // The first entry of exactly the class `className`; null when none is.
    static std::shared_ptr<F2SettingsServiceItem> classNamed(const std::string& className,
                                                             const std::vector<std::shared_ptr<F2SettingsServiceItem>>& items);
    void reloadSettingsItems();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void serviceItemDidChangeEnabledState(F2SettingsServiceItem& item, bool enabled) override;

private:
    std::shared_ptr<F2TableView> tableView_;
    std::vector<std::shared_ptr<F2SettingsServiceItem>> visibleSettingsItems_;
    std::shared_ptr<F2SettingsServiceItem> selectedItem_;
};

#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

class F2ListItem;
class F2TableView;

// A pick-one list of items pushed on a navigation stack: the current choice is checked; a tap
// makes the tapped item the choice (or clears it, when it was the choice) and goes back.
class F2ItemSelectionViewController : public platform::ui::ViewController,
                                      public platform::ui::TableViewDataSource,
                                      public F2TableViewDelegate {
public:
    using Items = std::vector<std::shared_ptr<F2ListItem>>;

    static std::shared_ptr<F2ItemSelectionViewController> create();
    F2ItemSelectionViewController();
    ~F2ItemSelectionViewController() override;

    const Items& items() const { return items_; }
    void setItems(Items items);
    const std::shared_ptr<F2ListItem>& selectedItem() const { return selectedItem_; }
    void setSelectedItem(std::shared_ptr<F2ListItem> item) { selectedItem_ = std::move(item); }
    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    Items items_;
    bool hasItems_ = false;
    std::shared_ptr<F2ListItem> selectedItem_;
    std::shared_ptr<F2TableView> tableView_;
};

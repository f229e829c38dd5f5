#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/uihelpers/kxuilib/KXUIViewController.h"

namespace platform::ui {
class TableView;
}

// An older-style screen with a dark, full-screen plain table (row height 48, black, separators in
// the dark grey of the older views, white scroll indicators) for which the screen is data source
// and delegate. Subclasses override the table defaults: one section, no rows, cells of the reuse
// identifier "KXTableViewCell", selection does nothing. Made with `KXUIViewController::create<T>`
// and handed to the table as `std::shared_ptr`.
class KXUITableViewController : public KXUIViewController,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "KXTableViewCell";

    explicit KXUITableViewController(std::string layoutName = {});
    ~KXUITableViewController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return mTableView; }
    bool deselectOnAppear() const { return deselectOnAppear_; }
    void setDeselectOnAppear(bool deselect) { deselectOnAppear_ = deselect; }

    // --- Table defaults.
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    std::shared_ptr<platform::ui::TableView> mTableView;
    bool deselectOnAppear_ = true;
};

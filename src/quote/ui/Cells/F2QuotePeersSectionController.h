#pragma once

#include <memory>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace platform::ui {
class TableView;
}

// A two-row section for the peers of a security: its own table (dark, no separators, no
// scrolling), each row half the table's height, "PEER 0" and "PEER 1". Selecting a row does
// nothing. No quote screen places it yet.
class F2QuotePeersSectionController : public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate,
                                      public std::enable_shared_from_this<F2QuotePeersSectionController> {
public:
    static std::shared_ptr<F2QuotePeersSectionController> create();
    ~F2QuotePeersSectionController() override;

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    void setTableView(std::shared_ptr<platform::ui::TableView> tableView) { tableView_ = std::move(tableView); }

    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    std::shared_ptr<platform::ui::TableView> tableView_;
};

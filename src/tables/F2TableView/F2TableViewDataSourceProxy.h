#pragma once

#include <memory>

#include "platform/ui/TableViewDataSource.h"

class F2TableView;

// Stands between an F2TableView and its real data source (both held weakly): attaches every
// themed cell to the table with its section position before the platform gets it, gives an empty
// themed cell for a missing one, hides header titles from the platform (the delegate proxy makes
// themed views of them) and keeps positions right when rows move; everything else is passed on.
class F2TableViewDataSourceProxy : public platform::ui::TableViewDataSource {
public:
    using IndexPath = platform::ui::IndexPath;
    using TableView = platform::ui::TableView;

    static std::shared_ptr<F2TableViewDataSourceProxy> create(const std::shared_ptr<F2TableView>& tableView,
                                                              const std::shared_ptr<platform::ui::TableViewDataSource>& dataSource);
    F2TableViewDataSourceProxy(std::weak_ptr<F2TableView> tableView, std::weak_ptr<platform::ui::TableViewDataSource> dataSource);

    std::shared_ptr<platform::ui::TableViewDataSource> dataSource() const { return dataSource_.lock(); }

    // 0 only row, 1 first, 2 middle, 3 last, from the table's current row count.
    int positionForIndexPath(const IndexPath& indexPath) const;
    // Sets the position of the themed cell shown at that index path, if any.
    void updateRowAtIndex(TableView& tableView, const IndexPath& indexPath, int position);

    bool responds(platform::ui::TableViewOperation op) const override;

    std::size_t numberOfSections(TableView& tableView) override;
    std::size_t numberOfRows(TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(TableView& tableView, const IndexPath& indexPath) override;
    // Always none: the platform draws no titles of its own.
    std::optional<std::string> titleForHeader(TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForFooter(TableView& tableView, std::size_t section) override;
    bool canEdit(TableView& tableView, const IndexPath& indexPath) override;
    void commitEditingStyle(TableView& tableView, platform::ui::TableViewCellEditingStyle style, const IndexPath& indexPath) override;
    bool canMove(TableView& tableView, const IndexPath& indexPath) override;
    void moveRow(TableView& tableView, const IndexPath& from, const IndexPath& to) override;
    std::vector<std::string> sectionIndexTitles(TableView& tableView) override;
    std::size_t sectionForSectionIndexTitle(TableView& tableView, const std::string& title, std::size_t index) override;

private:
    std::weak_ptr<F2TableView> tableView_;
    std::weak_ptr<platform::ui::TableViewDataSource> dataSource_;
};

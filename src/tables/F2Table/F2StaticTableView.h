#pragma once

#include <memory>

#include "platform/ui/TableViewDataSource.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

class F2Table;

// A themed table showing a table model inside another view, its own data source and delegate.
// A row's `didSelect` runs only when its cell can be selected (selection style not none); a row
// with `menuControllerCopyableText` offers Copy. Made grouped it keeps its class and takes the
// grouped look.
class F2StaticTableView : public F2TableView, public platform::ui::TableViewDataSource, public F2TableViewDelegate {
public:
    static std::shared_ptr<F2StaticTableView> create(std::shared_ptr<F2Table> dataTable,
                                                     platform::ui::TableViewStyle style = platform::ui::TableViewStyle::Plain);
    F2StaticTableView(const platform::ui::Rect& frame, platform::ui::TableViewStyle style);

    const std::shared_ptr<F2Table>& dataTable() const { return dataTable_; }
    void setDataTable(std::shared_ptr<F2Table> dataTable);

    using F2TableView::cellForRow;
    using F2TableView::numberOfRows;
    using F2TableView::numberOfSections;
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForFooter(platform::ui::TableView& tableView, std::size_t section) override;

    std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::View> viewForFooter(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForFooter(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    bool shouldShowMenu(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    bool canPerformAction(platform::ui::TableView& tableView, const std::string& action, const platform::ui::IndexPath& indexPath) override;
    void performAction(platform::ui::TableView& tableView, const std::string& action, const platform::ui::IndexPath& indexPath) override;

    // Footer notes wrap at the table's width less this.
    static constexpr double kNoteWidthInset = 30;

private:
    std::shared_ptr<F2Table> dataTable_;
};

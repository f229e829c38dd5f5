#pragma once

#include <memory>

#include "platform/ui/TableViewDataSource.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

class F2Table;
class F2TableView;

// A screen showing a table model in a themed table filling its view. Every appearance reloads the
// table (rows rerun `didReload`) and fades out the row the person came back from; a row's
// `didSelect` runs for every row, whatever its cell's selection style. In a popover the screen
// takes a very dark grey; on a phone in landscape the table is inset 35 points on each side.
class F2TableViewController : public F2ViewController, public platform::ui::TableViewDataSource, public F2TableViewDelegate {
public:
    static constexpr double kPopoverWidth = 320;
    // Footer notes wrap at the table's width less this.
    static constexpr double kNoteWidthInset = 100;

    static std::shared_ptr<F2TableViewController> create(const std::shared_ptr<F2UserContext>& userContext,
                                                         std::shared_ptr<F2Table> dataTable, int tableStyle = 1);
    F2TableViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2Table> dataTable, int tableStyle);
    ~F2TableViewController() override;

    const std::shared_ptr<F2Table>& dataTable() const { return dataTable_; }
    void setDataTable(std::shared_ptr<F2Table> dataTable);
    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }
    int tableStyle() const { return tableStyle_; }
    void reloadData();

    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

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

private:
    bool shownInPopover() const;

    std::shared_ptr<F2Table> dataTable_;
    std::shared_ptr<F2TableView> tableView_;
    int tableStyle_ = 1;
};

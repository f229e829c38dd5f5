/*
 * A table view that answers its own data source and delegate calls from an `F2Table` model.
 * `create` wires the view to itself and then hands over the model, which `setDataTable` can
 * replace later. Layout questions go to the shared `f2tables` helpers with the current model,
 * while taps and the Copy menu look up the model row and act on it. The helpers get a null model
 * when none is set.
 */
#include "src/tables/F2Table/F2StaticTableView.h"

#include "platform/ui/Pasteboard.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableModelAnswers.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

using platform::ui::IndexPath;
using platform::ui::TableView;

// The view can become its own data source and delegate only here, as the constructor has no shared
// pointer to the object yet. The spacer is registered and both links are set before the model
// arrives, so they are in place when the table first asks for content.
std::shared_ptr<F2StaticTableView> F2StaticTableView::create(std::shared_ptr<F2Table> dataTable, platform::ui::TableViewStyle style) {
    auto table = make<F2StaticTableView>({}, style);
    table->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(table));
    table->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(std::static_pointer_cast<F2TableViewDelegate>(table)));
    f2tables::registerSpacer(*table);
    table->setDataTable(std::move(dataTable));
    return table;
}

F2StaticTableView::F2StaticTableView(const platform::ui::Rect& frame, platform::ui::TableViewStyle style) : F2TableView(frame, style) {}

void F2StaticTableView::setDataTable(std::shared_ptr<F2Table> dataTable) {
    dataTable_ = std::move(dataTable);
    // Clearing the model still reloads, so rows of the previous model don't stay on screen.
    if (!dataTable_) {
        reloadData();
        return;
    }
    f2tables::bindModel(*dataTable_, *this);
    // With no sections the subtraction wraps round to the largest `size_t`, for which
    // `sectionAtIndex` returns null, so the count check on the next line may safely come after it.
    auto last = dataTable_->sectionAtIndex(dataTable_->sectionCount() - 1);
    // A closing note in the last section gets a small blank view below it. A footer view that is
    // already there is kept, including the one added for an earlier model.
    if (dataTable_->sectionCount() > 0 && last && last->footerText && !tableFooterView()) {
        setTableFooterView(platform::ui::View::create({0, 0, 100, 10}));
    }
}

std::size_t F2StaticTableView::numberOfSections(TableView&) { return f2tables::modelSectionCount(dataTable_.get()); }
std::size_t F2StaticTableView::numberOfRows(TableView&, std::size_t section) { return f2tables::modelRowCount(dataTable_.get(), section); }
std::shared_ptr<platform::ui::TableViewCell> F2StaticTableView::cellForRow(TableView&, const IndexPath& indexPath) {
    return f2tables::modelCell(dataTable_.get(), indexPath);
}
std::optional<std::string> F2StaticTableView::titleForHeader(TableView&, std::size_t section) {
    return f2tables::modelHeaderTitle(dataTable_.get(), section);
}
std::optional<std::string> F2StaticTableView::titleForFooter(TableView&, std::size_t section) {
    return f2tables::modelFooterTitle(dataTable_.get(), section);
}
std::shared_ptr<platform::ui::View> F2StaticTableView::viewForHeader(TableView& tableView, std::size_t section) {
    return f2tables::modelHeaderView(dataTable_.get(), tableView, section);
}
std::optional<double> F2StaticTableView::heightForHeader(TableView&, std::size_t section) {
    return f2tables::modelHeaderHeight(dataTable_.get(), section);
}
std::shared_ptr<platform::ui::View> F2StaticTableView::viewForFooter(TableView& tableView, std::size_t section) {
    return f2tables::modelFooterView(dataTable_.get(), tableView, section);
}
// The inset narrows the width at which the note is measured: in a table 320 wide, the text wraps
// at 290.
std::optional<double> F2StaticTableView::heightForFooter(TableView& tableView, std::size_t section) {
    return f2tables::modelFooterHeight(dataTable_.get(), tableView, section, kNoteWidthInset);
}
std::optional<double> F2StaticTableView::heightForRow(TableView&, const IndexPath& indexPath) {
    return f2tables::modelRowHeight(dataTable_.get(), indexPath);
}

void F2StaticTableView::didSelect(TableView&, const IndexPath& indexPath) {
    auto row = f2tables::modelRow(dataTable_.get(), indexPath);
    if (!row) return;
    // Stored before the handler runs, so the handler can read from the row where it was tapped. It
    // is updated even if the row has no handler or its cell can't be selected.
    row->indexPath = indexPath;
    if (row->didSelect && row->cell() && row->cell()->selectionStyle() != platform::ui::TableViewCellSelectionStyle::None) {
        row->didSelect(*row);
    }
}

bool F2StaticTableView::shouldShowMenu(TableView&, const IndexPath& indexPath) {
    auto row = f2tables::modelRow(dataTable_.get(), indexPath);
    // Tests whether a text is present, not what it holds, so an empty text still offers Copy.
    return row && row->menuControllerCopyableText;
}

bool F2StaticTableView::canPerformAction(TableView& tableView, const std::string& action, const IndexPath& indexPath) {
    return action == "copy:" && shouldShowMenu(tableView, indexPath);
}

void F2StaticTableView::performAction(TableView& tableView, const std::string& action, const IndexPath& indexPath) {
    // This check also guarantees that the row exists and has a text, which the dereference below
    // relies on.
    if (!canPerformAction(tableView, action, indexPath)) return;
    auto row = f2tables::modelRow(dataTable_.get(), indexPath);
    platform::ui::Pasteboard::general()->setString(*row->menuControllerCopyableText);
}

#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewOperation.h"

namespace platform::ui {

class TableView;

// Where a table view gets its rows. The two counts and the cells are required; the rest is
// optional with the platform's answers (one section; no titles; every row editable, none
// movable). A title that is null means "no title"; an empty one is a title.
//
// `responds`: as for TableViewDelegate (titles and moveRow).
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual bool responds(TableViewOperation op) const { return !defaultsRun_.marked(op); }

    virtual std::size_t numberOfSections(TableView& tableView) {
        (void)tableView;
        return 1;
    }
    virtual std::size_t numberOfRows(TableView& tableView, std::size_t section) = 0;
    // Must not be null (the table throws std::logic_error).
    virtual std::shared_ptr<TableViewCell> cellForRow(TableView& tableView, const IndexPath& indexPath) = 0;

    virtual std::optional<std::string> titleForHeader(TableView& tableView, std::size_t section) {
        defaultsRun_.mark(TableViewOperation::TitleForHeader);
        (void)tableView;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<std::string> titleForFooter(TableView& tableView, std::size_t section) {
        defaultsRun_.mark(TableViewOperation::TitleForFooter);
        (void)tableView;
        (void)section;
        return std::nullopt;
    }

    virtual bool canEdit(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return true;
    }
    // The user confirmed a deletion or tapped an insertion control.
    virtual void commitEditingStyle(TableView& tableView, TableViewCellEditingStyle style, const IndexPath& indexPath) {
        (void)tableView;
        (void)style;
        (void)indexPath;
    }
    virtual bool canMove(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return false;
    }
    // The user dragged a row from `from` to `to`; the table has already moved it on screen.
    virtual void moveRow(TableView& tableView, const IndexPath& from, const IndexPath& to) {
        defaultsRun_.mark(TableViewOperation::MoveRow);
        (void)tableView;
        (void)from;
        (void)to;
    }

    // The section index down the right edge (none when empty).
    virtual std::vector<std::string> sectionIndexTitles(TableView& tableView) {
        (void)tableView;
        return {};
    }
    virtual std::size_t sectionForSectionIndexTitle(TableView& tableView, const std::string& title, std::size_t index) {
        (void)tableView;
        (void)title;
        return index;
    }

protected:
    void markUnimplemented(TableViewOperation op) const { defaultsRun_.mark(op); }

private:
    TableViewOperationMarks defaultsRun_;
};

}  // namespace platform::ui

#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewOperation.h"

namespace platform::ui {

class TableView;
class View;

// What a table view asks and tells its delegate; every operation is optional. Sizes answered as
// null (or negative, the platform's automatic value) are the table's own; a will-select or
// will-deselect answer of null refuses the change, another index path redirects it.
//
// `responds` tells whether the delegate implements one of the operations of TableViewOperation:
// by default yes until that operation's default body has run once (ask right after calling it);
// a subclass may answer up front by overriding it.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual bool responds(TableViewOperation op) const { return !defaultsRun_.marked(op); }

    virtual std::optional<double> heightForRow(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return std::nullopt;
    }
    virtual std::optional<double> heightForHeader(TableView& tableView, std::size_t section) {
        defaultsRun_.mark(TableViewOperation::HeightForHeader);
        (void)tableView;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<double> heightForFooter(TableView& tableView, std::size_t section) {
        defaultsRun_.mark(TableViewOperation::HeightForFooter);
        (void)tableView;
        (void)section;
        return std::nullopt;
    }
    virtual std::shared_ptr<View> viewForHeader(TableView& tableView, std::size_t section) {
        defaultsRun_.mark(TableViewOperation::ViewForHeader);
        (void)tableView;
        (void)section;
        return nullptr;
    }
    virtual std::shared_ptr<View> viewForFooter(TableView& tableView, std::size_t section) {
        defaultsRun_.mark(TableViewOperation::ViewForFooter);
        (void)tableView;
        (void)section;
        return nullptr;
    }

    virtual void willDisplayCell(TableView& tableView, TableViewCell& cell, const IndexPath& indexPath) {
        (void)tableView;
        (void)cell;
        (void)indexPath;
    }
    virtual void didEndDisplayingCell(TableView& tableView, TableViewCell& cell, const IndexPath& indexPath) {
        (void)tableView;
        (void)cell;
        (void)indexPath;
    }
    virtual void willDisplayHeaderView(TableView& tableView, View& view, std::size_t section) {
        (void)tableView;
        (void)view;
        (void)section;
    }
    virtual void willDisplayFooterView(TableView& tableView, View& view, std::size_t section) {
        (void)tableView;
        (void)view;
        (void)section;
    }

    virtual bool shouldHighlight(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return true;
    }
    virtual void didHighlight(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }
    virtual void didUnhighlight(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }
    virtual std::optional<IndexPath> willSelect(TableView& tableView, const IndexPath& indexPath) {
        defaultsRun_.mark(TableViewOperation::WillSelect);
        (void)tableView;
        return indexPath;
    }
    virtual void didSelect(TableView& tableView, const IndexPath& indexPath) {
        defaultsRun_.mark(TableViewOperation::DidSelect);
        (void)tableView;
        (void)indexPath;
    }
    virtual std::optional<IndexPath> willDeselect(TableView& tableView, const IndexPath& indexPath) {
        defaultsRun_.mark(TableViewOperation::WillDeselect);
        (void)tableView;
        return indexPath;
    }
    virtual void didDeselect(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }
    virtual void accessoryButtonTapped(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }

    // Null: Delete for rows the data source lets edit.
    virtual std::optional<TableViewCellEditingStyle> editingStyleForRow(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return std::nullopt;
    }
    // Null: "Delete".
    virtual std::optional<std::string> titleForDeleteConfirmation(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return std::nullopt;
    }
    virtual bool shouldIndentWhileEditing(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return true;
    }
    virtual void willBeginEditing(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }
    virtual void didEndEditing(TableView& tableView, const std::optional<IndexPath>& indexPath) {
        (void)tableView;
        (void)indexPath;
    }
    virtual IndexPath targetIndexPathForMove(TableView& tableView, const IndexPath& from, const IndexPath& proposed) {
        (void)tableView;
        (void)from;
        return proposed;
    }
    virtual int indentationLevel(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return 0;
    }

    // The edit menu of a long press on a row ("copy:", "paste:"...).
    virtual bool shouldShowMenu(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return false;
    }
    virtual bool canPerformAction(TableView& tableView, const std::string& action, const IndexPath& indexPath) {
        (void)tableView;
        (void)action;
        (void)indexPath;
        return false;
    }
    virtual void performAction(TableView& tableView, const std::string& action, const IndexPath& indexPath) {
        (void)tableView;
        (void)action;
        (void)indexPath;
    }

protected:
    // Marks an operation as not implemented (for subclasses that forward and found no target).
    void markUnimplemented(TableViewOperation op) const { defaultsRun_.mark(op); }

private:
    TableViewOperationMarks defaultsRun_;
};

}  // namespace platform::ui

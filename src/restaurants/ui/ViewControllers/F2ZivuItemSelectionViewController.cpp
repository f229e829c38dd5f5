/*
 * Lets the base class build each row's cell and then fills the cell's detail label from the list
 * item with the same row number.
 */
#include "src/restaurants/ui/ViewControllers/F2ZivuItemSelectionViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "src/restaurants/Model/F2ZivuListItem.h"

std::shared_ptr<F2ZivuItemSelectionViewController> F2ZivuItemSelectionViewController::create(const std::string& title) {
    auto list = std::make_shared<F2ZivuItemSelectionViewController>();
    list->setTitle(title);
    return list;
}

std::shared_ptr<platform::ui::TableViewCell> F2ZivuItemSelectionViewController::cellForRow(platform::ui::TableView& tableView,
                                                                                           const platform::ui::IndexPath& indexPath) {
    auto cell = F2ItemSelectionViewController::cellForRow(tableView, indexPath);
    const auto item = indexPath.row() < items().size() ? std::dynamic_pointer_cast<F2ZivuListItem>(items()[indexPath.row()]) : nullptr;
    if (cell) {
        // Written even when the item is absent, of another type or without a detail; otherwise a
        // reused cell would keep the text of the row it showed before.
        if (auto detail = cell->detailTextLabel()) detail->setText(item ? item->detail().value_or("") : std::string());
    }
    return cell;
}

/*
 * Shows a list of items in a grouped table and keeps at most one as the choice. The items and the
 * choice may be set before the view loads; the table is built in `viewDidLoad` and filled from
 * them through the data source methods. A tap changes the choice, corrects the checkmarks on
 * screen and pops the controller. No callback reports the result, so the owner reads
 * `selectedItem()` afterwards.
 */
#include "src/tables/F2Table/F2ItemSelectionViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/tables/F2Table/F2TableChoiceRows.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/core/ListItem/F2ListItem.h"

using platform::ui::IndexPath;

std::shared_ptr<F2ItemSelectionViewController> F2ItemSelectionViewController::create() {
    return std::make_shared<F2ItemSelectionViewController>();
}

F2ItemSelectionViewController::F2ItemSelectionViewController() = default;

// The table may outlive this controller if something else still holds it, so both links are cut
// here. The table is null if the view never loaded.
F2ItemSelectionViewController::~F2ItemSelectionViewController() {
    if (tableView_) {
        tableView_->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>());
        tableView_->setDataSource(std::weak_ptr<platform::ui::TableViewDataSource>());
    }
}

void F2ItemSelectionViewController::setItems(Items items) {
    // The vectors compare by pointer, so a list of new objects with the same contents still counts
    // as a change. `hasItems_` lets the first call through even when it sets an empty list, which
    // equals the initial one.
    if (hasItems_ && items == items_) return;
    items_ = std::move(items);
    hasItems_ = true;
    // A choice missing from the new list is dropped, so `selectedItem()` can't return an item the
    // user no longer sees.
    if (selectedItem_ && !f2tables::indexOfItem(items_, *selectedItem_)) selectedItem_.reset();
    if (tableView_) tableView_->reloadData();
}

void F2ItemSelectionViewController::viewDidLoad() {
    platform::ui::ViewController::viewDidLoad();
    auto root = view();
    tableView_ = F2TableView::create(root->bounds(), platform::ui::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    auto self = sharedAs<F2ItemSelectionViewController>();
    tableView_->setDelegate(std::static_pointer_cast<F2TableViewDelegate>(self));
    tableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    root->addSubview(tableView_);
}

void F2ItemSelectionViewController::viewWillAppear(bool animated) {
    platform::ui::ViewController::viewWillAppear(animated);
    if (!tableView_) return;
    // `setSelectedItem` doesn't touch the table, so a choice made before the screen appears gets
    // its checkmark through this reload. It also comes before the scroll, so the row scrolled to
    // belongs to the current items.
    tableView_->reloadData();
    if (!selectedItem_) return;
    if (auto index = f2tables::indexOfItem(items_, *selectedItem_)) {
        tableView_->scrollToRow(IndexPath{0, *index}, platform::ui::TableViewScrollPosition::Middle, false);
    }
}

platform::InterfaceOrientationMask F2ItemSelectionViewController::supportedInterfaceOrientations() const {
    return platform::InterfaceOrientationMask::Portrait;
}

std::size_t F2ItemSelectionViewController::numberOfRows(platform::ui::TableView&, std::size_t) { return items_.size(); }

std::shared_ptr<platform::ui::TableViewCell> F2ItemSelectionViewController::cellForRow(platform::ui::TableView& tableView,
                                                                                       const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.dequeueReusableCell("cell"));
    if (!cell) cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Value1, "cell");
    const auto& item = items_.at(indexPath.row());
    // A null item gives a blank, unchecked row. The accessory is set in both cases because a
    // reused cell may still carry another row's checkmark.
    bool chosen = item && selectedItem_ && item->code() == selectedItem_->code();
    cell->setAccessoryType(chosen ? platform::ui::TableViewCellAccessoryType::Checkmark : platform::ui::TableViewCellAccessoryType::None);
    cell->textLabel()->setText(item ? item->name().value_or(std::string()) : std::string());
    return cell;
}

void F2ItemSelectionViewController::didSelect(platform::ui::TableView& tableView, const IndexPath& indexPath) {
    auto self = sharedAs<F2ItemSelectionViewController>();
    const auto& item = items_.at(indexPath.row());
    // The choice is often handed in from elsewhere (a search's own items), not taken from this
    // list's items, so "the tapped item is the choice" is a question of codes, as the checkmark is.
    const auto isChoice = [this](const std::shared_ptr<F2ListItem>& candidate) {
        return candidate && selectedItem_ && candidate->isEqual(*selectedItem_);
    };
    // Tapping the current choice clears it. With row 0 chosen, a tap on row 2 moves the choice
    // there, and a second tap on row 2 leaves none.
    selectedItem_ = isChoice(item) ? nullptr : item;
    // Rows off screen need no update here, since `cellForRow` works out their checkmark when they
    // are next shown. The new choice must already be stored, because `isChoice` compares with it.
    for (const auto& visible : tableView.indexPathsForVisibleRows()) {
        if (auto cell = tableView.cellForRow(visible)) {
            const bool checked = visible.row() < items_.size() && isChoice(items_[visible.row()]);
            cell->setAccessoryType(checked ? platform::ui::TableViewCellAccessoryType::Checkmark
                                           : platform::ui::TableViewCellAccessoryType::None);
        }
    }
    if (auto themed = dynamic_cast<F2TableView*>(&tableView)) {
        themed->deselectRow(indexPath, true);
    } else {
        tableView.deselectRow(indexPath, true);
    }
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

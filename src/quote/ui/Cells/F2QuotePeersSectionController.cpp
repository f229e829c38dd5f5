/*
 * Supplies a small fixed table with placeholder rows, acting as both its data source and its
 * delegate. The create function builds the table and connects it to the controller, and the
 * destructor disconnects the table held at that time. In between, the table's callbacks give the
 * row count, cells and heights.
 */
#include "src/quote/ui/Cells/F2QuotePeersSectionController.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2QuotePeersSectionController> F2QuotePeersSectionController::create() {
    auto controller = std::make_shared<F2QuotePeersSectionController>();
    controller->tableView_ = platform::ui::TableView::create();
    controller->tableView_->setBackgroundColor(UIColorF2Theme::F2gray1());
    controller->tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    controller->tableView_->setScrollEnabled(false);
    controller->tableView_->setDataSource(controller);
    controller->tableView_->setDelegate(controller);
    return controller;
}

F2QuotePeersSectionController::~F2QuotePeersSectionController() {
    // The table is shared through its getter and may outlive this controller, so both links are
    // cleared here.
    if (tableView_) {
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
}

std::size_t F2QuotePeersSectionController::numberOfRows(platform::ui::TableView&, std::size_t) { return 2; }

std::shared_ptr<platform::ui::TableViewCell> F2QuotePeersSectionController::cellForRow(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell("cell");
    if (!cell) {
        cell = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default, "cell");
        // Set only on a new cell; reused ones keep this font, while the colours and text below are
        // set on every call.
        cell->textLabel()->setFont(UIFontF2Theme::F2avenirBlack(12).value_or(platform::ui::Font::named("AvenirLT-Black", 12)));
    }
    cell->setBackgroundColor(platform::ui::Color::clear());
    cell->textLabel()->setTextColor(UIColorF2Theme::F2white());
    cell->textLabel()->setText("PEER " + std::to_string(indexPath.row()));
    return cell;
}

std::optional<double> F2QuotePeersSectionController::heightForRow(platform::ui::TableView& tableView,
                                                                  const platform::ui::IndexPath&) {
    // The divisor matches the row count above, so the rows fill the table exactly: a height of 120
    // gives 60 each. Change both together.
    return tableView.frame().size.height / 2;
}

/*
 * Builds the content of a table widget: a container as large as the view, and in it the table.
 * create constructs the view and then calls build; until build has run, both accessors return
 * null. Container and table resize with their parents.
 */
#include "src/home/ui/Widgets/F2TableWidgetView.h"

#include "src/tables/F2TableView/F2RotatingTableView.h"

using platform::ui::AutoresizingMask;

std::shared_ptr<F2TableWidgetView> F2TableWidgetView::create(std::string reuseIdentifier) {
    auto view = std::make_shared<F2TableWidgetView>(std::move(reuseIdentifier));
    view->build();
    return view;
}

F2TableWidgetView::F2TableWidgetView(std::string reuseIdentifier) : F2WidgetView(std::move(reuseIdentifier)) {}

void F2TableWidgetView::build() {
    const auto flexible = AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight;
    tableViewContainer_ = platform::ui::View::create(bounds());
    tableViewContainer_->setAutoresizingMask(flexible);
    auto tableFrame = bounds();
    // One point below the top and one shorter, so that the scroll position never rests at zero.
    tableFrame.origin.y += 1;
    // For bounds of 100 by 200 the table starts at 1 and is 199 high, so its bottom edge still
    // meets the container's at 200.
    tableFrame.size.height -= 1;
    tableView_ = F2RotatingTableView::create(tableFrame, platform::ui::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(flexible);
    tableView_->setShowsHorizontalScrollIndicator(false);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setDirectionalLockEnabled(false);
    // F2TableWidgetController sets this again with each layout change: clipping on for the column,
    // off for the strip.
    tableView_->setClipsToBounds(false);
    tableViewContainer_->addSubview(tableView_);
    addSubview(tableViewContainer_);
}

/*
 * Builds the pad layout on top of the shared list screen: it lifts the bars into a header fixed
 * above the table, and one layout routine then places header and table again whenever search mode
 * starts or ends. The other overrides tie the list to the reader beside it, so the row being read
 * keeps its selection. A walk up the parent controllers tells whether the list sits in a popover;
 * the link to the reader, the extra swipe actions and the closing after a message is opened depend
 * on that kind of check.
 */
#include "src/mail/ui/lists/F2MessageHeaderListPadViewController.h"

#include <algorithm>

#include "platform/ui/PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"

std::optional<platform::ui::IndexPath> F2MessageHeaderListPadViewController::willDeselect(platform::ui::TableView& tableView,
                                                                                         const platform::ui::IndexPath& indexPath) {
    // Outside bulk editing the row of the message in the reader stays selected.
    if (bulkEditing()) return F2MessageHeaderListViewController::willDeselect(tableView, indexPath);
    return std::nullopt;
}

void F2MessageHeaderListPadViewController::initialiseSearchAndFilterViews() {
    // The base has to run first: it creates the two bars and gives the table its section header,
    // which are picked up below.
    F2MessageHeaderListViewController::initialiseSearchAndFilterViews();
    // The search bar, the filter bar and the section header stack in a fixed header above the rows.
    // A list with neither bar keeps its section header in the table, scrolling with the rows.
    std::vector<std::pair<std::shared_ptr<platform::ui::View>, double>> parts;
    if (const auto& search = searchBar()) parts.emplace_back(search, search->frame().size.height);
    if (const auto& filter = filterView()) parts.emplace_back(filter, filter->frame().size.height);
    if (parts.empty()) return;
    if (const auto section = messageSectionHeaderView()) {
        // The height is read before the next call sets it to 0; the local copy of the pointer
        // carries the view over to its new parent.
        parts.emplace_back(section, messageSectionHeaderHeight());
        setMessageSectionHeader(nullptr, 0);
    }
    // The header spans the column rather than its widest bar, and follows it when the column
    // changes width (rotation, the master pane shown or pinned), so the bars never end short.
    const double width = view()->bounds().size.width;
    double height = 0;
    lockedHeaderView_ = platform::ui::View::create({0, 0, width, 0});
    lockedHeaderView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    // Each part starts where the one before it ended. With heights of 44, 40 and 24 the parts lie
    // at y = 0, 44 and 84, and the header ends up 108 high.
    for (const auto& [part, partHeight] : parts) {
        part->setFrame({0, height, width, partHeight});
        part->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
        lockedHeaderView_->addSubview(part);
        height += partHeight;
    }
    lockedHeaderView_->setFrame({0, 0, width, height});
    view()->addSubview(lockedHeaderView_);
    layoutTableView();
}

void F2MessageHeaderListPadViewController::layoutViewsWillEnterSearch() {
    // The base frames leave no room for the fixed header, so the table is placed again afterwards.
    // The same holds on leaving search, where the base gives the table the whole view.
    F2MessageHeaderListViewController::layoutViewsWillEnterSearch();
    layoutTableView();
}

void F2MessageHeaderListPadViewController::layoutViewsWillExitSearch() {
    F2MessageHeaderListViewController::layoutViewsWillExitSearch();
    layoutTableView();
}

// Relies on searching() being up to date, so the search flag must change before this runs. With a
// backdrop of 20 and a header of 108 in a view 1024 high, a search puts the header at y = 20 and
// the table at y = 128 with a height of 896.
void F2MessageHeaderListPadViewController::layoutTableView() {
    if (!tableView()) return;
    const auto bounds = view()->bounds();
    // While searching the header sits under the status-bar strip.
    const auto& backdrop = statusBarBackdrop();
    double top = backdrop && searching() ? backdrop->frame().size.height : 0;
    if (lockedHeaderView_) {
        platform::ui::Rect header = lockedHeaderView_->frame();
        header.origin.y = top;
        header.size.width = bounds.size.width;
        lockedHeaderView_->setFrame(header);
        top += header.size.height;
    }
    tableView()->setFrame({0, top, bounds.size.width, bounds.size.height - top});
}

bool F2MessageHeaderListPadViewController::shownInPopover() const {
    for (const auto& popover : platform::ui::PopoverController::visiblePopovers()) {
        // A popover often holds a container such as a navigation controller with the list inside
        // it. Comparing the list alone would miss that, so each parent is compared too.
        for (std::shared_ptr<const platform::ui::ViewController> c = std::static_pointer_cast<const platform::ui::ViewController>(shared_from_this()); c;
             c = c->parentViewController()) {
            if (popover->contentViewController().get() == c.get()) return true;
        }
    }
    return false;
}

std::shared_ptr<F2MessageSelectionProtocol> F2MessageHeaderListPadViewController::messageSelectionFromDetailViewController() {
    if (shownInPopover()) return nullptr;
    return F2MessageHeaderListViewController::messageSelectionFromDetailViewController();
}

bool F2MessageHeaderListPadViewController::hasMoreSwipeActionsForMessage(const F2MessageHeader& header) const {
    return !shownInPopover() && F2MessageHeaderListViewController::hasMoreSwipeActionsForMessage(header);
}

void F2MessageHeaderListPadViewController::viewWillAppear(bool animated) {
    F2MessageHeaderListViewController::viewWillAppear(animated);
    if (animated && !messageSelection() && tableView()) tableView()->reloadData();
}

void F2MessageHeaderListPadViewController::viewDidAppear(bool animated) {
    F2MessageHeaderListViewController::viewDidAppear(animated);
    reconnectMessageSelectionIfVisible();
}

void F2MessageHeaderListPadViewController::openMessageAtIndex(std::size_t index) {
    F2MessageHeaderListViewController::openMessageAtIndex(index);
    for (const auto& popover : platform::ui::PopoverController::visiblePopovers()) {
        for (std::shared_ptr<const platform::ui::ViewController> c = std::static_pointer_cast<const platform::ui::ViewController>(shared_from_this()); c;
             c = c->parentViewController()) {
            if (popover->contentViewController().get() == c.get()) {
                popover->dismiss(true);
                // Ends only the walk up the parents; the outer loop goes on to the next popover.
                break;
            }
        }
    }
    if (presentingViewController()) dismissViewController(true, {});
}

void F2MessageHeaderListPadViewController::tableViewCellDidCloseSwipeItems(F2TableViewCell& cell) {
    F2MessageHeaderListViewController::tableViewCellDidCloseSwipeItems(cell);
    const auto selection = messageSelection();
    if (!selection || !tableView()) return;
    const auto index = selection->indexForSelectedMessage();
    // The message in the reader may lie outside the loaded window and then has no row: index 12 in
    // a window of 10 is left alone.
    if (index == F2MessageSelectionProtocol::kNotFound || !list() || index >= list()->windowLength()) return;
    tableView()->selectRow(platform::ui::IndexPath::forRow(index, messageSection()), true, platform::ui::TableViewScrollPosition::None);
}

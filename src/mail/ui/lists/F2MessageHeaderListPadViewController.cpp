#include "src/mail/ui/lists/F2MessageHeaderListPadViewController.h"

#include <algorithm>

#include "src/tables/F2TableView/F2TableView.h"

std::optional<platform::ui::IndexPath> F2MessageHeaderListPadViewController::willDeselect(platform::ui::TableView&,
                                                                                         const platform::ui::IndexPath& indexPath) {
    // Outside bulk editing the row of the message in the reader stays selected.
    if (bulkEditing()) return indexPath;
    return std::nullopt;
}

void F2MessageHeaderListPadViewController::initialiseSearchAndFilterViews() {
    const auto& filter = filterView();
    if (!filter) return;
    // The section header joins the fixed header, under the filter bar.
    const auto section = messageSectionHeaderView();
    const double sectionHeight = section ? messageSectionHeaderHeight() : 0;
    setMessageSectionHeader(nullptr, 0);
    const double width = std::max(filter->frame().size.width, section ? section->frame().size.width : 0.0);
    lockedHeaderView_ = platform::ui::View::create({0, 0, width, filter->frame().size.height + sectionHeight});
    lockedHeaderView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    platform::ui::Rect frame = filter->frame();
    frame.origin = {0, 0};
    frame.size.width = width;
    filter->setFrame(frame);
    filter->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    lockedHeaderView_->addSubview(filter);
    if (section) {
        platform::ui::Rect s = section->frame();
        s.origin = {0, frame.size.height};
        section->setFrame(s);
        lockedHeaderView_->addSubview(section);
    }
    view()->addSubview(lockedHeaderView_);
    layoutTableView();
}

void F2MessageHeaderListPadViewController::layoutTableView() {
    if (!tableView()) return;
    const double top = lockedHeaderView_ ? lockedHeaderView_->frame().origin.y + lockedHeaderView_->frame().size.height : 0;
    const auto bounds = view()->bounds();
    if (lockedHeaderView_) {
        platform::ui::Rect header = lockedHeaderView_->frame();
        header.size.width = bounds.size.width;
        lockedHeaderView_->setFrame(header);
    }
    tableView()->setFrame({0, top, bounds.size.width, bounds.size.height - top});
}

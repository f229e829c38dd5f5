#include "src/mail/ui/lists/F2MessageSearchTableView.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "src/mail/ui/lists/F2MessageHeaderListCell.h"
#include "src/mail/ui/lists/F2MessageHeaderListSectionHeaderView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::IndexPath;
using platform::ui::Rect;

std::shared_ptr<F2MessageSearchTableView> F2MessageSearchTableView::create(const Rect& frame) {
    return make<F2MessageSearchTableView>(frame, platform::ui::TableViewStyle::Plain);
}

F2MessageSearchTableView::F2MessageSearchTableView(const Rect& frame, platform::ui::TableViewStyle style) : F2SearchTableView(frame, style) {}

void F2MessageSearchTableView::setup() {
    F2SearchTableView::setup();
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    setBackgroundColor(pad ? UIColorF2Theme::F2tableViewCellBackgroundColorPad() : UIColorF2Theme::F2tableViewCellBackgroundColor());
    setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    setIndicatorStyle(platform::ui::ScrollViewIndicatorStyle::White);
    setAllowsMultipleSelection(pad);
}

void F2MessageSearchTableView::setVisibleRectInsets(const platform::ui::EdgeInsets& insets) {
    if (insets == visibleRectInsets_) return;
    visibleRectInsets_ = insets;
    setNeedsLayout();
}

std::vector<IndexPath> F2MessageSearchTableView::indexPathsForVisibleRows() {
    const auto all = F2SearchTableView::indexPathsForVisibleRows();
    const auto& in = visibleRectInsets_;
    if (in == platform::ui::EdgeInsets{}) return all;
    const auto offset = contentOffset();
    const Rect visible{offset.x + in.left, offset.y + in.top, bounds().width() - in.left - in.right, bounds().height() - in.top - in.bottom};
    std::vector<IndexPath> out;
    for (const auto& path : all) {
        const Rect row = rectForRow(path);
        // A row counts while a part of it shows between the bars.
        if (row.maxY() > visible.y() && row.y() < visible.maxY()) out.push_back(path);
    }
    return out;
}

void F2MessageSearchTableView::selectRow(const std::optional<IndexPath>& indexPath, bool animated,
                                         platform::ui::TableViewScrollPosition position) {
    if (!indexPath || position != platform::ui::TableViewScrollPosition::Top) {
        F2SearchTableView::selectRow(indexPath, animated, position);
        return;
    }
    F2SearchTableView::selectRow(indexPath, animated, platform::ui::TableViewScrollPosition::None);
    Rect row = rectForRow(*indexPath);
    row.origin.y -= visibleRectInsets_.top;
    scrollRectToVisible(row, animated);
}

void F2MessageSearchTableView::setIndexPathForSelectedRowOutsideEditing(const std::optional<IndexPath>& indexPath) {
    if (indexPath == selectedOutsideEditing_) return;
    selectedOutsideEditing_ = indexPath;
    for (const auto& path : F2SearchTableView::indexPathsForVisibleRows()) {
        if (auto cell = std::dynamic_pointer_cast<F2MessageHeaderListCell>(cellForRow(path)))
            cell->setSelectedOutsideEditing(selectedOutsideEditing_ && path == *selectedOutsideEditing_);
    }
}

void F2MessageSearchTableView::layoutSubviews() {
    F2SearchTableView::layoutSubviews();
    const double floor = std::max(filterBarView() ? filterBarView()->frame().maxY() : 0.0, contentOffset().y);
    for (const auto& subview : subviews()) {
        if (!std::dynamic_pointer_cast<F2MessageHeaderListSectionHeaderView>(subview)) continue;
        Rect f = subview->frame();
        if (f.y() != floor) subview->setFrame({f.x(), floor, f.width(), f.height()});
    }
}

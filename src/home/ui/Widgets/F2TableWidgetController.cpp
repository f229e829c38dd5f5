/*
 * Runs the table inside a list widget's content view as its data source and delegate, and turns it
 * between the column and strip layouts. A layout change enters through setWidgetLayout, which sets
 * the table's orientation and calls the base; the base records the layout and calls back into
 * widgetLayoutDidChange, where the container is turned, the frames are set and the first visible
 * row is brought back. The table is looked up through the current content view each time, so
 * callers must expect null.
 */
#include "src/home/ui/Widgets/F2TableWidgetController.h"

#include <algorithm>
#include <numbers>

#include "platform/ui/Label.h"
#include "src/home/ui/Widgets/F2TableWidgetCell.h"
#include "src/home/ui/Widgets/F2TableWidgetView.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"

using platform::ui::Rect;

std::shared_ptr<F2TableWidgetController> F2TableWidgetController::create(const std::shared_ptr<F2WidgetData>& data,
                                                                         const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2TableWidgetController>(data, userContext);
}

F2TableWidgetController::F2TableWidgetController(std::shared_ptr<F2WidgetData> data,
                                                 const std::shared_ptr<F2UserContext>& userContext)
    : F2WidgetController(std::move(data), userContext) {
    setReuseIdentifier(kReuseIdentifier);
}

std::shared_ptr<F2WidgetView> F2TableWidgetController::createWidgetView() {
    return F2TableWidgetView::create(reuseIdentifier());
}

std::shared_ptr<F2TableWidgetView> F2TableWidgetController::tableWidgetView() const {
    // Null both when there is no content view and when it is of another type.
    return std::dynamic_pointer_cast<F2TableWidgetView>(widgetView());
}

std::shared_ptr<F2RotatingTableView> F2TableWidgetController::tableView() const {
    const auto view = tableWidgetView();
    return view ? view->tableView() : nullptr;
}

void F2TableWidgetController::widgetViewWasAdded() {
    F2WidgetController::widgetViewWasAdded();
    if (const auto table = tableView()) {
        const auto self = sharedAs<F2TableWidgetController>();
        table->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
        table->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
    }
}

void F2TableWidgetController::widgetViewWillRemove() {
    F2WidgetController::widgetViewWillRemove();
    // The base calls this hook before it lets go of the content view, so the table can still be
    // reached here and cut off from this controller.
    if (const auto table = tableView()) {
        table->setDataSource({});
        table->setDelegate({});
    }
}

void F2TableWidgetController::widgetViewDidLayoutSubviews() {
    F2WidgetController::widgetViewDidLayoutSubviews();
    if (const auto table = tableView()) table->reloadData();
    ensureScrollIsNotAtZero();
}

void F2TableWidgetController::setWidgetLayout(std::int32_t layout, platform::ui::Size size) {
    if (layout == 0 || layout == 1) {
        // Set before the base call, because that call leads to widgetLayoutDidChange, which
        // reloads the table, and cells take their layout from this orientation as they are
        // attached. Other layout values leave the orientation as it was.
        if (const auto table = tableView()) table->orientation = layout;
    }
    F2WidgetController::setWidgetLayout(layout, size);
}

void F2TableWidgetController::widgetLayoutDidChange(platform::ui::Size size) {
    const auto view = tableWidgetView();
    if (!view) return;
    const auto& table = view->tableView();
    const auto& container = view->tableViewContainer();

    std::optional<platform::ui::IndexPath> first;
    // Read before the jump to the top below, which would make row 0 the first visible one. An
    // empty table leaves this unset, and no offset is restored.
    if (const auto visible = table->indexPathsForVisibleRows(); !visible.empty()) first = visible.front();
    table->scrollRectToVisible(Rect(0, 0, 100, 100), false);

    if (widgetLayout() == 1) {
        table->setClipsToBounds(false);
        // Turned a quarter, the table's vertical scrolling runs along the widget's width, and a
        // row's height becomes its width on screen.
        container->setTransform(platform::ui::AffineTransform::rotation(-std::numbers::pi / 2));
    } else {
        table->setClipsToBounds(true);
        container->setTransform(platform::ui::AffineTransform::identity());
    }

    const auto bounds = this->view()->bounds();
    // The same inset rectangle that setWidgetView gives the content view, worked out again for the
    // widget's present bounds and header.
    view->setFrame(Rect(kContentInset, headerBottom() + kContentInset, bounds.width() - 2 * kContentInset,
                        bounds.height() - headerHeight() - 2 * kContentInset));
    container->setFrame(view->bounds());
    // The table fills the container in either layout, one point short at the top (as it is made):
    // stretched along with a turned container, it would reach past the widget's edges.
    const auto inside = container->bounds();
    // The bounds are in the container's own coordinates, read after its transform and frame are
    // set, so one formula serves both layouts. The maximum keeps an empty container from giving a
    // height of -1.
    table->setFrame(Rect(inside.x(), inside.y() + 1, inside.width(), std::max(0.0, inside.height() - 1)));

    if (first) {
        // The height rows have in the new layout: the table still holds the old heights until it
        // reloads, and an offset computed from them would bring the wrong row to the start.
        const double rowHeight = heightForRow(*table, platform::ui::IndexPath::forRow(0, 0)).value_or(0);
        // Going from column to strip with row 5 first, the offset is 5 * 200 = 1000; the old
        // height would give 350, which lies within row 1 of the strip. The product takes the
        // height of row 0 for every row before the first visible one.
        table->setContentOffset({0, static_cast<double>(first->row()) * rowHeight});
    }
    table->layoutIfNeeded();
    table->reloadData();
    table->setScrollIndicatorInsets(widgetLayout() != 0 ? platform::ui::EdgeInsets{0, 0, 0, size.height - 10}
                                                        : platform::ui::EdgeInsets{});
}

void F2TableWidgetController::ensureScrollIsNotAtZero() {
    const auto table = tableView();
    // Only an offset of exactly 0 is moved; an offset above or below it stays as it is.
    if (table && table->contentOffset().y == 0) table->setContentOffset({0, 1});
}

// The base list is empty, so cellForRow and its row-number text serve only subclasses that return
// rows without cells of their own.
std::size_t F2TableWidgetController::numberOfRows(platform::ui::TableView&, std::size_t) { return 0; }

std::shared_ptr<platform::ui::TableViewCell> F2TableWidgetController::cellForRow(platform::ui::TableView& tableView,
                                                                                const platform::ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell(kCellIdentifier);
    if (!cell) cell = F2TableWidgetCell::create(platform::ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->textLabel()->setText(std::to_string(indexPath.row()));
    return cell;
}

std::optional<double> F2TableWidgetController::heightForRow(platform::ui::TableView&, const platform::ui::IndexPath&) {
    // The base stores the new layout before it calls widgetLayoutDidChange, so the height asked
    // for there is already that of the new layout.
    return widgetLayout() == 0 ? kColumnRowHeight : kStripColumnWidth;
}

void F2TableWidgetController::didEndScrollingAnimation(platform::ui::ScrollView&) { ensureScrollIsNotAtZero(); }
void F2TableWidgetController::didEndDecelerating(platform::ui::ScrollView&) { ensureScrollIsNotAtZero(); }
void F2TableWidgetController::didEndDragging(platform::ui::ScrollView&, bool willDecelerate) {
    // With deceleration to come the table is still moving, and didEndDecelerating makes the check
    // once it rests.
    if (!willDecelerate) ensureScrollIsNotAtZero();
}
void F2TableWidgetController::didScrollToTop(platform::ui::ScrollView&) { ensureScrollIsNotAtZero(); }

#include "src/tables/F2TableView/F2TableViewDelegateProxy.h"

#include "src/tables/F2TableView/F2TableSectionHeaderProtocol.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewDataSourceProxy.h"
#include "src/tables/F2TableView/F2TableViewSectionFooter.h"
#include "src/tables/F2TableView/F2TableViewSectionHeader.h"
#include "platform/text/Strings.h"
#include "platform/ui/Label.h"

using platform::ui::IndexPath;
using platform::ui::TableViewOperation;

namespace {

std::optional<std::string> sourceTitle(F2TableView& table, std::size_t section, bool header) {
    auto proxy = table.f2DataSource();
    auto ds = proxy ? proxy->dataSource() : nullptr;
    if (!ds) return std::nullopt;
    return header ? ds->titleForHeader(table, section) : ds->titleForFooter(table, section);
}

bool automatic(const std::optional<double>& height) { return !height || *height < 0; }

void tellAdded(const std::shared_ptr<platform::ui::View>& view, F2TableView& table, std::size_t section) {
    if (auto adopter = std::dynamic_pointer_cast<F2TableSectionHeaderProtocol>(view)) adopter->willAddToTableView(table, section);
}

}  // namespace

std::shared_ptr<F2TableViewDelegateProxy> F2TableViewDelegateProxy::create(const std::shared_ptr<F2TableView>& tableView,
                                                                           const std::shared_ptr<platform::ui::TableViewDelegate>& delegate) {
    return std::make_shared<F2TableViewDelegateProxy>(tableView, delegate);
}

F2TableViewDelegateProxy::F2TableViewDelegateProxy(std::weak_ptr<F2TableView> tableView,
                                                   std::weak_ptr<platform::ui::TableViewDelegate> delegate)
    : tableView_(std::move(tableView)), delegate_(std::move(delegate)) {}

bool F2TableViewDelegateProxy::responds(TableViewOperation op) const {
    switch (op) {
        case TableViewOperation::WillSelect:
        case TableViewOperation::DidSelect:
        case TableViewOperation::WillDeselect:
        case TableViewOperation::HeightForHeader:
        case TableViewOperation::ViewForHeader:
        case TableViewOperation::HeightForFooter:
        case TableViewOperation::ViewForFooter:
            return true;
        default: {
            auto dl = delegate();
            return dl && dl->responds(op);
        }
    }
}

void F2TableViewDelegateProxy::tellTap(const IndexPath& indexPath) {
    auto table = tableView();
    auto f2 = std::dynamic_pointer_cast<F2TableViewDelegate>(delegate());
    if (table && f2) f2->didTapRowAtIndexPath(*table, indexPath);
}

std::optional<IndexPath> F2TableViewDelegateProxy::willSelect(TableView& tableView, const IndexPath& indexPath) {
    tellTap(indexPath);
    auto dl = delegate();
    if (!dl) return indexPath;
    auto answer = dl->willSelect(tableView, indexPath);
    return dl->responds(TableViewOperation::WillSelect) ? answer : indexPath;
}

void F2TableViewDelegateProxy::didSelect(TableView& tableView, const IndexPath& indexPath) {
    auto table = this->tableView();
    if (table && table.get() == &tableView) {
        bool keepOthers = table->isEditing()
                              ? table->allowsMultipleSelectionDuringEditing()
                              : table->allowsMultipleSelection() && !table->independantHighlightColorEnabled();
        if (!keepOthers) {
            for (const auto& other : table->indexPathsForSelectedRows()) {
                if (other != indexPath) table->deselectRow(other, false);
            }
        }
    }
    if (auto dl = delegate()) dl->didSelect(tableView, indexPath);
}

std::optional<IndexPath> F2TableViewDelegateProxy::willDeselect(TableView& tableView, const IndexPath& indexPath) {
    // A tap that selects a row of a single-selection table also has the platform ask about the
    // row that loses the selection; that row was not touched, so it hears no tap, and in editing
    // it is not selected again.
    const auto& tapped = tableView.tappedRow();
    const bool touched = !tapped || *tapped == indexPath;
    if (touched) tellTap(indexPath);
    auto dl = delegate();
    if (dl) {
        auto answer = dl->willDeselect(tableView, indexPath);
        if (dl->responds(TableViewOperation::WillDeselect)) return answer;
    }
    auto table = this->tableView();
    if (table && table->indexPathForDeselectingRow() == indexPath) return indexPath;
    // A touch never deselects a row by itself; in editing it counts as a selection again.
    if (touched && dl && tableView.isEditing()) dl->didSelect(tableView, indexPath);
    return std::nullopt;
}

std::optional<double> F2TableViewDelegateProxy::heightForHeader(TableView& tableView, std::size_t section) {
    auto dl = delegate();
    std::optional<double> h = dl ? dl->heightForHeader(tableView, section) : std::nullopt;
    if (!automatic(h)) return h;
    auto table = this->tableView();
    if (!table) return std::nullopt;
    auto title = sourceTitle(*table, section, true);
    if (title && !title->empty()) return table->tableStyle() == 1 ? 25.0 : table->sectionHeaderHeight();
    if (section == 0 && table->tableStyle() == 1) {
        double height = table->sectionHeaderHeight();
        if (table->numberOfSections() > 1) height += table->sectionFooterHeight();
        return height;
    }
    return std::nullopt;
}

std::shared_ptr<platform::ui::View> F2TableViewDelegateProxy::viewForHeader(TableView& tableView, std::size_t section) {
    auto dl = delegate();
    std::shared_ptr<platform::ui::View> view = dl ? dl->viewForHeader(tableView, section) : nullptr;
    auto table = this->tableView();
    if (!table) return view;
    if (!view) {
        auto title = sourceTitle(*table, section, true);
        if (title && !title->empty()) {
            auto header = F2TableViewSectionHeader::header();
            header->titleLabel()->setText(platform::text::toUpper(*title));
            view = header;
        } else if (section == 0 && table->tableStyle() == 1) {
            view = platform::ui::View::create({});
        }
    }
    if (view) tellAdded(view, *table, section);
    return view;
}

std::optional<double> F2TableViewDelegateProxy::heightForFooter(TableView& tableView, std::size_t section) {
    auto dl = delegate();
    std::optional<double> h = dl ? dl->heightForFooter(tableView, section) : std::nullopt;
    if (!automatic(h)) return h;
    auto table = this->tableView();
    if (!table) return std::nullopt;
    if (table->tableStyle() == 0 && table->hidesSeparatorBelowLastCell && section + 1 == table->numberOfSections()) return 1.0;
    if (sourceTitle(*table, section, false)) return 40.0;
    return std::nullopt;
}

std::shared_ptr<platform::ui::View> F2TableViewDelegateProxy::viewForFooter(TableView& tableView, std::size_t section) {
    auto dl = delegate();
    std::shared_ptr<platform::ui::View> view = dl ? dl->viewForFooter(tableView, section) : nullptr;
    auto table = this->tableView();
    if (!table) return view;
    if (!view) {
        double width = table->bounds().width();
        if (table->tableStyle() == 0 && table->hidesSeparatorBelowLastCell && section + 1 == table->numberOfSections()) {
            view = platform::ui::View::create({0, 0, width, 0});
            view->setBackgroundColor(platform::ui::Color::clear());
        } else if (auto title = sourceTitle(*table, section, false)) {
            auto footer = F2TableViewSectionFooter::create({0, 0, width, 40});
            footer->titleLabel()->setText(*title);
            view = footer;
        }
    }
    if (view) tellAdded(view, *table, section);
    return view;
}

// Passed on unchanged.

#define F2_FORWARD(call, fallback) \
    if (auto dl = delegate()) return dl->call; \
    return fallback

std::optional<double> F2TableViewDelegateProxy::heightForRow(TableView& t, const IndexPath& ip) { F2_FORWARD(heightForRow(t, ip), std::nullopt); }
void F2TableViewDelegateProxy::willDisplayCell(TableView& t, platform::ui::TableViewCell& c, const IndexPath& ip) { F2_FORWARD(willDisplayCell(t, c, ip), ); }
void F2TableViewDelegateProxy::didEndDisplayingCell(TableView& t, platform::ui::TableViewCell& c, const IndexPath& ip) {
    F2_FORWARD(didEndDisplayingCell(t, c, ip), );
}
void F2TableViewDelegateProxy::willDisplayHeaderView(TableView& t, platform::ui::View& v, std::size_t s) { F2_FORWARD(willDisplayHeaderView(t, v, s), ); }
void F2TableViewDelegateProxy::willDisplayFooterView(TableView& t, platform::ui::View& v, std::size_t s) { F2_FORWARD(willDisplayFooterView(t, v, s), ); }
bool F2TableViewDelegateProxy::shouldHighlight(TableView& t, const IndexPath& ip) { F2_FORWARD(shouldHighlight(t, ip), true); }
void F2TableViewDelegateProxy::didHighlight(TableView& t, const IndexPath& ip) { F2_FORWARD(didHighlight(t, ip), ); }
void F2TableViewDelegateProxy::didUnhighlight(TableView& t, const IndexPath& ip) { F2_FORWARD(didUnhighlight(t, ip), ); }
void F2TableViewDelegateProxy::didDeselect(TableView& t, const IndexPath& ip) { F2_FORWARD(didDeselect(t, ip), ); }
void F2TableViewDelegateProxy::accessoryButtonTapped(TableView& t, const IndexPath& ip) { F2_FORWARD(accessoryButtonTapped(t, ip), ); }
std::optional<platform::ui::TableViewCellEditingStyle> F2TableViewDelegateProxy::editingStyleForRow(TableView& t, const IndexPath& ip) {
    F2_FORWARD(editingStyleForRow(t, ip), std::nullopt);
}
std::optional<std::string> F2TableViewDelegateProxy::titleForDeleteConfirmation(TableView& t, const IndexPath& ip) {
    F2_FORWARD(titleForDeleteConfirmation(t, ip), std::nullopt);
}
bool F2TableViewDelegateProxy::shouldIndentWhileEditing(TableView& t, const IndexPath& ip) { F2_FORWARD(shouldIndentWhileEditing(t, ip), true); }
void F2TableViewDelegateProxy::willBeginEditing(TableView& t, const IndexPath& ip) { F2_FORWARD(willBeginEditing(t, ip), ); }
void F2TableViewDelegateProxy::didEndEditing(TableView& t, const std::optional<IndexPath>& ip) { F2_FORWARD(didEndEditing(t, ip), ); }
IndexPath F2TableViewDelegateProxy::targetIndexPathForMove(TableView& t, const IndexPath& from, const IndexPath& proposed) {
    F2_FORWARD(targetIndexPathForMove(t, from, proposed), proposed);
}
int F2TableViewDelegateProxy::indentationLevel(TableView& t, const IndexPath& ip) { F2_FORWARD(indentationLevel(t, ip), 0); }
bool F2TableViewDelegateProxy::shouldShowMenu(TableView& t, const IndexPath& ip) { F2_FORWARD(shouldShowMenu(t, ip), false); }
bool F2TableViewDelegateProxy::canPerformAction(TableView& t, const std::string& a, const IndexPath& ip) {
    F2_FORWARD(canPerformAction(t, a, ip), false);
}
void F2TableViewDelegateProxy::performAction(TableView& t, const std::string& a, const IndexPath& ip) { F2_FORWARD(performAction(t, a, ip), ); }

void F2TableViewDelegateProxy::didTapHeaderForSection(F2TableView& t, std::size_t s) {
    if (auto f2 = std::dynamic_pointer_cast<F2TableViewDelegate>(delegate())) f2->didTapHeaderForSection(t, s);
}
void F2TableViewDelegateProxy::didTapRowAtIndexPath(F2TableView& t, const IndexPath& ip) {
    if (auto f2 = std::dynamic_pointer_cast<F2TableViewDelegate>(delegate())) f2->didTapRowAtIndexPath(t, ip);
}

void F2TableViewDelegateProxy::didScroll(platform::ui::ScrollView& s) { F2_FORWARD(didScroll(s), ); }
void F2TableViewDelegateProxy::willBeginDragging(platform::ui::ScrollView& s) { F2_FORWARD(willBeginDragging(s), ); }
void F2TableViewDelegateProxy::willEndDragging(platform::ui::ScrollView& s, platform::ui::Point v, platform::ui::Point& target) {
    F2_FORWARD(willEndDragging(s, v, target), );
}
void F2TableViewDelegateProxy::didEndDragging(platform::ui::ScrollView& s, bool d) { F2_FORWARD(didEndDragging(s, d), ); }
void F2TableViewDelegateProxy::willBeginDecelerating(platform::ui::ScrollView& s) { F2_FORWARD(willBeginDecelerating(s), ); }
void F2TableViewDelegateProxy::didEndDecelerating(platform::ui::ScrollView& s) { F2_FORWARD(didEndDecelerating(s), ); }
void F2TableViewDelegateProxy::didEndScrollingAnimation(platform::ui::ScrollView& s) { F2_FORWARD(didEndScrollingAnimation(s), ); }
std::shared_ptr<platform::ui::View> F2TableViewDelegateProxy::viewForZooming(platform::ui::ScrollView& s) {
    F2_FORWARD(viewForZooming(s), nullptr);
}
void F2TableViewDelegateProxy::willBeginZooming(platform::ui::ScrollView& s, platform::ui::View* v) { F2_FORWARD(willBeginZooming(s, v), ); }
void F2TableViewDelegateProxy::didZoom(platform::ui::ScrollView& s) { F2_FORWARD(didZoom(s), ); }
void F2TableViewDelegateProxy::didEndZooming(platform::ui::ScrollView& s, platform::ui::View* v, double scale) {
    F2_FORWARD(didEndZooming(s, v, scale), );
}
bool F2TableViewDelegateProxy::shouldScrollToTop(platform::ui::ScrollView& s) { F2_FORWARD(shouldScrollToTop(s), true); }
void F2TableViewDelegateProxy::didScrollToTop(platform::ui::ScrollView& s) { F2_FORWARD(didScrollToTop(s), ); }

#undef F2_FORWARD

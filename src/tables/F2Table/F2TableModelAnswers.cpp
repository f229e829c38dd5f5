/*
 * Answers a table view's questions by looking up the section or row in the model on each call. A
 * missing table, section or row gives an empty answer, and an unset height leaves the choice to
 * the caller. Header and footer functions work in pairs: a spacer view is given only where a
 * height is set and there is no text. `bindModel` connects a model to its view, and
 * `registerSpacer` supplies the class that spacers are dequeued from.
 */
#include "src/tables/F2Table/F2TableModelAnswers.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewHeaderFooterView.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableView/F2TableViewHeaderFooterProtocol.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace f2tables {

namespace {

std::shared_ptr<F2TableSection> modelSection(const F2Table* table, std::size_t section) {
    return table ? table->sectionAtIndex(section) : nullptr;
}

std::shared_ptr<platform::ui::View> spacer(platform::ui::TableView& view, double height) {
    // A plain view stands in when the dequeue gives nothing, as it can if `registerSpacer` has not
    // run for this view.
    auto spacerView = view.dequeueReusableHeaderFooterView(kSpacerIdentifier);
    if (!spacerView) spacerView = platform::ui::View::create({0, 0, 320, 1});
    platform::ui::Rect f = spacerView->frame();
    // A reused spacer may still have another section's height, so the height is written each time;
    // position and width are kept.
    spacerView->setFrame({f.x(), f.y(), f.width(), height});
    return spacerView;
}

// An unset text and an empty one count alike, so either lets a spacer be used.
bool emptyText(const std::optional<std::string>& text) { return !text || text->empty(); }

}  // namespace

std::shared_ptr<F2TableRow> modelRow(const F2Table* table, const platform::ui::IndexPath& indexPath) {
    auto section = modelSection(table, indexPath.section());
    return section ? section->rowAtIndex(indexPath.row()) : nullptr;
}

std::size_t modelSectionCount(const F2Table* table) { return table ? table->sectionCount() : 0; }

std::size_t modelRowCount(const F2Table* table, std::size_t section) {
    auto s = modelSection(table, section);
    return s ? s->rowCount() : 0;
}

std::optional<std::string> modelHeaderTitle(const F2Table* table, std::size_t section) {
    auto s = modelSection(table, section);
    return s ? s->title() : std::nullopt;
}

std::optional<std::string> modelFooterTitle(const F2Table* table, std::size_t section) {
    auto s = modelSection(table, section);
    return s ? s->footerText : std::nullopt;
}

// The section's own view comes first, then a spacer. A section with title text gets null here, and
// its text is available from `modelHeaderTitle`.
std::shared_ptr<platform::ui::View> modelHeaderView(const F2Table* table, platform::ui::TableView& view, std::size_t section) {
    auto s = modelSection(table, section);
    if (!s) return nullptr;
    if (s->headerView) return s->headerView;
    if (s->headerHeight && emptyText(s->title())) return spacer(view, *s->headerHeight);
    return nullptr;
}

std::optional<double> modelHeaderHeight(const F2Table* table, std::size_t section) {
    auto s = modelSection(table, section);
    if (!s) return std::nullopt;
    // The view's own height wins over `headerHeight`, matching the order in `modelHeaderView`.
    if (s->headerView) return s->headerView->frame().height();
    return s->headerHeight;
}

std::shared_ptr<platform::ui::View> modelFooterView(const F2Table* table, platform::ui::TableView& view, std::size_t section) {
    auto s = modelSection(table, section);
    if (s && s->footerHeight && emptyText(s->footerText)) return spacer(view, *s->footerHeight);
    return nullptr;
}

// An explicit height wins, then the measured note. With neither, the result is unset.
std::optional<double> modelFooterHeight(const F2Table* table, platform::ui::TableView& view, std::size_t section, double noteWidthInset) {
    auto s = modelSection(table, section);
    if (!s) return std::nullopt;
    if (s->footerHeight) return s->footerHeight;
    if (!s->footerText) return std::nullopt;
    auto font = UIFontF2Theme::F2kestrolanUnicodeI(11);
    // Without the font nothing can be measured, so only the 10 points of padding remain.
    if (!font) return 10.0;
    double width = view.bounds().width() - noteWidthInset;
    // The note wraps at the table width less the inset, with a height limit too large to matter. A
    // 320 wide view with an inset of 20 wraps at 300, and a measured height of 26 gives 36.
    auto size = NSStringF2Sizing::sizeWithFont(*s->footerText, *font, {width, 1e9}, platform::ui::LineBreakMode::WordWrap, 0);
    return size.height + 10;
}

std::optional<double> modelRowHeight(const F2Table* table, const platform::ui::IndexPath& indexPath) {
    // No model at all gives no height, unlike a missing row in an existing model, which gives 0.
    if (!table) return std::nullopt;
    // A row the model no longer has (taken out before the view caught up) takes no room.
    auto row = modelRow(table, indexPath);
    return row ? row->cellHeight : 0.0;
}

std::shared_ptr<platform::ui::TableViewCell> modelCell(const F2Table* table, const platform::ui::IndexPath& indexPath) {
    auto row = modelRow(table, indexPath);
    if (!row) return nullptr;
    // The path is stored before `didReload` runs, so the block can already use the row's current
    // position. The local shared pointer keeps the row alive even if the block takes it out of its
    // section.
    row->indexPath = indexPath;
    if (row->didReload) row->didReload(*row);
    return row->cell();
}

void registerSpacer(platform::ui::TableView& view) {
    view.registerHeaderFooterViewClass(kSpacerIdentifier, [](const std::string& identifier) -> std::shared_ptr<platform::ui::View> {
        // Only space: the table's own background shows through, themed or not.
        auto spacerView = platform::ui::TableViewHeaderFooterView::create(identifier);
        spacerView->setBackgroundColor(platform::ui::Color::clear());
        return spacerView;
    });
}

void bindModel(F2Table& table, platform::ui::TableView& view) {
    // Rows and sections reach the view through the table, so this link is made before the reload
    // asks for cells.
    table.setTableView(view.sharedAs<platform::ui::TableView>());
    view.reloadData();
    view.setTableHeaderView(table.headerView);
    auto themed = dynamic_cast<F2TableView*>(&view);
    // The footer is told about the view before it is installed, and only when it implements the
    // protocol and the view is an `F2TableView`.
    if (auto footer = std::dynamic_pointer_cast<F2TableViewHeaderFooterProtocol>(table.footerView); footer && themed) {
        footer->willAddToTableView(*themed);
    }
    view.setTableFooterView(table.footerView);
}

}  // namespace f2tables

/*
 * Answers a grid's questions about sections, rows, columns and cells out of one nested value. The
 * outer array's elements are the sections, and NSArrayGridRow reads each as a run of rows, so
 * counts, cells and sub-row answers share one row numbering. Data that is not an array gives zero
 * counts and no values. Nothing is cached: each answer is worked out from the stored value when
 * asked.
 */
#include "src/datagrid/datasources/F2ArrayGridDataSource.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "src/datagrid/datasources/NSArrayGridRow.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::Value;

std::shared_ptr<F2ArrayGridDataSource> F2ArrayGridDataSource::create(Value data) {
    return std::make_shared<F2ArrayGridDataSource>(std::move(data));
}

F2ArrayGridDataSource::F2ArrayGridDataSource(Value data)
    : data_(std::move(data)),
      font_(UIFontF2Theme::F2avenirBlack(kFontSize).value_or(platform::ui::Font::systemFont(kFontSize))) {}

// The pointer refers into data_, so it must not outlive this object. Null means data that is no
// array or an index past its end; callers treat that as an empty section.
const Value* F2ArrayGridDataSource::section(std::size_t index) const {
    if (!data_.isArray() || index >= data_.asArray().size()) return nullptr;
    return &data_.asArray()[index];
}

std::optional<Value> F2ArrayGridDataSource::valueForRow(std::size_t row, std::size_t column, std::size_t sectionIndex) const {
    const Value* list = section(sectionIndex);
    if (!list) return std::nullopt;
    auto gridRow = NSArrayGridRow::rowAtIndex(*list, row);
    // Rows may differ in length: a row of 2 values asked for column 2 yields none, and cellForRow
    // then shows "(null)".
    if (!gridRow || !gridRow->isArray() || column >= gridRow->asArray().size()) return std::nullopt;
    return gridRow->asArray()[column];
}

std::string F2ArrayGridDataSource::descriptionOf(const std::optional<Value>& value) {
    return value ? value->description() : "(null)";
}

std::size_t F2ArrayGridDataSource::numberOfSectionsInGridView(F2GridView&) {
    return data_.isArray() ? data_.asArray().size() : 0;
}

std::size_t F2ArrayGridDataSource::numberOfRowsForGridView(F2GridView&, std::size_t sectionIndex) {
    const Value* list = section(sectionIndex);
    return list ? NSArrayGridRow::rowCount(*list) : 0;
}

std::size_t F2ArrayGridDataSource::numberOfColumnsForGridView(F2GridView&, std::size_t sectionIndex) {
    const Value* list = section(sectionIndex);
    return list ? NSArrayGridRow::maxColumns(*list) : 0;
}

std::shared_ptr<F2GridViewCell> F2ArrayGridDataSource::cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                                                  std::size_t sectionIndex) {
    auto cell = grid.dequeCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = F2GridViewCell::create(kCellIdentifier);
    // Colour, font and text are set on every call because a dequeued cell may still carry those of
    // its last use.
    cell->textLabel()->setTextColor(UIColorF2Theme::F2white());
    cell->textLabel()->setFont(font_);
    cell->textLabel()->setText(descriptionOf(valueForRow(row, column, sectionIndex)));
    return cell;
}

double F2ArrayGridDataSource::heightForRow(F2GridView&, std::size_t, std::size_t) { return kRowHeight; }

double F2ArrayGridDataSource::widthForColumn(F2GridView&, std::size_t column) {
    double width = 0;
    if (!data_.isArray()) return width;
    // A column has one width for the whole grid, so every section is measured, with the same font
    // the cells use. Rows too short for the column are skipped, and a column without values gets
    // 0.
    for (const auto& list : data_.asArray()) {
        for (const auto& row : NSArrayGridRow::flatten(list)) {
            if (!row.isArray() || column >= row.asArray().size()) continue;
            width = std::max(width, F2GridUI::sizeWithFont(font_, row.asArray()[column].description()).width);
        }
    }
    return width;
}

double F2ArrayGridDataSource::heightForSectionHeader(F2GridView&, std::size_t) { return 0; }

std::shared_ptr<platform::ui::View> F2ArrayGridDataSource::headerViewForSection(F2GridView&, std::size_t) {
    return nullptr;
}

std::size_t F2ArrayGridDataSource::numberOfSubRowsForRow(std::size_t row, std::size_t sectionIndex) {
    const Value* list = section(sectionIndex);
    if (!list) return 0;
    auto gridRow = NSArrayGridRow::rowAtIndex(*list, row);
    if (!gridRow) return 0;
    auto parent = NSArrayGridRow::parentOfObject(data_, *gridRow);
    if (!parent || !parent->isArray() || parent->asArray().empty()) return 0;
    // Only the first element of the enclosing array heads the others: with [A, B, C], where the
    // rows differ, A gets 3 - 1 = 2 while B and C get 0.
    return parent->asArray().front() == *gridRow ? parent->asArray().size() - 1 : 0;
}

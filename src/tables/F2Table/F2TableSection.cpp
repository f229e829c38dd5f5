/*
 * Holds a section's rows and keeps the table view in step when a change is animated. Each change
 * is made to `rows_` first and then reported to the view, so a view that asks for counts meanwhile
 * gets the new ones. The view is told only if the section is listed in a table that has a view.
 * Adding a row sets its link to the section, and the remove methods for single rows and index sets
 * clear it.
 */
#include "src/tables/F2Table/F2TableSection.h"

#include <algorithm>

#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"

std::shared_ptr<F2TableSection> F2TableSection::sectionWithTitle(std::optional<std::string> title) {
    return std::make_shared<F2TableSection>(std::move(title));
}

F2TableSection::F2TableSection(std::optional<std::string> title) : F2TableNode(std::move(title)) {}

F2TableSection::~F2TableSection() = default;

std::shared_ptr<F2TableRow> F2TableSection::rowAtIndex(std::size_t index) const { return index < rows_.size() ? rows_[index] : nullptr; }

// Found by identity on each call, so the answer stays right when sections are added or removed
// before this one.
std::optional<std::size_t> F2TableSection::indexInTable() const {
    auto table = parentTable();
    if (!table) return std::nullopt;
    const auto& sections = table->sections();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (sections[i].get() == this) return i;
    }
    return std::nullopt;
}

std::shared_ptr<F2TableRow> F2TableSection::addRow(const std::shared_ptr<F2TableRow>& row, bool animated, RowAnimation animation) {
    if (!row) return nullptr;
    rows_.push_back(row);
    // `shared_from_this` needs the section to be owned by a shared pointer already, so rows cannot
    // be added from a constructor.
    row->setParentSection(shared_from_this());
    auto section = indexInTable();
    auto table = parentTable();
    auto view = table ? table->tableView() : nullptr;
    // The new row is already counted, so its index is the size minus one: a third row in section 1
    // is reported as section 1, row 2.
    if (animated && section && view) view->insertRows({platform::ui::IndexPath{*section, rows_.size() - 1}}, animation);
    return row;
}

void F2TableSection::removeRow(const std::shared_ptr<F2TableRow>& row, bool animated, RowAnimation animation) {
    auto section = indexInTable();
    auto it = std::find(rows_.begin(), rows_.end(), row);
    // A row that is not in this section is left alone, with its parent link unchanged.
    if (it == rows_.end()) return;
    std::size_t index = static_cast<std::size_t>(it - rows_.begin());
    rows_.erase(it);
    auto table = parentTable();
    auto view = table ? table->tableView() : nullptr;
    if (animated && section && view) view->deleteRows({platform::ui::IndexPath{*section, index}}, animation);
    row->setParentSection(nullptr);
}

void F2TableSection::removeRowAtIndex(std::size_t index, bool animated) {
    if (index >= rows_.size()) return;
    // This copy keeps the row alive after the erase, so its parent link can still be cleared
    // below.
    auto row = rows_[index];
    auto section = indexInTable();
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    auto table = parentTable();
    auto view = table ? table->tableView() : nullptr;
    if (animated && section && view) view->deleteRows({platform::ui::IndexPath{*section, index}}, RowAnimation::Left);
    row->setParentSection(nullptr);
}

// Takes indexes in any order and with repeats, all referring to the rows as they stand before the
// call.
void F2TableSection::removeRowsInIndexSet(const std::vector<std::size_t>& indexes, bool animated) {
    std::vector<std::size_t> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // The largest index is last after sorting, so one check covers them all. If it is out of
    // range, nothing is removed.
    if (!sorted.empty() && sorted.back() >= rows_.size()) return;
    for (std::size_t index : sorted) rows_[index]->setParentSection(nullptr);
    // Erasing from the back keeps the remaining indexes valid. The input 3, 1, 1 becomes 1, 3, and
    // row 3 goes first; erasing row 1 first would move the old row 3 to position 2.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(*it));
    auto section = indexInTable();
    auto table = parentTable();
    auto view = table ? table->tableView() : nullptr;
    if (!section || !animated || !view) return;
    std::vector<platform::ui::IndexPath> paths;
    // The paths use the positions from before the removal and go to the view in a single call.
    for (std::size_t index : sorted) paths.push_back(platform::ui::IndexPath{*section, index});
    view->deleteRows(paths, RowAnimation::Left);
}

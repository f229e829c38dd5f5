/*
 * Keeps the full section list in order and derives the visible list from it on demand. Operations
 * that add, remove or sort sections only mark the visible list stale; the next read through
 * `visibleSections` rebuilds it. Both ways of adding a section go through `adopt`, which first
 * detaches it from where it was. Column changes leave the stale flag alone, since the visible list
 * depends on sections only.
 */
#include "src/datagrid/tablegrid/F2TableGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Screen.h"
#include "src/foundation/Utility/BoundedMergeSort.h"
#include "src/datagrid/tablegrid/F2TableGridColumn.h"
#include "src/datagrid/tablegrid/F2TableGridRow.h"
#include "src/datagrid/tablegrid/F2TableGridSection.h"

std::shared_ptr<F2TableGrid> F2TableGrid::create() { return std::make_shared<F2TableGrid>(); }

std::shared_ptr<F2TableGridColumn> F2TableGridColumn::columnWithTitle(const std::string& title) {
    return std::make_shared<F2TableGridColumn>(title);
}

std::vector<std::size_t> F2TableGrid::stableOrder(std::size_t count,
                                                  const std::function<int(std::size_t, std::size_t)>& compare) {
    return boundedMergeOrder(count, compare);
}

// Runs before the section enters `m_sections`, so a section added twice to one grid moves and is
// not listed twice.
void F2TableGrid::adopt(const SectionPtr& section) {
    // A section belongs to one grid at a time.
    if (auto previous = section->parentTable(); previous && previous.get() != this) previous->removeSection(section);
    else if (previous) {
        std::erase(m_sections, section);
    }
    // `shared_from_this` throws unless a shared_ptr already owns the grid, so a grid on the stack
    // can't take sections.
    section->setParentTable(shared_from_this());
    m_stale = true;
}

const F2TableGrid::ColumnPtr& F2TableGrid::appendColumn(const ColumnPtr& column) {
    m_columns.push_back(column);
    return column;
}

const F2TableGrid::SectionPtr& F2TableGrid::appendSection(const SectionPtr& section) {
    adopt(section);
    m_sections.push_back(section);
    return section;
}

// The index counts positions after the section has left its old place. With A, B, C, inserting A
// at 2 first leaves B, C and then gives B, C, A.
const F2TableGrid::SectionPtr& F2TableGrid::insertSection(const SectionPtr& section, std::size_t index) {
    adopt(section);
    m_sections.insert(m_sections.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_sections.size())), section);
    return section;
}

const F2TableGrid::SectionPtr& F2TableGrid::removeSection(const SectionPtr& section) {
    // The parent is cleared only when the section was found here, so a section of another grid
    // keeps its parent.
    if (std::erase(m_sections, section) > 0) section->setParentTable(nullptr);
    m_stale = true;
    return section;
}

// Sorts positions first and moves sections afterwards, so the comparator sees an unchanged list;
// it must not add or remove sections itself. For keys 3, 1, 2 the order is 1, 2, 0.
void F2TableGrid::sortSectionsUsingComparator(const SectionComparator& comparator) {
    const auto order = stableOrder(m_sections.size(), [&](std::size_t a, std::size_t b) {
        return comparator(m_sections[a], m_sections[b]);
    });
    std::vector<SectionPtr> sorted;
    sorted.reserve(order.size());
    for (const auto index : order) sorted.push_back(m_sections[index]);
    m_sections.swap(sorted);
    m_stale = true;
}

void F2TableGrid::layoutIfNeeded() {
    if (!m_stale) return;
    m_visibleSections.clear();
    for (const auto& section : m_sections)
        if (!section->hidden()) m_visibleSections.push_back(section);
    m_stale = false;
}

const std::vector<F2TableGrid::SectionPtr>& F2TableGrid::visibleSections() {
    layoutIfNeeded();
    return m_visibleSections;
}

// May rebuild the visible lists of both grids, which is why `other` is not const.
bool F2TableGrid::isSimilarToTable(F2TableGrid& other) {
    if (m_columns.size() != other.m_columns.size()) return false;
    const auto& mine = visibleSections();
    const auto& theirs = other.visibleSections();
    if (mine.size() != theirs.size()) return false;
    for (std::size_t i = 0; i < mine.size(); ++i)
        if (mine[i]->visibleRows().size() != theirs[i]->visibleRows().size()) return false;
    return true;
}

void F2TableGrid::padColumnsToMinWidth(float minWidth) {
    if (m_columns.empty()) return;
    double sum = 0;
    for (const auto& column : m_columns) sum += column->width();
    // Written as a negation so that a NaN width or minimum also leaves the columns alone.
    if (!(sum < minWidth)) return;
    const double scale = platform::ui::Screen::main().scale();
    // Rounds in device pixels, then goes back to points: 25 points missing over 2 columns at scale
    // 2 give 12.5 each.
    const double pad = std::round((minWidth - sum) / static_cast<double>(m_columns.size()) * scale) / scale;
    double total = 0;
    for (const auto& column : m_columns) {
        total += column->width();
        if (pad + total > minWidth) {
            column->setWidth(static_cast<float>(minWidth - total + column->width()));
            return;
        }
        column->setWidth(static_cast<float>(column->width() + pad));
    }
}

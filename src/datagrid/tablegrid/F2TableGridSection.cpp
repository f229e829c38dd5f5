/*
 * Keeps a section's rows, their links back to the section and the derived list of visible rows in
 * step. Changes to membership, order or a row's hidden flag only mark that list stale; the next
 * read rebuilds it from the full list. Hiding a whole section marks the holding grid stale
 * instead. A section must be owned by a shared pointer before it takes rows, because adopting a
 * row calls shared_from_this.
 */
#include "src/datagrid/tablegrid/F2TableGridSection.h"

#include <algorithm>

#include "src/datagrid/tablegrid/F2TableGrid.h"
#include "src/datagrid/tablegrid/F2TableGridRow.h"

std::shared_ptr<F2TableGridSection> F2TableGridSection::create() { return std::make_shared<F2TableGridSection>(); }

std::shared_ptr<F2TableGridRow> F2TableGridRow::create() { return std::make_shared<F2TableGridRow>(); }

std::shared_ptr<F2TableGridRow> F2TableGridRow::rowWithTitle(const std::string& title) {
    return std::make_shared<F2TableGridRow>(title);
}

void F2TableGridRow::setHidden(bool hidden) {
    if (hidden == m_hidden) return;
    m_hidden = hidden;
    if (auto section = parentSection()) section->setNeedsLayout();
}

void F2TableGridSection::adopt(const RowPtr& row) {
    // A row belongs to one section at a time.
    if (auto previous = row->parentSection(); previous && previous.get() != this) previous->removeRow(row);
    else if (previous) {
        // A row added again to its own section loses its old entry first, so it moves instead of
        // appearing twice.
        std::erase(m_rows, row);
    }
    // Set after the removal above, which clears the link when the row comes from another section.
    row->setParentSection(shared_from_this());
    m_stale = true;
}

const F2TableGridSection::RowPtr& F2TableGridSection::appendRow(const RowPtr& row) {
    adopt(row);
    row->setOriginalRowNumber(static_cast<std::uint32_t>(m_rows.size()));
    m_rows.push_back(row);
    return row;
}

const F2TableGridSection::RowPtr& F2TableGridSection::insertRow(const RowPtr& row, std::size_t index) {
    adopt(row);
    // The index counts the rows left after adopt: inserting A at 2 into A, B, C first leaves B, C
    // and then gives B, C, A.
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_rows.size())), row);
    return row;
}

const F2TableGridSection::RowPtr& F2TableGridSection::removeRow(const RowPtr& row) {
    // The link is cleared only if the row was held here, so a row of another section keeps its
    // own.
    if (std::erase(m_rows, row) > 0) row->setParentSection(nullptr);
    m_stale = true;
    return row;
}

void F2TableGridSection::sortRowsUsingComparator(const RowComparator& comparator) {
    const auto order = F2TableGrid::stableOrder(m_rows.size(), [&](std::size_t a, std::size_t b) {
        return comparator(m_rows[a], m_rows[b]);
    });
    std::vector<RowPtr> sorted;
    sorted.reserve(order.size());
    // The order holds old positions, so m_rows must stay unchanged until the sorted copy is
    // complete.
    for (const auto index : order) sorted.push_back(m_rows[index]);
    m_rows.swap(sorted);
    m_stale = true;
}

void F2TableGridSection::layoutIfNeeded() {
    if (!m_stale) return;
    m_visibleRows.clear();
    for (const auto& row : m_rows)
        if (!row->hidden()) m_visibleRows.push_back(row);
    m_stale = false;
}

// Returns the cached vector itself; a later call after a change refills it, which invalidates
// iterators taken before.
const std::vector<F2TableGridSection::RowPtr>& F2TableGridSection::visibleRows() {
    layoutIfNeeded();
    return m_visibleRows;
}

void F2TableGridSection::setHidden(bool hidden) {
    if (hidden == m_hidden) return;
    m_hidden = hidden;
    if (auto table = parentTable()) table->setNeedsLayout();
}

/*
 * Builds and queries the portfolio tree. Nodes are created singly and linked by appendChildRow;
 * after that, totals, counts, sorting and lookup all work by recursion from whichever node they
 * are called on. Cell reads pass through inRange, so a missing row or an unmapped column yields an
 * empty or zero value instead of a bad access.
 */
#include "src/portfolios/ui/Model/F2PRTRowWrapper.h"

#include <cstdlib>

#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/foundation/Utility/BoundedMergeSort.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/portfolios/ui/Model/F2TableGridPRTRow.h"

F2PRTRowWrapper::Ptr F2PRTRowWrapper::create(const PrtColumnMapping& mapping, std::shared_ptr<Row> row) {
    return std::make_shared<F2PRTRowWrapper>(mapping, std::move(row));
}

// Beyond a child that already has a parent, this ignores null and the node itself, so a node sits
// under one parent at most. The child's depth is this node's plus one at the time of the call:
// under a fresh root of depth 1 it becomes 2. Descendants the child already has keep their depth,
// so depths come out right when the tree is linked from the root down.
void F2PRTRowWrapper::appendChildRow(const Ptr& child) {
    if (!child || child->parentRow() || child.get() == this) return;
    m_childTotal.reset();
    child->m_parentRow = weak_from_this();
    child->m_childDepth = m_childDepth + 1;
    m_childRows.push_back(child);
}

// A wrapper without a row counts as having 0 cells, so every index fails and is logged.
bool F2PRTRowWrapper::inRange(std::int32_t index) const {
    const int count = m_row ? m_row->dataCellCount() : 0;
    if (index >= 0 && index < count) return true;
    KXLOG_ERROR(KXConsoleCategory::LOG, "Out of bounds: columnIndex=%d < n_row->dataCells().size()=%d", index, count);
    return false;
}

std::optional<std::string> F2PRTRowWrapper::stringValueAtIndex(std::int32_t index) const {
    if (!inRange(index)) return std::nullopt;
    const auto& cell = m_row->dataCellAt(index);
    // A null cell inside the range gives an empty string, which callers can tell from the nullopt
    // of a bad index.
    return cell ? cell->displayString() : std::string();
}

double F2PRTRowWrapper::numericValueAtIndex(std::int32_t index) const {
    if (!inRange(index)) return 0.0;
    const auto& cell = m_row->dataCellAt(index);
    return cell ? cell->numericValue() : 0.0;
}

// A parent's own market value is not used once it has children: a parent showing 500 over children
// of 200 and 250 totals 450. The cache is an optional, so a total of 0 is remembered too.
double F2PRTRowWrapper::childMktValue() {
    if (m_childTotal) return *m_childTotal;
    double total = 0;
    if (m_childRows.empty()) total = mktValue();
    else
        for (const auto& child : m_childRows) total += child->childMktValue();
    m_childTotal = total;
    return total;
}

// Counting stops at a node that has a security, even if it has children, and a childless node
// without one adds 0. A root over one position, a group of two positions and an empty group gives
// 1 + 2 + 0 = 3.
std::int32_t F2PRTRowWrapper::childLeafNodeCount() const {
    if (isSecurity()) return 1;
    std::int32_t count = 0;
    for (const auto& child : m_childRows) count += child->childLeafNodeCount();
    return count;
}

bool F2PRTRowWrapper::isSecurity() const {
    const auto text = stringValueAtIndex(m_columnMapping.columnIndexSecurity_);
    return text && !text->empty();
}

void F2PRTRowWrapper::sortChildrenUsingComparator(const Comparator& comparator) {
    boundedMergeSort(m_childRows, [&comparator](const Ptr& a, const Ptr& b) { return comparator(a, b) < 0; });
    for (const auto& child : m_childRows) child->sortChildrenUsingComparator(comparator);
}

// Searches in pre-order and returns the first match. Ids are compared as text, so "07" doesn't
// find "7".
F2PRTRowWrapper::Ptr F2PRTRowWrapper::findRowWithId(const std::string& rowId) {
    if (this->rowId() == rowId) return shared_from_this();
    for (const auto& child : m_childRows)
        if (auto found = child->findRowWithId(rowId)) return found;
    return nullptr;
}

int F2PRTRowWrapper::compareRow(const Ptr& first, const Ptr& second, const GridSortOptions& options) {
    if (first && second && first->row() && second->row() && options.sortColumn >= 0 && options.sortOption != 0 &&
        options.sortColumn < first->row()->dataCellCount() && options.sortColumn < second->row()->dataCellCount()) {
        const auto& a = first->row()->dataCellAt(options.sortColumn);
        const auto& b = second->row()->dataCellAt(options.sortColumn);
        if (a && b && a->type() == b->type()) {
            if (F2TableGridPRTRow::comparesNumerically(a->type()))
                return F2TableGridPRTRow::compareDouble(a->numericValue(), b->numericValue(), options);
            return F2TableGridPRTRow::compareString(a->displayString(), b->displayString(), options);
        }
    }
    // Without a usable sort column, or when the two cells differ in type, order falls back to the
    // ids read as numbers, so "9" goes before "10". This ignores the sort direction; a missing
    // wrapper or an id that isn't a number counts as 0.
    const long a = first ? std::strtol(first->rowId().c_str(), nullptr, 10) : 0;
    const long b = second ? std::strtol(second->rowId().c_str(), nullptr, 10) : 0;
    return a < b ? -1 : (a > b ? 1 : 0);
}

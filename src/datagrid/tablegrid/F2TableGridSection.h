#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class F2TableGrid;
class F2TableGridRow;

// A section of a table grid model: its rows (owned, hidden ones included), the visible ones
// rebuilt lazily when stale, whether the section itself is hidden, and the grid that holds it
// (not owned; empty once the section is removed or the grid is gone). Main thread only.
class F2TableGridSection : public std::enable_shared_from_this<F2TableGridSection> {
public:
    using RowPtr = std::shared_ptr<F2TableGridRow>;
    // Answers below 0 put the first row first, above 0 the second; 0 keeps their order.
    using RowComparator = std::function<int(const RowPtr&, const RowPtr&)>;

    static std::shared_ptr<F2TableGridSection> create();
    F2TableGridSection() = default;
    virtual ~F2TableGridSection() = default;

    // Numbers the row by the rows held before it, then appends it.
    const RowPtr& appendRow(const RowPtr& row);
    // At most the row count (a larger index appends); the row keeps its number.
    const RowPtr& insertRow(const RowPtr& row, std::size_t index);
    const RowPtr& removeRow(const RowPtr& row);
    // A stable sort that stays in bounds whatever the comparator answers.
    void sortRowsUsingComparator(const RowComparator& comparator);

    void setNeedsLayout() { m_stale = true; }
    // Whether the visible list waits to be rebuilt.
    bool needsLayout() const { return m_stale; }
    void layoutIfNeeded();
    const std::vector<RowPtr>& visibleRows();
    const std::vector<RowPtr>& rows() const { return m_rows; }

    bool hidden() const { return m_hidden; }
    // A change marks the holding grid's visible sections stale; the same value changes nothing.
    void setHidden(bool hidden);
    std::shared_ptr<F2TableGrid> parentTable() const { return m_parentTable.lock(); }
    void setParentTable(const std::shared_ptr<F2TableGrid>& table) { m_parentTable = table; }

private:
    void adopt(const RowPtr& row);

    std::vector<RowPtr> m_rows;
    std::vector<RowPtr> m_visibleRows;
    bool m_stale = false;
    bool m_hidden = false;
    std::weak_ptr<F2TableGrid> m_parentTable;
};

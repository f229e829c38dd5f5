#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/portfolios/Model/PrtColumnMapping.h"

class Row;
struct GridSortOptions;

// One node of a portfolio's tree: a table row read through the portfolio's column mapping, its
// children (owned, in order) and its parent (weak). Totals the market value of its subtree (cached
// until a child is appended), counts its positions, sorts its subtree and finds a node by row id.
// Numbers are read from the cells' values, not their texts. Main thread.
class F2PRTRowWrapper : public std::enable_shared_from_this<F2PRTRowWrapper> {
public:
    using Ptr = std::shared_ptr<F2PRTRowWrapper>;
    // Below 0 the first goes first, above 0 the second.
    using Comparator = std::function<int(const Ptr&, const Ptr&)>;

    static Ptr create(const PrtColumnMapping& mapping, std::shared_ptr<Row> row);
    F2PRTRowWrapper(const PrtColumnMapping& mapping, std::shared_ptr<Row> row) : m_columnMapping(mapping), m_row(std::move(row)) {}

    // Ignored for a wrapper that already has a parent.
    void appendChildRow(const Ptr& child);
    std::vector<Ptr> childRows() const { return m_childRows; }
    const std::vector<Ptr>& children() const { return m_childRows; }

    // Out of range: logged, nothing / 0.0.
    std::optional<std::string> stringValueAtIndex(std::int32_t index) const;
    double numericValueAtIndex(std::int32_t index) const;

    double childMktValue();
    std::int32_t childLeafNodeCount() const;
    bool isSecurity() const;

    std::string name() const { return stringValueAtIndex(m_columnMapping.columnIndexName_).value_or(""); }
    std::int32_t depth() const { return static_cast<std::int32_t>(numericValueAtIndex(m_columnMapping.columnIndexDepth_)); }
    std::string rowId() const { return stringValueAtIndex(m_columnMapping.columnIndexRowId_).value_or(""); }
    std::string security() const { return stringValueAtIndex(m_columnMapping.columnIndexSecurity_).value_or(""); }
    double weight() const { return numericValueAtIndex(m_columnMapping.columnIndexWeight_); }
    double mktValue() const { return numericValueAtIndex(m_columnMapping.columnIndexMktValue_); }
    double pnl() const { return numericValueAtIndex(m_columnMapping.columnIndexPnl_); }
    std::string currency() const { return stringValueAtIndex(m_columnMapping.columnIndexCurrency_).value_or(""); }
    std::string ctrP() const { return stringValueAtIndex(m_columnMapping.columnIndexCtrP_).value_or(""); }
    double grossWgt() const { return numericValueAtIndex(m_columnMapping.columnIndexGrossWgt_); }

    // Sorts the children, then each child's subtree, with the same comparator.
    void sortChildrenUsingComparator(const Comparator& comparator);
    Ptr findRowWithId(const std::string& rowId);
    // The rules of the grid rows' comparator, applied to wrappers.
    static int compareRow(const Ptr& first, const Ptr& second, const GridSortOptions& options);

    const std::shared_ptr<Row>& row() const { return m_row; }
    Ptr parentRow() const { return m_parentRow.lock(); }
    void setParentRow(const Ptr& parent) { m_parentRow = parent; }
    std::uint32_t childDepth() const { return m_childDepth; }
    void setChildDepth(std::uint32_t depth) { m_childDepth = depth; }

private:
    bool inRange(std::int32_t index) const;

    PrtColumnMapping m_columnMapping;
    std::shared_ptr<Row> m_row;
    std::vector<Ptr> m_childRows;
    std::optional<double> m_childTotal;
    std::weak_ptr<F2PRTRowWrapper> m_parentRow;
    std::uint32_t m_childDepth = 1;
};

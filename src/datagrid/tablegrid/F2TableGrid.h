#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class F2TableGridColumn;
class F2TableGridSection;

// A small model of a sectioned table that knows nothing of views: columns left to right and
// sections (owned, hidden ones included), with the visible sections rebuilt lazily when stale.
// Screens read only the visible lists. Sections and rows point back to their parents without
// owning them, so a grid forms no ownership cycle. Main thread only.
class F2TableGrid : public std::enable_shared_from_this<F2TableGrid> {
public:
    using ColumnPtr = std::shared_ptr<F2TableGridColumn>;
    using SectionPtr = std::shared_ptr<F2TableGridSection>;
    // Answers below 0 put the first section first, above 0 the second; 0 keeps their order.
    using SectionComparator = std::function<int(const SectionPtr&, const SectionPtr&)>;

    static std::shared_ptr<F2TableGrid> create();
    F2TableGrid() = default;
    virtual ~F2TableGrid() = default;

    const ColumnPtr& appendColumn(const ColumnPtr& column);
    const SectionPtr& appendSection(const SectionPtr& section);
    // At most the section count (a larger index appends).
    const SectionPtr& insertSection(const SectionPtr& section, std::size_t index);
    const SectionPtr& removeSection(const SectionPtr& section);
    // A stable sort that stays in bounds whatever the comparator answers.
    void sortSectionsUsingComparator(const SectionComparator& comparator);

    void setNeedsLayout() { m_stale = true; }
    // Whether the visible list waits to be rebuilt.
    bool needsLayout() const { return m_stale; }
    void layoutIfNeeded();
    const std::vector<SectionPtr>& visibleSections();
    const std::vector<ColumnPtr>& columns() const { return m_columns; }
    const std::vector<SectionPtr>& sections() const { return m_sections; }

    // Same column count, same visible section count, and the same visible row count in each
    // pair of visible sections; titles, cells and widths are not compared.
    bool isSimilarToTable(F2TableGrid& other);
    // Spreads what the widths lack of `minWidth` evenly over the columns, in whole pixels.
    void padColumnsToMinWidth(float minWidth);

    // The stable merge sort behind both sorts, over positions 0..count-1: it takes a later
    // element before an earlier one only when `compare(later, earlier)` is below 0, so any
    // answers keep it in bounds and elements that compare equal keep their order. Gives the
    // positions in their new order.
    static std::vector<std::size_t> stableOrder(std::size_t count,
                                                const std::function<int(std::size_t, std::size_t)>& compare);

private:
    void adopt(const SectionPtr& section);

    std::vector<ColumnPtr> m_columns;
    std::vector<SectionPtr> m_sections;
    std::vector<SectionPtr> m_visibleSections;
    bool m_stale = false;
};

/*
 * Checks the table grid's model without any views: visible lists, table similarity, column padding
 * and sorting. Hiding or un-hiding an item marks its direct parent as needing layout, and reading
 * that parent's visible list rebuilds it and clears the mark. The order of reads in the first test
 * therefore matters: a needsLayout() check placed after the read would see a different answer. Two
 * helpers turn names into sections and rows back into names, so that orders can be compared as
 * plain strings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "src/datagrid/tablegrid/F2TableGrid.h"
#include "src/datagrid/tablegrid/F2TableGridColumn.h"
#include "src/datagrid/tablegrid/F2TableGridRow.h"
#include "src/datagrid/tablegrid/F2TableGridSection.h"
#include "testing/harness/ScreenHarness.h"

using testing_support::ScreenHarness;

namespace {

// A row without a title shows as "-", so it still takes up a place in the comparison.
std::vector<std::string> titles(const std::vector<std::shared_ptr<F2TableGridRow>>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row->title().value_or("-"));
    return out;
}

// Rows go in through appendRow, which also numbers them 0, 1, 2 in the order given.
std::shared_ptr<F2TableGridSection> sectionOf(std::initializer_list<const char*> names) {
    auto section = F2TableGridSection::create();
    for (const char* name : names) section->appendRow(F2TableGridRow::rowWithTitle(name));
    return section;
}

TEST(TableGridModel, VisibleListsFollowHiddenAndStaleness) {
    auto grid = F2TableGrid::create();
    EXPECT_TRUE(grid->visibleSections().empty());
    auto a = sectionOf({"a0", "a1", "a2"});
    auto b = sectionOf({"b0"});
    b->setHidden(true);
    grid->appendSection(a);
    grid->appendSection(b);
    ASSERT_EQ(grid->visibleSections().size(), 1u);
    EXPECT_EQ(a->parentTable(), grid);

    // Un-hiding puts it back at its place; hiding with the same value marks nothing.
    b->setHidden(false);
    // Ask for the mark before the list: the visibleSections() call that follows clears it.
    EXPECT_TRUE(grid->needsLayout());
    ASSERT_EQ(grid->visibleSections().size(), 2u);
    EXPECT_EQ(grid->visibleSections()[1], b);
    EXPECT_FALSE(grid->needsLayout());
    b->setHidden(false);
    EXPECT_FALSE(grid->needsLayout());

    // A hidden row changes only its section's visible list.
    EXPECT_EQ(a->visibleRows().size(), 3u);
    EXPECT_FALSE(a->needsLayout());
    // Both marks are clear at this point, so what shows up next is due to this one change. It
    // reaches the section and stops there, as the section itself is still visible.
    a->rows()[1]->setHidden(true);
    EXPECT_TRUE(a->needsLayout());
    EXPECT_FALSE(grid->needsLayout());
    EXPECT_EQ(titles(a->visibleRows()), (std::vector<std::string>{"a0", "a2"}));
    EXPECT_EQ(grid->visibleSections().size(), 2u);
    // The visibleRows() read above cleared the mark, so a false answer here means that the setter
    // ignored an unchanged value.
    a->rows()[1]->setHidden(true);  // the same value again
    EXPECT_FALSE(a->needsLayout());

    // Numbers come from appending only; an inserted row keeps its own.
    EXPECT_EQ(a->rows()[2]->originalRowNumber(), 2u);
    auto inserted = a->insertRow(F2TableGridRow::rowWithTitle("x"), 1);
    EXPECT_EQ(inserted->originalRowNumber(), 0u);  // neither its place (1) nor the count (3)
    // This is a1, pushed from index 1 to index 2 by the insertion and still carrying its number 1.
    EXPECT_EQ(a->rows()[2]->originalRowNumber(), 1u);
    EXPECT_EQ(titles(a->visibleRows()), (std::vector<std::string>{"a0", "x", "a2"}));
    // An index past the end appends rather than writing out of bounds.
    a->insertRow(F2TableGridRow::rowWithTitle("end"), 99);
    EXPECT_EQ(a->rows().back()->title(), "end");

    grid->removeSection(b);
    EXPECT_EQ(b->parentTable(), nullptr);
    EXPECT_EQ(grid->visibleSections().size(), 1u);

    // A row or section moves: it never belongs to two parents.
    auto row = a->rows()[0];
    // The row is not taken out of its old section first; appending it elsewhere does that, which
    // is why a0 is gone from the first list.
    b->appendRow(row);
    EXPECT_EQ(row->parentSection(), b);
    EXPECT_EQ(titles(a->rows()), (std::vector<std::string>{"x", "a1", "a2", "end"}));
}

TEST(TableGridModel, Similarity) {
    // Builds the same small table with optional extras, so each comparison differs from the base
    // in known ways only.
    auto make = [](bool extraHiddenSection, bool extraHiddenRow, bool extraVisibleRow) {
        auto grid = F2TableGrid::create();
        grid->appendColumn(F2TableGridColumn::columnWithTitle("NAME"));
        auto section = grid->appendSection(sectionOf({"a", "b"}));
        if (extraHiddenRow) section->appendRow(F2TableGridRow::rowWithTitle("h"))->setHidden(true);
        if (extraVisibleRow) section->appendRow(F2TableGridRow::rowWithTitle("v"));
        if (extraHiddenSection) grid->appendSection(sectionOf({"z"}))->setHidden(true);
        return grid;
    };
    auto base = make(false, false, false);
    // Hidden extras do not count towards similarity, while one more visible row does.
    EXPECT_TRUE(base->isSimilarToTable(*make(true, true, false)));
    EXPECT_FALSE(base->isSimilarToTable(*make(false, false, true)));
    // The same rows without the column are enough to make the tables differ.
    auto noColumns = F2TableGrid::create();
    noColumns->appendSection(sectionOf({"a", "b"}));
    EXPECT_FALSE(base->isSimilarToTable(*noColumns));
}

TEST(TableGridModel, PadsColumnsInWholePixels) {
    ScreenHarness harness;  // scale 2
    // At scale 2 a pixel is half a point. Two columns of 100 lack 120 for 320, so each gains 60.
    // Three columns of 100 lack 1 for 301, and a third each rounds up to 0.5, giving 301.5 in
    // total. A lone column lands on 100.3 itself, widths that already reach the minimum stay as
    // they are, and an empty table stays empty.
    struct Case {
        std::vector<float> widths;
        float minimum;
        std::vector<float> expected;
    };
    const std::vector<Case> cases = {
        {{100, 100}, 320, {160, 160}},
        {{100}, 100.3f, {100.3f}},
        {{100, 100, 100}, 301, {100.5f, 100.5f, 100.5f}},
        {{200, 150}, 320, {200, 150}},
        {{}, 320, {}},
    };
    for (const auto& c : cases) {
        auto grid = F2TableGrid::create();
        for (float w : c.widths) grid->appendColumn(F2TableGridColumn::columnWithTitle("c"))->setWidth(w);
        grid->padColumnsToMinWidth(c.minimum);
        ASSERT_EQ(grid->columns().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_FLOAT_EQ(grid->columns()[i]->width(), c.expected[i]) << "minimum " << c.minimum << " column " << i;
    }
}

TEST(TableGridModel, SortIsStableAndStaysInBoundsForAnyComparator) {
    auto section = F2TableGridSection::create();
    const std::vector<std::string> keys = {"b", "a", "b", "c", "a", "b", "a"};
    // The index added to each key tells equal keys apart: the comparator looks at the first letter
    // only, so b0, b2, b5 in that order shows stability.
    for (std::size_t i = 0; i < keys.size(); ++i) section->appendRow(F2TableGridRow::rowWithTitle(keys[i] + std::to_string(i)));
    // Reads the visible list once before sorting, so the check below also proves that a sort makes
    // an already built list stale.
    section->visibleRows();
    section->sortRowsUsingComparator([](const auto& x, const auto& y) {
        return x->title()->front() < y->title()->front() ? -1 : x->title()->front() > y->title()->front() ? 1 : 0;
    });
    EXPECT_EQ(titles(section->visibleRows()), (std::vector<std::string>{"a1", "a4", "a6", "b0", "b2", "b5", "c3"}));
    // Equal answers keep the order.
    section->sortRowsUsingComparator([](const auto&, const auto&) { return 0; });
    EXPECT_EQ(titles(section->rows()), (std::vector<std::string>{"a1", "a4", "a6", "b0", "b2", "b5", "c3"}));

    // Comparators that are no order (always "first goes first", random answers) still give a
    // permutation of the same rows, whatever the length.
    std::mt19937 random(7);
    // The lengths cover empty, single, odd and larger lists.
    for (std::size_t count : {0u, 1u, 2u, 5u, 17u, 64u, 333u}) {
        auto grid = F2TableGrid::create();
        for (std::size_t i = 0; i < count; ++i) grid->appendSection(sectionOf({"r"}));
        const auto before = grid->sections();
        // Gives -1, 0 or 1. The cast comes before the subtraction because the generator is
        // unsigned and 0 - 1 would wrap around.
        grid->sortSectionsUsingComparator([&](const auto&, const auto&) { return static_cast<int>(random() % 3) - 1; });
        grid->sortSectionsUsingComparator([](const auto&, const auto&) { return -1; });
        auto after = grid->sections();
        ASSERT_EQ(after.size(), before.size());
        // Ordering both lists by pointer makes them comparable as sets, so a lost or doubled
        // section shows up even though all sections look alike.
        std::sort(after.begin(), after.end());
        auto expected = before;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(after, expected) << count;
        EXPECT_EQ(grid->visibleSections().size(), count);
    }
}

}  // namespace

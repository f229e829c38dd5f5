/*
 * Defines the questions a grid view puts to its owner. Only the number of sub-rows and the cells
 * must be implemented, which is enough to describe a tree of rows: counts are asked per row path,
 * cells per section, row path and column. The remaining questions cover sizes and headers and have
 * bodies that decline to answer.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/IndexPath.h"

namespace platform::ui {
class View;
class CollectionReusableView;
}
class G2GridView;
class G2GridViewCell;
class G2GridViewIndexPath;

// Where a grid view gets its rows, columns, sizes, cells and header views. Optional questions
// answer nothing (std::nullopt, or a null view) when not implemented; the grid view then uses
// its defaults (one section, one column, 100-point columns, 60-point rows, no headers).
class G2GridViewDataSource {
public:
    virtual ~G2GridViewDataSource() = default;

    // No answer is not the same as 0: std::nullopt selects the default, while 0 is an answer in
    // its own right.
    virtual std::optional<std::uint32_t> numberOfSectionsInGridView(G2GridView& gridView) {
        (void)gridView;
        return std::nullopt;
    }
    // The empty row path asks for the number of top-level rows.
    virtual std::uint32_t numberOfSubRowsForRow(G2GridView& gridView, const platform::ui::IndexPath& row,
                                                std::uint32_t section) = 0;
    // The path carries section, row path and column together, so one call identifies one cell of
    // the tree, whatever its depth.
    virtual std::shared_ptr<G2GridViewCell> cellForItemAtGridViewIndexPath(G2GridView& gridView,
                                                                           const G2GridViewIndexPath& indexPath) = 0;
    virtual std::optional<double> widthForColumn(G2GridView& gridView, std::uint32_t column) {
        (void)gridView;
        (void)column;
        return std::nullopt;
    }
    virtual std::optional<double> heightForRow(G2GridView& gridView, const platform::ui::IndexPath& row, std::uint32_t section) {
        (void)gridView;
        (void)row;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<std::uint32_t> numberOfColumnsForBaseGridView(G2GridView& gridView) {
        (void)gridView;
        return std::nullopt;
    }
    virtual std::optional<double> heightForSectionHeaderInSection(G2GridView& gridView, std::uint32_t section) {
        (void)gridView;
        (void)section;
        return std::nullopt;
    }
    // Declared for data sources; the grid view never asks it.
    virtual std::shared_ptr<platform::ui::CollectionReusableView> viewForSupplementaryElementOfKind(
        G2GridView& gridView, const std::string& kind, const platform::ui::IndexPath& indexPath) {
        (void)gridView;
        (void)kind;
        (void)indexPath;
        return nullptr;
    }
    virtual std::shared_ptr<platform::ui::View> viewForSectionHeaderInSection(G2GridView& gridView, std::uint32_t section) {
        (void)gridView;
        (void)section;
        return nullptr;
    }
    // The view for one header cell, which may stand over several columns; `cellIndex` counts the
    // cells of that header row from the left.
    virtual std::shared_ptr<platform::ui::View> viewForColumnHeaderAtCellIndex(G2GridView& gridView, std::uint32_t cellIndex,
                                                                               std::uint32_t headerRow) {
        (void)gridView;
        (void)cellIndex;
        (void)headerRow;
        return nullptr;
    }
    virtual std::optional<std::uint32_t> numberOfHeaderRowsInGridView(G2GridView& gridView) {
        (void)gridView;
        return std::nullopt;
    }
    // This is the number of header cells, which is below the number of grid columns when cells
    // span more than one.
    virtual std::optional<std::uint32_t> numberOfColumnsInHeaderRow(G2GridView& gridView, std::uint32_t headerRow) {
        (void)gridView;
        (void)headerRow;
        return std::nullopt;
    }
    // The layout sets the cells of a header row side by side, each taking the next columns. With
    // three columns and spans 2 and 1, cell 0 covers columns 0 and 1, and cell 1 covers column 2.
    virtual std::optional<std::uint32_t> spansNumberOfColumnsForCellIndex(G2GridView& gridView, std::uint32_t cellIndex,
                                                                          std::uint32_t headerRow) {
        (void)gridView;
        (void)cellIndex;
        (void)headerRow;
        return std::nullopt;
    }
    // Header rows are stacked from the top, and the sum of their heights is where the first
    // section starts.
    virtual std::optional<double> heightOfGridHeaderRow(G2GridView& gridView, std::uint32_t headerRow) {
        (void)gridView;
        (void)headerRow;
        return std::nullopt;
    }
};

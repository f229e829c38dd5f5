/*
 * Serves a fixed tree of text rows to a grid, with row paths as the addresses. The constructor
 * builds the tree, and both the sub-row counts and the cell texts are found by walking it with
 * rowAt. Header and section-header queries get constant empty answers.
 */
#include "src/diagnostics/screens/GridDebug/F2HierarchicalData.h"

#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridViewIndexPath.h"

namespace {

using Row = F2HierarchicalData::Row;

// Eight texts: the prefix followed by first, first + 1, ...
Row row(const std::string& prefix, int first, std::vector<Row> children = {}) {
    // The number is added before it is turned into text: prefix "B" with first 11 gives "B11" to
    // "B18", and prefix "0" with first 0 gives "00" to "07".
    Row made;
    for (int i = 0; i < 8; ++i) made.columns.push_back(prefix + std::to_string(first + i));
    made.children = std::move(children);
    return made;
}

}  // namespace

F2HierarchicalData::F2HierarchicalData() {
    data.push_back(row("", 0, {row("0", 0), row("", 10, {row("", 100)})}));
    data.push_back(row("", 8, {row("B", 11), row("B", 21)}));
    data.push_back(row("C", 1, {row("C", 11), row("C", 21)}));
}

// Each index in the path picks a row at one level, and that row's children form the next level.
// Path {0, 1, 0} goes from "0".."7" to "10".."17" to "100".."107". The pointer refers into data,
// so it holds only while those vectors stay unchanged.
const F2HierarchicalData::Row* F2HierarchicalData::rowAt(const IndexPath& path) const {
    if (path.length() == 0) return nullptr;
    const std::vector<Row>* level = &data;
    const Row* found = nullptr;
    for (std::size_t i = 0; i < path.length(); ++i) {
        const std::size_t index = path.indexAt(i);
        if (index >= level->size()) return nullptr;
        found = &(*level)[index];
        level = &found->children;
    }
    return found;
}

std::uint32_t F2HierarchicalData::numberOfColumnsForGrid(G2Grid&) { return 8; }
std::uint32_t F2HierarchicalData::numberOfSectionsForGrid(G2Grid&) { return 1; }

std::uint32_t F2HierarchicalData::numberOfSubRowsForRow(G2Grid&, const IndexPath& path, std::uint32_t) {
    // The empty path stands for the root and must be handled before rowAt, which returns null for
    // it. The root has 3 rows, path {0} has 2, {0, 1} has 1 and {0, 0} has none.
    if (path.length() == 0) return static_cast<std::uint32_t>(data.size());
    const Row* found = rowAt(path);
    return found ? static_cast<std::uint32_t>(found->children.size()) : 0u;
}

double F2HierarchicalData::widthForColumn(G2Grid&, std::uint32_t) { return 120; }
double F2HierarchicalData::heightForRow(G2Grid&, const IndexPath&, std::uint32_t) { return 100; }

std::shared_ptr<G2GridCellDataModel> F2HierarchicalData::cellDataAtIndexPath(G2Grid&, const G2GridViewIndexPath& indexPath) {
    auto model = G2GridCellDataModel::create();
    model->type = 1;
    // A path off the tree or a column past the eighth still yields a model, with its text left as
    // created.
    if (const Row* found = rowAt(indexPath.rowPath()); found && indexPath.column() < found->columns.size()) {
        model->stringValue = found->columns[indexPath.column()];
    }
    return model;
}

// With no header rows, the header answers below are only placeholders that the interface requires.
std::uint32_t F2HierarchicalData::numberOfHeaderRowsForGrid(G2Grid&) { return 0; }
std::uint32_t F2HierarchicalData::numberOfColumnsInHeaderRow(G2Grid&, std::uint32_t) { return 0; }
std::uint32_t F2HierarchicalData::numberOfSpannedColumnsForCellIndex(G2Grid&, std::uint32_t, std::uint32_t) { return 0; }
G2GridColumnRange F2HierarchicalData::spannedColumnsRangeForColumn(G2Grid&, std::uint32_t, std::uint32_t) { return {0, 0}; }
std::uint32_t F2HierarchicalData::columnForHeaderCellIndex(G2Grid&, std::uint32_t, std::uint32_t) { return 0; }
double F2HierarchicalData::heightForGridHeaderRow(G2Grid&, std::uint32_t) { return 0; }
std::shared_ptr<G2GridCellDataModel> F2HierarchicalData::dataForHeaderCellAtCellIndex(G2Grid&, std::uint32_t, std::uint32_t) {
    return nullptr;
}
double F2HierarchicalData::heightForSectionHeaderInSection(G2Grid&, std::uint32_t) { return 0; }
std::shared_ptr<G2GridCellDataModel> F2HierarchicalData::dataForSectionHeaderCellInSection(G2Grid&, std::uint32_t) { return nullptr; }

/*
 * Turns a view-state model into display structures: grids with row sections, a tree of row
 * wrappers and chart entries. The grids share one path, in which `prtGridWithColumns` picks the
 * columns and the rows are then wrapped and put into sections. The chart goes by way of
 * `prtNodeFromViewState`, whose tree `pieModelFromPrtNode` flattens. Nothing is kept between
 * calls, so a result reflects the positions, drill path and options of that moment. A model with a
 * table must also have a view state, since it is dereferenced without a test.
 */
#include "src/portfolios/ui/Model/F2PRTDataSource.h"

#include <algorithm>
#include <cctype>

#include "src/datagrid/tablegrid/F2TableGrid.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/foundation/kxcpplib/viewlib/ColumnComponent.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "src/portfolios/Model/F2PrtViewStateModel.h"
#include "src/portfolios/Model/PrtViewState.h"
#include "src/portfolios/ui/Model/F2PRTRowWrapper.h"
#include "src/portfolios/ui/Model/F2TableGridPRTColumn.h"
#include "src/portfolios/ui/Model/F2TableGridPRTRow.h"
#include "src/portfolios/ui/Model/F2TableGridPRTSection.h"

namespace {

constexpr float kHoldingsColumnWidth = 150;

// Works byte by byte. `std::tolower` is undefined for negative values, so the lambda takes an
// unsigned char.
std::string prtLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string prtUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The static empty list gives a model without a table something to refer to. Otherwise the rows
// belong to the table and the reference lasts no longer than they do.
const std::vector<std::shared_ptr<Row>>& prtRows(const F2PrtViewStateModel& model) {
    static const std::vector<std::shared_ptr<Row>> none;
    const auto& table = model.tableDataModel();
    return table ? table->rows() : none;
}

// The table's top-level components kept by `keep(position, name)`, as columns titled in upper case.
template <typename Keep>
std::shared_ptr<F2TableGrid> prtGridWithColumns(const F2PrtViewStateModel& model, Keep keep, float width = 0) {
    auto grid = F2TableGrid::create();
    const auto& table = model.tableDataModel();
    if (!table || !table->columnModel()) return grid;
    const auto& components = table->columnModel()->columnModelContent();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!components[i] || !keep(i, components[i]->name())) continue;
        // The column gets its position in the table, not in the grid: if component 1 is left out,
        // component 2 still gets 2.
        auto column = F2TableGridPRTColumn::columnWithTitle(prtUpper(components[i]->name()), static_cast<std::uint32_t>(i));
        column->setWidth(width);
        grid->appendColumn(column);
    }
    return grid;
}

std::shared_ptr<F2TableGrid> prtLevelColumns(const F2PrtViewStateModel& model) {
    const auto& state = model.viewState();
    // The position among the top-level components is used as an index into the view state's leaf
    // columns, so the two have to count alike.
    return prtGridWithColumns(model, [&state](std::size_t i, const std::string&) { return state->isDisplayableColumnIndex(i); });
}

}  // namespace

bool F2PRTDataSource::isDisplayableHoldingsColumnName(const std::string& name) {
    static const char* const kNames[] = {"name", "mktval", "ctr(p)", "%port", "p&l", "pos", "price", "%px chg", "curr"};
    const std::string lower = prtLower(name);
    // Whole names are compared, ignoring case: "P&L" is kept, "P&L %" is not.
    return std::any_of(std::begin(kNames), std::end(kNames), [&lower](const char* known) { return lower == known; });
}

// Gives -1 when the table has no row-id column and 0 when the row lacks that cell.
std::int32_t F2PRTDataSource::rowIdForRow(const std::shared_ptr<Row>& row, const F2PrtViewStateModel& model) {
    return PrtViewState::intFromRow(row, model.viewState()->columnMapping_.columnIndexRowId_);
}

std::int32_t F2PRTDataSource::depthForRow(const std::shared_ptr<Row>& row, const F2PrtViewStateModel& model) {
    return PrtViewState::intFromRow(row, model.viewState()->columnMapping_.columnIndexDepth_);
}

// Rows come in the current order of `holdings_`, so a `sortHoldings` must come before this call to
// show in the grid. Without a table the grid has neither columns nor a section; with one, the
// section is added even when it is empty.
std::shared_ptr<F2TableGrid> F2PRTDataSource::holdingsTableFromViewState(const F2PrtViewStateModel& model) {
    auto grid = prtGridWithColumns(model, [](std::size_t, const std::string& name) { return isDisplayableHoldingsColumnName(name); },
                                   kHoldingsColumnWidth);
    if (!model.tableDataModel()) return grid;
    auto section = F2TableGridPRTSection::create(F2TableGridPRTSection::kTypeRows);
    const auto& state = *model.viewState();
    for (const auto& row : state.holdings_)
        if (!state.isZeroDataRow(row)) section->appendRow(F2TableGridPRTRow::rowWithDataRow(row));
    grid->appendSection(section);
    return grid;
}

std::shared_ptr<F2TableGridPRTSection> F2PRTDataSource::holdingsSectionFromViewState(const F2PrtViewStateModel& model) {
    auto section = F2TableGridPRTSection::create(F2TableGridPRTSection::kTypeAllPositions);
    const auto& rows = prtRows(model);
    if (rows.empty()) return section;
    // The table's first row serves as the total and is added without the zero-data test.
    auto total = F2TableGridPRTRow::rowWithDataRow(rows.front());
    // Id -1 sets the total apart from the positions, which keep their own ids. Depths become 0 and
    // 1 whatever the table says, so a position from depth 3 still sits directly under the total.
    total->setRowId(-1);
    total->setDepth(0);
    section->appendRow(total);
    const auto& state = *model.viewState();
    for (const auto& row : state.holdings_) {
        if (state.isZeroDataRow(row)) continue;
        auto position = F2TableGridPRTRow::rowWithDataRow(row);
        position->setRowId(rowIdForRow(row, model));
        position->setDepth(1);
        section->appendRow(position);
    }
    return section;
}

std::shared_ptr<F2TableGrid> F2PRTDataSource::emptyPrtTableFromViewState(const F2PrtViewStateModel& model) {
    const auto& state = model.viewState();
    // True admits the security columns at any drill level; the hidden and benchmark tests still
    // apply. No rows or sections are added.
    return prtGridWithColumns(model, [&state](std::size_t i, const std::string&) { return state->isDisplayableColumnIndex(i, true); });
}

std::shared_ptr<F2TableGrid> F2PRTDataSource::prtTableFromViewState(const F2PrtViewStateModel& model) {
    auto grid = prtLevelColumns(model);
    if (!model.tableDataModel()) return grid;
    auto parent = F2TableGridPRTSection::create(F2TableGridPRTSection::kTypeParent);
    auto children = F2TableGridPRTSection::create(F2TableGridPRTSection::kTypeRows);
    const auto& rows = model.viewState()->displayableRows_;
    // `computeDisplayableRows` lists the parent before anything below it, so index 0 is the parent
    // and the rest belong under it.
    for (std::size_t i = 0; i < rows.size(); ++i) (i == 0 ? parent : children)->appendRow(F2TableGridPRTRow::rowWithDataRow(rows[i]));
    if (!parent->rows().empty()) grid->appendSection(parent);
    grid->appendSection(children);
    return grid;
}

// Searches all rows instead of `displayableRows_`, so any parent can be shown without touching the
// drill path, though the columns still follow that path. Take ids 1 to 5 at depths 0, 1, 2, 2, 1
// and parent 2: row 2 sets `parentDepth` to 1, rows 3 and 4 at depth 2 become children, and row 5
// at depth 1 ends the loop.
std::shared_ptr<F2TableGrid> F2PRTDataSource::prtTableFromViewState(const F2PrtViewStateModel& model, std::int32_t parentRowId) {
    auto grid = prtLevelColumns(model);
    if (!model.tableDataModel()) return grid;
    const auto& rows = prtRows(model);
    // An id below 1 stands for the table's first row.
    if (parentRowId < 1 && !rows.empty()) parentRowId = rowIdForRow(rows.front(), model);
    auto parent = F2TableGridPRTSection::create(F2TableGridPRTSection::kTypeParent);
    auto children = F2TableGridPRTSection::create(F2TableGridPRTSection::kTypeRows);
    const auto& state = *model.viewState();
    std::int32_t parentDepth = -1;
    for (const auto& row : rows) {
        // Flagged rows are dropped only at the deepest level here, while `displayableRows_` leaves
        // them out at every level.
        if (state.isExceptionSecurity(row) || state.isZeroDataRow(row)) continue;
        auto gridRow = F2TableGridPRTRow::rowWithDataRow(row);
        const std::int32_t id = rowIdForRow(row, model);
        const std::int32_t depth = depthForRow(row, model);
        gridRow->setRowId(id);
        if (parentDepth >= 0 && depth == parentDepth + 1) {
            children->appendRow(gridRow);
        } else if (id == parentRowId) {
            parent->appendRow(gridRow);
            parentDepth = depth;
        } else if (parentDepth >= 0 && depth <= parentDepth) {
            break;
        }
    }
    if (!parent->rows().empty()) grid->appendSection(parent);
    grid->appendSection(children);
    return grid;
}

// Collects the direct children of `rowId`, without the row itself and without filtering exceptions
// or zero-data rows. An unknown id gives an empty list.
std::vector<std::shared_ptr<F2TableGridPRTRow>> F2PRTDataSource::rowsFromViewState(const F2PrtViewStateModel& model, std::int32_t rowId) {
    std::vector<std::shared_ptr<F2TableGridPRTRow>> out;
    std::int32_t parentDepth = -1;
    for (const auto& row : prtRows(model)) {
        const std::int32_t depth = depthForRow(row, model);
        if (parentDepth >= 0 && depth == parentDepth + 1) out.push_back(F2TableGridPRTRow::rowWithDataRow(row));
        // The next row at the parent's depth resets `parentDepth` to -1, so the children of a
        // sibling are not collected.
        if (rowIdForRow(row, model) == rowId) parentDepth = depth;
        else if (parentDepth >= 0 && depth == parentDepth) parentDepth = -1;
    }
    return out;
}

// Builds the tree from depths alone, which needs the rows in tree order. For depths 0, 1, 2, 2, 1
// the last row climbs from the previous wrapper at 2 past the one at 1 to the root at 0, the first
// that is shallower. A later row no deeper than the root finds no parent and stays out of the
// tree.
std::shared_ptr<F2PRTRowWrapper> F2PRTDataSource::prtNodeFromViewState(const F2PrtViewStateModel& model) {
    if (!model.tableDataModel()) return nullptr;
    const auto& state = *model.viewState();
    const auto mapping = state.columnMapping();
    std::shared_ptr<F2PRTRowWrapper> root, previous;
    for (const auto& row : prtRows(model)) {
        if (state.isExceptionSecurity(row) || state.isZeroDataRow(row)) continue;
        auto wrapper = F2PRTRowWrapper::create(mapping, row);
        if (!root) {
            root = wrapper;
        } else {
            // Under the first shallower wrapper from the previous one up through its parents.
            for (auto candidate = previous; candidate; candidate = candidate->parentRow()) {
                if (candidate->depth() < wrapper->depth()) {
                    candidate->appendChildRow(wrapper);
                    break;
                }
            }
        }
        previous = wrapper;
    }
    return root;
}

platform::Value F2PRTDataSource::pieModelFromPrtNode(const std::shared_ptr<F2PRTRowWrapper>& node) {
    platform::Value::Array entries;
    // A null node still gives the dictionary, with an empty "values" list.
    if (node) addPieEntryFromNode(node, entries);
    return platform::Value::dictionary({{"values", platform::Value(std::move(entries))}});
}

void F2PRTDataSource::addPieEntryFromNode(const std::shared_ptr<F2PRTRowWrapper>& node, platform::Value::Array& entries) {
    if (!node) return;
    // The slots are read by position: row id, parent's row id, name, child depth, value and
    // percent return. The parent slot stays an empty text for a node without a parent.
    platform::Value::Array entry(6, platform::Value(""));
    entry[0] = platform::Value(node->rowId());
    if (const auto parent = node->parentRow()) entry[1] = platform::Value(parent->rowId());
    entry[2] = platform::Value(node->name());
    entry[3] = platform::Value(static_cast<std::int64_t>(node->childDepth()));
    const double value = node->childMktValue();
    const double pnl = node->pnl();
    entry[4] = value > 0 ? platform::Value(value) : platform::Value(std::int64_t{0});
    // Value less profit is the money put in: 110 with a profit of 10 gives 100 * 10 / 100 = 10
    // percent. The test keeps a zero or negative base out of the division.
    entry[5] = value - pnl > 0 ? platform::Value(100.0 * pnl / (value - pnl)) : platform::Value(std::int64_t{0});
    entries.push_back(platform::Value(std::move(entry)));
    // Children follow their parent, so an entry's parent id has already appeared in the list,
    // except for the node the walk began with.
    for (const auto& child : node->children()) addPieEntryFromNode(child, entries);
}

std::shared_ptr<Security> F2PRTDataSource::securityForRow(const std::shared_ptr<Row>& row) {
    if (!row) return nullptr;
    std::string parseKey;
    constexpr std::string_view kMarker = "security:";
    for (const auto& link : row->links()) {
        const auto at = link.find(kMarker);
        if (at == std::string::npos) continue;
        const std::size_t start = at + kMarker.size();
        // For "security:ABC US;x" the marker ends at 9 and the ';' is at 15, so the key is the six
        // characters "ABC US". Without a ';' it runs to the end of the link.
        const std::size_t separator = link.find(';');
        const std::size_t end = separator == std::string::npos || separator < start ? link.size() : separator;
        // An empty key, as in "security:;", moves on to the next link; the first one that is not
        // empty wins.
        if (end > start) {
            parseKey = link.substr(start, end - start);
            break;
        }
    }
    // A key that is not well-formed UTF-8 would reach the quote request and the screens as a
    // broken ticker: the row's own link is the safer handle then.
    if (parseKey.empty() || !SafeDisplayText::isValidUtf8(parseKey)) parseKey = row->link();
    std::optional<std::string> name;
    // Taken from the first cell, whichever column the view state maps as the name, and left unset
    // when the row has no such cell.
    if (row->dataCellCount() > 0 && row->dataCellAt(0)) name = row->dataCellAt(0)->displayString();
    auto security = Security::create(parseKey, name, std::nullopt, 1, std::nullopt);
    security->setIsKestrolanTicker(true);
    return security;
}

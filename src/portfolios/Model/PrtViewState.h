#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/portfolios/Model/PrtColumnMapping.h"

class PrtParameters;
class Row;
class TableDataModel;

// The interpretation of one portfolio view's table: which column holds what (by the columns'
// descriptions), which rows are positions, exceptions or without data, which rows show at the
// current drill level and which columns show, lookups by row id and the sort of the positions.
// The owner reads and sets the public members directly. Nothing throws: malformed rows are logged
// (category LOG) and treated as not matching. Main thread only.
class PrtViewState {
public:
    static std::shared_ptr<PrtViewState> create();

    void setTableDataModel(const std::shared_ptr<TableDataModel>& tableDataModel);
    void setParameters(const std::shared_ptr<PrtParameters>& parameters);
    void computeDisplayableRows();

    std::vector<std::shared_ptr<Row>>& displayableRows() { return displayableRows_; }
    std::vector<std::shared_ptr<Row>>& holdings() { return holdings_; }
    std::vector<std::string>& exceptions() { return exceptions_; }
    PrtColumnMapping columnMapping() const { return columnMapping_; }

    bool isSecurityRow(const std::shared_ptr<Row>& row) const;
    // With `atPositionsDepth`, only rows at the deepest level count.
    bool isException(const std::shared_ptr<Row>& row, bool atPositionsDepth) const;
    bool isExceptionSecurity(const std::shared_ptr<Row>& row) const { return isException(row, true); }
    bool isZeroDataRow(const std::shared_ptr<Row>& row) const;
    bool isTopLevel() const;
    bool isSelectableNonSecurityRow(std::size_t index) const;
    bool isDisplayableColumnIndex(std::size_t index, bool admitSecurityColumns = false) const;
    // Among all rows of the table, by the row-id cell's numeric value.
    int getIndexOfRowID(std::int32_t rowId) const;
    bool hasRowWithRowID(std::int32_t rowId) const { return getIndexOfRowID(rowId) != -1; }
    // A new empty row when no row has the id.
    std::shared_ptr<Row> getRowWithID(std::int32_t rowId) const;
    // Sorts the positions by the column with this description; nothing when it is absent.
    void sortHoldings(const std::string& columnDescription, bool descending);

    // Reading cells: the display text as a decimal number from its start (-1 / 0.0 for index -1).
    static std::int32_t intFromRow(const std::shared_ptr<Row>& row, std::int32_t index);
    static double doubleFromRow(const std::shared_ptr<Row>& row, std::int32_t index);
    std::string nameOfRow(const std::shared_ptr<Row>& row) const;

    std::int32_t mode_ = 0;
    std::int32_t maxDepth_ = -1;
    std::vector<std::int32_t> drillPath_;
    bool awaitingData_ = true;
    std::shared_ptr<TableDataModel> tableDataModel_;
    std::map<std::string, std::int32_t> columnIndexByDescription_;
    std::vector<std::shared_ptr<Row>> displayableRows_;
    std::vector<std::shared_ptr<Row>> holdings_;
    std::vector<std::string> exceptions_;
    PrtColumnMapping columnMapping_;
    std::shared_ptr<PrtParameters> parameters_;
    bool hasParameters_ = false;
    bool hideBenchmarkColumns_ = false;
    bool hideZeroDataRows_ = false;

private:
    bool positionsBelowParent() const;

    // The leaf columns' descriptions of the current table, left to right.
    std::vector<std::string> leafDescriptions_;
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/viewlib/Column.h"

class ColumnModel;
class Row;
class RowGroup;
class Unmarshaller;

// One table of a server-defined view: described once by its metadata (which names its column
// model), then filled by data messages, full (row groups and all rows) or incremental (replacement
// rows by row number). Not thread-safe: a reader fills it completely before handing it on.
class TableDataModel {
public:
    // Empty texts and lists, no column model, not loaded, counts 0.
    static std::shared_ptr<TableDataModel> createTableDataModel();
    // Own texts, links, counts and column types, a deep copy of the column model, and the same
    // row group and row objects as `other` (the lists are copied, their objects shared).
    static std::shared_ptr<TableDataModel> createTableDataModel(const TableDataModel& other);

    TableDataModel(const TableDataModel&) = delete;
    TableDataModel& operator=(const TableDataModel&) = delete;
    ~TableDataModel();

    // Key, first text, link list, second text and the key of the column model, taken from
    // `columnModels` (the first whose key matches; shared, not copied). Throws ParsingException.
    Unmarshaller& unmarshalMetadata(Unmarshaller& reader, const std::vector<std::shared_ptr<ColumnModel>>& columnModels);
    // One data message. Throws ParsingException; what was replaced before a failure stays, and
    // numRows and loaded keep their values.
    Unmarshaller& unmarshalData(Unmarshaller& reader);

    const std::string& key() const { return key_; }
    const std::string& firstText() const { return firstText_; }
    const std::string& secondText() const { return secondText_; }
    const std::vector<std::string>& links() const { return links_; }
    const std::shared_ptr<ColumnModel>& columnModel() const { return columnModel_; }
    const std::vector<std::shared_ptr<RowGroup>>& rowGroups() const { return rowGroups_; }
    const std::vector<std::shared_ptr<Row>>& rows() const { return rows_; }
    bool loaded() const { return loaded_; }
    // The row count of the last data message read whole: after an incremental message, the number
    // of rows it replaced (rows() keeps its full length).
    int numRows() const { return numRows_; }
    int numCols() const { return numCols_; }
    const std::vector<Column::Type>& columnTypes() const { return columnTypes_; }

private:
    TableDataModel() = default;

    std::string key_;
    std::string firstText_;
    std::string secondText_;
    std::vector<std::string> links_;
    std::shared_ptr<ColumnModel> columnModel_;
    std::vector<std::shared_ptr<RowGroup>> rowGroups_;
    std::vector<std::shared_ptr<Row>> rows_;
    bool loaded_ = false;
    int numRows_ = 0;
    int numCols_ = 0;
    std::vector<Column::Type> columnTypes_;
};

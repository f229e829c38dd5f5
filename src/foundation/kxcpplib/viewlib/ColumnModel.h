#pragma once

#include <memory>
#include <string>
#include <vector>

class Column;
class ColumnComponent;
class Unmarshaller;

// The columns of one server-defined table: a tree of column components under a key, with the
// number of leading leaf columns that stay fixed when the grid scrolls sideways.
class ColumnModel {
public:
    // Empty key, no components.
    static std::shared_ptr<ColumnModel> createColumnModel();
    // A deep copy that shares no node with `other`.
    static std::shared_ptr<ColumnModel> createColumnModel(const ColumnModel& other);

    ColumnModel(const ColumnModel&) = delete;
    ColumnModel& operator=(const ColumnModel&) = delete;
    ~ColumnModel();

    // Key, freezeColumn, modelFlag, count, then count components appended to what is held.
    // Throws ParsingException; components read before a failure stay.
    Unmarshaller& unmarshal(Unmarshaller& reader);

    const std::string& modelKey() const { return modelKey_; }
    int freezeColumn() const { return freezeColumn_; }
    bool modelFlag() const { return modelFlag_; }
    const std::vector<std::shared_ptr<ColumnComponent>>& columnModelContent() const { return content_; }

    int numLeafNodes() const;
    // The deepest top-level component's depth; 0 without components.
    int getDepth() const;
    // The leaf columns depth first, left to right: the order of the cells of every row.
    std::vector<std::shared_ptr<Column>> getLeafNodes() const;

private:
    ColumnModel() = default;

    std::string modelKey_;
    int freezeColumn_ = 0;
    bool modelFlag_ = false;
    std::vector<std::shared_ptr<ColumnComponent>> content_;
};

#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/viewlib/Column.h"
#include "src/foundation/kxcpplib/viewlib/DataCellBlock.h"

class DataCell;
class Unmarshaller;

// One row of a server-defined table: its cells in the order of the model's leaf columns, its link
// texts and an attribute byte that is kept as received.
class Row {
    struct PrivateTag {
        explicit PrivateTag() = default;
    };

public:
    static std::shared_ptr<Row> createRow();
    explicit Row(PrivateTag);
    virtual ~Row();

    // Links, attribute, incremental flag (must be false), cell count, cells. `expectedCells` is the
    // table's column count, or -1 for no check; cells take their types from `columnTypes` when it
    // holds exactly `expectedCells` entries. Throws ParsingException.
    Unmarshaller& unmarshal(Unmarshaller& reader, int expectedCells, const std::vector<Column::Type>& columnTypes);

    // The cells are read into blocks; the pointers to them are made when first asked for (a
    // screen asks for the rows it shows, a read of thousands of rows pays for none). Thread-safe.
    const std::vector<std::shared_ptr<DataCell>>& dataCells() const;
    int dataCellCount() const { return cellCount_; }
    const std::vector<std::string>& links() const { return links_; }
    // The first link text, or the empty text.
    std::string link() const;
    // The cell at a 0-based index; std::out_of_range past the end.
    const std::shared_ptr<DataCell>& dataCellAt(int index) const;
    unsigned char rowAttribute() const { return rowAttribute_; }

private:
    // The cells in order: a row's cells usually fit the first block, held here without an
    // allocation of its own; a very wide row continues in further blocks.
    DataCellBlock firstCells_{0};
    std::vector<DataCellBlock> moreCells_;
    int cellCount_ = 0;
    mutable std::once_flag dataCellsMade_;
    mutable std::vector<std::shared_ptr<DataCell>> dataCells_;
    std::vector<std::string> links_;
    unsigned char rowAttribute_ = 0;
};

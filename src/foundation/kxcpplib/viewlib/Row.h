#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/foundation/kxcpplib/viewlib/Column.h"
#include "src/foundation/kxcpplib/viewlib/DataCellBlock.h"

class DataCell;
class Unmarshaller;
struct RowStore;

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

    // What the rows of one read keep of it: their texts and cells as read, one buffer for all,
    // until a row's cells or links are first asked for. Rows read without one keep their own.
    // The store keeps a copy of what is left of `reader`, and the rows read from it point into it.
    static std::shared_ptr<RowStore> newStore(const Unmarshaller& reader);

    // Links, attribute, incremental flag (must be false), cell count, cells. `expectedCells` is the
    // table's column count, or -1 for no check; cells take their types from `columnTypes` when it
    // holds exactly `expectedCells` entries. Throws ParsingException.
    Unmarshaller& unmarshal(Unmarshaller& reader, int expectedCells, const std::vector<Column::Type>& columnTypes,
                            const std::shared_ptr<RowStore>& store = nullptr);

    // The cells and links are made when first asked for (a screen asks for the rows it shows, a
    // read of thousands of rows pays for none). Thread-safe.
    const std::vector<std::shared_ptr<DataCell>>& dataCells() const;
    int dataCellCount() const { return cellCount_; }
    const std::vector<std::string>& links() const;
    // The first link text, or the empty text.
    std::string link() const;
    // The cell at a 0-based index; std::out_of_range past the end.
    const std::shared_ptr<DataCell>& dataCellAt(int index) const;
    // The display text of the cell at a 0-based index (std::out_of_range past the end), without
    // making the row's cells: valid while the row lives and its cells are not changed.
    std::string_view cellText(int index) const;
    unsigned char rowAttribute() const { return rowAttribute_; }

private:
    std::shared_ptr<RowStore> store_;
    std::size_t firstCell_ = 0, firstLink_ = 0, linkCount_ = 0, typesAt_ = 0;  // in the store
    int cellCount_ = 0;
    unsigned char rowAttribute_ = 0;
    // The cells in order, once made: a row's cells usually fit the first block, held here without
    // an allocation of its own; a very wide row continues in further blocks.
    // Set once each is made (std::call_once costs a system call per first call, and every row of
    // a reply is made once).
    mutable std::atomic<bool> dataCellsMade_{false}, linksMade_{false};
    mutable DataCellBlock firstCells_{0};
    mutable std::vector<DataCellBlock> moreCells_;
    mutable std::vector<std::shared_ptr<DataCell>> dataCells_;
    mutable std::vector<std::string> links_;
};

#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/foundation/kxcpplib/viewlib/Column.h"

class DataCell;
class Unmarshaller;
struct RowParts;
struct RowSlot;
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
    // `count` empty rows made together, reading into `store` (which they keep alive): a read of
    // thousands of rows allocates once for a block of them rather than once a row, and frees
    // them together. Each row handed out keeps its whole block alive.
    static std::vector<std::shared_ptr<Row>> createRows(std::size_t count, const std::shared_ptr<RowStore>& store);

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
    // The indexes of the cells whose display texts differ from those of `other` at the same
    // index, in order, written to `out` (room for `dataCellCount()` of them); their count. Both
    // rows must hold the same number of cells. A live screen compares every cell of a reply with
    // the one before, so rows still as read are compared in their stores.
    std::size_t differingCells(const Row& other, int* out) const;
    unsigned char rowAttribute() const { return rowAttribute_; }

private:
    friend struct RowSlot;

    // The store the row reads into: its block's (held by the block) or, for a row read alone or
    // given another store, `ownStore_`.
    RowStore* store_ = nullptr;
    std::shared_ptr<RowStore> ownStore_;
    std::size_t firstCell_ = 0, firstLink_ = 0, linkCount_ = 0, typesAt_ = 0;  // in the store
    int cellCount_ = 0;
    unsigned char rowAttribute_ = 0;
    // Set once each is made (std::call_once costs a system call per first call, and every row of
    // a reply is made once).
    mutable std::atomic<bool> dataCellsMade_{false}, linksMade_{false};
    // The cells and links once made, apart from the row: most rows of a large read are never
    // shown, and a row without them is made and freed with little more than its counts.
    mutable std::unique_ptr<RowParts> parts_;
};

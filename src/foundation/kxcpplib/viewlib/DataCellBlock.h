#pragma once

#include <cstddef>
#include <memory>

class DataCell;
struct DataCellSlot;

// Cells made together in one allocation, as a row reads them: a table of many cells costs one
// allocation per block rather than one per cell. Freed blocks are kept in a small process-wide
// pool for the next read (a screen reads the same table again at every refresh). A cell handed
// out by `share` keeps its whole block alive.
class DataCellBlock {
public:
    explicit DataCellBlock(std::size_t count);

    std::size_t size() const { return size_; }
    DataCell& operator[](std::size_t index) const;
    // The cell at `index`, sharing the block's ownership.
    std::shared_ptr<DataCell> share(std::size_t index) const;

private:
    std::shared_ptr<DataCellSlot[]> cells_;
    std::size_t size_ = 0;
};

#pragma once

#include <cstdint>
#include <memory>

class F2GridCellData;

// One sort entry of a sortable market view: the wrapped row, its sort section key and its cell in
// the sorted column.
struct CellExtended {
    std::int32_t originalRow = 0;
    std::int32_t section = 0;
    std::shared_ptr<F2GridCellData> cell;
};

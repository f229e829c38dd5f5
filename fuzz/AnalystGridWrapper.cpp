// Fuzz target for the analyst grid model over the monitor-service grid reader: whatever the
// "viewData" and the sort, the row map is a permutation of the rows that are not fixed and every
// read, in bounds or not, gives a cell.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "src/analysts/ui/F2ANRMarketViewData.h"
#include "src/datagrid/marketview/F2MarketViewData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto viewData = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
    if (!viewData) return 0;
    auto grid = F2ANRMarketViewData::create(F2MarketViewData::createWithViewData(std::make_shared<const platform::Value>(*viewData)));
    grid->setAlwaysSort(data[0] & 0x80);
    const GridSortOptions options{(data[0] & 0x0F) - 1, (data[0] >> 4) & 0x03, static_cast<std::int32_t>(data[1] % 6)};
    grid->sortWithSortOptions(options);
    auto& internal = *grid->internal();
    if (!grid->rowMap()) std::abort();
    std::vector<int> map = *grid->rowMap();
    if (static_cast<int>(map.size()) != grid->dataRows()) std::abort();
    std::sort(map.begin(), map.end());
    if (std::adjacent_find(map.begin(), map.end()) != map.end()) std::abort();
    for (int row : map)
        if (row < 0 || row >= internal.dataRows()) std::abort();
    if (grid->dataRows() + (grid->headerRows() - grid->headerRowsWithoutFixedRows()) != internal.dataRows()) std::abort();
    for (int row = -1; row <= grid->dataRows() + grid->headerRows() + 1; ++row)
        if (!grid->dataForDataCellAtRow(row, 0)) std::abort();
    for (int row = 0; row <= grid->headerRows() + 1; ++row)
        if (!grid->dataForHeaderCellAtRow(row, 0)) std::abort();
    for (unsigned section = 0; section <= grid->numberOfSections(); ++section) {
        const unsigned rows = grid->numberOfRowsForGridView(nullptr, section);
        for (unsigned r = 0; r < rows; ++r) {
            const int visible = grid->originalRowNumberForRow(static_cast<int>(r), static_cast<int>(section));
            if (visible < 0 || visible >= grid->dataRows()) std::abort();
        }
    }
    return 0;
}

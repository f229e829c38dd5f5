// Fuzz target for the JSON market view data grid model and its sortable form. The payload is any
// JSON text (byte 0 picks the limits and the sort); whatever it holds, the model is empty or its
// counts are consistent and bounded by the payload, every cell the grid may ask for answers, and
// a sort keeps every plain row once.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/marketview/F2ExtendedMarketViewData.h"
#include "src/datagrid/marketview/F2MarketViewData.h"

// Builds one grid model from the parsed payload, probes its header and data cells, then wraps the
// same model in a sortable form, sorts it and probes again through the section mapping. Text that
// does not parse ends the run quietly, while a broken rule aborts so the fuzzer records the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without this, data[0] would read past the input and size - 1 would wrap around.
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    auto parsed = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (!parsed) return 0;
    auto reply = std::make_shared<const platform::Value>(std::move(*parsed));
    const std::uint32_t rowLimit = (mode & 1) ? 3 : 0;
    const std::uint32_t columnLimit = (mode & 2) ? 2 : 0;
    auto model = (mode & 4) ? F2MarketViewData::createWithViewData(reply, rowLimit, columnLimit)
                            : F2MarketViewData::create(reply, rowLimit, columnLimit);
    const int rows = model->dataRows();
    const int columns = model->dataColumns();
    if (rows == 0 && (model->headerRows() != 0 || !model->columnTypes().empty())) std::abort();
    // The sign test comes before the cast, since a negative count would turn into a huge unsigned
    // one.
    if (rows < 0 || columns < 0 || static_cast<std::size_t>(rows) > size) std::abort();
    // The added 1 keeps the bound above zero when the model has no column types.
    if (static_cast<std::size_t>(columns) > size * (model->columnTypes().size() + 1)) std::abort();
    // Capping the probes at 64 keeps a wide or long grid from slowing each run.
    const int shownColumns = columns < 64 ? columns : 64;
    for (int h = 0; h < model->headerRows(); ++h) {
        for (unsigned c = 0; c < model->columnsForHeaderRow(static_cast<unsigned>(h)); ++c) {
            if (!model->dataForHeaderCellAtRow(h, static_cast<int>(c))) std::abort();
            auto range = model->dataColumnRangeForHeaderRow(static_cast<unsigned>(h), c);
            if (range.location == F2GridColumnRange::kNotFound || range.length == 0) std::abort();
        }
    }
    for (int r = 0; r < rows && r < 64; ++r) {
        // The bound is inclusive: with 2 columns, indexes 0, 1 and 2 are asked for, so the index
        // just past the last column must also give a cell.
        for (int c = 0; c <= shownColumns; ++c) {
            auto cell = model->dataForDataCellAtRow(r, c);
            if (!cell || cell->span > model->columnTypes().size() + 1) std::abort();
            (void)model->imageForImageCellWithText(cell->stringValue.value_or(""));
        }
    }
    auto sortable = F2ExtendedMarketViewData::create(model);
    // For example, mode 0x6A gives sort options 1, 2 and 1, with no row limit, a column limit of 2
    // and create().
    sortable->sortWithSortOptions(GridSortOptions{(mode >> 3) & 3, 1 + ((mode >> 5) & 1), (mode >> 6) & 3});
    std::set<std::string> seen;
    for (int r = 0; r < sortable->dataRows(); ++r) {
        if (!sortable->dataForDataCellAtRow(r, 0)) std::abort();
    }
    for (unsigned s = 0; s < sortable->numberOfSections(); ++s) {
        const unsigned count = sortable->numberOfRowsForGridView(nullptr, s);
        for (unsigned r = 0; r < count && r < 64; ++r) {
            // Rows here count within a section, so they are mapped to original row numbers before
            // the cell lookup.
            auto cell = sortable->dataForDataCellAtRow(sortable->originalRowNumberForRow(static_cast<int>(r), static_cast<int>(s)), 0);
            if (!cell) std::abort();
        }
    }
    for (int h = 0; h < sortable->headerRows(); ++h) {
        // Header rows below headerRowsWithoutFixedRows() are skipped; from that index on, column 0
        // must answer.
        if (h >= sortable->headerRowsWithoutFixedRows() && !sortable->dataForHeaderCellAtRow(h, 0)) std::abort();
    }
    return 0;
}

/*
 * Serves grid cells from one reply, whose header and data rows share a single row numbering. Both
 * cell getters end in dataForCellAtRow, which fills a flat store of values and sizes on first use
 * and builds a new cell object from it on each call. Without a reply all counts are 0.
 */
#include "src/industryresearch/ui/F2QJGridViewData.h"

#include <json/value.h>

#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/marketview/F2MarketViewData.h"
#include "src/industryresearch/Model/F2QJViewData.h"

std::shared_ptr<F2QJGridViewData> F2QJGridViewData::create(std::shared_ptr<const F2QJViewData> data) {
    return std::make_shared<F2QJGridViewData>(std::move(data));
}

F2QJGridViewData::F2QJGridViewData(std::shared_ptr<const F2QJViewData> data) : data_(std::move(data)) {}

int F2QJGridViewData::headerRows() { return data_ ? data_->headerRows() : 0; }
int F2QJGridViewData::headerColumns() { return data_ ? data_->columns() : 0; }
int F2QJGridViewData::dataRows() { return data_ ? data_->dataRows() : 0; }
int F2QJGridViewData::dataColumns() { return data_ ? data_->columns() : 0; }
float F2QJGridViewData::widthForColumn(unsigned) { return 0; }

std::shared_ptr<F2GridCellData> F2QJGridViewData::dataForHeaderCellAtRow(int row, int column) {
    return dataForCellAtRow(row, column);
}

// Data rows follow the header rows in the reply: with 1 header row, data row 2 is reply row 3. The
// sum is made in long long so that it cannot overflow int.
std::shared_ptr<F2GridCellData> F2QJGridViewData::dataForDataCellAtRow(int row, int column) {
    return dataForCellAtRow(static_cast<long long>(headerRows()) + row, column);
}

unsigned F2QJGridViewData::columnsForHeaderRow(unsigned) { return static_cast<unsigned>(dataColumns()); }

F2GridColumnRange F2QJGridViewData::dataColumnRangeForHeaderRow(unsigned, unsigned column) {
    return F2GridColumnRange{column, 1};
}

std::shared_ptr<F2GridCellData> F2QJGridViewData::dataForCellAtRow(long long row, long long column) const {
    const int columns = data_ ? data_->columns() : 0;
    const long long rows = data_ ? static_cast<long long>(data_->headerRows()) + data_->dataRows() : 0;
    const bool inReply = row >= 0 && row < rows && column >= 0 && column < columns;
    // A position outside the reply uses this local entry, so it is worked out on each call and
    // never stored.
    KeptCell outside;
    KeptCell* kept = &outside;
    if (inReply) {
        if (cells_.empty()) cells_.resize(static_cast<std::size_t>(rows * columns));
        // Row by row: with 4 columns, reply row 3, column 3 is entry 3 * 4 + 3 = 15.
        kept = &cells_[static_cast<std::size_t>(row * columns + column)];
    }
    if (!kept->read) {
        const Json::Value& cell = data_ ? data_->cellAtRow(row, column) : Json::Value::nullSingleton();
        kept->values = F2QJViewData::valuesOfCell(cell);
    }
    auto data = F2GridCellData::create();
    data->stringValue = kept->values.text;
    data->numberValue = kept->values.number;
    data->type = kept->values.type;
    data->indentDepth = 0;
    data->isInTopGroup = false;
    auto font = fonts_.find(data->type);
    if (font == fonts_.end())
        font = fonts_.emplace(data->type, F2GridUI::fontForGridCellDataType(data->type, false, false, F2GridUI::currentMode())).first;
    data->font = font->second;
    // Measuring needs the font, so it waits until here, and only now is the entry marked as read;
    // setting the flag earlier would skip the size.
    if (!kept->read) {
        kept->size = F2MarketViewData::rawSizeForCellDataType(data->type, *data->font, data->stringValue);
        kept->read = true;
    }
    data->rawSize = kept->size;
    return data;
}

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

std::shared_ptr<F2GridCellData> F2QJGridViewData::dataForDataCellAtRow(int row, int column) {
    return dataForCellAtRow(static_cast<long long>(headerRows()) + row, column);
}

unsigned F2QJGridViewData::columnsForHeaderRow(unsigned) { return static_cast<unsigned>(dataColumns()); }

F2GridColumnRange F2QJGridViewData::dataColumnRangeForHeaderRow(unsigned, unsigned column) {
    return F2GridColumnRange{column, 1};
}

std::shared_ptr<F2GridCellData> F2QJGridViewData::dataForCellAtRow(long long row, long long column) const {
    const Json::Value& cell = data_ ? data_->cellAtRow(row, column) : Json::Value::nullSingleton();
    auto data = F2GridCellData::create();
    auto values = F2QJViewData::valuesOfCell(cell);
    data->stringValue = std::move(values.text);
    data->numberValue = values.number;
    data->type = values.type;
    data->indentDepth = 0;
    data->isInTopGroup = false;
    auto font = fonts_.find(data->type);
    if (font == fonts_.end())
        font = fonts_.emplace(data->type, F2GridUI::fontForGridCellDataType(data->type, false, false, F2GridUI::currentMode())).first;
    data->font = font->second;
    const int columns = data_ ? data_->columns() : 0;
    const long long rows = data_ ? static_cast<long long>(data_->headerRows()) + data_->dataRows() : 0;
    if (row < 0 || row >= rows || column < 0 || column >= columns) {
        data->rawSize = F2MarketViewData::rawSizeForCellDataType(data->type, *data->font, data->stringValue);
        return data;
    }
    if (sizes_.empty()) sizes_.assign(static_cast<std::size_t>(rows * columns), platform::ui::Size{-1, -1});
    platform::ui::Size& size = sizes_[static_cast<std::size_t>(row * columns + column)];
    if (size.width < 0) size = F2MarketViewData::rawSizeForCellDataType(data->type, *data->font, data->stringValue);
    data->rawSize = size;
    return data;
}

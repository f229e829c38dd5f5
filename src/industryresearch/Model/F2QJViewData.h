#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Json {
class Value;
}

// The data of one grid view as the service sends it ("viewData": rows of cells, each cell with
// "text", "number" and "properties"), with the header-row, data-row and column counts worked out
// once. Cells are read straight from the kept JSON whenever asked; the grid face that turns them
// into grid cells lives with the screens.
class F2QJViewData {
public:
    // The grid cell types a cell's "type" property maps to.
    enum CellType : int {
        kCellTypeHeading = 0,
        kCellTypeGeneral = 2,
        kCellTypeFirstColumn = 5,
        kCellTypeChange = 8,
    };
    // Indentation levels beyond this are read as this many (a level is four blanks).
    static constexpr std::int64_t kMaxIndentLevel = 16;

    // `viewDataResponse` is the reply member of that name; its "viewData" is kept.
    static std::shared_ptr<F2QJViewData> initWithJsonValue(const Json::Value& viewDataResponse);
    explicit F2QJViewData(const Json::Value& viewDataResponse);
    ~F2QJViewData();
    F2QJViewData(const F2QJViewData&) = delete;
    F2QJViewData& operator=(const F2QJViewData&) = delete;

    std::int32_t headerRows() const { return headerRows_; }
    std::int32_t dataRows() const { return dataRows_; }
    std::int32_t columns() const { return columns_; }

    // The cell of reply row `row`, column `column`; the null value outside the reply.
    const Json::Value& cellAtRow(std::int64_t row, std::int64_t column) const;
    // The first property entry whose "key" is `name`, or the null value.
    static const Json::Value& getProperty(const char* name, const Json::Value& cell);
    // The cell's text, after four blanks per indentation level (0 to kMaxIndentLevel).
    static std::string stringValueForCell(const Json::Value& cell);
    static std::optional<double> numberValueForCell(const Json::Value& cell);
    static CellType typeValueForCell(const Json::Value& cell);

    // The three values of a cell at once (one pass over its properties), as the three reads give.
    struct CellValues {
        std::string text;
        std::optional<double> number;
        CellType type = kCellTypeGeneral;
    };
    static CellValues valuesOfCell(const Json::Value& cell);

    const Json::Value& jsonValue() const { return *json_; }

private:
    void calculateCachedValues();

    std::unique_ptr<Json::Value> json_;
    const Json::Value* rows_ = nullptr;  // json_'s "rows" when it is an array
    // Each row's "cells" in json_ (the null value for a row without them), found once.
    std::vector<const Json::Value*> rowCells_;
    std::int32_t headerRows_ = 0;
    std::int32_t dataRows_ = 0;
    std::int32_t columns_ = 0;
};

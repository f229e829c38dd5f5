#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "src/datagrid/gridview/F2GridCellProperty.h"

// The type code of a server-defined grid cell.
using F2GridCellDataType = std::int32_t;
inline constexpr F2GridCellDataType F2GridCellDataTypeTitle = 0;
inline constexpr F2GridCellDataType F2GridCellDataTypeHeaderImage = 1;
inline constexpr F2GridCellDataType F2GridCellDataTypeDefault = 2;
inline constexpr F2GridCellDataType F2GridCellDataTypeText = 3;
inline constexpr F2GridCellDataType F2GridCellDataTypeTextMultiline = 4;
inline constexpr F2GridCellDataType F2GridCellDataTypeHeader = 5;
inline constexpr F2GridCellDataType F2GridCellDataTypeDate = 6;
inline constexpr F2GridCellDataType F2GridCellDataTypeTime = 7;
inline constexpr F2GridCellDataType F2GridCellDataTypeChange = 8;
inline constexpr F2GridCellDataType F2GridCellDataTypeChangeInverse = 9;
inline constexpr F2GridCellDataType F2GridCellDataTypeBoolean = 10;
inline constexpr F2GridCellDataType F2GridCellDataTypeImage = 11;
inline constexpr F2GridCellDataType F2GridCellDataTypeHiLoLine = 12;
inline constexpr F2GridCellDataType F2GridCellDataTypeTextBar = 13;

// A value of a cell's properties: a property, or (under "color" only) a colour.
using F2GridCellPropertyValue = std::variant<std::shared_ptr<F2GridCellProperty>, platform::ui::Color>;
using F2GridCellProperties = std::map<std::string, F2GridCellPropertyValue, std::less<>>;

// One cell of a server-defined grid: its type, text, number, colours, font, span, border, size and
// named extras. Plain data.
class F2GridCellData {
public:
    static std::shared_ptr<F2GridCellData> create() { return std::make_shared<F2GridCellData>(); }

    F2GridCellDataType type = F2GridCellDataTypeDefault;
    std::optional<std::string> stringValue;
    std::optional<double> numberValue;
    // Key of the security the row stands for.
    std::optional<std::string> parseKey;
    std::optional<platform::ui::Color> colorOverride;
    std::uint32_t span = 1;
    // Border bits of F2GridViewCell; 0 leaves the lines to the grid.
    std::uint32_t cellBorder = 0;
    platform::ui::Size rawSize;
    bool isInTopGroup = false;
    std::optional<platform::ui::Font> font;
    std::int32_t indentDepth = 0;
    bool contentShouldSpill = false;
    std::optional<F2GridCellProperties> properties;

    bool isNumeric() const { return numberValue.has_value(); }
    // Types 2, 8, 9 and 10.
    bool isNumericType() const;
    bool isNumericTypeAndData() const { return isNumericType() && isNumeric(); }
    // The value under the key, or null (also without properties).
    const F2GridCellPropertyValue* propertyForKey(std::string_view key) const;
    // The property under the key when it is one (not a colour), else null.
    std::shared_ptr<F2GridCellProperty> cellPropertyForKey(std::string_view key) const;

    // A copy that shares the property objects and does not carry the border or the spill.
    std::shared_ptr<F2GridCellData> copy() const;
};

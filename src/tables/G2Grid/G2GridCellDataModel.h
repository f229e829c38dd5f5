#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

class G2GridCellProperty;

// The data of one grid cell, section header or column-header cell, as the data owner describes
// it. `type` picks the cell kind, alignment and colours (1 text, 2 multi-line, 3 security name,
// 4–8 numbers, 6 and 7 flashing changes, 9 pictures and news heat, 10 dot plot, 11 hi-lo bar).
class G2GridCellDataModel {
public:
    static std::shared_ptr<G2GridCellDataModel> create() { return std::make_shared<G2GridCellDataModel>(); }

    // The entry under `key`, or null.
    std::shared_ptr<G2GridCellProperty> propertyForKey(const std::string& key) const;
    bool isNumeric() const { return numberValue.has_value(); }

    int type = 0;
    std::string stringValue;
    std::optional<double> numberValue;
    std::map<std::string, std::shared_ptr<G2GridCellProperty>> properties;
    std::uint32_t span = 1;
    std::string parseKey;
    std::optional<platform::ui::Color> colorOverride;
    std::optional<platform::ui::Font> font;
    std::uint32_t indentDepth = 0;
    std::uint32_t cellBorder = 0;
    std::uint32_t maxBars = 0;
    platform::ui::Size rawSize;
    bool strongBottomBorder = false;
    bool contentShouldSpill = false;
    bool isInTopGroup = false;
};

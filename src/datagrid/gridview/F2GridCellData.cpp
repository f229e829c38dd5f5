/*
 * Classifies a cell by its type code, looks up its named properties and copies it.
 * cellPropertyForKey narrows what propertyForKey finds.
 */
#include "src/datagrid/gridview/F2GridCellData.h"

bool F2GridCellData::isNumericType() const {
    return type == F2GridCellDataTypeDefault || type == F2GridCellDataTypeChange ||
           type == F2GridCellDataTypeChangeInverse || type == F2GridCellDataTypeBoolean;
}

const F2GridCellPropertyValue* F2GridCellData::propertyForKey(std::string_view key) const {
    if (!properties) return nullptr;
    auto it = properties->find(key);
    // The pointer refers into this cell's map, so it must not outlive the entry.
    return it == properties->end() ? nullptr : &it->second;
}

std::shared_ptr<F2GridCellProperty> F2GridCellData::cellPropertyForKey(std::string_view key) const {
    const F2GridCellPropertyValue* value = propertyForKey(key);
    if (!value) return nullptr;
    // get_if gives null when the entry holds a colour.
    const auto* property = std::get_if<std::shared_ptr<F2GridCellProperty>>(value);
    return property ? *property : nullptr;
}

std::shared_ptr<F2GridCellData> F2GridCellData::copy() const {
    // Copying the map copies shared pointers, so a change to a property object shows in both
    // cells.
    auto out = std::make_shared<F2GridCellData>(*this);
    out->cellBorder = 0;
    out->contentShouldSpill = false;
    return out;
}

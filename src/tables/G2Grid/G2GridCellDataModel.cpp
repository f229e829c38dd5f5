/*
 * Looks entries up with find, so asking for a missing key adds nothing to the map.
 */
#include "src/tables/G2Grid/G2GridCellDataModel.h"

#include "src/tables/G2Grid/G2GridCellProperty.h"

std::shared_ptr<G2GridCellProperty> G2GridCellDataModel::propertyForKey(const std::string& key) const {
    auto it = properties.find(key);
    return it == properties.end() ? nullptr : it->second;
}

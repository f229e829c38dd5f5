/*
 * Fills one list item from JSON, leaving its id, name or value as it was when that key is missing
 * or of another kind.
 */
#include "src/markets/MonSv/F2MonSvOptionDefDetailsListItem.h"

void F2MonSvOptionDefDetailsListItem::setValuesForKeysWithDictionary(const platform::Value& dictionary) {
    if (const std::string* s = dictionary["itemId"].string()) itemId = *s;
    if (const std::string* s = dictionary["name"].string()) name = *s;
    if (const platform::Value* v = dictionary.find("value"); v && v->isDictionary()) value.setValuesForKeysWithDictionary(*v);
    isSelectable = dictionary["selectable"].boolValue();
    isDefault = dictionary["default"].boolValue();
}

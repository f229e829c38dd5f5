/*
 * Reads the items of a list option and finds one by its id or by a chosen option's type and
 * values. The pointers returned lead into items, so reading the list again makes them invalid.
 */
#include "src/markets/MonSv/F2MonSvOptionDefDetailsList.h"

#include "src/markets/MonSv/F2MonSvOption.h"

void F2MonSvOptionDefDetailsList::setValuesForKeysWithDictionary(const platform::Value& dictionary) {
    if (const platform::Value* v = dictionary.find("minSelection"); v && v->isNumber()) minSelection = v->doubleValue();
    if (const platform::Value* v = dictionary.find("maxSelection"); v && v->isNumber()) maxSelection = v->doubleValue();
    // Items are replaced on each read, while a selection bound missing from the dictionary keeps
    // its earlier value.
    items.clear();
    if (const platform::Value::Array* array = dictionary["items"].arrayPtr()) {
        items.reserve(array->size());
        for (const platform::Value& entry : *array) {
            F2MonSvOptionDefDetailsListItem item;
            // An entry that is not a dictionary still adds a default item, so positions match the
            // reply.
            if (entry.isDictionary()) item.setValuesForKeysWithDictionary(entry);
            items.push_back(std::move(item));
        }
    }
}

const F2MonSvOptionDefDetailsListItem* F2MonSvOptionDefDetailsList::itemWithItemId(const std::string& itemId) const {
    for (const auto& item : items) {
        if (item.itemId == itemId) return &item;
    }
    return nullptr;
}

const F2MonSvOptionDefDetailsListItem* F2MonSvOptionDefDetailsList::itemMatchingOption(const F2MonSvOption& option) const {
    for (const auto& item : items) {
        if (item.value.type != option.type) continue;
        for (const platform::Value& value : option.values) {
            if (item.value.isEqual(value)) return &item;
        }
    }
    return nullptr;
}

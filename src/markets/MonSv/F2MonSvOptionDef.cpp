/*
 * Reads an option definition and turns its list items into options the user can choose. The
 * lookups go through list(), so a definition without details, or with a hierarchy or range, yields
 * no item and no option. A chosen item becomes an option by way of optionWithItem, which pairs
 * this definition's id with the item's type and value.
 */
#include "src/markets/MonSv/F2MonSvOptionDef.h"

F2MonSvOptionDef::F2MonSvOptionDef(std::string optionID, std::string name, std::string description, bool editable,
                                   bool visible, std::optional<F2MonSvOptionDefDetails> details)
    : optionID(std::move(optionID)),
      name(std::move(name)),
      description(std::move(description)),
      editable(editable),
      visible(visible),
      details(std::move(details)) {}

F2MonSvOptionDef F2MonSvOptionDef::optionDefWithJSON(const platform::Value& json) {
    F2MonSvOptionDef def;
    def.optionID = json["optionId"].stringValue();
    def.name = json["name"].stringValue();
    def.description = json["description"].stringValue();
    def.editable = json["editable"].boolValue();
    def.visible = json["visible"].boolValue();
    // Details that are not a dictionary leave the optional empty, which list() reports as null.
    if (const platform::Value* details = json.find("details"); details && details->isDictionary()) {
        F2MonSvOptionDefDetails read;
        read.setValuesForKeysWithDictionary(*details);
        def.details = std::move(read);
    }
    return def;
}

// The pointer leads into this definition, so it must not be used after the definition is destroyed
// or its details are replaced.
const F2MonSvOptionDefDetailsList* F2MonSvOptionDef::list() const {
    if (!details || details->type != F2MonSvOptionDefDetails::KindList) return nullptr;
    return &details->list;
}

F2MonSvOption F2MonSvOptionDef::optionWithItem(const F2MonSvOptionDefDetailsListItem& item) const {
    // A date item is carried as text while the option's type stays date;
    // F2MonSvOptionValue::isEqual accepts that form when the item is looked up again.
    return F2MonSvOption(optionID, item.value.type, {item.value.JSONSafeValue()});
}

std::optional<F2MonSvOption> F2MonSvOptionDef::optionWithItemID(const std::string& itemId) const {
    const F2MonSvOptionDefDetailsList* items = list();
    if (items == nullptr) return std::nullopt;
    const F2MonSvOptionDefDetailsListItem* found = nullptr;
    for (const auto& item : items->items) {
        // The loop runs on after a match, so the last of equal ids wins, whereas itemWithItemId on
        // the list returns the first.
        if (item.itemId == itemId) found = &item;
    }
    if (found == nullptr) return std::nullopt;
    return optionWithItem(*found);
}

std::optional<F2MonSvOption> F2MonSvOptionDef::defaultOption() const {
    const F2MonSvOptionDefDetailsList* items = list();
    if (items == nullptr) return std::nullopt;
    const F2MonSvOptionDefDetailsListItem* found = nullptr;
    for (const auto& item : items->items) {
        if (item.isDefault) found = &item;
    }
    if (found == nullptr) return std::nullopt;
    return optionWithItem(*found);
}

const F2MonSvOptionDefDetailsListItem* F2MonSvOptionDef::itemWithType(F2MonSvOptionValueType type,
                                                                      const platform::Value& value) const {
    const F2MonSvOptionDefDetailsList* items = list();
    if (items == nullptr) return nullptr;
    for (const auto& item : items->items) {
        // The type is tested as well because isEqual compares numbers across kinds: an integer
        // item 1 and a double item 1.0 both equal a plain 1.
        if (item.value.type == type && item.value.isEqual(value)) return &item;
    }
    return nullptr;
}

bool F2MonSvOptionDef::isBooleanSwitchOptionDef(const F2MonSvOptionDef& def) {
    const F2MonSvOptionDefDetailsList* items = def.list();
    if (items == nullptr || items->items.size() != 2) return false;
    const auto& a = items->items[0].value;
    const auto& b = items->items[1].value;
    // The order of the two items does not matter, but two items that are both true do not make a
    // switch.
    return a.type == F2MonSvOptionValueTypeBool && b.type == F2MonSvOptionValueTypeBool && a.boolValue != b.boolValue;
}

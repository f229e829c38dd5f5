/*
 * Builds a component's immutable list of option definitions from a reply and resolves an option id
 * and item id to an option. The lookup goes from the definition to its item.
 */
#include "src/markets/MonSv/F2MonSvOptionDefList.h"

std::shared_ptr<const F2MonSvOptionDefList> F2MonSvOptionDefList::listWithJSON(const platform::Value& json) {
    const platform::Value::Array* defs = json["optionDefs"].arrayPtr();
    // Callers get null instead of an empty list, so the result must be tested before use.
    if (defs == nullptr || defs->empty()) return nullptr;
    std::vector<F2MonSvOptionDef> list;
    list.reserve(defs->size());
    for (const platform::Value& def : *defs) list.push_back(F2MonSvOptionDef::optionDefWithJSON(def));
    return std::make_shared<const F2MonSvOptionDefList>(std::move(list));
}

// The pointer is valid only while this list lives.
const F2MonSvOptionDef* F2MonSvOptionDefList::optionDefWithOptionID(const std::string& optionID) const {
    for (const auto& def : list) {
        if (def.optionID == optionID) return &def;
    }
    return nullptr;
}

std::vector<F2MonSvOption> F2MonSvOptionDefList::optionWithOptionID(const std::string& optionID,
                                                                   const std::string& itemID) const {
    const F2MonSvOptionDef* def = optionDefWithOptionID(optionID);
    if (def == nullptr) return {};
    auto option = def->optionWithItemID(itemID);
    if (!option) return {};
    return {std::move(*option)};
}

#pragma once

#include <optional>
#include <string>

#include "src/markets/MonSv/F2MonSvOption.h"
#include "src/markets/MonSv/F2MonSvOptionDefDetails.h"

// One option definition of a component: its id, name, description, flags and how it is chosen.
// `editable` and `visible` are read but no screen consults them.
class F2MonSvOptionDef {
public:
    F2MonSvOptionDef() = default;
    F2MonSvOptionDef(std::string optionID, std::string name, std::string description, bool editable, bool visible,
                     std::optional<F2MonSvOptionDefDetails> details);
    static F2MonSvOptionDef optionDefWithJSON(const platform::Value& json);

    std::string optionID;
    std::string name;
    std::string description;
    bool editable = false;
    bool visible = false;
    std::optional<F2MonSvOptionDefDetails> details;

    // An option of this definition's id holding the item's one JSON-safe value.
    F2MonSvOption optionWithItem(const F2MonSvOptionDefDetailsListItem& item) const;
    // The option of the item with that id (the last of equal ids); none off a list.
    std::optional<F2MonSvOption> optionWithItemID(const std::string& itemId) const;
    // The option of the item marked default (the last such); none when none is marked.
    std::optional<F2MonSvOption> defaultOption() const;
    // The first item whose value has that type and equals the plain value, or null.
    const F2MonSvOptionDefDetailsListItem* itemWithType(F2MonSvOptionValueType type, const platform::Value& value) const;
    // The list's items, or null off a list.
    const F2MonSvOptionDefDetailsList* list() const;

    // A list of exactly two boolean items of different values: shown as a switch.
    static bool isBooleanSwitchOptionDef(const F2MonSvOptionDef& def);
};

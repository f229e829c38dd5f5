#pragma once

#include <string>

#include "src/markets/MonSv/F2MonSvOptionValue.h"

// One selectable item of a list option: {"itemId", "name", "value", "selectable", "default"}.
class F2MonSvOptionDefDetailsListItem {
public:
    std::string itemId;
    std::string name;
    F2MonSvOptionValue value;
    bool isSelectable = false;
    bool isDefault = false;

    void setValuesForKeysWithDictionary(const platform::Value& dictionary);
};

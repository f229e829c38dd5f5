#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/markets/MonSv/F2MonSvOptionDef.h"

// The option definitions of a component, in reply order; looked up by option id, first match.
class F2MonSvOptionDefList {
public:
    explicit F2MonSvOptionDefList(std::vector<F2MonSvOptionDef> list) : list(std::move(list)) {}
    // From {"optionDefs": [...]}; none when "optionDefs" is missing or empty.
    static std::shared_ptr<const F2MonSvOptionDefList> listWithJSON(const platform::Value& json);

    std::vector<F2MonSvOptionDef> list;

    const F2MonSvOptionDef* optionDefWithOptionID(const std::string& optionID) const;
    // [the option of that item of the first definition with that id], or [] when either is missing.
    std::vector<F2MonSvOption> optionWithOptionID(const std::string& optionID, const std::string& itemID) const;
};

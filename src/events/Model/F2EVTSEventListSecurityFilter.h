#pragma once

#include <optional>
#include <string>

// Which securities an event list covers: one ticker with its yellow key ("AAPL US Equity") or
// one security list of the list service. When both are set the ticker wins.
struct F2EVTSEventListSecurityFilter {
    std::optional<std::string> single;
    std::optional<std::string> pramble;

    static F2EVTSEventListSecurityFilter securityFilterWithSingleTicker(std::string ticker) { return {std::move(ticker), std::nullopt}; }
    static F2EVTSEventListSecurityFilter securityFilterWithPrambleList(std::string list) { return {std::nullopt, std::move(list)}; }

    bool operator==(const F2EVTSEventListSecurityFilter&) const = default;
};

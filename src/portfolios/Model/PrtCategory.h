#pragma once

#include <cstdint>
#include <string>

// An aggregation group of a portfolio with its figures and the number of positions counted in it.
class PrtCategory {
public:
    std::string name, shortName, currency, ctrP, grossWeight;
    double marketValue = 0, pnl = 0, weight = 0;
    std::uint32_t count = 0;

    void adjustCount(std::int32_t delta) { count = static_cast<std::uint32_t>(static_cast<std::int64_t>(count) + delta); }
    // Profit and loss over the money put in (a fraction); 0 when nothing was put in.
    double percentReturn() const;
};

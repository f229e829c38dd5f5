#pragma once

#include <string>

// A position of a portfolio with its figures.
class PrtSecurity {
public:
    std::string ticker, shortName, currency, ctrP, grossWeight;
    double marketValue = 0, pnl = 0, weight = 0, lastPrice = 0;

    // Profit and loss over the money put in (a fraction); 0 when nothing was put in.
    double percentReturn() const;
};

#pragma once

class F2GridColumnHeader;
class F2MarketDataHeader;

// Hears taps on the column titles of a market grid header (sorting, sort options).
class F2MarketDataHeaderDelegate {
public:
    virtual ~F2MarketDataHeaderDelegate() = default;
    virtual void selectedHeader(F2MarketDataHeader& header, F2GridColumnHeader& columnHeader, unsigned columnIdx) = 0;
};

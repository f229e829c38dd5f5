#pragma once

// Adopted by a grid data source other than the market data source whose column widths leave room
// in the header for the sort arrow; the market data header tells it how much when it is made.
class F2MarketDataHeaderWidthReserving {
public:
    virtual ~F2MarketDataHeaderWidthReserving() = default;
    virtual void setReservedWidthInHeader(double width) = 0;
};

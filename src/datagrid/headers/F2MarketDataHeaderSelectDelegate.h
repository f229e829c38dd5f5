#pragma once

class F2MarketDataHeaderButton;

// Hears taps on the buttons of a builder-made header; reads the button's cellIndex.
class F2MarketDataHeaderSelectDelegate {
public:
    virtual ~F2MarketDataHeaderSelectDelegate() = default;
    virtual void didSelectHeaderCell(F2MarketDataHeaderButton& button) = 0;
};

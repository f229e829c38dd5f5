#pragma once

#include <string>

namespace platform::ui {
class View;
}

// What F2MarketDataHeaderBuilder asks to make a header row.
class F2MarketDataHeaderBuilderSource {
public:
    virtual ~F2MarketDataHeaderBuilderSource() = default;
    virtual int headerBuilderNumberOfCells() = 0;
    virtual float headerBuilderWidthForCellAtIndex(int index, platform::ui::View& parentView) = 0;
    virtual std::string headerBuilderTitleForCellAtIndex(int index) = 0;
    // 0 left, 1 centre, 2 right.
    virtual int headerBuilderTextAlignmentForCellAtIndex(int index) = 0;
};

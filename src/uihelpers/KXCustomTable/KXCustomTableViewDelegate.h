#pragma once

#include <optional>
#include <vector>

// The screen's side of the custom column header and row cells: how many column positions show in
// each orientation, each position's share of the width in percent, and column switching. The
// optional operations answer none (std::nullopt) when the screen does not take part.
class KXCustomTableViewDelegate {
public:
    virtual ~KXCustomTableViewDelegate() = default;

    virtual int numColumnsInPortrait() = 0;
    virtual int numColumnsInLandscape() = 0;
    virtual std::vector<int> columnProportionsInPortrait() = 0;
    virtual std::vector<int> columnProportionsInLandscape() = 0;
    virtual bool allowColumnSwitching() = 0;

    // The leaf column shown at a position.
    virtual std::optional<int> columnIndexForPosition(int position) {
        (void)position;
        return std::nullopt;
    }
    // Whether the header of that position offers switching; none: every position may switch.
    virtual std::optional<bool> maySwitchColumnAtPosition(int position) {
        (void)position;
        return std::nullopt;
    }
    // The header button of that position was tapped.
    virtual void switchColumnAtPosition(int position) { (void)position; }
};

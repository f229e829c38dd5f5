#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

class F2GridView;

// Told of highlights and selections; also receives every scroll view message of its grid through
// the grid's direction-lock proxy.
class F2GridViewDelegate : public platform::ui::ScrollViewDelegate {
public:
    // Asked before every change of a cell's highlight, on or off; NO leaves it unchanged.
    virtual bool willHighlightCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path);
    // Asked when a touch ends inside a cell; NO ends the touch without a selection.
    virtual bool willSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path);
    // Called after the touched cell was highlighted as selected; only when respondsToDidSelectCell.
    virtual void didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path);
    // Whether this delegate takes selections (didSelectCellAtIndexPath). Without them a tap only
    // highlights the cell while the finger is down. A delegate that overrides
    // didSelectCellAtIndexPath answers true here.
    virtual bool respondsToDidSelectCell() const { return false; }
};

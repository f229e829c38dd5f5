#pragma once

class G2GridViewCell;

// Told when a grid cell's accessory button is tapped (the grid view is every cell's delegate).
class G2GridViewCellDelegate {
public:
    virtual ~G2GridViewCellDelegate() = default;
    virtual void accessoryViewTappedForCell(G2GridViewCell& cell) { (void)cell; }
};

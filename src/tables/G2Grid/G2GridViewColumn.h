#pragma once

// One column of the grid layout: its width, the sum of the widths before it, and whether it is
// one of the pinned leading columns.
struct G2GridViewColumn {
    double width = 0;
    double xOffset = 0;
    bool isSticky = false;
};

#pragma once

// A row of an event table.
struct F2EVTSIndexPath {
    int row = 0;
    int section = 0;
    bool operator==(const F2EVTSIndexPath&) const = default;
};

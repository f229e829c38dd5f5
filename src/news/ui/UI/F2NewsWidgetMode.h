#pragma once

#include <cstdint>

// How a grid widget is shown: the interface orientation of its screen (1 and 2 portrait, 3 and 4
// landscape), whether the home screen shows its banner, and the grid's variant (0 unless a client
// sets another; 1 the narrower variant).
struct F2NewsWidgetMode {
    std::int32_t orientation = 1;
    bool bannerEnabled = false;
    std::uint32_t embedType = 0;

    bool isPortrait() const { return orientation == 1 || orientation == 2; }
    bool operator==(const F2NewsWidgetMode&) const = default;
};

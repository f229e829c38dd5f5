#pragma once

// A rectangle of the screens that a room keeps for its room screen (stored and returned unchanged).
struct F2Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

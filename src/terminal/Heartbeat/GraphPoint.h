#pragma once

// A point of the drawn round-trip line (view coordinates) and whether it starts a stretch of it.
struct GraphPoint {
    double x = 0;
    double y = 0;
    bool isStart = false;
};

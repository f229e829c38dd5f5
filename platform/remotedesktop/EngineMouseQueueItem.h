#pragma once

#include <cstdint>

namespace platform::remotedesktop {

// One mouse event of the kit's input queue, at a position in desktop points. An item without a
// session window is dropped.
struct EngineMouseQueueItem {
    enum Operation { ButtonDown = 1, ButtonUp = 2, MouseMove = 3, WheelTurn = 4 };
    enum Button { Primary = 0, Secondary = 1, Wheel = 2 };
    // The engine's point: vertical, then horizontal.
    struct Point {
        std::int16_t v = 0;
        std::int16_t h = 0;
    };

    const void* myWnd = nullptr;  // the engine's session window
    int myOperation = MouseMove;
    Point myCursorPosition;
    double myTime = 0;            // seconds of the kit's clock when the event happened
    int myButton = Primary;
    int myWheelData = 0;          // the wheel's turn (WheelTurn only)
};

}  // namespace platform::remotedesktop

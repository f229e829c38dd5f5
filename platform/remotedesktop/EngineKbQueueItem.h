#pragma once

#include <cstdint>

namespace platform::remotedesktop {

// One key of the kit's input queue. Executing it presses `modifierChar`, then `modifierChar2`
// (each only when not 0), then, when the character or the virtual key is not 0, sends the key
// down and up with the character, virtual key and modifier flags, and releases `modifierChar2`
// and then `modifierChar`. An item without a session window is dropped.
struct EngineKbQueueItem {
    const void* myWnd = nullptr;     // the engine's session window
    std::uint16_t myChar = 0;        // the character of the key
    std::int32_t myScanCode = 0;     // Apple virtual key code of the Macintosh keyboard; 0 for none
    std::uint32_t myModifiers = 0;   // 0x200 Shift, 0x800 Alt, 0x1000 Control
    std::uint16_t modifierChar = 0;  // 4 Control, 5 Shift, 8 Alt; 0 for none
    std::uint16_t modifierChar2 = 0;
};

}  // namespace platform::remotedesktop

#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include <pango/pangocairo.h>

namespace platform::ui {

struct Font;

// The process's one pango font map, shared by the text code of this layer (Font, TextLayout).
// Not for use outside platform/ui: the rest of the system goes through Font and TextLayout.
//
// Pango objects are not safe to use from two threads at once, and all of them reach the font
// map's caches, so every pango call of the process runs under `pangoMutex()`. The font map is
// made once, on first use, configured so that text measures the same on every machine: no
// hinting (neither outlines nor metrics) and 72 units per inch, so a 12-point font is 12 user
// units tall and metrics scale linearly.
class FontMap {
public:
    // Guards the font map and every pango object made from it.
    static std::mutex& pangoMutex();

    // The functions below require `pangoMutex()` to be held by the caller.
    static PangoFontMap* fontMap();
    // A new context on the shared font map with this layer's font options (caller unrefs).
    static PangoContext* createContext();
    // A description of `font` with its size absolute in user units (caller frees).
    static PangoFontDescription* createDescription(const Font& font);
    // Increments when registered fonts change what the font map offers; layouts made before
    // compare it and lay out again.
    static std::uint64_t generation();
    // Tells the font map that fontconfig's application fonts changed.
    static void fontsChanged();
};

}  // namespace platform::ui

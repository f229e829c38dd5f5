#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include <pango/pangocairo.h>

namespace platform::ui {

struct Font;

// The lock every pango call of the process runs under. It knows which thread holds it, so that
// the font map can refuse a call made without it.
class PangoLock {
public:
    void lock() {
        mutex_.lock();
        owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    }
    bool try_lock() {
        if (!mutex_.try_lock()) return false;
        owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
        return true;
    }
    void unlock() {
        owner_.store(std::thread::id(), std::memory_order_relaxed);
        mutex_.unlock();
    }
    bool heldByThisThread() const { return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

private:
    std::mutex mutex_;                       // guards every pango object of the process
    std::atomic<std::thread::id> owner_{};   // the thread holding mutex_, if any
};

// The process's one pango font map, shared by the text code of this layer (Font, TextLayout).
// Not for use outside platform/ui: the rest of the system goes through Font and TextLayout.
//
// Pango objects are not safe to use from two threads at once, and all of them reach the font
// map's caches, so every pango call of the process runs under `pangoMutex()`; the font map
// aborts a fontset load made without it. The font map is made once, on first use, configured so
// that text measures the same on every machine: no hinting (neither outlines nor metrics) and
// 72 units per inch, so a 12-point font is 12 user units tall and metrics scale linearly.
//
// Pango matches fonts on a thread of its own, which holds each new fontset's patterns until it
// has matched and sorted them, and which edits the font map's table of patterns when it lets go
// of the last hold: an edit no lock of ours can cover. So the font map never lets pango's own
// caches drop the last hold on a fontset that thread may still work on. It is a thin font map
// over pango's, and pango's own map keeps every fontset it hands out, to our contexts and to the
// ones pango makes on it inside its calls (metrics, empty lines, missing glyphs' boxes); it
// lets them go only after the matching thread has answered a later request (it answers in
// order), and before the fonts change (when pango empties its caches).
class FontMap {
public:
    // Guards the font map and every pango object made from it.
    static PangoLock& pangoMutex();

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

    // Tests: how many times the matching thread was waited for before fontsets were let go, and
    // how many fontsets are kept now.
    static std::uint64_t drainsForTesting();
    static std::size_t keptFontsetsForTesting();
};

}  // namespace platform::ui

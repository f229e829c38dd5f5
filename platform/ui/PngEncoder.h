#pragma once

#include <cstdint>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace platform::ui {

// Writes an image surface as PNG bytes: 8-bit RGBA for ARGB32 (its colours taken out of
// premultiplied alpha as cairo's own writer does), 8-bit RGB for RGB24. Each row is filtered
// "None" or "Up", whichever leaves the smaller bytes, and deflated at one of zlib's quickest
// levels: pictures of screens and charts are mostly flat colour, which compresses well without
// the slow search of cairo's writer (the same picture in a third of the time or less, a third to
// a half larger). Other formats, and any failure, are handed to cairo's writer. Returns no bytes
// for an empty surface or an error.
class PngEncoder {
public:
    PngEncoder() = delete;
    static std::vector<std::uint8_t> encode(cairo_surface_t* surface);
};

}  // namespace platform::ui

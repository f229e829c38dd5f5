#pragma once

// The decoders behind Image::fromJpeg and Image::fromGif. Each answers a new ARGB32 image surface
// (premultiplied) or null; the bytes are outside input, so each checks the pixel count against
// kImageMaxDecodedPixels before it allocates anything and fails on a truncated or damaged file.

#include <cstddef>
#include <cstdint>

typedef struct _cairo_surface cairo_surface_t;

namespace platform::ui {

// 4096 × 4096: the largest picture a story or a video thumbnail carries, with room to spare.
inline constexpr std::uint64_t kImageMaxDecodedPixels = 4096ull * 4096ull;

// Whether a picture of these dimensions may be decoded (both positive, count within the limit,
// each side within what an image surface holds).
bool imageDimensionsAcceptable(std::uint64_t width, std::uint64_t height);

cairo_surface_t* imageDecodeJpeg(const std::uint8_t* bytes, std::size_t length);
cairo_surface_t* imageDecodeGifFirstFrame(const std::uint8_t* bytes, std::size_t length);

}  // namespace platform::ui

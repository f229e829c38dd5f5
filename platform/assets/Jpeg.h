#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace platform::assets {

struct Bitmap;

// JPEG files with their properties, the camera's metadata dictionary:
//   "Orientation"                 1..8
//   "{TIFF}"  {"Make", "Model", "Software", "DateTime"}          texts
//   "{Exif}"  {"DateTimeOriginal"} text, {"PixelXDimension", "PixelYDimension"} whole numbers
//   "CompressionQuality"          0..1 (0.9 when absent)
// Known keys of the right type go into an Exif segment; others are left out. Texts are cut at 255
// bytes and stop at a NUL.
namespace jpeg {

inline constexpr const char* kOrientation = "Orientation";
inline constexpr const char* kTiff = "{TIFF}";
inline constexpr const char* kExif = "{Exif}";
inline constexpr const char* kCompressionQuality = "CompressionQuality";

// Writes `bitmap` to `path` (replacing it) with `properties` (a dictionary, or null for none).
// False, with `error` set when given, when the bitmap is not valid or the file cannot be written.
bool write(const Bitmap& bitmap, const Value& properties, const std::filesystem::path& path, std::string* error = nullptr);

// The properties of a JPEG held in `bytes`: "PixelWidth", "PixelHeight" from the frame header and
// what its Exif segment holds of the keys above. None when the bytes are no JPEG. Outside input:
// every offset is checked.
std::optional<Value> readProperties(const Data& bytes);

}  // namespace jpeg
}  // namespace platform::assets

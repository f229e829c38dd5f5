#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform::assets {

struct Bitmap;

// One photo of the library.
struct Asset {
    std::int64_t id = 0;
    std::string url;       // "assets-library://asset/asset.JPG?id=<id>&ext=JPG"
    std::string fileName;  // "IMG_0001.JPG"
    std::filesystem::path path;
    std::int64_t size = 0;
    std::string uniformTypeIdentifier;  // "public.jpeg"
};

// The device's photo library: JPEG files in <home>/Media/DCIM/100APPLE named IMG_<id>.JPG, each
// reached by its asset URL. An asset URL names a photo only by its number, so nothing outside the
// library can be reached through one. Thread-safe (the files are the state).
class PhotoLibrary {
public:
    static constexpr const char* kScheme = "assets-library";

    // The library of the current device home.
    static PhotoLibrary current();
    explicit PhotoLibrary(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }
    // Every photo, lowest number first.
    std::vector<Asset> assets() const;
    // The photo an asset URL names; none for another URL or a photo that is gone.
    std::optional<Asset> assetForURL(const std::string& url) const;
    // The photo's bytes, read whole; none when it cannot be read.
    std::optional<Data> bytes(const Asset& asset) const;
    // Saves a picture as a new photo (the next number); none when it cannot be written.
    std::optional<Asset> addPhoto(const Bitmap& bitmap, const Value& properties);
    // Adds `count` demo photos (pictures drawn here, with camera properties) when the library
    // holds fewer than `count`; the photos it has already are kept.
    void seedDemoPhotos(int count);
    bool removeAsset(const Asset& asset);

    static std::string urlForId(std::int64_t id);
    // The number an asset URL carries: "assets-library://asset/asset.<ext>?id=<digits>&ext=<ext>".
    static std::optional<std::int64_t> idFromURL(const std::string& url);
    static bool isAssetURL(const std::string& url);

private:
    std::optional<Asset> assetWithId(std::int64_t id) const;

    std::filesystem::path folder_;
};

// A picture drawn for the demo and the camera: bands of colour shifted by `seed`.
Bitmap drawDemoPicture(int width, int height, int seed);

}  // namespace platform::assets

/*
 * Turns a folder of numbered JPEG files into a photo library, with the photo's number as the one
 * key. File names and asset URLs are both built from that number and parsed back to it, and
 * lookups end in assetWithId, which asks the disk afresh. No list is cached, so a file added to or
 * deleted from the folder shows up in the next call. Adding a photo scans the folder for the
 * highest number, writes the next file, then reads it back as an Asset. The drawing routine at the
 * end supplies the pixels for demo photos.
 */
#include "platform/assets/PhotoLibrary.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/assets/Bitmap.h"
#include "platform/assets/Jpeg.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/FileManager.h"

namespace platform::assets {

namespace {

// The largest number of eight digits, matching the digits.size() > 8 checks in both parsers; the
// two must change together.
constexpr std::int64_t kMaxId = 99999999;
constexpr std::string_view kPrefix = "assets-library://asset/asset.";

// %04 is a minimum width: 7 gives IMG_0007.JPG, 12345 gives IMG_12345.JPG.
std::string fileNameFor(std::int64_t id) {
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%04lld.JPG", static_cast<long long>(id));
    return name;
}

// The number of "IMG_<digits>.JPG"; none for any other name.
std::optional<std::int64_t> idFromFileName(const std::string& name) {
    // Nine characters is the shortest form: four of prefix, one digit, four of suffix. The size
    // test comes first so that the substr arithmetic cannot wrap.
    if (name.size() < 9 || name.rfind("IMG_", 0) != 0 || name.substr(name.size() - 4) != ".JPG") return std::nullopt;
    const std::string digits = name.substr(4, name.size() - 8);
    if (digits.empty() || digits.size() > 8 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t id = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // Formatting the number again must give the same name, so each photo has exactly one spelling.
    // IMG_1.JPG and IMG_00012.JPG are both refused, because 1 and 12 format as IMG_0001.JPG and
    // IMG_0012.JPG.
    if (id <= 0 || fileNameFor(id) != name) return std::nullopt;
    return id;
}

}  // namespace

PhotoLibrary PhotoLibrary::current() { return PhotoLibrary(DeviceHome::current().root() / "Media" / "DCIM" / "100APPLE"); }

PhotoLibrary::PhotoLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::string PhotoLibrary::urlForId(std::int64_t id) {
    return std::string(kPrefix) + "JPG?id=" + std::to_string(id) + "&ext=JPG";
}

// Walks the query pair by pair and takes the number from id=; other pairs, ext included, are
// skipped unchecked. A second id= makes the whole URL invalid instead of letting one of them win.
// Leading zeros are accepted here, unlike in file names: id=007 yields 7.
std::optional<std::int64_t> PhotoLibrary::idFromURL(const std::string& url) {
    if (url.rfind(kPrefix, 0) != 0) return std::nullopt;
    const auto query = url.find('?');
    if (query == std::string::npos) return std::nullopt;
    std::optional<std::int64_t> id;
    std::size_t at = query + 1;
    while (at <= url.size()) {
        // Without a further '&', find returns npos and min turns it into the URL's end; at then
        // becomes size + 1 and the loop stops.
        const auto end = std::min(url.find('&', at), url.size());
        const std::string pair = url.substr(at, end - at);
        if (pair.rfind("id=", 0) == 0) {
            const std::string digits = pair.substr(3);
            if (id || digits.empty() || digits.size() > 8 ||
                !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return std::nullopt;
            std::int64_t value = 0;
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (value <= 0 || value > kMaxId) return std::nullopt;
            id = value;
        }
        at = end + 1;
    }
    return id;
}

// Looks at the scheme alone, so a true result does not mean that idFromURL will find a number.
bool PhotoLibrary::isAssetURL(const std::string& url) { return url.rfind(std::string(kScheme) + ":", 0) == 0; }

std::optional<Asset> PhotoLibrary::assetWithId(std::int64_t id) const {
    const auto path = folder_ / fileNameFor(id);
    std::error_code error;
    // symlink_status does not follow links, so a symbolic link with a photo's name is not taken
    // for a photo.
    const auto status = std::filesystem::symlink_status(path, error);
    if (error || !std::filesystem::is_regular_file(status)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return Asset{id, urlForId(id), fileNameFor(id), path, static_cast<std::int64_t>(size), "public.jpeg"};
}

std::vector<Asset> PhotoLibrary::assets() const {
    std::vector<Asset> out;
    std::error_code error;
    // A missing folder sets error at construction and gives an empty list; an error on the way
    // ends the scan with what was found so far.
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        if (const auto id = idFromFileName(it->path().filename().string()))
            if (auto asset = assetWithId(*id)) out.push_back(std::move(*asset));
    }
    // Sorts by number because directory order is unspecified and addPhoto relies on the last
    // element being the highest. Sorting by name would put IMG_10000.JPG before IMG_9999.JPG.
    std::sort(out.begin(), out.end(), [](const Asset& a, const Asset& b) { return a.id < b.id; });
    return out;
}

std::optional<Asset> PhotoLibrary::assetForURL(const std::string& url) const {
    const auto id = idFromURL(url);
    return id ? assetWithId(*id) : std::nullopt;
}

std::optional<Data> PhotoLibrary::bytes(const Asset& asset) const {
    // Looks the photo up again by id, so the path stored in the caller's Asset is not used.
    const auto found = assetWithId(asset.id);
    return found ? FileManager::readFile(found->path) : std::nullopt;
}

std::optional<Asset> PhotoLibrary::addPhoto(const Bitmap& bitmap, const Value& properties) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) return std::nullopt;
    const auto all = assets();
    // One past the highest number, so gaps stay open: with 1, 2 and 5 present the next is 6.
    const std::int64_t id = all.empty() ? 1 : all.back().id + 1;
    if (id > kMaxId || !jpeg::write(bitmap, properties, folder_ / fileNameFor(id))) return std::nullopt;
    return assetWithId(id);
}

bool PhotoLibrary::removeAsset(const Asset& asset) {
    std::error_code error;
    // False also when there was no such file to remove.
    return std::filesystem::remove(folder_ / fileNameFor(asset.id), error);
}

void PhotoLibrary::seedDemoPhotos(int count) {
    for (int have = static_cast<int>(assets().size()); have < count; ++have) {
        // The last digit of have picks a day from 10 to 19, so neighbouring demo photos carry
        // different dates.
        const Value properties = Value::dictionary({
            {jpeg::kOrientation, std::int64_t{1}},
            {jpeg::kTiff, Value::dictionary({{"Make", "kxa"}, {"Model", "Demo camera"}})},
            {jpeg::kExif, Value::dictionary({{"DateTimeOriginal", "2026:06:1" + std::to_string(have % 10) + " 09:30:00"},
                                             {"PixelXDimension", std::int64_t{640}},
                                             {"PixelYDimension", std::int64_t{480}}})},
        });
        // Stops at the first failure, since each later round would meet the same folder.
        if (!addPhoto(drawDemoPicture(640, 480, have), properties)) return;
    }
}

Bitmap drawDemoPicture(int width, int height, int seed) {
    Bitmap bitmap;
    if (width <= 0 || height <= 0) return bitmap;
    bitmap.width = width;
    bitmap.height = height;
    // Three bytes per pixel with no row padding; the cast comes first so that the product is
    // computed in size_t, not int.
    bitmap.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    // A sky, a sun and hills: a picture a person can tell apart from the next one.
    const int sunX = width / 4 + (seed * width / 5) % (width / 2 + 1);
    const int sunY = height / 4;
    const int sunR = std::max(4, height / 8);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t r, g, b;
            // A parabola across the width, shifted by the seed. At height 480 its edge lies at y =
            // 320 in the middle and 368 at the ends; y grows downwards, so the middle is the
            // crest.
            const int hill = height * 2 / 3 + static_cast<int>((height / 10) * (((x + seed * 37) % width) * 2.0 / width - 1) *
                                                               (((x + seed * 37) % width) * 2.0 / width - 1));
            const int dx = x - sunX, dy = y - sunY;
            if (dx * dx + dy * dy <= sunR * sunR) {
                r = 250, g = 200, b = 60;
            } else if (y >= hill) {
                r = static_cast<std::uint8_t>(30 + (seed * 40) % 80), g = static_cast<std::uint8_t>(120 + y * 60 / height),
                b = 50;
            } else {
                r = static_cast<std::uint8_t>(60 + (seed * 50) % 100), g = static_cast<std::uint8_t>(120 + y * 80 / height),
                b = static_cast<std::uint8_t>(200 + y * 50 / height);
            }
            auto* p = bitmap.rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
            p[0] = r, p[1] = g, p[2] = b;
        }
    }
    return bitmap;
}

}  // namespace platform::assets

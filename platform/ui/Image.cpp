/*
 * Turns encoded bytes, files and bundle names into images, derives restyled variants from them,
 * and reads their pixels back or encodes them as PNG. The decoders and the blank-image factory all
 * end in `adopt`, which takes over a cairo surface and settles it as ARGB32; the pixel readers
 * rely on that format. Variants copy the small `Impl` but share one `ImagePixels`, so the surface
 * lives until the last of them goes. Lookup by name searches a bundle from the sharpest file
 * suited to the screen downwards and keeps hits in a process-wide cache. The cache and the record
 * of reported misses each have their own mutex.
 */
#include "platform/ui/Image.h"
#include "platform/ui/ImageDecoders.h"
#include "platform/ui/ImageLookup.h"
#include "platform/ui/PngEncoder.h"

#include <atomic>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"

namespace platform::ui {

namespace {

// The pixels, shared by an image and its variants.
struct ImagePixels {
    cairo_surface_t* surface = nullptr;
    // Pixels per point, so `size` divides by it.
    double scale = 1;
    ~ImagePixels() {
        if (surface) cairo_surface_destroy(surface);
    }
};

// A read position over borrowed bytes, which must outlive the decoding call.
struct ImagePngReader {
    const std::uint8_t* bytes;
    std::size_t length;
    std::size_t offset = 0;
};

cairo_status_t imageReadPng(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<ImagePngReader*>(closure);
    // Compares what is left instead of adding to the offset, so the sum cannot overflow. With 10
    // bytes and offset 8, a request for 4 finds 2 left and fails without copying.
    if (reader->length - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// Decoded images come out in cairo's native format; anything else (a 16-bit PNG gives
// RGB30 on newer cairo, grey gives A8...) is converted so pixel access has one format.
cairo_surface_t* imageToArgb32(cairo_surface_t* surface) {
    // Consumes the caller's reference: either the same surface comes back, or a new one does and
    // the old one is destroyed.
    if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) return surface;
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    cairo_surface_t* converted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(converted);
    cairo_set_source_surface(cr, surface, 0, 0);
    // Source replaces the destination pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // Pending drawing must reach memory before the pixel data is read directly.
    cairo_surface_flush(converted);
    return converted;
}

double imageScaleFromName(const std::filesystem::path& path) {
    std::string stem = path.stem().string();
    if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, "@2x") == 0) return 2;
    if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, "@3x") == 0) return 3;
    return 1;
}

std::mutex& namedImageCacheMutex() {
    static std::mutex mutex;
    return mutex;
}

// Keyed by bundle folder, name and screen scale. Guarded by namedImageCacheMutex.
std::map<std::string, std::shared_ptr<Image>>& namedImageCache() {
    static std::map<std::string, std::shared_ptr<Image>> cache;
    return cache;
}

// Atomic because the handler may be replaced while other threads look up images.
std::atomic<MissingImageHandler> gMissingImageHandler{nullptr};

std::mutex& reportedMissingMutex() {
    static std::mutex mutex;
    return mutex;
}

// Bundle folder and name of every miss reported. Guarded by reportedMissingMutex.
std::set<std::string>& reportedMissing() {
    static std::set<std::string> names;
    return names;
}

}  // namespace

// Copying this copies the pointer to the pixels, not the pixels, which keeps variants cheap.
struct Image::Impl {
    std::shared_ptr<ImagePixels> pixels;
    EdgeInsets capInsets;
    bool stretchable = false;
    RenderingMode mode = RenderingMode::Automatic;
    std::string accessibilityLabel;
};

namespace {
std::atomic<std::uint64_t> gNextImageId{1};
}  // namespace

// Each image object takes a fresh number, so a variant's id differs from its original's even
// though they share pixels.
Image::Image(std::shared_ptr<Impl> impl) : impl_(std::move(impl)), uniqueId_(gNextImageId.fetch_add(1)) {}
Image::~Image() = default;

// Owns the surface from the moment of the call: it is destroyed on failure as well, so callers
// must not release it.
std::shared_ptr<Image> Image::adopt(cairo_surface_t* surface, double scale) {
    if (!surface) return nullptr;
    // Cairo reports failure through an error surface, not null, so the status has to be asked for.
    // Failed creations and failed PNG reads become null here.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    surface = imageToArgb32(surface);
    auto pixels = std::make_shared<ImagePixels>();
    pixels->surface = surface;
    // Zero, negative, infinite or NaN scales fall back to 1, which keeps the division in `size`
    // meaningful.
    pixels->scale = scale > 0 && std::isfinite(scale) ? scale : 1;
    auto impl = std::make_shared<Impl>();
    impl->pixels = std::move(pixels);
    return std::shared_ptr<Image>(new Image(std::move(impl)));
}

std::shared_ptr<Image> Image::create(int pixelWidth, int pixelHeight, double scale) {
    return adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(0, pixelWidth), std::max(0, pixelHeight)),
                 scale);
}

std::shared_ptr<Image> Image::fromPng(const std::uint8_t* bytes, std::size_t length, double scale) {
    // A PNG starts with 8 signature bytes, then the header chunk's length (4) and type (4, at
    // offset 12), then width at 16 and height at 20, hence the 24 bytes needed below.
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!bytes || length < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0)
        return nullptr;
    // The header chunk comes first: its width and height are checked before cairo allocates.
    static constexpr std::size_t kHeaderEnd = 8 + 8 + 8;
    if (length < kHeaderEnd || std::memcmp(bytes + 12, "IHDR", 4) != 0) return nullptr;
    auto bigEndian = [bytes](std::size_t at) {
        // Each byte is widened before shifting, so a high top byte cannot turn negative. Bytes 0,
        // 0, 1, 44 give 256 + 44 = 300.
        return std::uint64_t{bytes[at]} << 24 | std::uint64_t{bytes[at + 1]} << 16 | std::uint64_t{bytes[at + 2]} << 8 |
               std::uint64_t{bytes[at + 3]};
    };
    if (!imageDimensionsAcceptable(bigEndian(16), bigEndian(20))) return nullptr;
    // The reader can live on the stack because cairo finishes reading the stream before it
    // returns.
    ImagePngReader reader{bytes, length};
    return adopt(cairo_image_surface_create_from_png_stream(imageReadPng, &reader), scale);
}

std::shared_ptr<Image> Image::fromPng(const std::vector<std::uint8_t>& bytes, double scale) {
    return fromPng(bytes.data(), bytes.size(), scale);
}

std::shared_ptr<Image> Image::fromJpeg(const std::uint8_t* bytes, std::size_t length, double scale) {
    cairo_surface_t* surface = imageDecodeJpeg(bytes, length);
    return surface ? adopt(surface, scale) : nullptr;
}

std::shared_ptr<Image> Image::fromGif(const std::uint8_t* bytes, std::size_t length, double scale) {
    cairo_surface_t* surface = imageDecodeGifFirstFrame(bytes, length);
    return surface ? adopt(surface, scale) : nullptr;
}

std::shared_ptr<Image> Image::fromData(const std::uint8_t* bytes, std::size_t length, double scale) {
    // Four bytes are the most that the format checks below look at.
    if (!bytes || length < 4) return nullptr;
    // The content decides the format, whatever a file is called. Two bytes are enough to choose
    // here, as `fromPng` checks the whole signature itself.
    if (bytes[0] == 0x89 && bytes[1] == 'P') return fromPng(bytes, length, scale);
    if (bytes[0] == 0xff && bytes[1] == 0xd8) return fromJpeg(bytes, length, scale);
    if (std::memcmp(bytes, "GIF8", 4) == 0) return fromGif(bytes, length, scale);
    return nullptr;
}

std::shared_ptr<Image> Image::fromData(const std::vector<std::uint8_t>& bytes, double scale) {
    return fromData(bytes.data(), bytes.size(), scale);
}

std::shared_ptr<Image> Image::fromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return fromData(bytes, imageScaleFromName(path));
}

std::shared_ptr<Image> Image::named(std::string_view name) {
    return named(name, Bundle::main());
}

void setMissingImageHandler(MissingImageHandler handler) { gMissingImageHandler.store(handler); }

std::shared_ptr<Image> Image::named(std::string_view name, const Bundle& bundle) {
    auto image = imageNamedIfPresent(name, bundle);
    if (image || name.empty()) return image;
    const MissingImageHandler handler = gMissingImageHandler.load();
    // Leaves before the miss is recorded, so a handler installed later still hears of this name.
    if (!handler) return image;
    {
        std::lock_guard lock(reportedMissingMutex());
        std::string_view base = name;
        // "a" and "a.png" count as one miss, though the handler receives the name as it was asked
        // for.
        if (base.ends_with(".png")) base.remove_suffix(4);
        if (!reportedMissing().insert(bundle.path().string() + '\n' + std::string(base)).second) return image;
    }
    // Called after the lock is released, so a handler that looks up another missing image does not
    // deadlock.
    handler(name);
    return image;
}

std::shared_ptr<Image> imageNamedIfPresent(std::string_view name, const Bundle& bundle) {
    std::string base(name);
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0) base.resize(base.size() - 4);
    if (base.empty()) return nullptr;
    std::string subdirectory;
    // "icons/tabs/home" splits into the folder "icons/tabs" and the base "home".
    if (auto slash = base.rfind('/'); slash != std::string::npos) {
        subdirectory = base.substr(0, slash);
        base = base.substr(slash + 1);
    }
    double screenScale = Device::current().screenScale();
    std::string key = bundle.path().string() + '\n' + subdirectory + '\n' + base + '\n' + std::to_string(screenScale);
    {
        // The lock covers the search only, not the loading below. Two threads may therefore load
        // the same name at once; `emplace` keeps the first, and the other thread returns its own
        // copy.
        std::lock_guard lock(namedImageCacheMutex());
        if (auto it = namedImageCache().find(key); it != namedImageCache().end()) return it->second;
    }

    std::vector<std::string> names;
    // Scale 3 tries "@3x", "@2x", then the plain name; scale 2 skips "@3x"; scale 1 tries only the
    // plain name.
    if (screenScale >= 3) names.push_back(base + "@3x");
    if (screenScale >= 2) names.push_back(base + "@2x");
    names.push_back(base);
    std::vector<std::string> folders{subdirectory};
    // Only a name without a folder is also searched for under "images".
    if (subdirectory.empty()) folders.emplace_back("images");

    std::shared_ptr<Image> image;
    for (const std::string& candidate : names) {
        for (const std::string& folder : folders) {
            // Names are the outer loop, so a sharper file in "images" beats a plain one at the top
            // level. A file that fails to decode leaves null and the search goes on.
            if (auto path = bundle.pathForResource(candidate, "png", folder)) image = Image::fromFile(*path);
            if (image) break;
        }
        if (image) break;
    }
    // Misses are not cached, so a later call searches the bundle again.
    if (image) {
        std::lock_guard lock(namedImageCacheMutex());
        namedImageCache().emplace(key, image);
    }
    return image;
}

int Image::pixelWidth() const { return cairo_image_surface_get_width(impl_->pixels->surface); }
int Image::pixelHeight() const { return cairo_image_surface_get_height(impl_->pixels->surface); }
double Image::scale() const { return impl_->pixels->scale; }

Size Image::size() const {
    return {pixelWidth() / scale(), pixelHeight() / scale()};
}

std::shared_ptr<Image> Image::stretchable(EdgeInsets capInsets) const {
    // The original stays as it is; rendering mode and accessibility label carry over to the
    // variant.
    auto impl = std::make_shared<Impl>(*impl_);
    impl->capInsets = capInsets;
    impl->stretchable = true;
    return std::shared_ptr<Image>(new Image(std::move(impl)));
}

bool Image::isStretchable() const { return impl_->stretchable; }
EdgeInsets Image::capInsets() const { return impl_->capInsets; }

std::shared_ptr<Image> Image::withRenderingMode(RenderingMode mode) const {
    auto impl = std::make_shared<Impl>(*impl_);
    impl->mode = mode;
    return std::shared_ptr<Image>(new Image(std::move(impl)));
}

Image::RenderingMode Image::renderingMode() const { return impl_->mode; }

std::shared_ptr<Image> Image::withAccessibilityLabel(std::string label) const {
    auto impl = std::make_shared<Impl>(*impl_);
    impl->accessibilityLabel = std::move(label);
    return std::shared_ptr<Image>(new Image(std::move(impl)));
}

const std::string& Image::accessibilityLabel() const { return impl_->accessibilityLabel; }

std::uint32_t Image::rawPixel(int x, int y) const {
    cairo_surface_t* s = impl_->pixels->surface;
    // Outside the image the answer is 0, the same as a fully transparent pixel.
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return 0;
    // Rows are stepped by cairo's stride, which may be wider than the pixels in them.
    const unsigned char* row = cairo_image_surface_get_data(s) + static_cast<std::size_t>(y) * cairo_image_surface_get_stride(s);
    std::uint32_t value;
    std::memcpy(&value, row + static_cast<std::size_t>(x) * 4, 4);
    return value;
}

Color Image::pixel(int x, int y) const {
    std::uint32_t v = rawPixel(x, y);
    double a = (v >> 24) & 0xff;
    if (a == 0) return Color::clear();
    // Stored channels are premultiplied by alpha, so dividing restores the colour: 0x80400000 has
    // alpha 128 and red 64, giving red 0.5 and alpha about 0.502. Alpha 0 has already returned, so
    // nothing divides by zero.
    auto channel = [a](std::uint32_t c) { return std::min(1.0, c / a); };
    return {channel((v >> 16) & 0xff), channel((v >> 8) & 0xff), channel(v & 0xff), a / 255.0};
}

std::size_t Image::countDifferentPixels(const Rect& pointsRect) const {
    double s = scale();
    // Rounds outwards so partly covered pixels count, then clamps to the image. At scale 2, x from
    // 0.75 to 2.25 points becomes 1.5 to 4.5, which covers pixels 1 to 4.
    int x0 = std::max(0, static_cast<int>(std::floor(pointsRect.minX() * s)));
    int y0 = std::max(0, static_cast<int>(std::floor(pointsRect.minY() * s)));
    int x1 = std::min(pixelWidth(), static_cast<int>(std::ceil(pointsRect.maxX() * s)));
    int y1 = std::min(pixelHeight(), static_cast<int>(std::ceil(pointsRect.maxY() * s)));
    if (x0 >= x1 || y0 >= y1) return 0;
    // The region's top-left pixel is the reference, so the result depends on which colour lies
    // there.
    std::uint32_t first = rawPixel(x0, y0);
    std::size_t count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (rawPixel(x, y) != first) ++count;
    return count;
}

bool Image::isBlank(const Rect& pointsRect) const {
    // Blank means a single uniform colour, not necessarily transparent; a region with no pixels in
    // the image is blank too.
    return countDifferentPixels(pointsRect) == 0;
}

bool Image::isBlank() const {
    return isBlank(Rect{0, 0, size().width, size().height});
}

std::vector<std::uint8_t> Image::pngData() const {
    std::vector<std::uint8_t> out;
    if (pixelWidth() == 0 || pixelHeight() == 0) return out;  // PNG cannot hold an empty image
    return PngEncoder::encode(impl_->pixels->surface);
}

bool Image::writePng(const std::filesystem::path& path) const {
    std::vector<std::uint8_t> data = pngData();
    // Returns before the file is opened, so an existing file is not truncated when there is
    // nothing to write.
    if (data.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Flushing before the check brings out buffered write errors; a failed open also ends up false
    // here.
    return static_cast<bool>(out.flush());
}

// A borrowed pointer, valid while an image sharing these pixels lives. Drawing into it changes all
// the variants.
cairo_surface_t* Image::cairoSurface() const { return impl_->pixels->surface; }

}  // namespace platform::ui

/*
 * Builds a PNG in memory straight from the pixels of a cairo image surface. encode() writes the
 * signature and header, then turns each row into samples, picks a filter for it and feeds it to
 * one zlib stream whose output lands in a single IDAT chunk. Chunks are opened with a blank length
 * and closed once their data is in place, so an open and its close must pair up with nothing else
 * opened between them. Surfaces the fast path cannot take go through cairo's own writer.
 */
#include "platform/ui/PngEncoder.h"

#include <cairo.h>
#include <zlib.h>

#include <cstring>
#include <limits>

namespace platform::ui {

namespace {

void pngPut32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// A chunk around `length` bytes already appended at `at` (after room for its length and type).
void pngCloseChunk(std::vector<std::uint8_t>& out, std::size_t at) {
    // The 8 bytes left out are the length field and the type. The checksum covers the type and the
    // data but not the length, hence the start at `at` + 4 and the size of length + 4.
    const std::size_t length = out.size() - at - 8;
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    const uLong crc = crc32(crc32(0, nullptr, 0), out.data() + at + 4, static_cast<uInt>(length + 4));
    pngPut32(out, static_cast<std::uint32_t>(crc));
}

// Returns an offset instead of a pointer, because later appends may reallocate the vector.
std::size_t pngOpenChunk(std::vector<std::uint8_t>& out, const char (&type)[5]) {
    const std::size_t at = out.size();
    out.insert(out.end(), 4, 0);
    out.insert(out.end(), type, type + 4);
    return at;
}

cairo_status_t pngCollect(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::vector<std::uint8_t> pngThroughCairo(cairo_surface_t* surface) {
    std::vector<std::uint8_t> out;
    // A failed write may have delivered some bytes already; they are dropped so that an empty
    // result means failure.
    if (cairo_surface_write_to_png_stream(surface, pngCollect, &out) != CAIRO_STATUS_SUCCESS) out.clear();
    return out;
}

// One row of cairo's native-endian pixels as PNG samples.
void pngRow(const std::uint32_t* pixels, int width, bool alpha, std::uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = pixels[x];
        std::uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        if (!alpha) {
            *out++ = static_cast<std::uint8_t>(r);
            *out++ = static_cast<std::uint8_t>(g);
            *out++ = static_cast<std::uint8_t>(b);
            continue;
        }
        const std::uint32_t a = p >> 24;
        // Fully transparent pixels are set to zero here, which also keeps the division below from
        // dividing by zero.
        if (a == 0) {
            r = g = b = 0;
        } else if (a != 255) {
            // As cairo's writer takes premultiplied colours back.
            r = (r * 255 + a / 2) / a;
            // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (64 * 255 + 64) / 128
            // = 128.
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
        }
        *out++ = static_cast<std::uint8_t>(r);
        *out++ = static_cast<std::uint8_t>(g);
        *out++ = static_cast<std::uint8_t>(b);
        *out++ = static_cast<std::uint8_t>(a);
    }
}

// The row's "Up" differences into `up`; whether they are the better filter (libpng's own
// measure: the smaller sum of the bytes read as signed).
bool pngPreferUp(const std::uint8_t* row, const std::uint8_t* above, std::size_t size, std::uint8_t* up) {
    std::uint64_t plain = 0, differences = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The difference wraps modulo 256, as PNG filters require: 5 - 250 becomes 11. In the sums
        // below a byte of 250 reads as -6 and costs 6.
        const auto d = static_cast<std::uint8_t>(row[i] - above[i]);
        up[i] = d;
        plain += row[i] < 128 ? row[i] : 256u - row[i];
        differences += d < 128 ? d : 256u - d;
    }
    return differences < plain;
}

}  // namespace

std::vector<std::uint8_t> PngEncoder::encode(cairo_surface_t* surface) {
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return {};
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return pngThroughCairo(surface);
    // Pending drawing has to reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    if (width <= 0 || height <= 0) return {};
    const bool alpha = format == CAIRO_FORMAT_ARGB32;
    const std::size_t channels = alpha ? 4 : 3;
    const std::size_t rowSize = static_cast<std::size_t>(width) * channels;
    // zlib counts its input in a uInt, so a row with its filter byte must fit that type.
    if (rowSize + 1 > std::numeric_limits<uInt>::max() / 2) return pngThroughCairo(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);

    std::vector<std::uint8_t> out;
    static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), kSignature, kSignature + sizeof kSignature);
    std::size_t chunk = pngOpenChunk(out, "IHDR");
    pngPut32(out, static_cast<std::uint32_t>(width));
    pngPut32(out, static_cast<std::uint32_t>(height));
    out.push_back(8);                  // bits per sample
    out.push_back(alpha ? 6 : 2);      // RGBA or RGB
    out.insert(out.end(), {0, 0, 0});  // deflate, adaptive filtering, no interlace
    pngCloseChunk(out, chunk);

    z_stream z{};
    if (deflateInit2(&z, 2, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return pngThroughCairo(surface);
    chunk = pngOpenChunk(out, "IDAT");
    // The two buffers swap roles on each row. They hold unfiltered samples, since "Up" is defined
    // against the raw row above, and the differences therefore go to a separate buffer.
    std::vector<std::uint8_t> rows[2] = {std::vector<std::uint8_t>(rowSize + 1), std::vector<std::uint8_t>(rowSize + 1)};
    std::vector<std::uint8_t> up(rowSize + 1);
    // Byte 0 of a row names its filter: 2 is "Up", 0 is "None".
    up[0] = 2;
    std::vector<std::uint8_t> deflated(256 * 1024);
    bool failed = false;
    auto feed = [&](const std::uint8_t* bytes, std::size_t size, int flush) {
        z.next_in = const_cast<Bytef*>(bytes);
        z.avail_in = static_cast<uInt>(size);
        for (;;) {
            z.next_out = deflated.data();
            z.avail_out = static_cast<uInt>(deflated.size());
            const int status = deflate(&z, flush);
            if (status == Z_STREAM_ERROR) {
                failed = true;
                return;
            }
            out.insert(out.end(), deflated.data(), deflated.data() + (deflated.size() - z.avail_out));
            // While rows are coming, a completely filled output buffer may hide more pending
            // output, so the loop also waits for spare room. The final row has to run until zlib
            // reports the end of the stream.
            if (flush == Z_FINISH ? status == Z_STREAM_END : z.avail_in == 0 && z.avail_out > 0) return;
        }
    };
    for (int y = 0; y < height && !failed; ++y) {
        std::vector<std::uint8_t>& row = rows[y & 1];
        const std::vector<std::uint8_t>& above = rows[(y + 1) & 1];
        row[0] = 0;
        pngRow(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride), width, alpha, row.data() + 1);
        const bool useUp = y > 0 && pngPreferUp(row.data() + 1, above.data() + 1, rowSize, up.data() + 1);
        feed(useUp ? up.data() : row.data(), rowSize + 1, y + 1 == height ? Z_FINISH : Z_NO_FLUSH);
    }
    // Runs on success and failure alike, so zlib's state is released before either return.
    deflateEnd(&z);
    if (failed) return pngThroughCairo(surface);
    pngCloseChunk(out, chunk);
    chunk = pngOpenChunk(out, "IEND");
    pngCloseChunk(out, chunk);
    return out;
}

}  // namespace platform::ui

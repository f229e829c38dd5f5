/*
 * Turns JPEG bytes and the first frame of a GIF into new ARGB32 cairo surfaces, or null on
 * failure. For JPEG, imageDecodeJpeg owns the libjpeg object and the buffers while imageJpegRun
 * does the work, so a longjmp out of libjpeg lands in a frame with nothing to destroy and the
 * clean-up happens one level up. For GIF, giflib pulls bytes through a callback and small owner
 * structs close the file and surface on each early return. Both paths put sizes through
 * imageDimensionsAcceptable before they create a surface, write pixels straight into its memory,
 * and mark it dirty before handing it to the caller, who then owns the reference.
 */
#include "platform/ui/ImageDecoders.h"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>
#include <gif_lib.h>

namespace platform::ui {

namespace {

// cairo keeps a surface's sides below 2^15.
constexpr std::uint64_t kImageDecoderMaxSide = 32767;

// ---- JPEG ----

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// the decoder's setjmp. Warnings that mean the data is cut off or damaged are treated as fatal
// too, since libjpeg would otherwise fill the rest of the picture with grey and succeed.
struct ImageJpegError {
    // Must stay the first member: libjpeg knows just the address of this manager, and the error
    // callback casts that address back to the whole struct to reach `jump`.
    jpeg_error_mgr manager;
    // Filled by setjmp in imageJpegRun and valid only until that function returns, so libjpeg
    // calls that can fail belong inside it.
    std::jmp_buf jump;
};

[[noreturn]] void imageJpegErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<ImageJpegError*>(info->err);
    std::longjmp(error->jump, 1);
}

// libjpeg passes -1 for a warning and 0 or more for trace output. A cut-off file shows up here as
// a warning, because the memory source supplies a made-up end marker when the bytes run out;
// jumping away turns that into a failed decode.
void imageJpegEmitMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace messages
    const int code = info->err->msg_code;
    // A newer JFIF version and stray bytes between markers leave the picture whole.
    if (code == JWRN_JFIF_MAJOR || code == JWRN_EXTRANEOUS_DATA) return;
    imageJpegErrorExit(info);
}

// Replaces libjpeg's default, which prints to stderr, so that bad input stays silent.
void imageJpegOutputMessage(j_common_ptr) {}

// A progressive file may hold any number of scans, each a pass over the whole picture; real
// pictures hold about ten.
constexpr long kImageJpegMaxScans = 256;

void imageJpegProgress(j_common_ptr info) {
    if (!info->is_decompressor) return;
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kImageJpegMaxScans) imageJpegErrorExit(info);
}

// The part of the JPEG decoder that may be left by longjmp: it holds only trivially destructible
// objects, and what the error path needs lives in the caller's `state`.
struct ImageJpegState {
    // Set as soon as the surface exists, so the caller can destroy it however imageJpegRun ends.
    cairo_surface_t* surface = nullptr;
    // A malloc'd row used just for CMYK pictures. It is not a std::vector because longjmp would
    // skip the destructor; the caller frees it, and null is fine for free.
    std::uint8_t* cmykRow = nullptr;
};

// Returns true only once the picture is complete. On false, whether by a plain return or a jump,
// `state` may hold a surface, a row buffer, both or neither, and the caller releases them.
bool imageJpegRun(jpeg_decompress_struct& info, ImageJpegError& error, ImageJpegState* state,
                  const std::uint8_t* bytes, std::size_t length) {
    // Answers 0 when first called and 1 when imageJpegErrorExit jumps here. It has to come before
    // jpeg_create_decompress, since that call can already report an error.
    if (setjmp(error.jump)) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(length));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    // Runs on the header alone, before jpeg_start_decompress sets up its working buffers, so an
    // oversized picture costs little.
    if (!imageDimensionsAcceptable(info.image_width, info.image_height)) return false;

    // libjpeg can turn YCCK into CMYK but neither of them into RGB, so these two are fetched as
    // CMYK and converted by hand below. The output space has to be chosen after the header is
    // read, which sets defaults, and before decompression starts.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    if (cmyk) {
        info.out_color_space = JCS_CMYK;
    } else {
        // cairo's ARGB32 is a native-endian 32-bit word: B, G, R, A in memory on little-endian.
        info.out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    }
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    // The surface and the row buffer are sized from the output dimensions, so these are checked in
    // their own right.
    if (!imageDimensionsAcceptable(info.output_width, info.output_height)) return false;

    state->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // cairo reports failure through an error surface rather than null, so the status is what
    // tells. The error surface is already in `state` and is destroyed by the caller.
    if (cairo_surface_status(state->surface) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_flush(state->surface);
    unsigned char* data = cairo_image_surface_get_data(state->surface);
    const int stride = cairo_image_surface_get_stride(state->surface);
    if (cmyk) state->cmykRow = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(width) * 4));
    if (cmyk && !state->cmykRow) return false;

    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        // BGRA or ARGB rows are decoded in place with alpha 255, which makes the premultiplied and
        // plain values equal. CMYK rows go through the side buffer first.
        JSAMPROW target = cmyk ? state->cmykRow : row;
        if (jpeg_read_scanlines(&info, &target, 1) != 1) return false;
        if (cmyk) {
            // Files written with inverted CMYK (the common kind, marked by an Adobe segment) store
            // 255 for no ink; others store 0.
            const bool inverted = info.saw_Adobe_marker;
            auto* out = reinterpret_cast<std::uint32_t*>(row);
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = state->cmykRow + x * 4;
                unsigned c = p[0], m = p[1], yy = p[2], k = p[3];
                // Brings both conventions to 255 meaning no ink, which the multiplication below
                // relies on.
                if (!inverted) c = 255 - c, m = 255 - m, yy = 255 - yy, k = 255 - k;
                // Each channel is the light left by its ink, scaled by the light left by black: c
                // = 128 and k = 200 give r = 128 * 200 / 255 = 100. With no ink at all, 255 * 255
                // / 255 = 255, which is white.
                const unsigned r = c * k / 255, g = m * k / 255, b = yy * k / 255;
                out[x] = 0xff000000u | (r << 16) | (g << 8) | b;
            }
        }
    }
    // Reads on to the end marker, so a file that has all its rows but stops short of that marker
    // still fails through the warning handler.
    jpeg_finish_decompress(&info);
    return true;
}

// ---- GIF ----

struct ImageGifReader {
    const std::uint8_t* bytes;
    std::size_t length;
    // Never passes `length`, so the subtraction in imageGifRead cannot wrap.
    std::size_t offset = 0;
};

// giflib's input callback. Near the end it hands over what is left, for example 10 bytes when 16
// are wanted, and giflib takes the short count as a read error, which is how truncation is
// noticed.
int imageGifRead(GifFileType* file, GifByteType* out, int wanted) {
    auto* reader = static_cast<ImageGifReader*>(file->UserData);
    if (wanted <= 0) return 0;
    const std::size_t left = reader->length - reader->offset;
    const std::size_t count = std::min(left, static_cast<std::size_t>(wanted));
    std::memcpy(out, reader->bytes + reader->offset, count);
    reader->offset += count;
    return static_cast<int>(count);
}

struct ImageGifFile {
    GifFileType* file = nullptr;
    ~ImageGifFile() {
        if (file) DGifCloseFile(file, nullptr);
    }
};

struct ImageGifSurface {
    cairo_surface_t* surface = nullptr;
    ~ImageGifSurface() {
        if (surface) cairo_surface_destroy(surface);
    }
    cairo_surface_t* release() { return std::exchange(surface, nullptr); }
};

// Walks the GIF's records until the first image descriptor, decodes that frame and returns.
// Extensions on the way are read for the transparent index; reaching the terminator first gives
// null.
cairo_surface_t* imageGifDecode(const std::uint8_t* bytes, std::size_t length) {
    ImageGifReader reader{bytes, length};
    int status = 0;
    ImageGifFile gif;
    gif.file = DGifOpen(&reader, imageGifRead, &status);
    if (!gif.file) return nullptr;
    GifFileType* file = gif.file;

    // A palette index is never negative, so until a control block names one, no pixel matches this
    // value.
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(file, &record) == GIF_ERROR) return nullptr;
        if (record == TERMINATE_RECORD_TYPE) return nullptr;  // no picture at all
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* extension = nullptr;
            if (DGifGetExtension(file, &code, &extension) == GIF_ERROR) return nullptr;
            if (code == GRAPHICS_EXT_FUNC_CODE && extension && extension[0] >= 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(extension[0], extension + 1, &control) == GIF_OK)
                    transparent = control.TransparentColor;
            }
            // The remaining sub-blocks must be consumed before the next record type can be read;
            // giflib sets the pointer to null at the end of the chain.
            while (extension) {
                if (DGifGetExtensionNext(file, &extension) == GIF_ERROR) return nullptr;
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) continue;

        if (DGifGetImageDesc(file) == GIF_ERROR) return nullptr;
        const GifImageDesc& frame = file->Image;
        // Checked before the casts to unsigned, where a negative offset would become a huge one.
        if (frame.Left < 0 || frame.Top < 0) return nullptr;
        const std::uint64_t frameWidth = static_cast<std::uint64_t>(frame.Width);
        const std::uint64_t frameHeight = static_cast<std::uint64_t>(frame.Height);
        if (!imageDimensionsAcceptable(frameWidth, frameHeight)) return nullptr;
        // A file that gives no screen size shows its first frame at its own size.
        std::uint64_t width = static_cast<std::uint64_t>(file->SWidth);
        std::uint64_t height = static_cast<std::uint64_t>(file->SHeight);
        // The fallback includes the frame's offset: a frame 50 wide at Left 10 gets a canvas 60
        // wide, so none of it is cut off.
        if (width == 0 || height == 0) {
            width = static_cast<std::uint64_t>(frame.Left) + frameWidth;
            height = static_cast<std::uint64_t>(frame.Top) + frameHeight;
        }
        if (!imageDimensionsAcceptable(width, height)) return nullptr;
        // A frame's own palette takes precedence over the file's shared one. With neither, the
        // indices have no colours and decoding fails.
        const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : file->SColorMap;
        if (!colours || !colours->Colors) return nullptr;

        ImageGifSurface canvas;
        canvas.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                                    static_cast<int>(height));
        if (cairo_surface_status(canvas.surface) != CAIRO_STATUS_SUCCESS) return nullptr;
        cairo_surface_flush(canvas.surface);  // a new surface is all clear
        unsigned char* data = cairo_image_surface_get_data(canvas.surface);
        const int stride = cairo_image_surface_get_stride(canvas.surface);

        std::vector<GifPixelType> line(frameWidth);
        // Copies the decoded `line` to frame row y, clipped to the canvas. With Top 90 and a
        // screen 100 high, row 10 falls on 100 and is dropped, yet the loops below still read it,
        // so a frame cut short there also fails.
        auto storeRow = [&](std::uint64_t y) {
            const std::uint64_t canvasY = static_cast<std::uint64_t>(frame.Top) + y;
            if (canvasY >= height) return;
            auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(canvasY) * stride);
            for (std::uint64_t x = 0; x < frameWidth; ++x) {
                const std::uint64_t canvasX = static_cast<std::uint64_t>(frame.Left) + x;
                if (canvasX >= width) break;
                const int index = line[x];
                if (index == transparent || index >= colours->ColorCount) continue;  // stays clear
                const GifColorType& c = colours->Colors[index];
                out[canvasX] = 0xff000000u | (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
            }
        };
        const int lineLength = static_cast<int>(frameWidth);
        if (frame.Interlace) {
            // Interlaced rows arrive in four passes. For a frame 10 high they are 0 and 8, then 4,
            // then 2 and 6, then 1, 3, 5, 7 and 9, so each row is stored once.
            static constexpr std::uint64_t kStart[4] = {0, 4, 2, 1};
            static constexpr std::uint64_t kStep[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass) {
                for (std::uint64_t y = kStart[pass]; y < frameHeight; y += kStep[pass]) {
                    if (DGifGetLine(file, line.data(), lineLength) == GIF_ERROR) return nullptr;
                    storeRow(y);
                }
            }
        } else {
            for (std::uint64_t y = 0; y < frameHeight; ++y) {
                if (DGifGetLine(file, line.data(), lineLength) == GIF_ERROR) return nullptr;
                storeRow(y);
            }
        }
        cairo_surface_mark_dirty(canvas.surface);
        return canvas.release();
    }
}

}  // namespace

bool imageDimensionsAcceptable(std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0) return false;
    // This comes before the product, which then stays below 2^30 and cannot overflow. The limit
    // below is inclusive: 8192 × 2048 passes, 8192 × 2049 does not.
    if (width > kImageDecoderMaxSide || height > kImageDecoderMaxSide) return false;
    return width * height <= kImageMaxDecodedPixels;
}

cairo_surface_t* imageDecodeJpeg(const std::uint8_t* bytes, std::size_t length) {
    if (!bytes || length < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) return nullptr;
    jpeg_decompress_struct info;
    std::memset(&info, 0, sizeof info);
    ImageJpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = imageJpegErrorExit;
    error.manager.emit_message = imageJpegEmitMessage;
    error.manager.output_message = imageJpegOutputMessage;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = imageJpegProgress;
    info.progress = &progress;

    // Lives in this frame, outside the one that calls setjmp, so its contents are still dependable
    // after a jump.
    ImageJpegState state;
    const bool decoded = imageJpegRun(info, error, &state, bytes, length);
    // Runs on success and failure alike, and releases what libjpeg allocated for itself; the
    // surface and the CMYK row are separate.
    jpeg_destroy_decompress(&info);
    std::free(state.cmykRow);
    if (!decoded) {
        if (state.surface) cairo_surface_destroy(state.surface);
        return nullptr;
    }
    cairo_surface_mark_dirty(state.surface);
    return state.surface;
}

cairo_surface_t* imageDecodeGifFirstFrame(const std::uint8_t* bytes, std::size_t length) {
    if (!bytes || length < 6 || std::memcmp(bytes, "GIF", 3) != 0) return nullptr;
    return imageGifDecode(bytes, length);
}

}  // namespace platform::ui

/*
 * Checks the PNG encoder against cairo's own PNG writer. A drawn picture is encoded by both, each
 * result is decoded again by cairo from memory, and the two decoded images must agree in size,
 * format and pixels. The compressed bytes themselves are not compared, so the encoder may pack a
 * picture differently. Small stream callbacks carry bytes between cairo and vectors through the
 * closure pointer.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ui/PngEncoder.h"

using platform::ui::PngEncoder;

namespace {

// Cairo may hand over the file in several pieces, so each one is appended to the vector behind
// closure.
cairo_status_t pngEncoderTestCollect(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Borrows the bytes, which must outlive the reading; at is the offset of the next unread byte and
// never passes the end.
struct PngEncoderTestReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

cairo_status_t pngEncoderTestRead(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<PngEncoderTestReader*>(closure);
    // Cairo expects the full length or an error. With 10 bytes and at = 8, a request for 4 finds 2
    // left and fails, and at stays put. As at is at most the size, the unsigned subtraction can't
    // wrap.
    if (reader->bytes->size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(reader->bytes->data() + reader->at, length, data);
    reader->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// The pixels cairo reads back from PNG bytes (empty when it cannot read them).
std::vector<std::uint32_t> pngEncoderTestDecode(const std::vector<std::uint8_t>& png, int& width, int& height,
                                                cairo_format_t& format) {
    PngEncoderTestReader reader{&png};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(pngEncoderTestRead, &reader);
    std::vector<std::uint32_t> pixels;
    // On failure cairo returns a surface in an error state, not null, so the status decides, and
    // the surface is destroyed either way. Width, height and format then keep the caller's values.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        width = cairo_image_surface_get_width(surface);
        height = cairo_image_surface_get_height(surface);
        format = cairo_image_surface_get_format(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < height; ++y) {
            // The stride is in bytes and may be more than the pixels need, so rows are found by
            // stride and copied by width, leaving padding out of the comparison. Both formats
            // tested use 32 bits a pixel.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            pixels.insert(pixels.end(), row, row + width);
        }
    }
    cairo_surface_destroy(surface);
    return pixels;
}

// A picture with every kind of row: flat, repeated, gradients of colour and of alpha, a fully
// transparent band, an antialiased curve.
cairo_surface_t* pngEncoderTestPicture(cairo_format_t format, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(format, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0.1, 0.2, 0.3, 1);
    // Divided as a double: at height 5 the band is 1.25 rows, so its edge covers part of a row.
    // From there down to half the height only the curve is drawn.
    cairo_rectangle(cr, 0, 0, width, height / 4.0);
    cairo_fill(cr);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, width, height);
    cairo_pattern_add_color_stop_rgba(gradient, 0, 1, 0, 0, 0.05);
    cairo_pattern_add_color_stop_rgba(gradient, 0.5, 0, 1, 0.5, 0.7);
    cairo_pattern_add_color_stop_rgba(gradient, 1, 0.2, 0.1, 1, 1);
    cairo_set_source(cr, gradient);
    cairo_rectangle(cr, 0, height / 2.0, width, height / 2.0);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up just the local one.
    cairo_pattern_destroy(gradient);
    cairo_set_source_rgba(cr, 1, 1, 0.4, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 0, height);
    cairo_curve_to(cr, width / 3.0, 0, width / 2.0, height, width, 3);
    cairo_stroke(cr);
    cairo_destroy(cr);
    // Finishes pending drawing before the pixels are read directly; the caller destroys the
    // surface.
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace

// Whatever the rows hold, the bytes written read back to exactly what cairo's own writer's
// bytes read back to: the same size, format and pixels.
TEST(PngEncoder, ReadsBackAsCairosOwnWriterDoes) {
    // Cairo's round trip is the yardstick, not the picture itself: ARGB32 holds colours multiplied
    // by alpha and PNG does not, so faint pixels can be rounded on the way.
    for (const cairo_format_t format : {CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24}) {
        for (const auto& [width, height] : {std::pair{1, 1}, std::pair{97, 61}, std::pair{640, 5}}) {
            SCOPED_TRACE(testing::Message() << "format " << format << ", " << width << " x " << height);
            cairo_surface_t* picture = pngEncoderTestPicture(format, width, height);
            std::vector<std::uint8_t> theirs;
            ASSERT_EQ(cairo_surface_write_to_png_stream(picture, pngEncoderTestCollect, &theirs), CAIRO_STATUS_SUCCESS);
            const std::vector<std::uint8_t> ours = PngEncoder::encode(picture);
            // Both results are vectors of their own by now, so the picture is no longer needed.
            cairo_surface_destroy(picture);
            ASSERT_FALSE(ours.empty());

            int ourWidth = 0, ourHeight = 0, theirWidth = 0, theirHeight = 0;
            cairo_format_t ourFormat = CAIRO_FORMAT_INVALID, theirFormat = CAIRO_FORMAT_INVALID;
            const auto ourPixels = pngEncoderTestDecode(ours, ourWidth, ourHeight, ourFormat);
            const auto theirPixels = pngEncoderTestDecode(theirs, theirWidth, theirHeight, theirFormat);
            ASSERT_FALSE(ourPixels.empty()) << "cairo cannot read the bytes written";
            EXPECT_EQ(ourWidth, theirWidth);
            EXPECT_EQ(ourHeight, theirHeight);
            EXPECT_EQ(ourFormat, theirFormat);
            EXPECT_EQ(ourPixels, theirPixels);
        }
    }
}

// A null surface and a valid one of 0 x 0 both give an empty vector; the second is still a real
// surface and has to be destroyed.
TEST(PngEncoder, WritesNothingForNoPicture) {
    EXPECT_TRUE(PngEncoder::encode(nullptr).empty());
    cairo_surface_t* empty = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    EXPECT_TRUE(PngEncoder::encode(empty).empty());
    cairo_surface_destroy(empty);
}

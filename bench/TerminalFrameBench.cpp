// A full 1024 x 768 frame of the remote desktop from the session wire to the input view's
// picture: the Frame message cut from the received bytes, its PNG read into a picture, set on the
// input view and drawn, against decoding the same PNG with cairo and painting it once onto a
// surface of the same size, in the same run (goal: at most 2x).
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstring>
#include <memory>

#include "BenchSupport.h"
#include "platform/remotedesktop/Wire.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewRenderer.h"
#include "src/terminal/ui/Session/ICASessionInputView.h"
#include "testing/gateway/terminal/RemoteDesktopHost.h"

namespace {

namespace rd = platform::remotedesktop;

constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;

// The demo host's desktop at that size, with typing on its command line.
platform::Data terminalFramePng() {
    testgateway::RemoteDesktopHost::SessionRecord desktop;
    desktop.user = "alice";
    desktop.width = kFrameWidth;
    desktop.height = kFrameHeight;
    desktop.lines = {"dir", "type report.txt", "SLOW", "FAST"};
    desktop.typing = "echo frame";
    return testgateway::RemoteDesktopHost::renderDesktop(desktop, std::make_pair(400, 300));
}

// The Frame message as the wire carries it: x, y (0, 0: the whole desktop), the PNG.
platform::Data terminalFrameMessage(const platform::Data& png) {
    platform::Data payload;
    rd::Wire::putU16(payload, 0);
    rd::Wire::putU16(payload, 0);
    payload.insert(payload.end(), png.begin(), png.end());
    return rd::Wire::encode(rd::MessageType::Frame, payload);
}

void BM_TerminalFrameToPicture(benchmark::State& state) {
    bench_support::useBundle();
    const auto message = terminalFrameMessage(terminalFramePng());
    auto view = ICASessionInputView::create({0, 0, kFrameWidth, kFrameHeight});
    auto context = platform::ui::GraphicsContext::createBitmap({kFrameWidth, kFrameHeight}, 1);
    platform::Data received;
    for (auto _ : state) {
        received.assign(message.begin(), message.end());
        auto frame = rd::Wire::take(received);
        if (!frame || frame->type != rd::MessageType::Frame || frame->payload.size() < 4) {
            state.SkipWithError("no frame");
            return;
        }
        // What the engine hands the screen: the PNG after the frame's position.
        const platform::Data png(frame->payload.begin() + 4, frame->payload.end());
        auto image = platform::ui::Image::fromData(png);
        if (!image) {
            state.SkipWithError("the frame's picture could not be read");
            return;
        }
        view->setImage(image);
        platform::ui::ViewRenderer::render(*view, *context);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(message.size()));
}
BENCHMARK(BM_TerminalFrameToPicture)->Unit(benchmark::kMillisecond);

struct PngReader {
    const platform::Data* bytes;
    std::size_t at = 0;
};

cairo_status_t readPngBytes(void* closure, unsigned char* out, unsigned int length) {
    auto& reader = *static_cast<PngReader*>(closure);
    if (reader.bytes->size() - reader.at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader.bytes->data() + reader.at, length);
    reader.at += length;
    return CAIRO_STATUS_SUCCESS;
}

void BM_TerminalFramePngDecodeAndPaint(benchmark::State& state) {
    const auto png = terminalFramePng();
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFrameWidth, kFrameHeight);
    cairo_t* cr = cairo_create(target);
    for (auto _ : state) {
        PngReader reader{&png};
        cairo_surface_t* picture = cairo_image_surface_create_from_png_stream(readPngBytes, &reader);
        if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(picture);
            state.SkipWithError("the PNG could not be read");
            break;
        }
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_surface_flush(target);
        cairo_surface_destroy(picture);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(png.size()));
}
BENCHMARK(BM_TerminalFramePngDecodeAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace

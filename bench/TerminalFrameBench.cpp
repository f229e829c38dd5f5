// A full 1024 x 768 frame of the remote desktop from the session wire to the input view's
// picture: the Frame message cut from the received bytes, its PNG read into a picture, set on the
// input view and drawn, against decoding the same PNG with cairo and painting it once onto a
// surface of the same size, in the same run (goal: at most 2x; BM_TerminalFramePaired's counters
// "frame_ms", "png_paint_ms" and "ratio").
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstring>
#include <memory>

#include "BenchSupport.h"
#include "bench/PairedTimes.h"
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

// The product's side: the wire's bytes to the input view's picture, drawn.
class TerminalFrameToPicture {
public:
    TerminalFrameToPicture()
        : message_(terminalFrameMessage(terminalFramePng())),
          view_(ICASessionInputView::create({0, 0, kFrameWidth, kFrameHeight})),
          context_(platform::ui::GraphicsContext::createBitmap({kFrameWidth, kFrameHeight}, 1)) {}

    std::size_t bytes() const { return message_.size(); }

    // False, with the reason, when the frame or its picture could not be read.
    bool step(const char*& error) {
        received_.assign(message_.begin(), message_.end());
        auto frame = rd::Wire::take(received_);
        if (!frame || frame->type != rd::MessageType::Frame || frame->payload.size() < 4) {
            error = "no frame";
            return false;
        }
        // What the engine hands the screen: the PNG after the frame's position.
        const platform::Data png(frame->payload.begin() + 4, frame->payload.end());
        auto image = platform::ui::Image::fromData(png);
        if (!image) {
            error = "the frame's picture could not be read";
            return false;
        }
        view_->setImage(image);
        platform::ui::ViewRenderer::render(*view_, *context_);
        return true;
    }

private:
    platform::Data message_;
    std::shared_ptr<ICASessionInputView> view_;
    std::shared_ptr<platform::ui::GraphicsContext> context_;
    platform::Data received_;
};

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

// The bare side: cairo decodes the same PNG and paints it once onto a surface of the frame's size.
class TerminalFramePngDecodeAndPaint {
public:
    TerminalFramePngDecodeAndPaint()
        : png_(terminalFramePng()),
          target_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFrameWidth, kFrameHeight)),
          cr_(cairo_create(target_)) {}
    ~TerminalFramePngDecodeAndPaint() {
        cairo_destroy(cr_);
        cairo_surface_destroy(target_);
    }
    TerminalFramePngDecodeAndPaint(const TerminalFramePngDecodeAndPaint&) = delete;
    TerminalFramePngDecodeAndPaint& operator=(const TerminalFramePngDecodeAndPaint&) = delete;

    std::size_t bytes() const { return png_.size(); }

    bool step(const char*& error) {
        PngReader reader{&png_};
        cairo_surface_t* picture = cairo_image_surface_create_from_png_stream(readPngBytes, &reader);
        if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(picture);
            error = "the PNG could not be read";
            return false;
        }
        cairo_set_source_surface(cr_, picture, 0, 0);
        cairo_paint(cr_);
        cairo_surface_flush(target_);
        cairo_surface_destroy(picture);
        return true;
    }

private:
    platform::Data png_;
    cairo_surface_t* target_;
    cairo_t* cr_;
};

template <class Side>
void terminalFrameAlone(benchmark::State& state) {
    bench_support::useBundle();
    Side side;
    const char* error = nullptr;
    for (auto _ : state) {
        if (!side.step(error)) {
            state.SkipWithError(error);
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(side.bytes()));
}

void BM_TerminalFrameToPicture(benchmark::State& state) { terminalFrameAlone<TerminalFrameToPicture>(state); }
BENCHMARK(BM_TerminalFrameToPicture)->Unit(benchmark::kMillisecond);

void BM_TerminalFramePngDecodeAndPaint(benchmark::State& state) { terminalFrameAlone<TerminalFramePngDecodeAndPaint>(state); }
BENCHMARK(BM_TerminalFramePngDecodeAndPaint)->Unit(benchmark::kMillisecond);

// Both sides in every iteration (the goal's figure): the two benchmarks above run seconds apart,
// and this machine's slow moments fell on one of them only.
void BM_TerminalFramePaired(benchmark::State& state) {
    bench_support::useBundle();
    TerminalFrameToPicture ours;
    TerminalFramePngDecodeAndPaint bare;
    bench_support::PairedTimes times("frame_ms", "png_paint_ms", "ratio");
    const char* error = nullptr;
    bool ok = true;
    for (auto _ : state) {
        times.time(state, [&] { ok = ours.step(error) && ok; }, [&] { ok = bare.step(error) && ok; });
        if (!ok) {
            state.SkipWithError(error);
            return;
        }
    }
    times.report(state);
}
BENCHMARK(BM_TerminalFramePaired)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

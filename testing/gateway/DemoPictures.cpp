#include "testing/gateway/DemoPictures.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace testgateway {

namespace {

std::uint32_t mix(std::uint32_t from, std::uint32_t to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double a = (from >> shift) & 0xff, b = (to >> shift) & 0xff;
        out |= static_cast<std::uint32_t>(std::lround(a + (b - a) * t)) << shift;
    }
    return out;
}

// The share of a pixel's 4 x 4 samples that `inside` takes: smooth edges for round shapes.
template <typename Inside>
double coverage(int x, int y, Inside inside) {
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
    return hits / 16.0;
}

}  // namespace

std::string DemoPictures::png(int width, int height, const std::function<std::uint32_t(int x, int y)>& colour) {
    const auto be32 = [](std::string& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
    };
    const auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        be32(out, static_cast<std::uint32_t>(data.size()));
        const std::string body = std::string(type, 4) + data;
        out += body;
        be32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    std::string rows;
    rows.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        rows.push_back('\0');
        for (int x = 0; x < width; ++x) {
            const auto c = colour(x, y);
            rows.push_back(static_cast<char>((c >> 16) & 0xff));
            rows.push_back(static_cast<char>((c >> 8) & 0xff));
            rows.push_back(static_cast<char>(c & 0xff));
        }
    }
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()));
    packed.resize(size);
    std::string header;
    be32(header, static_cast<std::uint32_t>(width));
    be32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter set, no interlace
    std::string out = "\x89PNG\r\n\x1a\n";
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

const std::string& DemoPictures::portrait() {
    static const std::string picture = png(120, 120, [](int x, int y) -> std::uint32_t {
        constexpr std::uint32_t ground = 0x3c4048, figure = 0x9aa0a8;
        const auto head = [](double px, double py) { return std::hypot(px - 60, py - 46) <= 22; };
        const auto shoulders = [](double px, double py) {
            const double dx = (px - 60) / 42, dy = (py - 118) / 44;
            return py <= 120 && dx * dx + dy * dy <= 1;
        };
        const double share = coverage(x, y, [&](double px, double py) { return head(px, py) || shoulders(px, py); });
        return mix(ground, figure, share);
    });
    return picture;
}

std::string DemoPictures::storyPicture(int variant) {
    // A sky over two ranges of hills; the second picture is an evening one.
    const bool evening = variant % 2 == 1;
    const std::uint32_t skyTop = evening ? 0x2b2d5c : 0x3d7cc9, skyLow = evening ? 0xe98a4f : 0xa9d2f0;
    const std::uint32_t far = evening ? 0x5a3f58 : 0x5f8f6a, near = evening ? 0x2f2538 : 0x3b6b46;
    const double sunX = evening ? 230 : 80, sunY = evening ? 118 : 46;
    return png(320, 180, [=](int x, int y) -> std::uint32_t {
        std::uint32_t c = mix(skyTop, skyLow, y / 180.0);
        const double sun = coverage(x, y, [&](double px, double py) { return std::hypot(px - sunX, py - sunY) <= 18; });
        c = mix(c, evening ? 0xffc36b : 0xfff4c2, sun);
        const double farRidge = 112 + 18 * std::sin(x / 41.0 + variant) + 7 * std::sin(x / 13.0);
        const double nearRidge = 140 + 14 * std::sin(x / 29.0 + 2 + variant) + 5 * std::sin(x / 9.0);
        c = mix(c, far, coverage(x, y, [&](double, double py) { return py >= farRidge; }));
        c = mix(c, near, coverage(x, y, [&](double, double py) { return py >= nearRidge; }));
        return c;
    });
}

}  // namespace testgateway

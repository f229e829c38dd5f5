// How much memory an inflate holds at most: a stream that would pass the cap is refused before its
// buffer grows towards the cap, and an accepted one is not copied into a buffer twice its size.
#include <gtest/gtest.h>

#include <zlib.h>

#include <atomic>
#include <cstddef>
#include <vector>

#include "src/foundation/kxcpplib/DataZlib.h"
#include "src/foundation/kxcpplib/KXException.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
std::atomic<bool> zlibPeakWatching{false};
std::atomic<std::size_t> zlibPeakBytes{0};

void zlibPeakOnMalloc(const volatile void*, std::size_t) {
    if (!zlibPeakWatching.load(std::memory_order_relaxed)) return;
    const std::size_t now = __sanitizer_get_current_allocated_bytes();
    std::size_t seen = zlibPeakBytes.load(std::memory_order_relaxed);
    while (now > seen && !zlibPeakBytes.compare_exchange_weak(seen, now)) {
    }
}
void zlibPeakOnFree(const volatile void*) {}

// Bytes held at most above what was held when `work` began.
template <typename Work>
std::size_t zlibPeakOf(Work work) {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(zlibPeakOnMalloc, zlibPeakOnFree) != 0;
    EXPECT_TRUE(installed);
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    zlibPeakBytes = before;
    zlibPeakWatching = true;
    work();
    zlibPeakWatching = false;
    return zlibPeakBytes.load() - before;
}
#endif

std::vector<std::uint8_t> zlibPeakCompress(const std::vector<std::uint8_t>& plain) {
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    std::vector<std::uint8_t> out(size);
    EXPECT_EQ(compress2(out.data(), &size, plain.data(), static_cast<uLong>(plain.size()), 1), Z_OK);
    out.resize(size);
    return out;
}

TEST(DataZlibPeak, RefusesAnOversizeStreamBeforeGrowingAndSizesAnAcceptedOneOnce) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "needs the address sanitizer's allocation hooks";
#else
    constexpr std::size_t kCap = 6u << 20;
    const std::vector<std::uint8_t> zeros(24u << 20);
    const auto bomb = zlibPeakCompress(zeros);
    const std::size_t refusing = zlibPeakOf([&] {
        EXPECT_THROW(DataZlib::inflate(bomb.data(), bomb.size(), kCap), KXException);
    });
    EXPECT_LT(refusing, kCap / 2) << "a refused stream held " << refusing << " bytes";

    const std::vector<std::uint8_t> plain(kCap, 'a');
    const auto stream = zlibPeakCompress(plain);
    std::size_t inflatedSize = 0;
    const std::size_t accepting = zlibPeakOf([&] { inflatedSize = DataZlib::inflate(stream.data(), stream.size(), kCap).size(); });
    EXPECT_EQ(inflatedSize, kCap);
    EXPECT_LT(accepting, kCap + kCap / 2) << "an accepted stream held " << accepting << " bytes";
#endif
}

TEST(DataZlibPeak, StreamsCorruptOrCutAfterTheSizingPointFailAsBefore) {
    const std::vector<std::uint8_t> plain(3u << 20, 'b');
    auto stream = zlibPeakCompress(plain);
    const std::size_t cap = 4u << 20;  // sized first above 1 MiB
    EXPECT_EQ(DataZlib::inflate(stream.data(), stream.size(), cap), plain);
    EXPECT_THROW(DataZlib::inflate(stream.data(), stream.size(), plain.size() - 1), KXException);

    auto cut = stream;
    cut.resize(cut.size() - 8);
    EXPECT_THROW(DataZlib::inflate(cut.data(), cut.size(), cap), KXException);
    auto corrupt = stream;
    corrupt[corrupt.size() - 2] ^= 0xFF;  // the checksum
    EXPECT_THROW(DataZlib::inflate(corrupt.data(), corrupt.size(), cap), KXException);
}

}  // namespace

#include <gtest/gtest.h>

#include <zlib.h>

#include "src/foundation/kxcpplib/DataZlib.h"
#include "src/foundation/kxcpplib/KXException.h"

namespace {

std::vector<std::uint8_t> dataZlibTestCompress(const std::vector<std::uint8_t>& plain) {
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    std::vector<std::uint8_t> out(size);
    EXPECT_EQ(compress2(out.data(), &size, plain.data(), static_cast<uLong>(plain.size()), 6), Z_OK);
    out.resize(size);
    return out;
}

// Text that compresses well but is not one repeated byte, so order mistakes show.
std::vector<std::uint8_t> dataZlibTestPlain(std::size_t size) {
    std::vector<std::uint8_t> plain(size);
    for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<std::uint8_t>("0123456789|abcdef"[i % 17] + (i / 4096) % 7);
    return plain;
}

std::string dataZlibTestFailure(const std::vector<std::uint8_t>& stream, std::size_t cap) {
    try {
        DataZlib::inflate(stream.data(), stream.size(), cap);
        return "no exception";
    } catch (const KXException& e) {
        return e.reason();
    }
}

}  // namespace

TEST(DataZlib, InflatesStreamsOfEverySizeInOrder) {
    // Across the 32 KB output and input slices: empty, small, one slice, just over, many slices.
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(32768), std::size_t(32769),
                             std::size_t(300000)}) {
        const auto plain = dataZlibTestPlain(size);
        EXPECT_EQ(DataZlib::inflate(dataZlibTestCompress(plain)), plain) << size;
    }
}

TEST(DataZlib, InflatesACompressedInputLargerThanOneSlice) {
    // Incompressible input makes a stream longer than 32 KB, so it is fed in several slices.
    std::vector<std::uint8_t> plain(100000);
    std::uint32_t state = 12345;
    for (auto& b : plain) {
        state = state * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    const auto stream = dataZlibTestCompress(plain);
    ASSERT_GT(stream.size(), 32768u * 2);
    EXPECT_EQ(DataZlib::inflate(stream), plain);
}

TEST(DataZlib, BadStreamsFail) {
    const auto stream = dataZlibTestCompress(dataZlibTestPlain(100000));
    const std::size_t noCap = SIZE_MAX;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> corrupt = stream;
    corrupt[corrupt.size() / 2] ^= 0x55;
    std::vector<std::uint8_t> badChecksum = stream;
    badChecksum.back() ^= 0x01;
    const Case cases[] = {
        {"cut in half", {stream.begin(), stream.begin() + static_cast<long>(stream.size() / 2)}},
        {"cut before the checksum", {stream.begin(), stream.end() - 2}},
        {"header only", {stream.begin(), stream.begin() + 2}},
        {"empty", {}},
        {"not zlib", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"raw deflate without header", {0x4b, 0x4c, 0x4a, 0x06, 0x00}},
        {"corrupt", corrupt},
        {"bad checksum", badChecksum},
    };
    for (const auto& c : cases) EXPECT_EQ(dataZlibTestFailure(c.bytes, noCap), "Inflate returned error") << c.what;
}

TEST(DataZlib, TrailingBytesAfterTheStreamAreIgnored) {
    const auto plain = dataZlibTestPlain(1000);
    auto stream = dataZlibTestCompress(plain);
    stream.insert(stream.end(), {'x', 'y', 'z'});
    EXPECT_EQ(DataZlib::inflate(stream), plain);
}

TEST(DataZlib, OutputBeyondTheCapFails) {
    const auto plain = dataZlibTestPlain(200000);
    const auto stream = dataZlibTestCompress(plain);
    EXPECT_EQ(DataZlib::inflate(stream.data(), stream.size(), plain.size()), plain);  // exactly at the cap
    EXPECT_EQ(dataZlibTestFailure(stream, plain.size() - 1), "Inflated data exceeds the limit of 199999 bytes");
    EXPECT_EQ(dataZlibTestFailure(stream, 0), "Inflated data exceeds the limit of 0 bytes");

    EXPECT_EQ(DataZlib::maxInflatedBytes(), DataZlib::kDefaultMaxInflatedBytes);
    DataZlib::setMaxInflatedBytes(100000);
    EXPECT_THROW(DataZlib::inflate(stream), KXException);
    DataZlib::setMaxInflatedBytes(DataZlib::kDefaultMaxInflatedBytes);
    EXPECT_EQ(DataZlib::inflate(stream).size(), plain.size());
}

TEST(DataZlib, ABombStopsAtTheCapWithoutExpandingFurther) {
    // 32 MiB of zeros, deflated a slice at a time, make a stream of about 150 KB.
    z_stream z{};
    ASSERT_EQ(deflateInit(&z, Z_BEST_SPEED), Z_OK);
    std::vector<std::uint8_t> zeros(1u << 20);
    std::vector<std::uint8_t> bomb;
    std::uint8_t out[65536];
    for (int slice = 0; slice < 32; ++slice) {
        z.next_in = zeros.data();
        z.avail_in = static_cast<uInt>(zeros.size());
        const int flush = slice == 31 ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = out;
            z.avail_out = sizeof out;
            deflate(&z, flush);
            bomb.insert(bomb.end(), out, out + (sizeof out - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    ASSERT_LT(bomb.size(), 200000u);
    EXPECT_EQ(dataZlibTestFailure(bomb, 1u << 20), "Inflated data exceeds the limit of 1048576 bytes");
}

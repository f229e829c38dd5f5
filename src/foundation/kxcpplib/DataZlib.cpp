#include "src/foundation/kxcpplib/DataZlib.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "src/foundation/kxcpplib/KXException.h"

namespace {

constexpr std::size_t kDataZlibSliceBytes = 32768;

constexpr std::size_t kDataZlibSizeFirstBytes = 8u << 20;

std::atomic<std::size_t> dataZlibMaxInflatedBytes{DataZlib::kDefaultMaxInflatedBytes};

// Ends the inflater on every way out.
struct DataZlibStream {
    z_stream stream{};
    bool open = false;
    ~DataZlibStream() {
        if (open) inflateEnd(&stream);
    }
};

[[noreturn]] void dataZlibOverCap(std::size_t maxBytes) {
    throw KXException("Inflated data exceeds the limit of " + std::to_string(maxBytes) + " bytes");
}

// The bytes `live` has still to produce, from where it stands to the end of the stream, counted
// on a copy of it without keeping them; `inputEnd` ends its input. Throws as inflate does when the
// rest exceeds `allowance` or the stream is corrupt or cut short.
std::size_t dataZlibCountRest(const z_stream& live, const std::uint8_t* inputEnd, std::size_t allowance,
                              std::size_t maxBytes) {
    DataZlibStream copy;
    if (inflateCopy(&copy.stream, const_cast<z_stream*>(&live)) != Z_OK)
        throw KXException("Unable to initialize inflate stream");
    copy.open = true;
    const std::uint8_t* next = live.next_in;
    std::uint8_t scratch[kDataZlibSliceBytes];
    std::size_t counted = 0;
    int status = Z_OK;
    do {
        const std::size_t slice = std::min(kDataZlibSliceBytes, static_cast<std::size_t>(inputEnd - next));
        copy.stream.next_in = const_cast<Bytef*>(next);
        copy.stream.avail_in = static_cast<uInt>(slice);
        next += slice;
        do {
            copy.stream.next_out = scratch;
            copy.stream.avail_out = static_cast<uInt>(sizeof scratch);
            status = ::inflate(&copy.stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                throw KXException("Inflate returned error");
            counted += sizeof scratch - copy.stream.avail_out;
            if (counted > allowance) dataZlibOverCap(maxBytes);
        } while (copy.stream.avail_out == 0 && status != Z_STREAM_END);
        if (status != Z_STREAM_END && next >= inputEnd && copy.stream.avail_in == 0)
            throw KXException("Inflate returned error");  // cut short before the end
    } while (status != Z_STREAM_END);
    return counted;
}

}  // namespace

std::size_t DataZlib::maxInflatedBytes() { return dataZlibMaxInflatedBytes.load(std::memory_order_relaxed); }

void DataZlib::setMaxInflatedBytes(std::size_t bytes) {
    dataZlibMaxInflatedBytes.store(bytes, std::memory_order_relaxed);
}

std::vector<std::uint8_t> DataZlib::inflate(const std::vector<std::uint8_t>& bytes) {
    return inflate(bytes.data(), bytes.size(), maxInflatedBytes());
}

std::vector<std::uint8_t> DataZlib::inflate(const std::uint8_t* bytes, std::size_t length) {
    return inflate(bytes, length, maxInflatedBytes());
}

std::vector<std::uint8_t> DataZlib::inflate(const std::uint8_t* bytes, std::size_t length, std::size_t maxBytes) {
    DataZlibStream z;
    if (inflateInit(&z.stream) != Z_OK) throw KXException("Unable to initialize inflate stream");
    z.open = true;

    // Below this size the result grows as usual; beyond it the rest of the stream is counted
    // first, so that an oversize stream is refused before the buffer grows towards the cap (and,
    // while it is copied, near twice the cap), and an accepted one is allocated once.
    const std::size_t sizeFirstAbove = std::min(kDataZlibSizeFirstBytes, maxBytes / 4);
    std::vector<std::uint8_t> result;
    // Replies compress about four to one; reserving that much saves most regrowth copies.
    result.reserve(std::min(length > sizeFirstAbove / 4 ? sizeFirstAbove : length * 4, maxBytes));
    bool sized = false;
    std::uint8_t out[kDataZlibSliceBytes];

    std::size_t offset = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (offset >= length) throw KXException("Inflate returned error");  // cut short before the end
        const std::size_t slice = std::min(kDataZlibSliceBytes, length - offset);
        z.stream.next_in = const_cast<Bytef*>(bytes + offset);
        z.stream.avail_in = static_cast<uInt>(slice);
        offset += slice;
        do {
            z.stream.next_out = out;
            z.stream.avail_out = static_cast<uInt>(sizeof out);
            status = ::inflate(&z.stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                throw KXException("Inflate returned error");
            }
            const std::size_t produced = sizeof out - z.stream.avail_out;
            if (produced > maxBytes - result.size()) dataZlibOverCap(maxBytes);
            const std::size_t needed = result.size() + produced;
            if (needed > result.capacity()) {
                if (!sized && needed > sizeFirstAbove) {
                    const std::size_t rest =
                        status == Z_STREAM_END ? 0 : dataZlibCountRest(z.stream, bytes + length, maxBytes - needed, maxBytes);
                    result.reserve(needed + rest);
                    sized = true;
                } else {
                    result.reserve(std::min(maxBytes, std::max(needed, result.capacity() * 2)));
                }
            }
            result.insert(result.end(), out, out + produced);
        } while (z.stream.avail_out == 0 && status != Z_STREAM_END);
    }
    return result;
}

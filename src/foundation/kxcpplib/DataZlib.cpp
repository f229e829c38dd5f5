#include "src/foundation/kxcpplib/DataZlib.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "src/foundation/kxcpplib/KXException.h"

namespace {

constexpr std::size_t kDataZlibSliceBytes = 32768;

std::atomic<std::size_t> dataZlibMaxInflatedBytes{DataZlib::kDefaultMaxInflatedBytes};

// Ends the inflater on every way out.
struct DataZlibStream {
    z_stream stream{};
    bool open = false;
    ~DataZlibStream() {
        if (open) inflateEnd(&stream);
    }
};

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

    std::vector<std::uint8_t> result;
    // Replies compress about four to one; reserving that much saves most regrowth copies.
    result.reserve(length > maxBytes / 4 ? maxBytes : length * 4);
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
            if (produced > maxBytes - result.size()) {
                throw KXException("Inflated data exceeds the limit of " + std::to_string(maxBytes) + " bytes");
            }
            result.insert(result.end(), out, out + produced);
        } while (z.stream.avail_out == 0 && status != Z_STREAM_END);
    }
    return result;
}

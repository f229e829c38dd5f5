// Fuzz target for the cutting of the gateway's byte stream into frames. Byte 0 sets the size of
// the reads (1 to 64 bytes); the rest is the raw stream: headers with any payload length, frames
// back to back, cut anywhere. Reads are appended to the connection's read buffer and whole frames
// cut from its front as the connection does, refusing payload lengths beyond a cap. Every frame
// cut must decode and hold exactly the bytes its header announced; decode must refuse any length
// that does not match.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "src/transport/TarvoTransport/TarvoReadBuffer.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static constexpr std::uint32_t kMaxPayload = 1u << 16;
    const std::size_t sliceSize = 1 + data[0] % 64;
    const std::uint8_t* stream = data + 1;
    const std::size_t streamSize = size - 1;

    // The raw bytes as one frame: accepted only when the header's length matches exactly.
    if (streamSize >= TarvoTransaction::kHeaderSize) {
        const std::uint32_t announced = TarvoTransaction::payloadLengthOfHeader(stream);
        const bool whole = streamSize - TarvoTransaction::kHeaderSize == announced;
        if (static_cast<bool>(TarvoTransaction::decode(stream, streamSize)) != whole) std::abort();
    } else if (TarvoTransaction::decode(stream, streamSize)) {
        std::abort();
    }

    TarvoReadBuffer buffer;
    std::size_t fed = 0, consumed = 0;
    bool cut = false;  // an oversize header ends the connection
    while (fed < streamSize && !cut) {
        const std::size_t slice = std::min(sliceSize, streamSize - fed);
        buffer.append(stream + fed, slice);
        fed += slice;
        while (buffer.size() >= TarvoTransaction::kHeaderSize) {
            const std::uint32_t length = TarvoTransaction::payloadLengthOfHeader(buffer.data());
            if (length > kMaxPayload) {
                cut = true;
                break;
            }
            const std::size_t frameSize = TarvoTransaction::kHeaderSize + length;
            if (buffer.size() < frameSize) break;
            auto transaction = TarvoTransaction::decode(buffer.data(), frameSize);
            if (!transaction || transaction->data.size() != length) std::abort();
            for (std::size_t i = 0; i < length; ++i) {
                if (transaction->data[i] != stream[consumed + TarvoTransaction::kHeaderSize + i]) std::abort();
            }
            buffer.consume(frameSize);
            consumed += frameSize;
        }
        if (buffer.size() != fed - consumed) std::abort();
    }
    return 0;
}

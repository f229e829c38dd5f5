#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

// Reads the replies of system transactions: tokens that run to the next '|' (or the end), and
// length-prefixed tokens (a decimal byte count token, that many bytes, one skipped separator).
// A token that is not valid UTF-8 reads as the empty string. One thread at a time.
class TarvoTransportPipeDecoder {
public:
    static std::shared_ptr<TarvoTransportPipeDecoder> decoderWithData(platform::Data data);
    explicit TarvoTransportPipeDecoder(platform::Data data);

    // Whether unread bytes remain.
    bool more() const { return position_ < data_.size(); }
    // Up to the next '|' or the end, which is skipped; "" when nothing remains.
    std::string nextToken();
    // The leading decimal digits (optional sign) of the next token; 0 without any.
    std::int64_t nextTokenAsInteger();
    // A length token, then that many bytes (cut at the end), then one skipped byte. A negative
    // length gives "" and reads nothing further.
    std::string nextTokenWithLength();

private:
    platform::Data data_;
    std::size_t position_ = 0;
};

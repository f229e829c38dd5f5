#pragma once

#include <cstdint>
#include <memory>

#include "platform/foundation/Value.h"

namespace KestrolanLP::ResumableUpload::Util {

// A view of a byte buffer that is never copied: it shares ownership of the buffer. Offsets are
// 64-bit and count from the start of the whole buffer.
class ByteArraySlice {
public:
    ByteArraySlice() = default;  // empty: a request without a body
    explicit ByteArraySlice(std::shared_ptr<const platform::Data> buffer);
    ByteArraySlice(std::shared_ptr<const platform::Data> buffer, std::int64_t offset, std::int64_t length);
    virtual ~ByteArraySlice() = default;

    std::shared_ptr<ByteArraySlice> slice(std::int64_t offset, std::int64_t length) const;

    const std::uint8_t* data() const { return buffer_ ? buffer_->data() : nullptr; }
    std::int64_t dataLength() const { return buffer_ ? static_cast<std::int64_t>(buffer_->size()) : 0; }
    std::int64_t offset() const { return offset_; }
    std::int64_t length() const { return length_; }
    const std::shared_ptr<const platform::Data>& buffer() const { return buffer_; }

private:
    std::shared_ptr<const platform::Data> buffer_;
    std::int64_t offset_ = 0;
    std::int64_t length_ = 0;
};

}  // namespace KestrolanLP::ResumableUpload::Util

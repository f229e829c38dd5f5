/*
 * Clamps every slice to its buffer, so bad offsets or lengths shrink the view instead of failing.
 */
#include "src/upload/ResumableUpload/ByteArraySlice.h"

#include <algorithm>

namespace KestrolanLP::ResumableUpload::Util {

ByteArraySlice::ByteArraySlice(std::shared_ptr<const platform::Data> buffer)
    : buffer_(std::move(buffer)), offset_(0), length_(dataLength()) {}

ByteArraySlice::ByteArraySlice(std::shared_ptr<const platform::Data> buffer, std::int64_t offset, std::int64_t length)
    : buffer_(std::move(buffer)) {
    // A slice never reaches outside its buffer.
    const std::int64_t size = dataLength();
    // With a 10-byte buffer, offset 8 and length 5 give 8 and 2; offset 12 gives 10 and 0.
    offset_ = std::clamp<std::int64_t>(offset, 0, size);
    length_ = std::clamp<std::int64_t>(length, 0, size - offset_);
}

std::shared_ptr<ByteArraySlice> ByteArraySlice::slice(std::int64_t offset, std::int64_t length) const {
    // The offset is not relative to this slice.
    return std::make_shared<ByteArraySlice>(buffer_, offset, length);
}

}  // namespace KestrolanLP::ResumableUpload::Util

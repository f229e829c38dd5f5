#include "src/transport/TarvoTransport/TarvoReadBuffer.h"

#include <algorithm>
#include <cstring>

void TarvoReadBuffer::append(const std::uint8_t* bytes, std::size_t length) {
    if (length == 0) return;
    // Reuse the consumed prefix instead of growing when the unread tail is no larger than it:
    // the move then costs no more than the bytes consumed since the last one.
    if (offset_ > 0 && offset_ >= size() && storage_.size() + length > storage_.capacity()) compact();
    storage_.insert(storage_.end(), bytes, bytes + length);
}

void TarvoReadBuffer::consume(std::size_t length) {
    offset_ += std::min(length, size());
    if (offset_ == storage_.size()) {
        if (storage_.capacity() > kRetainedCapacity) {
            std::vector<std::uint8_t>().swap(storage_);
        } else {
            storage_.clear();
        }
        offset_ = 0;
    }
}

void TarvoReadBuffer::clear() {
    std::vector<std::uint8_t>().swap(storage_);
    offset_ = 0;
}

void TarvoReadBuffer::compact() {
    const std::size_t unread = size();
    if (unread > 0) std::memmove(storage_.data(), storage_.data() + offset_, unread);
    storage_.resize(unread);
    offset_ = 0;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes read from the connection and not yet cut into frames. Frames are taken from the
// front and reads appended at the back; consuming only moves an offset, and the unread tail is
// moved to the front only when the consumed prefix is at least as large as it, so every byte is
// moved at most a constant number of times (amortised O(1) per byte, never quadratic). The
// storage is given back once it is empty after having grown past `kRetainedCapacity`, so one
// large frame does not pin its memory for the life of the connection. Not thread-safe.
class TarvoReadBuffer {
public:
    static constexpr std::size_t kRetainedCapacity = 1u << 20;

    void append(const std::uint8_t* bytes, std::size_t length);
    // The unread bytes: `size()` of them from `data()` (valid until the next append, consume or clear).
    std::size_t size() const { return storage_.size() - offset_; }
    bool empty() const { return size() == 0; }
    const std::uint8_t* data() const { return storage_.data() + offset_; }
    // Drops `length` unread bytes from the front (at most `size()`).
    void consume(std::size_t length);
    void clear();

private:
    void compact();

    std::vector<std::uint8_t> storage_;
    std::size_t offset_ = 0;  // bytes at the front of storage_ already consumed
};

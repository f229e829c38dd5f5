/*
 * Appends each value to one byte buffer behind a leading text such as "0|", so the order of calls
 * is the wire order, and take() moves the finished buffer out at the end.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testgateway {

// The binary layouts of the views: big-endian integers and doubles, texts with a 2-byte length.
class ViewServicesWriter {
public:
    explicit ViewServicesWriter(const std::string& leading) : bytes_(leading.begin(), leading.end()) {}

    void reserve(std::size_t size) { bytes_.reserve(size); }
    void byte(std::uint8_t value) { bytes_.push_back(value); }
    void boolean(bool value) { byte(value ? 1 : 0); }
    void int32(std::int32_t value) {
        // Shifting the unsigned bits is well defined for negative values too: -1 becomes FF FF FF
        // FF.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 24; shift >= 0; shift -= 8) byte(static_cast<std::uint8_t>(bits >> shift));
    }
    void real(double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int shift = 56; shift >= 0; shift -= 8) byte(static_cast<std::uint8_t>(bits >> shift));
    }
    void utf(const std::string& text) {
        // Longer texts are cut to 32767 bytes, so the prefix always matches the bytes written.
        // "ABC US Equity" gets the prefix 00 0D.
        const std::size_t size = text.size() > 32767 ? 32767 : text.size();
        byte(static_cast<std::uint8_t>(size >> 8));
        byte(static_cast<std::uint8_t>(size & 0xFF));
        bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size));
    }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace testgateway

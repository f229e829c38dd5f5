/*
 * Reads values from a borrowed buffer by moving one offset, position_, from 0 up to size_. Numbers
 * wider than a byte go through readBigEndian and texts through readUTFView, whose length prefix is
 * itself such a number. Calls must follow the order in which the fields were written, since no
 * read checks what kind of field comes next.
 */
#include "src/foundation/kxcpplib/Unmarshaller.h"

#include <bit>
#include <cstring>

#include "src/foundation/kxcpplib/EOFException.h"
#include "src/foundation/kxcpplib/IOException.h"

// A null pointer or a size below 1 becomes an empty buffer, so reading a value throws instead of
// touching the pointer.
Unmarshaller::Unmarshaller(const unsigned char* data, int size)
    : data_(data), size_(data != nullptr && size > 0 ? size : 0) {}

unsigned char Unmarshaller::readByte() {
    if (position_ >= size_) throw EOFException("End of data reached in Unmashaller::readByte");
    return data_[position_++];
}

signed char Unmarshaller::readChar() { return static_cast<signed char>(readByte()); }

bool Unmarshaller::readBool() { return readByte() == 1; }

void Unmarshaller::readBytes(unsigned char* out, int count) {
    if (count <= 0) return;
    // position_ never exceeds size_, so this is never negative; comparing with it also avoids the
    // overflow that position_ + count could cause.
    const int available = size_ - position_;
    if (count > available) {
        // What was there is consumed, as a stream reader would have done before hitting the end.
        if (available > 0) std::memcpy(out, data_ + position_, static_cast<std::size_t>(available));
        position_ = size_;
        throw EOFException("End of data reached in Unmashaller::readBytes");
    }
    std::memcpy(out, data_ + position_, static_cast<std::size_t>(count));
    position_ += count;
}

template <typename T>
T Unmarshaller::readBigEndian() {
    static_assert(sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);
    if (size_ - position_ < static_cast<int>(sizeof(T))) {
        unsigned char bytes[sizeof(T)];
        readBytes(bytes, sizeof(T));  // consumes what is left and throws
    }
    // One load and a byte swap: a table reply reads hundreds of thousands of these.
    T value;
    // memcpy because the value may start at an unaligned address. On a little-endian host 00 00 01
    // 02 loads as 0x02010000, and the swap makes it 0x0102, or 258.
    std::memcpy(&value, data_ + position_, sizeof(T));
    position_ += static_cast<int>(sizeof(T));
    if constexpr (std::endian::native == std::endian::little) {
        if constexpr (sizeof(T) == 2) value = static_cast<T>(__builtin_bswap16(value));
        if constexpr (sizeof(T) == 4) value = static_cast<T>(__builtin_bswap32(value));
        if constexpr (sizeof(T) == 8) value = static_cast<T>(__builtin_bswap64(value));
    }
    return value;
}

// Read as unsigned and then converted, so FF FF FF FE comes out as -2.
int Unmarshaller::readInt() { return static_cast<int>(readBigEndian<std::uint32_t>()); }

long long Unmarshaller::readLongLong() { return static_cast<long long>(readBigEndian<std::uint64_t>()); }

double Unmarshaller::readDouble() { return std::bit_cast<double>(readBigEndian<std::uint64_t>()); }

std::string Unmarshaller::readUTF() {
    std::string text;
    readUTF(text);
    return text;
}

void Unmarshaller::readUTF(std::string& text) {
    // The view is taken before text is touched, so a throw leaves the old content in place.
    const std::string_view view = readUTFView();
    text.assign(view.data(), view.size());
}

std::string_view Unmarshaller::readUTFView() {
    const std::uint16_t lengthBits = readBigEndian<std::uint16_t>();
    // Bit 15 is the sign of the 16-bit length, which leaves 32767 bytes as the longest text.
    if (lengthBits & 0x8000) throw IOException("Negative string length in Unmarshaller::readUTF");
    const int length = lengthBits;
    // Check the length against what is left before allocating for it.
    if (length > size_ - position_) {
        position_ = size_;
        throw EOFException("End of data reached in Unmashaller::readBytes");
    }
    const std::string_view view(reinterpret_cast<const char*>(data_ + position_), static_cast<std::size_t>(length));
    position_ += length;
    return view;
}

int Unmarshaller::skipBytes(int count) {
    if (count <= 0) return 0;
    const int skipped = count < size_ - position_ ? count : size_ - position_;
    position_ += skipped;
    return skipped;
}

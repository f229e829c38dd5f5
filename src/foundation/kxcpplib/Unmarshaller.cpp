#include "src/foundation/kxcpplib/Unmarshaller.h"

#include <bit>
#include <cstring>

#include "src/foundation/kxcpplib/EOFException.h"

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
    unsigned char bytes[sizeof(T)];
    readBytes(bytes, sizeof(T));
    T value = 0;
    for (unsigned char b : bytes) value = static_cast<T>((value << 8) | b);
    return value;
}

int Unmarshaller::readInt() { return static_cast<int>(readBigEndian<std::uint32_t>()); }

long long Unmarshaller::readLongLong() { return static_cast<long long>(readBigEndian<std::uint64_t>()); }

double Unmarshaller::readDouble() { return std::bit_cast<double>(readBigEndian<std::uint64_t>()); }

std::string Unmarshaller::readUTF() {
    std::string text;
    readUTF(text);
    return text;
}

void Unmarshaller::readUTF(std::string& text) {
    unsigned char lengthBytes[2];
    readBytes(lengthBytes, 2);
    if (lengthBytes[0] & 0x80) throw IOException("Negative string length in Unmarshaller::readUTF");
    const int length = (lengthBytes[0] << 8) | lengthBytes[1];
    // Check the length against what is left before allocating for it.
    if (length > size_ - position_) {
        position_ = size_;
        throw EOFException("End of data reached in Unmashaller::readBytes");
    }
    text.assign(reinterpret_cast<const char*>(data_ + position_), static_cast<std::size_t>(length));
    position_ += length;
}

int Unmarshaller::skipBytes(int count) {
    if (count <= 0) return 0;
    const int skipped = count < size_ - position_ ? count : size_ - position_;
    position_ += skipped;
    return skipped;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A cursor over big-endian binary reply data that the caller owns (the bytes must outlive the
// reader; nothing is copied). Reads past the end throw EOFException; a negative string length
// throws IOException. Bytes read before the end was hit stay consumed.
//
// Replies that start with '|' fields and go on in binary: read the fields with ByteArrayTokenizer,
// then skip `total - tokenizer.remainingLength()` bytes here.
class Unmarshaller {
public:
    Unmarshaller(const unsigned char* data, int size);
    Unmarshaller(const Unmarshaller&) = default;
    Unmarshaller& operator=(const Unmarshaller&) = default;
    ~Unmarshaller() = default;

    bool hasMoreData() const { return position_ < size_; }
    int position() const { return position_; }
    // The bytes not yet read: `remaining()` of them from `current()`.
    std::size_t remaining() const { return static_cast<std::size_t>(size_ - position_); }
    const unsigned char* current() const { return data_ + position_; }

    unsigned char readByte();
    signed char readChar();
    // True only for the byte 1.
    bool readBool();
    int readInt();
    long long readLongLong();
    double readDouble();
    // Copies the next `count` bytes into `out`; a count of zero or less reads nothing.
    void readBytes(unsigned char* out, int count);
    // A signed 16-bit length, then that many bytes, returned as they are (no UTF-8 validation).
    std::string readUTF();
    // The same into `text` (its storage reused): no temporary when many texts are read.
    void readUTF(std::string& text);
    // The same as a view into the reader's bytes (valid as long as they are): nothing copied.
    std::string_view readUTFView();
    // Moves forward by `count`, not past the end; returns the bytes skipped (0 for count <= 0).
    int skipBytes(int count);

private:
    template <typename T>
    T readBigEndian();

    const unsigned char* data_;
    int size_;
    int position_ = 0;
};

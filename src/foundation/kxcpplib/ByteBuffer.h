#pragma once

#include <string>
#include <vector>

// Builds request bodies in memory: '|'-delimited text fields and the few binary ones. Bytes are only
// appended at the end; every put returns the buffer so calls chain:
//     ByteBuffer body(64);
//     body.putLengthPrepended(user, "|").put('|').put(42).put('|');
// The writer puts every separator itself; a counted field is "<byte length>|<bytes>|".
class ByteBuffer {
public:
    // Empty, with `capacity` bytes reserved (callers that know the size reserve it here).
    explicit ByteBuffer(int capacity);
    // Holding the bytes of `text`.
    explicit ByteBuffer(const std::string& text);

    ByteBuffer& put(const std::string& text);
    ByteBuffer& put(char byte);
    // Decimal text in the POSIX manner: digits with a leading "-".
    ByteBuffer& put(int value);
    ByteBuffer& put(long value);
    ByteBuffer& put(long long value);

    // Two's complement, most significant byte first: 2, 4 or 8 bytes.
    ByteBuffer& putBin(short value);
    ByteBuffer& putBin(int value);
    ByteBuffer& putBin(long long value);
    // One byte: 1 for true, 0 for false.
    ByteBuffer& putBinBool(bool value);

    ByteBuffer& putBytes(const char* bytes, unsigned long count);

    // The byte length of `text` in decimal, the separator, then the bytes of `text`. The closing
    // separator is the caller's. The two are the same operation under two names.
    ByteBuffer& putLengthPrepended(const std::string& text, const std::string& separator);
    ByteBuffer& putBytesLengthPrepended(const std::string& text, const std::string& separator);

    const std::vector<char>& storedData() const { return bytes_; }
    int numBytes() const { return static_cast<int>(bytes_.size()); }
    std::string toString() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    std::vector<char> bytes_;
};

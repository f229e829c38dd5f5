#include "src/foundation/kxcpplib/ByteBuffer.h"

#include <cstdint>

#include "src/foundation/kxcpplib/NumUtil.h"

namespace {

template <typename T>
void byteBufferAppendBigEndian(std::vector<char>& bytes, T value) {
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (int shift = static_cast<int>(sizeof(T) - 1) * 8; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<char>((bits >> shift) & 0xff));
    }
}

}  // namespace

ByteBuffer::ByteBuffer(int capacity) {
    if (capacity > 0) bytes_.reserve(static_cast<std::size_t>(capacity));
}

ByteBuffer::ByteBuffer(const std::string& text) {
    bytes_.reserve(text.size());
    bytes_.assign(text.begin(), text.end());
}

ByteBuffer& ByteBuffer::put(const std::string& text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}

ByteBuffer& ByteBuffer::put(char byte) {
    bytes_.push_back(byte);
    return *this;
}

ByteBuffer& ByteBuffer::put(int value) { return put(NumUtil::toText(value)); }
ByteBuffer& ByteBuffer::put(long value) { return put(NumUtil::toText(value)); }
ByteBuffer& ByteBuffer::put(long long value) { return put(NumUtil::toText(value)); }

ByteBuffer& ByteBuffer::putBin(short value) {
    byteBufferAppendBigEndian(bytes_, value);
    return *this;
}

ByteBuffer& ByteBuffer::putBin(int value) {
    byteBufferAppendBigEndian(bytes_, value);
    return *this;
}

ByteBuffer& ByteBuffer::putBin(long long value) {
    byteBufferAppendBigEndian(bytes_, value);
    return *this;
}

ByteBuffer& ByteBuffer::putBinBool(bool value) { return put(static_cast<char>(value ? 1 : 0)); }

ByteBuffer& ByteBuffer::putBytes(const char* bytes, unsigned long count) {
    if (count > 0) bytes_.insert(bytes_.end(), bytes, bytes + count);
    return *this;
}

ByteBuffer& ByteBuffer::putLengthPrepended(const std::string& text, const std::string& separator) {
    return put(NumUtil::toText(text.size())).put(separator).put(text);
}

ByteBuffer& ByteBuffer::putBytesLengthPrepended(const std::string& text, const std::string& separator) {
    return putLengthPrepended(text, separator);
}

#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"

#include <climits>
#include <cstring>

#include "src/foundation/kxcpplib/NoSuchElementException.h"
#include "src/foundation/kxcpplib/ParsingException.h"

namespace {

constexpr char kTokenizerSeparator = '|';

bool tokenizerIsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading decimal number of `field` as atoi reads it, clamped to the int range instead of
// overflowing.
int tokenizerLeadingNumber(const std::string& field) {
    std::size_t i = 0;
    const bool negative = field[0] == '-';
    if (negative) i = 1;
    long long magnitude = 0;
    for (; i < field.size() && tokenizerIsDigit(field[i]); ++i) {
        magnitude = magnitude * 10 + (field[i] - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1) {
            magnitude = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) return static_cast<int>(-magnitude);
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

}  // namespace

ByteArrayTokenizer::ByteArrayTokenizer(const char* data, int length)
    : ByteArrayTokenizer(data, length, false, false) {}

ByteArrayTokenizer::ByteArrayTokenizer(const char* data, int length, bool emptyField, bool lenient)
    : emptyField_(emptyField), lenient_(lenient) {
    // A missing buffer or a negative length is an empty reply, never a read through a bad pointer.
    if (data != nullptr && length > 0) data_.assign(data, static_cast<std::size_t>(length));
    end_ = static_cast<int>(data_.size());
}

void ByteArrayTokenizer::fail(const char* reason) const { throw ParsingException(reason, data_, position_); }

ByteArrayTokenizer::Field ByteArrayTokenizer::nextString() {
    if (position_ >= end_) throw NoSuchElementException();
    const char* start = data_.data() + position_;
    const auto* found = static_cast<const char*>(std::memchr(start, kTokenizerSeparator, end_ - position_));
    Field field;
    if (found != nullptr) {
        field = std::make_shared<const std::string>(start, static_cast<std::size_t>(found - start));
        position_ = static_cast<int>(found - data_.data()) + 1;
    } else {
        field = std::make_shared<const std::string>(start, static_cast<std::size_t>(end_ - position_));
        position_ = end_;
    }
    ++tokenCount_;
    return field;
}

int ByteArrayTokenizer::nextInt() {
    Field field = nextString();
    const std::string& text = *field;
    if (text.empty()) throw NoSuchElementException();
    const bool startsNumber =
        tokenizerIsDigit(text[0]) || (text[0] == '-' && text.size() > 1 && tokenizerIsDigit(text[1]));
    if (!startsNumber) fail("Integer expected");
    return tokenizerLeadingNumber(text);
}

ByteArrayTokenizer::Field ByteArrayTokenizer::nextBytes(int length) {
    if (position_ == end_) throw NoSuchElementException();
    // The length comes from the reply itself: check it against what is left before touching a byte.
    if (length < 0) fail("Token length is negative");
    if (remainingLength() < length) fail("Remaining data is less than the required length");
    auto field = std::make_shared<const std::string>(data_, static_cast<std::size_t>(position_),
                                                     static_cast<std::size_t>(length));
    position_ += length;
    if (position_ < end_) {
        if (data_[position_] == kTokenizerSeparator) {
            ++position_;
        } else if (!lenient_) {
            fail("Actual token length != provided length");
        }
    }
    ++tokenCount_;
    return field;
}

ByteArrayTokenizer::Field ByteArrayTokenizer::nextBytesWithLength() {
    const int length = nextInt();
    if (length < 0) fail("Token length is negative");
    if (length == 0 && emptyField_) {
        ++tokenCount_;
        return std::make_shared<const std::string>();
    }
    return nextBytes(length);
}

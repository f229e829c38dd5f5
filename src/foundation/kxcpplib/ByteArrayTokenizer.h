#pragma once

#include <memory>
#include <string>

// Reads a '|'-delimited reply field by field. A plain field is text up to the next "|" (or the
// end); a counted field is "<byte length>|<bytes>|", whose bytes may hold "|". The reader copies the
// reply once; fields are handed out as shared strings that may outlive it.
//
// Failures are NoSuchElementException (no field left, or an empty field where a number is due)
// and ParsingException carrying the reply text and the offset reached. After a failure the reader
// stays where the failing step left it, so a caller may catch and go on.
class ByteArrayTokenizer {
public:
    using Field = std::shared_ptr<const std::string>;

    ByteArrayTokenizer(const char* data, int length);
    // `emptyField`: a counted field of length 0 ends after its length field (no content, no closing
    // separator). `lenient`: a counted field whose content is not followed by "|" is accepted and
    // the reader stays right after the content.
    ByteArrayTokenizer(const char* data, int length, bool emptyField, bool lenient);

    bool hasMoreTokens() const { return position_ < end_; }
    int remainingLength() const { return end_ - position_; }
    // Fields read so far (a counted field counts its length and its content).
    int tokenCount() const { return tokenCount_; }

    Field nextString();
    int nextInt();
    // The next `length` bytes, then the closing separator. A negative length is refused.
    Field nextBytes(int length);
    // A whole counted field.
    Field nextBytesWithLength();
    Field nextStringWithLength() { return nextBytesWithLength(); }

private:
    [[noreturn]] void fail(const char* reason) const;

    std::string data_;
    int position_ = 0;
    int end_ = 0;
    int tokenCount_ = 0;
    bool emptyField_ = false;
    bool lenient_ = false;
};

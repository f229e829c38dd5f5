/*
 * Tests the reader that takes big-endian numbers, length-prefixed strings and raw bytes from a
 * buffer. Every read moves a single position forward, so the order of the calls decides which
 * bytes each one sees. The failure cases fix both the kind of exception and where the position
 * stands afterwards. One test hands over from a text tokenizer to the binary reader in the middle
 * of a reply.
 */
#include <gtest/gtest.h>

#include <vector>

#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/EOFException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"

namespace {

// Keep this object alive while its reader is in use, because the reader is given a pointer to the
// vector's data. A temporary works in a single chained call, as it lives to the end of that
// expression.
struct UnmarshallerBytes {
    std::vector<unsigned char> bytes;
    Unmarshaller reader() const { return Unmarshaller(bytes.data(), static_cast<int>(bytes.size())); }
};

}  // namespace

TEST(Unmarshaller, ReadsBigEndianValues) {
    EXPECT_EQ((UnmarshallerBytes{{0x00, 0x00, 0x00, 0x2A}}.reader().readInt()), 42);
    EXPECT_EQ((UnmarshallerBytes{{0xFF, 0xFF, 0xFF, 0xFE}}.reader().readInt()), -2);
    EXPECT_EQ((UnmarshallerBytes{{0x80, 0, 0, 0, 0, 0, 0, 0}}.reader().readLongLong()), INT64_MIN);
    // The high word is 1 and the low word 2, which makes 4294967296 + 2. Swapped words would give
    // 0x200000001.
    EXPECT_EQ((UnmarshallerBytes{{0, 0, 0, 1, 0, 0, 0, 2}}.reader().readLongLong()), 0x100000002LL);
    EXPECT_EQ((UnmarshallerBytes{{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}}.reader().readDouble()), 1.0);
    EXPECT_EQ((UnmarshallerBytes{{0xC0, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18}}.reader().readDouble()),
              -3.141592653589793);

    // Five one-byte reads in a row. The same 0xFF is -1 as a char, which is signed, and 255 as a
    // byte.
    UnmarshallerBytes bytes{{0x02, 0xFF, 0xFF, 0x01, 0x00}};
    Unmarshaller r = bytes.reader();
    EXPECT_FALSE(r.readBool());  // only 1 is true
    EXPECT_EQ(r.readChar(), -1);
    EXPECT_EQ(r.readByte(), 255);
    EXPECT_TRUE(r.readBool());
    EXPECT_FALSE(r.readBool());
    EXPECT_FALSE(r.hasMoreData());
}

TEST(Unmarshaller, ReadsUtfStringsAsTheyAre) {
    // Each string has a two-byte length in front: 3 for "abc", 0 for the empty string and 2 for
    // the last.
    UnmarshallerBytes bytes{{0x00, 0x03, 'a', 'b', 'c', 0x00, 0x00, 0x00, 0x02, 0xC3, 0x28}};
    Unmarshaller r = bytes.reader();
    EXPECT_EQ(r.readUTF(), "abc");
    EXPECT_EQ(r.readUTF(), "");
    EXPECT_EQ(r.readUTF(), "\xC3\x28");  // not valid UTF-8, handed back unchanged
}

TEST(Unmarshaller, FailsCleanlyAtTheEndOfData) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        std::function<void(Unmarshaller&)> read;
        const char* reason;
        // A read that runs short uses up what is left: an int from two bytes ends at 2. A negative
        // string length is refused right after its two bytes, so the position stays at 2 with 'a'
        // unread.
        int positionAfter;
    };
    const char* kBytesEnd = "End of data reached in Unmashaller::readBytes";
    const Case cases[] = {
        {"byte of nothing", {}, [](Unmarshaller& r) { r.readByte(); }, "End of data reached in Unmashaller::readByte", 0},
        {"int of two bytes", {1, 2}, [](Unmarshaller& r) { r.readInt(); }, kBytesEnd, 2},
        {"long long of seven", {1, 2, 3, 4, 5, 6, 7}, [](Unmarshaller& r) { r.readLongLong(); }, kBytesEnd, 7},
        {"double of nothing", {}, [](Unmarshaller& r) { r.readDouble(); }, kBytesEnd, 0},
        {"utf length of one byte", {0}, [](Unmarshaller& r) { r.readUTF(); }, kBytesEnd, 1},
        // A length that claims more than is left: refused, never read past the buffer.
        {"utf length beyond data", {0x7F, 0xFF, 'a', 'b'}, [](Unmarshaller& r) { r.readUTF(); }, kBytesEnd, 4},
        {"utf negative length", {0x80, 0x00, 'a'}, [](Unmarshaller& r) { r.readUTF(); },
         "Negative string length in Unmarshaller::readUTF", 2},
        {"bytes beyond data", {9, 8, 7}, [](Unmarshaller& r) { unsigned char out[8]; r.readBytes(out, 8); }, kBytesEnd, 3},
    };
    for (const auto& c : cases) {
        Unmarshaller r(c.bytes.data(), static_cast<int>(c.bytes.size()));
        try {
            c.read(r);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const IOException& e) {
            EXPECT_EQ(e.reason(), c.reason) << c.what;
            // Running out of data must throw the more specific EOFException; a negative length
            // must throw an IOException that is not one.
            EXPECT_EQ(dynamic_cast<const EOFException*>(&e) != nullptr,
                      std::string(c.reason).rfind("End of data", 0) == 0)
                << c.what;
        }
        EXPECT_EQ(r.position(), c.positionAfter) << c.what;
    }
    const unsigned char two[] = {1, 2};
    Unmarshaller r(two, 2);
    // The failed read has consumed both bytes, so the reader reports no more data rather than
    // offering them again.
    EXPECT_THROW(r.readInt(), EOFException);
    EXPECT_FALSE(r.hasMoreData());
}

TEST(Unmarshaller, ReadBytesCopiesAndIgnoresNonPositiveCounts) {
    const unsigned char data[] = {1, 2, 3, 4};
    Unmarshaller r(data, 4);
    unsigned char out[4] = {0};
    // Zero and negative counts copy nothing and leave the position alone, without throwing.
    r.readBytes(out, 0);
    r.readBytes(out, -2);
    EXPECT_EQ(r.position(), 0);
    r.readBytes(out, 3);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(r.position(), 3);
}

TEST(Unmarshaller, SkipStopsAtTheEnd) {
    const unsigned char data[] = {1, 2, 3, 4, 5, 6};
    Unmarshaller r(data, 6);
    // The result is the number of bytes really skipped. From position 2 of 6, asking for 10 gives
    // 4, and a negative count neither moves back nor fails.
    EXPECT_EQ(r.skipBytes(2), 2);
    EXPECT_EQ(r.skipBytes(-3), 0);
    EXPECT_EQ(r.position(), 2);
    EXPECT_EQ(r.skipBytes(10), 4);
    EXPECT_FALSE(r.hasMoreData());
    EXPECT_EQ(r.skipBytes(1), 0);
}

TEST(Unmarshaller, AssignmentResumesWhereACopyStopped) {
    const unsigned char data[] = {0, 0, 0, 7, 0, 0, 0, 9};
    Unmarshaller r(data, 8);
    // Takes the reader by value, so the caller's own reader does not move. Assigning the returned
    // copy carries the position over, here to 4, where the 9 starts.
    auto readOne = [](Unmarshaller reader, int& value) {
        value = reader.readInt();
        return reader;
    };
    int first = 0;
    r = readOne(r, first);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(r.readInt(), 9);
}

TEST(Unmarshaller, ContinuesAReplyAfterItsLeadingFields) {
    std::string reply = "0|2|ok|";
    // The length 8 is given explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    reply += std::string("\x00\x00\x01\x00\x00\x02hi", 8);
    ByteArrayTokenizer fields(reply.data(), static_cast<int>(reply.size()));
    EXPECT_EQ(fields.nextInt(), 0);
    EXPECT_EQ(*fields.nextStringWithLength(), "ok");
    Unmarshaller binary(reinterpret_cast<const unsigned char*>(reply.data()), static_cast<int>(reply.size()));
    // The reply has 15 bytes and the tokenizer leaves 8, so 7 were used by "0|2|ok|" and the
    // binary part starts there.
    const int consumed = static_cast<int>(reply.size()) - fields.remainingLength();
    EXPECT_EQ(binary.skipBytes(consumed), consumed);
    EXPECT_EQ(binary.readInt(), 256);
    EXPECT_EQ(binary.readUTF(), "hi");
    EXPECT_FALSE(binary.hasMoreData());
}

TEST(Unmarshaller, NegativeSizeReadsNothing) {
    const unsigned char data[] = {1};
    // The size rules, not the array: with -1 the reader counts as empty although a byte is there.
    Unmarshaller r(data, -1);
    EXPECT_FALSE(r.hasMoreData());
    EXPECT_THROW(r.readByte(), EOFException);
}

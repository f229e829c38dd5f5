#include <gtest/gtest.h>

#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/NoSuchElementException.h"
#include "src/foundation/kxcpplib/ParsingException.h"

namespace {

// One read and what it must give: the field (numbers as text), "!none" for NoSuchElementException,
// or "!<reason>@<position>" for a ParsingException.
enum class Read { String, Int, Counted };
struct Step {
    Read read;
    std::string expected;
};

struct ReaderCase {
    const char* name;
    std::string reply;
    bool emptyField;
    bool lenient;
    std::vector<Step> steps;
    int remainingAfter;
};

std::string tokenizerTestOutcome(ByteArrayTokenizer& reader, Read read) {
    try {
        switch (read) {
            case Read::String: return *reader.nextString();
            case Read::Int: return std::to_string(reader.nextInt());
            case Read::Counted: return *reader.nextStringWithLength();
        }
    } catch (const NoSuchElementException&) {
        return "!none";
    } catch (const ParsingException& e) {
        return "!" + e.reason() + "@" + std::to_string(e.position());
    }
    return "unreachable";
}

class ByteArrayTokenizerReads : public testing::TestWithParam<ReaderCase> {};

TEST_P(ByteArrayTokenizerReads, GivesFieldsAndFailuresInOrder) {
    const ReaderCase& c = GetParam();
    ByteArrayTokenizer reader(c.reply.data(), static_cast<int>(c.reply.size()), c.emptyField, c.lenient);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        EXPECT_EQ(tokenizerTestOutcome(reader, c.steps[i].read), c.steps[i].expected) << "step " << i;
    }
    EXPECT_EQ(reader.remainingLength(), c.remainingAfter);
}

const Read S = Read::String, I = Read::Int, C = Read::Counted;

INSTANTIATE_TEST_SUITE_P(
    Replies, ByteArrayTokenizerReads,
    testing::Values(
        ReaderCase{"CountedThenInt", "5|a|b|c|7|", false, false, {{C, "a|b|c"}, {I, "7"}, {S, "!none"}}, 0},
        ReaderCase{"EmptyMiddleField", "a||b", false, false, {{S, "a"}, {S, ""}, {S, "b"}, {S, "!none"}}, 0},
        ReaderCase{"TrailingSeparator", "a|b|", false, false, {{S, "a"}, {S, "b"}, {S, "!none"}}, 0},
        ReaderCase{"OneByteNoSeparator", "7", false, false, {{I, "7"}}, 0},
        ReaderCase{"EmptyReply", "", false, false, {{S, "!none"}, {I, "!none"}, {C, "!none"}}, 0},
        ReaderCase{"IntExpected", "x1|", false, false, {{I, "!Integer expected@3"}}, 0},
        ReaderCase{"MinusAlone", "-|", false, false, {{I, "!Integer expected@2"}}, 0},
        ReaderCase{"PlusSign", "+5|", false, false, {{I, "!Integer expected@3"}}, 0},
        ReaderCase{"EmptyIntField", "|", false, false, {{I, "!none"}}, 0},
        ReaderCase{"LeadingDigitsOnly", "12ab|-3x|", false, false, {{I, "12"}, {I, "-3"}}, 0},
        ReaderCase{"IntClampedHigh", "99999999999|", false, false, {{I, "2147483647"}}, 0},
        ReaderCase{"IntClampedLow", "-99999999999|", false, false, {{I, "-2147483648"}}, 0},
        ReaderCase{"StrictTooShortLength", "3|abcd|", false, false,
                   {{C, "!Actual token length != provided length@5"}, {S, "d"}}, 0},
        ReaderCase{"LenientTooShortLength", "3|abcd|", false, true, {{C, "abc"}, {S, "d"}}, 0},
        ReaderCase{"ZeroLengthStrict", "0|x|", false, false,
                   {{C, "!Actual token length != provided length@2"}, {S, "x"}}, 0},
        ReaderCase{"ZeroLengthEmptyField", "0|x|", true, false, {{C, ""}, {S, "x"}}, 0},
        ReaderCase{"ZeroLengthClosed", "0||y", false, false, {{C, ""}, {S, "y"}}, 0},
        ReaderCase{"ContentEndsReply", "3|abc", false, false, {{C, "abc"}, {S, "!none"}}, 0},
        // Lengths from the reply are checked against what is left, never read past it.
        ReaderCase{"LengthBeyondData", "9|abc|", false, false,
                   {{C, "!Remaining data is less than the required length@2"}, {S, "abc"}}, 0},
        ReaderCase{"HugeLength", "2147483647|ab", false, false,
                   {{C, "!Remaining data is less than the required length@11"}}, 2},
        ReaderCase{"ClampedHugeLength", "99999999999999|ab", false, true,
                   {{C, "!Remaining data is less than the required length@15"}}, 2},
        ReaderCase{"NegativeLength", "-4|abcd|", false, false, {{C, "!Token length is negative@3"}, {S, "abcd"}}, 0},
        ReaderCase{"NegativeLengthLenient", "-1|", true, true, {{C, "!Token length is negative@3"}}, 0},
        ReaderCase{"LengthAtEnd", "4|", false, false, {{C, "!none"}}, 0},
        ReaderCase{"BinaryContent", std::string("3|\0|\xff|z", 7), false, false,
                   {{C, std::string("\0|\xff", 3)}, {S, "z"}}, 0},
        ReaderCase{"StopsBeforeBinaryTail", std::string("2|ok|\x01\x02\x03", 8), false, false, {{C, "ok"}}, 3}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

}  // namespace

TEST(ByteArrayTokenizer, FieldsOutliveTheReaderAndCopyTheReply) {
    ByteArrayTokenizer::Field field;
    {
        std::string reply = "abc|def";
        ByteArrayTokenizer reader(reply.data(), static_cast<int>(reply.size()));
        reply.assign("xxxxxxx");  // the reader holds its own copy
        field = reader.nextString();
        EXPECT_EQ(*reader.nextString(), "def");
        EXPECT_EQ(reader.tokenCount(), 2);
    }
    EXPECT_EQ(*field, "abc");
}

TEST(ByteArrayTokenizer, ParsingFailureCarriesTheWholeReply) {
    const std::string reply = "1|x|";
    ByteArrayTokenizer reader(reply.data(), static_cast<int>(reply.size()));
    reader.nextInt();
    try {
        reader.nextInt();
        FAIL() << "no exception";
    } catch (const ParsingException& e) {
        EXPECT_EQ(e.data(), reply);
        EXPECT_EQ(e.position(), 4);
    }
}

TEST(ByteArrayTokenizer, NegativeLengthsAndMissingDataAreEmptyReplies) {
    const char bytes[] = "1|2|";
    ByteArrayTokenizer negative(bytes, -5);
    EXPECT_FALSE(negative.hasMoreTokens());
    EXPECT_EQ(negative.remainingLength(), 0);
    ByteArrayTokenizer missing(nullptr, 10);
    EXPECT_THROW(missing.nextString(), NoSuchElementException);

    ByteArrayTokenizer direct(bytes, 4);
    EXPECT_THROW(direct.nextBytes(-1), ParsingException);
    EXPECT_EQ(direct.remainingLength(), 4);  // refused before anything was consumed
}

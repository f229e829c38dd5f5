/*
 * Writes Values as XML or binary property lists, reads them back and compares the results, then
 * does the same through files and for strings tables. The reader is never told the format; it has
 * to recognise it from the bytes. Cases that hold for both formats run as a parameterised suite,
 * while those that depend on one format, such as date precision, stand alone. Bad input must end
 * in a PropertyListError, except in tryReadFile, which returns an empty optional.
 */
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "testing/support/TempDir.h"

using platform::Data;
using platform::PropertyList;
using platform::Value;
using Format = platform::PropertyList::Format;

namespace {

// Puts values side by side that a careless encoding would merge or damage: 1 beside 1.0 and true,
// both ends of the 64-bit range, markup characters, a character outside the basic plane and empty
// containers. The date has whole seconds because XML keeps no fractions, and null is left out
// because neither format can write it.
Value sampleValue() {
    return Value::dictionary({
        {"flag", true},
        {"off", false},
        {"one", 1},
        {"oneReal", 1.0},
        {"tenth", 0.1},
        {"negative", -42},
        {"min", std::numeric_limits<std::int64_t>::min()},
        {"max", std::numeric_limits<std::int64_t>::max()},
        {"text", "caf\u00e9 <&> \"q\" \U0001F600"},
        {"emptyText", ""},
        {"bytes", platform::Data{0x00, 0xff, 0x10, 0x80}},
        {"noBytes", platform::Data{}},
        {"when", platform::Date{1704164645}},
        {"list", Value::array({1, "two", Value::array(), Value::dictionary({{"deep", 2.5}})})},
        {"empty", Value::dictionary()},
    });
}

class PropertyListFormatTest : public testing::TestWithParam<Format> {};

TEST_P(PropertyListFormatTest, RoundTripKeepsEveryTypeApart) {
    Value original = sampleValue();
    Value back = PropertyList::read(PropertyList::write(original, GetParam()));
    EXPECT_EQ(back, original) << back.description();
    // The types are checked on their own, so a 1 that came back as 1.0 or as true would fail
    // however equality treats numbers.
    EXPECT_EQ(back["flag"].type(), Value::Type::Bool);
    EXPECT_EQ(back["one"].type(), Value::Type::Integer);
    EXPECT_EQ(back["oneReal"].type(), Value::Type::Real);
}

TEST_P(PropertyListFormatTest, ScalarRootsRoundTrip) {
    for (const Value& v : {Value(true), Value(7), Value(2.5), Value("x"), Value(platform::Data{1, 2}), Value(platform::Date{0})}) {
        SCOPED_TRACE(v.description());
        EXPECT_EQ(PropertyList::read(PropertyList::write(v, GetParam())), v);
    }
}

TEST_P(PropertyListFormatTest, NullHasNoPropertyListForm) {
    EXPECT_THROW(PropertyList::write(Value(), GetParam()), platform::PropertyListError);
    // The null sits two levels down, in an array inside a dictionary, so the writer has to refuse
    // the whole tree and not just a null root.
    EXPECT_THROW(PropertyList::write(Value::dictionary({{"a", Value::array({1, nullptr})}}), GetParam()),
                 platform::PropertyListError);
}

// The lambda names the instances Xml and Binary, so a failure shows which format broke.
INSTANTIATE_TEST_SUITE_P(Formats, PropertyListFormatTest, testing::Values(Format::Xml, Format::Binary),
                         [](const auto& info) { return info.param == Format::Xml ? "Xml" : "Binary"; });

TEST(PropertyListTest, BinaryDatesKeepMicroseconds) {
    for (double t : {1704164645.25, 1704164645.000125, 978307200.0 - 100.75, 0.5}) {
        SCOPED_TRACE(t);
        Value back = PropertyList::read(PropertyList::write(Value::array({platform::Date{t}}), Format::Binary));
        ASSERT_TRUE(back[0].isDate());
        // Doubles near 1.7e9 are about 2.4e-7 apart, so converting to another epoch and back may
        // shift the last digits; a microsecond of tolerance absorbs that.
        EXPECT_NEAR(back[0].date()->secondsSince1970, t, 1e-6);
    }
}

TEST(PropertyListTest, XmlDatesKeepWholeSeconds) {
    Data xml = PropertyList::write(Value::array({platform::Date{1704164645.75}}), Format::Xml);
    std::string text(xml.begin(), xml.end());
    // The .75 is cut off, not rounded: 1704164645.75 is written as 03:04:05 and would otherwise
    // appear as 03:04:06.
    EXPECT_NE(text.find("<date>2024-01-02T03:04:05Z</date>"), std::string::npos) << text;
    EXPECT_EQ(PropertyList::read(xml)[0], Value(platform::Date{1704164645}));
}

TEST(PropertyListTest, WritesTheFormatAsked) {
    Data binary = PropertyList::write(Value::dictionary({{"a", 1}}), Format::Binary);
    // The first eight bytes are the signature of the binary format.
    EXPECT_EQ(std::string(binary.begin(), binary.begin() + 8), "bplist00");
    Data xml = PropertyList::write(Value::dictionary({{"a", 1}}), Format::Xml);
    std::string text(xml.begin(), xml.end());
    EXPECT_TRUE(text.starts_with("<?xml")) << text;
    EXPECT_NE(text.find("<key>a</key>"), std::string::npos);
}

TEST(PropertyListTest, ReadsXmlWrittenByHand) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>CFBundleVersion</key>
	<string>4.2</string>
	<key>Enabled</key>
	<true/>
	<key>Count</key>
	<integer>-3</integer>
	<key>Blob</key>
	<data>AAEC</data>
	<key>Since</key>
	<date>2001-01-01T00:01:00Z</date>
</dict>
</plist>
)";
    Value v = PropertyList::read(std::string_view(xml));
    // The date is one minute past the start of 2001, the reference date, hence
    // fromReferenceDate(60). The tabs and line breaks between elements must not turn into values.
    EXPECT_EQ(v, Value::dictionary({{"CFBundleVersion", "4.2"},
                                    {"Enabled", true},
                                    {"Count", -3},
                                    {"Blob", platform::Data{0, 1, 2}},
                                    {"Since", platform::Date::fromReferenceDate(60)}}));
}

TEST(PropertyListTest, BadInputThrows) {
    Data binary = PropertyList::write(sampleValue(), Format::Binary);
    // Cutting the data in half removes its end, where a binary property list keeps the trailer
    // that locates everything else.
    Data truncated(binary.begin(), binary.begin() + static_cast<std::ptrdiff_t>(binary.size() / 2));
    EXPECT_THROW(PropertyList::read(truncated), platform::PropertyListError);
    EXPECT_THROW(PropertyList::read(std::string_view("")), platform::PropertyListError);
    EXPECT_THROW(PropertyList::read(std::string_view("not a property list")), platform::PropertyListError);
    // The dictionary has a key without a value and is never closed.
    EXPECT_THROW(PropertyList::read(std::string_view("<plist><dict><key>a</key></plist>")), platform::PropertyListError);
    // The signature alone is right, so the input is taken for binary and must then fail in the
    // binary reader.
    EXPECT_THROW(PropertyList::read(std::string_view("bplist00garbage")), platform::PropertyListError);
}

TEST(PropertyListTest, FilesAreWrittenWholeAndReadBack) {
    testing_support::TempDir dir;
    auto path = dir.path() / "settings.plist";
    // A missing file gives an empty optional here, whereas readFile reports the same condition by
    // throwing.
    EXPECT_FALSE(PropertyList::tryReadFile(path).has_value());
    EXPECT_THROW(PropertyList::readFile(path), platform::PropertyListError);

    PropertyList::writeFile(path, sampleValue());
    EXPECT_EQ(PropertyList::readFile(path), sampleValue());
    // This replaces an existing file and changes its format; the read that follows gets no hint of
    // either.
    PropertyList::writeFile(path, Value::dictionary({{"v", 2}}), Format::Binary);
    EXPECT_EQ(PropertyList::tryReadFile(path), Value::dictionary({{"v", 2}}));

    // A failed write leaves the old file as it was and no temporary file behind.
    EXPECT_THROW(PropertyList::writeFile(path, Value::array({nullptr})), platform::PropertyListError);
    EXPECT_EQ(PropertyList::readFile(path), Value::dictionary({{"v", 2}}));
    std::size_t entries = 0;
    // The count has to come before junk.plist is created below. One entry means that
    // settings.plist is alone and the failed write left nothing beside it.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u);

    // The parent directory is not created on demand; its absence is an error.
    EXPECT_THROW(PropertyList::writeFile(dir.path() / "missing" / "x.plist", Value(1)), platform::PropertyListError);

    // The unnamed stream is destroyed at the end of this statement, so the text is in the file
    // before it is read.
    std::ofstream(dir.path() / "junk.plist") << "junk";
    EXPECT_FALSE(PropertyList::tryReadFile(dir.path() / "junk.plist").has_value());
}

TEST(PropertyListTest, StringsTablesWithEscapesAndComments) {
    // The text begins with a byte order mark. It then mixes comments in different positions,
    // escapes, a surrogate pair, unquoted words, a key without a value and a repeated key.
    const char* text =
        "\xEF\xBB\xBF/* Title of the quote screen */\n"
        "\"QUOTE_TITLE\" = \"Quote\";\n"
        "// a line comment with \"quotes\" = \"ignored\";\n"
        "\"ESCAPES\" = \"say \\\"hi\\\"\\n\\tback\\\\slash\";\n"
        "\"UNICODE\" = \"caf\\U00e9 \\U20AC \\UD83D\\UDE00\";\n"
        "\"MULTI\" /* between */ = /* tokens */ \"a /* not a comment */ b // nor this\";\n"
        "bare_key = bare.value;\n"
        "\"SELF\";\n"
        "\"QUOTE_TITLE\" = \"Later wins\";\n";
    Value table = PropertyList::readStrings(text);
    // The pair \UD83D\UDE00 has to join into one character, U+1F600. Comment marks inside quotes
    // remain text, a lone key stands for itself, and the second QUOTE_TITLE replaces the first.
    EXPECT_EQ(table, Value::dictionary({
                         {"QUOTE_TITLE", "Later wins"},
                         {"ESCAPES", "say \"hi\"\n\tback\\slash"},
                         {"UNICODE", "caf\u00e9 \u20ac \U0001F600"},
                         {"MULTI", "a /* not a comment */ b // nor this"},
                         {"bare_key", "bare.value"},
                         {"SELF", "SELF"},
                     }));
    EXPECT_EQ(PropertyList::readStrings(""), Value::dictionary());
}

TEST(PropertyListTest, StringsTableErrorsNameTheLine) {
    const char* bad[] = {
        "\"a\" = \"b\"",           // missing ';'
        "\"a\" = \"b;\n",          // unterminated string
        "\"a\" = ;",               // missing value
        "/* unterminated",         // comment
        "\"a\" = \"\\U\";",        // \U without digits
        "\"a\" == \"b\";",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(PropertyList::readStrings(text), platform::PropertyListError);
    }
    try {
        PropertyList::readStrings("\"a\" = \"b\";\n\n\"c\" = \"d\"\n");
        FAIL() << "no error";
    } catch (const platform::PropertyListError& e) {
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

TEST(PropertyListTest, StringsTablesInPropertyListFormAreReadAsSuch) {
    Value table = Value::dictionary({{"K", "V"}});
    for (Format format : {Format::Xml, Format::Binary}) {
        Data bytes = PropertyList::write(table, format);
        // The length is passed explicitly because binary data may contain zero bytes, at which a
        // plain C string would end.
        EXPECT_EQ(PropertyList::readStrings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())), table);
    }
}

}  // namespace

#include "src/uihelpers/xml/XMLToDictionary.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Error.h"
#include "src/uihelpers/xml/XMLReaderNavigation.h"

namespace {

using platform::Value;

Value xmlDict(const std::string& xml) {
    platform::Error error;
    Value result = XMLToDictionary::dictionaryForXMLData(std::string_view(xml), &error);
    EXPECT_TRUE(result.isDictionary()) << xml << ": " << error.description();
    return result;
}

struct XmlCase {
    const char* xml;
    Value expected;
};

TEST(XMLToDictionary, BuildsDictionariesByTheReaderRules) {
    const XmlCase cases[] = {
        // Attributes, repeated elements to a list, empty element removed.
        {R"(<a x="1"><b>t</b><b>u</b><c/></a>)",
         Value::dictionary({{"a", Value::dictionary({{"@x", "1"}, {"b", Value::array({"t", "u"})}})}})},
        // An empty repeat leaves the list holding the earlier text only.
        {"<a><b>t</b><b/></a>", Value::dictionary({{"a", Value::dictionary({{"b", Value::array({"t"})}})}})},
        // An empty first element, a text second: no list.
        {"<a><b/><b>t</b></a>", Value::dictionary({{"a", Value::dictionary({{"b", "t"}})}})},
        // Attribute and text: the text goes under "__text__".
        {R"(<a k="v">  hello  </a>)", Value::dictionary({{"a", Value::dictionary({{"@k", "v"}, {"__text__", "hello"}})}})},
        // Text before a child goes to that child; text after it to the parent.
        {"<a>x<b>y</b>z</a>", Value::dictionary({{"a", Value::dictionary({{"b", "xy"}, {"__text__", "z"}})}})},
        // Three repeats with a dictionary among them, in document order.
        {R"(<r><i>1</i><i n="2"/><i>3</i></r>)",
         Value::dictionary({{"r", Value::dictionary({{"i", Value::array({"1", Value::dictionary({{"@n", "2"}}), "3"})}})}})},
        // Predefined entities, character references and CDATA join the text around them; a run of
        // text is trimmed at its ends only.
        {"<a> fish &amp; chips &#65; <![CDATA[<raw>]]>\n</a>", Value::dictionary({{"a", "fish & chips A <raw>"}})},
        // An empty document element gives an empty result, not a failure.
        {"<?xml version=\"1.0\"?><a/>", Value::dictionary()},
        // Names keep their prefixes; namespace declarations read as attributes.
        {R"(<s:Env xmlns:s="urn:s" xmlns="urn:d"><s:Body s:id="1"><r>ok</r></s:Body></s:Env>)",
         Value::dictionary({{"s:Env", Value::dictionary({{"@xmlns:s", "urn:s"},
                                                          {"@xmlns", "urn:d"},
                                                          {"s:Body", Value::dictionary({{"@s:id", "1"}, {"r", "ok"}})}})}})},
        // Nested dictionaries keep their own text apart from children.
        {"<a><b><c>1</c></b></a>",
         Value::dictionary({{"a", Value::dictionary({{"b", Value::dictionary({{"c", "1"}})}})}})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(xmlDict(c.xml), c.expected) << c.xml << "\n got " << xmlDict(c.xml).description();
    }
}

TEST(XMLToDictionary, MalformedOrHostileInputGivesNullAndAnError) {
    std::string deep;
    for (int i = 0; i < 400; ++i) deep += "<d>";
    deep += "x";
    for (int i = 0; i < 400; ++i) deep += "</d>";
    const std::string cases[] = {
        "",
        "<a><b></a>",
        "<a>text",
        "not xml at all",
        "<a></a><b></b>",
        "<a x=\"1\" x=\"2\"/>",
        deep,
    };
    for (const auto& xml : cases) {
        platform::Error error;
        const Value result = XMLToDictionary::dictionaryForXMLData(std::string_view(xml), &error);
        EXPECT_TRUE(result.isNull()) << xml.substr(0, 60) << " gave " << result.description();
        EXPECT_EQ(error.domain, XMLToDictionary::kErrorDomain) << xml.substr(0, 60);
        EXPECT_NE(error.code, 0) << xml.substr(0, 60);
        EXPECT_FALSE(error.localizedDescription().empty());
    }
    // Without an out-location a failure is still a null value.
    EXPECT_TRUE(XMLToDictionary::dictionaryForXMLData(std::string_view("<a>")).isNull());
}

TEST(XMLToDictionary, DeclaredEntitiesAreNeverExpanded) {
    const std::string xml =
        R"(<?xml version="1.0"?><!DOCTYPE a [<!ENTITY e "boom"><!ENTITY f "&e;&e;&e;&e;">]><a>x&f;y</a>)";
    platform::Error error;
    const Value result = XMLToDictionary::dictionaryForXMLData(std::string_view(xml), &error);
    ASSERT_TRUE(result.isDictionary()) << error.description();
    EXPECT_EQ(result["a"], Value("xy"));

    // An external subset and what it would declare are never fetched.
    const std::string external = R"(<!DOCTYPE a SYSTEM "http://127.0.0.1:9/x.dtd"><a>&ext;<b>1</b></a>)";
    EXPECT_EQ(XMLToDictionary::dictionaryForXMLData(std::string_view(external), &error),
              Value::dictionary({{"a", Value::dictionary({{"b", "1"}})}}));
}

TEST(XMLToDictionary, ReaderIsReusableAndDataOverloadMatches) {
    platform::Error error;
    auto reader = XMLToDictionary::create(&error);
    EXPECT_TRUE(reader->objectWithData(std::string_view("<a><b>")).isNull());
    EXPECT_NE(error.code, 0);
    const std::string xml = "<a><b>1</b></a>";
    const platform::Data data(xml.begin(), xml.end());
    EXPECT_EQ(reader->objectWithData(data), Value::dictionary({{"a", Value::dictionary({{"b", "1"}})}}));
}

TEST(XMLToDictionary, StringFormJoinsTrimmedLines) {
    const std::string xml = "<a>\r\n   <b>first\r\n   second</b>\n  <c x=\"1\"/>\n</a>\n";  // either line end
    EXPECT_EQ(XMLToDictionary::dictionaryForXMLString(xml),
              Value::dictionary({{"a", Value::dictionary({{"b", "firstsecond"}, {"c", Value::dictionary({{"@x", "1"}})}})}}));
}

TEST(XMLReaderNavigation, FollowsDottedPaths) {
    const Value doc = xmlDict(R"(<a x="1"><b>t</b><b>u</b><c><d>deep</d></c><e><f>v</f></e></a>)");
    const struct {
        const char* path;
        Value expected;
    } cases[] = {
        {"a.b.last", "u"},
        {"a.b.0", "t"},
        {"a.b.1", "u"},
        {"a.b.2", Value()},
        {"a.b.5", Value()},
        {"a.b.-1", Value()},
        {"a.b.name", Value()},
        {"a.@x", "1"},
        {"a.c.d", "deep"},
        {"a.e.f", "v"},
        {"a.e.f.g", Value()},  // below a text value
        {"missing", Value()},
        {"missing.b", Value()},
        {"a.c.last", Value()},  // "last" on a dictionary is a key
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XMLReaderNavigation::retrieveForPath(doc, c.path), c.expected) << c.path;
    }
    EXPECT_EQ(XMLReaderNavigation::retrieveForPath(doc, "a.c"), Value::dictionary({{"d", "deep"}}));
    EXPECT_TRUE(XMLReaderNavigation::retrieveForPath(Value::array({doc}), "0").isNull());
    EXPECT_TRUE(XMLReaderNavigation::retrieveForPath(Value::dictionary({{"l", Value::array()}}), "l.last").isNull());
}

TEST(XMLReaderNavigation, ReadsAProfileReplyPath) {
    const std::string reply =
        "<FONServicePortTypeResponse><GetFONDetailByID><Response><getFONDetailByIDResponse>"
        "<detail><name>Pat Doe</name><phone type=\"work\">+1 555</phone></detail>"
        "</getFONDetailByIDResponse></Response></GetFONDetailByID></FONServicePortTypeResponse>";
    const platform::Data data(reply.begin(), reply.end());
    const Value doc = XMLToDictionary::dictionaryForXMLData(data);
    const Value detail = XMLReaderNavigation::retrieveForPath(
        doc, "FONServicePortTypeResponse.GetFONDetailByID.Response.getFONDetailByIDResponse.detail");
    EXPECT_EQ(detail["name"], Value("Pat Doe"));
    EXPECT_EQ(detail["phone"], Value::dictionary({{"@type", "work"}, {"__text__", "+1 555"}}));
}

}  // namespace

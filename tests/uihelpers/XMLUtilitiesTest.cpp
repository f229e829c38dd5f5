/*
 * Runs XPath queries over small XML and HTML strings through XMLUtilities and compares the
 * returned Value trees with hand-built ones. A query that succeeds gives an array with one
 * dictionary per matched node; a query or parse that fails gives null and a log line. The log
 * capture takes over the global log sink for the length of one failure case, so a line can be tied
 * to the query that caused it. The remaining cases pin down trimming, recovery from unclosed tags,
 * entity handling and the depth limit.
 */
#include "src/uihelpers/xml/XMLUtilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/foundation/kxlib/KXSystemLog.h"

namespace {

using platform::Value;

// Collects the system log lines written while it lives.
class XmlUtilitiesLogCapture {
public:
    // The sink keeps a plain pointer to this object, which is why the destructor must put an empty
    // sink back before lines goes away.
    XmlUtilitiesLogCapture() {
        KXSystemLog::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~XmlUtilitiesLogCapture() { KXSystemLog::setSink({}); }
    std::vector<std::string> lines;
};

TEST(XMLUtilities, ElementTextIsJoinedAndChildrenAndAttributesListed) {
    // The spaces and the comment are there to exercise trimming. The p element's own text runs "
    // Hello ", " world  " are trimmed one by one and joined with nothing between them, giving
    // "Helloworld"; "bold" belongs to the b child and appears only there.
    const std::string xml = R"(<root><p id=" 7 " class="x">  Hello <b>bold</b> world  <!--note--></p></root>)";
    const Value result = XMLUtilities::XPathQueryForXMLData(std::string_view(xml), "//p");
    ASSERT_TRUE(result.isArray());
    ASSERT_EQ(result.size(), 1u);
    const Value expected = Value::dictionary({
        {"nodeName", "p"},
        {"nodeContent", "Helloworld"},
        {"nodeAttributeArray", Value::array({Value::dictionary({{"attributeName", "id"}, {"nodeContent", "7"}}),
                                             Value::dictionary({{"attributeName", "class"}, {"nodeContent", "x"}})})},
        {"nodeChildArray", Value::array({Value::dictionary({{"nodeName", "b"}, {"nodeContent", "bold"}}),
                                         Value::dictionary({{"nodeName", "comment"}, {"nodeContent", "note"}})})},
    });
    EXPECT_EQ(result[0], expected) << result[0].description();
}

TEST(XMLUtilities, TextNodesQueriedDirectlyKeepTheirContent) {
    const std::string xml = "<r><a> one </a><a>two</a></r>";
    // Selecting the text nodes themselves skips the trimming that element text gets, so " one "
    // keeps both spaces.
    const Value result = XMLUtilities::XPathQueryForXMLData(std::string_view(xml), "//a/text()");
    EXPECT_EQ(result, Value::array({Value::dictionary({{"nodeName", "text"}, {"nodeContent", " one "}}),
                                    Value::dictionary({{"nodeName", "text"}, {"nodeContent", "two"}})}));
}

// An attribute or the document itself selected by the query is no element: its value lies in its
// children, and the fields an element keeps its text in mean something else there.
TEST(XMLUtilities, AttributesAndTheDocumentQueriedDirectly) {
    const std::string page = R"(<p id=" x " class="lead">Hi</p>)";
    // Attribute values are trimmed even when the query selects them directly: " x " comes back as
    // "x".
    const Value id = Value::dictionary({{"nodeName", "id"}, {"nodeContent", "x"}});
    const Value lead = Value::dictionary({{"nodeName", "class"}, {"nodeContent", "lead"}});
    EXPECT_EQ(XMLUtilities::XPathQueryForHTMLData(std::string_view(page), "//p/@id"), Value::array({id}));
    EXPECT_EQ(XMLUtilities::XPathQueryForXMLData(std::string_view(page), "//p/@*"), Value::array({id, lead}));

    const Value document = XMLUtilities::XPathQueryForXMLData(std::string_view(page), "/");
    ASSERT_EQ(document.size(), 1u);
    EXPECT_FALSE(document[0].contains("nodeContent")) << document.description();
    EXPECT_EQ(document[0]["nodeChildArray"][0]["nodeName"], Value("p"));
}

TEST(XMLUtilities, HtmlIsParsedInRecoveryMode) {
    // The first p is never closed, so the parser has to end it where the second begins. Without
    // that the second p would not be a direct child of the div and the query would not find two.
    const std::string html =
        "<html><body><div class=\"story\"><p>First<p>Second <i>it</i></div><div class=\"other\">x</div>";
    const Value result = XMLUtilities::XPathQueryForHTMLData(std::string_view(html), "//div[@class='story']/p");
    ASSERT_EQ(result.size(), 2u) << result.description();
    EXPECT_EQ(result[0]["nodeContent"], Value("First"));
    EXPECT_EQ(result[1]["nodeContent"], Value("Second"));
    EXPECT_EQ(result[1]["nodeChildArray"], Value::array({Value::dictionary({{"nodeName", "i"}, {"nodeContent", "it"}})}));
}

TEST(XMLUtilities, FailuresGiveNullWithTheirLogLine) {
    // Finding nothing is no failure: "//missing" gives an empty array. "count(//a)" is valid XPath
    // but yields a number instead of a node set, so it gives null, as do the malformed query and
    // the empty document.
    const struct {
        std::string data;
        const char* query;
        const char* logLine;  // null: an empty array, nothing logged
    } cases[] = {
        {"<r><a/></r>", "//missing", nullptr},
        {"<r><a/></r>", "count(//a)", "Nodes was nil."},
        {"<r><a/></r>", "//[", "Unable to evaluate XPath."},
        {"", "//a", "Unable to parse."},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so lines from an earlier query cannot satisfy this one.
        XmlUtilitiesLogCapture log;
        const Value result = XMLUtilities::XPathQueryForXMLData(std::string_view(c.data), c.query);
        if (!c.logLine) {
            EXPECT_EQ(result, Value::array()) << c.query;
            EXPECT_TRUE(log.lines.empty()) << c.query;
        } else {
            EXPECT_TRUE(result.isNull()) << c.query;
            ASSERT_FALSE(log.lines.empty()) << c.query;
            // Only the last line is compared, which leaves room for other lines logged before it.
            EXPECT_NE(log.lines.back().find(c.logLine), std::string::npos) << log.lines.back();
        }
    }
}

TEST(XMLUtilities, ExternalEntitiesAreNotFetched) {
    const std::string xml = R"(<!DOCTYPE r [<!ENTITY x SYSTEM "file:///etc/hostname">]><r>a&x;b</r>)";
    const Value result = XMLUtilities::XPathQueryForXMLData(std::string_view(xml), "/r");
    ASSERT_EQ(result.size(), 1u);
    // The reference to x adds no text, so the pieces "a" and "b" on either side of it meet as
    // "ab".
    EXPECT_EQ(result[0]["nodeContent"], Value("ab"));
}

TEST(XMLUtilities, DeeplyNestedHtmlIsConvertedWithoutExhaustingTheStack) {
    std::string html = "<html><body>";
    for (int i = 0; i < 20000; ++i) html += "<div>";
    html += "deep";
    const Value result = XMLUtilities::XPathQueryForHTMLData(std::string_view(html), "/html");
    ASSERT_EQ(result.size(), 1u);
    int depth = 0;
    // Follows the first child at each level and counts the levels that have children. The input
    // nests 20000 divs, so a depth of at most 300 shows that the conversion cuts the tree off, and
    // more than 100 that it still goes reasonably deep.
    for (const Value* node = &result[0]; node->contains("nodeChildArray"); node = &(*node)["nodeChildArray"][0]) ++depth;
    EXPECT_GT(depth, 100);
    EXPECT_LE(depth, 300);
}

}  // namespace

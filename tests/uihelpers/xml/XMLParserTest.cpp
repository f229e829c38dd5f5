/*
 * Feeds short documents to an event-based XML parser and compares what its delegate receives. A
 * recorder turns element and error events into lines and joins the characters into one string, and
 * a helper returns both together with the parser's result. The tests cover the order of events,
 * which document types are accepted, what is delivered before an error, the limits on depth and
 * size, and delegates that abort or throw. After an error the parse ends, so the error line is the
 * last event.
 */
#include "src/uihelpers/xml/XMLParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Writes every event as one line: "<name a=1>", "</name>", "'text'", "!code".
class XMLParserTestRecorder : public XMLParserDelegate {
public:
    std::vector<std::string> events;
    std::string text;  // all characters, joined
    void didStartElement(XMLParser&, const std::string& name, const std::string&, const std::string& qualified,
                         const std::map<std::string, std::string>& attributes) override {
        // The plain and the qualified name are expected to be equal: a prefix stays part of the
        // name, as with the attribute x:id below.
        EXPECT_EQ(name, qualified);
        std::string line = "<" + name;
        // The map iterates in key order, so the line does not depend on the order of attributes in
        // the document.
        for (const auto& [key, value] : attributes) line += " " + key + "=" + value;
        events.push_back(line + ">");
    }
    void didEndElement(XMLParser&, const std::string& name, const std::string&, const std::string&) override {
        events.push_back("</" + name + ">");
    }
    // Character data may come in several calls, so it is appended here and not recorded as
    // separate events. Tests can then compare the text without knowing where it was split.
    void foundCharacters(XMLParser&, const std::string& characters) override { text += characters; }
    void parseErrorOccurred(XMLParser&, const platform::Error& error) override {
        events.push_back("!" + std::to_string(error.code));
    }
};

struct XMLParserTestRun {
    bool ok = false;
    XMLParserTestRecorder recorder;
    platform::Error error;
};

XMLParserTestRun xmlParserTestRun(const std::string& xml) {
    // Declared before the parser, so the recorder behind the delegate pointer outlives it.
    XMLParserTestRun run;
    XMLParser parser(xml);
    parser.setDelegate(&run.recorder);
    run.ok = parser.parse();
    run.error = parser.parserError();
    return run;
}

TEST(XMLParserTest, EventsInDocumentOrderWithAttributesAndPredefinedEntities) {
    auto run = xmlParserTestRun(
        "<?xml version=\"1.0\"?><div class=\"storySection\" x:id='7'>A &amp; B &lt;&#65;&gt; <b>bold</b>"
        "<![CDATA[<raw>]]>&quot;&apos;</div>");
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(run.error.code, 0);
    EXPECT_EQ(run.recorder.events, (std::vector<std::string>{"<div class=storySection x:id=7>", "<b>", "</b>", "</div>"}));
    // The character reference 65 becomes "A", the predefined entities become their characters, and
    // the CDATA content "<raw>" arrives as plain text and not as an element.
    EXPECT_EQ(run.recorder.text, "A & B <A> bold<raw>\"'");
}

TEST(XMLParserTest, ABareDocumentTypeIsReadPast) {
    // A document type with nothing but a name is accepted, with or without an XML declaration or
    // extra white space. It produces no event of its own.
    for (const char* xml : {"<!DOCTYPE html><html><p>x</p></html>", "<?xml version=\"1.0\"?>\n<!DOCTYPE html >\n<html><p>x</p></html>"}) {
        SCOPED_TRACE(xml);
        auto run = xmlParserTestRun(xml);
        EXPECT_TRUE(run.ok);
        EXPECT_EQ(run.recorder.events, (std::vector<std::string>{"<html>", "<p>", "</p>", "</html>"}));
        EXPECT_EQ(run.recorder.text, "x");
    }
}

TEST(XMLParserTest, StopsAtTheFirstErrorKeepingWhatCameBefore) {
    struct Case {
        const char* xml;
        const char* textBefore;
        std::int64_t code;  // 0: any parser code
    };
    // In the first case "Hello " and "there" are delivered before the wrong end tag is met, so
    // "Hello there" is expected. A document type with an internal subset, even an empty one, or
    // with an external identifier is refused with its own code. An empty document is an error too.
    const Case cases[] = {
        {"<div>Hello <b>there</div><p>never</p>", "Hello there", 0},       // mismatched end tag
        {"<div>caf&eacute; after</div>", "caf", 0},                          // entity that is not predefined
        {"<div>one</div><div>two</div>", "one", 0},                          // second root element
        {"<!DOCTYPE d [<!ENTITY e \"boom\">]><d>&e;</d>", "", XMLParser::kDocumentTypeRefusedCode},
        {"<!DOCTYPE d SYSTEM \"file:///etc/passwd\"><d>x</d>", "", XMLParser::kDocumentTypeRefusedCode},
        {"<!DOCTYPE d PUBLIC \"-//X//Y\" \"http://127.0.0.1:9/d.dtd\"><d>x</d>", "", XMLParser::kDocumentTypeRefusedCode},
        {"<!DOCTYPE d [ ]><d>x</d>", "", XMLParser::kDocumentTypeRefusedCode},  // an empty internal subset too
        {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        auto run = xmlParserTestRun(c.xml);
        EXPECT_FALSE(run.ok);
        EXPECT_NE(run.error.code, 0);
        EXPECT_EQ(run.error.domain, XMLParser::kErrorDomain);
        if (c.code != 0) {
            EXPECT_EQ(run.error.code, c.code);
        }
        // Compares a prefix, so an empty textBefore matches whatever was recorded. The searches
        // below then rule out text from behind the error, the replacement text of the entity and
        // the content of the file named in the document type.
        EXPECT_EQ(run.recorder.text.substr(0, std::string(c.textBefore).size()), c.textBefore);
        EXPECT_EQ(run.recorder.text.find("never"), std::string::npos);
        EXPECT_EQ(run.recorder.text.find("boom"), std::string::npos);
        EXPECT_EQ(run.recorder.text.find("root:"), std::string::npos);
        // Calling back on an empty vector is undefined, so the test has to stop here if nothing
        // was recorded.
        ASSERT_FALSE(run.recorder.events.empty());
        EXPECT_EQ(run.recorder.events.back()[0], '!');
        // Together with the check on the last event this means that the error is reported once and
        // nothing follows it.
        EXPECT_EQ(std::count_if(run.recorder.events.begin(), run.recorder.events.end(),
                                [](const std::string& e) { return e[0] == '!'; }),
                  1);
    }
}

TEST(XMLParserTest, DepthAndSizeAreBounded) {
    std::string deep;
    // Nesting of exactly kMaxDepth elements still parses; the extra element wrapped around it
    // below is one too many.
    for (int i = 0; i < XMLParser::kMaxDepth; ++i) deep += "<a>";
    deep += "x";
    for (int i = 0; i < XMLParser::kMaxDepth; ++i) deep += "</a>";
    EXPECT_TRUE(xmlParserTestRun(deep).ok);
    auto tooDeep = xmlParserTestRun("<a>" + deep + "</a>");
    EXPECT_FALSE(tooDeep.ok);
    EXPECT_EQ(tooDeep.error.code, XMLParser::kTooDeepCode);

    // The content alone uses up the limit, and the two tags add 7 bytes beyond it. No characters
    // may reach the delegate in that case.
    std::string big = "<a>" + std::string(XMLParser::kMaxBytes, 'x') + "</a>";
    auto tooBig = xmlParserTestRun(big);
    EXPECT_FALSE(tooBig.ok);
    EXPECT_EQ(tooBig.error.code, XMLParser::kTooLargeCode);
    EXPECT_TRUE(tooBig.recorder.text.empty());
}

TEST(XMLParserTest, AbortAndThrowingDelegatesEndTheParse) {
    struct Aborter : XMLParserDelegate {
        int starts = 0;
        void didStartElement(XMLParser& parser, const std::string&, const std::string&, const std::string&,
                             const std::map<std::string, std::string>&) override {
            // The second start is b, so c and d must not be reported and the count stays at 2. An
            // abort makes parse return false with a code of its own.
            if (++starts == 2) parser.abortParsing();
        }
    } aborter;
    XMLParser parser("<a><b/><c/><d/></a>");
    parser.setDelegate(&aborter);
    EXPECT_FALSE(parser.parse());
    EXPECT_EQ(parser.parserError().code, XMLParser::kAbortedCode);
    EXPECT_EQ(aborter.starts, 2);

    struct Thrower : XMLParserDelegate {
        void foundCharacters(XMLParser&, const std::string&) override { throw std::runtime_error("delegate"); }
    } thrower;
    XMLParser throwing("<a>text</a>");
    throwing.setDelegate(&thrower);
    // An exception thrown by the delegate leaves parse with its type intact and is not turned into
    // a parser error.
    EXPECT_THROW(throwing.parse(), std::runtime_error);

    // A delegate is optional: without one the document is still parsed and the result returned.
    XMLParser noDelegate("<a>text</a>");
    EXPECT_TRUE(noDelegate.parse());
}

}  // namespace

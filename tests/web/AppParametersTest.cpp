/*
 * Checks the text that passes between web pages and the app: parameters a page sends, script text
 * sent back to it, and hex tokens in a web command. Unreadable input has to end in a plain
 * fallback such as a count of 0, an index of -1, an empty optional or an empty list. Script text
 * is compared character by character, because one wrong escape changes what the script means.
 */
#include <gtest/gtest.h>

#include "src/web/TarvoWeb/TarvoWebAppParameters.h"
#include "src/web/TarvoWeb/TarvoWebScriptText.h"

namespace {

namespace P = TarvoWebAppParameters;
using Text = std::optional<std::string>;

TEST(AppParametersTest, PopCountsAndData) {
    struct Case {
        Text parameter;
        std::int64_t count;
        Text data;
    };
    // Two forms are read: plain text with a leading integer, and an object. "  -3 pages" gives -3,
    // as blanks are skipped and reading stops after the digits. In the object the types count:
    // goBackBy as the text "1" gives 0, and data that is no text gives none.
    const std::vector<Case> cases = {
        {std::nullopt, 0, std::nullopt},
        {"2", 2, std::nullopt},
        {"  -3 pages", -3, std::nullopt},
        {R"({"goBackBy": 1, "data": "{\"a\":1}"})", 1, R"({"a":1})"},
        {R"({"goBackBy": "1", "data": 5})", 0, std::nullopt},
        {"x", 0, std::nullopt},
        {"", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter.value_or("(none)"));
        const auto pop = P::pop(c.parameter);
        EXPECT_EQ(pop.count, c.count);
        EXPECT_EQ(pop.data, c.data);
    }
    EXPECT_EQ(P::leadingInteger(std::string("3")), 3);
    EXPECT_EQ(P::leadingInteger(std::string("x")), 0);
    EXPECT_EQ(P::leadingInteger(std::string("")), 0);
    EXPECT_EQ(P::leadingInteger(std::nullopt), 0);
}

TEST(AppParametersTest, PagesScreensAndStacks) {
    const auto page = P::pageObject(std::string(R"({"webpage": "detail.html", "data": {"x": 1}})"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->webpage, "detail.html");
    EXPECT_FALSE(page->data);  // an object is no data text
    EXPECT_FALSE(P::pageObject(std::string(R"({"data": "1"})")));
    EXPECT_FALSE(P::pageObject(std::nullopt));
    EXPECT_EQ(P::pageObject(std::string(R"({"webpage": "a.html", "data": "[1]"})"))->data, Text("[1]"));
    EXPECT_EQ(P::screenObject(std::string(R"({"screenName": "alerts"})"))->screenName, "alerts");
    EXPECT_FALSE(P::screenObject(std::string("{}")));

    // The package passed in replaces the one in the entry, so "other" becomes "appt". Data that is
    // an object is kept here as compact JSON text, whereas pageObject above drops it. The entry 5
    // is no object and falls out, leaving one.
    const auto stack = P::navigationStack(R"([{"webpage": "a.html", "data": {"k": [1]}, "package": "other"}, 5])", "appt");
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0]["package"], platform::Value("appt"));
    EXPECT_EQ(stack[0]["data"], platform::Value(R"({"k":[1]})"));
    EXPECT_EQ(stack[0]["webpage"], platform::Value("a.html"));
    EXPECT_TRUE(P::navigationStack("{}", "appt").empty());
}

TEST(AppParametersTest, IconNames) {
    EXPECT_EQ(P::toolbarIconFromName(std::string("starOUTLINE")), 18);
    // Letter case is ignored in the lookups. Index 0 is a real icon, so an unknown name has to
    // give -1, and callers must not test the result for zero.
    EXPECT_EQ(P::toolbarIconFromName(std::string("AddUser")), 0);
    EXPECT_EQ(P::toolbarIconFromName(std::string("Nope")), -1);
    EXPECT_STREQ(P::toolbarIconName(0), "AddUser");
    EXPECT_STREQ(P::toolbarIconName(20), "Trash");
    // The last icon has index 20; one past it gives null, not a name.
    EXPECT_EQ(P::toolbarIconName(21), nullptr);
    // Bar buttons have a numbering of their own: 20 is FastForward here but Trash in the toolbar.
    EXPECT_EQ(P::barButtonIconFromName(std::string("edit")), 2);
    EXPECT_EQ(P::barButtonIconFromName(std::string("FastForward")), 20);
    EXPECT_EQ(P::barButtonIconFromName(std::string("Share")), -1);
}

TEST(ScriptTextTest, LiteralsAndReplies) {
    // The last three bytes are U+2028, which JSON allows unescaped but older JavaScript treats as
    // a line end inside a string, so it is written as an escape.
    EXPECT_EQ(TarvoWebScriptText::jsonStringLiteral("a\"b\\c\n\x01\xe2\x80\xa8"), R"("a\"b\\c\n\u0001\u2028")");
    EXPECT_EQ(TarvoWebScriptText::singleQuotedLiteral("it's\\\r"), R"('it\'s\\\r')");
    EXPECT_EQ(TarvoWebScriptText::pageDataText("[1, \"\xe2\x80\xa9\"]"), "[1, \"\\u2029\"]");
    // Text that is one JSON value passes through as it is, apart from separators such as U+2029
    // above. This text is no JSON, and "{} {}" is two values and not one, so both become string
    // literals.
    EXPECT_EQ(TarvoWebScriptText::pageDataText("PROS 1"), R"("PROS 1")");
    EXPECT_EQ(TarvoWebScriptText::pageDataText("{} {}"), R"("{} {}")");
    EXPECT_EQ(TarvoWebScriptText::moduleReply("7", true, std::nullopt), "RuzU.handleResponse('7',true);");
    EXPECT_EQ(TarvoWebScriptText::moduleReply("7", false, std::nullopt), "RuzU.handleResponse('7',false);");
    EXPECT_EQ(TarvoWebScriptText::moduleReply("7", true, platform::Value::dictionary({{"cause", "actionCreated"}, {"actionHandle", 0}})),
              R"(RuzU.handleResponse('7',true,{"actionHandle":0,"cause":"actionCreated"});)");
    // Two rules meet here. The quotes in the id are escaped, so it stays inside its literal. The
    // binary value has no JSON form, so the reply turns to false with an error although true was
    // passed in. Only the start is compared, because the error's wording follows.
    const auto bad = TarvoWebScriptText::moduleReply("x'); alert(1); ('", true, platform::Value::dictionary({{"d", platform::Data{1, 2}}}));
    EXPECT_EQ(bad.rfind("RuzU.handleResponse('x\\'); alert(1); (\\'',false,{error: \"", 0), 0u) << bad;
}

}  // namespace

#include "src/web/Web/F2WebCommandTokens.h"

namespace {

TEST(WebCommandTokensTest, HexTokens) {
    // Prefixes match in either letter case, and the rest is read as pairs of hex digits: 74 65 73
    // 74 is "test". Tokens without a known prefix are passed over.
    const auto t = F2WebCommandTokens::parse({"WEB", "PACKAGENAME:74657374", "filename:612e68746d6c", "DATA:7b7d", "other"});
    EXPECT_EQ(t.packageName, std::optional<std::string>("test"));
    EXPECT_EQ(t.filename, std::optional<std::string>("a.html"));
    EXPECT_EQ(t.data, std::optional<std::string>("{}"));
    // Five digits make the bytes c3 and a9, which are "é", and a left-over digit that is dropped.
    // The lone digit in the first token makes no whole byte, and the later token supplies the
    // name.
    EXPECT_EQ(F2WebCommandTokens::parse({"packagename:6", "packagename:c3a9f"}).packageName, std::optional<std::string>("é"));
    EXPECT_FALSE(F2WebCommandTokens::parse({"packagename:ff41"}).packageName);  // no UTF-8
    EXPECT_FALSE(F2WebCommandTokens::hasPackageToken({"packagename:"}));     // 12 characters
    // A single character after the prefix is enough here, although one hex digit does not make a
    // byte.
    EXPECT_TRUE(F2WebCommandTokens::hasPackageToken({"x", "PackageName:7"}));
    EXPECT_EQ(F2WebCommandTokens::textFromHex("2f2e2e"), std::optional<std::string>("/.."));  // confinement is the package's
    EXPECT_FALSE(F2WebCommandTokens::textFromHex("eda080"));                                 // a surrogate
}

}  // namespace

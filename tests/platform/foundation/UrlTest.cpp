#include "platform/foundation/Url.h"

#include <gtest/gtest.h>

using platform::Url;

namespace {

TEST(UrlTest, ParsesComponentsAndRoundTrips) {
    struct Case {
        const char* text;
        const char* scheme;
        std::optional<std::string> user;
        std::optional<std::string> password;
        const char* host;
        std::optional<int> port;
        const char* path;
        std::optional<std::string> query;
        std::optional<std::string> fragment;
        bool opaque;
    };
    const Case cases[] = {
        {"https://example.com", "https", {}, {}, "example.com", {}, "", {}, {}, false},
        {"https://user:p%40ss@Example.com:8443/a/b%20c?x=1&y=%2B#top", "https", "user", "p@ss", "Example.com", 8443,
         "/a/b c", "x=1&y=%2B", "top", false},
        {"http://[::1]:8080/status", "http", {}, {}, "::1", 8080, "/status", {}, {}, false},
        {"http://[fe80::1%25eth0]/", "http", {}, {}, "fe80::1%25eth0", {}, "/", {}, {}, false},
        {"http://host:/empty-port", "http", {}, {}, "host", {}, "/empty-port", {}, {}, false},
        {"file:///tmp/a%20b.txt", "file", {}, {}, "", {}, "/tmp/a b.txt", {}, {}, false},
        {"mailto:someone@example.com?subject=Hello%20there", "mailto", {}, {}, "", {}, "someone@example.com",
         "subject=Hello%20there", {}, true},
        {"kxg:quote/ABC.X?period=1d", "kxg", {}, {}, "", {}, "quote/ABC.X", "period=1d", {}, true},
        {"kxg:", "kxg", {}, {}, "", {}, "", {}, {}, true},
        {"urn:isbn:0451450523", "urn", {}, {}, "", {}, "isbn:0451450523", {}, {}, true},
        {"../up/file.html?q#f", "", {}, {}, "", {}, "../up/file.html", "q", "f", false},
        {"//cdn.example/x.js", "", {}, {}, "cdn.example", {}, "/x.js", {}, {}, false},
        {"?only=query", "", {}, {}, "", {}, "", "only=query", {}, false},
        {"#frag", "", {}, {}, "", {}, "", {}, "frag", false},
        {"http://h/p?a=b?c#d/e?f", "http", {}, {}, "h", {}, "/p", "a=b?c", "d/e?f", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto url = Url::parse(c.text);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->string(), c.text);
        EXPECT_EQ(url->scheme(), c.scheme);
        EXPECT_EQ(url->user(), c.user);
        EXPECT_EQ(url->password(), c.password);
        EXPECT_EQ(url->host(), c.host);
        EXPECT_EQ(url->port(), c.port);
        EXPECT_EQ(url->path(), c.path);
        EXPECT_EQ(url->query(), c.query);
        EXPECT_EQ(url->fragment(), c.fragment);
        EXPECT_EQ(url->isOpaque(), c.opaque);
        EXPECT_EQ(Url::parse(url->string()), url);
    }
    EXPECT_EQ(Url::parse("mailto:a@b.example?subject=x")->resourceSpecifier(), "a@b.example?subject=x");
    EXPECT_EQ(Url::parse("kxg:quote/ABC")->resourceSpecifier(), "quote/ABC");
}

TEST(UrlTest, RejectsMalformedText) {
    const char* bad[] = {
        "",
        "http://exa mple.com/",       // space
        "http://example.com/caf\xC3\xA9",  // raw UTF-8
        "http://example.com/%zz",     // bad escape
        "http://example.com/%4",      // short escape
        "http://example.com/a#b#c",   // second '#'
        "http://[::1/",               // unclosed bracket
        "http://[::g]/",              // not an IPv6 address
        "http://[::1]x/",             // junk after the bracket
        "http://host:80a/",           // port not a number
        "http://host:65536/",         // port out of range
        "http://a@b@c/",              // two '@'
        "1http://host/",              // scheme must begin with a letter
        "ht_tp://host/",              // '_' not allowed in a scheme
        "http://ho<st/",
        "http://host/{x}",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Url::parse(text).has_value());
    }
}

TEST(UrlTest, PercentEncodingAndDecoding) {
    EXPECT_EQ(Url::percentEncode("a b/c?d=e&f~g-h.i_j"), "a%20b%2Fc%3Fd%3De%26f~g-h.i_j");
    EXPECT_EQ(Url::percentEncode("a b/c", "/"), "a%20b/c");
    EXPECT_EQ(Url::percentEncode("caf\u00e9 \u20ac"), "caf%C3%A9%20%E2%82%AC");
    EXPECT_EQ(Url::percentEncode(std::string("\0\xff", 2)), "%00%FF");

    struct Case {
        const char* text;
        std::optional<std::string> decoded;
    };
    const Case cases[] = {
        {"caf%C3%A9%20%e2%82%ac", "caf\u00e9 \u20ac"},
        {"a+b", "a+b"},
        {"100%25", "100%"},
        {"", ""},
        {"%", std::nullopt},
        {"%4", std::nullopt},
        {"abc%", std::nullopt},
        {"%G0", std::nullopt},
        {"%0g", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Url::percentDecode(c.text), c.decoded);
    }
}

TEST(UrlTest, QueryItems) {
    auto url = Url::parse("https://h/s?name=J%C3%BCrgen&tag=a+b&flag&empty=&&eq=x%3Dy=z&name=second");
    ASSERT_TRUE(url);
    std::vector<Url::QueryItem> expected = {
        {"name", "J\u00fcrgen"}, {"tag", "a+b"}, {"flag", ""}, {"empty", ""}, {"eq", "x=y=z"}, {"name", "second"},
    };
    EXPECT_EQ(url->queryItems(), expected);
    EXPECT_EQ(url->queryValue("name"), "J\u00fcrgen");
    EXPECT_EQ(url->queryValue("flag"), "");
    EXPECT_EQ(url->queryValue("missing"), std::nullopt);
    EXPECT_TRUE(Url::parse("https://h/")->queryItems().empty());
}

TEST(UrlTest, PathHelpers) {
    auto url = *Url::parse("https://h/docs/My%20Report.final.pdf?x=1#p2");
    EXPECT_EQ(url.pathComponents(), (std::vector<std::string>{"/", "docs", "My Report.final.pdf"}));
    EXPECT_EQ(url.lastPathComponent(), "My Report.final.pdf");
    EXPECT_EQ(url.pathExtension(), "pdf");
    EXPECT_EQ(Url::parse("https://h/dir/")->lastPathComponent(), "dir");
    EXPECT_EQ(Url::parse("https://h/.hidden")->pathExtension(), "");
    EXPECT_EQ(Url::parse("https://h")->pathComponents(), std::vector<std::string>{});
    EXPECT_TRUE(Url::parse("mailto:a@b.example")->pathComponents().empty());

    EXPECT_EQ(url.appendingPathComponent("page 2").string(), "https://h/docs/My%20Report.final.pdf/page%202?x=1#p2");
    EXPECT_EQ(Url::parse("https://h/dir/")->appendingPathComponent("a/b").string(), "https://h/dir/a/b");
    EXPECT_EQ(Url::parse("https://h")->appendingPathComponent("x?y").string(), "https://h/x%3Fy");
}

TEST(UrlTest, FileUrls) {
    Url url = Url::fileUrl("/var/data/Caf\u00e9 menu#1.txt");
    EXPECT_EQ(url.string(), "file:///var/data/Caf%C3%A9%20menu%231.txt");
    EXPECT_TRUE(url.isFileUrl());
    EXPECT_EQ(url.path(), "/var/data/Caf\u00e9 menu#1.txt");
    EXPECT_EQ(Url::parse(url.string()), url);
    EXPECT_TRUE(Url::fileUrl("relative.txt").path().starts_with('/'));
    EXPECT_FALSE(Url::parse("https://h/")->isFileUrl());
}

TEST(UrlTest, ResolvesReferencesAsRfc3986Says) {
    // The normal and abnormal examples of RFC 3986 section 5.4, and a few of our own.
    const Url base = *Url::parse("http://a/b/c/d;p?q");
    const std::pair<const char*, const char*> cases[] = {
        {"g:h", "g:h"},
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"g;x?y#s", "http://a/b/c/g;x?y#s"},
        {"", "http://a/b/c/d;p?q"},
        {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../..", "http://a/"},
        {"../../g", "http://a/g"},
        {"../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"/../g", "http://a/g"},
        {"g.", "http://a/b/c/g."},
        {"..g", "http://a/b/c/..g"},
        {"./../g", "http://a/b/g"},
        {"g/./h", "http://a/b/c/g/h"},
        {"g/../h", "http://a/b/c/h"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"g?y/./x", "http://a/b/c/g?y/./x"},
        {"g#s/../x", "http://a/b/c/g#s/../x"},
        {"http:g", "http:g"},
    };
    for (const auto& [reference, target] : cases) {
        SCOPED_TRACE(reference);
        auto resolved = base.resolving(reference);
        ASSERT_TRUE(resolved.has_value());
        EXPECT_EQ(resolved->string(), target);
    }
    EXPECT_EQ(Url::parse("https://h")->resolving("x.css")->string(), "https://h/x.css");
    EXPECT_EQ(Url::parse("https://h/page#top")->resolving("")->string(), "https://h/page");
    EXPECT_FALSE(base.resolving("bad path").has_value());
}

}  // namespace

/*
 * Stores cookies from response header lines and checks which of them go back for a given URL.
 * Host, path, scheme and expiry time each decide whether a cookie is sent. Time comes from a
 * virtual clock that a test advances by hand, so expiry needs no waiting.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Url.h"
#include "platform/network/HttpCookieStorage.h"

using platform::HttpCookieStorage;
using platform::Url;

namespace {

class CookieStore : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::useVirtual(platform::Date{1'000'000}); }
    void TearDown() override { platform::Clock::useReal(); }
    std::string header(const std::string& url) const { return store.cookieHeader(*Url::parse(url)); }
    // Takes one cookie per line; as in header(), the URL must be one that parses, because the
    // result is dereferenced.
    void set(const std::string& lines, const std::string& url) { store.setCookiesFromHeader(lines, *Url::parse(url)); }
    HttpCookieStorage store;
};

TEST_F(CookieStore, CookiesGoBackWhereTheyApply) {
    set("a=1\nb=2; Path=/auth; Secure\nc=3; Domain=.example.com; Path=/\nd=4; Domain=other.com\ne=5; Domain=com",
        "https://login.example.com/auth/login.aspx");
    struct Case {
        const char* url;
        const char* header;
    };
    const Case cases[] = {
        {"https://login.example.com/auth/home.aspx", "a=1; b=2; c=3"},
        {"http://login.example.com/auth/home.aspx", "a=1; c=3"},   // b only over https
        {"https://login.example.com/authority", "c=3"},            // a: the folder "/auth" only; b: "/auth" is not "/authority"
        {"https://www.example.com/auth/x", "c=3"},                 // a and b belong to the host that set them
        {"https://example.com/", "c=3"},
        {"https://other.com/auth/x", ""},                          // another site's Domain is refused
        {"https://badexample.com/auth/x", ""},
    };
    // d and e appear in no row: login.example.com may set a cookie neither for other.com nor for
    // the bare com.
    for (const auto& c : cases) EXPECT_EQ(header(c.url), c.header) << c.url;
}

TEST_F(CookieStore, ExpiryAndReplacement) {
    set("s=1; Max-Age=60\nt=1; Expires=Thu, 01 Jan 1970 00:00:01 GMT", "https://h.example/");
    EXPECT_EQ(header("https://h.example/"), "s=1");
    set("s=2; Max-Age=60", "https://h.example/");
    EXPECT_EQ(header("https://h.example/"), "s=2");
    // One second past the 60 that the replacement s was given.
    platform::Clock::advance(61);
    EXPECT_EQ(header("https://h.example/"), "");
    set("u=1\nu=; Max-Age=0", "https://h.example/");
    // Max-Age=0 takes u back out at once, and the expired s is no longer listed either.
    EXPECT_TRUE(store.cookies().empty());
    set("broken\n=novalue\nv=1", "https://h.example/");
    // A line without "=" and one without a name are dropped, while the rest of the same header
    // still counts.
    EXPECT_EQ(header("https://h.example/"), "v=1");
    set("w=1\nx=1; Domain=h.example", "https://h.example/");
    set("y=1", "https://other.example/");
    // Letter case and port are ignored: v, w and x go, with or without a Domain of their own,
    // while y on the other host stays.
    store.deleteCookiesForDomain("H.example:8443");
    EXPECT_EQ(header("https://h.example/"), "");
    EXPECT_EQ(header("https://other.example/"), "y=1");
    store.deleteAllCookies();
    EXPECT_EQ(header("https://h.example/"), "");
}

}  // namespace

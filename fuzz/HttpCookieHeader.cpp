// Fuzz target for the cookie store's reading of "Set-Cookie" fields: the input's first line is the
// address that answered, the rest the fields (one a line). What is kept never exceeds the store's
// limits, a host-only cookie is never sent to another host, and a Secure one never over http.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/foundation/Url.h"
#include "platform/network/HttpCookieStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto newline = text.find('\n');
    const auto url = platform::Url::parse(text.substr(0, newline == std::string::npos ? text.size() : newline));
    if (!url) return 0;
    platform::HttpCookieStorage store;
    store.setCookiesFromHeader(newline == std::string::npos ? std::string() : text.substr(newline + 1), *url);
    const auto cookies = store.cookies();
    if (cookies.size() > platform::HttpCookieStorage::kMaxCookies) std::abort();
    for (const auto& cookie : cookies) {
        if (cookie.name.size() + cookie.value.size() > platform::HttpCookieStorage::kMaxCookieBytes) std::abort();
    }
    store.cookieHeader(*url);
    if (const auto other = platform::Url::parse("http://other-host.invalid/")) {
        for (const auto& cookie : store.cookiesForUrl(*other)) {
            if (cookie.hostOnly || cookie.secure) std::abort();
        }
    }
    return 0;
}

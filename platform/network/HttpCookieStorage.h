#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"

namespace platform {

class Url;

// One cookie a server set.
struct HttpCookie {
    std::string name;
    std::string value;
    std::string domain;  // lower case, without a leading dot
    std::string path = "/";
    bool hostOnly = true;   // no Domain attribute: only the host that set it gets it back
    bool secure = false;    // only over https
    bool httpOnly = false;
    std::optional<Date> expires;  // none: a session cookie
};

// The device's cookies (in memory, for the life of the program or until cleared): what servers
// set in "Set-Cookie" fields is kept and sent back to the addresses it applies to. A Domain
// attribute is honoured only for the setting host or a parent of it (never a bare top-level name);
// an expiry in the past deletes; Max-Age wins over Expires. Thread-safe.
class HttpCookieStorage {
public:
    static constexpr std::size_t kMaxCookies = 300;
    static constexpr std::size_t kMaxCookieBytes = 4096;

    static const std::shared_ptr<HttpCookieStorage>& shared();

    // Keeps the cookies of one reply to `url` ("Set-Cookie" values, one per line).
    void setCookiesFromHeader(const std::string& setCookieLines, const Url& url);
    // The "Cookie" field for a request to `url`; empty when none applies.
    std::string cookieHeader(const Url& url) const;
    std::vector<HttpCookie> cookies() const;
    std::vector<HttpCookie> cookiesForUrl(const Url& url) const;
    void deleteAllCookies();
    // Deletes the cookies whose domain is `domain` (a host name, any letter case; no port).
    void deleteCookiesForDomain(const std::string& domain);

private:
    void setCookie(const std::string& line, const Url& url, Date now);
    void dropExpired(Date now) const;

    mutable std::mutex cookiesMutex_;  // guards cookies_
    mutable std::vector<HttpCookie> cookies_;
};

}  // namespace platform

#include "platform/network/HttpCookieStorage.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/foundation/Url.h"

namespace platform {

namespace {

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool domainMatches(const std::string& host, const std::string& domain) {
    if (host == domain) return true;
    return host.size() > domain.size() && host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
           host[host.size() - domain.size() - 1] == '.';
}

bool pathMatches(const std::string& requestPath, const std::string& cookiePath) {
    if (requestPath == cookiePath) return true;
    if (requestPath.rfind(cookiePath, 0) != 0) return false;
    return cookiePath.back() == '/' || requestPath[cookiePath.size()] == '/';
}

// The folder of a request's path: what a cookie without a Path attribute applies to.
std::string defaultPath(const Url& url) {
    std::string path = url.path();
    if (path.empty() || path[0] != '/') return "/";
    const auto slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool isIpAddress(const std::string& host) {
    return host.find(':') != std::string::npos ||
           std::all_of(host.begin(), host.end(), [](unsigned char c) { return std::isdigit(c) || c == '.'; });
}

}  // namespace

const std::shared_ptr<HttpCookieStorage>& HttpCookieStorage::shared() {
    // Never destroyed: transfer threads may still reach it while the program exits.
    static const auto* storage = new std::shared_ptr<HttpCookieStorage>(std::make_shared<HttpCookieStorage>());
    return *storage;
}

void HttpCookieStorage::setCookiesFromHeader(const std::string& setCookieLines, const Url& url) {
    const Date now = Date::now();
    std::lock_guard lock(cookiesMutex_);
    std::size_t start = 0;
    while (start <= setCookieLines.size()) {
        auto end = setCookieLines.find('\n', start);
        if (end == std::string::npos) end = setCookieLines.size();
        const auto line = setCookieLines.substr(start, end - start);
        if (!line.empty() && line.size() <= kMaxCookieBytes) setCookie(line, url, now);
        start = end + 1;
    }
}

void HttpCookieStorage::setCookie(const std::string& line, const Url& url, Date now) {
    const std::string host = lowered(url.host());
    if (host.empty()) return;
    HttpCookie cookie;
    cookie.path.clear();  // until a Path attribute sets it
    std::optional<double> maxAge;
    std::size_t start = 0;
    bool first = true;
    while (start <= line.size()) {
        auto end = line.find(';', start);
        if (end == std::string::npos) end = line.size();
        const std::string_view part(line.data() + start, end - start);
        const auto equals = part.find('=');
        const std::string key = trimmed(part.substr(0, equals));
        const std::string value = equals == std::string_view::npos ? std::string() : trimmed(part.substr(equals + 1));
        if (first) {
            if (equals == std::string_view::npos || key.empty()) return;
            cookie.name = key;
            cookie.value = value;
            first = false;
        } else {
            const std::string attribute = lowered(key);
            if (attribute == "domain" && !value.empty()) {
                std::string domain = lowered(value[0] == '.' ? value.substr(1) : value);
                // Only the host itself or a parent of it, never a bare top-level name or an address's part.
                if (!domainMatches(host, domain) || domain.find('.') == std::string::npos || (isIpAddress(host) && domain != host)) return;
                cookie.domain = domain;
                cookie.hostOnly = false;
            } else if (attribute == "path" && !value.empty() && value[0] == '/') {
                cookie.path = value;
            } else if (attribute == "secure") {
                cookie.secure = true;
            } else if (attribute == "httponly") {
                cookie.httpOnly = true;
            } else if (attribute == "max-age") {
                char* rest = nullptr;
                const double seconds = std::strtod(value.c_str(), &rest);
                if (!value.empty() && rest && *rest == '\0') maxAge = seconds;
            } else if (attribute == "expires" && !cookie.expires) {
                const time_t when = curl_getdate(value.c_str(), nullptr);
                if (when != -1) cookie.expires = Date{static_cast<double>(when)};
            }
        }
        start = end + 1;
    }
    if (maxAge) cookie.expires = now.addingTimeInterval(*maxAge);
    if (cookie.hostOnly) cookie.domain = host;
    if (cookie.path.empty()) cookie.path = defaultPath(url);
    const auto same = std::find_if(cookies_.begin(), cookies_.end(), [&](const HttpCookie& c) {
        return c.name == cookie.name && c.domain == cookie.domain && c.path == cookie.path;
    });
    if (same != cookies_.end()) cookies_.erase(same);
    if (cookie.expires && *cookie.expires <= now) return;  // an expiry in the past deletes
    if (cookies_.size() >= kMaxCookies) cookies_.erase(cookies_.begin());
    cookies_.push_back(std::move(cookie));
}

void HttpCookieStorage::dropExpired(Date now) const {
    std::erase_if(cookies_, [now](const HttpCookie& c) { return c.expires && *c.expires <= now; });
}

std::vector<HttpCookie> HttpCookieStorage::cookiesForUrl(const Url& url) const {
    const std::string host = lowered(url.host());
    const bool secure = lowered(url.scheme()) == "https";
    std::string path = url.path();
    if (path.empty()) path = "/";
    std::lock_guard lock(cookiesMutex_);
    dropExpired(Date::now());
    std::vector<HttpCookie> out;
    for (const auto& c : cookies_) {
        if (c.secure && !secure) continue;
        if (c.hostOnly ? host != c.domain : !domainMatches(host, c.domain)) continue;
        if (!pathMatches(path, c.path)) continue;
        out.push_back(c);
    }
    // Longer paths first, as servers expect.
    std::stable_sort(out.begin(), out.end(), [](const HttpCookie& a, const HttpCookie& b) { return a.path.size() > b.path.size(); });
    return out;
}

std::string HttpCookieStorage::cookieHeader(const Url& url) const {
    std::string header;
    for (const auto& c : cookiesForUrl(url)) {
        if (!header.empty()) header += "; ";
        header += c.name + "=" + c.value;
    }
    return header;
}

std::vector<HttpCookie> HttpCookieStorage::cookies() const {
    std::lock_guard lock(cookiesMutex_);
    dropExpired(Date::now());
    return cookies_;
}

void HttpCookieStorage::deleteAllCookies() {
    std::lock_guard lock(cookiesMutex_);
    cookies_.clear();
}

void HttpCookieStorage::deleteCookiesForDomain(const std::string& domain) {
    const std::string name = lowered(domain.substr(0, domain.find(':')));
    std::lock_guard lock(cookiesMutex_);
    std::erase_if(cookies_, [&](const HttpCookie& c) { return c.domain == name; });
}

}  // namespace platform

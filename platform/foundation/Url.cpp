/*
 * Splits URL text into components, keeps them percent-encoded, and rebuilds, decodes, extends or
 * resolves URLs from them. Parsing cuts off the fragment, query, scheme and authority in that
 * order, and what remains is the path; a piece is checked before it is stored, and later code
 * relies on that. Accessors decode on demand from the stored text. Operations that derive a URL
 * return a new object and leave this one unchanged.
 */
#include "platform/foundation/Url.h"

#include <arpa/inet.h>
#include <charconv>

namespace platform {

namespace {

bool urlIsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool urlIsDigit(char c) { return c >= '0' && c <= '9'; }
bool urlIsUnreserved(char c) { return urlIsAlpha(c) || urlIsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool urlIsSubDelim(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }

// Gives -1 for a character that is no hex digit; callers test for a negative value.
int urlHexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// True when every character is unreserved, a sub-delimiter, one of `extra`, or part of a
// well-formed %XX.
bool urlValidComponent(std::string_view text, std::string_view extra) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Two characters must follow the '%': "%4" has size 2 and fails at i = 0, while "%41"
            // has size 3 and passes.
            if (i + 2 >= text.size()) return false;
            if (urlHexValue(text[i + 1]) < 0 || urlHexValue(text[i + 2]) < 0) return false;
            i += 2;
        } else if (!urlIsUnreserved(c) && !urlIsSubDelim(c) && extra.find(c) == std::string_view::npos) {
            return false;
        }
    }
    // Empty text is valid, which is what admits an empty host, query or fragment.
    return true;
}

bool urlValidScheme(std::string_view s) {
    if (s.empty() || !urlIsAlpha(s.front())) return false;
    for (char c : s) {
        if (!urlIsAlpha(c) && !urlIsDigit(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// "[...]": an IPv6 address (with an optional "%25" zone) or an IPvFuture literal.
bool urlValidIpLiteral(std::string_view literal) {
    if (literal.size() < 2 || literal.front() != '[' || literal.back() != ']') return false;
    std::string_view inside = literal.substr(1, literal.size() - 2);
    if (!inside.empty() && (inside.front() == 'v' || inside.front() == 'V')) {
        std::size_t dot = inside.find('.');
        // The shortest form is like "v1.x": a dot before index 2 would leave no version digits,
        // and a dot at the end no address.
        if (dot == std::string_view::npos || dot < 2 || dot + 1 >= inside.size()) return false;
        for (char c : inside.substr(1, dot - 1)) {
            if (urlHexValue(c) < 0) return false;
        }
        // urlValidComponent accepts %XX, which this form does not allow, hence the separate search
        // for '%'.
        return urlValidComponent(inside.substr(dot + 1), ":") && inside.substr(dot + 1).find('%') == std::string_view::npos;
    }
    std::string_view address = inside;
    // "[fe80::1%25en0]" splits into the address "fe80::1" and the zone "en0". Only the zone's
    // characters are checked, not whether such an interface exists.
    std::size_t zone = inside.find("%25");
    if (zone != std::string_view::npos) {
        address = inside.substr(0, zone);
        std::string_view zoneId = inside.substr(zone + 3);
        if (zoneId.empty() || !urlValidComponent(zoneId, "")) return false;
    }
    // inet_pton needs a null-terminated string, which a view does not provide.
    std::string text(address);
    unsigned char buffer[16];
    return inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

// RFC 3986 section 5.2.4.
std::string urlRemoveDotSegments(std::string_view input) {
    // Each pass consumes the front of `input`, and finished segments collect in `output` with
    // their leading slash. For "/a/b/../c", output grows to "/a/b", the ".." cuts it back to "/a",
    // and "/c" makes it "/a/c".
    std::string output;
    // Removes the last segment together with its slash. On empty output it does nothing, so
    // surplus ".." segments cannot climb above the root.
    auto dropLastSegment = [&output] {
        std::size_t slash = output.rfind('/');
        output.erase(slash == std::string::npos ? 0 : slash);
    };
    while (!input.empty()) {
        if (input.starts_with("../")) {
            input.remove_prefix(3);
        } else if (input.starts_with("./")) {
            input.remove_prefix(2);
        } else if (input.starts_with("/./")) {
            // Removes "/." but keeps the second slash, which begins the next segment.
            input.remove_prefix(2);
        } else if (input == "/.") {
            input = "/";
        } else if (input.starts_with("/../")) {
            input.remove_prefix(3);
            dropLastSegment();
        } else if (input == "/..") {
            // A final "/.." leaves a slash behind, so "/a/.." becomes "/" rather than empty text.
            input = "/";
            dropLastSegment();
        } else if (input == "." || input == "..") {
            input = {};
        } else {
            // The search skips a leading slash so that it moves along with its segment: "/b/c"
            // yields "/b". At least one character is taken each time, so the loop ends.
            std::size_t next = input.find('/', input.front() == '/' ? 1 : 0);
            std::string_view segment = input.substr(0, next);
            output += segment;
            input.remove_prefix(segment.size());
        }
    }
    return output;
}

}  // namespace

std::string Url::percentEncode(std::string_view text, std::string_view allowedExtra) {
    static constexpr char kUpperHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // A '%' is encoded like other reserved bytes unless the caller allows it, so text that is
        // already encoded is encoded again: "%20" becomes "%2520".
        if (urlIsUnreserved(c) || allowedExtra.find(c) != std::string_view::npos) {
            out += c;
        } else {
            // Where char is signed, a byte above 0x7F would be negative and index outside the
            // digit table. Byte 0xC3 gives "%C3".
            auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kUpperHex[byte >> 4];
            out += kUpperHex[byte & 0x0f];
        }
    }
    return out;
}

std::optional<std::string> Url::percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        int high = urlHexValue(text[i + 1]);
        int low = urlHexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // "%4A" gives 4 * 16 + 10 = 74, the letter 'J'. The result is raw bytes; they are not
        // checked to be UTF-8.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::optional<Url> Url::parse(std::string_view text) {
    // Empty text is refused only here. parseReference accepts it, because resolving needs the
    // empty reference.
    if (text.empty()) return std::nullopt;
    return parseReference(text);
}

std::optional<Url> Url::parseReference(std::string_view text) {
    Url url;
    std::string_view rest = text;

    // The fragment goes first because it may itself contain '?': "a#b?c" has the fragment "b?c"
    // and no query. A second '#' fails the component check.
    std::size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        std::string_view fragment = rest.substr(hash + 1);
        if (!urlValidComponent(fragment, ":@/?")) return std::nullopt;
        url.fragment_ = std::string(fragment);
        rest = rest.substr(0, hash);
    }
    std::size_t question = rest.find('?');
    if (question != std::string_view::npos) {
        std::string_view query = rest.substr(question + 1);
        if (!urlValidComponent(query, ":@/?")) return std::nullopt;
        url.query_ = std::string(query);
        rest = rest.substr(0, question);
    }

    // A scheme is whatever precedes the first ':' that comes before any '/'. A relative
    // reference cannot have a ':' in its first segment, so an invalid scheme is an error.
    std::size_t colon = rest.find(':');
    // When there is no '/', find returns npos, which is greater than any colon position. In
    // "a/b:c" the colon comes after the slash, so it belongs to the path.
    if (colon != std::string_view::npos && colon < rest.find('/')) {
        std::string_view scheme = rest.substr(0, colon);
        if (!urlValidScheme(scheme)) return std::nullopt;
        url.scheme_ = std::string(scheme);
        rest.remove_prefix(colon + 1);
    }

    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        std::size_t slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        // The slash that ends the authority stays with the path; without one the path is empty.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        url.hasAuthority_ = true;

        std::size_t at = authority.find('@');
        if (at != std::string_view::npos) {
            std::string_view userInfo = authority.substr(0, at);
            if (!urlValidComponent(userInfo, ":")) return std::nullopt;
            url.userInfo_ = std::string(userInfo);
            authority.remove_prefix(at + 1);
        }
        std::string_view hostPort = authority;
        std::string_view host;
        std::optional<std::string_view> port;
        // An IPv6 address contains colons itself, so the bracketed form must be recognised before
        // a port colon is searched for.
        if (hostPort.starts_with('[')) {
            std::size_t close = hostPort.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            host = hostPort.substr(0, close + 1);
            std::string_view after = hostPort.substr(close + 1);
            if (!after.empty()) {
                if (after.front() != ':') return std::nullopt;
                port = after.substr(1);
            }
            if (!urlValidIpLiteral(host)) return std::nullopt;
        } else {
            // With several colons the earlier ones stay in the host, where ':' is not allowed, so
            // "a:1:2" is rejected.
            std::size_t portColon = hostPort.rfind(':');
            host = hostPort.substr(0, portColon);
            if (portColon != std::string_view::npos) port = hostPort.substr(portColon + 1);
            if (!urlValidComponent(host, "")) return std::nullopt;
        }
        if (port) {
            // from_chars would accept a leading '-' and stop quietly at a letter, so the digits
            // are checked first.
            for (char c : *port) {
                if (!urlIsDigit(c)) return std::nullopt;
            }
            // "host:" is accepted with an empty port text: string() writes the colon back, while
            // port() gives null.
            if (!port->empty()) {
                int value = 0;
                auto [end, ec] = std::from_chars(port->data(), port->data() + port->size(), value);
                // `ec` catches numbers too large for an int, the comparison those from 65536
                // upwards.
                if (ec != std::errc() || value > 65535) return std::nullopt;
            }
            url.portText_ = std::string(*port);
        }
        url.host_ = std::string(host);
    }

    if (!urlValidComponent(rest, ":@/")) return std::nullopt;
    url.path_ = std::string(rest);
    return url;
}

Url Url::fileUrl(const std::filesystem::path& path) {
    // A relative path is taken against the current working directory.
    std::filesystem::path absolute = path.is_absolute() ? path : std::filesystem::absolute(path);
    Url url;
    url.scheme_ = "file";
    url.hasAuthority_ = true;
    // '%' is not among the kept characters, so a file name holding a literal '%' gets "%25" and
    // path() returns the original name.
    url.path_ = percentEncode(absolute.string(), "/!$&'()*+,;=:@");
    return url;
}

std::string Url::string() const {
    std::string out;
    if (!scheme_.empty()) {
        out += scheme_;
        out += ':';
    }
    if (hasAuthority_) {
        out += "//";
        if (userInfo_) {
            out += *userInfo_;
            out += '@';
        }
        out += host_;
        if (portText_) {
            out += ':';
            out += *portText_;
        }
    }
    out += path_;
    if (query_) {
        out += '?';
        out += *query_;
    }
    if (fragment_) {
        out += '#';
        out += *fragment_;
    }
    return out;
}

std::optional<std::string> Url::user() const {
    if (!userInfo_) return std::nullopt;
    std::string_view info = *userInfo_;
    // The split comes before decoding, so an encoded "%3A" stays part of the name. Without a colon
    // the whole text is the user.
    return percentDecode(info.substr(0, info.find(':')));
}

std::optional<std::string> Url::password() const {
    if (!userInfo_) return std::nullopt;
    std::size_t colon = userInfo_->find(':');
    if (colon == std::string::npos) return std::nullopt;
    return percentDecode(std::string_view(*userInfo_).substr(colon + 1));
}

std::string Url::host() const {
    // An IP literal loses only its brackets; a zone stays as written.
    if (host_.starts_with('[')) return host_.substr(1, host_.size() - 2);
    return percentDecode(host_).value_or(host_);
}

std::optional<int> Url::port() const {
    if (!portText_ || portText_->empty()) return std::nullopt;
    int value = 0;
    // The result needs no check: parseReference has already ensured digits and a value up to
    // 65535.
    std::from_chars(portText_->data(), portText_->data() + portText_->size(), value);
    return value;
}

std::string Url::path() const { return percentDecode(path_).value_or(path_); }

bool Url::isOpaque() const { return !scheme_.empty() && !hasAuthority_ && !path_.starts_with('/'); }

// Setting bit 0x20 lowers ASCII letters, so "FILE" matches too.
bool Url::isFileUrl() const {
    return scheme_.size() == 4 && (scheme_[0] | 0x20) == 'f' && (scheme_[1] | 0x20) == 'i' &&
           (scheme_[2] | 0x20) == 'l' && (scheme_[3] | 0x20) == 'e';
}

std::string Url::resourceSpecifier() const {
    std::string whole = string();
    // The extra 1 skips the colon.
    return scheme_.empty() ? whole : whole.substr(scheme_.size() + 1);
}

std::vector<std::string> Url::pathComponents() const {
    std::vector<std::string> components;
    if (isOpaque()) return components;
    std::string decodedPath = path();
    std::string_view rest = decodedPath;
    if (rest.starts_with('/')) components.emplace_back("/");
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        // Empty segments are dropped, so "/a//b/" gives "/", "a", "b", and the last component is
        // "b" despite the trailing slash.
        if (!segment.empty()) components.emplace_back(segment);
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return components;
}

std::string Url::lastPathComponent() const {
    auto components = pathComponents();
    return components.empty() ? std::string() : components.back();
}

std::string Url::pathExtension() const {
    std::string last = lastPathComponent();
    std::size_t dot = last.rfind('.');
    // A leading dot marks a name, not an extension: ".profile" has none, while "a.tar.gz" gives
    // "gz".
    if (dot == std::string::npos || dot == 0) return {};
    return last.substr(dot + 1);
}

Url Url::appendingPathComponent(std::string_view component) const {
    Url url = *this;
    std::string encoded = percentEncode(component, "/!$&'()*+,;=:@");
    if (url.path_.empty()) {
        url.path_ = (hasAuthority_ ? "/" : "") + encoded;
    } else if (url.path_.ends_with('/') || encoded.starts_with('/')) {
        // When both sides bring a slash, one is dropped: "/a/" and "/b" give "/a/b".
        if (url.path_.ends_with('/') && encoded.starts_with('/')) encoded.erase(0, 1);
        url.path_ += encoded;
    } else {
        url.path_ += '/';
        url.path_ += encoded;
    }
    return url;
}

std::vector<Url::QueryItem> Url::queryItems() const {
    std::vector<QueryItem> items;
    if (!query_) return items;
    std::string_view rest = *query_;
    while (true) {
        // Splitting happens before decoding, so "%26" and "%3D" inside a value do not split it.
        // "a=1&&b" gives a with "1" and b with an empty value.
        std::size_t amp = rest.find('&');
        std::string_view item = rest.substr(0, amp);
        if (!item.empty()) {
            std::size_t eq = item.find('=');
            std::string_view name = item.substr(0, eq);
            std::string_view value = eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1);
            items.push_back({percentDecode(name).value_or(std::string(name)),
                             percentDecode(value).value_or(std::string(value))});
        }
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return items;
}

std::optional<std::string> Url::queryValue(std::string_view name) const {
    for (auto& item : queryItems()) {
        // The first item of that name wins. The value can be moved out because the list is a
        // temporary.
        if (item.name == name) return std::move(item.value);
    }
    return std::nullopt;
}

std::optional<Url> Url::resolving(std::string_view relative) const {
    // Uses parseReference rather than parse so that an empty reference is accepted.
    auto reference = parseReference(relative);
    if (!reference) return std::nullopt;
    return resolving(*reference);
}

Url Url::resolving(const Url& r) const {
    Url t;
    // A reference with its own scheme takes nothing from this base; only its dot segments are
    // removed.
    if (!r.scheme_.empty()) {
        t = r;
        t.path_ = urlRemoveDotSegments(r.path_);
        return t;
    }
    if (r.hasAuthority_) {
        t = r;
        t.path_ = urlRemoveDotSegments(r.path_);
    } else {
        if (r.path_.empty()) {
            t.path_ = path_;
            t.query_ = r.query_ ? r.query_ : query_;
        } else {
            if (r.path_.starts_with('/')) {
                t.path_ = urlRemoveDotSegments(r.path_);
            } else {
                std::string merged;
                if (hasAuthority_ && path_.empty()) {
                    merged = "/" + r.path_;
                } else {
                    // What follows the base's last slash is replaced: "/b/c" with "../d" merges to
                    // "/b/../d", which reduces to "/d".
                    std::size_t slash = path_.rfind('/');
                    merged = (slash == std::string::npos ? std::string() : path_.substr(0, slash + 1)) + r.path_;
                }
                t.path_ = urlRemoveDotSegments(merged);
            }
            t.query_ = r.query_;
        }
        t.hasAuthority_ = hasAuthority_;
        t.userInfo_ = userInfo_;
        t.host_ = host_;
        t.portText_ = portText_;
    }
    t.scheme_ = scheme_;
    // The base's fragment is never inherited, even by an empty reference.
    t.fragment_ = r.fragment_;
    return t;
}

}  // namespace platform

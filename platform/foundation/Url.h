#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A URL or relative reference in the generic syntax of RFC 3986:
//   scheme:[//[user[:password]@]host[:port]]path[?query][#fragment]
// Components are kept as written (percent-encoded), so string() gives back the parsed text;
// the decoded accessors say so. URLs whose part after "scheme:" does not begin with '/'
// ("mailto:a@b.example", "kxg:quote/ABC") are opaque.
class Url {
public:
    struct QueryItem {
        std::string name;
        std::string value;  // empty when the item has no '='
        bool operator==(const QueryItem&) const = default;
    };

    // Null for text that is no URL or reference: characters outside the URL alphabet
    // (spaces, non-ASCII), a bad % sequence, a bad host, port or scheme, or empty text.
    static std::optional<Url> parse(std::string_view text);
    // "file://" and the absolute form of `path`, percent-encoded.
    static Url fileUrl(const std::filesystem::path& path);

    // Unreserved characters (letters, digits, "-._~") and those in `allowedExtra` stay;
    // every other byte becomes %XX with upper-case hex.
    static std::string percentEncode(std::string_view text, std::string_view allowedExtra = "");
    // Null when a '%' is not followed by two hex digits. '+' stays '+'.
    static std::optional<std::string> percentDecode(std::string_view text);

    std::string string() const;

    const std::string& scheme() const { return scheme_; }  // as written; empty for a reference
    bool hasAuthority() const { return hasAuthority_; }
    std::optional<std::string> user() const;      // decoded
    std::optional<std::string> password() const;  // decoded
    std::string host() const;                     // decoded; IPv6 without its brackets
    std::optional<int> port() const;
    std::string path() const;  // decoded
    const std::string& encodedPath() const { return path_; }
    const std::optional<std::string>& query() const { return query_; }        // as written
    const std::optional<std::string>& fragment() const { return fragment_; }  // as written

    bool isOpaque() const;
    bool isFileUrl() const;
    // Everything after "scheme:", as written.
    std::string resourceSpecifier() const;

    // Decoded path segments; "/" first for an absolute path. None for an opaque URL.
    std::vector<std::string> pathComponents() const;
    std::string lastPathComponent() const;
    std::string pathExtension() const;
    // `component` is percent-encoded ('/' kept) and joined with one '/'; query and fragment stay.
    Url appendingPathComponent(std::string_view component) const;

    // Items of the query split at '&' and the first '=', percent-decoded; empty items skipped.
    std::vector<QueryItem> queryItems() const;
    std::optional<std::string> queryValue(std::string_view name) const;

    // The target of `relative` against this base (RFC 3986 section 5.2). Null when `relative`
    // does not parse; an empty reference gives this URL without its fragment.
    std::optional<Url> resolving(std::string_view relative) const;
    Url resolving(const Url& relative) const;

    bool operator==(const Url&) const = default;

private:
    static std::optional<Url> parseReference(std::string_view text);

    std::string scheme_;
    bool hasAuthority_ = false;
    std::optional<std::string> userInfo_;
    std::string host_;
    std::optional<std::string> portText_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

}  // namespace platform

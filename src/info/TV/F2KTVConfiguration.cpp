/*
 * Reads a playable stream address out of a configuration reply and builds the address that reply
 * is asked from. Both functions depend on their arguments alone and keep no state.
 */
#include "src/info/TV/F2KTVConfiguration.h"

#include <json/reader.h>
#include <json/value.h>

#include <memory>

#include "platform/foundation/Url.h"

std::optional<std::string> F2KTVConfiguration::streamAddress(const char* data, std::size_t length) {
    if (!data || length == 0) return std::nullopt;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // The object test comes before the lookup because JsonCpp refuses a string key on an array or
    // a number.
    if (!reader->parse(data, data + length, &root, &errors) || !root.isObject()) return std::nullopt;
    const Json::Value& result = root["result"];
    if (!result.isObject()) return std::nullopt;
    const Json::Value& live = result["liveStream"];
    if (!live.isObject() || live.empty()) return std::nullopt;
    const Json::Value& stream = live["stream3G"];
    if (!stream.isString() || stream.asString().empty()) return std::nullopt;
    const std::string address = stream.asString();
    const auto url = platform::Url::parse(address);
    if (!url || url->host().empty()) return std::nullopt;
    std::string scheme = url->scheme();
    // Only this copy is lowered, so "HTTPS" passes the test below while the caller gets the
    // address as it was spelled.
    for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (scheme != "http" && scheme != "https") return std::nullopt;
    return address;
}

std::string F2KTVConfiguration::configurationUrl(const std::string& base, bool pad) {
    std::string trimmed = base;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    // Both paths begin with '/', so a base ending in "host//" still yields a single slash after
    // the host.
    return trimmed + (pad ? kPadPath : kPhonePath);
}

/*
 * Turns the gateway's reply into a JSON tree, the tree into a decision for the screen, and an
 * assertion into a form body. initWithPayload() has to succeed before root() holds a reply; the
 * later two steps are static and work on what they are given.
 */
#include "src/info/ZAD/F2ZADResponse.h"

#include <json/reader.h>

#include "src/foundation/kxcpplib/BackendErrorException.h"

std::shared_ptr<F2ZADResponse> F2ZADResponse::create(std::shared_ptr<const Request> request) {
    return std::make_shared<F2ZADResponse>(std::move(request));
}

void F2ZADResponse::initWithPayload(const char* data, std::size_t length, const std::string&) {
    if (!data || length == 0) throw BackendErrorException(-1, "No response from server");
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Text after the JSON value counts as a parse failure instead of being ignored.
    builder["failIfExtra"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(data, data + length, &root, &errors)) throw BackendErrorException(-1, "Failed parsing response");
    if (root.isObject() && root.isMember("error")) {
        const Json::Value& error = root["error"];
        throw BackendErrorException(-1, error.isString() ? error.asString() : error.toStyledString());
    }
    // Stored only once all checks have passed, so a throw leaves the earlier tree in place.
    root_ = std::move(root);
}

namespace {

// A missing key or a parent of another type yields one shared null value, so lookups can be
// chained without testing each level.
const Json::Value& member(const Json::Value& value, const char* key) {
    static const Json::Value none;
    return value.isObject() && value.isMember(key) ? value[key] : none;
}

std::string text(const Json::Value& value) { return value.isString() ? value.asString() : std::string(); }

}  // namespace

F2ZADResponse::Outcome F2ZADResponse::outcomeOf(const Json::Value& root) {
    Outcome outcome;
    const Json::Value& response = member(member(root, "GetSamlForGetThere"), "GetSamlForGetThereResponse");
    const Json::Value& code = member(member(response, "rCode"), "id");
    if (!code.isIntegral()) return outcome;
    // An unsigned code too large for 64 signed bits would make asInt64() throw; as -1 it ends in
    // the generic error.
    const auto id = code.isInt64() ? code.asInt64() : -1;
    if (id == 10) {
        outcome.kind = Outcome::Kind::Message;
        outcome.message = text(member(member(response, "rCode"), "msg"));
        // A message outcome always has text to show; without any, the generic error takes its
        // place.
        if (outcome.message.empty()) outcome.kind = Outcome::Kind::GenericError;
        return outcome;
    }
    if (id != 0) return outcome;
    const Json::Value& saml = member(response, "samlGetThere");
    outcome.consumerUrl = text(member(saml, "consumerUrl"));
    outcome.assertion = text(member(saml, "samlAssertion"));
    // Without a consumer URL there is nowhere to post, so the kind stays GenericError even if an
    // assertion was read.
    if (!outcome.consumerUrl.empty()) outcome.kind = Outcome::Kind::SignOn;
    return outcome;
}

// The assertion "a+b=" becomes "SAMLResponse=a%2Bb%3D"; a bare '+' would be read as a blank in a
// form body.
std::string F2ZADResponse::samlPostBody(const std::string& assertion) {
    static constexpr char kReserved[] = "!*'\"();:@&=+$,/?%#[] ";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string body = "SAMLResponse=";
    body.reserve(body.size() + assertion.size() * 3 / 2);
    for (const char c : assertion) {
        // Unsigned, because a negative char would give an index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        // Control characters and the bytes of non-ASCII characters are escaped too, as a form
        // body must carry them.
        if (std::string_view(kReserved, sizeof kReserved - 1).find(c) != std::string_view::npos || byte < 0x20 || byte >= 0x7F) {
            body += '%';
            body += kHex[byte >> 4];
            body += kHex[byte & 0xF];
        } else {
            body += c;
        }
    }
    return body;
}

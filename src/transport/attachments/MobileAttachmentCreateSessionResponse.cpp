/*
 * Parses the attachment service's reply and reads single texts out of it. initWithPayload must run
 * first: it stores the parsed document in mValue, and throws when the payload cannot be read or
 * reports an error. sessionId and downloadLocation walk the stored document on each call through
 * two file-local helpers, which turn a missing or wrongly typed step into an empty string instead
 * of an exception.
 */
#include "src/transport/attachments/MobileAttachmentCreateSessionResponse.h"

#include <exception>
#include <json/json.h>

#include <climits>
#include <utility>

#include "src/foundation/kxcpplib/BackendErrorException.h"

namespace {

// The member of an object, or null when the value is no object or has no such member (JsonCpp
// raises for member access on arrays and scalars).
const Json::Value& attachmentSessionMember(const Json::Value& value, const char* name) {
    // Static because it is returned by reference and must outlive the call.
    static const Json::Value kNull;
    if (!value.isObject()) return kNull;
    const Json::Value* member = value.find(name, name + std::char_traits<char>::length(name));
    return member ? *member : kNull;
}

std::string attachmentSessionText(const Json::Value& value) { return value.isString() ? value.asString() : std::string(); }

}  // namespace

std::shared_ptr<MobileAttachmentCreateSessionResponse> MobileAttachmentCreateSessionResponse::create(
    std::shared_ptr<const Request> request) {
    return std::make_shared<MobileAttachmentCreateSessionResponse>(std::move(request));
}

MobileAttachmentCreateSessionResponse::MobileAttachmentCreateSessionResponse(std::shared_ptr<const Request> request)
    : Response(std::move(request)), mValue(std::make_unique<Json::Value>()) {}

MobileAttachmentCreateSessionResponse::~MobileAttachmentCreateSessionResponse() = default;

void MobileAttachmentCreateSessionResponse::initWithPayload(const char* data, std::size_t length,
                                                            const std::string& /*serverType*/) {
    if (data == nullptr || length == 0) throw BackendErrorException(-1, "No response from server");

    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    bool read = false;
    try {
        read = reader->parse(data, data + length, &parsed, &errors);
    } catch (const std::exception&) {
        read = false;  // JsonCpp throws on deep nesting
    }
    // mValue is replaced only after a successful parse, so a failed one leaves the earlier value
    // in place.
    if (!read) throw BackendErrorException(-1, "Failed parsing response");
    *mValue = std::move(parsed);

    // isObject comes first because isMember raises on an array or a scalar. The document is
    // already stored here, so value() still shows the error reply after the throw.
    if (mValue->isObject() && mValue->isMember("ErrorResponse")) {
        const Json::Value& error = (*mValue)["ErrorResponse"];
        const Json::Value& code = attachmentSessionMember(error, "code");
        int errorCode = -1;
        // A whole number outside the int range keeps -1: 3000000000 passes isIntegral but exceeds
        // INT_MAX, and a cast would change it.
        if (code.isIntegral() && code.asLargestInt() >= INT_MIN && code.asLargestInt() <= INT_MAX) {
            errorCode = static_cast<int>(code.asLargestInt());
        }
        // An error reply must not read as success (code 0) to the transaction layer.
        if (errorCode == 0) errorCode = -1;
        throw BackendErrorException(errorCode, attachmentSessionText(attachmentSessionMember(error, "message")));
    }
}

std::string MobileAttachmentCreateSessionResponse::sessionId() const {
    // The lookups chain without checks in between: if "userInfo" is absent, the helper returns
    // null, the next lookup on that null returns null again, and the text is empty.
    const Json::Value& reply = attachmentSessionMember(*mValue, "CreateDownloadSessionResponse");
    return attachmentSessionText(attachmentSessionMember(attachmentSessionMember(reply, "userInfo"), "sessionId"));
}

std::string MobileAttachmentCreateSessionResponse::downloadLocation() const {
    return attachmentSessionText(
        attachmentSessionMember(attachmentSessionMember(*mValue, "CreateDownloadSessionResponse"), "downloadLocation"));
}

const Json::Value& MobileAttachmentCreateSessionResponse::value() const { return *mValue; }

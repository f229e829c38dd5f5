/*
 * Fetches the table of service-class names. initWithVersion sends the version given by the caller,
 * classesFromReply reads the table and its version, and responseReceived reports both versions so
 * that the delegate can compare them.
 */
#include "src/flights/API/Requests/F2ServiceClassRequest.h"

#include <json/value.h>

#include <map>

#include "src/flights/API/F2DuzDataServiceDelegate.h"
#include "src/flights/API/F2JSON2WQSRequestBuilder.h"

std::shared_ptr<F2ServiceClassRequest> F2ServiceClassRequest::initWithVersion(std::uint32_t version,
                                                                              std::weak_ptr<F2DuzDataServiceDelegate> delegate,
                                                                              std::shared_ptr<Tarvo::Sender> sender) {
    auto builder = F2JSON2WQSRequestBuilder::builderForDuzRequest("scd");
    builder.setValue(platform::Value("RequestServiceCodes"), "__type__");
    // Widened to 64 bits, so versions above the signed 32-bit range keep their value.
    builder.setValue(platform::Value(std::int64_t{version}), "ver");
    auto request = std::make_shared<F2ServiceClassRequest>(Passkey(), version, std::move(delegate), std::move(sender));
    request->prepareWithRequest(builder.requestString());
    return request;
}

F2ServiceClassRequest::F2ServiceClassRequest(const Passkey&, std::uint32_t version, std::weak_ptr<F2DuzDataServiceDelegate> delegate,
                                             std::shared_ptr<Tarvo::Sender> sender)
    : F2DuzRequest(std::move(delegate), std::move(sender)), m_version(version) {}

// `version` may be null when the caller wants just the names; otherwise it is written in every
// case, with 0 when the reply has no usable version.
std::map<std::string, std::string> F2ServiceClassRequest::classesFromReply(const Json::Value& reply, std::uint32_t* version) {
    const Json::Value& scd = reply.isObject() ? reply["scd"] : Json::Value::nullSingleton();
    std::map<std::string, std::string> classes;
    std::uint32_t newVersion = 0;
    if (scd.isObject()) {
        // The list sits under the same key as its parent:
        // {"scd":{"ver":5,"scd":[{"code":"Y","name":"Economy"}]}} gives Y as Economy and version
        // 5.
        if (const Json::Value& list = scd["scd"]; list.isArray()) {
            for (const auto& entry : list) {
                // An entry without a text code has no key to be stored under and is skipped; one
                // without a text name is kept with an empty name.
                if (!entry.isObject() || !entry["code"].isString()) continue;
                classes[entry["code"].asString()] = entry["name"].isString() ? entry["name"].asString() : std::string();
            }
        }
        // A negative number, a text or a value beyond 32 bits fails isUInt and leaves 0.
        if (const Json::Value& ver = scd["ver"]; ver.isUInt()) newVersion = ver.asUInt();
    }
    if (version) *version = newVersion;
    return classes;
}

void F2ServiceClassRequest::responseReceived(const Json::Value& reply) {
    if (auto error = responseErrorFromJson(reply)) {
        failedWithError(error);
        return;
    }
    std::uint32_t newVersion = 0;
    // A reply without a readable table is still a success here, with an empty map; failure is left
    // to "err" and to exceptions.
    auto classes = classesFromReply(reply, &newVersion);
    call([classes = std::move(classes), version = m_version, newVersion](F2DuzDataServiceDelegate& d) {
        d.didFindAvailableServiceClasses(classes, version, newVersion);
    });
}

void F2ServiceClassRequest::failedWithError(const std::optional<platform::Error>& error) {
    call([version = m_version, error](F2DuzDataServiceDelegate& d) { d.failedToFindAvailableServiceClasses(version, error); });
}

/*
 * Builds the request that opens a download session and pairs it with its reply type.
 * getServerRequest turns the uuid and device id into a nested JSON envelope, serialises it and
 * wraps the bytes in a transaction request, while createResponse makes the object that parses the
 * answer. Both pass on shared_from_this, so the request must be owned by a shared_ptr, which
 * create ensures.
 */
#include "src/transport/attachments/MobileAttachmentCreateSessionRequest.h"

#include <json/json.h>

#include <utility>

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/attachments/MobileAttachmentCreateSessionResponse.h"

std::shared_ptr<MobileAttachmentCreateSessionRequest> MobileAttachmentCreateSessionRequest::create(
    int uuid, const std::string& deviceId) {
    // The constructor is private, so std::make_shared could not reach it; new is called here,
    // inside the class.
    return std::shared_ptr<MobileAttachmentCreateSessionRequest>(
        new MobileAttachmentCreateSessionRequest(uuid, deviceId));
}

MobileAttachmentCreateSessionRequest::MobileAttachmentCreateSessionRequest(int uuid, std::string deviceId)
    : mUuid(uuid), mDeviceId(std::move(deviceId)) {}

MobileAttachmentCreateSessionRequest::~MobileAttachmentCreateSessionRequest() = default;

std::shared_ptr<Response> MobileAttachmentCreateSessionRequest::createResponse() const {
    return MobileAttachmentCreateSessionResponse::create(shared_from_this());
}

std::shared_ptr<const ServerRequest> MobileAttachmentCreateSessionRequest::getServerRequest(
    const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;

    Json::Value parameter(Json::objectValue);
    parameter["__type__"] = "CreateDownloadSessionRequest";
    parameter["uuid"] = mUuid;
    parameter["deviceId"] = mDeviceId;
    Json::Value request(Json::objectValue);
    request["name"] = "CreateDownloadSession";
    // Each inner object is complete before it is moved into its parent; a key set on it afterwards
    // would not reach the body.
    request["parameter"] = std::move(parameter);
    // The order of these assignments does not shape the text: the keys are written as id, name,
    // request, requestName, responseName, version.
    Json::Value service(Json::objectValue);
    service["id"] = SERVICE_ID;
    service["name"] = "MobAttSv";
    service["version"] = "1.0";
    service["requestName"] = "request";
    service["responseName"] = "response";
    service["request"] = std::move(request);
    Json::Value root(Json::objectValue);
    root["WQS-Service"] = std::move(service);

    // The service expects the compact form of the JSON service clients: no white space, object
    // keys in ascending byte order (as JsonCpp keeps them), one line feed at the end.
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["commentStyle"] = "None";
    const std::string text = Json::writeString(writer, root) + "\n";
    auto body = std::make_shared<ByteBuffer>(text);
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), APP_ID, body);
}

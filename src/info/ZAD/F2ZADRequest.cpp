/*
 * Wraps one text value in a doubly nested JSON object and hands it to the transaction transport.
 * getServerRequest() takes its bytes from bodyText(), which in turn serialises
 * createRequestObject().
 */
#include "src/info/ZAD/F2ZADRequest.h"

#include <json/writer.h>

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/info/ZAD/F2ZADResponse.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

std::shared_ptr<F2ZADRequest> F2ZADRequest::create(std::string tail) {
    return std::shared_ptr<F2ZADRequest>(new F2ZADRequest(std::move(tail)));
}

std::shared_ptr<Response> F2ZADRequest::createResponse() const { return F2ZADResponse::create(shared_from_this()); }

// Virtual: an override changes what is sent, since bodyText() writes whatever object this returns.
Json::Value F2ZADRequest::createRequestObject() const {
    Json::Value inner(Json::objectValue);
    inner["requestTail"] = tail_;
    Json::Value middle(Json::objectValue);
    middle["GetSamlForGetThere"] = inner;
    Json::Value root(Json::objectValue);
    root["GetSamlForGetThere"] = middle;
    return root;
}

std::string F2ZADRequest::bodyText() const {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    std::string text = Json::writeString(writer, createRequestObject());
    // The writer escapes line breaks inside strings, so this removes only breaks between tokens
    // and leaves the tail's content whole.
    std::erase(text, '\n');
    return text;
}

std::shared_ptr<const ServerRequest> F2ZADRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), kApplicationId, std::make_shared<ByteBuffer>(bodyText()));
}

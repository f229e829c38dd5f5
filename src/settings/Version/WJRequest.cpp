#include "src/settings/Version/WJRequest.h"

#include <algorithm>

#include <json/writer.h>

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

std::string WJRequest::body() const {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    std::string text = Json::writeString(builder, createRequestObject());
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

std::shared_ptr<const ServerRequest> WJRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    return TransactionServerRequest::createTransactionServerRequest(self(), kApplicationId, std::make_shared<ByteBuffer>(body()));
}

#include "src/settings/Version/WJResponse.h"

#include <json/reader.h>
#include <json/writer.h>

#include "src/foundation/kxcpplib/BackendErrorException.h"

WJResponse::WJResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}

void WJResponse::initWithPayload(const char* data, std::size_t length, const std::string&) {
    if (data == nullptr || length == 0) throw BackendErrorException(-1, "No response from server");
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(data, data + length, &root, &errors) || !root.isObject())
        throw BackendErrorException(-1, "Failed parsing response");
    if (root.isMember("error")) {
        // A text is the message itself; any other value is given as its compact JSON.
        const Json::Value& error = root["error"];
        throw BackendErrorException(-1, error.isString() ? error.asString() : compactJson(error));
    }
    root_ = std::move(root);
}

std::string WJResponse::value() const { return compactJson(root_); }

std::string WJResponse::compactJson(const Json::Value& json) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, json);
}

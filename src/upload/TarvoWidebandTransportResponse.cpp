#include "src/upload/TarvoWidebandTransportResponse.h"

std::shared_ptr<TarvoWidebandTransportResponse> TarvoWidebandTransportResponse::create(
    int responseCode, platform::Data data, std::map<std::string, std::string> headers) {
    return std::make_shared<TarvoWidebandTransportResponse>(responseCode, std::move(data), std::move(headers));
}

TarvoWidebandTransportResponse::TarvoWidebandTransportResponse(int responseCode, platform::Data data,
                                                               std::map<std::string, std::string> headers)
    : responseCode_(responseCode), data_(std::move(data)), headers_(std::move(headers)) {}

std::string TarvoWidebandTransportResponse::description() const {
    std::string headers = "{";
    for (const auto& [name, value] : headers_) headers += (headers.size() > 1 ? "; " : "") + name + " = " + value;
    headers += "}";
    return "TarvoWidebandTransportResponse[code:" + std::to_string(responseCode_) + " headers:" + headers +
           " data.length:" + std::to_string(data_.size()) + "]";
}

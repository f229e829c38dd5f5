#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

// The upload server's answer to one request, as the sender hands it to the callbacks.
class TarvoWidebandTransportResponse {
public:
    static std::shared_ptr<TarvoWidebandTransportResponse> create(int responseCode, platform::Data data,
                                                                  std::map<std::string, std::string> headers);
    TarvoWidebandTransportResponse(int responseCode, platform::Data data, std::map<std::string, std::string> headers);

    int responseCode() const { return responseCode_; }
    const std::map<std::string, std::string>& responseHeaders() const { return headers_; }
    const platform::Data& responseData() const { return data_; }
    // "TarvoWidebandTransportResponse[code:%d headers:%@ data.length:%d]"
    std::string description() const;

private:
    int responseCode_ = 0;
    platform::Data data_;
    std::map<std::string, std::string> headers_;
};

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace KestrolanLP::ResumableUpload::Util {

// One HTTP reply. Replies travel as shared references; an empty one means no HTTP reply arrived.
class ResponseWrapper {
public:
    ResponseWrapper(int statusCode, std::vector<std::uint8_t> body, std::map<std::string, std::string> headers);
    virtual ~ResponseWrapper() = default;

    int getStatusCode() const { return statusCode_; }
    const std::vector<std::uint8_t>& getBody() const { return body_; }
    std::map<std::string, std::string> getResponseHeaders() const { return headers_; }
    // The value of a header, its name matched without regard to case; empty when absent.
    std::string header(const std::string& name) const;

private:
    int statusCode_ = 0;
    std::vector<std::uint8_t> body_;
    std::map<std::string, std::string> headers_;
};

}  // namespace KestrolanLP::ResumableUpload::Util

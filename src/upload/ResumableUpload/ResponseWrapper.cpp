/*
 * Holds one reply and looks up its headers, first by exact name in the map, then by a linear scan
 * that ignores case.
 */
#include "src/upload/ResumableUpload/ResponseWrapper.h"

#include <strings.h>

namespace KestrolanLP::ResumableUpload::Util {

ResponseWrapper::ResponseWrapper(int statusCode, std::vector<std::uint8_t> body, std::map<std::string, std::string> headers)
    : statusCode_(statusCode), body_(std::move(body)), headers_(std::move(headers)) {}

std::string ResponseWrapper::header(const std::string& name) const {
    if (const auto it = headers_.find(name); it != headers_.end()) return it->second;
    for (const auto& [key, value] : headers_)
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    // An absent header and one with an empty value look the same to callers.
    return {};
}

}  // namespace KestrolanLP::ResumableUpload::Util

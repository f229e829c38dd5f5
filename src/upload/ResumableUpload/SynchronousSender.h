#pragma once

#include <memory>
#include <string>

#include "src/upload/ResumableUpload/Headers.h"

namespace KestrolanLP::ResumableUpload {

namespace Util {
class ByteArraySlice;
class ResponseWrapper;
}  // namespace Util

// One "POST" (no body for an empty slice); blocks until the reply; empty when none arrived.
class SynchronousSender {
public:
    virtual ~SynchronousSender() = default;
    virtual std::shared_ptr<Util::ResponseWrapper> send(const std::string& url, Headers headers,
                                                        std::shared_ptr<Util::ByteArraySlice> body) = 0;
};

}  // namespace KestrolanLP::ResumableUpload

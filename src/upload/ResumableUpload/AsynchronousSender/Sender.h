#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/upload/ResumableUpload/Headers.h"

namespace KestrolanLP::ResumableUpload {
namespace Util {
class ByteArraySlice;
class ResponseWrapper;
}  // namespace Util

namespace AsynchronousSender {

class Handle;

// Starts one "POST" and returns at once; later calls onResponse exactly once (an empty reference
// when the transfer failed), never after the transfer was cancelled; onProgress(sent now, sent so
// far, expected) while sending.
class Sender {
public:
    virtual ~Sender() = default;
    virtual std::shared_ptr<Handle> send(const std::string& url, Headers headers, std::shared_ptr<Util::ByteArraySlice> body,
                                         std::function<void(std::shared_ptr<Util::ResponseWrapper>)> onResponse,
                                         std::function<void(long long, long long, long long)> onProgress) = 0;
};

}  // namespace AsynchronousSender
}  // namespace KestrolanLP::ResumableUpload

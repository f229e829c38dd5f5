#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace KestrolanLP::ResumableUpload {

namespace Util {
class ByteArraySlice;
class ResponseWrapper;
}  // namespace Util

using Headers = std::map<std::string, std::string>;

// One "POST" (no body for an empty slice); blocks until the reply; empty when none arrived.
class SynchronousSender {
public:
    virtual ~SynchronousSender() = default;
    virtual std::shared_ptr<Util::ResponseWrapper> send(const std::string& url, Headers headers,
                                                        std::shared_ptr<Util::ByteArraySlice> body) = 0;
};

namespace AsynchronousSender {

// Control of one running transfer.
class Handle {
public:
    virtual ~Handle() = default;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void cancel() = 0;
};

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

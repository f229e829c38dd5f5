#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class Request;

// A parsed reply. A feature derives one class per kind of reply and implements initWithPayload,
// which raises a KXException kind (as a rule BackendErrorException or ParsingException) for an
// error reply or a malformed one. The response keeps its request alive.
//
// A response served from the cache's memory map is shared by every thread that reads it, so the
// times and the payload digest may be read and written from several threads at once.
class Response {
public:
    explicit Response(std::shared_ptr<const Request> request);
    virtual ~Response();
    Response(const Response&) = delete;
    Response& operator=(const Response&) = delete;

    virtual void initWithPayload(const char* data, std::size_t length, const std::string& serverType) = 0;

    // Whole seconds since the Unix epoch: when the response was received or last served from the
    // cache, and when its payload was received from the server.
    long getReadTime() const { return readTime_.load(); }
    void setReadTime(const long& seconds) { readTime_.store(seconds); }
    long getUpdateTime() const { return updateTime_.load(); }
    void setUpdateTime(const long& seconds) { updateTime_.store(seconds); }

    // Keeps the SHA-1 of the payload (not the payload).
    void setResponseData(const char* data, std::size_t length);
    // True when both payload digests are equal.
    bool compareResponseData(std::shared_ptr<const Response> other) const;
    // False when the request's cacheRefreshTime() is -1; else whether (now - updateTime) exceeds it.
    bool isStale() const;

    std::shared_ptr<const Request> getRequest() const { return request_; }

private:
    std::array<std::uint8_t, 20> digest() const;

    std::shared_ptr<const Request> request_;
    std::atomic<long> readTime_{0};
    std::atomic<long> updateTime_{0};
    mutable std::mutex digestMutex_;  // guards digest_
    std::array<std::uint8_t, 20> digest_{};
};

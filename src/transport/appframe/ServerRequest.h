#pragma once

#include <cstddef>
#include <memory>

class Request;

// The form of a request that a transport sends. It refers back to its request weakly: the request
// owns its remembered server request, not the other way round.
class ServerRequest {
public:
    explicit ServerRequest(std::shared_ptr<const Request> request);
    virtual ~ServerRequest();
    ServerRequest(const ServerRequest&) = delete;
    ServerRequest& operator=(const ServerRequest&) = delete;

    // True when both blocks have the same length and the same bytes.
    virtual bool isResponseEqual(const char* first, std::size_t firstLength, const char* second,
                                 std::size_t secondLength) const;

    // The request it was built from, empty once that request is gone.
    std::shared_ptr<const Request> getRequest() const { return request_.lock(); }

private:
    std::weak_ptr<const Request> request_;
};
